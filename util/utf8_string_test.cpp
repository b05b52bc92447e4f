/*
 * Checks cutting, padding, splitting, searching and filtering of UTF-8 strings. Lengths and widths
 * count code points while search results are byte offsets, so the samples mix one-, two- and
 * three-byte characters to tell the two apart. Functions that shorten their argument get a copy of
 * the table's text, and both the returned piece and the remainder are compared.
 */
#include "util/utf8_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ivra::util::utf8str {
namespace {

// "aä€b": offsets 0, 1, 3, 6; seven bytes.
const std::string kMixed =
    "a\xC3\xA4\xE2\x82\xAC"
    "b";
const std::string kFFFF = "\xEF\xBF\xBF";

// With n = 2 on kMixed, left takes a and ä (3 bytes) and mid takes the rest, € and b; right and
// dropRight divide the text counted from its end. An n beyond the end acts like the full length.
// The invalid byte counts as one character, so the text with FF, a and b has three.
TEST(Utf8StringTest, LeftMidRightAndDropRightCountCodePoints) {
  const struct {
    const char* name;
    std::string text;
    std::size_t n;
    std::string left, mid, right, dropRight;
  } cases[] = {
      {"mixed, two", kMixed, 2, "a\xC3\xA4",
       "\xE2\x82\xAC"
       "b",
       "\xE2\x82\xAC"
       "b",
       "a\xC3\xA4"},
      {"mixed, zero", kMixed, 0, "", kMixed, "", kMixed},
      {"mixed, all", kMixed, 4, kMixed, "", kMixed, ""},
      {"mixed, beyond", kMixed, 9, kMixed, "", kMixed, ""},
      {"empty", "", 3, "", "", "", ""},
      // An undecodable byte is re-encoded as U+FFFF, except where right returns the text.
      {"invalid byte, one",
       "\xFF"
       "ab",
       1, kFFFF, "ab", "b", kFFFF + "a"},
      {"invalid byte, all",
       "\xFF"
       "ab",
       3, kFFFF + "ab", "",
       "\xFF"
       "ab",
       ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(left(c.text, c.n), c.left) << c.name;
    EXPECT_EQ(mid(c.text, c.n), c.mid) << c.name;
    EXPECT_EQ(right(c.text, c.n), c.right) << c.name;
    EXPECT_EQ(dropRight(c.text, c.n), c.dropRight) << c.name;
  }
}

// A count beyond the text takes everything: cutting 2 from "7" returns "7" and leaves nothing.
TEST(Utf8StringTest, CutLeftAndCutRightShortenTheText) {
  const struct {
    std::string text;
    std::size_t n;
    bool fromRight;
    std::string cut, rest;
  } cases[] = {
      {"12345", 2, true, "45", "123"},
      {"7", 2, true, "7", ""},
      {"12345", 2, false, "12", "345"},
      {"\xC3\xA4\xC3\xB6\xC3\xBC", 1, true, "\xC3\xBC", "\xC3\xA4\xC3\xB6"},
      {"\xC3\xA4\xC3\xB6\xC3\xBC", 1, false, "\xC3\xA4", "\xC3\xB6\xC3\xBC"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(c.fromRight ? cutRight(text, c.n) : cutLeft(text, c.n), c.cut) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

// The width is a minimum, so "1234" at width 3 comes back whole. ä is two bytes but one code
// point, so width 3 adds two fill characters; the fill is a code point too, and 0x00B7 is written
// as C2 B7.
TEST(Utf8StringTest, PaddingCountsCodePoints) {
  EXPECT_EQ(padLeft("7", 3, '0'), "007");
  EXPECT_EQ(padLeft("1234", 3, '0'), "1234");
  EXPECT_EQ(padLeft("", 2, '0'), "00");
  EXPECT_EQ(padLeft("\xC3\xA4", 3, ' '), "  \xC3\xA4");
  EXPECT_EQ(padRight("\xC3\xA4", 3, 0x00B7), "\xC3\xA4\xC2\xB7\xC2\xB7");
  EXPECT_EQ(padRight("abc", 2, '.'), "abc");
}

// Each code point in separators splits on its own, and n separators in the text give n + 1 pieces,
// so "**" gives three empty ones. An undecodable byte inside a piece comes back unchanged, unlike
// in left.
TEST(Utf8StringTest, SplitKeepsEmptyPieces) {
  const struct {
    std::string text, separators;
    std::vector<std::string> expected;
  } cases[] = {
      {"a*b*", "*", {"a", "b", ""}},
      {"", "*", {""}},
      {"abc", "*", {"abc"}},
      {"a,b;c:d", ",:;", {"a", "b", "c", "d"}},
      {"**", "*", {"", "", ""}},
      {"1\xC2\xB7"
       "2\xC2\xB7"
       "3",
       "\xC2\xB7",
       {"1", "2", "3"}},
      {"a*b", "", {"a*b"}},
      {"a*b", "\xFF", {"a*b"}},
      {"\xC3\xA4|\xFF|x", "|", {"\xC3\xA4", "\xFF", "x"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split(c.text, c.separators), c.expected) << c.text << " / " << c.separators;
  }
}

// The start is a byte offset and also bounds the backward searches: from 7, the end of kMixed,
// even the b at 6 is not found. No match is -1, hence the signed type.
TEST(Utf8StringTest, FindFunctionsGiveByteOffsetsOfCodePoints) {
  // kMixed = a | ä | € | b at offsets 0, 1, 3, 6.
  const std::string euroOrA =
      "\xE2\x82\xAC"
      "a";
  const struct {
    const char* name;
    std::string set;
    std::ptrdiff_t start, firstOf, firstNotOf, lastOf, lastNotOf;
  } cases[] = {
      {"euro or a", euroOrA, 0, 0, 1, 3, 6},
      {"euro or a from 1", euroOrA, 1, 3, 1, 3, 6},
      {"b", "b", 0, 6, 0, 6, 3},
      {"not in text", "z", 0, -1, 0, -1, 6},
      {"whole repertoire", kMixed, 0, 0, -1, 6, -1},
      {"start at the end", "b", 7, -1, -1, -1, -1},
      {"empty set", "", 0, -1, 0, 0, 6},
      {"invalid set", "\xC3", 0, -1, -1, -1, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findFirstOf(kMixed, c.set, c.start), c.firstOf) << c.name;
    EXPECT_EQ(findFirstNotOf(kMixed, c.set, c.start), c.firstNotOf) << c.name;
    EXPECT_EQ(findLastOf(kMixed, c.set, c.start), c.lastOf) << c.name;
    EXPECT_EQ(findLastNotOf(kMixed, c.set, c.start), c.lastNotOf) << c.name;
  }
  EXPECT_EQ(findLastNotOf("", "", 0), -1);
}

// Only the first n code points are searched, yet the result is a byte offset: with n = 3 the € is
// found at 3, with n = 2 the searched part ends before it.
TEST(Utf8StringTest, FindInLeft) {
  const struct {
    std::string text, part;
    std::size_t n;
    std::ptrdiff_t expected;
  } cases[] = {
      {kMixed, "\xE2\x82\xAC", 3, 3},
      {kMixed, "\xE2\x82\xAC", 2, -1},
      {kMixed, "b", 4, 6},
      {kMixed, "", 0, 0},
      {kMixed, "a", 0, -1},
      {"", "a", 5, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findInLeft(c.text, c.part, c.n), c.expected) << c.part << " in " << c.n;
  }
}

// Ä, ß and € tell the filters apart: keepLettersAndDigits drops all three,
// keepLettersDigitsAndUmlauts keeps the first two. The second argument of removeChars is a set of
// code points, not a substring.
TEST(Utf8StringTest, FiltersKeepOrRemoveCodePoints) {
  const std::string text = "St.-Nr. 12/345 \xC3\x84rger \xC3\x9F \xE2\x82\xAC";
  EXPECT_EQ(keepDigits(text), "12345");
  EXPECT_EQ(keepDigits("\xEF\xBC\x91"
                       "2"),
            "2");  // a full-width digit is not a decimal digit here
  EXPECT_EQ(keepLettersAndDigits(text), "StNr12345rger");
  EXPECT_EQ(keepLettersDigitsAndUmlauts(text), "StNr12345\xC3\x84rger\xC3\x9F");
  EXPECT_EQ(removeChars(text, "./ \xE2\x82\xAC"), "St-Nr12345\xC3\x84rger\xC3\x9F");
  EXPECT_EQ(eraseCodePoint("\xC3\xA4"
                           "a\xC3\xA4",
                           0x00E4),
            "a");
}

// The token is what follows the last separator, and that separator appears in neither result.
// Without a separator the whole text is the token, so ":45" and "1245" both leave an empty rest.
TEST(Utf8StringTest, CutLastToken) {
  const struct {
    std::string text, separators, token, rest;
  } cases[] = {
      {"12:30:45", ":", "45", "12:30"},
      {":45", ":", "45", ""},
      {"1245", ":", "1245", ""},
      {"12.30:45", ".:", "45", "12.30"},
      {"a\xC2\xB7"
       "b",
       "\xC2\xB7", "b", "a"},
      {"12:30", "", "12:30", ""},
      {"", "", "", ""},
      {"", ":", "", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(ivra::util::cutLastToken(text, c.separators), c.token)
        << "'" << c.text << "' by '" << c.separators << "'";
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

}  // namespace
}  // namespace ivra::util::utf8str
