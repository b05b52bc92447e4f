#include "rules/core/string_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "rules/core/identifier_hash.h"

namespace zelvarrules_52_0 {
namespace {

using Pieces = std::vector<std::string>;

TEST(StringUtils, SplitGivesOneMorePieceThanSeparators) {
  struct Row { const char* text; Pieces pieces; };
  const Row rows[] = {
      {"", {""}},
      {"a;b", {"a", "b"}},
      {"a;", {"a", ""}},
      {";", {"", ""}},
      {"a;;b", {"a", "", "b"}},
      {";a", {"", "a"}},
      {"abc", {"abc"}},
  };
  for (const Row& r : rows) EXPECT_EQ(split(r.text, ';'), r.pieces) << "'" << r.text << "'";
}

TEST(StringUtils, JoinAndBackAgain) {
  EXPECT_EQ(join(Pieces{}, ", "), "");
  EXPECT_EQ(join(Pieces{"x"}, ", "), "x");
  EXPECT_EQ(join(Pieces{"a", "", "b"}, ';'), "a;;b");
  EXPECT_EQ(split(join(Pieces{"a", "", "b", ""}, ';'), ';'), (Pieces{"a", "", "b", ""}));
}

TEST(StringUtils, Trimming) {
  struct Row { const char* text; const char* set; const char* left; const char* right;
               const char* both; };
  const Row rows[] = {
      {"  \t ", " \t", "", "", ""},
      {"12,00", "0", "12,00", "12,", "12,"},
      {"12,", ",", "12,", "12", "12"},
      {"xxaxx", "x", "axx", "xxa", "a"},
      {"", " ", "", "", ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(trimLeft(r.text, r.set), r.left) << r.text;
    EXPECT_EQ(trimRight(r.text, r.set), r.right) << r.text;
    EXPECT_EQ(trim(r.text, r.set), r.both) << r.text;
  }
  EXPECT_EQ(trim(" \v\f\r\n\tinhalt \n"), "inhalt");
}

TEST(StringUtils, PrefixSuffixAndBlankTests) {
  EXPECT_TRUE(startsWith("abc", ""));
  EXPECT_TRUE(startsWith("abc", "ab"));
  EXPECT_FALSE(startsWith("a", "ab"));
  EXPECT_FALSE(endsWith("c", "bc"));
  EXPECT_TRUE(endsWith("abc", "bc"));
  EXPECT_TRUE(startsWithBlank("\tx"));
  EXPECT_FALSE(startsWithBlank(""));
  EXPECT_TRUE(endsWithBlank("x "));
  EXPECT_FALSE(endsWithBlank("x"));
  EXPECT_TRUE(isBlank(" \t\n\r "));
  // Each pass removes only its own character: a blank between tabs stays.
  EXPECT_FALSE(isBlank("\t \t"));
  EXPECT_TRUE(isNullOrEmpty(""));
  EXPECT_TRUE(isNullOrEmpty("null"));
  EXPECT_FALSE(isNullOrEmpty("NULL"));
  EXPECT_EQ(withoutFirstAndLast("'"), "");
  EXPECT_EQ(withoutFirstAndLast("'abc'"), "abc");
}

TEST(StringUtils, Replacements) {
  EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(replaceAll("a.b.c", ".", ","), "a,b,c");
  EXPECT_EQ(replaceChars("12/345 678", "/ ", ""), "12345678");
  EXPECT_EQ(replaceChars("a-b", "-", "--"), "a--b");
  EXPECT_EQ(replaceChar("a.b.c", '.', ','), "a,b,c");
}

TEST(StringUtils, CaseConversionTouchesAsciiOnly) {
  EXPECT_EQ(toLower("ÄBC-xYz"), "Äbc-xyz");
  EXPECT_EQ(lowerFirst("Steuernummer"), "steuernummer");
  EXPECT_EQ(lowerFirst(""), "");
}

TEST(StringUtils, IntegerConversion) {
  struct Row { const char* text; int value; };
  const Row rows[] = {
      {" 42abc", 42}, {"abc", 0}, {"-17", -17}, {"+8", 8}, {"", 0},
      {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
      {"4294967296", INT_MAX},
  };
  for (const Row& r : rows) EXPECT_EQ(toInt(r.text), r.value) << "'" << r.text << "'";
  EXPECT_EQ(intToString(-1234567), "-1234567");
  EXPECT_EQ(intToString(INT_MIN), "-2147483648");
}

TEST(StringUtils, IndexHashIsStableAndOrderSensitive) {
  EXPECT_EQ(hashIndizes({}), 0u);
  EXPECT_EQ(hashIndizes({-2, 1, 1}), hashIndizes({-2, 1, 1}));
  EXPECT_NE(hashIndizes({1, 2}), hashIndizes({2, 1}));
  EXPECT_NE(hashIndizes({1}), hashIndizes({1, 1}));
}

// FNV-1a over a value's little-endian bytes, for every width, against the byte-wise hash.
TEST(StringUtils, LittleEndianHashIsFnvOfTheLowBytes) {
  const std::uint64_t wert = 0x8877665544332211ULL;
  const unsigned char bytes[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  for (int breite = 0; breite <= 8; ++breite) {
    EXPECT_EQ(fnv1a64LittleEndian(wert, breite), fnv1a64(bytes, static_cast<std::size_t>(breite)))
        << breite << " bytes";
  }
}

// The index hash is FNV-1a over each index's four little-endian bytes, combined boost-style
// in order: the value the registry's and the prefix sets' hashing has always had.
TEST(StringUtils, IndexHashIsFnvOfEachIndexCombined) {
  const std::vector<std::vector<int>> faelle = {
      {0}, {1, 1, 1, 1}, {-2, 1, 1}, {-1, 255, 256, 65536}, {INT_MIN, INT_MAX}, {0x12345678}};
  for (const std::vector<int>& indizes : faelle) {
    std::uint64_t erwartet = 0;
    for (int index : indizes) {
      const std::uint32_t bits = static_cast<std::uint32_t>(index);
      const unsigned char bytes[4] = {
          static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
          static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
      erwartet = hashKombiniere(erwartet, fnv1a64(bytes, 4));
    }
    EXPECT_EQ(hashIndizes(indizes), erwartet) << indizes.size() << " indices";
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
