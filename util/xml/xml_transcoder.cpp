/*
 * Converts between byte strings and the XML library's UTF-16 text, in both directions, through a
 * transcoder obtained once from the library's transcoding service. The functions keep no state of
 * their own, but they rely on the library's global service and memory manager. Library failures
 * caught here leave as a null pointer, a replacement text or a standard exception.
 */
#include "util/xml/xml_transcoder.h"

#include <stdexcept>
#include <string>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "platform/xml_library.h"

namespace ivra::util::xml {

using xercesc::XMLPlatformUtils;

XmlTranscoderPtr createTranscoder(const std::string& encoding, std::size_t blockSize) {
  // Must come first: the library's global service pointer used below is set only by its
  // initialisation.
  ivra::platform::ensureXercesInitialized();
  try {
    xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
    // An ASCII name is widened here: the parser's own conversion of a byte text goes through
    // the code-page transcoder and its process-wide lock, which every reading thread would
    // take. Any other name keeps the parser's conversion.
    std::unique_ptr<xercesc::XMLTranscoder> transcoder;
    std::u16string breit;
    breit.reserve(encoding.size());
    for (const char c : encoding) {
      if (static_cast<unsigned char>(c) >= 128 || c == '\0') break;
      breit += static_cast<char16_t>(c);
    }
    // The loop stops at the first byte that is zero or not ASCII, so equal lengths mean the whole
    // name was widened: "UTF-8" gives five units for five bytes.
    if (breit.size() == encoding.size()) {
      transcoder.reset(XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
          breit.c_str(), code, blockSize, XMLPlatformUtils::fgMemoryManager));
    } else {
      transcoder.reset(XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
          encoding.c_str(), code, blockSize, XMLPlatformUtils::fgMemoryManager));
    }
    if (code != xercesc::XMLTransService::Ok || !transcoder) return nullptr;
    return XmlTranscoderPtr(transcoder.release());
  } catch (const xercesc::OutOfMemoryException&) {
    return nullptr;
  }
}

namespace {

// Works per UTF-16 unit, so a character stored as a surrogate pair becomes two question marks. The
// text must not be null.
std::string asciiOnly(const XMLCh* text) {
  std::string out;
  for (const XMLCh* p = text; *p != 0; ++p) out += *p < 128 ? static_cast<char>(*p) : '?';
  return out;
}

const XMLCh kUtf8[] = {u'U', u'T', u'F', u'-', u'8', 0};
const XMLCh kUtf8OhneStrich[] = {u'U', u'T', u'F', u'8', 0};

bool istUtf8(xercesc::XMLTranscoder& transcoder) {
  const XMLCh* name = transcoder.getEncodingName();
  if (name == nullptr) return false;
  return xercesc::XMLString::equals(name, kUtf8) ||
         xercesc::XMLString::compareIString(name, kUtf8) == 0 ||
         xercesc::XMLString::compareIString(name, kUtf8OhneStrich) == 0;
}

}  // namespace

std::string transcodeToString(const XMLCh* text, xercesc::XMLTranscoder* transcoder) {
  if (text == nullptr || *text == 0) return std::string();
  if (transcoder == nullptr) return asciiOnly(text);
  // ASCII reads the same in UTF-8, the common case of element names: no conversion buffer.
  std::size_t ascii = 0;
  while (text[ascii] != 0 && text[ascii] < 0x80) ++ascii;
  // Both conditions are needed: plain ASCII would still come out as different bytes in an encoding
  // such as UTF-16.
  if (text[ascii] == 0 && istUtf8(*transcoder)) {
    std::string out(ascii, '\0');
    for (std::size_t i = 0; i < ascii; ++i) out[i] = static_cast<char>(text[i]);
    return out;
  }
  try {
    xercesc::TranscodeToStr converted(text, transcoder);
    return std::string(reinterpret_cast<const char*>(converted.str()));
  } catch (const xercesc::OutOfMemoryException&) {
    // Running out of memory gives the empty text, not the question-mark form used for other
    // failures.
    return std::string();
  } catch (const xercesc::XMLException&) {
    return asciiOnly(text);
  }
}

XmlChBuffer::XmlChBuffer(const std::string& text, xercesc::XMLTranscoder* transcoder) {
  try {
    xercesc::TranscodeFromStr converted(reinterpret_cast<const XMLByte*>(text.c_str()), text.size(),
                                        transcoder);
    // Taking over the array keeps it alive after the converter's destructor; the destructor below
    // then has to free it.
    text_ = converted.adopt();
  } catch (const xercesc::XMLException&) {
    // The library's own exception type is unknown to every caller's handler.
    throw std::runtime_error("Text ist in der Kodierung des Transcoders nicht lesbar");
  }
}

XmlChBuffer::~XmlChBuffer() {
  // The array came from this same manager, the converter's default, so it must go back there,
  // before the library is terminated.
  xercesc::XMLString::release(&text_, XMLPlatformUtils::fgMemoryManager);
}

}  // namespace ivra::util::xml
