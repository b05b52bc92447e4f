/*
 * Turns field values and extra data into XML text by way of a sorted tree. write finds the table
 * row of each value, and blattZu walks that row's ancestor rows down from an artificial root,
 * creating or reusing one node per row and occurrence. The sort order of the tree, not the order
 * of the input, decides the output order. serialize then lets DomSchreiber copy the nodes into a
 * DOM fragment, where gaps in the occurrences become empty elements and sequence groups vanish.
 * Refused input raises std::invalid_argument before the first DOM object exists.
 */
#include "rules/xml/sxml_writer.h"

#include <boost/any.hpp>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/xml_library.h"
#include "rules/core/string_utils.h"
#include "rules/xml/universal_string_transcoder.h"

namespace zelvarrules_52_0 {

namespace {

using Zeilen = std::map<std::string, const SXMLElementInfo*>;

// Only the starting size of the output buffer in bytes; MemBufFormatTarget grows on demand, so
// longer fragments are not cut off.
constexpr XMLSize_t kAnfangsKapazitaet = 1023;
const XMLCh kLS[] = u"LS";
const XMLCh kUtf8[] = u"UTF-8";

// A row needs rows for its ancestors in the table too; a gap there surfaces here as
// std::invalid_argument while the tree is built.
const SXMLElementInfo& zeileZu(const Zeilen& zeilen, const std::string& xpath) {
  const auto gefunden = zeilen.find(xpath);
  if (gefunden == zeilen.end()) {
    throw std::invalid_argument("Fuer den XPath '" + xpath + "' ist keine Zeile modelliert.");
  }
  return *gefunden->second;
}

// ebene counts from 0. For the indices {1, 1, 2, 1}, level 2 gives 2 and level 4 throws; a missing
// index is refused, not taken as 1.
int indexAn(const IIdentifier& identifier, int ebene) {
  const std::vector<int>& indices = identifier.getIndices();
  if (ebene < 0 || static_cast<std::size_t>(ebene) >= indices.size()) {
    throw std::invalid_argument("Fuer das Feld '" + identifier.getName() +
                                "' fehlt der Index der Ebene " + intToString(ebene) + ".");
  }
  return indices[static_cast<std::size_t>(ebene)];
}

// The search for a slash starts behind the first closing brace, because a namespace URI may hold
// slashes itself: /{urn:a/b}:A has one step, /{}:A/{}:Z has two.
bool hatEinenSchritt(const std::string& xpath) {
  const std::size_t zu = xpath.find('}');
  return zu == std::string::npos || xpath.find('/', zu) == std::string::npos;
}

// Picks the index that belongs to this row, which is the field's own row or one of its ancestors.
// For /A/S/U/Kz with {1, 1, 2, 1}, the row of U reads level 2 and gets occurrence 2, while Kz
// reads level 3 and gets 1. Rows with a single step are fixed at 1, whatever the first index says.
int vorkommen(const SXMLElementInfo& zeile, const IIdentifier& identifier, bool mzi) {
  if (hatEinenSchritt(zeile.xpath)) return 1;
  // In this mode only rows of kind V and rows flagged isMzi follow an index, so values that differ
  // elsewhere land on the same node.
  if (mzi) {
    if (zeile.kind == 'V') return indexAn(identifier, 0);
    if (zeile.isMzi) return indexAn(identifier, 1);
    return 1;
  }
  // An S row needs both paths: write finds it by fieldPath, but its occurrence comes from
  // contextPath.
  switch (zeile.kind) {
    case 'F':
      return indexAn(identifier, sxmlEbene(zeile.fieldPath));
    case 'K':
    case 'S':
      return indexAn(identifier, sxmlEbene(zeile.contextPath));
    case 'V':
      return indexAn(identifier, 0);
    default:
      return 1;
  }
}

// The leaf of the row below the root, with every node on its way; occurrence gives the
// occurrence of each row on the way.
template <class Vorkommen>
InstanceNode& blattZu(InstanceNode& wurzel, const SXMLElementInfo& zeile, const Zeilen& nachXPath,
                      Vorkommen vorkommenVon) {
  InstanceNode* knoten = &wurzel;
  for (const std::string& praefix : sxmlVorfahrenPfade(zeile.xpath)) {
    const SXMLElementInfo& praefixZeile = zeileZu(nachXPath, praefix);
    // addChild returns the node already present when index and occurrence match. That is how two
    // fields of the same context occurrence end up in one element.
    knoten = &knoten->addChild(std::make_unique<InstanceNode>(
        praefixZeile.isSequence, praefixZeile.index, vorkommenVon(praefixZeile), praefix));
  }
  return knoten->addChild(std::make_unique<InstanceNode>(zeile.isSequence, zeile.index,
                                                         vorkommenVon(zeile), zeile.xpath));
}

// Gives the short form that an extra-data key may use: /{}:A/{}:@version becomes @version.
std::string nachLetztemDoppelpunkt(const std::string& xpath) {
  const std::size_t doppelpunkt = xpath.rfind(':');
  return doppelpunkt == std::string::npos ? xpath : xpath.substr(doppelpunkt + 1);
}

// Xerces objects are given back with release(), not delete, so std::unique_ptr needs its own
// deleter.
struct DomFreigabe {
  void operator()(xercesc::DOMDocument* p) const { p->release(); }
  void operator()(xercesc::DOMDocumentFragment* p) const { p->release(); }
  void operator()(xercesc::DOMLSSerializer* p) const { p->release(); }
  void operator()(xercesc::DOMLSOutput* p) const { p->release(); }
};

// Creates nodes in the given document, which owns them, so the plain pointers need no release
// here. Document and transcoder are borrowed and must outlive the object.
class DomSchreiber {
 public:
  DomSchreiber(xercesc::DOMDocument& dokument, const UniversalStringTranscoder& transcoder)
      : dokument_(dokument), transcoder_(transcoder) {}

