/*
 * Chooses between two ways of feeding one handler: a direct read when istSchlicht accepts the
 * text, otherwise a SAX parse. read checks its arguments, builds a new handler for the call, lets
 * it fill the targets, and with debug on ends by logging which fields arrived. The reader keeps
 * its settings but nothing of a single read. Data problems go to the error list, while XML that
 * the parser rejects raises an exception.
 */
#include "rules/xml/exml_reader.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "rules/core/string_utils.h"
#include "rules/xml/exml_schlichtleser.h"
#include "rules/xml/mem_buf_sequence_input_source.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace zelvarrules_52_0 {

namespace {

const std::string kNutzdatenAuf = "<Nutzdaten>";
const std::string kNutzdatenZu = "</Nutzdaten>";

const XMLByte* alsBytes(const std::string& text) {
  return reinterpret_cast<const XMLByte*>(text.data());
}

// An index of -2 means none and gives "/[]"; 3 gives "/[3]".
std::string datensatzText(int datensatzIndex) {
  return "/[" + (datensatzIndex == -2 ? std::string() : intToString(datensatzIndex)) + "]";
}

}  // namespace

std::string identifierText(const IIdentifier& identifier) {
  std::vector<std::string> teile = split(identifier.getName(), '/');
  // A path that starts with a slash has an empty first part; it must go, or parts and indices
  // would be off by one.
  if (!teile.empty() && teile.front().empty()) teile.erase(teile.begin());
  const std::vector<int>& indices = identifier.getIndices();
  const std::size_t p = teile.size();
  const std::size_t n = indices.size();
  std::string text = datensatzText(identifier.getDatensatzIndex());
  // One index per part: /A/B with 1,3 gives /[]/A[1]/B[3] when there is no Datensatz index.
  if (p >= 2 && n >= 2 && n == p) {
    for (std::size_t i = 0; i < p; ++i) {
      text += "/" + teile[i] + "[" + intToString(indices[i]) + "]";
    }
  } else if (p >= 2 && n == 2) {
    // Two indices for three or more parts belong to the first and the last: /A/B/C with 4,7 gives
    // /A[4]/B[]/C[7] after the Datensatz part.
    for (std::size_t i = 0; i < p; ++i) {
      std::string index;
      if (i == 0) index = intToString(indices[0]);
      if (i == p - 1) index = intToString(indices[1]);
      text += "/" + teile[i] + "[" + index + "]";
    }
  } else {
    // The remaining cases are padded to the longer of the two lists: /A with 2,5 gives /A[2]/[5].
    for (std::size_t i = 0; i < std::max(p, n); ++i) {
      text += "/" + (i < p ? teile[i] : std::string()) + "[" +
              (i < n ? intToString(indices[i]) : std::string()) + "]";
    }
  }
  return text;
}

EXMLReader::EXMLReader(std::string defaultDatenart, std::string datenartSwitch, bool rootAsLevel,
                       std::string rootElementName, bool wrapInNutzdaten, bool readRabeDaten) {
  einstellungen_.defaultDatenart = std::move(defaultDatenart);
  einstellungen_.datenartSwitch = std::move(datenartSwitch);
  einstellungen_.rootAsLevel = rootAsLevel;
  einstellungen_.rootElementName = std::move(rootElementName);
  einstellungen_.wrapInNutzdaten = wrapInNutzdaten;
  einstellungen_.readRabeDaten = readRabeDaten;
}

EXMLReader::EXMLReader(bool rootAsLevel, bool readRabeDaten)
    : EXMLReader(std::string(), std::string(), rootAsLevel, std::string(), false, readRabeDaten) {}

EXMLReader::EXMLReader(bool rootAsLevel) : EXMLReader(rootAsLevel, false) {}

EXMLReader::~EXMLReader() = default;

void EXMLReader::read(const std::string& xml, XMLReaderErgebnis& ergebnis, ILogger* logger,
                      std::vector<Einlesefehler>& fehler) const {
  read(xml, ergebnis, logger, fehler, EXMLLesart::kSchlichtDirekt);
}

