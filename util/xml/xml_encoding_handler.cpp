/*
 * Compares the encoding named in an XML declaration with the one the caller expects and throws
 * WrongEncodingException when they differ.
 */
#include "util/xml/xml_encoding_handler.h"

#include <utility>

#include "util/string_utils.h"
#include "util/unicode_case.h"

namespace ivra::util::xml {

namespace {

const char kWhiteSpace[] = " \t\r\n";

// Applied to both sides, so "utf-8" matches " UTF-8 ".
std::string normalized(const std::string& encoding) {
  return utf8str::toLower(trim(encoding, kWhiteSpace));
}

}  // namespace

XmlEncodingHandler::XmlEncodingHandler(std::string expectedEncoding, XmlTranscoderPtr transcoder)
    : transcoder_(std::move(transcoder)),
      expectedEncoding_(std::move(expectedEncoding)),
      foundEncoding_("UTF-8") {}

XmlEncodingHandler::~XmlEncodingHandler() = default;

void XmlEncodingHandler::XMLDecl(const XMLCh* const /*version*/, const XMLCh* const encoding,
                                 const XMLCh* const /*standalone*/,
                                 const XMLCh* const /*autoEncoding*/) {
  // Without a named encoding nothing is compared, and foundEncoding_ keeps its initial "UTF-8".
  if (encoding == nullptr || *encoding == 0) return;
  declared_ = true;
  // declared_ is set before this return, so a declaration is noted even when no encoding is
  // expected; foundEncoding_ is then not updated.
  if (expectedEncoding_.empty()) return;
  foundEncoding_ = transcodeToString(encoding, transcoder_.get());
  if (normalized(foundEncoding_) != normalized(expectedEncoding_)) {
    throw WrongEncodingException("Falsches Encoding der XML-Daten: \"" + foundEncoding_ +
                                 "\". Erwartetes Encoding ist \"" + expectedEncoding_ + "\"");
  }
}

}  // namespace ivra::util::xml
