/*
 * Pins down the conversions between texts and numbers, booleans and pointers, including the error
 * behaviour of each family. The strict readers throw boost::bad_lexical_cast, their OrDefault
 * twins hand back the fallback, and the Unchecked ones return some number for whatever text they
 * get. Nearly every test is a table of inputs run through one family. The only state the tests
 * share is the global C++ locale, which the fixture near the end replaces and puts back.
 */
#include "util/conversion.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace ivra::util {
namespace {

// The conversion has already run when a row holds its result, so a writer that throws ends the
// test while the table is being built, before any row is compared.
struct TextRow {
  const char* name;
  std::string actual;
  std::string expected;
};

// Floats show four significant digits: 3.14159f gives "3,142" and 123456.0f gives "1,235e+05". Hex
// texts get two digits per byte of the argument type, so the casts decide the width: 175 as 16
// bits is "00af". formatFixed(1234.5, 0) pins a tie that goes to the even neighbour, 1234.
TEST(ConversionTest, ValuesToTexts) {
  const TextRow rows[] = {
      {"negative int", toString(-17), "-17"},
      {"largest unsigned int", toString(std::numeric_limits<unsigned int>::max()), "4294967295"},
      {"short", toString(static_cast<short>(-32768)), "-32768"},
      {"large int is not grouped", toString(1234567), "1234567"},
      {"long long", toString(std::numeric_limits<long long>::min()), "-9223372036854775808"},
      {"unsigned long long", toString(18446744073709551615ULL), "18446744073709551615"},
      {"false", toString(false), "false"},
      {"true", toString(true), "true"},
      {"float pi", toString(3.14159f), "3,142"},
      {"float half", toString(0.5f), "0,5"},
      {"float two", toString(2.0f), "2"},
      {"float exponent", toString(123456.0f), "1,235e+05"},
      {"double tenth", toString(0.1), "0,1"},
      {"double third", toString(1.0 / 3.0), "0,3333333333333"},
      {"double negative", toString(-2.5), "-2,5"},
      {"hex 16-bit", toHexString(static_cast<std::uint16_t>(175), false), "00af"},
      {"hex 16-bit upper", toHexString(static_cast<std::uint16_t>(175), true), "00AF"},
      {"hex byte", toHexString(static_cast<std::uint8_t>(7), false), "07"},
      {"hex 32-bit", toHexString(static_cast<std::uint32_t>(0xBEEF), true), "0000BEEF"},
      {"hex 64-bit", toHexString(0x1ULL, false), "0000000000000001"},
      {"fixed", formatFixed(3.14159, 2), "3,14"},
      {"fixed without decimals", formatFixed(1234.5, 0), "1234"},
      {"fixed padding decimals", formatFixed(-0.5, 3), "-0,500"},
  };
  for (const TextRow& row : rows) EXPECT_EQ(row.actual, row.expected) << row.name;

  // The address differs from run to run and its notation depends on the standard library, so the
  // expected text comes from a stream given the same pointer.
  int object = 0;
  std::ostringstream expected;
  expected << static_cast<const void*>(&object);
  EXPECT_EQ(pointerToString(&object), expected.str());
  // The global locale is still the classic one here, yet the rows above are written with a comma:
  // the writers do not take their separator from it.
  EXPECT_EQ(getDecimalPoint(), ".");
}

TEST(ConversionTest, ToBoolAcceptsTheWordsOfBothLanguages) {
  const struct {
    std::string text;
    bool expected;
  } accepted[] = {
      {"Ja", true},    {"OK", true},     {"true", true}, {"YES", true}, {"1", true},
      {"NEIN", false}, {"false", false}, {"No", false},  {"0", false},
  };
  for (const auto& c : accepted) EXPECT_EQ(toBool(c.text), c.expected) << c.text;
  // The word must match as a whole: a leading blank or one letter too many is refused, although
  // case does not matter.
  for (const char* text : {" ja", "", "vielleicht", "2", "jaa"}) {
    EXPECT_THROW(toBool(text), boost::bad_lexical_cast) << "[" << text << "]";
  }
  EXPECT_TRUE(toBoolOrDefault("vielleicht", true));
  // A known word wins over the default; the default only replaces a text that toBool would refuse.
  EXPECT_FALSE(toBoolOrDefault("nein", true));
  // A plain try block, because EXPECT_THROW cannot look at the types the exception carries. FAIL
  // reports the case where nothing was thrown.
  try {
    toBool("x");
    FAIL() << "no exception";
  } catch (const boost::bad_lexical_cast& e) {
    EXPECT_EQ(e.source_type(), typeid(std::string));
    EXPECT_EQ(e.target_type(), typeid(bool));
  }
}

TEST(ConversionTest, ToDoubleReadsPointOrCommaStrictly) {
  // Blanks around the number are skipped and the digits before the separator may be missing, so "
  // -,25 " reads as -0.25.
  const struct {
    std::string text;
    double expected;
  } accepted[] = {
      {"1,5", 1.5}, {"1.5", 1.5}, {"  -,25 ", -0.25}, {"+2", 2.0}, {"1e3", 1000.0}, {"0", 0.0},
  };
  for (const auto& c : accepted) {
    EXPECT_DOUBLE_EQ(toDouble(c.text), c.expected) << c.text;
    EXPECT_FLOAT_EQ(toFloat(c.text), static_cast<float>(c.expected)) << c.text;
  }
  // Besides plain garbage, these cover a grouped number, an exponent without digits and a value
  // too large for a double.
  for (const char* text : {"1.000,50", "", "abc", "nan", "1,5x", "1e", "1e999", "- 1,5 x"}) {
    EXPECT_THROW(toDouble(text), boost::bad_lexical_cast) << "[" << text << "]";
    EXPECT_THROW(toFloat(text), boost::bad_lexical_cast) << "[" << text << "]";
  }
  EXPECT_DOUBLE_EQ(toDoubleOrDefault("abc", 7.5), 7.5);
  // 1e39 fits a double but lies above the largest float, about 3.4e38, so the range check has to
  // be made for float.
  EXPECT_FLOAT_EQ(toFloatOrDefault("1e39", 1.0f), 1.0f);
}

TEST(ConversionTest, ToUnsignedRefusesANegativeSign) {
  const struct {
    std::string text;
    unsigned long long expected;
  } accepted[] = {{"+7", 7}, {"0", 0}, {"4294967295", 4294967295u}};
  // All three values fit 32 bits, so both widths must agree on them. The refusals below run only
  // through toUnsigned, since 4294967296 is a proper 64-bit number.
  for (const auto& c : accepted) {
    EXPECT_EQ(toUnsigned(c.text), c.expected) << c.text;
    EXPECT_EQ(toUnsignedLongLong(c.text), c.expected) << c.text;
  }
  for (const char* text : {"-1", "  -1", " 7", "4294967296", "", "7 ", "0x10"}) {
    EXPECT_THROW(toUnsigned(text), boost::bad_lexical_cast) << "[" << text << "]";
  }
  EXPECT_EQ(toUnsignedLongLong("18446744073709551615"), 18446744073709551615ULL);
  // The sign itself is refused, even where the value would be zero. boost::lexical_cast alone
  // accepts a minus for unsigned types and wraps the value round.
  EXPECT_THROW(toUnsignedLongLong("-0"), boost::bad_lexical_cast);
  EXPECT_THROW(toUnsignedLongLong("18446744073709551616"), boost::bad_lexical_cast);
  EXPECT_EQ(toUnsignedOrDefault("x", 5u), 5u);
  EXPECT_EQ(toUnsignedOrDefault(" -1", 5u), 5u);
  EXPECT_EQ(toUnsignedLongLongOrDefault("12", 5u), 12u);
}

TEST(ConversionTest, SignedTwinsReturnTheDefaultForAnythingButAWholeNumber) {
  // No valid row has the value 99, so a result of 99 can only be the default. 2147483648 is one
  // past INT_MAX and must fall back, not wrap.
  const struct {
    std::string text;
    long long expected;  // 99 is the default
  } cases[] = {
      {"-2147483648", INT_MIN},
      {"2147483647", INT_MAX},
      {"2147483648", 99},
      {"1 ", 99},
      {"+", 99},
      {"+5", 5},
      {"", 99},
      {"1,5", 99},
  };
  for (const auto& c : cases) EXPECT_EQ(toIntOrDefault(c.text, 99), c.expected) << c.text;
  EXPECT_EQ(toLongLongOrDefault("9223372036854775807", 99), LLONG_MAX);
  EXPECT_EQ(toLongLongOrDefault("9223372036854775808", 99), 99);
  EXPECT_EQ(toLongOrDefault("-12", 99), -12);
  EXPECT_EQ(toLongOrDefault("x", 99), 99);
}

TEST(ConversionTest, UncheckedConversionsNeverFailAndClampOutOfRangeTexts) {
  // This reader stops at a comma, so "12,99" gives 12, and it allows blanks around the sign. Other
  // trailing characters turn the whole result into 0, as "12a" shows.
  const struct {
    std::string text;
    long long expected;
  } longLongs[] = {
      {"12,99", 12},
      {"abc", 0},
      {" - 42 ", -42},
      {"-12,5", -12},
      {",5", 0},
      {"99999999999999999999", LLONG_MAX},
      {"-99999999999999999999", LLONG_MIN},
      {"12a", 0},
  };
  for (const auto& c : longLongs) EXPECT_EQ(toLongLongUnchecked(c.text), c.expected) << c.text;

  // Unlike the long long reader, this one keeps the digits before trailing letters: "42abc" gives
  // 42. The two largest texts cover both clamping steps, as 99999999999 fits 64 bits but not an
  // int, and the last row fits neither.
  const struct {
    std::string text;
    long long expected;
  } ints[] = {
      {"42abc", 42},
      {"abc", 0},
      {" -3", -3},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"99999999999999999999999", INT_MAX},
  };
  for (const auto& c : ints) EXPECT_EQ(toIntUnchecked(c.text), c.expected) << c.text;
  EXPECT_EQ(toLongUnchecked("-99999999999999999999"), std::numeric_limits<long>::min());
  // The value needs more than 32 bits, so this line relies on a 64-bit long.
  EXPECT_EQ(toLongUnchecked("123456789012"), 123456789012L);

