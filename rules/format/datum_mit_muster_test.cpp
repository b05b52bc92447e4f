/*
 * Checks the date and pattern operations mostly through tables of rows, each holding an input pair
 * and the expected result. Loops copy the pair before calling a function that edits it, so the row
 * still holds the input for the failure message. Single expectations after or between the loops
 * cover exceptions, return values and comparisons that don't fit a row. The tests share no state
 * and can run in any order.
 */
#include "rules/format/datum_mit_muster.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {
namespace {

// Shows value and pattern together, so one comparison covers both and failure messages name the
// whole input.
std::string text(const DatumMitMuster& p) { return "(" + p.wert + ", " + p.muster + ")"; }

// Covers both lookups of bestandteilText. Patterns with a separator go by piece, which is why
// "1.2.2018" works with one-digit parts; patterns without one go by letter position and depend on
// fixed widths.
TEST(DatumMitMuster, ReadsComponentsBySeparatorOrPosition) {
  struct Row {
    DatumMitMuster p;
    // Points to one of the namespace constants, so the row owns nothing.
    const DatumsBestandteil* k;
    const char* erwartet;
  };
  const Row rows[] = {
      {{"20180000", "yyyyMMdd"}, &BESTANDTEIL_TAG, "00"},
      {{"20181224", "yyyyMMdd"}, &BESTANDTEIL_MONAT, "12"},
      {{"20181224", "yyyyMMdd"}, &BESTANDTEIL_JAHR, "2018"},
      {{"24.12.2018", "dd.MM.yyyy"}, &BESTANDTEIL_MONAT, "12"},
      {{"1.2.2018", "d.M.yyyy"}, &BESTANDTEIL_TAG, "1"},
      {{"2018-12-24", "yyyy-MM-dd"}, &BESTANDTEIL_TAG, "24"},
      {{"24.12.", "dd.MM."}, &BESTANDTEIL_JAHR, ""},     // no year in the pattern
      {{"24.12", "dd.MM.yyyy"}, &BESTANDTEIL_JAHR, ""},  // the value lacks the piece
      {{"201812", "yyyyMMdd"}, &BESTANDTEIL_TAG, ""},    // cut at the value's end
      {{"2018121", "yyyyMMdd"}, &BESTANDTEIL_TAG, "1"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(bestandteilText(r.p, *r.k), r.erwartet) << text(r.p) << " " << r.k->getBuchstabe();
  }
  // The day starts at index 6, past the end of the four characters of "2018", so substr throws.
  // With "201812" the start equals the length, which is allowed and gives "" in the table above.
  EXPECT_THROW(bestandteilText({"2018", "yyyyMMdd"}, BESTANDTEIL_TAG), std::out_of_range);
  try {
    // H is the first character other than M, d and y and so becomes the separator; no piece is
    // left that contains it.
    bestandteilText({"2018122413", "yyyyMMddHH"}, BESTANDTEIL_STUNDE);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Illegales TeilbekanntesDatum yyyyMMddHH, H");
  }
  EXPECT_TRUE(istJahrUnbekannt({"24.12.0000", "dd.MM.yyyy"}));
  // The zeros of the year must not affect the month, which is read from its own piece as "12".
  EXPECT_FALSE(istUnbekannt({"24.12.0000", "dd.MM.yyyy"}, BESTANDTEIL_MONAT));
}

// Pins the mapping from presentation letters to pattern letters (J to y, T to d) and the numeric
// value of the latest mode.
TEST(DatumMitMuster, ComponentsAndModes) {
  EXPECT_EQ(DatumsBestandteil::ausBuchstabe('J').getBuchstabe(), 'y');
  EXPECT_EQ(DatumsBestandteil::ausBuchstabe('M').getPlatzhalter(), "00");
  EXPECT_TRUE(DatumsBestandteil::ausBuchstabe('T') == BESTANDTEIL_TAG);
  try {
    DatumsBestandteil::ausBuchstabe('X');
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unerlaubte Eingabe X");
  }
  EXPECT_TRUE(BESTANDTEIL_JAHR.istEnthaltenIn("dd.MM.yyyy"));
  EXPECT_FALSE(BESTANDTEIL_JAHR.istEnthaltenIn("dd.MM."));
  EXPECT_EQ(BESTANDTEIL_JAHR.getPlatzhalter(), "0000");
  EXPECT_TRUE(getTeilbekanntModus(true) == TeilbekanntModus::FRUEHESTENS);
  EXPECT_EQ(modusWert(getTeilbekanntModus(false)), 1);
  EXPECT_EQ(monatsText(TeilbekanntModus::FRUEHESTENS), "01");
  EXPECT_EQ(monatsText(TeilbekanntModus::SPAETESTENS), "12");
}

// Makes a round trip: the standard values go in, and the returned list must be enough to get the
// original value back. The list is compared by letter and in order, day before month before year.
TEST(DatumMitMuster, ReplacesAndRestoresUnknownParts) {
  struct Row {
    DatumMitMuster p;
    const char* ersetzt;
    std::vector<char> liste;
  };
  const Row rows[] = {
      {{"00.00.2018", "dd.MM.yyyy"}, "01.01.2018", {'d', 'M'}},
      {{"00.00.0000", "dd.MM.yyyy"}, "01.01.2000", {'d', 'M', 'y'}},
      {{"15.00.2018", "dd.MM.yyyy"}, "15.01.2018", {'M'}},
      {{"00002018", "ddMMyyyy"}, "01012018", {'d', 'M'}},
      {{"24.12.2018", "dd.MM.yyyy"}, "24.12.2018", {}},
      {{"00.12.", "dd.MM."}, "01.12.", {'d'}},
  };
  for (const Row& r : rows) {
    DatumMitMuster p = r.p;
    const std::vector<DatumsBestandteil> liste = ersetzeUnbekannteDurchStandard(p);
    EXPECT_EQ(p.wert, r.ersetzt) << text(r.p);
    std::vector<char> buchstaben;
    for (const DatumsBestandteil& k : liste) buchstaben.push_back(k.getBuchstabe());
    EXPECT_EQ(buchstaben, r.liste) << text(r.p);
    // Works on the pair just filled; its pattern is unchanged, so the components are found at the
    // same places.
    stelleUnbekannteWiederHer(p, liste);
    EXPECT_EQ(p.wert, r.p.wert) << text(r.p);
  }

  DatumMitMuster p{"24.12.2018", "dd.MM.yyyy"};
  // False here means that the month already was "12", not that it could not be found.
  EXPECT_FALSE(ersetzeBestandteil(p, BESTANDTEIL_MONAT, "12"));
  EXPECT_TRUE(ersetzeBestandteil(p, BESTANDTEIL_MONAT, "11"));
  EXPECT_EQ(p.wert, "24.11.2018");
  // The day is known, so the conditional replacement leaves it alone.
  EXPECT_FALSE(ersetzeWennUnbekannt(p, BESTANDTEIL_TAG, "01"));
  DatumMitMuster ohneTrenner{"20181224", "yyyyMMdd"};
  EXPECT_TRUE(ersetzeBestandteil(ohneTrenner, BESTANDTEIL_MONAT, "01"));
  EXPECT_EQ(ohneTrenner.wert, "20180124");
  DatumMitMuster zuKurz{"24.12", "dd.MM.yyyy"};
  // The value splits into two pieces and the year would be the third, so nothing is written.
  EXPECT_FALSE(ersetzeBestandteil(zuKurz, BESTANDTEIL_JAHR, "2018"));
  EXPECT_EQ(zuKurz.wert, "24.12");
}

// The latest mode must take the length of the month from the filled date: 29 for February 2020, 28
// for February 2019, 30 for April. A known day stays put even when the month is filled in, so
// "15.00.2018" becomes "15.12.2018".
TEST(DatumMitMuster, FillsUnknownPartsByMode) {
  struct Row {
    DatumMitMuster p;
    TeilbekanntModus modus;
    const char* erwartet;
  };
  const Row rows[] = {
      {{"00.02.2020", "dd.MM.yyyy"}, TeilbekanntModus::SPAETESTENS, "29.02.2020"},
      {{"00.02.2020", "dd.MM.yyyy"}, TeilbekanntModus::FRUEHESTENS, "01.02.2020"},
      {{"00.02.2019", "dd.MM.yyyy"}, TeilbekanntModus::SPAETESTENS, "28.02.2019"},
      {{"00.00.2018", "dd.MM.yyyy"}, TeilbekanntModus::SPAETESTENS, "31.12.2018"},
      {{"00.00.2018", "dd.MM.yyyy"}, TeilbekanntModus::FRUEHESTENS, "01.01.2018"},
      {{"15.00.2018", "dd.MM.yyyy"}, TeilbekanntModus::SPAETESTENS, "15.12.2018"},
      {{"00042018", "ddMMyyyy"}, TeilbekanntModus::SPAETESTENS, "30042018"},
      {{"24.12.2018", "dd.MM.yyyy"}, TeilbekanntModus::SPAETESTENS, "24.12.2018"},
  };
  for (const Row& r : rows) {
    DatumMitMuster p = r.p;
    ersetzeUnbekannteTeile(p, r.modus);
    EXPECT_EQ(p.wert, r.erwartet) << text(r.p) << " mode " << modusWert(r.modus);
  }
  EXPECT_EQ(letzterTagText({"10.06.2018", "dd.MM.yyyy"}), "30");
}

TEST(DatumMitMuster, CompletesMissingComponents) {
  // Selects the function that the loop below runs on a row, so one table serves all completing
  // functions.
  enum Schritt {
    kJahr,
    kMonatUndTagSpaet,
    kMonatUndTagFrueh,
    kSchlusstrenner,
    kVollstaendig,
    kVollstaendigOhneSchlusspunkt
  };
  struct Row {
    DatumMitMuster p;
    Schritt schritt;
    const char* erwartet;
  };
  // Expected texts show value and pattern, because both must grow together. "2018" first gets
  // month 12 and then that month's last day, 31. Patterns with an hour must come back unchanged,
  // as must those that already have all parts.
  const Row rows[] = {
      {{"24.12.", "dd.MM."}, kJahr, "(24.12.2018, dd.MM.yyyy)"},
      {{"24.12", "dd.MM"}, kJahr, "(24.12.2018, dd.MM.yyyy)"},
      {{"2412", "ddMM"}, kJahr, "(24122018, ddMMyyyy)"},
      {{"24.12.2017", "dd.MM.yyyy"}, kJahr, "(24.12.2017, dd.MM.yyyy)"},
      {{"13:05", "HH:mm"}, kJahr, "(13:05, HH:mm)"},
      {{"2018", "yyyy"}, kMonatUndTagSpaet, "(31122018, ddMMyyyy)"},
      {{"2018", "yyyy"}, kMonatUndTagFrueh, "(01012018, ddMMyyyy)"},
      {{"05.2018", "MM.yyyy"}, kMonatUndTagSpaet, "(31.05.2018, dd.MM.yyyy)"},
      {{"02.2020", "MM.yyyy"}, kMonatUndTagSpaet, "(29.02.2020, dd.MM.yyyy)"},
      {{"02.2020", "MM.yyyy"}, kMonatUndTagFrueh, "(01.02.2020, dd.MM.yyyy)"},
      {{"24.12.2018", "dd.MM.yyyy"}, kMonatUndTagSpaet, "(24.12.2018, dd.MM.yyyy)"},
      {{"13:05", "HH:mm"}, kMonatUndTagSpaet, "(13:05, HH:mm)"},
      {{"24.12.", "dd.MM"}, kSchlusstrenner, "(24.12., dd.MM.)"},
      {{"24.12", "dd.MM."}, kSchlusstrenner, "(24.12., dd.MM.)"},
      {{"2412", "ddMM"}, kSchlusstrenner, "(2412, ddMM)"},
      {{"24.12.", "dd.MM"}, kVollstaendig, "(24.12.2018, dd.MM.yyyy)"},
      {{"24.12", "dd.MM"}, kVollstaendig, "(24.12.2018, dd.MM.yyyy)"},
      // Without the closing dot allowed, the dot of the value stays in the way.
      {{"24.12.", "dd.MM"}, kVollstaendigOhneSchlusspunkt, "(24.12..2018, dd.MM.yyyy)"},
      {{"24.12.2017", "dd.MM.yyyy"}, kVollstaendig, "(24.12.2017, dd.MM.yyyy)"},
  };
  for (const Row& r : rows) {
    DatumMitMuster p = r.p;
    switch (r.schritt) {
      case kJahr:
        ergaenzeJahr(p, 2018);
        break;
      case kMonatUndTagSpaet:
        ergaenzeMonatUndTag(p, TeilbekanntModus::SPAETESTENS);
        break;
      case kMonatUndTagFrueh:
        ergaenzeMonatUndTag(p, TeilbekanntModus::FRUEHESTENS);
        break;
      case kSchlusstrenner:
        gleicheSchlusstrennerAn(p);
        break;
      case kVollstaendig:
        // The row's own pattern serves as q, so the decision to add a year rests on the pattern as
        // it was before the separator was aligned.
        vervollstaendige(p, r.p.muster, true, 2018);
        break;
      case kVollstaendigOhneSchlusspunkt:
        vervollstaendige(p, r.p.muster, false, 2018);
        break;
    }
    EXPECT_EQ(text(p), r.erwartet) << text(r.p) << " step " << r.schritt;
  }
}

// Known dates map to midnight, partially known ones to the last milliseconds of the latest day
// they may mean.
TEST(DatumMitMuster, SortsPartiallyKnownDatesAfterKnownOnes) {
  struct Row {
    DatumMitMuster p;
    const char* erwartet;
  };
  // The fraction tells how much is unknown: .997 for one part, .998 for two, .999 for three. A
  // component absent from the pattern counts like an unknown one, so "12.2018" equals "00.12.2018"
  // and "24.12." falls in the year 4000. An hour in the pattern bypasses this and gives the exact
  // time.
  const Row rows[] = {
      {{"00.00.0000", "dd.MM.yyyy"}, "4000-12-31T23:59:59.999000"},
      {{"00.00.2018", "dd.MM.yyyy"}, "2018-12-31T23:59:59.998000"},
      {{"00.12.2018", "dd.MM.yyyy"}, "2018-12-31T23:59:59.997000"},
      {{"31.12.2018", "dd.MM.yyyy"}, "2018-12-31T00:00:00"},
      {{"00.02.2020", "dd.MM.yyyy"}, "2020-02-29T23:59:59.997000"},
      {{"15.00.2018", "dd.MM.yyyy"}, "2018-12-15T23:59:59.997000"},
      {{"12.2018", "MM.yyyy"}, "2018-12-31T23:59:59.997000"},
      {{"24.12.", "dd.MM."}, "4000-12-24T23:59:59.997000"},
      {{"24.12.2018 13:05", "dd.MM.yyyy HH:mm"}, "2018-12-24T13:05:00"},
  };
  for (const Row& r : rows) {
    const boost::posix_time::ptime t = sortierZeitpunkt(r.p);
    EXPECT_EQ(boost::posix_time::to_iso_extended_string(t), r.erwartet) << text(r.p);
  }
  // The three comparisons form a chain, from nothing known down to a full date, and so fix the
  // whole order.
  EXPECT_TRUE(sortierZeitpunkt({"00.00.0000", "dd.MM.yyyy"}) >
              sortierZeitpunkt({"00.00.2018", "dd.MM.yyyy"}));
  EXPECT_TRUE(sortierZeitpunkt({"00.00.2018", "dd.MM.yyyy"}) >
              sortierZeitpunkt({"00.12.2018", "dd.MM.yyyy"}));
  EXPECT_TRUE(sortierZeitpunkt({"00.12.2018", "dd.MM.yyyy"}) >
              sortierZeitpunkt({"31.12.2018", "dd.MM.yyyy"}));
  // Parts outside the calendar raise its range errors.
  EXPECT_THROW(sortierZeitpunkt({"00.13.2018", "dd.MM.yyyy"}), std::out_of_range);
  // The day is known here, so building the date rejects it, as April has 30 days. Month 13 with an
  // unknown day is already turned down by tageImMonat.
  EXPECT_THROW(sortierZeitpunkt({"31.04.2018", "dd.MM.yyyy"}), std::out_of_range);
}

// The pattern is fixed to one with separators, so a single "0" can stand as a day or month of its
// own and be told apart from "00".
TEST(DatumMitMuster, RulesOfPartiallyKnownDates) {
  struct Row {
    int art;
    const char* wert;
    int erwartet;
  };
  // Rows come in groups by kind. Kind 0 accepts even "00.0.0000", since it looks at no part. The
  // same value can differ between kinds: "00.05.0000" gives 56 for kinds 1 and 2 but 59 for kind
  // 3, where the year may be unknown only together with day and month.
  const Row rows[] = {
      {0, "00.0.0000", 0},
      // TagOptional
      {1, "00.05.2018", 0},
      {1, "0.05.2018", 61},
      {1, "01.0.2018", 55},
      {1, "01.00.2018", 54},
      {1, "00.05.0000", 56},
      {1, "01.05.2018", 0},
      // MonatOptional
      {2, "00.00.2018", 0},
      {2, "0.00.2018", 62},
      {2, "0.05.2018", 61},
      {2, "00.0.2018", 60},
      {2, "01.0.2018", 58},
      {2, "01.00.2018", 57},
      {2, "00.05.0000", 56},
      {2, "00.05.2018", 0},
      // JahrOptional
      {3, "00.00.0000", 0},
      {3, "01.00.0000", 59},
      {3, "00.05.0000", 59},
      {3, "0.00.0000", 62},
      {3, "00.0.0000", 63},
      {3, "0.05.2018", 61},
      {3, "0.00.2018", 62},
      {3, "00.0.2018", 60},
      {3, "01.0.2018", 58},
      {3, "01.00.2018", 57},
      {3, "00.00.2018", 0},
      {3, "00.05.2018", 0},
      {3, "24.12.2018", 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(pruefeTeilbekanntheit({r.wert, "dd.MM.yyyy"}, r.art), r.erwartet)
        << r.wert << " kind " << r.art;
  }
  try {
    // 4 is the first number above the known kinds and must throw instead of returning an error
    // number.
    pruefeTeilbekanntheit({"24.12.2018", "dd.MM.yyyy"}, 4);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unbekannte Art der Teilbekanntheit: '4");
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
