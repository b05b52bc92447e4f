// The common Xerces set-up of the payload readers. SaxParser makes a SAX2 reader with
// validation off, namespaces on, no default entity resolution and no external DTD, and with a
// security manager that bounds entity expansion, so a document can open no file or URL and
// nested entities cannot exhaust memory. parse turns every failure of a document into a message
// text.
// ProtokollierenderSaxHandler is the base of the readers' SAX handlers: it writes the parser's
// warnings and errors to the reader's logger and ends the parse on a fatal error; it also
// counts the open elements and ends the parse, with a logged error, at the first element
// nested deeper than kMaxVerschachtelungstiefe.
// Both belong to one read call on one thread; the handler and logger are borrowed. A parser
// takes its thread's Xerces reader and gives it back when it ends, unless its parse ended in
// anything but success or a reported parse error (see KeptSaxReader).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "platform/kept_sax_reader.h"
#include "rules/core/runtime_interfaces.h"
#include "rules/xml/universal_string_transcoder.h"
#include "rules/xml/xml_reader.h"

namespace zelvarrules_52_0 {

class SaxParser {
 public:
  // The handler serves as content and error handler.
  explicit SaxParser(xercesc::DefaultHandler& handler);
  ~SaxParser();
  SaxParser(const SaxParser&) = delete;
  SaxParser& operator=(const SaxParser&) = delete;

  // "" after a parse without failure; otherwise the message of the Xerces or SAX exception in
  // UTF-8, or "Unexpected Exception\n" for any other exception. Memory running out, in the
  // parser or the handler, is no failure of the document: it raises std::bad_alloc, as the
  // constructor does when no reader can be made. laenge: the bytes of the source, so that the
  // reader is kept only while it has read little; unknown by default.
  std::string parse(const xercesc::InputSource& source, std::size_t laenge = kLaengeUnbekannt);

  static constexpr std::size_t kLaengeUnbekannt = static_cast<std::size_t>(-1);

 private:
  ivra::platform::KeptSaxReader::Lease leihe_;
};

class ProtokollierenderSaxHandler : public xercesc::DefaultHandler {
 public:
  explicit ProtokollierenderSaxHandler(ILogger* logger);

  void warning(const xercesc::SAXParseException& e) override;
  void error(const xercesc::SAXParseException& e) override;
  // Logs like error, then throws a copy of the exception.
  void fatalError(const xercesc::SAXParseException& e) override;

 protected:
  // Called by the handlers at every start and end tag. Beyond the bound the error is logged
  // and a SAX exception carrying it ends the parse.
  void betreteElement();
  void verlasseElement();

  ILogger* logger_;
  UniversalStringTranscoder transcoder_;

 private:
  std::size_t offeneElemente_ = 0;
};

}  // namespace zelvarrules_52_0
