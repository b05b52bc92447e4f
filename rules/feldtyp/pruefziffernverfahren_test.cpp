/*
 * Exercises the four check-digit procedures with variants of one tax number, so that differences
 * in the result come from the procedure, the factors or the last digits. Further tests cover
 * summand lists that are too long and negative host values, which must throw.
 */
#include "rules/feldtyp/pruefziffernverfahren.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace zelvarrules_52_0 {
namespace {

// The leading zeros mask the first five digits. For 2893081508152 the rest gives 16 + 3 + 20 + 0 +
// 48 + 7 + 40 = 134, which is 2 modulo 11: check digit 9 in "11er-Verfahren", 2 in the NRW one.
const std::vector<int> kFaktoren = {0, 0, 0, 0, 0, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> kFaktorenZwei = {0, 0, 0, 0, 9, 8, 7, 6, 5, 4, 3, 2};
// The single 1 turns the sixth product from 8 * 8 = 64 (reduced to 1) into 9 * 8 = 72 (reduced to
// 9). The sum moves from 20 to 28 and the check digit from 0 to 2.
const std::vector<int> kSummandenZwei = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};

TEST(Pruefziffernverfahren, VierVerfahren) {
  struct Fall {
    const char* verfahren;
    const char* wert;
    std::vector<int> faktoren;
    std::vector<int> summanden;
    bool gueltig;
    const char* warum;
  };
  // Empty summands suffice here because "2er-Verfahren" alone reads them.
  const std::vector<int> keine;
  const Fall faelle[] = {
      {"11er-Verfahren", "2893081508159", kFaktoren, keine, true, "S mod 11 = 2"},
      {"11er-Verfahren", "2893081508152", kFaktoren, keine, false, "wrong check digit"},
      {"11er-Verfahren", "2893081508120", kFaktoren, keine, true, "S mod 11 = 0 gives 0"},
      {"11er-Verfahren", "2893081508190", kFaktoren, keine, false, "remainder 1 asks for 10"},
      {"11er-Verfahren", "2893081508191", kFaktoren, keine, false, "remainder 1 asks for 10"},
      {"11er-Verfahren-NRW", "2893081508152", kFaktoren, keine, true, "check digit = S mod 11"},
      {"11er-Verfahren-NRW", "2893081508159", kFaktoren, keine, false, "wrong check digit"},
      {"11er-Verfahren-NRW", "2893081508160", kFaktoren, keine, false, "remainder 10"},
      {"modifiziertes 11er-Verfahren", "2893081508152", kFaktoren, keine, true,
       "products of 20 or more become last digit plus one"},
      {"modifiziertes 11er-Verfahren", "2893081508155", kFaktoren, keine, false,
       "digit sum instead of last digit plus one"},
      {"2er-Verfahren", "2893081508152", kFaktorenZwei, kSummandenZwei, true, "with summands"},
      {"2er-Verfahren", "2893081508150", kFaktorenZwei, std::vector<int>(12, 0), true,
       "summands zero"},
      {"2er-Verfahren", "2893081508153", kFaktorenZwei, kSummandenZwei, false, "wrong check digit"},
      {"11er-verfahren", "2893081508159", kFaktoren, keine, false, "name in other letter case"},
      {"", "2893081508159", kFaktoren, keine, false, "no name"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(istPruefzifferGueltig(f.verfahren, f.wert, f.faktoren, f.summanden), f.gueltig)
        << f.verfahren << " " << f.wert << ": " << f.warum;
  }
}

TEST(Pruefziffernverfahren, ZweierVerfahrenLiestNichtUeberZwoelfStellen) {
  // Summands beyond the twelfth are ignored: there are only twelve factors and twelve digits
  // before the check digit.
  std::vector<int> lang = kSummandenZwei;
  // Sixteen entries; reading a thirteenth would run past the factors.
  lang.insert(lang.end(), {5, 5, 5, 5});
  EXPECT_TRUE(istPruefzifferGueltig("2er-Verfahren", "2893081508152", kFaktorenZwei, lang));
  // Shows that the long list still leads to a real comparison.
  EXPECT_FALSE(istPruefzifferGueltig("2er-Verfahren", "2893081508153", kFaktorenZwei, lang));
}

TEST(Pruefziffernverfahren, ZweierVerfahrenMitNegativenHostwerten) {
  std::vector<int> summanden = kSummandenZwei;
  summanden[0] = -9;  // 2 - 9 < 0
  EXPECT_THROW(istPruefzifferGueltig("2er-Verfahren", "2893081508152", kFaktorenZwei, summanden),
               std::domain_error);
  std::vector<int> faktoren = kFaktorenZwei;
  faktoren[0] = -1;  // 2 * -1 < 0
  // The summand at this position is 0, so the sum check passes and the product check has to throw.
  EXPECT_THROW(istPruefzifferGueltig("2er-Verfahren", "2893081508152", faktoren, kSummandenZwei),
               std::domain_error);
}

}  // namespace
}  // namespace zelvarrules_52_0
