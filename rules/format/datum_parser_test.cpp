/*
 * Exercises the date parser from its pieces to whole readings: splitting a pattern, reading the
 * numbers, judging the parts, building time points and writing them back. Small wrappers turn time
 * points and exceptions into strings, so that one table can hold values, error messages and a
 * marker for calendar errors side by side. The number reading is compared with a second
 * implementation that goes through the pattern's expression alone, which ties the direct matching
 * of fixed-width patterns to it. No clock is set: where a year has to be completed, it is passed
 * as an argument.
 */
#include "rules/format/datum_parser.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {
namespace {

using boost::posix_time::ptime;

// Compared in full with the exception's text, so rewording the message in the parser means
// changing it here too. StrictAndLenientReading also uses it as the mark of a text that cannot be
// taken apart.
const char kKeineListe[] = "ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden.";
// Raised only after the text was taken apart, so istParsebar is still true for such a value.
const char kUngueltig[] =
    "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, Minute und Sekunde sind "
    "ungueltig.";
// The quoted T becomes a plain T before the pattern is split and then counts as a separator: five
// separators between six components.
const char kIsoMuster[] = "yyyy-MM-dd'T'HH:mm:ss";

std::string text(const ptime& t) {
  return t.is_not_a_date_time() ? "ohne Wert" : boost::posix_time::to_iso_extended_string(t);
}

// Catches only std::runtime_error. The calendar's range errors are std::out_of_range, a different
// branch of the hierarchy, so one that got past pruefeDatumParts would fail the test as an
// exception instead of being returned as a message.
std::string streng(const DatumMitMuster& p) {
  try {
    return text(parseDatumStreng(p));
  } catch (const std::runtime_error& e) {
    return e.what();
  }
}

// The calendar's bad_day_of_month, bad_month and bad_year all derive from std::out_of_range, so
// one handler covers them.
std::string nachsichtig(const DatumMitMuster& p) {
  try {
    return text(buildDateTime(p));
  } catch (const std::out_of_range&) {
    return "Kalenderfehler";
  }
}

TEST(DatumParser, SeparatorsAndComponentsOfPatterns) {
  EXPECT_EQ(trennzeichenVonMuster(kIsoMuster), (std::vector<char>{'-', '-', 'T', ':', ':'}));
  EXPECT_EQ(trennzeichenVonMuster("yyyyMMdd"), std::vector<char>{});
  EXPECT_EQ(trennzeichenVonMuster("dd.MM."), (std::vector<char>{'.', '.'}));
  struct Row {
    const char* muster;
    const char* buchstaben;
  };
  const Row rows[] = {
      {"yyyy", "y"},
      {"dd.MM.yyyy", "dMy"},
      {"yyyyMMdd", "yMd"},
      {"d.M.yyyy", "dMy"},
      {"MM.yyyy", "My"},
      {"HH:mm", "Hm"},
      {"dd.MM.yy", "dM"},  // a two-letter year is no
                           // component
      {kIsoMuster, "yMdHms"},
      {"xyz", ""},
  };
  for (const Row& r : rows) {
    const std::vector<char> b = bestandteileVonMuster(r.muster);
    EXPECT_EQ(std::string(b.begin(), b.end()), r.buchstaben) << r.muster;
  }
}

// What reading the numbers with the pattern's expression gives: the groups of a match in
// order, digits as numbers, each other group the next separator of the pattern.
std::vector<std::uint16_t> perAusdruck(const std::string& wert, const std::string& muster) {
  // Builds the expression from the pattern itself, bypassing the parts leseZahlen remembers per
  // thread and its fixed-width steps.
  const Pattern ausdruck = musterZuRegex(muster);
  PatternMatcher matcher(wert, ausdruck);
  if (!matcher.matches()) return {};
  const std::vector<char> trenner = trennzeichenVonMuster(muster);
  std::size_t naechster = 0;
  std::vector<std::uint16_t> zahlen;
  // Group 0 is the whole match, so the parts begin at 1.
  for (std::uint32_t g = 1; g < matcher.groupCount(); ++g) {
    const std::string teil = matcher.group(g);
    // Digits are tested first, so a digit in a separator's place counts as a number and uses up no
    // separator: "11106.2018" with "dd.MM.yyyy" gives 11, 1, 6 and 2018. baueDatumPartsList later
    // rejects such a list, because four numbers do not fit three components.
    if (!teil.empty() && teil.find_first_not_of("0123456789") == std::string::npos) {
      zahlen.push_back(static_cast<std::uint16_t>(std::stoul(teil)));
    } else if (naechster < trenner.size() && teil.size() == 1 && teil[0] == trenner[naechster]) {
      ++naechster;
    } else {
      return {};
    }
  }
  return zahlen;
}

// Patterns of fixed-width parts are read without the expression; the numbers must be the
// expression's for every text, also for separators that are digits, wrong separators,
// non-ASCII and control characters, and patterns with optional parts.
TEST(DatumParser, NumbersAsTheExpressionReadsThem) {
  // "d.M.yyyy" and "MMM" contain an optional digit and so take the PCRE path: "MMM" is a two-digit
  // month followed by one of one or two digits, and "121" reads as 12 and 1. In "dd.MM.yy" and
  // "yyyyy" the y's outside a group of four stay literal letters.
  const char* const kMusterliste[] = {"yyyyMMdd", "dd.MM.yyyy", "yyyy",  "MM.yyyy",
                                      "dd.MM.",   "MMdd",       "HH:mm", "dd.MM.yy",
                                      kIsoMuster, "d.M.yyyy",   "yyyyy", "MMM"};
  // Line end, tab and non-ASCII bytes send even a fixed-width pattern to PCRE, since
  // nurEinfacheZeichen refuses them. The literal with \xA4 is split in two because a hex escape
  // takes every hex digit that follows and would swallow the "06".
  const char* const kWerte[] = {"20180611",
                                "2018061",
                                "201806111",
                                "20181311",
                                "20180641",
                                "2018061a",
                                "11.06.2018",
                                "11-06-2018",
                                "11.06.18",
                                "1.6.2018",
                                "01.06.2018",
                                "2018",
                                "201",
                                "06.2018",
                                "24.12.",
                                "2412",
                                "1231",
                                "23:59",
                                "23595",
                                "2018-06-11T12:30:45",
                                "2018-06-11 12:30:45",
                                "2018-06-11T12:30:4x",
                                "11106.2018",
                                "11.0612018",
                                "11\n06.2018",
                                "11\t06.2018",
                                "11\xC3\xA4" "06.2018",
                                "\xFF\xFE",
                                "",
                                "20185",
                                "2018y",
                                "121",
                                "01.6.2018"};
  for (const char* muster : kMusterliste) {
    for (const char* wert : kWerte) {
      // From the second value on, a pattern is read with the parts its first reading stored for
      // this thread, so the remembered state is covered as well.
      EXPECT_EQ(leseZahlen(wert, muster), perAusdruck(wert, muster))
          << "pattern " << muster << ", value \"" << wert << "\"";
    }
  }
}

TEST(DatumParser, StrictAndLenientReading) {
  struct Row {
    const char* wert;
    const char* muster;
    const char* streng;
    const char* nachsichtig;
  };
  // "24.1202018" yields 24, 12, 0 and 2018, one number too many for the pattern, so no list is
  // built. "25:30" passes the expression, whose hour group allows 00 to 29; the strict reading
  // refuses it, while the lenient one adds 91800 seconds to 1 January 1970.
  const Row rows[] = {
      {"24.12.2018", "dd.MM.yyyy", "2018-12-24T00:00:00", "2018-12-24T00:00:00"},
      {"24-12-2018", "dd.MM.yyyy", kKeineListe, "1970-01-01T00:00:00"},  // other separators
      {"1.2.2018", "d.M.yyyy", "2018-02-01T00:00:00", "2018-02-01T00:00:00"},
      {"01.02.2018", "d.M.yyyy", "2018-02-01T00:00:00", "2018-02-01T00:00:00"},
      {"1.2.2018", "dd.MM.yyyy", kKeineListe, "1970-01-01T00:00:00"},
      {"31.04.2018", "dd.MM.yyyy", kUngueltig, "Kalenderfehler"},
      {"29.02.2019", "dd.MM.yyyy", kUngueltig, "Kalenderfehler"},
      {"00.00.2018", "dd.MM.yyyy", kUngueltig, "Kalenderfehler"},
      {"24.12.1399", "dd.MM.yyyy", kUngueltig, "Kalenderfehler"},
      {"2018", "yyyy", "2018-01-01T00:00:00", "2018-01-01T00:00:00"},
      {"12.2018", "MM.yyyy", "2018-12-01T00:00:00", "2018-12-01T00:00:00"},
      {"20181224", "yyyyMMdd", "2018-12-24T00:00:00", "2018-12-24T00:00:00"},
      {"24.12.18", "dd.MM.yy", kKeineListe, "1970-01-01T00:00:00"},  // "yy" stays literal
      {"25:30", "HH:mm", kUngueltig, "1970-01-02T01:30:00"},         // the hour carries over
      {"2018-12-24T13:05:09", kIsoMuster, "2018-12-24T13:05:09", "2018-12-24T13:05:09"},
      {"2018-12-24X13:05:09", kIsoMuster, kKeineListe, "1970-01-01T00:00:00"},
      {"24.1202018", "dd.MM.yyyy", kKeineListe, "1970-01-01T00:00:00"},  // digit as separator
      {"24.12.2018x", "dd.MM.yyyy", kKeineListe, "1970-01-01T00:00:00"},
      {"", "dd.MM.yyyy", kKeineListe, "1970-01-01T00:00:00"},
      {"31.12", "dd.MM", "1970-12-31T00:00:00", "1970-12-31T00:00:00"},
  };
  for (const Row& r : rows) {
    const DatumMitMuster p{r.wert, r.muster};
    EXPECT_EQ(streng(p), r.streng) << r.wert << " / " << r.muster;
    EXPECT_EQ(nachsichtig(p), r.nachsichtig) << r.wert << " / " << r.muster;
    // Being parseable means only that a parts list could be built; "31.04.2018" counts although
    // its day is invalid. The std::string makes this a comparison of contents, not of pointers.
    EXPECT_EQ(istParsebar(p), std::string(r.streng) != kKeineListe) << r.wert;
  }
}

TEST(DatumParser, ValidityOfParts) {
  struct Row {
    const char* name;
    datumPartsList parts;
    bool gueltig;
  };
  // The lists are built by hand, so they can hold parts no pattern would let through, such as
  // minute 60. An empty list is valid here, which is why parseDatumStreng has to test for
  // emptiness before it asks for validity.
  const Row rows[] = {
      {"nothing", {}, true},
      {"month 13", {{'M', 13}}, false},
      {"month 0", {{'M', 0}}, false},
      {"day 31 without month", {{'d', 31}}, true},
      {"day 32 without month", {{'d', 32}}, false},
      {"29 February without year", {{'d', 29}, {'M', 2}}, false},
      {"29 February of a leap year", {{'d', 29}, {'M', 2}, {'y', 2020}}, true},
      {"29 February 2100", {{'d', 29}, {'M', 2}, {'y', 2100}}, false},
      {"year 1399", {{'y', 1399}}, false},
      {"year 9999", {{'y', 9999}}, true},
      {"hour 24", {{'H', 24}}, false},
      {"minute 60", {{'m', 60}}, false},
      {"second 59", {{'s', 59}}, true},
  };
  for (const Row& r : rows) EXPECT_EQ(pruefeDatumParts(r.parts), r.gueltig) << r.name;
}

TEST(DatumParser, ReadingsThatNeverFail) {
  struct Row {
    const char* name;
    // Filled while the table is being built, so an exception escaping from a reading would end the
    // test before any row is compared.
    ptime ergebnis;
    const char* erwartet;
  };
  // The passed year serves only patterns without one: "24.12.2017" stays in 2017, and the latest
  // day of "02.2020" is the 29th because the length comes from 2020, not 2018.
  const Row rows[] = {
      {"year added", parseDatum({"24.12.", "dd.MM."}, 2018), "2018-12-24T00:00:00"},
      {"year added without closing dot", parseDatum({"24.12", "dd.MM"}, 2018),
       "2018-12-24T00:00:00"},
      {"year kept", parseDatum({"24.12.2017", "dd.MM.yyyy"}, 2018), "2017-12-24T00:00:00"},
      {"calendar error gives no value", parseDatum({"31.04.2018", "dd.MM.yyyy"}, 2018),
       "ohne Wert"},
      {"year alone, latest",
       parseDatumMitModus({"2018", "yyyy"}, TeilbekanntModus::SPAETESTENS, 2018),
       "2018-12-31T00:00:00"},
      {"year alone, earliest",
       parseDatumMitModus({"2018", "yyyy"}, TeilbekanntModus::FRUEHESTENS, 2018),
       "2018-01-01T00:00:00"},
      {"month of a leap year, latest",
       parseDatumMitModus({"02.2020", "MM.yyyy"}, TeilbekanntModus::SPAETESTENS, 2018),
       "2020-02-29T00:00:00"},
      {"day and month, year added",
       parseDatumMitModus({"24.12.", "dd.MM."}, TeilbekanntModus::SPAETESTENS, 2018),
       "2018-12-24T00:00:00"},
      {"invalid day with mode",
       parseDatumMitModus({"31.04.2018", "dd.MM.yyyy"}, TeilbekanntModus::FRUEHESTENS, 2018),
       "ohne Wert"},
  };
  for (const Row& r : rows) EXPECT_EQ(text(r.ergebnis), r.erwartet) << r.name;
  // Completing the day of the latest mode reads the value already: its range errors give no
  // value too.
  EXPECT_EQ(text(parseDatumMitModus({"13.2018", "MM.yyyy"}, TeilbekanntModus::SPAETESTENS, 2018)),
            "ohne Wert");
  // Four zeros match the digit group of "yyyy", so the failure comes from the calendar, whose
  // years start at 1400. The pattern has a year, so 2018 does not replace it.
  EXPECT_EQ(text(parseDatumMitModus({"0000", "yyyy"}, TeilbekanntModus::SPAETESTENS, 2018)),
            "ohne Wert");
}

TEST(DatumParser, WritesTimePointsWithPatterns) {
  const ptime januar = boost::posix_time::time_from_string("2018-01-05 00:00:00");
  const ptime heiligabend = boost::posix_time::time_from_string("2018-12-24 13:05:09");
  struct Row {
    ptime t;
    const char* muster;
    const char* erwartet;
  };
  // Single letters still write two digits, as the pattern gives only order and separators. In
  // "dd.MM." the first dot goes between the components and the second is appended because the
  // pattern ends with it. A default-constructed ptime is not_a_date_time and therefore special,
  // which gives the empty text.
  const Row rows[] = {
      {januar, "d.M.yyyy", "05.01.2018"},
      {januar, "dd.MM.yyyy", "05.01.2018"},
      {januar, "dd.MM.", "05.01."},  // the closing separator stays
      {januar, "yyyyMMdd", "20180105"},
      {januar, "MM/yyyy", "01/2018"},
      {heiligabend, kIsoMuster, "2018-12-24T13:05:09"},
      {heiligabend, "HH:mm", "13:05"},
      {januar, "-", "5-1-2018"},  // no component: day, month, year without zeros
      {januar, "", "512018"},
      {ptime(), "dd.MM.yyyy", ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(formatiereDatum(r.t, r.muster), r.erwartet) << text(r.t) << " / " << r.muster;
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
