// SXMLNutzdatenHandler is the SAX handler behind SXMLReader: it finds every element and
// attribute of an S-XML payload in the form's element table by its namespaced XPath, stores
// field values under the field names of the table with indices taken from the occurrence
// numbers of the enclosing levels, and puts extra data into the caller's Zusatzdaten.
// SXMLFehlerInformation names one kind of data problem; its constants are process-wide and
// read-only. A handler is built for one read call; the table, meta data, targets, logger and
// error list are borrowed from that call.
// State is kept per open element and released at its end tag; a document nested deeper than
// kMaxVerschachtelungstiefe ends the parse at once.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rules/meta/meta_interfaces.h"
#include "rules/xml/sax_parser.h"
#include "rules/xml/sxml_element_info.h"
#include "rules/xml/xml_reader.h"

namespace zelvarrules_52_0 {

struct SXMLFehlerInformation {
  const char* key;
  const char* textPrefix;

  static const SXMLFehlerInformation kAttributImSchemaNichtDefiniert;
  static const SXMLFehlerInformation kElementImSchemaNichtDefiniert;
  static const SXMLFehlerInformation kElementWiederholungNichtErlaubt;
  static const SXMLFehlerInformation kIndexFuerFeldBereitsGesetzt;
  static const SXMLFehlerInformation kIndexFuerKontextBereitsGesetzt;
  static const SXMLFehlerInformation kIndexFuerMZIBereitsGesetzt;
  static const SXMLFehlerInformation kIndexFuerVordruckBereitsGesetzt;
  static const SXMLFehlerInformation kNichtAlleIndicesGesetzt;
};

class SXMLNutzdatenHandler : public ProtokollierenderSaxHandler {
 public:
  SXMLNutzdatenHandler(const IMetaDatenartVZApp& meta, const SXMLElementTabelle& tabelle,
                       const XMLReaderErgebnis& ergebnis, ILogger* logger,
                       std::vector<Einlesefehler>& fehler);

  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attrs) override;
  void characters(const XMLCh* const chars, const XMLSize_t length) override;
  void endElement(const XMLCh* const uri, const XMLCh* const localname,
                  const XMLCh* const qname) override;

 private:
  void melde(const SXMLFehlerInformation& fehler, const std::string& meldung);
  const SXMLElementInfo* zeile(std::string_view xpath) const;
  void zaehleVorkommen(std::string_view xpath);
  int& zaehler(std::string_view xpath);
  // The XPath of the open element (or attribute) at position k of the path, outermost 0.
  std::string_view offenerPfad(std::size_t k) const;
  void betrete(std::string_view schritt);
  void verlasse();
  std::vector<int> indices(const std::string& feld);
  std::vector<int> indicesK47DV(const std::string& feld);
  std::vector<int> indicesMZI(const std::string& feld);
  void speichereFeld(const std::string& feld, const std::string& wert);
  void speichereZusatzdaten(const std::string& xpath, const std::string& wert);

  const IMetaDatenartVZApp& meta_;
  XMLReaderErgebnis ziele_;
  std::vector<Einlesefehler>& fehler_;

  // Rows by the XPath their element has in a document (sequence groups by their own XPath).
  std::map<std::string, SXMLElementInfo, std::less<>> zeilen_;
  // Document XPath of a sequence member -> XPath of its group.
  std::map<std::string, std::string, std::less<>> sequenzVonMitglied_;
  // XPath of a group -> document XPaths of its members, in table order.
  std::map<std::string, std::vector<std::string>, std::less<>> mitgliederVonSequenz_;

  // One open element of the path: where its XPath ends in pfad_, and the last steps of the
  // children that ended under it (their counts go when it ends).
  struct Ebene {
    std::size_t ende;
    std::set<std::string, std::less<>> kinder;
  };
  // The XPath of the innermost open element; every open element's XPath is a prefix of it.
  std::string pfad_;
  std::vector<Ebene> ebenen_;
  std::map<std::string, int, std::less<>> vorkommen_;
  std::string zuletztBeendet_;
  bool wurzelAusstehend_ = true;
  bool blattOffen_ = false;
  std::string text_;
};

}  // namespace zelvarrules_52_0
