/*
 * Converts between UTF-8 in std::string and UTF-16 through one Xerces transcoder that the
 * constructor obtains. The direction to UTF-8 ends in appendTo, which copies leading ASCII itself
 * and hands only the rest to Xerces; the other direction converts the whole text in one call.
 * puffer_ is shared by the calls on one object, so two threads must not use the same object at
 * once.
 */
#include "rules/xml/universal_string_transcoder.h"

#include <stdexcept>
#include <vector>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include "platform/xml_library.h"

namespace zelvarrules_52_0 {

namespace {
constexpr XMLSize_t kBlockGroesse = 4096;
const XMLCh kUtf8[] = {u'U', u'T', u'F', u'-', u'8', 0};
}  // namespace

UniversalStringTranscoder::UniversalStringTranscoder() {
  // fgTransService is usable only after the Xerces platform has been initialised.
  ivra::platform::ensureXercesInitialized();
  xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
  try {
    transcoder_.reset(xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
        kUtf8, code, kBlockGroesse, xercesc::XMLPlatformUtils::fgMemoryManager));
  } catch (const xercesc::OutOfMemoryException&) {
    throw std::runtime_error("Could not create transcoder: Out of memory");
  }
  // Creation can fail by a null pointer or by the code, so both are checked.
  if (!transcoder_ || code != xercesc::XMLTransService::Ok) {
    throw std::runtime_error("Could not create UTF-8-std::string transcoder.");
  }
}

UniversalStringTranscoder::~UniversalStringTranscoder() = default;

std::string UniversalStringTranscoder::transcode(const XMLCh* text) const {
  if (text == nullptr) return std::string();
  return transcode(text, xercesc::XMLString::stringLen(text));
}

std::string UniversalStringTranscoder::transcode(const XMLCh* text, XMLSize_t length) const {
  std::string ergebnis;
  appendTo(ergebnis, text, length);
  return ergebnis;
}

void UniversalStringTranscoder::appendTo(std::string& ziel, const XMLCh* text,
                                         XMLSize_t length) const {
  if (text == nullptr || length == 0) return;
  // For "Grüße", two units are copied directly and three remain; they get room for 12 bytes and
  // yield 5.
  XMLSize_t ascii = 0;
  while (ascii < length && text[ascii] < 0x80) ++ascii;
  const std::size_t anfang = ziel.size();
  ziel.resize(anfang + ascii);
  char* ausgabe = &ziel[0] + anfang;
  for (XMLSize_t i = 0; i < ascii; ++i) ausgabe[i] = static_cast<char>(text[i]);
  if (ascii == length) return;
  const XMLSize_t rest = length - ascii;
  // A UTF-16 unit never needs more than four UTF-8 bytes.
  if (puffer_.size() < 4 * rest + 1) puffer_.resize(4 * rest + 1);
  XMLSize_t verbraucht = 0;
  const XMLSize_t erzeugt =
      transcoder_->transcodeTo(text + ascii, rest, puffer_.data(), 4 * rest, verbraucht,
                               xercesc::XMLTranscoder::UnRep_Throw);
  ziel.append(reinterpret_cast<const char*>(puffer_.data()), erzeugt);
}

std::u16string UniversalStringTranscoder::transcode(const std::string& text) const {
  if (text.empty()) return std::u16string();
  // UTF-16 never needs more units than UTF-8 needs bytes, so text.size() units are enough: "Grüße"
  // has 7 bytes and 5 units.
  std::vector<XMLCh> ausgabe(text.size() + 1);
  // transcodeFrom requires this array for the byte sizes of the characters; its content is not
  // used here.
  std::vector<unsigned char> zeichenGroessen(text.size() + 2);
  XMLSize_t verbraucht = 0;
  const XMLSize_t erzeugt =
      transcoder_->transcodeFrom(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                 ausgabe.data(), text.size(), verbraucht, zeichenGroessen.data());
  return std::u16string(ausgabe.data(), erzeugt);
}

}  // namespace zelvarrules_52_0
