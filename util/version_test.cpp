/*
 * Checks parsing, narrowing, comparison and printing of versions, and the library's own version
 * texts. The parse rows run through parse and both text constructors, and the comparison rows
 * through compare and all six operators, so a new row covers each of these ways in.
 */
#include "util/version.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace ivra::util {
namespace {

struct ParseCase {
  const char* name;
  const char* text;
  std::vector<std::int16_t> components;
  bool complete;
};

// Only digits count, so the minus in "-5" is a separator and the component is 5. A number above
// 32767 ends the reading: "1.40000.3" keeps only the 1, and an overlong first number leaves four
// zeros. Completeness depends on the numbers read, not on the padded length.
const ParseCase kParseCases[] = {
    {"comma separated", "42, 3, 2, 0", {42, 3, 2, 0}, true},
    {"dot separated", "42.3.2.0", {42, 3, 2, 0}, true},
    {"two components padded", "1.2", {1, 2, 0, 0}, false},
    {"empty text", "", {0, 0, 0, 0}, false},
    {"five components kept", "1.2.3.4.5", {1, 2, 3, 4, 5}, true},
    {"letters separate", "Release 7 build 12", {7, 12, 0, 0}, false},
    {"sign separates", "-5", {5, 0, 0, 0}, false},
    {"overlong number ends the parse", "1.40000.3", {1, 0, 0, 0}, false},
    {"largest component", "32767.1", {32767, 1, 0, 0}, false},
    {"leading zeros", "007.08", {7, 8, 0, 0}, false},
    {"overlong first number", "99999999999999999999.1.2.3", {0, 0, 0, 0}, false},
    {"trailing separator", "1.2.3.4.", {1, 2, 3, 4}, true},
};

TEST(VersionTest, ParsesDigitRuns) {
  for (const ParseCase& c : kParseCases) {
    Version version;
    EXPECT_EQ(version.parse(c.text), c.complete) << c.name;
    EXPECT_EQ(version.getComponents(), c.components) << c.name;
    EXPECT_EQ(version.isComplete(), c.complete) << c.name;
    EXPECT_EQ(Version(c.text).getComponents(), c.components) << c.name;
    EXPECT_EQ(Version(std::string(c.text)).getComponents(), c.components) << c.name;
  }
}

// Starts from five components so that leftovers would show: parsing "1" must leave exactly four
// entries.
TEST(VersionTest, ParseReplacesEarlierComponents) {
  Version version("9.9.9.9.9");
  EXPECT_FALSE(version.parse("1"));
  EXPECT_EQ(version.getComponents(), (std::vector<std::int16_t>{1, 0, 0, 0}));
}

TEST(VersionTest, ConstructorsAndSettersNarrowToSixteenBits) {
  // 65537 is 65536 + 1, so 1 remains in 16 bits. Four given components still do not count as
  // complete, as nothing was parsed.
  Version fromInts(1, 2, 3, 65537);
  EXPECT_EQ(fromInts.getComponents(), (std::vector<std::int16_t>{1, 2, 3, 1}));
  EXPECT_FALSE(fromInts.isComplete());
  EXPECT_EQ(Version().getComponents(), (std::vector<std::int16_t>{0, 0, 0, 0}));

  Version version;
  version.setMajor(4);
  version.setMinor(5);
  version.setMicro(6);
  // 32768 is one above the largest signed 16-bit value and wraps to -32768.
  version.setBuild(32768);
  EXPECT_EQ(version.getComponents(), (std::vector<std::int16_t>{4, 5, 6, -32768}));
}

struct CompareCase {
  const char* name;
  const char* left;
  const char* right;
  int expected;
};

// The row with 10 and 9 would come out the other way if texts were compared, because "1" sorts
// before "9".
const CompareCase kCompareCases[] = {
    {"equal", "42, 3, 2, 0", "42.3.2.0", 0},
    {"fifth component ignored", "1.2.3.4.5", "1.2.3.4", 0},
    {"file version above product version", "2025, 42, 3, 2", "42, 3, 2, 0", 1},
    {"later component decides", "1.2.3.4", "1.2.4.0", -1},
    {"numbers, not texts", "10.0", "9.0", 1},
    {"padded zeros", "1.2", "1.2.0.0", 0},
};

TEST(VersionTest, ComparesFirstFourComponents) {
  for (const CompareCase& c : kCompareCases) {
    const Version left(c.left);
    const Version right(c.right);
    EXPECT_EQ(left.compare(right), c.expected) << c.name;
    // Swapping the operands must flip the sign, so each row also checks the opposite order.
    EXPECT_EQ(right.compare(left), -c.expected) << c.name;
    EXPECT_EQ(left == right, c.expected == 0) << c.name;
    EXPECT_EQ(left != right, c.expected != 0) << c.name;
    EXPECT_EQ(left < right, c.expected < 0) << c.name;
    EXPECT_EQ(left <= right, c.expected <= 0) << c.name;
    EXPECT_EQ(left > right, c.expected > 0) << c.name;
    EXPECT_EQ(left >= right, c.expected >= 0) << c.name;
  }
}

// The negative value has to come from a setter, since parsing drops the sign. Read as unsigned, -1
// would be 65535 and sort last.
TEST(VersionTest, ComparesNegativeComponentsAsSigned) {
  Version negative;
  negative.setMajor(-1);
  EXPECT_LT(negative, Version("0.0.0.1"));
}

// Holds a Version rather than a text so that rows can use the four-number constructor, the way to
// get the negative component here.
struct TextCase {
  const char* name;
  Version version;
  const char* expected;
};

TEST(VersionTest, WritesFourComponentsWithCommaBlank) {
  const TextCase cases[] = {
      {"parsed", Version("42.3.2.0"), "42, 3, 2, 0"},
      {"all zero is empty", Version("0.0.0.0"), ""},
      {"empty text", Version(""), ""},
      {"only the fourth set", Version(0, 0, 0, 7), "0, 0, 0, 7"},
      {"no digit grouping", Version(12345, 1, 2, 3), "12345, 1, 2, 3"},
      {"negative", Version(-3, 0, 0, 0), "-3, 0, 0, 0"},
      {"fifth not written", Version("1.2.3.4.5"), "1, 2, 3, 4"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(c.version.toString(), c.expected) << c.name;
    std::ostringstream out;
    out << c.version;
    EXPECT_EQ(out.str(), c.expected) << c.name;
  }
}

TEST(VersionTest, LibraryVersionTexts) {
  EXPECT_EQ(getFileVersion()->toString(), "2025, 42, 3, 2");
  EXPECT_TRUE(getFileVersion()->isComplete());
  EXPECT_EQ(getProductVersion()->toString(), "42, 3, 2, 0");
  // The first components decide: 2025 against 42.
  EXPECT_GT(*getFileVersion(), *getProductVersion());
  EXPECT_EQ(getMajorVersionString(), "42.0.0.0");
}

}  // namespace
}  // namespace ivra::util
