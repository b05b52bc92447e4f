// Transcoders between the XML library's UTF-16 texts and the byte strings of the rest of the
// system. A transcoder is held through XmlTranscoderPtr, which is shared: the parse context,
// a result set and its nested sets may hold the same one. A transcoder is not for concurrent
// use from several threads; each read makes its own.
// All functions initialise the XML library on first use.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XercesDefs.hpp>

namespace ivra::util::xml {

using XmlTranscoderPtr = std::shared_ptr<xercesc::XMLTranscoder>;

// A transcoder for the encoding name from the platform's transcoding service; null when the
// service knows no such encoding or memory runs out.
XmlTranscoderPtr createTranscoder(const std::string& encoding, std::size_t blockSize = 4096);

// The zero-terminated UTF-16 text converted with the transcoder; the result ends at the first
// zero byte. A null or empty text gives the empty text. When the transcoder fails (or is null),
// each unit below 128 is copied and every other unit becomes "?".
std::string transcodeToString(const XMLCh* text, xercesc::XMLTranscoder* transcoder);

// A zero-terminated UTF-16 copy of a byte string made with the transcoder; released when the
// buffer ends. Not copyable. A text the transcoder cannot read raises std::runtime_error.
class XmlChBuffer {
 public:
  XmlChBuffer(const std::string& text, xercesc::XMLTranscoder* transcoder);
  ~XmlChBuffer();
  XmlChBuffer(const XmlChBuffer&) = delete;
  XmlChBuffer& operator=(const XmlChBuffer&) = delete;

  const XMLCh* get() const { return text_; }

 private:
  XMLCh* text_ = nullptr;
};

}  // namespace ivra::util::xml
