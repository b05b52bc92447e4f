/*
 * Covers the way from a range text to its halves and years, and the overlap test on finished
 * ranges. Text cases compare strings and years directly; overlap cases build time points at
 * midnight through tag(). Each overlap row is measured against the same January range.
 */
#include "rules/format/datum_bereich.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {
namespace {

using boost::posix_time::ptime;

// time_from_string reads a date followed by a time, so midnight is appended to the bare date.
ptime tag(const char* t) {
  return boost::posix_time::time_from_string(std::string(t) + " 00:00:00");
}

TEST(DatumBereich, SplitsRangeTexts) {
  struct Row {
    const char* text;
    const char* trenner;
    const char* erster;
    const char* zweiter;
  };
  // Without a separator the cut is at size / 2: 16 characters split into 8 and 8, "abcde" into 2
  // and 3. A separator at the very end leaves the second half empty.
  const Row rows[] = {
      {"01.01.2018-31.12.2018", "-", "01.01.2018", "31.12.2018"},
      {"01.01.2018", "-", "01.01.2018", "01.01.2018"},  // no separator: the whole text twice
      {"0101201831122018", "", "01012018", "31122018"},
      {"abcde", "", "ab", "cde"},
      {"01.01.-", "-", "01.01.", ""},
  };
  for (const Row& r : rows) {
    const std::pair<std::string, std::string> teile = teileBereich(r.text, r.trenner);
    EXPECT_EQ(teile.first, r.erster) << r.text;
    EXPECT_EQ(teile.second, r.zweiter) << r.text;
  }
}

TEST(DatumBereich, YearsOfRangesAroundTheTurnOfTheYear) {
  struct Row {
    const char* a;
    const char* b;
    int modus;
    int erstesJahr;
    int zweitesJahr;
  };
  // The first three rows differ only in the mode, which shows that a wrap alone moves no year:
  // mode 0 keeps 2018 twice.
  const Row rows[] = {
      {"01.12.", "31.01.", 1, 2018, 2019},
      {"01.12.", "31.01.", 2, 2017, 2018},
      {"01.12.", "31.01.", 0, 2018, 2018},
      {"01.12", "31.01", 1, 2018, 2019},  // the closing dot is aligned first
      {"01.01.", "31.12.", 1, 2018, 2018},
      {"01.12.", "xx", 1, 2018, 2018},  // an unreadable half does not wrap
  };
  for (const Row& r : rows) {
    const std::pair<int, int> jahre = jahreFuerBereich("dd.MM.", r.a, r.b, r.modus, 2018, true);
    EXPECT_EQ(jahre.first, r.erstesJahr) << r.a << "-" << r.b << " mode " << r.modus;
    EXPECT_EQ(jahre.second, r.zweitesJahr) << r.a << "-" << r.b << " mode " << r.modus;
  }

  // Value and pattern must grow together; a year added to only one of them would make the half
  // unreadable.
  const auto bereich = splitDatumBereich("01.12.-31.01.", "-", "dd.MM.", true, 2018, 1);
  EXPECT_EQ(bereich.first.wert, "01.12.2018");
  EXPECT_EQ(bereich.first.muster, "dd.MM.yyyy");
  EXPECT_EQ(bereich.second.wert, "31.01.2019");
  EXPECT_EQ(bereich.second.muster, "dd.MM.yyyy");
  // Both halves already name their year, so the 2020 passed in must not appear.
  const auto mitJahr = splitDatumBereich("01.01.2018-31.12.2018", "-", "dd.MM.yyyy", true, 2020, 1);
  EXPECT_EQ(mitJahr.first.wert, "01.01.2018");
  EXPECT_EQ(mitJahr.second.wert, "31.12.2018");
}

TEST(DatumBereich, ValidityAndOverlaps) {
  const DatumBereich januar(tag("2018-01-01"), tag("2018-01-31"), nullptr);
  struct Row {
    const char* name;
    DatumBereich andere;
    bool ueberschneidet;
  };
  // Keep the order of the rows: the checks after the loop pick them by index, 1 touching at the
  // end, 3 after, 4 before and 5 reversed.
  const Row rows[] = {
      {"inside", DatumBereich(tag("2018-01-10"), tag("2018-01-20"), nullptr), true},
      {"touching at the end", DatumBereich(tag("2018-01-31"), tag("2018-02-28"), nullptr), true},
      {"touching at the start", DatumBereich(tag("2017-12-01"), tag("2018-01-01"), nullptr), true},
      {"after", DatumBereich(tag("2018-02-01"), tag("2018-02-28"), nullptr), false},
      {"before", DatumBereich(tag("2017-12-01"), tag("2017-12-31"), nullptr), false},
      {"reversed range never overlaps", DatumBereich(tag("2018-01-20"), tag("2018-01-10"), nullptr),
       false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(januar.ueberschneidet(r.andere), r.ueberschneidet) << r.name;
    // The overlap is symmetric. Asking the other way round also puts the reversed range on the
    // calling side.
    EXPECT_EQ(r.andere.ueberschneidet(januar), r.ueberschneidet) << r.name;
  }
  EXPECT_TRUE(januar.istGueltig());
  EXPECT_FALSE(rows[5].andere.istGueltig());
  EXPECT_FALSE(januar.ueberschneidetEinen({rows[3].andere, rows[4].andere}));
  // The first list element misses and the second hits, so the search has to go on past a miss.
  EXPECT_TRUE(januar.ueberschneidetEinen({rows[3].andere, rows[1].andere}));
  EXPECT_FALSE(januar.ueberschneidetEinen({}));

  try {
    // A default-constructed ptime holds no date, which is the case the constructor refuses.
    DatumBereich(tag("2018-01-01"), ptime(), nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen "
                 "werden.");
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
