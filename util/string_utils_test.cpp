/*
 * Checks the text functions mostly with tables of inputs and expected results, one loop per table,
 * so a new case usually means one more row. Many checks stream the inputs as a row label, which
 * tells which row failed. The rows concentrate on the edges: empty texts and separators, parts
 * longer than the text, overlapping matches and multi-byte UTF-8 characters. Non-ASCII bytes are
 * written as hexadecimal escapes, and some literals are split in two so that a following letter is
 * not read as another hexadecimal digit.
 */
#include "util/string_utils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace ivra::util {
namespace {

TEST(StringUtilsTest, PrefixSuffixAndContainment) {
  // An empty part counts as prefix, suffix and content of the text, so both ensure functions add
  // nothing. A part longer than the text must simply be reported as absent.
  const struct {
    std::string text, part;
    bool starts, ends, contained;
    std::string withPrefix, withSuffix;
  } cases[] = {
      {"abc", "", true, true, true, "abc", "abc"},
      {"abc", "ab", true, false, true, "abc", "abcab"},
      {"abc", "bc", false, true, true, "bcabc", "abc"},
      {"abc", "b", false, false, true, "babc", "abcb"},
      {"ab", "abc", false, false, false, "abcab", "ababc"},
      {"", "x", false, false, false, "x", "x"},
  };
  for (const auto& c : cases) {
    const std::string row = c.text + " / " + c.part;
    EXPECT_EQ(startsWith(c.text, c.part), c.starts) << row;
    EXPECT_EQ(endsWith(c.text, c.part), c.ends) << row;
    EXPECT_EQ(contains(c.text, c.part), c.contained) << row;
    EXPECT_EQ(ensurePrefix(c.text, c.part), c.withPrefix) << row;
    EXPECT_EQ(ensureSuffix(c.text, c.part), c.withSuffix) << row;
  }
}

TEST(StringUtilsTest, CountCharAndCompareIgnoreCase) {
  EXPECT_EQ(countChar("1.234.567", '.'), 2u);
  EXPECT_EQ(countChar("", '.'), 0u);
  // The first row has C3 9C against C3 BC, the capital and small u umlaut, so it passes only if
  // lower-casing goes beyond ASCII. "AB" sorts before "abc" because, once lower-cased, it is a
  // prefix of it.
  const struct {
    std::string a, b;
    int expected;
  } cases[] = {
      {"M\xC3\x9CLLER", "m\xC3\xBCller", 0},
      {"abc", "ABD", -1},
      {"ABD", "abc", 1},
      {"AB", "abc", -1},
      {"abc", "AB", 1},
      {"\xC3\xA4", "z", 1},  // byte-wise: C3 is above 'z'
      {"", "", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(compareIgnoreCase(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(StringUtilsTest, JoinFunctions) {
  const struct {
    std::vector<std::string> list;
    std::string expected;
  } cases[] = {
      {{}, "{ leer! }"},
      {{"A"}, "A"},
      {{"A", "B"}, "A oder B"},
      {{"a", "b", "c", "d"}, "a, b, c oder d"},
  };
  for (const auto& c : cases) EXPECT_EQ(joinAlternatives(c.list), c.expected);
  // The elements are given unsorted on purpose for the check: the std::set parameter brings them
  // into the order a, b, c.
  EXPECT_EQ(joinTerminated({"b", "a", "c"}, ";"), "a;b;c;");
  EXPECT_EQ(joinTerminated({}, ";"), "");
}

TEST(StringUtilsTest, SubstringsAroundASeparator) {
  // In the row with the empty separator, find matches at 0 and rfind at 3, so before is empty
  // while beforeLast is the whole text.
  const struct {
    std::string text, separator, before, beforeLast, from, afterLast;
  } cases[] = {
      {"a.b.c", ".", "a", "a.b", ".b.c", "c"},  {"a::b::c", "::", "a", "a::b", "::b::c", "c"},
      {"abc", ".", "abc", "abc", "abc", "abc"}, {"abc", "", "", "abc", "abc", "abc"},
      {".abc.", ".", "", ".abc", ".abc.", ""},
  };
  for (const auto& c : cases) {
    const std::string row = c.text + " / " + c.separator;
    EXPECT_EQ(substringBefore(c.text, c.separator), c.before) << row;
    EXPECT_EQ(substringBeforeLast(c.text, c.separator), c.beforeLast) << row;
    EXPECT_EQ(substringFrom(c.text, c.separator), c.from) << row;
    EXPECT_EQ(substringAfterLast(c.text, c.separator), c.afterLast) << row;
  }
}

TEST(StringUtilsTest, SplitAtFirstAndCutFirstToken) {
  const struct {
    std::string text, separator, before, after;
  } splits[] = {
      {"key=value=x", "=", "key", "value=x"},
      {"key", "=", "key", ""},
      {"key", "", "", "key"},
      {"a--b", "--", "a", "b"},
  };
  for (const auto& c : splits) {
    // The old contents show that both outputs are overwritten, also when the separator is missing
    // and after has to be cleared.
    std::string before = "old", after = "old";
    splitAtFirst(c.text, c.separator, before, after);
    EXPECT_EQ(before, c.before) << c.text << " / " << c.separator;
    EXPECT_EQ(after, c.after) << c.text << " / " << c.separator;
  }

  const struct {
    std::string text, separator, token, rest;
  } cuts[] = {
      {"12.05.2018", ".", "12", "05.2018"},
      {"abc", ".", "abc", ""},
      {"", ".", "", ""},
      {".x", ".", "", "x"},
      {"a\xC3\xA4"
       "b",
       "\xC3\xA4", "a", "b"},
      // Only the first code point of a longer separator is removed.
      {"x, y", ", ", "x", " y"},
  };
  for (const auto& c : cuts) {
    // cutFirstToken changes its argument, so it works on a copy and the table row stays intact for
    // the messages.
    std::string text = c.text;
    EXPECT_EQ(cutFirstToken(text, c.separator), c.token) << c.text << " / " << c.separator;
    EXPECT_EQ(text, c.rest) << c.text << " / " << c.separator;
  }
}

TEST(StringUtilsTest, ReplaceAllAndEraseAll) {
  // The row with an empty replacement checks that two adjacent matches both go, although the
  // search position then stays at 0.
  const struct {
    std::string text, search, replacement, replaced;
  } replaces[] = {
      {"aaa", "a", "aa", "aaaaaa"}, {"1.5", ".", ",", "1,5"}, {"abc", "", "x", "abc"},
      {"abab", "ab", "", ""},       {"xyz", "q", "r", "xyz"},
  };
  for (const auto& c : replaces) {
    EXPECT_EQ(replaceAll(c.text, c.search, c.replacement), c.replaced) << c.text;
  }
  // "xaabby" needs two rounds: the first removal leaves "xaby", whose "ab" arose only then, and
  // the second leaves "xy".
  const struct {
    std::string text, part, expected;
  } erases[] = {
      {"aabb", "ab", ""},
      {"xaabby", "ab", "xy"},
      {"abc", "", "abc"},
      {"AXXB", "X", "AB"},
  };
  for (const auto& c : erases) EXPECT_EQ(eraseAll(c.text, c.part), c.expected) << c.text;
}

TEST(StringUtilsTest, TrimFunctions) {
  // Texts made up solely of members of the set take the early exits: trimLeft finds no first byte
  // to keep and trimRight gets a negative offset. An empty set trims nothing.
  const struct {
    std::string text, set, both, leftOnly, rightOnly;
  } cases[] = {
      {"  a b \t\r\n", kWhitespace, "a b", "a b \t\r\n", "  a b"},
      {"    ", kWhitespace, "", "", ""},
      {"", kWhitespace, "", "", ""},
      {"xyz", "xyz", "", "", ""},
      {"0012300", "0", "123", "12300", "00123"},
      // The right end is trimmed by code points, so a multi-byte member goes as a whole.
      {"\xC3\xA4"
       "a\xC3\xA4",
       "\xC3\xA4", "a", "a\xC3\xA4",
       "\xC3\xA4"
       "a"},
      {"ab", "", "ab", "ab", "ab"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trim(c.text, c.set), c.both) << c.text;
    EXPECT_EQ(trimLeft(c.text, c.set), c.leftOnly) << c.text;
    EXPECT_EQ(trimRight(c.text, c.set), c.rightOnly) << c.text;
  }
  // Called without a set, to cover the default argument.
  EXPECT_EQ(trim(" \t7\n"), "7");
}

TEST(StringUtilsTest, ByteOrderMarks) {
  // EF BB is only the beginning of a three-byte mark and must not count; "+/v7" differs from the
  // UTF-7 marks in its last character alone.
  const struct {
    const char* text;
    bool expected;
  } cases[] = {
      {"\xEF\xBB\xBF<?xml", true},
      {"\xFE\xFF", true},
      {"\xFF\xFE"
       "a",
       true},
      {"\xF7\x64\x4C", true},
      {"\xDD\x73\x66\x73", true},
      {"+/v8-", true},
      {"+/v9", true},
      {"+/v+", true},
      {"+/v/", true},
      {"+/v7", false},
      {"\xEF\xBB", false},
      {"<?xml", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    // Streaming a null char pointer is undefined, so the message uses a word in its place.
    EXPECT_EQ(startsWithByteOrderMark(c.text), c.expected) << (c.text ? c.text : "null");
  }
}

TEST(StringUtilsTest, EndsWithOccurrence) {
  // In "a.xml.bak" the only match ends at 5, while the text has 9 bytes.
  const struct {
    std::string text, part;
    bool expected;
  } cases[] = {
      {"file.xml", ".xml", true}, {"a.xml.bak", ".xml", false},
      {".xml", ".xml", false},  // the part must be shorter than the text
      {"aaa", "aa", false},     // occurrences do not overlap: the one found ends at 2
      {"aaaa", "aa", true},       {"abc", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(endsWithOccurrence(c.text, c.part), c.expected) << c.text << " / " << c.part;
  }
}

TEST(StringUtilsTest, PercentEncodingAndDecoding) {
  // The a umlaut is two bytes in UTF-8, C3 A4, and each byte gets its own escape.
  EXPECT_EQ(percentEncode("a b/\xC3\xA4"), "a%20b%2F%C3%A4");
  EXPECT_EQ(percentEncode("$&+,/:;=?@ #%"), "%24%26%2B%2C%2F%3A%3B%3D%3F%40%20%23%25");
  // 0x7F passes unescaped, because it lies between the two escaped ranges, below 0x20 and from
  // 0x80 on.
  EXPECT_EQ(percentEncode(std::string("\t\x1F-_.~\x7F", 7)), "%09%1F-_.~\x7F");

  // A plus sign stays a plus sign; it is not read as a blank, as form decoding would do.
  const struct {
    std::string text, expected;
  } cases[] = {
      {"a%20b%2F%C3%A4", "a b/\xC3\xA4"},
      {"a+b", "a+b"},
      {"%4", "\x04"},
      {"%4g", std::string("\x04", 1)},  // two positions are skipped either way
      {"%41%42", "AB"},
  };
  for (const auto& c : cases) EXPECT_EQ(percentDecode(c.text), c.expected) << c.text;
  // stoi throws in both cases: here it gets an empty text, below one without a hexadecimal digit.
  EXPECT_THROW(percentDecode("abc%"), std::invalid_argument);
  EXPECT_THROW(percentDecode("%zz"), std::invalid_argument);
  // The round trip depends on "%" itself and the other reserved characters being escaped.
  EXPECT_EQ(percentDecode(percentEncode("x=1&y=\xC3\xA4 z")), "x=1&y=\xC3\xA4 z");
}

TEST(StringUtilsTest, FormatIsBounded) {
  EXPECT_EQ(format(20, "%s-%03d", "a", 7), "a-007");
  // The buffer has five bytes, four for text and one for the terminator; vsnprintf reports 8, yet
  // only "abcd" comes back.
  EXPECT_EQ(format(4, "%s", "abcdefgh"), "abcd");
  EXPECT_EQ(format(10, "%s", ""), "");
  const char* none = nullptr;
  // A null format returns before the argument list is opened.
  EXPECT_EQ(format(10, none), "");
}

}  // namespace
}  // namespace ivra::util
