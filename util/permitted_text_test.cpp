/*
 * Pins down the table check, the offset search and the byte automaton with literal texts and their
 * expected offsets. The automaton is then compared with the character table over a whole range of
 * code points. Finally several threads read the shared automaton at once and must see the same
 * table and the same results.
 */
#include "util/permitted_text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "util/unicode_char_info.h"

namespace ivra::util::utf8str {
namespace {

TEST(PermittedTextTest, ByTableAcceptsOnlyPermittedRecords) {
  const struct {
    const char* name;
    // Literals such as "\xC4\x8C" "apek" are split because a hex escape takes in any hex digits
    // that follow, and the a is one.
    std::string text;
    bool permitted;
    std::ptrdiff_t offset;
  } cases[] = {
      {"empty", "", true, -1},
      {"umlauts and ampersand", "M\xC3\xBCller & S\xC3\xB6hne", true, -1},
      {"latin-9 ligature", "\xC5\x92uvre", true, -1},
      {"euro sign", "10 \xE2\x82\xAC", true, -1},
      {"tab", "a\tb", false, 1},
      {"copyright sign", "ab\xC2\xA9", false, 2},
      {"no-break space", "a\xC2\xA0", false, 1},
      {"letter outside latin-9",
       "\xC4\x8C"
       "apek",
       false, 0},
      {"trade mark above the euro", "x\xE2\x84\xA2", false, 1},
      {"undecodable byte", "ab\xFF", false, 2},
  };
  for (const auto& c : cases) {
    // 99 is no expected offset, so a call that fails to set the offset shows up, also for
    // permitted texts.
    std::ptrdiff_t offset = 99;
    EXPECT_EQ(isPermittedText(c.text, true, offset), c.permitted) << c.name;
    EXPECT_EQ(offset, c.offset) << c.name;
    EXPECT_EQ(isPermittedText(c.text, true), c.permitted) << c.name;
  }
}

// Offsets here lie behind the failing character, not at its start: in "ab\xE2\x84\xA2" the
// sequence starts at 2, is three bytes long and gives 5.
TEST(PermittedTextTest, FindNotPermittedGivesTheOffsetBehindTheCharacter) {
  const struct {
    std::string text;
    bool allowLineBreaks;
    std::ptrdiff_t expected;
  } cases[] = {
      {"", false, -1},
      {"M\xC3\xBCller", false, -1},
      {"a\tb", false, 2},
      {"a\tb\r\n", true, -1},
      {"\xC4\x8C"
       "apek",
       true, 2},
      {"ab\xE2\x84\xA2", false, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findNotPermitted(c.text, c.allowLineBreaks), c.expected)
        << c.text << " / " << c.allowLineBreaks;
  }
}

TEST(PermittedTextTest, AutomatonAcceptsCharactersAndListedCombinations) {
  const struct {
    const char* name;
    // Texts with a zero byte are built with an explicit length, because construction from a plain
    // literal would stop at the zero.
    std::string text;
    // The offset is that of the byte that cannot continue, not of the character's start.
    // "A\xCC\x80" gives 2, as 0xCC may still follow A but 0x80 may not come next; "B\xCC\x8B"
    // already fails at 1.
    std::ptrdiff_t rejectedAt;  // -1: accepted
  } cases[] = {
      {"empty", "", -1},
      {"letter outside latin-9",
       "\xC4\x8C"
       "apek",
       -1},
      {"control characters of the repertoire", "a\tb\r\n", -1},
      {"copyright sign", "\xC2\xA9", -1},
      {"greek letter beyond the table", "\xCF\x8F", -1},
      {"K with double macron below and h",
       "K\xCD\x9F"
       "h",
       -1},
      {"D with ring below and macron",
       "D\xCC\xA5\xCC\x84"
       "x",
       -1},
      {"D with ring below alone", "D\xCC\xA5", -1},
      {"combined letters in a row",
       "C\xCC\x88z\xCC\xA7"
       "J\xCC\x8C",
       -1},
      {"trailing zero byte is ignored", std::string("ab\0", 3), -1},
      {"single zero byte", std::string(1, '\0'), -1},
      {"decomposed form of a precomposed letter", "A\xCC\x80", 2},
      {"mark behind a base without marks", "B\xCC\x8B", 1},
      {"mark behind a listed mark", "D\xCC\xA5\xCC\x80", 4},
      {"lone combining mark", "\xCC\x80", 0},
      {"control character",
       "\x01"
       "abc",
       0},
      {"byte FF", "ab\xFF", 2},
      {"greek letter after the extra range", "\xCF\xBA", 1},
      {"double macron below waits for h",
       "G\xCD\x9F"
       "x",
       3},
      {"text ends inside a character", "G\xCD\x9F", 3},
      {"text ends inside a sequence", "ab\xC3", 3},
      {"zero byte inside the text", std::string("a\0b", 3), 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findFirstNonPermittedByte(c.text), c.rejectedAt) << c.name;
    EXPECT_EQ(isPermittedText(c.text, false), c.rejectedAt < 0) << c.name;
  }
}

TEST(PermittedTextTest, AutomatonAcceptsExactlyTheTableCharactersThatStandAlone) {
  // Zero is left out because findFirstNonPermittedByte drops a final zero byte and would accept
  // the text whatever the table says.
  for (unsigned cp = 1; cp < 0xFFFF; ++cp) {
    const UnicodeCharInfo& info = lookupCharInfo(static_cast<CodePoint>(cp));
    // Combining marks have records but are refused without a base. U+03CF to U+03F9 pass even
    // without a record; U+03FA, bytes CF BA, is the first one behind that range and fails at its
    // second byte.
    const bool expected = (info.codePoint != kNoChar && info.charClass != kClassMark) ||
                          (cp >= 0x03CF && cp <= 0x03F9);
    std::string text;
    writeUtf8(text, static_cast<CodePoint>(cp));
    EXPECT_EQ(findFirstNonPermittedByte(text) < 0, expected) << std::hex << cp;
  }
}

TEST(PermittedTextTest, AutomatonTableIsExpandedOnceAndSharedByThreads) {
  // This call completes the expansion before any thread starts, so the threads take the path
  // without the lock.
  const std::vector<std::uint8_t>& table = getPermittedCharsAutomaton();
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.size() % 256, 0u);
  EXPECT_EQ(table.back(), kAutomatonComplete);
  for (std::size_t b = 0; b < 256; ++b) {
    // Completion means that the byte is read again in state 0, so state 0 itself must not answer
    // with it.
    EXPECT_NE(table[b], kAutomatonComplete) << "start state completes on byte " << b;
  }

  std::vector<std::thread> threads;
  // The vector has its full size before the threads start and each thread writes just its own
  // element, so the counters need no lock.
  std::vector<int> failures(8, 0);
  for (std::size_t t = 0; t < failures.size(); ++t) {
    // The index is captured by value because the loop changes it while the threads run.
    threads.emplace_back([t, &failures, &table] {
      for (int i = 0; i < 200; ++i) {
        if (&getPermittedCharsAutomaton() != &table) ++failures[t];
        if (findFirstNonPermittedByte("K\xCD\x9F"
                                      "h") != -1)
          ++failures[t];
        if (findFirstNonPermittedByte("A\xCC\x80") != 2) ++failures[t];
      }
    });
  }
  // Joining comes before the counters are read, and destroying a thread that is still joinable
  // would terminate the program.
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < failures.size(); ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace ivra::util::utf8str
