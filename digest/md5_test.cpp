/*
 * Checks MD5 against known digests, feeding the messages whole, cut in two and byte by byte. The
 * RFC vectors come from a data file and the block-edge vectors from code; allVectors() joins them
 * for the tests that vary the feeding. Separate tests cover the offset, a long message and the
 * comparison.
 */
#include "digest/md5.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace ivra::digest {
namespace {

std::string hex(const MD5::Digest& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : digest) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

struct Vector {
  std::string input;
  std::string md5;
};

// The RFC 1321 test suite: "input TAB digest" a line, "#" lines are comments.
std::vector<Vector> rfcVectors() {
  std::ifstream in(std::string(IVRA_SOURCE_DIR) + "/digest/testdata/md5-vectors.tsv");
  std::vector<Vector> vectors;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string::size_type tab = line.find('\t');
    // A line without a tab is skipped silently; the count test below notices if a vector gets lost
    // that way.
    if (tab == std::string::npos) continue;
    vectors.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return vectors;
}

// Lengths around the 56- and 64-byte limits of the padding.
std::vector<Vector> blockEdgeVectors() {
  // 55 bytes are the most that fit into one block with padding and length; 56 need a second block.
  // 119 and 120 are the same limit one block later.
  return {{std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
          {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
          {std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
          {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
          {std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
          {std::string(119, 'x'), "ab347a5f68c8a443cfcddc633f12c24f"},
          {std::string(120, 'x'), "fb98667f98096de92620b64f46e1c5b5"},
          {std::string(128, 'x'), "d69cb61a6ee87200676eb0d4b90edbcb"}};
}

std::vector<Vector> allVectors() {
  std::vector<Vector> all = rfcVectors();
  const std::vector<Vector> edges = blockEdgeVectors();
  all.insert(all.end(), edges.begin(), edges.end());
  return all;
}

// An unreadable file yields an empty list, and the loops over it would pass without checking one
// RFC vector; this count prevents that.
TEST(MD5, TestSuiteIsReadComplete) { EXPECT_EQ(rfcVectors().size(), 7u); }

TEST(MD5, DigestsAtOnce) {
  for (const Vector& v : allVectors()) {
    MD5 md5;
    EXPECT_EQ(hex(md5.update(v.input.data(), 0, static_cast<std::uint32_t>(v.input.size()))), v.md5)
        << "\"" << v.input << "\"";
    EXPECT_EQ(hex(md5.digest()), v.md5) << "digest() again: \"" << v.input << "\"";
  }
}

TEST(MD5, DigestsInPiecesWithDigestAskedBetween) {
  for (const Vector& v : allVectors()) {
    const auto size = static_cast<std::uint32_t>(v.input.size());
    // Both ends are included, so the first or the second piece is also tried with length 0.
    for (std::uint32_t cut = 0; cut <= size; ++cut) {
      MD5 md5;
      md5.update(v.input.data(), 0, cut);
      // Neither asking for a digest nor adding zero bytes may change the running message; the
      // final digest would differ if one did.
      md5.digest();
      md5.update(v.input.data(), cut, 0);
      EXPECT_EQ(hex(md5.update(v.input.data(), cut, size - cut)), v.md5)
          << "cut at " << cut << " of \"" << v.input << "\"";
    }
    MD5 byteByByte;
    for (std::uint32_t i = 0; i < size; ++i) byteByByte.update(v.input.data(), i, 1);
    EXPECT_EQ(hex(byteByByte.digest()), v.md5) << "byte by byte: \"" << v.input << "\"";
  }
}

TEST(MD5, OffsetSkipsLeadingBytes) {
  const std::string data = "skip me:abc";
  MD5 md5;
  // The offset 8 skips "skip me:", so only "abc" is hashed.
  EXPECT_EQ(hex(md5.update(data.data(), 8, 3)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5, AMillionTimesA) {
  const std::string chunk(1000, 'a');
  MD5 md5;
  // 1000 is 15 * 64 + 40, so the pieces do not line up with the blocks and the buffer is entered
  // at changing fill levels.
  for (int i = 0; i < 1000; ++i) md5.update(chunk.data(), 0, 1000);
  EXPECT_EQ(hex(md5.digest()), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(MD5, CompareUsesTheLastDigests) {
  MD5 a, b, c;
  EXPECT_EQ(a.compare(b), 0) << "no digest yet";
  a.update("a", 0, 1);    // 0cc175b9...
  b.update("abc", 0, 3);  // 90015098...
  c.update("abc", 0, 3);
  // memcmp decides at the first differing byte, here 0x0c against 0x90.
  EXPECT_LT(a.compare(b), 0);
  EXPECT_GT(b.compare(a), 0);
  EXPECT_EQ(b.compare(c), 0);
  MD5 fresh;
  // A fresh object still holds the zero-filled digest, which sorts below a's first byte 0x0c.
  EXPECT_GT(a.compare(fresh), 0);
}

}  // namespace
}  // namespace ivra::digest