  xercesc::DOMElement* element(const InstanceNode& knoten) const {
    return dokument_.createElementNS(x(knoten.getNamespaceURI()).c_str(),
                                     x(knoten.getLocalName()).c_str());
  }

  // Relies on children sorted by row and then by occurrence. letzterName and anzahl belong to one
  // call, so counting starts afresh in each element and each sequence group.
  void schreibeKinder(const InstanceNode& knoten, xercesc::DOMElement& ziel) const {
    std::string letzterName;
    int anzahl = 0;
    for (const std::unique_ptr<InstanceNode>& kind : knoten.getChildren()) {
      if (kind->isSequence()) {
        // The group's occurrence is not looked at: a missing group leaves no trace, unlike a
        // missing element.
        schreibeKinder(*kind, ziel);
      } else if (kind->isAttribute()) {
        xercesc::DOMAttr* attribut = dokument_.createAttributeNS(x(kind->getNamespaceURI()).c_str(),
                                                                 x(kind->getLocalName()).c_str());
        if (!kind->getValue().empty()) attribut->setValue(x(kind->getValue()).c_str());
        ziel.setAttributeNodeNS(attribut);
      } else {
        if (kind->getXPath() != letzterName) {
          letzterName = kind->getXPath();
          anzahl = 0;
        }
        // Fills the gap before this occurrence. With occurrences 1 and 3, the first pass goes from
        // 0 to 1 and adds nothing; the second starts at 2, adds one empty element and stops at 3.
        for (++anzahl; anzahl < kind->getOccurrence(); ++anzahl) ziel.appendChild(element(*kind));
        xercesc::DOMElement* neu = element(*kind);
        if (!kind->getValue().empty()) {
          // The text goes in unescaped, because the serialiser replaces special characters;
          // escaping here would do it twice.
          neu->appendChild(dokument_.createTextNode(x(kind->getValue()).c_str()));
        }
        schreibeKinder(*kind, *neu);
        ziel.appendChild(neu);
        anzahl = kind->getOccurrence();
      }
    }
  }

 private:
  std::u16string x(const std::string& text) const { return transcoder_.transcode(text); }

