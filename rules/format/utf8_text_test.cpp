/*
 * Pins the behaviour of the UTF-8 helpers on short byte strings, mostly written as hex escapes.
 * The tests climb from reading one raw sequence, through the stricter decoding, to counting,
 * cutting and writing. Table rows carry a name or code point that is printed when a check fails.
 */
#include "rules/format/utf8_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelvarrules_52_0 {
namespace {

TEST(Utf8Text, ReadSequenceMovesPositionByItsRule) {
  // Some literals are split in two because a hex escape swallows the hex digits after it: "\x80a"
  // would be one escape, not the byte 80 and the letter a.
  const struct {
    const char* name;
    std::string text;
    std::ptrdiff_t start;
    bool gueltig;
    std::uint32_t codePoint;
    // Expected position after the call; -1 marks the end of the text, an unchanged value a
    // sequence cut off by the end.
    std::ptrdiff_t danach;
  } kFaelle[] = {
      {"ascii", "a", 0, true, 'a', 1},
      {"two bytes", "\xC3\xA4", 0, true, 0xE4, 2},
      {"three bytes", "\xE2\x82\xAC", 0, true, 0x20AC, 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0, true, 0x1F600, 4},
      {"end of text", "a", 1, false, 0, -1},
      {"continuation byte as lead",
       "\x80"
       "a",
       0, false, 0, 1},
      {"five leading ones", "\xF8\x80\x80\x80\x80", 0, false, 0, 1},
      {"bad follow byte",
       "\xC3"
       "a",
       0, false, 0, 1},
      {"runs past the end", "\xE2\x82", 0, false, 0, 0},
  };
  for (const auto& fall : kFaelle) {
    std::ptrdiff_t position = fall.start;
    const Utf8Sequenz s = readUtf8Sequence(fall.text, position);
    EXPECT_EQ(s.gueltig, fall.gueltig) << fall.name;
    // The code point is compared for valid rows alone; the 0 in the other rows is a filler.
    if (fall.gueltig) {
      EXPECT_EQ(s.codePoint, fall.codePoint) << fall.name;
    }
    EXPECT_EQ(position, fall.danach) << fall.name;
  }
}

TEST(Utf8Text, DecodeRejectsOverlongSurrogatesAndBeyondRange) {
  // The rejected rows are well formed bit by bit, so the refusal comes from the value: C0 AF and
  // E0 80 AF both spell 2F, ED A0 80 gives D800, and F4 90 80 80 gives 110000.
  const struct {
    const char* name;
    std::string text;
    bool gueltig;
  } kFaelle[] = {
      {"shortest two-byte", "\xC3\xA4", true},        {"overlong slash", "\xC0\xAF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false}, {"surrogate", "\xED\xA0\x80", false},
      {"last code point", "\xF4\x8F\xBF\xBF", true},  {"above U+10FFFF", "\xF4\x90\x80\x80", false},
  };
  for (const auto& fall : kFaelle) {
    std::ptrdiff_t position = 0;
    EXPECT_EQ(decodeUtf8CodePoint(fall.text, position).gueltig, fall.gueltig) << fall.name;
  }
}

TEST(Utf8Text, LengthCountsCodePointsOrBytesWhenInvalid) {
  EXPECT_EQ(utf8Length(""), 0u);
  EXPECT_EQ(utf8Length("abc"), 3u);
  EXPECT_EQ(utf8Length("M\xC3\xBCller \xE2\x82\xAC"), 8u);
  // C0 AF is overlong, so the answer is the byte count 2 + 2 + 2 = 6.
  EXPECT_EQ(utf8Length("ab\xC0\xAF"
                       "cd"),
            6u);
  EXPECT_EQ(utf8Length("\xE2\x82"), 2u);
}

TEST(Utf8Text, SubstringCutsByCodePoints) {
  const std::string text =
      "\xC3\xA4"
      "b\xE2\x82\xAC"
      "d";
  EXPECT_EQ(utf8Substring(text, 0, 2),
            "\xC3\xA4"
            "b");
  EXPECT_EQ(utf8Substring(text, 2, 1), "\xE2\x82\xAC");
  // The largest count makes start + count wrap round to 0; the rest of the text must come back all
  // the same.
  EXPECT_EQ(utf8Substring(text, 1, static_cast<std::size_t>(-1)),
            "b\xE2\x82\xAC"
            "d");
  // A start behind the last code point gives an empty text, without a replacement character.
  EXPECT_EQ(utf8Substring(text, 9, 3), "");
  // An invalid sequence before start gives only the replacement character.
  EXPECT_EQ(utf8Substring("a\xC0\xAF"
                          "bc",
                          2, 2),
            "\xEF\xBF\xBD");
  EXPECT_EQ(utf8Substring("ab\xFF", 0, 5), "ab\xEF\xBF\xBD");
}

TEST(Utf8Text, AppendWritesStandardLayout) {
  const struct {
    std::uint32_t codePoint;
    std::string bytes;
  } kFaelle[] = {
      {0x41, "A"}, {0xE4, "\xC3\xA4"}, {0x20AC, "\xE2\x82\xAC"}, {0x1F600, "\xF0\x9F\x98\x80"}};
  for (const auto& fall : kFaelle) {
    std::ostringstream aus;
    appendUtf8(aus, fall.codePoint);
    EXPECT_EQ(aus.str(), fall.bytes) << fall.codePoint;
    // Reading the bytes back must give the code point that was written.
    std::ptrdiff_t position = 0;
    EXPECT_EQ(decodeUtf8CodePoint(aus.str(), position).codePoint, fall.codePoint);
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
