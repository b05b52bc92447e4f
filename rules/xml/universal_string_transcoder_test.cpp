/*
 * Two table tests pin both directions of the conversion. The first sends each row from UTF-8 to
 * UTF-16 and back, so a mistake made in just one direction shows up as a mismatch. The second
 * feeds broken byte sequences to the direction that reads UTF-8 and demands std::runtime_error. In
 * both tests one transcoder serves the whole table, so a row runs on an instance that has already
 * converted the rows before it.
 */
#include "rules/xml/universal_string_transcoder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zelvarrules_52_0 {
namespace {

TEST(UniversalStringTranscoder, Utf8RoundTripsThroughUtf16) {
  const struct {
    const char* name;
    std::string text;
    std::u16string breit;
  } faelle[] = {
      {"empty", "", u""},
      {"ASCII", "Kz81", u"Kz81"},
      {"two- and three-byte sequences",
       "Stra\xC3\x9F"
       "e \xE2\x82\xAC",
       u"Stra\u00DFe \u20AC"},
      {"four bytes become a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  const UniversalStringTranscoder transcoder;
  for (const auto& f : faelle) {
    EXPECT_EQ(transcoder.transcode(f.text), f.breit) << f.name;
    EXPECT_EQ(transcoder.transcode(f.breit.c_str()), f.text) << f.name;
  }
}

// The XML library reports such text with an exception of its own type, which no caller's
// handler knows; it must arrive as a standard exception.
TEST(UniversalStringTranscoder, TextThatIsNoUtf8RaisesRuntimeError) {
  const struct {
    const char* name;
    std::string text;
  } faelle[] = {
      {"lead byte followed by ASCII", "a\xC3("},
      {"continuation byte alone", "\x80"},
      {"byte that never occurs", "ab\xFF"},
      {"encoded surrogate", "\xED\xA0\x80"},
      {"mixed, as the fuzzer found it", "a\xC3(\xE2\x82\xFF\xF0\x9F\x98\x80\xED\xA0\x80"},
      {"sequence cut at the end", "ab\xE2\x82"},
      {"four-byte lead beyond the last code point", "e \xF7\x82\xAC\x88"},
      {"first code point beyond the last one", "\xF4\x90\x80\x80"},
      {"five-byte lead", "\xF8\x88\x80\x80\x80"},
      {"overlong form", "\xC0\xAF"},
      {"beyond the last code point after NUL bytes",
       std::string(30, '\0') + "Ste " + std::string(1, '\0') + "\xF7\x82\xAC\x88"},
  };
  // Shared on purpose across failing rows: after one row has thrown, the same instance must still
  // detect the next broken text, whatever conversion state the failed call left behind.
  const UniversalStringTranscoder transcoder;
  for (const auto& f : faelle) {
    EXPECT_THROW(transcoder.transcode(f.text), std::runtime_error) << f.name;
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
