/*
 * Runs sample numbers through the country validators that the registry hands out. Most tests are
 * one table for pruefeLand, each row a number without its prefix, the expected verdict and the
 * reason shown on failure. Many rejected rows carry a fitting check value, so that one other rule
 * alone can refuse them.
 */
#include "rules/ustid/feste_format_validatoren.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/ustid/ustid_testutil.h"
#include "rules/ustid/ustidnr_validator_registry.h"

namespace zelvarrules_52_0 {
namespace {

TEST(UstIdNrFesteFormate, Oesterreich) {
  // The first row sums to 14 and asks for 6, so 7 at the end fails. The lower-case row has the
  // right digits and fails on its letter alone.
  pruefeLand("AT", {{"U10223006", true, "published number"},
                    {"U13585627", true, "published number"},
                    {"U10223007", false, "wrong check digit"},
                    {"u10223006", false, "lower-case u"},
                    {"U1022300", false, "8 characters"},
                    {"U1022300A", false, "letter among the digits"}});
}

TEST(UstIdNrFesteFormate, Belgien) {
  // 7760961 % 97 is 88, so the check number is 9, and +9 reads as 9. Demanding plain digits in the
  // validator would break this row.
  pruefeLand("BE", {{"0776091951", true, "published number"},
                    {"0428759497", true, "published number"},
                    {"0776091952", false, "wrong check digits"},
                    {"2776091951", false, "first digit neither 0 nor 1"},
                    {"07760961+9", true, "sign accepted in the last two (read as a number)"},
                    {"077609195", false, "9 characters"}});
}

TEST(UstIdNrFesteFormate, Zypern) {
  // The refused starts carry the letter their digits ask for: 70000000 gives 17 + 1 + 1 + 1 = 20,
  // which is U, so only the rule on the first digits rejects them.
  pruefeLand("CY", {{"10259033P", true, "published number"},
                    {"00532445O", true, "published number"},
                    {"10259033Q", false, "wrong check letter"},
                    {"13000000G", true, "built by the rule"},
                    {"70000000U", false, "first digit 7"},
                    {"80000000W", false, "first digit 8"},
                    {"12000000F", false, "starts with 12"},
                    {"1025903XP", false, "letter among the digits"}});
}

TEST(UstIdNrFesteFormate, Deutschland) {
  // 012345679 has the right check digit, so the leading zero alone refuses it here; the next test
  // admits the same number.
  pruefeLand("DE", {{"136695976", true, "published number"},
                    {"811569869", true, "published number"},
                    {"136695977", false, "wrong check digit"},
                    {"012345679", false, "leading zero not allowed"},
                    {"13669597", false, "8 digits"},
                    {"+36695976", false, "sign is no digit"}});
}

TEST(UstIdNrFesteFormate, DeutschlandMitFuehrenderNull) {
  const UstIdNrValidatorRegistry& r = UstIdNrValidatorRegistry::getInstance();
  const IUstIdNrValidator* mitNull = r.getDeutschlandValidatorMitNull();
  ASSERT_NE(mitNull, nullptr);
  // The validator that admits a leading zero must be a different object from the one registered
  // for DE, which refuses such numbers.
  EXPECT_NE(mitNull, r.getValidator("DE"));
  EXPECT_EQ(mitNull->getLaenderkennung(), "DE");
  const UstIdFall faelle[] = {{"012345679", true, "leading zero with right check digit"},
                              {"023456782", true, "leading zero with right check digit"},
                              {"012345678", false, "leading zero, wrong check digit"},
                              {"136695976", true, "ordinary number"}};
  for (const UstIdFall& f : faelle) EXPECT_EQ(mitNull->validate(f.rest), f.gueltig) << f.warum;
}

TEST(UstIdNrFesteFormate, Daenemark) {
  // Lowering the last digit by one takes the sum from 143 to 142, which 11 does not divide.
  pruefeLand("DK", {{"13585628", true, "published number"},
                    {"88146328", true, "published number"},
                    {"13585627", false, "sum not divisible by 11"},
                    {"03585628", false, "leading zero"},
                    {"1358562", false, "7 digits"}});
}

TEST(UstIdNrFesteFormate, Estland) {
  // The first eight digits of 100931558 give 102, which asks for 8, so 9 at the end fails.
  pruefeLand("EE", {{"100931558", true, "published number"},
                    {"100594102", true, "published number"},
                    {"100931559", false, "wrong check digit"},
                    {"110931558", false, "starts with 11"},
                    {"000931558", false, "starts with 00"}});
}

TEST(UstIdNrFesteFormate, Griechenland) {
  pruefeLand("EL", {{"094259216", true, "published number"},
                    {"094259217", false, "wrong check digit"},
                    {"09425921", false, "8 digits"}});
  EXPECT_EQ(UstIdNrValidatorRegistry::getInstance().getValidator("GR"), nullptr);
}

TEST(UstIdNrFesteFormate, Finnland) {
  // 1000008 sums to 7 + 16 = 23, remainder 1. The rows ending in 0 and 1 make sure that this
  // remainder is not mapped to either digit.
  pruefeLand("FI", {{"20774740", true, "published number"},
                    {"09853608", true, "published number"},
                    {"20774741", false, "wrong check digit"},
                    {"10000080", false, "remainder 1 has no check digit"},
                    {"10000081", false, "remainder 1 has no check digit"}});
}

TEST(UstIdNrFesteFormate, Kroatien) {
  // The chain over the first ten digits ends at p = 10, so the check digit is 11 - 10 = 1.
  pruefeLand("HR", {{"33392005961", true, "published number"},
                    {"33392005962", false, "wrong check digit"},
                    {"3339200596", false, "10 digits"}});
}

TEST(UstIdNrFesteFormate, Ungarn) {
  // 1289231 sums to 98 and asks for 2, so 3 fails.
  pruefeLand("HU", {{"12892312", true, "published number"},
                    {"10597190", true, "published number"},
                    {"12892313", false, "wrong check digit"}});
}

TEST(UstIdNrFesteFormate, Italien) {
  // The rows with a refused office carry a fitting check digit: 1234567000 gives 31, which asks
  // for 9. Only the office rule can reject them, and the accepted rows mark the edges 1 and 100
  // and the four single values.
  pruefeLand("IT", {{"00743110157", true, "published number"},
                    {"01114601006", true, "published number"},
                    {"00743110158", false, "wrong check digit"},
                    {"12345670017", true, "office 001"},
                    {"12345671007", true, "office 100"},
                    {"12345670009", false, "office 000"},
                    {"12345671015", false, "office 101"},
                    {"12345671197", false, "office 119"},
                    {"12345671205", true, "office 120"},
                    {"12345671213", true, "office 121"},
                    {"12345678887", true, "office 888"},
                    {"12345679992", true, "office 999"},
                    {"A2345671007", false, "letter in front"}});
}

TEST(UstIdNrFesteFormate, Luxemburg) {
  // 150274 leaves 42 when divided by 89, so 43 fails; 100003 leaves 56.
  pruefeLand("LU", {{"15027442", true, "published number"},
                    {"10000356", true, "published number"},
                    {"15027443", false, "wrong remainder"},
                    {"1502744", false, "7 characters"}});
}

TEST(UstIdNrFesteFormate, Malta) {
  // 100000 sums to 3 and would ask for 34, so only the lower bound refuses 10000034. 100001 sums
  // to 12 and asks for 25.
  pruefeLand("MT", {{"11679112", true, "published number"},
                    {"15121333", true, "published number"},
                    {"11679113", false, "wrong check number"},
                    {"10000034", false, "100000 itself is too small"},
                    {"10000125", true, "100001 passes"}});
}

TEST(UstIdNrFesteFormate, Polen) {
  // 100000016 sums to 6 + 6 + 42 = 54, remainder 10, which no last digit can match.
  pruefeLand("PL", {{"8567346215", true, "published number"},
                    {"5260001246", true, "published number"},
                    {"8567346216", false, "wrong check digit"},
                    {"1000000160", false, "remainder 10"},
                    {"1000000161", false, "remainder 10"}});
}

TEST(UstIdNrFesteFormate, Portugal) {
  // 50069725 sums to 170, remainder 5, so the check digit is 6.
  pruefeLand("PT", {{"501964843", true, "published number"},
                    {"500697256", true, "published number"},
                    {"501964844", false, "wrong check digit"}});
}

TEST(UstIdNrFesteFormate, Rumaenien) {
  // 10004 becomes 0000010004; its 1 meets the weight 7, and 70 % 11 is 4. The last row is the
  // valid first number with three zeros in front, so it fails on length alone.
  pruefeLand("RO", {{"18547290", true, "published number"},
                    {"11198699", true, "published number"},
                    {"18547291", false, "wrong check digit"},
                    {"10004", true, "5 characters, padded with five zeros"},
                    {"1000", false, "4 characters"},
                    {"00018547290", false, "11 characters"}});
}

TEST(UstIdNrFesteFormate, Schweden) {
  // The rows ending in 00 and 02 keep the right tenth digit 7, so the suffix alone refuses them.
  // The +1 passes because alsInt reads the sign.
  pruefeLand("SE", {{"123456789701", true, "published number"},
                    {"556188840401", true, "published number"},
                    {"123456789601", false, "wrong check digit"},
                    {"123456789702", false, "ends in 02"},
                    {"123456789700", false, "ends in 00"},
                    {"1234567897+1", true, "sign accepted in the last two"}});
}

TEST(UstIdNrFesteFormate, Slowenien) {
  // 1000002 sums to 12, remainder 1, which asks for 0. 1000007 sums to 22, remainder 0, and is
  // refused before the last digit is compared.
  pruefeLand("SI", {{"50223054", true, "published number"},
                    {"15012557", true, "published number"},
                    {"50223055", false, "wrong check digit"},
                    {"10000020", true, "remainder 1 asks for check digit 0"},
                    {"10000021", false, "remainder 1 asks for check digit 0"},
                    {"10000070", false, "remainder 0 is always invalid"},
                    {"05022305", false, "leading zero"}});
}

TEST(UstIdNrFesteFormate, Slowakei) {
  // 0220000000 and 1250000004 both divide by 11, so they fail only on the leading zero and on the
  // third digit.
  pruefeLand("SK", {{"2022749619", true, "published number"},
                    {"4030000007", true, "published number"},
                    {"2022749618", false, "not divisible by 11"},
                    {"2020000004", true, "built by the rule"},
                    {"0220000000", false, "zero at position 0"},
                    {"1250000004", false, "5 at position 2"}});
}

}  // namespace
}  // namespace zelvarrules_52_0
