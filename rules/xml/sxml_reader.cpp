/*
 * Passes one payload string through a handler and a parser built for that call and turns a failed
 * parse into an exception. The handler writes to the caller's targets while the parser runs, so a
 * failure does not undo what it has stored. The parser reports a broken document as a returned
 * message rather than by throwing, and that message becomes the XMLException.
 */
#include "rules/xml/sxml_reader.h"

#include <boost/any.hpp>
#include <new>
#include <stdexcept>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "rules/xml/sax_parser.h"
#include "rules/xml/sxml_nutzdaten_handler.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace zelvarrules_52_0 {

namespace {

const char kSystemId[] = "dummy";

// A text value of the meta data; "" when the key holds nothing or no text.
std::string metaText(const IMetaDatenartVZApp& meta, const std::string& key) {
  // The pointer form of any_cast yields null for an empty value or another type instead of
  // throwing, so missing meta data cannot displace the XMLException being built.
  const std::string* text = boost::any_cast<std::string>(&meta.getWert(key));
  return text == nullptr ? std::string() : *text;
}

}  // namespace

SXMLReader::SXMLReader(const IMetaDatenartVZApp& meta, const SXMLElementTabelle& tabelle)
    : meta_(meta), tabelle_(tabelle) {}

SXMLReader::~SXMLReader() = default;

void SXMLReader::read(const std::string& xml, XMLReaderErgebnis& ergebnis, ILogger* logger,
                      std::vector<Einlesefehler>& fehler) const {
  if (ergebnis.Daten == nullptr) {
    throw std::invalid_argument("Uebergebene XMLReaderErgebnis#Daten darf nicht NULL sein");
  }
  // The whole payload goes into this line, so the level check also saves copying it when debug is
  // off.
  if (logger->isDebugEnabled()) logger->debug("Nutzdaten: " + xml);
  SXMLNutzdatenHandler handler(meta_, tabelle_, ergebnis, logger, fehler);
  SaxParser parser(handler);
  std::string meldung;
  try {
    const xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(xml.data()),
                                            xml.size(), kSystemId);
    meldung = parser.parse(quelle, xml.size());
  } catch (const xercesc::OutOfMemoryException&) {
    // Making the input source ran out of memory; the parse itself says so as std::bad_alloc.
    throw std::bad_alloc();
  }
  if (!meldung.empty()) {
    throw XMLException(metaText(meta_, "Anwendung"), metaText(meta_, "AppVersion"),
                       metaText(meta_, "Datenart"), "Fehler beim Parsen des S-XMLs: " + meldung);
  }
}

}  // namespace zelvarrules_52_0
