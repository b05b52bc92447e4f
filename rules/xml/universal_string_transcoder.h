// UniversalStringTranscoder converts between Xerces' UTF-16 text (XMLCh) and UTF-8 byte
// strings. It owns one Xerces UTF-8 transcoder, released with it; not copyable. Xerces keeps
// conversion state in the transcoder, so an instance belongs to one thread (each SAX handler
// and writer call makes its own).
#pragma once

#include <memory>
#include <string>
#include <vector>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XercesDefs.hpp>

namespace zelvarrules_52_0 {

class UniversalStringTranscoder {
 public:
  // Raises std::runtime_error when Xerces cannot make the UTF-8 transcoder.
  UniversalStringTranscoder();
  ~UniversalStringTranscoder();
  UniversalStringTranscoder(const UniversalStringTranscoder&) = delete;
  UniversalStringTranscoder& operator=(const UniversalStringTranscoder&) = delete;

  // UTF-8 of a null-terminated XMLCh text; "" for null.
  std::string transcode(const XMLCh* text) const;
  // UTF-8 of the first length units of an XMLCh text.
  std::string transcode(const XMLCh* text, XMLSize_t length) const;
  // Appends the UTF-8 of the first length units to ziel. ASCII is copied directly; other
  // text goes through the Xerces transcoder with a buffer kept between calls.
  void appendTo(std::string& ziel, const XMLCh* text, XMLSize_t length) const;
  // XMLCh form of a UTF-8 text.
  std::u16string transcode(const std::string& text) const;

 private:
  std::unique_ptr<xercesc::XMLTranscoder> transcoder_;
  mutable std::vector<XMLByte> puffer_;
};

}  // namespace zelvarrules_52_0
