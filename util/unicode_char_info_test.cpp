/*
 * Tests the character table from three sides: chosen records field by field, the layout that the
 * lookup relies on, and the printed index. The layout test reads the table array directly and
 * compares it with lookupCharInfo, so a change in either one shows up. The totals and the last
 * record number are fixed values that must be updated along with the table.
 */
#include "util/unicode_char_info.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "util/unicode_tables.h"

namespace ivra::util::utf8str {
namespace {

// Reads up to the first zero byte, so at least one of the six bytes must be padding; the longest
// decomposition among the cases takes five.
std::string decompositionOf(const UnicodeCharInfo& info) {
  return std::string(reinterpret_cast<const char*>(info.decomposition));
}

TEST(UnicodeCharInfoTest, RecordsCarryTheCharacterData) {
  // The one-byte fields are held as unsigned, so a failure prints them as numbers and not as
  // characters. U+0268 and U+0197 show a one-way pair: the first names the second as its partner,
  // the second names none.
  const struct {
    CodePoint cp;
    std::int32_t charClass, category;
    unsigned latin9, permitted;
    CodePoint partner;
    std::string decomposition;
  } cases[] = {
      {0x0041, 5, 6, 0x41, 1, 0x0061, ""},
      {0x0061, 5, 7, 0x61, 1, 0x0041, ""},
      {0x0009, 0, 1, 0x09, 0, 0, ""},
      {0x0020, 14, 15, 0x20, 1, 0, ""},
      {0x0037, 2, 3, 0x37, 1, 0, ""},
      {0x00A0, 14, 15, 0x00, 0, 0, ""},
      {0x00A9, 8, 0, 0xA9, 0, 0, ""},
      {0x00B5, 5, 7, 0xB5, 1, 0, ""},
      {0x00C0, 5, 6, 0xC0, 1, 0x00E0, "A\xCC\x80"},
      {0x00DF, 5, 7, 0xDF, 1, 0, ""},
      {0x0152, 5, 6, 0xBC, 1, 0x0153, ""},
      {0x01F0, 5, 7, 0x00, 0, 0, "j\xCC\x8C"},
      {0x022A, 5, 6, 0x00, 0, 0x022B, "\xC3\x96\xCC\x84"},
      {0x022B, 5, 7, 0x00, 0, 0x022A, "\xC3\xB6\xCC\x84"},
      {0x0227, 5, 7, 0x00, 0, 0x0226, "a\xCC\x87"},
      {0x0268, 5, 7, 0x00, 0, 0x0197, ""},
      {0x0197, 5, 6, 0x00, 0, 0, ""},
      {0x0300, 20, 21, 0x00, 0, 0, ""},
      {0x0386, 5, 6, 0x00, 0, 0, "\xCE\x91\xCC\x81"},
      {0x0391, 5, 6, 0x00, 0, 0, ""},
      {0x1E9E, 5, 6, 0x00, 0, 0x00DF, ""},
      {0x1EAD, 5, 7, 0x00, 0, 0x1EAC, "\xE1\xBA\xA1\xCC\x82"},
      {0x201C, 4, 11, 0x00, 0, 0, ""},
      {0x201E, 4, 16, 0x00, 0, 0, ""},
      {0x20AC, 8, 13, 0xA4, 1, 0, ""},
      {0x2265, 8, 10, 0x00, 0, 0, ""},
  };
  for (const auto& c : cases) {
    const UnicodeCharInfo& info = lookupCharInfo(c.cp);
    EXPECT_EQ(info.codePoint, c.cp) << std::hex << c.cp;
    EXPECT_EQ(info.charClass, c.charClass) << std::hex << c.cp;
    EXPECT_EQ(info.category, c.category) << std::hex << c.cp;
    EXPECT_EQ(info.latin9, c.latin9) << std::hex << c.cp;
    EXPECT_EQ(info.permitted, c.permitted) << std::hex << c.cp;
    EXPECT_EQ(info.casePartner, c.partner) << std::hex << c.cp;
    EXPECT_EQ(decompositionOf(info), c.decomposition) << std::hex << c.cp;
  }
}

TEST(UnicodeCharInfoTest, CodePointsOutsideTheRepertoireGiveAnEmptyRecord) {
  // The values cover both lookup paths: gaps among the indexed records, then from 0x01FF + 1 =
  // 0x0200 on the search, including 0x2266, just behind the last record.
  for (CodePoint cp : {0x0000, 0x0008, 0x007F, 0x00AD, 0x017F, 0x01FF + 1, 0x0226, 0x1E16, 0x20AB,
                       0x2266, 0xFFFE, 0xFFFF}) {
    const UnicodeCharInfo& info = lookupCharInfo(cp);
    EXPECT_EQ(info.codePoint, kNoChar) << std::hex << cp;
    EXPECT_EQ(info.charClass, kClassNone) << std::hex << cp;
    EXPECT_EQ(info.category, kCategoryNone) << std::hex << cp;
    EXPECT_EQ(info.permitted, 0) << std::hex << cp;
  }
}

TEST(UnicodeCharInfoTest, TableHoldsTheRepertoireInItsLayout) {
  std::size_t described = 0;
  std::size_t permitted = 0;
  for (std::size_t i = 0; i < tables::kCharTableSize; ++i) {
    const UnicodeCharInfo& info = tables::kCharTable[i];
    if (info.codePoint == kNoChar) continue;
    ++described;
    permitted += info.permitted;
    if (i < tables::kIndexedRecords) {
      EXPECT_EQ(info.codePoint, i) << "indexed record " << i;
    } else {
      // Strict ascent rules out duplicates in the searched part and makes its last record the
      // highest code point, which dumpCharIndex takes as the end of its listing.
      EXPECT_GT(info.codePoint, tables::kCharTable[i - 1].codePoint) << "record " << i;
      EXPECT_GE(info.codePoint, tables::kIndexedRecords) << "record " << i;
    }
    // Compares addresses, so the lookup must hand out this very record and not an equal one.
    EXPECT_EQ(&lookupCharInfo(info.codePoint), &info) << std::hex << info.codePoint;
  }
  EXPECT_EQ(described, 781u);
  EXPECT_EQ(permitted, 186u);
  EXPECT_EQ(tables::kCharTable[tables::kCharTableSize - 1].codePoint, kNoChar);
}

TEST(UnicodeCharInfoTest, DumpListsTheRecordNumberOfEveryCodePoint) {
  std::ostringstream out;
  dumpCharIndex(out);
  std::istringstream lines(out.str());
  std::string first;
  std::getline(lines, first);
  EXPECT_EQ(first.substr(0, 20), "0x0, 0x1, 0x2, 0x3, ");
  std::string line;
  std::string last;
  std::size_t count = 1;
  while (std::getline(lines, line)) {
    last = line;
    ++count;
  }
  EXPECT_EQ(count, (0x2265u + 16) / 16);
  // U+2265 is the last record before the end marker.
  EXPECT_EQ(last.substr(last.size() - 7), ", 0x397");
}

}  // namespace
}  // namespace ivra::util::utf8str
