// EXMLNutzdatenHandler is the SAX handler behind EXMLReader: it turns every leaf element of an
// E-XML payload into one field value named by its element path, with the occurrence number of
// each element along the path as indices, and takes version, data kind, attachments version
// and reference data from the reserved attributes. Data problems go to the call's error list.
// The handler's logic works on UTF-8 (beginneElement, zeichen, beendeElement): the Xerces
// callbacks transcode and call it, and the direct read of plain payloads (exml_schlichtleser.h)
// calls it with the same names, values and attribute lists without a parser.
// Built for one read call; the targets, logger and error list are borrowed from that call.
// State is kept per open element and released at its end tag, so memory stays linear in the
// document; a document nested deeper than kMaxVerschachtelungstiefe ends the parse at once.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/xml/exml_identifier_impl.h"
#include "rules/xml/sax_parser.h"
#include "rules/xml/xml_reader.h"

namespace zelvarrules_52_0 {

// One kind of data problem of an E-XML payload.
struct EXMLFehlerInformation {
  const char* text;
  const char* key;

  static const EXMLFehlerInformation kVersionNotSet;
  static const EXMLFehlerInformation kInvalidAttributesPresent;
  static const EXMLFehlerInformation kAnhaengeVersionNotSet;
};

// One attribute of a start tag as the handler's core takes it: the qualified name and the
// value in UTF-8, and whether the attribute is in the schema-instance namespace. Namespace
// declarations are no attributes here, as the parser reports none of them.
struct EXMLAttribut {
  std::string_view name;
  std::string_view wert;
  bool schemaInstanz = false;
};

// The settings of an E-XML read (see EXMLReader).
struct EXMLLeseEinstellungen {
  std::string defaultDatenart;
  std::string datenartSwitch;
  bool rootAsLevel = false;
  std::string rootElementName;
  bool wrapInNutzdaten = false;
  bool readRabeDaten = false;
};

class EXMLNutzdatenHandler : public ProtokollierenderSaxHandler {
 public:
  EXMLNutzdatenHandler(EXMLLeseEinstellungen einstellungen, const XMLReaderErgebnis& ergebnis,
                       ILogger* logger, std::vector<Einlesefehler>& fehler);

  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attrs) override;
  void characters(const XMLCh* const chars, const XMLSize_t length) override;
  void endElement(const XMLCh* const uri, const XMLCh* const localname,
                  const XMLCh* const qname) override;

  // The core: a start tag by its local name with its attributes in the order written; the
  // character data up to the next tag, in chunks of any size; an end tag by its local name.
  void beginneElement(std::string_view name, const EXMLAttribut* attribute, std::size_t anzahl);
  void zeichen(std::string_view text) { text_.append(text); }
  void beendeElement(std::string_view name);

 private:
  void melde(const EXMLFehlerInformation& fehler);
  void starteWurzel(std::string_view name, const EXMLAttribut* attribute, std::size_t anzahl);
  void speichereBlatt(std::string wert);
  // The name of the outermost element on the path; ebenen_ must not be empty.
  std::string_view ersterName() const;

  // The occurrence counts of the child names of one open element, or of the elements without
  // open parent. The names of all open elements lie one after the other in kinder_, those of
  // the innermost last, so they cost no allocation once the capacity is there; an element with
  // many different child names counts them in a map instead, so that looking one up stays
  // cheap however many there are.
  struct Geschwister {
    std::size_t anfang = 0;  // first entry in kinder_
    std::unique_ptr<std::map<std::string, int, std::less<>>> viele;
  };
  struct Kind {
    std::string name;
    int anzahl = 0;
  };
  // The occurrence number of one more child of that name; g must be the innermost.
  int zaehle(Geschwister& g, std::string_view name);

  // One open element of the path: where its name starts in pfad_ (after its "/"), and how
  // often each child name occurred under it so far.
  struct Ebene {
    std::size_t pfadLaenge;
    Geschwister kinder;
  };

  EXMLLeseEinstellungen einstellungen_;
  XMLReaderErgebnis ziele_;
  std::vector<Einlesefehler>& fehler_;
  // Whether each stored leaf is logged: asked once for the read, not for every leaf.
  const bool debug_;

  bool wurzelAusstehend_ = true;
  bool blattOffen_ = false;
  std::size_t tiefe_ = 0;
  // The path of the open elements ("/A/B/C"), their occurrence numbers, and one Ebene per
  // open element; oberste_ counts the elements that have no open parent on the path.
  std::string pfad_;
  std::vector<int> indices_;
  std::vector<Ebene> ebenen_;
  Geschwister oberste_;
  // The child names counted under the open elements: the first kinderZahl_ entries; the
  // entries beyond keep their capacity for the next names.
  std::vector<Kind> kinder_;
  std::size_t kinderZahl_ = 0;
  std::optional<std::string> alias_;
  std::optional<std::string> referenzId_;
  std::string text_;
  // The identifier of the leaf being stored.
  EXMLIdentifierImpl blatt_{std::string(), std::vector<int>()};
  // The Xerces callbacks' names and attributes in UTF-8, kept for the capacity.
  std::string elementName_;
  std::vector<std::string> attributTexte_;
  std::vector<EXMLAttribut> attributListe_;
};

}  // namespace zelvarrules_52_0
