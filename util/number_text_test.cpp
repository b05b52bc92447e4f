/*
 * Runs the number functions over tables in which one input row is checked against several related
 * functions, so that their differences stand side by side. The rows mix ordinary numbers with lone
 * signs, blanks and texts that are no numbers, because those pass through with a defined result
 * instead of an error.
 */
#include "util/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ivra::util {
namespace {

// A lone "-" separates the three functions: stripSign leaves nothing, stripSignOrZero gives "0"
// and normalizeSign gives "-0".
TEST(NumberTextTest, SignFunctions) {
  const struct {
    std::string text, stripped, strippedOrZero, normalized;
  } cases[] = {
      {" +42 ", "42", "42", "42"},
      {"- 7", "7", "7", "-7"},
      {"-", "", "0", "-0"},
      {"", "", "0", "0"},
      {"\t12,5\n", "12,5", "12,5", "12,5"},
      {"+-3", "-3", "-3", "-3"},
  };
  for (const auto& c : cases) {
    // The brackets make blanks and an empty text visible in a failure message.
    EXPECT_EQ(stripSign(c.text), c.stripped) << "[" << c.text << "]";
    EXPECT_EQ(stripSignOrZero(c.text), c.strippedOrZero) << "[" << c.text << "]";
    EXPECT_EQ(normalizeSign(c.text), c.normalized) << "[" << c.text << "]";
  }
}

// ",5" shows the difference: normalizeDecimal puts "0" in front, while normalizeNumber changes
// only numbers that begin with "0". In turn "007" keeps its zeros in the first and loses them in
// the second.
TEST(NumberTextTest, NormalizeDecimalAndNumber) {
  const struct {
    std::string text, decimal, number;
  } cases[] = {
      {",5", "0,5", ",5"},
      {"- ,25", "-0,25", "-,25"},
      {"+", "0", "0"},
      {"-", "-0", "-0"},
      {"   ", "", "0"},
      {"", "", "0"},
      {"007", "007", "7"},
      {"0", "0", "0"},
      {"0,5", "0,5", "0,5"},
      {"00,5", "00,5", "0,5"},
      {" -0,5 ", "-0,5", "-0,5"},
      {"-0", "-0", "-0"},
      {"+12", "12", "12"},
      {"abc", "0abc", "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalizeDecimal(c.text), c.decimal) << "[" << c.text << "]";
    EXPECT_EQ(normalizeNumber(c.text), c.number) << "[" << c.text << "]";
  }
}

// The width covers the digits alone, so "-5" at width 2 gives three characters from padNumber.
TEST(NumberTextTest, PaddingKeepsTheSignInFront) {
  const struct {
    std::string text;
    std::size_t width;
    std::string zeroPadded, padded;
  } cases[] = {
      {"5", 2, "05", "05"}, {"-5", 2, "05", "-05"},    {"123", 2, "123", "123"},
      {"", 2, "00", "00"},  {" +7 ", 3, "007", "007"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zeroPad(c.text, c.width), c.zeroPadded) << "[" << c.text << "]";
    EXPECT_EQ(padNumber(c.text, c.width), c.padded) << "[" << c.text << "]";
  }
}

// Only the part left of the last comma is grouped, from right to left. "1.234" becomes "1..234"
// because the existing dot counts as a character like the others, and "x-1234" loses its "x"
// because the loop stops at the sign.
TEST(NumberTextTest, GroupThousands) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {"1234567,89", "1.234.567,89"},
      {"-1234", "-1.234"},
      {"-123", "-123"},
      {"123", "123"},
      {"1000", "1.000"},
      {"+123,4567", "+123,4567"},
      {"x-1234", "-1.234"},
      {"1.234", "1..234"},
      {"123456", "123.456"},
      {",5", ",5"},
      {"1,2,345", "1,2,345"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(groupThousands(c.text), c.expected) << c.text;
}

// ",34" has two decimals although nothing stands before the comma: the size is 3 and the comma is
// at index 0.
TEST(NumberTextTest, NumberTests) {
  const struct {
    std::string text;
    bool integer, decimal, twoDecimals;
  } cases[] = {
      {" +42 ", true, true, false},   {"4,2", false, true, false},  {"-", false, true, false},
      {",", false, true, false},      {"", false, false, false},    {"4,2,1", false, false, false},
      {"4.2", false, false, false},   {"12,34", false, true, true}, {",34", false, true, true},
      {"-1,00", false, true, true},   {"12,3", false, true, false}, {"1234", true, true, false},
      {"12 34", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isInteger(c.text), c.integer) << "[" << c.text << "]";
    EXPECT_EQ(isDecimalNumber(c.text), c.decimal) << "[" << c.text << "]";
    EXPECT_EQ(hasTwoDecimals(c.text), c.twoDecimals) << "[" << c.text << "]";
  }
}

TEST(NumberTextTest, DigitSum) {
  EXPECT_EQ(digitSum("1234"), 10);
  // 1+2+3+4+5+9 = 24; the slash, the blanks and the two bytes of the umlaut add nothing.
  EXPECT_EQ(digitSum("12/345 \xC3\xA4 9"), 24);
  EXPECT_EQ(digitSum(""), 0);
}

}  // namespace
}  // namespace ivra::util
