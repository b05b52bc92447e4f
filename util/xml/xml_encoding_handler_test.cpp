/*
 * Checks the encoding rules at three levels: whole reads through testing::readLeaves, a handler
 * whose XMLDecl is called by hand, and the transcoder helpers that both build on. The read tests
 * judge a document by the result's error code, message, declared flag and values. The handler test
 * needs no parser, because XMLDecl takes plain UTF-16 strings that XmlChBuffer makes from byte
 * texts.
 */
#include "util/xml/xml_encoding_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "util/xml/xml_result_set.h"
#include "util/xml/xml_result_testutil.h"

namespace ivra::util::xml {
namespace {

struct EncodingCase {
  const char* prolog;
  const char* expected;
  int code;
  const char* message;
  bool declared;
};

TEST(XmlEncodingCheckTest, DeclaredEncodingAgainstTheExpectedOne) {
  const EncodingCase cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "UTF-8", 0, "", true},
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "UTF-8", 0, "", true},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", " utf-8\t", 0, "", true},
      {"<?xml version=\"1.0\"?>", "UTF-8", 0, "", false},
      {"", "UTF-8", 0, "", false},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "UTF-8", 1,
       "Falsches Encoding der XML-Daten: \"ISO-8859-1\". Erwartetes Encoding ist \"UTF-8\"", true},
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "UTF-8", 1,
       "Falsches Encoding der XML-Daten: \"UTF-16\". Erwartetes Encoding ist \"UTF-8\"", true},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "", 0, "", true},
  };
  for (const EncodingCase& c : cases) {
    const std::string doc = std::string(c.prolog) + "<a>x</a>";
    const XmlResultSet result = testing::readLeaves(doc, {{"/a", -1}}, c.expected);
    EXPECT_EQ(result.getErrorCode(), c.code) << doc << " expecting '" << c.expected << "'";
    EXPECT_EQ(result.getErrorMessage(), c.message) << doc;
    // The flag stays true for the two rejected declarations: the read resets its result in the
    // catch block and copies the flag from the handler afterwards.
    EXPECT_EQ(result.isEncodingDeclared(), c.declared) << doc;
    // A rejected declaration leaves an empty result, so the single /a match counts 1 with code 0
    // and 0 otherwise.
    EXPECT_EQ(result.getCount(0), c.code == 0 ? 1u : 0u) << doc;
  }
}

TEST(XmlEncodingCheckTest, ExpectedEncodingDecidesHowTheInputIsDecoded) {
  // UTF-8 bytes of a-umlaut in a document that claims Latin-1: read without expectation, the
  // parser decodes it as two Latin-1 characters; the raw value stays the input's bytes anyway.
  const std::string doc = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a k='\xC3\xA4'/>";
  const XmlResultSet result = testing::readLeaves(doc, {{"/a/@k", -1}});
  ASSERT_FALSE(result.hasError());
  // Values are ranges of the input, so the two bytes C3 A4 come back as they stand, not as the
  // four bytes that two Latin-1 characters would need in UTF-8.
  EXPECT_EQ(testing::rawTexts(result, 0), std::vector<std::string>{"\xC3\xA4"});

  // Forced to UTF-8, a byte sequence that is not UTF-8 is a parse error.
  const std::string latin1 = "<a>\xE4</a>";
  // There is no declaration here, so the expected encoding alone decides. E4 is a whole character
  // in ISO-8859-1, but in UTF-8 it opens a three-byte sequence that the following "<" cannot
  // continue.
  EXPECT_FALSE(testing::readLeaves(latin1, {{"/a", -1}}, "ISO-8859-1").hasError());
  EXPECT_EQ(testing::readLeaves(latin1, {{"/a", -1}}, "UTF-8").getErrorCode(),
            XmlResultSet::kParseError);
}

TEST(XmlEncodingHandlerTest, RecordsTheDeclaration) {
  const XmlTranscoderPtr utf8 = createTranscoder("UTF-8");
  ASSERT_TRUE(utf8);
  const XmlChBuffer version("1.0", utf8.get());
  const XmlChBuffer declared("Utf-8", utf8.get());
  const XmlChBuffer none("", utf8.get());

  XmlEncodingHandler unchecked("", utf8);
  unchecked.XMLDecl(version.get(), declared.get(), nullptr, nullptr);
  EXPECT_TRUE(unchecked.isDeclared());
  EXPECT_EQ(unchecked.getFoundEncoding(), "UTF-8") << "without expectation the default stays";

  XmlEncodingHandler checked("UTF-8", utf8);
  // One handler takes several declarations in turn: an empty encoding leaves the flag false, and
  // the next call with "Utf-8" sets it.
  checked.XMLDecl(version.get(), none.get(), nullptr, nullptr);
  EXPECT_FALSE(checked.isDeclared());
  checked.XMLDecl(version.get(), declared.get(), nullptr, nullptr);
  EXPECT_TRUE(checked.isDeclared());
  EXPECT_EQ(checked.getFoundEncoding(), "Utf-8") << "kept as declared";

  const XmlChBuffer other("US-ASCII", utf8.get());
  EXPECT_THROW(checked.XMLDecl(version.get(), other.get(), nullptr, nullptr),
               WrongEncodingException);
}

TEST(XmlTranscoderTest, ConvertsBetweenUtf16AndBytes) {
  const XmlTranscoderPtr utf8 = createTranscoder("UTF-8");
  ASSERT_TRUE(utf8);
  // An unknown name gives an empty pointer, not an exception; the read relies on that to report
  // kEncodingError.
  EXPECT_FALSE(createTranscoder("keine-kodierung"));

  const struct {
    const char* text;
    // Counted in UTF-16 units: the two-byte and the three-byte sequence give one unit each,
    // together 2, while the single four-byte sequence becomes a surrogate pair, also 2.
    std::size_t units;
  } cases[] = {{"", 0}, {"abc", 3}, {"\xC3\xA4\xE2\x82\xAC", 2}, {"\xF0\x9F\x98\x80", 2}};
  for (const auto& c : cases) {
    const XmlChBuffer buffer(c.text, utf8.get());
    EXPECT_EQ(xercesc::XMLString::stringLen(buffer.get()), c.units) << c.text;
    EXPECT_EQ(transcodeToString(buffer.get(), utf8.get()), c.text);
  }
  EXPECT_EQ(transcodeToString(nullptr, utf8.get()), "");

  // Characters the target cannot hold: each unit below 128 is kept, the others become "?".
  const XMLCh mixed[] = {'a', 0x00E4, 'b', 0x20AC, 0};
  const XmlTranscoderPtr ascii = createTranscoder("US-ASCII");
  ASSERT_TRUE(ascii);
  EXPECT_EQ(transcodeToString(mixed, ascii.get()), "a?b?");
  // A null transcoder takes the same fallback as one that cannot hold the characters.
  EXPECT_EQ(transcodeToString(mixed, nullptr), "a?b?");
}

}  // namespace
}  // namespace ivra::util::xml