  xercesc::DOMDocument& dokument_;
  const UniversalStringTranscoder& transcoder_;
};

}  // namespace

SXMLWriter::SXMLWriter(const IMetaDatenartVZApp& meta, const SXMLElementTabelle& tabelle)
    : meta_(meta), tabelle_(tabelle) {}

SXMLWriter::~SXMLWriter() = default;

// Extra data is added after the fields and with occurrence 1, so it replaces a field value that
// sits on the same node.
std::string SXMLWriter::write(const IDaten& daten,
                              const std::map<std::string, std::string>& zusatzdaten,
                              const ISteuerungsInformation*, const XMLWriterModus& modus,
                              ILogger*) const {
  if (!modus.Vorsatz.empty()) {
    throw std::invalid_argument("Uebergebener XMLWriterModus#Vorsatz muss leer sein");
  }
  if (!modus.ErsetzeXMLSonderzeichen) {
    throw std::invalid_argument(
        "Uebergebener Wert fuer XMLWriterModus#ErsetzeXMLSonderzeichen muss true sein");
  }
  // Both maps point into tabelle_, and emplace keeps the first row when a path occurs twice.
  Zeilen nachXPath;
  Zeilen nachFeld;
  for (const SXMLElementInfo& zeile : tabelle_) {
    nachXPath.emplace(zeile.xpath, &zeile);
    if (zeile.kind == 'F' || zeile.kind == 'S') nachFeld.emplace(zeile.fieldPath, &zeile);
  }
  const bool mzi = !boost::any_cast<bool>(meta_.getWert("K47DV"));
  InstanceNode wurzel(false, std::numeric_limits<int>::min(), 1, "");

  const std::unique_ptr<IDatenIterator> it(daten.createIterator());
  for (; it->hasNext(); it->next()) {
    const IIdentifier* identifier = it->getIdentifier();
    const std::string wert = daten.getWert(identifier);
    // Comes before the meta data lookup, so an empty value passes silently even under an unknown
    // name.
    if (wert.empty()) continue;
    const std::string& name = identifier->getName();
    const IMetaFeld* feld =
        boost::any_cast<const IMetaFeld*>(meta_.getWertParams("MetaFeld", {boost::any(name)}));
    if (feld == nullptr) {
      throw std::invalid_argument("Die Feldkennung '" + name +
                                  "' ist nicht in den Metadaten modelliert.");
    }
    // Transient fields leave before the next two checks, so they need no row and may carry another
    // Datensatz index.
    if (boost::any_cast<bool>(feld->getWert("TransientField"))) continue;
    if (identifier->getDatensatzIndex() != -2) {
      throw std::invalid_argument("Fuer das Feld '" + name +
                                  "' darf kein Untersachbereich angegeben werden.");
    }
    const auto zeile = nachFeld.find(name);
    if (zeile == nachFeld.end()) {
      throw std::invalid_argument("Fuer das Feld '" + name +
                                  "' wurde keine Abbildung auf das XML-Schema modelliert.");
    }
    blattZu(wurzel, *zeile->second, nachXPath, [&](const SXMLElementInfo& z) {
      return vorkommen(z, *identifier, mzi);
    }).setValue(wert);
  }

  for (const auto& eintrag : zusatzdaten) {
    const std::string& key = eintrag.first;
    const SXMLElementInfo* treffer = nullptr;
    for (const SXMLElementInfo& zeile : tabelle_) {
      // A key matches as the whole XPath or as the last step. The search goes on after a hit,
      // since only the full pass shows that a short key names one row.
      if (zeile.xpath != key && nachLetztemDoppelpunkt(zeile.xpath) != key) continue;
      if (treffer != nullptr) {
        throw std::invalid_argument("Der als Zusatzdaten-Key angegebene Pseudo-XPath-Ausdruck '" +
                                    key + "' ist nicht eindeutig.");
      }
      treffer = &zeile;
    }
    if (treffer == nullptr) {
      throw std::invalid_argument("Der als Zusatzdaten-Key angegebene Pseudo-XPath-Ausdruck '" +
                                  key + "' aus den Zusatzdaten ist laut XML-Schema nicht gueltig.");
    }
    // Unlike in the loop above, an empty value is not skipped; it yields an empty element or
    // attribute.
    blattZu(wurzel, *treffer, nachXPath, [](const SXMLElementInfo&) {
      return 1;
    }).setValue(eintrag.second);
  }
  return serialize(wurzel);
}

std::string SXMLWriter::serialize(const InstanceNode& wurzel) {
  try {
    ivra::platform::ensureXercesInitialized();
    const UniversalStringTranscoder transcoder;
    xercesc::DOMImplementation* implementierung =
        xercesc::DOMImplementationRegistry::getDOMImplementation(kLS);
    if (implementierung == nullptr) throw std::runtime_error("keine DOM-Implementierung");
    // Declared before the fragment and the serialiser and so destroyed after them, since they work
    // with its nodes.
    const std::unique_ptr<xercesc::DOMDocument, DomFreigabe> dokument(
        implementierung->createDocument());
    // A fragment may hold several top-level elements, where a document allows one.
    const std::unique_ptr<xercesc::DOMDocumentFragment, DomFreigabe> fragment(
        dokument->createDocumentFragment());
    const DomSchreiber schreiber(*dokument, transcoder);
    for (const std::unique_ptr<InstanceNode>& kind : wurzel.getChildren()) {
      // Top-level nodes become elements without a look at their occurrence, so no gaps are filled
      // at this level.
      xercesc::DOMElement* element = schreiber.element(*kind);
      schreiber.schreibeKinder(*kind, *element);
      fragment->appendChild(element);
    }

    const std::unique_ptr<xercesc::DOMLSSerializer, DomFreigabe> serialisierer(
        implementierung->createLSSerializer());
    xercesc::DOMConfiguration* konfiguration = serialisierer->getDomConfig();
    konfiguration->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
    konfiguration->setParameter(xercesc::XMLUni::fgDOMXMLDeclaration, false);
    xercesc::MemBufFormatTarget ziel(kAnfangsKapazitaet);
    const std::unique_ptr<xercesc::DOMLSOutput, DomFreigabe> ausgabe(
        implementierung->createLSOutput());
    ausgabe->setEncoding(kUtf8);
    ausgabe->setByteStream(&ziel);
    serialisierer->write(fragment.get(), ausgabe.get());
    return std::string(reinterpret_cast<const char*>(ziel.getRawBuffer()), ziel.getLen());
  } catch (...) {
    // Xerces exceptions do not derive from std::exception, so it takes a catch-all to reach them;
    // the original cause is not passed on.
    throw std::runtime_error("Unerwarteter Fehler beim Erstellen des XML-Fragments.");
  }
}

}  // namespace zelvarrules_52_0
