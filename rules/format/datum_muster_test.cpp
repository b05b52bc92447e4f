/*
 * Checks the date-pattern helpers with tables of inputs and expected results, streaming the input
 * into the message so that a failing row names itself. Two-digit years depend on the current year,
 * so the tests that resolve them install a fixed time first and keep it alive to the end of their
 * scope. Pattern rewriting and month lengths need no clock.
 */
#include "rules/format/datum_muster.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace zelvarrules_52_0 {
namespace {

TEST(DatumMuster, PatternHelpers) {
  struct Row {
    const char* muster;
    const char* trenner;
    bool tagMonatOhneJahr;
    const char* optionaleNullen;
    const char* nullen;
  };
  // Only 'M', 'd' and 'y' are letters to trennerVonMuster, hence "H" as the separator of "HH:mm".
  // Day and month are widened independently: in "dd.M.yyyy" the day stays and "M" doubles.
  // Lower-case "mm" passes through both rewritings unchanged.
  const Row rows[] = {
      {"dd.MM.yyyy", ".", false, "d.M.yyyy", "dd.MM.yyyy"},
      {"yyyyMMdd", "", false, "yyyyMd", "yyyyMMdd"},
      {"dd.MM.", ".", true, "d.M.", "dd.MM."},
      {"d.M.", ".", true, "d.M.", "dd.MM."},
      {"dd.M.yyyy", ".", false, "d.M.yyyy", "dd.MM.yyyy"},
      {"MM.yyyy", ".", false, "M.yyyy", "MM.yyyy"},
      {"yyyy-MM-dd'T'HH:mm:ss", "-", false, "yyyy-M-d'T'HH:mm:ss", "yyyy-MM-dd'T'HH:mm:ss"},
      {"HH:mm", "H", false, "HH:mm", "HH:mm"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(trennerVonMuster(r.muster), r.trenner) << r.muster;
    EXPECT_EQ(enthaeltTagMonatOhneJahr(r.muster), r.tagMonatOhneJahr) << r.muster;
    EXPECT_EQ(mitOptionalenNullen(r.muster), r.optionaleNullen) << r.muster;
    EXPECT_EQ(mitNullen(r.muster), r.nullen) << r.muster;
  }
  EXPECT_EQ(monatsMuster(true), "M");
  EXPECT_EQ(monatsMuster(false), "MM");
  EXPECT_EQ(tagesMuster(true), "d");
  EXPECT_EQ(tagesMuster(false), "dd");
}

TEST(DatumMuster, ChecksDatesByPattern) {
  // The two-digit years of the table resolve against 2025: "00" is 2000 and "26" is 1926.
  ivra::platform::ScopedFixedTime in2025(ivra::platform::utcMicros(2025, 6, 1, 12));
  struct Row {
    const char* wert;
    const char* muster;
    bool gueltig;
  };
  const Row rows[] = {
      {"310418", "ddMMyy", false},  // April has 30 days
      {"300418", "ddMMyy", true},
      {"290200", "ddMMyy", true},   // 2000 is a leap year
      {"290226", "ddMMyy", false},  // "26" is 1926, no leap year
      {"29.02.2019", "dd.MM.yyyy", false},
      {"29.02.2020", "dd.MM.yyyy", true},
      {"29.02.1900", "dd.MM.yyyy", false},
      {"2902", "ddMM", false},  // without a year February has 28 days
      {"2802", "ddMM", true},
      {"1318", "MMyy", false},
      {"1218", "MMyy", true},
      {"2018", "yyyy", true},
      {"20a8", "yyyy", false},
      {"00.12.2018", "dd.MM.yyyy", false},
      {"31.12.2018", "dd.MM.yy", false},  // lengths differ
      {"3118", "ddyy", false},            // a day without a month
      {"abc", "xzx", false},              // no component at all
  };
  for (const Row& r : rows) {
    EXPECT_EQ(isGueltigesDatum(r.wert, r.muster), r.gueltig) << r.wert << " / " << r.muster;
  }
}

TEST(DatumMuster, TwoDigitYearsFollowTheClock) {
  ivra::platform::ScopedFixedTime in2025(ivra::platform::utcMicros(2025, 6, 1, 12));
  EXPECT_EQ(aktuellesJahr(), 2025);
  struct Row {
    int zweistellig;
    int jahr;
  };
  // 99 would be 2099, later than 2025, so it falls back to 1999; 7 gives 2007, which is already
  // past and stays.
  const Row rows[] = {{25, 2025}, {26, 1926}, {0, 2000}, {99, 1999}, {7, 2007}};
  for (const Row& r : rows) EXPECT_EQ(vierstelligesJahr(r.zweistellig), r.jahr) << r.zweistellig;

  // The German year begins an hour before the UTC year.
  ivra::platform::ScopedFixedTime silvester(ivra::platform::utcMicros(2025, 12, 31, 23, 30));
  // German winter time is UTC+1, so 23:30 UTC on 31 December is 00:30 on 1 January 2026. 26 is
  // then the current year and no longer drops to 1926.
  EXPECT_EQ(aktuellesJahr(), 2026);
  EXPECT_EQ(vierstelligesJahr(26), 2026);
}

TEST(DatumMuster, MonthLengths) {
  EXPECT_EQ(tageImMonat(2, 2000), 29);
  // 2100 divides by 100 but not by 400, so it is no leap year, unlike 2000.
  EXPECT_EQ(tageImMonat(2, 2100), 28);
  EXPECT_EQ(tageImMonat(2, 2024), 29);
  EXPECT_EQ(tageImMonat(4, 2018), 30);
  EXPECT_EQ(tageImMonat(12, 2018), 31);
  EXPECT_THROW(tageImMonat(13, 2018), std::out_of_range);
  EXPECT_THROW(tageImMonat(0, 2018), std::out_of_range);
}

}  // namespace
}  // namespace zelvarrules_52_0
