/*
 * Checks both case conversions against rows of input and expected bytes. The rows cover plain
 * partners, letters without one, the U+01F0 special case in both directions and, for lower-casing,
 * bytes that cannot be decoded. Some literals are split because a hexadecimal escape takes in
 * every hex digit that follows: "\x84BC" would be one escape, not a byte and two letters.
 */
#include "util/unicode_case.h"

#include <gtest/gtest.h>

#include <string>

namespace ivra::util::utf8str {
namespace {

struct CaseRow {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(UnicodeCaseTest, ToLowerMapsUpperCaseLettersThroughTheTable) {
  const CaseRow rows[] = {
      {"ascii and umlaut",
       "\xC3\x84"
       "BC",
       "\xC3\xA4"
       "bc"},
      {"mixed text keeps non-letters", "M\xC3\x9CLLER & S\xC3\x96HNE 12",
       "m\xC3\xBCller & s\xC3\xB6hne 12"},
      {"greek capitals have no partner", "\xCE\x91\xCE\x92\xCE\x93", "\xCE\x91\xCE\x92\xCE\x93"},
      {"capital sharp s", "\xE1\xBA\x9E", "\xC3\x9F"},
      {"latin-9 ligature", "\xC5\x92", "\xC5\x93"},
      {"J with combining caron", "J\xCC\x8C", "\xC7\xB0"},
      {"j with combining caron", "j\xCC\x8C", "\xC7\xB0"},
      {"caron after another letter stays", "a\xCC\x8C", "a\xCC\x8C"},
      {"lower case stays", "abc\xC3\xA4", "abc\xC3\xA4"},
      {"undecodable byte is copied",
       "A\xFF"
       "B",
       "a\xFF"
       "b"},
      {"empty", "", ""},
  };
  for (const CaseRow& row : rows) EXPECT_EQ(toLower(row.input), row.expected) << row.name;
}

TEST(UnicodeCaseTest, ToUpperMapsLowerCaseLettersThroughTheTable) {
  // Partners need not point back: U+1E9E lowers to U+00DF, yet U+00DF stays when upper-cased.
  // U+0227 becomes U+0226 although the latter has no record, since the partner is written without
  // a second lookup.
  const CaseRow rows[] = {
      {"ascii and umlaut",
       "\xC3\xA4"
       "bc",
       "\xC3\x84"
       "BC"},
      {"j with caron splits", "\xC7\xB0", "J\xCC\x8C"},
      {"sharp s has no partner",
       "stra\xC3\x9F"
       "e",
       "STRA\xC3\x9F"
       "E"},
      {"micro sign has no partner", "\xC2\xB5", "\xC2\xB5"},
      {"y with diaeresis", "\xC3\xBF", "\xC5\xB8"},
      {"partner outside the repertoire", "\xC8\xA7", "\xC8\xA6"},
      {"encoding name", "utf-8", "UTF-8"},
  };
  for (const CaseRow& row : rows) EXPECT_EQ(toUpper(row.input), row.expected) << row.name;
}

}  // namespace
}  // namespace ivra::util::utf8str