  const struct {
    std::string text;
    double expected;
  } doubles[] = {{"1,5", 1.5}, {" -,25", -0.25}, {"12", 12.0},
                 {"1.5", 0.0}, {"x", 0.0},       {"-", 0.0}};
  for (const auto& c : doubles) EXPECT_DOUBLE_EQ(toDoubleUnchecked(c.text), c.expected) << c.text;

  EXPECT_FLOAT_EQ(toFloatUnchecked("0,5"), 0.5f);
  // A one and 39 zeros is 1e39, within double but beyond float. The float reader answers with
  // infinity, not with the largest finite value as the integer readers do.
  const std::string huge = "1" + std::string(39, '0');
  EXPECT_EQ(toFloatUnchecked(huge), std::numeric_limits<float>::infinity());
  EXPECT_EQ(toFloatUnchecked("-" + huge), -std::numeric_limits<float>::infinity());
}

TEST(ConversionTest, IsTrueWord) {
  // Unknown texts are simply false, so a caller cannot tell "nein" from an empty text; toBool is
  // the one that throws for the latter.
  const struct {
    std::string text;
    bool expected;
  } cases[] = {{"JA", true}, {"Ok", true},    {"true", true}, {"yes", true}, {"1", true},
               {"0", false}, {"nein", false}, {" ja", false}, {"", false},   {"01", false}};
  for (const auto& c : cases) EXPECT_EQ(isTrueWord(c.text), c.expected) << "[" << c.text << "]";
}

