#include "rules/xml/universal_string_transcoder.h"

#include <stdexcept>
#include <string>
#include <vector>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "platform/xml_library.h"

namespace zelvarrules_52_0 {

namespace {
constexpr XMLSize_t kBlockGroesse = 4096;
const XMLCh kUtf8[] = {u'U', u'T', u'F', u'-', u'8', 0};
// Offset of the first byte that does not begin a well-formed UTF-8 sequence (shortest form,
// no surrogate, at most U+10FFFF); the length when all are. The XML library's decoder is not
// relied on for this: it lets some sequences beyond U+10FFFF through as other characters.
std::size_t ersterFehler(const std::string& text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto folge = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = byte(i);
    std::size_t laenge = 1;
    bool gut = true;
    if (b < 0x80) {
    } else if (b >= 0xC2 && b <= 0xDF) {
      laenge = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      laenge = 3;
      // Neither an overlong form nor a surrogate.
      gut =
          folge(i + 1) && !(b == 0xE0 && byte(i + 1) < 0xA0) && !(b == 0xED && byte(i + 1) > 0x9F);
    } else if (b >= 0xF0 && b <= 0xF4) {
      laenge = 4;
      // Neither an overlong form nor beyond U+10FFFF.
      gut =
          folge(i + 1) && !(b == 0xF0 && byte(i + 1) < 0x90) && !(b == 0xF4 && byte(i + 1) > 0x8F);
    } else {
      return i;
    }
    for (std::size_t k = 1; gut && k < laenge; ++k) gut = folge(i + k);
    if (!gut) return i;
    i += laenge;
  }
  return i;
}

}  // namespace

UniversalStringTranscoder::UniversalStringTranscoder() {
  ivra::platform::ensureXercesInitialized();
  xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
  try {
    transcoder_.reset(xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
        kUtf8, code, kBlockGroesse, xercesc::XMLPlatformUtils::fgMemoryManager));
  } catch (const xercesc::OutOfMemoryException&) {
    throw std::runtime_error("Could not create transcoder: Out of memory");
  }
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
  const std::size_t fehler = ersterFehler(text);
  if (fehler != text.size()) {
    throw std::runtime_error("Text ist kein gueltiges UTF-8 ab Byte " + std::to_string(fehler));
  }
  std::vector<XMLCh> ausgabe(text.size() + 1);
  std::vector<unsigned char> zeichenGroessen(text.size() + 2);
  XMLSize_t verbraucht = 0;
  XMLSize_t erzeugt = 0;
  try {
    erzeugt =
        transcoder_->transcodeFrom(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                   ausgabe.data(), text.size(), verbraucht, zeichenGroessen.data());
  } catch (const xercesc::XMLException& e) {
    // The library's own exception type is unknown to every caller's handler.
    throw std::runtime_error("Text ist kein gueltiges UTF-8: " + transcode(e.getMessage()));
  }
  // The library stops without a word at some bytes it cannot read; the rest would be lost.
  if (verbraucht != text.size()) {
    throw std::runtime_error("Text ist kein gueltiges UTF-8 ab Byte " + std::to_string(verbraucht));
  }
  return std::u16string(ausgabe.data(), erzeugt);
}

}  // namespace zelvarrules_52_0
