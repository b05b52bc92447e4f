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

}  // namespace
}  // namespace ivra::util::xml