// A global locale with the decimal comma, as a German user locale has; restored afterwards.
class CommaLocaleTest : public ::testing::Test {
 protected:
  // Overrides the decimal point alone; grouping stays that of the classic locale, which is none.
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  void SetUp() override {
    // The locale owns the facet and deletes it with its last copy, so there is no delete here.
    // std::locale::global returns the locale it replaces, which is kept for TearDown.
    previous_ = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  }
  // The global locale belongs to the whole process; left in place, the comma would reach later
  // tests that expect "." from getDecimalPoint.
  void TearDown() override { std::locale::global(previous_); }
  std::locale previous_;
};

TEST_F(CommaLocaleTest, LocaleDependentConversionsFollowTheGlobalLocale) {
  EXPECT_EQ(getDecimalPoint(), ",");
  // The same texts give the same values as under the classic locale, so callers see no difference
  // when the user locale changes.
  EXPECT_DOUBLE_EQ(toDoubleUnchecked("1,5"), 1.5);
  EXPECT_DOUBLE_EQ(toDoubleUnchecked("-,25"), -0.25);
  // Writing stays locale-independent.
  EXPECT_EQ(toString(1234567), "1234567");
  EXPECT_EQ(toString(0.5), "0,5");
  // The strict conversion leaves the classic path and still refuses trailing text.
  EXPECT_THROW(toDouble("1,5x"), boost::bad_lexical_cast);
  // The text ends in the exponent letter without digits, so it is incomplete, not just followed by
  // foreign text.
  EXPECT_THROW(toDouble("1,5e"), boost::bad_lexical_cast);
}

}  // namespace
}  // namespace ivra::util
