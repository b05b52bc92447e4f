/*
 * Builds field values from a stream of start tags, text and end tags. A start tag extends the
 * path, its occurrence numbers and the stack of open elements together; text gathers in one
 * buffer; the end tag stores that buffer for a leaf and then takes its level off again. The first
 * element other than Nutzdaten is the root, whose attributes set version and kind. pfad_, indices_
 * and ebenen_ change in step, and blatt_, alias_ and referenzId_ serve one leaf at a time.
 */
#include "rules/xml/exml_nutzdaten_handler.h"

#include <string_view>
#include <utility>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/util/XMLString.hpp>

#include "rules/core/string_utils.h"
#include "rules/xml/exml_identifier_impl.h"

namespace zelvarrules_52_0 {

const EXMLFehlerInformation EXMLFehlerInformation::kVersionNotSet = {
    "The version information for the model is not set.", "VersionNotSet"};
const EXMLFehlerInformation EXMLFehlerInformation::kInvalidAttributesPresent = {
    "There are XML elements with additional invalid attributes.", "InvalidAttributesPresent"};
const EXMLFehlerInformation EXMLFehlerInformation::kAnhaengeVersionNotSet = {
    "The version for the root group 'Anhaenge' is not set.", "AnhaengeVersionNotSet"};

namespace {

const char kNutzdaten[] = "Nutzdaten";
const char kAnhaenge[] = "Anhaenge";
const char kVersion[] = "version";
const char kArt[] = "art";
const char kRabeId[] = "rabeId";
const char kVerifikationsId[] = "verifikationsId";
const char kAlias[] = "alias";
const char kReferenzId[] = "referenzId";
// Different child names of one element that are looked up one by one; a payload element has
// at most a few dozen.
constexpr std::size_t kFlacheGeschwister = 32;

const XMLCh kXsiNamespace[] = u"http://www.w3.org/2001/XMLSchema-instance";

bool gleich(const XMLCh* a, const XMLCh* b) {
  if (a == nullptr || b == nullptr) return a == b;
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// The value of the first attribute of that name; "" and vorhanden false when there is none.
std::string attribut(const EXMLAttribut* attribute, std::size_t anzahl, std::string_view name,
                     bool& vorhanden) {
  for (std::size_t i = 0; i < anzahl; ++i) {
    if (attribute[i].name != name) continue;
    vorhanden = true;
    return std::string(attribute[i].wert);
  }
  vorhanden = false;
  return std::string();
}

}  // namespace

EXMLNutzdatenHandler::EXMLNutzdatenHandler(EXMLLeseEinstellungen einstellungen,
                                           const XMLReaderErgebnis& ergebnis, ILogger* logger,
                                           std::vector<Einlesefehler>& fehler)
    : ProtokollierenderSaxHandler(logger),
      einstellungen_(std::move(einstellungen)),
      ziele_(ergebnis),
      fehler_(fehler),
      debug_(logger->isDebugEnabled()) {}

void EXMLNutzdatenHandler::melde(const EXMLFehlerInformation& fehler) {
  fehler_.push_back({fehler.key, fehler.text});
}

// Takes the root's attributes and counts the recognised ones in erkannt; a count below anzahl
// means a foreign attribute. With version, art, xsi:schemaLocation and foo, 3 of 4 are recognised
// and one problem is reported, however many are foreign.
void EXMLNutzdatenHandler::starteWurzel(std::string_view name, const EXMLAttribut* attribute,
                                        std::size_t anzahl) {
  bool versionDa = false;
  bool artDa = false;
  const std::string version = attribut(attribute, anzahl, kVersion, versionDa);
  const std::string art = attribut(attribute, anzahl, kArt, artDa);
  std::size_t erkannt = 0;
  if (versionDa) {
    ziele_.SteuerungsInformation->setVersion(version);
    erkannt = 1;
  }
  std::string datenart;
  // An art attribute wins even when empty. Otherwise a configured default applies, provided
  // rootAsLevel or datenartSwitch is set, and failing that the root element's own name.
  if (artDa) {
    datenart = art;
    ++erkannt;
  } else if (!einstellungen_.defaultDatenart.empty() &&
             (einstellungen_.rootAsLevel || !einstellungen_.datenartSwitch.empty())) {
    datenart = einstellungen_.defaultDatenart;
  } else {
    datenart = std::string(name);
  }
  if (!versionDa || version.empty()) melde(EXMLFehlerInformation::kVersionNotSet);
  ziele_.SteuerungsInformation->setDatenart(datenart);
  for (std::size_t i = 0; i < anzahl; ++i) {
    if (attribute[i].schemaInstanz) ++erkannt;
  }
  bool rabeIdDa = false;
  bool verifikationsIdDa = false;
  const std::string rabeId = attribut(attribute, anzahl, kRabeId, rabeIdDa);
  const std::string verifikationsId =
      attribut(attribute, anzahl, kVerifikationsId, verifikationsIdDa);
  // Both count as recognised even if reference data is not read, so they raise no problem then.
  erkannt += (rabeIdDa ? 1 : 0) + (verifikationsIdDa ? 1 : 0);
  if (einstellungen_.readRabeDaten && ziele_.RabeDaten != nullptr) {
    if (!rabeId.empty()) ziele_.RabeDaten->setRabeId(rabeId);
    if (!verifikationsId.empty()) ziele_.RabeDaten->setVerifikationsId(verifikationsId);
  }
  wurzelAusstehend_ = false;
  if (erkannt < anzahl) melde(EXMLFehlerInformation::kInvalidAttributesPresent);
}

void EXMLNutzdatenHandler::startElement(const XMLCh* const, const XMLCh* const localname,
                                        const XMLCh* const, const xercesc::Attributes& attrs) {
  const XMLSize_t anzahl = attrs.getLength();
  // Attribute i has its name at 2 * i and its value at 2 * i + 1. The vector does not shrink, so
  // later entries may hold texts of earlier tags.
  if (attributTexte_.size() < 2 * anzahl) attributTexte_.resize(2 * anzahl);
  for (XMLSize_t i = 0; i < anzahl; ++i) {
    std::string& name = attributTexte_[2 * i];
    std::string& wert = attributTexte_[2 * i + 1];
    name.clear();
    wert.clear();
    const XMLCh* qname = attrs.getQName(i);
    const XMLCh* value = attrs.getValue(i);
    transcoder_.appendTo(name, qname, xercesc::XMLString::stringLen(qname));
    transcoder_.appendTo(wert, value, xercesc::XMLString::stringLen(value));
  }
  // The views are taken once every text has its final place.
  attributListe_.clear();
  for (XMLSize_t i = 0; i < anzahl; ++i) {
    attributListe_.push_back(EXMLAttribut{attributTexte_[2 * i], attributTexte_[2 * i + 1],
                                          gleich(attrs.getURI(i), kXsiNamespace)});
  }
  elementName_.clear();
  transcoder_.appendTo(elementName_, localname, xercesc::XMLString::stringLen(localname));
  beginneElement(elementName_, attributListe_.data(), anzahl);
}

void EXMLNutzdatenHandler::beginneElement(std::string_view elementName,
                                          const EXMLAttribut* attribute, std::size_t anzahl) {
  // Runs before the Nutzdaten exit, as verlasseElement does in beendeElement, so that the two stay
  // paired.
  betreteElement();
  // Text before a child element is dropped: if A holds the text x and then a child B with y, /A/B
  // gets y and A stores nothing.
  text_.clear();
  // Nutzdaten adds no level and leaves wurzelAusstehend_ alone, so the first element inside an
  // outer Nutzdaten is still treated as the root.
  if (elementName == kNutzdaten) return;
  std::string_view name = elementName;
  const bool anhaenge = name == kAnhaenge;
  blattOffen_ = true;
  if (wurzelAusstehend_) {
    starteWurzel(name, attribute, anzahl);
    // Without rootAsLevel the root stays off the path: a child A of root R is stored as /A, not
    // /R/A, and is counted in oberste_.
    if (!einstellungen_.rootAsLevel) return;
    if (!anhaenge && !einstellungen_.rootElementName.empty()) {
      name = einstellungen_.rootElementName;
    }
  } else if (!anhaenge) {
    bool aliasDa = false;
    bool referenzIdDa = false;
    std::string alias = attribut(attribute, anzahl, kAlias, aliasDa);
    std::string referenzId = attribut(attribute, anzahl, kReferenzId, referenzIdDa);
    alias_ = aliasDa ? std::optional<std::string>(std::move(alias)) : std::nullopt;
    referenzId_ = referenzIdDa ? std::optional<std::string>(std::move(referenzId)) : std::nullopt;
    const std::size_t erkannt = (aliasDa ? 1 : 0) + (referenzIdDa ? 1 : 0);
    if (erkannt < anzahl) melde(EXMLFehlerInformation::kInvalidAttributesPresent);
  }
  // The version is accepted when it is the sole attribute; with a second one the target is left
  // unchanged and the problem reported. speichereBlatt later reads the version to choose the form
  // of the path.
  if (anhaenge) {
    bool versionDa = false;
    const std::string version = attribut(attribute, anzahl, kVersion, versionDa);
    if (!versionDa || version.empty()) {
      melde(EXMLFehlerInformation::kAnhaengeVersionNotSet);
    } else if (anzahl < 2) {
      ziele_.SteuerungsInformation->setAnhaengeVersion(version);
    } else {
      melde(EXMLFehlerInformation::kInvalidAttributesPresent);
    }
  }
  // The occurrence number counts the siblings of the same name under the open parent.
  indices_.push_back(zaehle(ebenen_.empty() ? oberste_ : ebenen_.back().kinder, name));
  pfad_ += '/';
  Ebene ebene{pfad_.size(), {}};
  ebene.kinder.anfang = kinderZahl_;
  ebenen_.push_back(std::move(ebene));
  pfad_ += name;
}

int EXMLNutzdatenHandler::zaehle(Geschwister& g, std::string_view name) {
  if (g.viele) {
    auto gefunden = g.viele->find(name);
    if (gefunden == g.viele->end()) gefunden = g.viele->emplace(std::string(name), 0).first;
    return ++gefunden->second;
  }
  for (std::size_t k = g.anfang; k < kinderZahl_; ++k) {
    Kind& kind = kinder_[k];
    if (kind.name == name) return ++kind.anzahl;
  }
  // The 33rd different name moves the counts into a map and gives the entries in kinder_ back; g
  // stays with the map from then on.
  if (kinderZahl_ - g.anfang >= kFlacheGeschwister) {
    g.viele = std::make_unique<std::map<std::string, int, std::less<>>>();
    for (std::size_t k = g.anfang; k < kinderZahl_; ++k) {
      g.viele->emplace(kinder_[k].name, kinder_[k].anzahl);
    }
    kinderZahl_ = g.anfang;
    return ++g.viele->emplace(std::string(name), 0).first->second;
  }
  if (kinderZahl_ == kinder_.size()) kinder_.emplace_back();
  Kind& kind = kinder_[kinderZahl_++];
  kind.name.assign(name);
  kind.anzahl = 1;
  return 1;
}

void EXMLNutzdatenHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
  transcoder_.appendTo(text_, chars, length);
}

// Reads the name out of pfad_ by position: in /Anhaenge/B the first level starts at 1 and the
// second at 10, so the 8 characters from 1 are taken and the slash before B is left out.
std::string_view EXMLNutzdatenHandler::ersterName() const {
  const std::size_t anfang = ebenen_.front().pfadLaenge;
  const std::size_t ende = ebenen_.size() > 1 ? ebenen_[1].pfadLaenge - 1 : pfad_.size();
  return std::string_view(pfad_).substr(anfang, ende - anfang);
}

void EXMLNutzdatenHandler::speichereBlatt(std::string wert) {
  // A root kept off the path and without children arrives here with no level, and its text is not
  // stored.
  if (ebenen_.empty()) return;
  const std::string& anhaengeVersion = ziele_.SteuerungsInformation->getAnhaengeVersion();
  // For a version other than "1", leaves under Anhaenge get a second Anhaenge level with index 1:
  // /Anhaenge/B with 1,3 becomes /Anhaenge/Anhaenge/B with 1,1,3. The insert at begin() + 1 needs
  // at least one index, which the check for an empty ebenen_ ensures.
  if (!anhaengeVersion.empty() && anhaengeVersion != "1" && ersterName() == kAnhaenge) {
    std::vector<int> eingeschoben = indices_;
    eingeschoben.insert(eingeschoben.begin() + 1, 1);
    blatt_.setze(std::string("/") + kAnhaenge + pfad_, eingeschoben);
  } else {
    blatt_.setze(pfad_, indices_);
  }
  const std::string& pfad = blatt_.getName();
  const std::vector<int>& indices = blatt_.getIndices();
  if (debug_) {
    std::vector<std::string> gezeigt;
    for (std::size_t i = 0; i < ebenen_.size() && i < indices.size(); ++i) {
      gezeigt.push_back(intToString(indices[i]));
    }
    logger_->debug("Fuege Element '" + pfad + "' mit Indices [" + join(gezeigt, ',') +
                   "] und Wert hinzu.");
  }
  // blatt_ is overwritten by the next leaf, so a target that wants to keep the identifier has to
  // clone it. The targets get the same one, which ties alias and reference id to the value.
  const EXMLIdentifierImpl& identifier = blatt_;
  ziele_.Daten->addWert(&identifier, std::move(wert));
  if (ziele_.Aliasdaten != nullptr && alias_ && !alias_->empty()) {
    ziele_.Aliasdaten->addWert(&identifier, *alias_);
  }
  if (einstellungen_.readRabeDaten && ziele_.RabeDaten != nullptr && referenzId_ &&
      !referenzId_->empty()) {
    ziele_.RabeDaten->setReferenzId(identifier, *referenzId_);
  }
}

void EXMLNutzdatenHandler::endElement(const XMLCh* const, const XMLCh* const localname,
                                      const XMLCh* const) {
  elementName_.clear();
  transcoder_.appendTo(elementName_, localname, xercesc::XMLString::stringLen(localname));
  beendeElement(elementName_);
}

void EXMLNutzdatenHandler::beendeElement(std::string_view name) {
  verlasseElement();
  if (name == kNutzdaten) return;
  // blattOffen_ is cleared by the first end tag after a start tag, so the parent's end tag stores
  // nothing. The move leaves text_ with unspecified content, hence the clear below.
  if (blattOffen_) speichereBlatt(std::move(text_));
  blattOffen_ = false;
  text_.clear();
  alias_.reset();
  referenzId_.reset();
  if (ebenen_.empty()) return;
  // The counts of this element's children go with it.
  pfad_.resize(ebenen_.back().pfadLaenge - 1);
  kinderZahl_ = ebenen_.back().kinder.anfang;
  ebenen_.pop_back();
  indices_.pop_back();
}

}  // namespace zelvarrules_52_0
