#include "rules/xml/exml_nutzdaten_handler.h"

#include <string_view>
#include <utility>
#include <xercesc/sax2/Attributes.hpp>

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
const XMLCh kVersion[] = u"version";
const XMLCh kArt[] = u"art";
const XMLCh kRabeId[] = u"rabeId";
const XMLCh kVerifikationsId[] = u"verifikationsId";
const XMLCh kAlias[] = u"alias";
const XMLCh kReferenzId[] = u"referenzId";
const XMLCh kXsiNamespace[] = u"http://www.w3.org/2001/XMLSchema-instance";

const XMLCh kNutzdatenXml[] = u"Nutzdaten";

bool gleich(const XMLCh* a, const XMLCh* b) {
  if (a == nullptr || b == nullptr) return a == b;
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

}  // namespace

EXMLNutzdatenHandler::EXMLNutzdatenHandler(EXMLLeseEinstellungen einstellungen,
                                           const XMLReaderErgebnis& ergebnis, ILogger* logger,
                                           std::vector<Einlesefehler>& fehler)
    : ProtokollierenderSaxHandler(logger),
      einstellungen_(std::move(einstellungen)),
      ziele_(ergebnis),
      fehler_(fehler) {}

void EXMLNutzdatenHandler::melde(const EXMLFehlerInformation& fehler) {
  fehler_.push_back({fehler.key, fehler.text});
}

std::string EXMLNutzdatenHandler::attribut(const xercesc::Attributes& attrs, const XMLCh* name,
                                           bool& vorhanden) const {
  const XMLCh* wert = attrs.getValue(name);
  vorhanden = wert != nullptr;
  return transcoder_.transcode(wert);
}

void EXMLNutzdatenHandler::starteWurzel(const std::string& name, const xercesc::Attributes& attrs) {
  bool versionDa = false;
  bool artDa = false;
  const std::string version = attribut(attrs, kVersion, versionDa);
  const std::string art = attribut(attrs, kArt, artDa);
  XMLSize_t erkannt = 0;
  if (versionDa) {
    ziele_.SteuerungsInformation->setVersion(version);
    erkannt = 1;
  }
  std::string datenart;
  if (artDa) {
    datenart = art;
    ++erkannt;
  } else if (!einstellungen_.defaultDatenart.empty() &&
             (einstellungen_.rootAsLevel || !einstellungen_.datenartSwitch.empty())) {
    datenart = einstellungen_.defaultDatenart;
  } else {
    datenart = name;
  }
  if (!versionDa || version.empty()) melde(EXMLFehlerInformation::kVersionNotSet);
  ziele_.SteuerungsInformation->setDatenart(datenart);
  for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
    if (gleich(attrs.getURI(i), kXsiNamespace)) ++erkannt;
  }
  bool rabeIdDa = false;
  bool verifikationsIdDa = false;
  const std::string rabeId = attribut(attrs, kRabeId, rabeIdDa);
  const std::string verifikationsId = attribut(attrs, kVerifikationsId, verifikationsIdDa);
  erkannt += (rabeIdDa ? 1 : 0) + (verifikationsIdDa ? 1 : 0);
  if (einstellungen_.readRabeDaten && ziele_.RabeDaten != nullptr) {
    if (!rabeId.empty()) ziele_.RabeDaten->setRabeId(rabeId);
    if (!verifikationsId.empty()) ziele_.RabeDaten->setVerifikationsId(verifikationsId);
  }
  wurzelAusstehend_ = false;
  if (erkannt < attrs.getLength()) melde(EXMLFehlerInformation::kInvalidAttributesPresent);
}

