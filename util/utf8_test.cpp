/*
 * Checks the UTF-8 primitives: decoding at a cursor, counting, validating, stepping between
 * characters, and encoding. Decoding is tested as a walk, each call starting where the one before
 * left the cursor, and the encoder's output is fed back to the decoder so that the two must agree.
 */
#include "util/utf8.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ivra::util::utf8str {
namespace {

// One entry in steps stands for one call, so the length of the list decides how many calls a row
// makes.
struct DecodeCase {
  const char* name;
  std::string text;
  std::vector<std::pair<CodePoint, std::ptrdiff_t>> steps;  // result and cursor after each call
};

// A broken sequence costs one byte, and reading resumes at the next: C3 followed by A gives
// kNoChar with cursor 1, then A with cursor 2. After the last character the cursor equals the
// text's size; one more call sets it to -1. kNoChar alone therefore does not mean the end.
TEST(Utf8Test, DecodeNextReadsCodePointsAndMovesTheCursor) {
  const DecodeCase cases[] = {
      {"two-byte letter", "\xC3\xA4", {{0x00E4, 2}, {kNoChar, -1}}},
      {"broken continuation",
       "\xC3"
       "A",
       {{kNoChar, 1}, {'A', 2}}},
      {"four-byte sequence",
       "\xF0\x9F\x98\x80",
       {{kNoChar, 1}, {kNoChar, 2}, {kNoChar, 3}, {kNoChar, 4}, {kNoChar, -1}}},
      {"three-byte euro",
       "\xE2\x82\xAC"
       "x",
       {{0x20AC, 3}, {'x', 4}}},
      {"truncated three-byte", "\xE2\x82", {{kNoChar, 1}, {kNoChar, 2}, {kNoChar, -1}}},
      {"lone continuation",
       "\x80"
       "a",
       {{kNoChar, 1}, {'a', 2}}},
      {"overlong form is not refused", "\xC0\xAF", {{0x002F, 2}}},
      {"empty text", "", {{kNoChar, -1}}},
  };
  for (const DecodeCase& c : cases) {
    std::ptrdiff_t cursor = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(decodeNext(cursor, c.text), c.steps[i].first) << c.name << " step " << i;
      EXPECT_EQ(cursor, c.steps[i].second) << c.name << " step " << i;
    }
  }
}

// The last row shows that one bad byte switches the whole count to bytes: C3 A4 C3 gives 3, not 2
// for ä plus a stray byte.
TEST(Utf8Test, LengthCountsCodePointsOrBytesWhenUndecodable) {
  const struct {
    std::string text;
    std::size_t expected;
  } cases[] = {
      {"", 0},
      {"a\xC3\xA4", 2},
      {"\xE2\x82\xAC"
       "uro",
       4},
      {"a\xFF"
       "b",
       3},
      {"\xC3\xA4\xC3", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(length(c.text), c.expected) << c.text;
}

// For valid text the offset is that of the last byte, 5 for the six bytes of "aä€", and -1 for
// empty text. For a sequence cut off by the end it is again the last byte; otherwise it is the
// byte that does not fit.
TEST(Utf8Test, IsValidUtf8ReportsTheOffendingOffset) {
  const struct {
    const char* name;
    std::string text;
    bool valid;
    std::ptrdiff_t offset;
  } cases[] = {
      {"empty", "", true, -1},
      {"ascii", "abc", true, 2},
      {"mixed", "a\xC3\xA4\xE2\x82\xAC", true, 5},
      {"ends in a lone lead", "ab\xC3", false, 2},
      {"ends inside a three-byte sequence", "\xE2\x82", false, 1},
      {"lone continuation",
       "a\x80"
       "b",
       false, 1},
      {"lead where a continuation is expected", "\xC3\xC3\xA4", false, 1},
      {"four-byte lead", "x\xF0\x9F\x98\x80", false, 1},
  };
  for (const auto& c : cases) {
    // No row expects 99, so an offset left unset shows up as a failure.
    std::ptrdiff_t offset = 99;
    EXPECT_EQ(isValidUtf8(c.text, offset), c.valid) << c.name;
    EXPECT_EQ(offset, c.offset) << c.name;
    EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.name;
  }
}

// Offset 2 lies inside ä: next gives 3, and previous gives 1, the start of that same character.
// The stray byte at 6 counts as a character of its own. For previousCharOffset, -1 stands for the
// end of the text.
TEST(Utf8Test, CharacterOffsetsStepOverWholeSequences) {
  // Bytes: a | C3 A4 | E2 82 AC | 80
  const std::string text = "a\xC3\xA4\xE2\x82\xAC\x80";
  const struct {
    std::ptrdiff_t offset, next, previous;
  } cases[] = {
      {0, 1, -1}, {1, 3, 0}, {3, 6, 1}, {6, 7, 3}, {7, -1, 6}, {-1, -1, 6}, {2, 3, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nextCharOffset(c.offset, text), c.next) << "next of " << c.offset;
    EXPECT_EQ(previousCharOffset(c.offset, text), c.previous) << "previous of " << c.offset;
  }
  EXPECT_EQ(previousCharOffset(-1, ""), -1);
  EXPECT_EQ(previousCharOffset(1, "\xC3"), 0);
}

// The values sit on both sides of the limits where the byte count grows, 7F/80 and 7FF/800.
TEST(Utf8Test, WriteUtf8UsesTheShortestFormAndDecodesBack) {
  const struct {
    CodePoint cp;
    // The zero row needs the count constructor, because a string built from the literal "\0" would
    // be empty.
    std::string bytes;
  } cases[] = {
      {0x0000, std::string(1, '\0')}, {0x007F, "\x7F"},         {0x0080, "\xC2\x80"},
      {0x00E4, "\xC3\xA4"},           {0x07FF, "\xDF\xBF"},     {0x0800, "\xE0\xA0\x80"},
      {0x20AC, "\xE2\x82\xAC"},       {0xFFFE, "\xEF\xBF\xBE"},
  };
  for (const auto& c : cases) {
    std::string out;
    writeUtf8(out, c.cp);
    EXPECT_EQ(out, c.bytes) << std::hex << c.cp;
    std::ostringstream stream;
    writeUtf8(stream, c.cp);
    EXPECT_EQ(stream.str(), c.bytes) << std::hex << c.cp;
    std::ptrdiff_t cursor = 0;
    EXPECT_EQ(decodeNext(cursor, out), c.cp) << std::hex << c.cp;
    // The cursor must reach the end, which shows that no extra bytes were written after the
    // character.
    EXPECT_EQ(cursor, static_cast<std::ptrdiff_t>(out.size())) << std::hex << c.cp;
  }
}

}  // namespace
}  // namespace ivra::util::utf8str
