// The encoding check of the result-set reader. Every read installs an XmlEncodingHandler as
// the parser's advanced document handler; when the document's XML declaration names an
// encoding other than the one the caller expects, the handler stops the parse with
// WrongEncodingException, which the read turns into its error result. A declaration without an
// encoding, or no declaration, is never an error.
// AbstractXmlDocumentHandler is the do-nothing base of the parser's document-handler interface.
// A handler belongs to one read on one thread; the transcoder it is given must outlive it.
#pragma once

#include <stdexcept>
#include <string>
#include <xercesc/framework/XMLDocumentHandler.hpp>

#include "util/xml/xml_transcoder.h"

namespace ivra::util::xml {

class WrongEncodingException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AbstractXmlDocumentHandler : public xercesc::XMLDocumentHandler {
 public:
  ~AbstractXmlDocumentHandler() override = default;

  void docCharacters(const XMLCh* const, const XMLSize_t, const bool) override {}
  void docComment(const XMLCh* const) override {}
  void docPI(const XMLCh* const, const XMLCh* const) override {}
  void endDocument() override {}
  void endElement(const xercesc::XMLElementDecl&, const unsigned int, const bool,
                  const XMLCh* const) override {}
  void endEntityReference(const xercesc::XMLEntityDecl&) override {}
  void ignorableWhitespace(const XMLCh* const, const XMLSize_t, const bool) override {}
  void resetDocument() override {}
  void startDocument() override {}
  void startElement(const xercesc::XMLElementDecl&, const unsigned int, const XMLCh* const,
                    const xercesc::RefVectorOf<xercesc::XMLAttr>&, const XMLSize_t, const bool,
                    const bool) override {}
  void startEntityReference(const xercesc::XMLEntityDecl&) override {}
  void XMLDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const,
               const XMLCh* const) override {}
};

class XmlEncodingHandler : public AbstractXmlDocumentHandler {
 public:
  // An empty expectedEncoding accepts every declared encoding.
  XmlEncodingHandler(std::string expectedEncoding, XmlTranscoderPtr transcoder);
  ~XmlEncodingHandler() override;

  // Compares the declared encoding with the expected one, ignoring case and surrounding
  // blanks, tabs and line breaks; throws WrongEncodingException when they differ.
  void XMLDecl(const XMLCh* const version, const XMLCh* const encoding,
               const XMLCh* const standalone, const XMLCh* const autoEncoding) override;

  // "UTF-8", or the declared encoding once one was checked against an expected encoding.
  const std::string& getFoundEncoding() const { return foundEncoding_; }
  // Whether the declaration named a non-empty encoding.
  bool isDeclared() const { return declared_; }

 private:
  XmlTranscoderPtr transcoder_;
  std::string expectedEncoding_;
  std::string foundEncoding_;
  bool declared_ = false;
};

}  // namespace ivra::util::xml