void EXMLReader::read(const std::string& xml, XMLReaderErgebnis& ergebnis, ILogger* logger,
                      std::vector<Einlesefehler>& fehler, EXMLLesart lesart) const {
  if (xml.empty()) {
    throw std::runtime_error("Die uebergebenen Nutzdaten duerfen nicht leer sein");
  }
  // The handler uses both targets without checking them. logger is not checked here and must not
  // be null.
  if (ergebnis.Daten == nullptr || ergebnis.SteuerungsInformation == nullptr) {
    throw std::invalid_argument("Der eXML-Reader braucht Daten und SteuerungsInformation als Ziel");
  }
  EXMLNutzdatenHandler handler(einstellungen_, ergebnis, logger, fehler);
  // The wrapping element would be one more thing to prove the same; the plug-in reads without.
  if (lesart == EXMLLesart::kSchlichtDirekt && !einstellungen_.wrapInNutzdaten &&
      istSchlicht(xml)) {
    leseSchlicht(xml, handler);
  } else {
    leseMitParser(xml, handler);
  }
  if (logger->isDebugEnabled()) schreibeErgebnis(ergebnis, *logger);
}

void EXMLReader::leseMitParser(const std::string& xml, EXMLNutzdatenHandler& handler) const {
  SaxParser parser(handler);
  std::string meldung;
  try {
    MemBufSequenceInputSource quelle(systemId_.c_str());
    if (einstellungen_.wrapInNutzdaten)
      quelle.appendBuffer(alsBytes(kNutzdatenAuf), kNutzdatenAuf.size());
    quelle.appendBuffer(alsBytes(xml), xml.size());
    if (einstellungen_.wrapInNutzdaten)
      quelle.appendBuffer(alsBytes(kNutzdatenZu), kNutzdatenZu.size());
    // laenge has to count every appended piece: a wrapped payload of 100 bytes gives 100 + 11 + 12
    // = 123.
    const std::size_t laenge =
        xml.size() +
        (einstellungen_.wrapInNutzdaten ? kNutzdatenAuf.size() + kNutzdatenZu.size() : 0);
    // An empty message means that the parse succeeded.
    meldung = parser.parse(quelle, laenge);
  } catch (const xercesc::OutOfMemoryException&) {
    // Making the input source ran out of memory; the parse itself says so as std::bad_alloc.
    throw std::bad_alloc();
  }
  // Values and problems handed over before the parse failed stay in the targets and the error
  // list.
  if (!meldung.empty()) {
    throw XMLException("", "", "", "Fehler beim Parsen des eXMLs: " + meldung);
  }
}

void EXMLReader::schreibeErgebnis(const XMLReaderErgebnis& ergebnis, ILogger& logger) const {
  std::string text;
  // A standard exception here must not spoil a finished read: the text built so far is logged with
  // the exception's message appended.
  try {
    const std::string datenart = ergebnis.SteuerungsInformation->getDatenart();
    const std::string version = ergebnis.SteuerungsInformation->getVersion();
    text = "Ergebnis des eXML-Readers (" + datenart + "_" + version + "): ";
    text += "<Testfall aktiv=\"ja\" nr=\"0\" beschreibung=\"Datenartversion laut eXML-Reader: " +
            datenart + "-" + version + "\" methodName=\"checkAll\"><Daten>";
    std::unique_ptr<IDatenIterator> it(ergebnis.Daten->createIterator());
    // This and the check in the loop raise into the catch below, so they end up in the log and not
    // at the caller.
    if (!it) throw std::runtime_error("Daten ohne Iterator");
    while (it->hasNext()) {
      const IIdentifier* identifier = it->getIdentifier();
      if (identifier == nullptr) throw std::runtime_error("Eintrag ohne Identifier");
      // Names and indices are listed, but no values.
      text += "<Feld name=\"" + identifierText(*identifier) + "\"/>";
      it->next();
    }
    text += "</Daten><Ergebnis></Ergebnis></Testfall>";
  } catch (const std::exception& e) {
    text += std::string("Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: ") + e.what();
  }
  logger.debug(text);
}

}  // namespace zelvarrules_52_0
