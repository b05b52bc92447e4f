// The UTF-8 checks and transcoders over arbitrary bytes: the utilities' decoder, offsets,
// validity test and cutting functions, the formats' code-point counting and cutting, the
// permitted-character table and automaton, the form's legal-character test, the case
// mappings, and the round trips through the XML library's UTF-16 form. Nothing here may
// fail on any input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/ustva_2018/meta_ivra_ustva_2018.h"
#include "fuzz/fuzz_support.h"
#include "platform/xml_library.h"
#include "rules/core/legal_char_tester.h"
#include "rules/format/utf8_text.h"
#include "rules/xml/universal_string_transcoder.h"
#include "util/permitted_text.h"
#include "util/unicode_case.h"
#include "util/utf8.h"
#include "util/utf8_string.h"
#include "util/xml/xml_transcoder.h"

namespace {

using namespace ivra::util::utf8str;

std::size_t utilitaeten(const std::string& text) {
  std::size_t summe = 0;
  std::ptrdiff_t cursor = 0;
  while (cursor >= 0) summe += decodeNext(cursor, text);
  // Forward and backward walks by offset end at the ends of the text (forward through the
  // offset of the end).
  std::size_t schritte = 0;
  for (std::ptrdiff_t o = text.empty() ? -1 : 0; o >= 0; o = nextCharOffset(o, text)) {
    if (++schritte > text.size() + 1) std::abort();
  }
  schritte = 0;
  for (std::ptrdiff_t o = previousCharOffset(-1, text); o >= 0; o = previousCharOffset(o, text)) {
    if (++schritte > text.size() || o == 0) break;
  }
  std::ptrdiff_t offset = 0;
  summe += length(text) + (isValidUtf8(text, offset) ? 1 : 0);
  const std::size_t n = text.size() / 3;
  summe += left(text, n).size() + mid(text, n).size() + right(text, n).size() +
           dropRight(text, n).size();
  std::string rest = text;
  summe += cutLeft(rest, n).size() + cutRight(rest, n).size();
  summe += padLeft(text, n * 2, 0x20AC).size() + padRight(text, n * 2, u'x').size();
  const std::string trenner = text.substr(0, 3);
  summe += split(text, trenner).size();
  summe += static_cast<std::size_t>(findFirstOf(text, trenner, 1) + findFirstNotOf(text, trenner) +
                                    findLastOf(text, trenner) + findLastNotOf(text, trenner, 2) +
                                    findInLeft(text, trenner, n) + 8);
  summe += removeChars(text, trenner).size() + eraseCodePoint(text, 0xE4).size() +
           keepDigits(text).size() + keepLettersAndDigits(text).size() +
           keepLettersDigitsAndUmlauts(text).size();
  std::string token = text;
  summe += ivra::util::cutLastToken(token, trenner).size();
  summe += toLower(text).size() + toUpper(text).size();
  summe += (isPermittedText(text, true, offset) ? 1 : 0) + (isPermittedText(text, false) ? 1 : 0);
  summe +=
      static_cast<std::size_t>(findNotPermitted(text, true) + findFirstNonPermittedByte(text) + 2);
  return summe;
}

std::size_t formate(const std::string& text) {
  std::size_t summe = zelvarrules_52_0::utf8Length(text);
  std::ptrdiff_t position = 0;
  for (std::size_t schritte = 0; position >= 0 && schritte <= text.size(); ++schritte) {
    const std::ptrdiff_t vorher = position;
    const zelvarrules_52_0::Utf8Sequenz s = zelvarrules_52_0::decodeUtf8CodePoint(text, position);
    summe += s.codePoint;
    // A sequence that runs past the end leaves the position where it was.
    if (position == vorher) break;
  }
  summe += zelvarrules_52_0::utf8Substring(text, 1, text.size() / 2).size();
  static const zelvarrules_52_0::IMetaDataValidierung& meta =
      ivra_ustva_2018::getMetaInstanz().getMetaDataValidierung();
  static const zelvarrules_52_0::LegalCharTester tester(meta.getErlaubteZeichen(),
                                                        meta.getErlaubteZeichenfolgen(), false);
  summe += tester.test(text) ? 1 : 0;
  return summe;
}

std::size_t transcoder(const std::string& text) {
  const zelvarrules_52_0::UniversalStringTranscoder universal;
  std::size_t summe = 0;
  std::u16string breit;
  try {
    breit = universal.transcode(text);
    // What is read as UTF-8 comes back byte for byte.
    if (universal.transcode(breit.data(), breit.size()) != text) std::abort();
  } catch (const std::runtime_error&) {
    // Text that is no UTF-8.
  }
  summe += universal.transcode(breit.c_str()).size();
  static const ivra::util::xml::XmlTranscoderPtr utf8 = ivra::util::xml::createTranscoder("UTF-8");
  try {
    const ivra::util::xml::XmlChBuffer puffer(text, utf8.get());
    summe += ivra::util::xml::transcodeToString(puffer.get(), utf8.get()).size();
  } catch (const std::runtime_error&) {
    // Text that is no UTF-8.
  }
  summe += ivra::util::xml::transcodeToString(breit.c_str(), nullptr).size();
  return summe;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ivra::fuzz::behalte(utilitaeten(text) + formate(text) + transcoder(text));
  return 0;
}
