#include "util/xml/xml_transcoder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace ivra::util::xml {
namespace {

TEST(XmlChBufferTest, CopiesUtf8AndRefusesTextThatIsNoUtf8) {
  const XmlTranscoderPtr utf8 = createTranscoder("UTF-8");
  ASSERT_NE(utf8, nullptr);
  const struct {
    const char* name;
    std::string text;
    bool lesbar;
    std::u16string breit;
  } faelle[] = {
      {"empty", "", true, u""},
      {"umlaut and euro", "\xC3\xA4\xE2\x82\xAC", true, u"\u00E4\u20AC"},
      {"lead byte followed by ASCII", "a\xC3(", false, u""},
      {"mixed, as the fuzzer found it", "a\xC3(\xE2\x82\xFF\xF0\x9F\x98\x80\xED\xA0\x80", false,
       u""},
  };
  for (const auto& f : faelle) {
    if (f.lesbar) {
      const XmlChBuffer puffer(f.text, utf8.get());
      EXPECT_EQ(std::u16string(puffer.get()), f.breit) << f.name;
      EXPECT_EQ(transcodeToString(puffer.get(), utf8.get()), f.text) << f.name;
    } else {
      EXPECT_THROW(XmlChBuffer(f.text, utf8.get()), std::runtime_error) << f.name;
    }
  }
}

// Whatever the way a text takes (ASCII through a UTF-8 transcoder needs no conversion), the
// bytes are those of the transcoder's encoding.
TEST(XmlTranscoderTest, TextIsWrittenInTheTranscodersEncoding) {
  const struct {
    const char* kodierung;
    std::u16string text;
    std::string erwartet;
  } faelle[] = {
      {"UTF-8", u"Kz81", "Kz81"},
      {"UTF-8", u"a\u007F", "a\x7F"},
      {"UTF-8", u"\u00E4b",
       "\xC3\xA4"
       "b"},
      {"utf8", u"Kz81", "Kz81"},
      {"utf8", u"b\u00E4", "b\xC3\xA4"},
      {"ISO-8859-1", u"ab", "ab"},
      {"ISO-8859-1", u"\u00E4", "\xE4"},
      // Two bytes per character: the text ends at the first zero byte.
      {"UTF-16LE", u"ab", "a"},
  };
  for (const auto& f : faelle) {
    const XmlTranscoderPtr transcoder = createTranscoder(f.kodierung);
    ASSERT_NE(transcoder, nullptr) << f.kodierung;
    EXPECT_EQ(transcodeToString(f.text.c_str(), transcoder.get()), f.erwartet) << f.kodierung;
  }
}

}  // namespace
}  // namespace ivra::util::xml