void EXMLNutzdatenHandler::startElement(const XMLCh* const, const XMLCh* const localname,
                                        const XMLCh* const, const xercesc::Attributes& attrs) {
  betreteElement();
  text_.clear();
  if (gleich(localname, kNutzdatenXml)) return;
  std::string name = transcoder_.transcode(localname);
  const bool anhaenge = name == kAnhaenge;
  blattOffen_ = true;
  if (wurzelAusstehend_) {
    starteWurzel(name, attrs);
    if (!einstellungen_.rootAsLevel) return;
    if (!anhaenge && !einstellungen_.rootElementName.empty()) {
      name = einstellungen_.rootElementName;
    }
  } else if (!anhaenge) {
    bool aliasDa = false;
    bool referenzIdDa = false;
    std::string alias = attribut(attrs, kAlias, aliasDa);
    std::string referenzId = attribut(attrs, kReferenzId, referenzIdDa);
    alias_ = aliasDa ? std::optional<std::string>(std::move(alias)) : std::nullopt;
    referenzId_ = referenzIdDa ? std::optional<std::string>(std::move(referenzId)) : std::nullopt;
    const XMLSize_t erkannt = (aliasDa ? 1 : 0) + (referenzIdDa ? 1 : 0);
    if (erkannt < attrs.getLength()) melde(EXMLFehlerInformation::kInvalidAttributesPresent);
  }
  if (anhaenge) {
    bool versionDa = false;
    const std::string version = attribut(attrs, kVersion, versionDa);
    if (!versionDa || version.empty()) {
      melde(EXMLFehlerInformation::kAnhaengeVersionNotSet);
    } else if (attrs.getLength() < 2) {
      ziele_.SteuerungsInformation->setAnhaengeVersion(version);
    } else {
      melde(EXMLFehlerInformation::kInvalidAttributesPresent);
    }
  }
  // The occurrence number counts the siblings of the same name under the open parent.
  auto& geschwister = ebenen_.empty() ? oberste_ : ebenen_.back().kinder;
  auto gefunden = geschwister.find(name);
  if (gefunden == geschwister.end()) gefunden = geschwister.emplace(name, 0).first;
  indices_.push_back(++gefunden->second);
  pfad_ += '/';
  ebenen_.push_back(Ebene{pfad_.size(), {}});
  pfad_ += name;
}

void EXMLNutzdatenHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
  transcoder_.appendTo(text_, chars, length);
}

std::string_view EXMLNutzdatenHandler::ersterName() const {
  const std::size_t anfang = ebenen_.front().pfadLaenge;
  const std::size_t ende = ebenen_.size() > 1 ? ebenen_[1].pfadLaenge - 1 : pfad_.size();
  return std::string_view(pfad_).substr(anfang, ende - anfang);
}

void EXMLNutzdatenHandler::speichereBlatt(std::string wert) {
  if (ebenen_.empty()) return;
  const std::string& anhaengeVersion = ziele_.SteuerungsInformation->getAnhaengeVersion();
  if (!anhaengeVersion.empty() && anhaengeVersion != "1" && ersterName() == kAnhaenge) {
    std::vector<int> eingeschoben = indices_;
    eingeschoben.insert(eingeschoben.begin() + 1, 1);
    blatt_.setze(std::string("/") + kAnhaenge + pfad_, eingeschoben);
  } else {
    blatt_.setze(pfad_, indices_);
  }
  const std::string& pfad = blatt_.getName();
  const std::vector<int>& indices = blatt_.getIndices();
  if (logger_->isDebugEnabled()) {
    std::vector<std::string> gezeigt;
    for (std::size_t i = 0; i < ebenen_.size() && i < indices.size(); ++i) {
      gezeigt.push_back(intToString(indices[i]));
    }
    logger_->debug("Fuege Element '" + pfad + "' mit Indices [" + join(gezeigt, ',') +
                   "] und Wert hinzu.");
  }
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
  verlasseElement();
  if (gleich(localname, kNutzdatenXml)) return;
  if (blattOffen_) speichereBlatt(std::move(text_));
  blattOffen_ = false;
  text_.clear();
  alias_.reset();
  referenzId_.reset();
  if (ebenen_.empty()) return;
  // The counts of this element's children go with it.
  pfad_.resize(ebenen_.back().pfadLaenge - 1);
  ebenen_.pop_back();
  indices_.pop_back();
}

}  // namespace zelvarrules_52_0
