#include "rules/xml/sax_parser.h"

#include <string>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/xml_library.h"

namespace zelvarrules_52_0 {

namespace {
// Entity expansions one document may cause; far above what a payload uses.
constexpr XMLSize_t kEntityExpansionLimit = 10000;
}  // namespace

SaxParser::SaxParser(xercesc::DefaultHandler& handler) {
  ivra::platform::ensureXercesInitialized();
  using xercesc::XMLUni;
  sicherheit_ = std::make_unique<xercesc::SecurityManager>();
  sicherheit_->setEntityExpansionLimit(kEntityExpansionLimit);
  reader_.reset(
      xercesc::XMLReaderFactory::createXMLReader(xercesc::XMLPlatformUtils::fgMemoryManager));
  reader_->setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader_->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
  reader_->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader_->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader_->setProperty(XMLUni::fgXercesSecurityManager, sicherheit_.get());
  reader_->setContentHandler(&handler);
  reader_->setErrorHandler(&handler);
}

SaxParser::~SaxParser() {
  // The reader refers to the security manager until it is gone.
  reader_.reset();
}

std::string SaxParser::parse(const xercesc::InputSource& source) {
  try {
    reader_->parse(source);
    return std::string();
  } catch (const xercesc::XMLException& e) {
    return UniversalStringTranscoder().transcode(e.getMessage());
  } catch (const xercesc::SAXException& e) {
    return UniversalStringTranscoder().transcode(e.getMessage());
  } catch (...) {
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
