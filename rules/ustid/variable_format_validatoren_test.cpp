/*
 * Runs tables of numbers through the validators obtained from the registry, each row giving the
 * text after the prefix, the expected answer and the reason. Invalid rows mostly differ from a
 * valid form in one respect, so a failure points at one condition of the rule. Cases whose answer
 * depends on today's date use a fixed clock, either through the fixture UstIdNrMitDatum or through
 * a ScopedFixedTime inside the test; the other tests run on the real clock.
 */
#include "rules/ustid/variable_format_validatoren.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "rules/ustid/ustid_testutil.h"
#include "rules/ustid/ustidnr_validator_registry.h"

namespace zelvarrules_52_0 {
namespace {

// No fixed clock is needed: the ten-digit rows have month field 00, which is refused before a date
// is checked. For 1000000001 the third rule gives 21 modulo 10 = 1; for 1000000007 the fourth
// gives 11 - 4 = 7.
TEST(UstIdNrVariableFormate, BulgarienOhneDatum) {
  pruefeLand("BG", {{"175074752", true, "published number, nine digits"},
                    {"131134023", true, "published number, nine digits"},
                    {"175074753", false, "wrong check digit"},
                    {"100000086", true, "first remainder 10 uses the second weights"},
                    {"100000550", true, "second remainder 10 becomes check digit 0"},
                    {"1000000001", true, "ten digits, third rule"},
                    {"1000000007", true, "ten digits, fourth rule"},
                    {"1000000002", false, "ten digits, no rule holds"},
                    {"17507475", false, "eight digits"},
                    {"17507475A", false, "not all digits"}});
}

// The rows starting with 64 leave the date rule at its year limit of 53, so the result does not
// depend on today. In 25123891 the weighted sum is 121, remainder 0, which stands for check digit
// 1.
TEST(UstIdNrVariableFormate, TschechienOhneDatum) {
  pruefeLand("CZ", {{"25123891", true, "published number, eight digits"},
                    {"46505334", true, "published number, eight digits"},
                    {"25123892", false, "wrong check digit"},
                    {"95123891", false, "eight digits starting with 9"},
                    {"640903926", true, "starts with 6, year 64 is no date: special rule"},
                    {"640903927", false, "special rule with wrong check digit"},
                    {"1234567", false, "seven characters"},
                    {"12345678901", false, "eleven characters"}});
}

// The rows cover the three ways to a check character: a digit, a letter computed from the digit
// sum, and a letter from the table of 23. For Y1234567X the number looked up is 11234567, which
// leaves 10, the letter X; with Z it is 21234567, which leaves 1, the letter R.
TEST(UstIdNrVariableFormate, Spanien) {
  pruefeLand("ES", {{"A13585625", true, "published number, digit check"},
                    {"B58378431", true, "published number, digit check"},
                    {"A58818501", true, "published number"},
                    {"Q2826000H", true, "published number, letter check"},
                    {"X2482300W", true, "letter from the table, X"},
                    {"12345678Z", true, "letter from the table, digit first"},
                    {"Y1234567X", true, "letter from the table, Y counts as 1"},
                    {"Z1234567R", true, "letter from the table, Z counts as 2"},
                    {"K1234567L", true, "letter from the table, K"},
                    {"A13585626", false, "wrong check digit"},
                    {"12345678A", false, "wrong table letter"},
                    {"12345678z", false, "lower-case letter at the end"},
                    {"T1234567A", false, "first letter without a rule"},
                    {"X1234567", false, "eight characters"}});
}

TEST(UstIdNrVariableFormate, Frankreich) {
  pruefeLand("FR", {{"40303265045", true, "published number, key of two digits"},
                    {"23334175221", true, "published number"},
                    {"K7399859412", true, "published number, letter key"},
                    {"1A100000009", true, "digit then letter"},
                    {"9Z100000007", true, "digit then letter"},
                    {"41303265045", false, "wrong key"},
                    {"I1100000009", false, "key letter I"},
                    {"1O100000009", false, "key letter O"},
                    {"4030326504", false, "ten characters"}});
}

TEST(UstIdNrVariableFormate, BritannienUndNordirland) {
  // One table serves both prefixes, because GB and XI follow the same rule. The rows for GD and HA
  // sit on either side of the boundary between 499 and 500.
  const std::vector<UstIdFall> faelle = {{"980780684", true, "published number"},
                                         {"802311782", true, "published number"},
                                         {"980780685", false, "wrong check digits"},
                                         {"980780684001", true, "branch number"},
                                         {"980780684000", false, "branch number 000"},
                                         {"000000000", false, "all zeros"},
                                         {"GD499", true, "government department"},
                                         {"GD500", false, "government department above 499"},
                                         {"HA500", true, "health authority"},
                                         {"HA499", false, "health authority below 500"},
                                         {"98078068", false, "eight characters"}};
  pruefeLand("GB", faelle);
  pruefeLand("XI", faelle);
  // The rule is shared but the object is not: each one has to answer with its own prefix.
  EXPECT_NE(UstIdNrValidatorRegistry::getInstance().getValidator("GB"),
            UstIdNrValidatorRegistry::getInstance().getValidator("XI"));
}

// In 1000016W the sum is 8 + 3 + 12 = 23, which leaves 0 and so calls for W. The rows with nine
// characters use the same seven digits as the first row, but the extra A moves the check letter
// from F to O.
TEST(UstIdNrVariableFormate, Irland) {
  pruefeLand("IE", {{"6433435F", true, "published number"},
                    {"8Z49289F", true, "published number, letter at position 1"},
                    {"6433435OA", true, "published number, nine characters"},
                    {"1000016W", true, "W stands for remainder 0"},
                    {"6433435G", false, "wrong check letter"},
                    {"6433435OJ", false, "ninth character beyond I"},
                    {"6+33435F", false, "neither letter nor digit at position 1"},
                    {"6433435", false, "seven characters"}});
}

// 100000014 has the remainders 9 and 4, so it passes on the second alone. 119511516 ends in 6,
// while its remainders are 5 and 0.
TEST(UstIdNrVariableFormate, Litauen) {
  pruefeLand("LT", {{"119511515", true, "published number"},
                    {"100001919017", true, "published number, twelve digits"},
                    {"100000014", true, "second remainder only"},
                    {"119511516", false, "wrong check digit"},
                    {"119511525", false, "eighth digit not 1"},
                    {"1195115151", false, "ten digits"}});
}

// 100000089A01 and 100000035A99 both leave the required remainder 1 modulo 97, so they fail purely
// on the bounds 2 to 98. 123456789B13 misses the first rule, with remainder 2 against check digit
// 9, and passes by the second.
TEST(UstIdNrVariableFormate, Niederlande) {
  pruefeLand("NL", {{"004495445B01", true, "published number"},
                    {"123456789B13", true, "published number"},
                    {"12345678+B31", true, "second rule with +"},
                    {"004495446B01", false, "wrong check digit"},
                    {"004495445B00", false, "00 at the end"},
                    {"100000089A01", false, "second rule with 01"},
                    {"100000035A99", false, "second rule with 99"},
                    {"12345678+b31", false, "lower-case letter"},
                    {"004495445B1", false, "eleven characters"}});
}

// The date rules read today's date; the tests fix it in the middle of 2026.
class UstIdNrMitDatum : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so this member exists before the test
  // body starts and is gone once that test has ended.
  ivra::platform::ScopedFixedTime zeit_{ivra::platform::utcMicros(2026, 6, 15, 12)};
};

// For 7523169263 the weighted sum is 234, which leaves 3, the last digit. 7522309205 also has a
// matching check digit, so what fails in its date rule is the day alone.
TEST_F(UstIdNrMitDatum, Bulgarien) {
  pruefeLand("BG", {{"7523169263", true, "month field 23 is March of a date, second weights"},
                    {"7522309205", false, "right check digit, but 30 February"},
                    {"7513169202", true, "month field 13 fails the date rule, third rule holds"},
                    {"7523169201", false, "no rule holds"}});
}

// 7113192702 and 4001151000 are both divisible by 11, which leaves the month field and the year as
// the sole reasons to refuse them. With the clock in 2026, two-digit years 27 to 53 are closed to
// ten-digit numbers, while the nine-character form takes years up to 53.
TEST_F(UstIdNrMitDatum, Tschechien) {
  pruefeLand("CZ", {{"531231123", true, "nine characters: date 31.12.53 and a number"},
                    {"535228123", true, "nine characters, month + 50"},
                    {"535231123", false, "nine characters, 31 February"},
                    {"541231123", false, "nine characters, year above 53"},
                    {"531231AB1", false, "nine characters, no number at the end"},
                    {"7103192701", true, "ten digits, divisible by 11, date 19.03.71"},
                    {"7153192706", true, "ten digits, month field 53"},
                    {"7113192702", false, "ten digits, month field 13"},
                    {"7103192702", false, "ten digits, not divisible by 11"},
                    {"4001151000", false, "ten digits, year 40 between this year and 54"}});
}

// 3001151010 is divisible by 11 and has month field 01, so the year limit alone decides. The same
// validator object is asked on both sides of the turn of the year, which shows that it reads the
// date at each call and keeps no copy.
TEST(UstIdNrTschechien, JahrespruefungFolgtDemHeutigenDatum) {
  const IUstIdNrValidator* cz = UstIdNrValidatorRegistry::getInstance().getValidator("CZ");
  ASSERT_NE(cz, nullptr);
  {
    // Noon keeps the calendar day, and with it the year, the same in time zones a few hours away
    // from UTC.
    ivra::platform::ScopedFixedTime zeit(ivra::platform::utcMicros(2029, 12, 31, 12));
    EXPECT_FALSE(cz->validate("3001151010")) << "year 30 lies after 2029";
  }
  {
    ivra::platform::ScopedFixedTime zeit(ivra::platform::utcMicros(2030, 1, 1, 12));
    EXPECT_TRUE(cz->validate("3001151010")) << "year 30 is this year";
  }
}

// In the rows with dates the check digit is wrong on purpose, so they can pass through the date
// rule alone: 31127512345 has remainder 0, which calls for 3, but ends in 5. 40003521601 fails
// both ways, as its first two digits would be day 40.
TEST_F(UstIdNrMitDatum, Lettland) {
  pruefeLand("LV", {{"40003521600", true, "published number, check digit"},
                    {"40003521601", false, "wrong check digit, no date"},
                    {"31127512345", true, "no check digit, starts with the date 31.12.75"},
                    {"29027612345", true, "29 February of a leap year"},
                    {"29027512345", false, "29 February of 1975"},
                    {"32127512345", false, "no date"},
                    {"3112751234", false, "ten characters"}});
}

}  // namespace
}  // namespace zelvarrules_52_0
