/*
 * Checks the Punycode coder in both directions against pairs read from a data file, then its edge
 * cases with literal texts. The edge cases cover lenient decoding, the message of each kind of
 * failure, code points above U+FFFF, and the limits of encoding. Several failing inputs sit one
 * step beyond an accepted one, so they fix the exact boundary.
 */
#include "util/punycode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace ivra::util::utf8str {
namespace {

struct Vector {
  std::string unicode;
  std::string punycode;
};

// Tab-separated pairs of a label and its RFC 3492 encoding; lines starting with "#" are comments.
std::vector<Vector> readVectors() {
  // A file that cannot be opened makes getline fail at once and yields an empty vector rather than
  // an error.
  std::ifstream in(std::string(IVRA_SOURCE_DIR) + "/util/testdata/punycode-vectors.tsv");
  std::vector<Vector> vectors;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    vectors.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return vectors;
}

TEST(PunycodeTest, EncodesAndDecodesEveryVector) {
  const std::vector<Vector> vectors = readVectors();
  // Stops the test when too few pairs were read; with none, the loop below would pass without
  // checking anything.
  ASSERT_GE(vectors.size(), 20u) << "test vectors not found";
  for (const Vector& v : vectors) {
    EXPECT_EQ(punycodeEncode(v.unicode), v.punycode) << v.unicode;
    EXPECT_EQ(punycodeDecode(v.punycode), v.unicode) << v.punycode;
  }
}

TEST(PunycodeTest, DecodingAcceptsUpperCaseDigitsAndALeadingDelimiter) {
  EXPECT_EQ(punycodeDecode("MNCHEN-3YA"), "M\xC3\xBCNCHEN");  // digits in either case
  // The encoder writes "tda" for this text; the leading hyphen merely marks an empty ASCII part.
  EXPECT_EQ(punycodeDecode("-tda"), "\xC3\xBC");
  EXPECT_EQ(punycodeDecode(""), "");
  EXPECT_EQ(punycodeDecode("abc-"), "abc");
}

// "-b" fails because b is digit 1, which is not below the first threshold of 1, so another digit
// must follow. "en32g" stands for one more than "dn32g", the last code point.
TEST(PunycodeTest, DecodingFailuresRaiseTheirMessage) {
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"no digit", "ab-c!", "Punycode decoding: Invalid source string"},
      {"input ends inside a number", "-b", "Punycode decoding: Invalid source string"},
      {"non-ascii digit", "abc-\xC3\xA4", "Punycode decoding: Invalid source string"},
      {"non-basic before the delimiter", "\xC3\xA4-x",
       "Punycode decoding: Non-basic code points in source string"},
      {"overflow", "999999999999", "Punycode decoding: Overflow"},
      {"beyond the last code point", "en32g", "Punycode decoding: Invalid code point"},
      {"high surrogate", "ib9b", "Punycode decoding: Invalid code point"},
      {"low surrogate behind a letter", "a-qo7g", "Punycode decoding: Invalid code point"},
  };
  for (const auto& c : cases) {
    try {
      const std::string decoded = punycodeDecode(c.text);
      // Without this, a case that throws nothing would pass unnoticed.
      ADD_FAILURE() << c.name << ": no exception, got " << decoded;
    } catch (const PunycodeException& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.name;
    }
  }
}

// Only decoding is tested, because the encoder's reader yields no code points above U+FFFF.
TEST(PunycodeTest, CodePointsAboveTheBasicPlaneComeOutAsFourByteSequences) {
  EXPECT_EQ(punycodeDecode("e28h"), "\xF0\x9F\x98\x80");   // U+1F600
  EXPECT_EQ(punycodeDecode("dn32g"), "\xF4\x8F\xBF\xBF");  // U+10FFFF, the last code point
}

TEST(PunycodeTest, EncodingCountsUndecodableBytesAsUFFFFAndDetectsOverflow) {
  EXPECT_EQ(punycodeEncode("\xFF"), punycodeEncode("\xEF\xBF\xBF"));
  EXPECT_EQ(punycodeEncode(""), "");
  EXPECT_EQ(punycodeDecode(punycodeEncode("\xEF\xBF\xBF")), "\xEF\xBF\xBF");
  try {
    // 70000 letters make 70001 insertion places, and U+FFFF lies 65407 above the start value 0x80.
    // The product, 4578555407, no longer fits in 32 bits.
    punycodeEncode(std::string(70000, 'a') + "\xEF\xBF\xBF");
    ADD_FAILURE() << "no exception";
  } catch (const PunycodeException& e) {
    EXPECT_EQ(std::string(e.what()), "Punycode encoding: Overflow");
  }
}

TEST(PunycodeTest, EncodingRefusesSurrogatesTheDecoderWouldRefuse) {
  const struct {
    const char* name;
    // The sequences stand for U+D800, U+DD3C and U+DFFF, so both ends of the surrogate range are
    // covered.
    std::string text;
  } cases[] = {
      {"high surrogate alone", "\xED\xA0\x80"},
      {"low surrogate between letters", "i\xED\xB4\xBC\xC3\x9C"},
      {"last low surrogate", "a\xED\xBF\xBF"},
  };
  for (const auto& c : cases) {
    try {
      const std::string encoded = punycodeEncode(c.text);
      ADD_FAILURE() << c.name << ": no exception, got " << encoded;
    } catch (const PunycodeException& e) {
      EXPECT_EQ(std::string(e.what()), "Punycode encoding: Invalid code point") << c.name;
    }
  }
  // The next label, "ib9b", would be U+D800, which the decoder refuses in the failure test above.
  EXPECT_EQ(punycodeEncode("\xED\x9F\xBF"), "hb9b") << "U+D7FF just below the surrogates";
}

}  // namespace
}  // namespace ivra::util::utf8str
