#include "util/xml/secure_sax_reader.h"

#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/xml_library.h"

namespace ivra::util::xml {

using xercesc::XMLUni;

namespace {

// One manager for every reader: the parser only reads its limit, so sharing it across threads
// is safe, and it lives as long as the process.
xercesc::SecurityManager& securityManager() {
  static xercesc::SecurityManager manager;
  return manager;
}

}  // namespace

std::unique_ptr<xercesc::SAX2XMLReader> createSecureSaxReader() {
  ivra::platform::ensureXercesInitialized();
  std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
  reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
  reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
  reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader->setProperty(XMLUni::fgXercesSecurityManager, &securityManager());
  return reader;
}

}  // namespace ivra::util::xml
