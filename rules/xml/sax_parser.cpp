#include "rules/xml/sax_parser.h"

#include <new>
#include <string>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/kept_sax_reader.h"
#include "platform/xml_library.h"

namespace zelvarrules_52_0 {

namespace {

// Entity expansions one document may cause; far above what a payload uses.
constexpr XMLSize_t kEntityExpansionLimit = 10000;

// One manager for every reader: the parser only reads its limit, so sharing it across threads
// is safe; it lives as long as the process, longer than the readers of the threads.
struct Sicherheit : xercesc::SecurityManager {
  Sicherheit() { setEntityExpansionLimit(kEntityExpansionLimit); }
};

xercesc::SecurityManager& sicherheit() {
  static Sicherheit manager;
  return manager;
}

std::unique_ptr<xercesc::SAX2XMLReader> neuerReader() {
  using xercesc::XMLUni;
  std::unique_ptr<xercesc::SAX2XMLReader> reader(
      xercesc::XMLReaderFactory::createXMLReader(xercesc::XMLPlatformUtils::fgMemoryManager));
  reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
  reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader->setProperty(XMLUni::fgXercesSecurityManager, &sicherheit());
  return reader;
}

// The reader the parsers of this thread reuse.
ivra::platform::KeptSaxReader& aufbewahrt() {
  thread_local ivra::platform::KeptSaxReader slot;
  return slot;
}

}  // namespace

SaxParser::SaxParser(xercesc::DefaultHandler& handler) : leihe_(aufbewahrt()) {
  ivra::platform::ensureXercesInitialized();
  std::unique_ptr<xercesc::SAX2XMLReader>& reader = leihe_.reader();
  try {
    if (!reader) reader = neuerReader();
  } catch (const xercesc::OutOfMemoryException&) {
    throw std::bad_alloc();
  }
  reader->setContentHandler(&handler);
  reader->setErrorHandler(&handler);
}

SaxParser::~SaxParser() {
  std::unique_ptr<xercesc::SAX2XMLReader>& reader = leihe_.reader();
  reader->setContentHandler(nullptr);
  reader->setErrorHandler(nullptr);
}

std::string SaxParser::parse(const xercesc::InputSource& source, std::size_t laenge) {
  leihe_.count(laenge);
  try {
    leihe_.reader()->parse(source);
    return std::string();
  } catch (const xercesc::SAXException& e) {
    // A fatal error of the document or the handler's own end of the parse: the parser's
    // clean-up has reset the reader.
    return UniversalStringTranscoder().transcode(e.getMessage());
  } catch (const xercesc::OutOfMemoryException&) {
    leihe_.abandon();
    throw std::bad_alloc();
  } catch (const std::bad_alloc&) {
    leihe_.abandon();
    throw;
  } catch (const xercesc::XMLException& e) {
    leihe_.abandon();
    return UniversalStringTranscoder().transcode(e.getMessage());
  } catch (...) {
    leihe_.abandon();
    return "Unexpected Exception\n";
  }
}

ProtokollierenderSaxHandler::ProtokollierenderSaxHandler(ILogger* logger) : logger_(logger) {}

void ProtokollierenderSaxHandler::warning(const xercesc::SAXParseException& e) {
  if (logger_->isWarnEnabled()) logger_->warn(transcoder_.transcode(e.getMessage()));
}

void ProtokollierenderSaxHandler::error(const xercesc::SAXParseException& e) {
  if (logger_->isErrorEnabled()) logger_->error(transcoder_.transcode(e.getMessage()));
}

void ProtokollierenderSaxHandler::betreteElement() {
  if (++offeneElemente_ <= kMaxVerschachtelungstiefe) return;
  const std::string meldung = "Das Dokument ist tiefer als " +
                              std::to_string(kMaxVerschachtelungstiefe) +
                              " Ebenen verschachtelt und wird nicht gelesen";
  if (logger_->isErrorEnabled()) logger_->error(meldung);
  throw xercesc::SAXException(meldung.c_str());
}

void ProtokollierenderSaxHandler::verlasseElement() {
  if (offeneElemente_ > 0) --offeneElemente_;
}

void ProtokollierenderSaxHandler::fatalError(const xercesc::SAXParseException& e) {
  error(e);
  throw xercesc::SAXParseException(e);
}

}  // namespace zelvarrules_52_0
