/*
 * Holds hatAufbau against regular expressions that describe the same shapes. The first test
 * crosses a table of shapes with a table of values and takes the matcher's answer as the expected
 * one, so no result is written down by hand. The second covers NUL bytes, which need strings built
 * with an explicit length.
 */
#include "rules/format/zahl_aufbau.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/core/pattern.h"

namespace zelvarrules_52_0 {
namespace {

constexpr std::size_t kOhne = ZahlAufbau::kOhneGrenze;

// Each shape beside the regular expression the number format used to test it with; the shape
// must agree with the expression on every value.
TEST(ZahlAufbau, AgreesWithTheNumberPatterns) {
  // The initializers follow the field order of ZahlAufbau: sign, most integer digits, fraction
  // allowed, fraction required, fewest and most decimals. A new or moved field there must be
  // carried over here.
  const struct {
    const char* name;
    ZahlAufbau aufbau;
    char trenner;
    const char* muster;
  } kFormen[] = {
      {"plus sign", {'+', kOhne, true, false, 1, kOhne}, '.', "[+][0-9]+(\\.[0-9]+)?"},
      {"number", {'-', kOhne, true, false, 1, kOhne}, '.', "[-]?[0-9]+(\\.[0-9]+)?"},
      {"number with comma", {'-', kOhne, true, false, 1, kOhne}, ',', "[-]?[0-9]+(,[0-9]+)?"},
      {"exactly two decimals", {'-', kOhne, true, true, 2, 2}, '.', "[-]?[0-9]+\\.[0-9]{2}"},
      {"up to three decimals", {'-', kOhne, true, false, 0, 3}, ',', "[-]?[0-9]+(,[0-9]{0,3})?"},
      {"one to three decimals", {'-', kOhne, true, true, 1, 3}, '.', "[-]?[0-9]+\\.[0-9]{1,3}"},
      {"three integer digits", {'-', 3, false, false, 0, 0}, '.', "[-]?[0-9]{1,3}"},
  };
  // The values sit on the borders of the shapes: "1," fits just the comma shape with 0 to 3
  // decimals, and "1234" is one digit too long for the three-digit shape. Line ends, spaces and
  // non-ASCII digits must fail everywhere.
  const char* const kWerte[] = {"",         "0",         "7",
                                "12",       "123",       "1234",
                                "-",        "+",         "-1",
                                "+1",       "--1",       "+-1",
                                "-+1",      "1-",        "1.",
                                "1,",       ".5",        ",5",
                                "1.5",      "1,5",       "1.25",
                                "1,25",     "1.255",     "1,255",
                                "1.2555",   "-1.25",     "+1.25",
                                "-1,25",    "+1,5",      "1.2.3",
                                "1,2,3",    "1.2,3",     " 1",
                                "1 ",       "1e5",       "0x1",
                                "\xD9\xA1", "1\xD9\xA1", "1.\xEF\xBC\x95",
                                "\xFF",     "12\n",      "1\r\n",
                                "00012.50", "-0.00",     "١٢٣"};
  for (const auto& form : kFormen) {
    // Compiled once per shape and reused for the whole list of values.
    const Pattern muster(form.muster);
    for (const char* w : kWerte) {
      const std::string wert(w);
      PatternMatcher matcher(wert, muster);
      EXPECT_EQ(hatAufbau(wert, form.trenner, form.aufbau), matcher.matches())
          << form.name << ", value \"" << wert << "\"";
    }
  }
}

TEST(ZahlAufbau, ANulInsideTheValueIsNoDigit) {
  const ZahlAufbau zahl{'-', kOhne, true, false, 1, kOhne};
  EXPECT_TRUE(hatAufbau(std::string("12", 2), '.', zahl));
  // Without the length 3 the string would end at the NUL and pass as "12".
  EXPECT_FALSE(hatAufbau(std::string("12\0", 3), '.', zahl));
  // Split because "\02" would be read as one octal escape.
  EXPECT_FALSE(hatAufbau(std::string("1\0"
                                     "2",
                                     3),
                         '.', zahl));
}

}  // namespace
}  // namespace zelvarrules_52_0
