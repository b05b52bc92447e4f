#include "rules/xml/sax_parser.h"

#include <cstdint>
#include <string>
#include <utility>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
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

SaxParser::SaxParser(xercesc::DefaultHandler& handler) {
  ivra::platform::ensureXercesInitialized();
  reader_ = aufbewahrt().take(gelesen_);
  if (!reader_) reader_ = neuerReader();
  reader_->setContentHandler(&handler);
  reader_->setErrorHandler(&handler);
}

SaxParser::~SaxParser() {
  // A parse resets the reader before it returns, whichever way it ends.
  reader_->setContentHandler(nullptr);
  reader_->setErrorHandler(nullptr);
  aufbewahrt().keep(std::move(reader_), gelesen_);
}

std::string SaxParser::parse(const xercesc::InputSource& source, std::size_t laenge) {
  constexpr std::uint64_t kBudget = ivra::platform::KeptSaxReader::kBudget;
  gelesen_ = laenge > kBudget || gelesen_ > kBudget ? kLaengeUnbekannt : gelesen_ + laenge;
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
