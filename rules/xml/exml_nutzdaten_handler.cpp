#include "rules/xml/exml_nutzdaten_handler.h"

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

std::string EXMLNutzdatenHandler::stapelPfad() const { return "/" + join(stapel_, '/'); }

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
  text_.clear();
  const std::string lokalerName = transcoder_.transcode(localname);
  if (lokalerName == kNutzdaten) return;
  blattOffen_ = true;
  std::string name = lokalerName;
  if (wurzelAusstehend_) {
    starteWurzel(name, attrs);
    if (!einstellungen_.rootAsLevel) return;
    if (name != kAnhaenge && !einstellungen_.rootElementName.empty()) {
      name = einstellungen_.rootElementName;
    }
  } else if (lokalerName != kAnhaenge) {
    bool aliasDa = false;
    bool referenzIdDa = false;
    std::string alias = attribut(attrs, kAlias, aliasDa);
    std::string referenzId = attribut(attrs, kReferenzId, referenzIdDa);
    alias_ = aliasDa ? std::optional<std::string>(std::move(alias)) : std::nullopt;
    referenzId_ = referenzIdDa ? std::optional<std::string>(std::move(referenzId)) : std::nullopt;
    const XMLSize_t erkannt = (aliasDa ? 1 : 0) + (referenzIdDa ? 1 : 0);
    if (erkannt < attrs.getLength()) melde(EXMLFehlerInformation::kInvalidAttributesPresent);
  }
  if (lokalerName == kAnhaenge) {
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
  stapel_.push_back(name);
  const std::string pfad = stapelPfad();
  kindNamen_[pfad];
  auto gefunden = vorkommen_.find(pfad);
  if (gefunden == vorkommen_.end()) {
    vorkommen_.emplace(pfad, 1);
  } else {
    ++gefunden->second;
  }
}

void EXMLNutzdatenHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
  text_ += transcoder_.transcode(chars, length);
}

void EXMLNutzdatenHandler::speichereBlatt(const std::string& wert) {
  std::string pfad;
  std::vector<int> indices;
  std::string kumuliert;
  for (const std::string& name : stapel_) {
    kumuliert += "/" + name;
    auto gefunden = vorkommen_.find(kumuliert);
    if (gefunden != vorkommen_.end()) indices.push_back(gefunden->second);
  }
  pfad = kumuliert;
  if (indices.empty() || pfad.empty()) return;
  const std::string& anhaengeVersion = ziele_.SteuerungsInformation->getAnhaengeVersion();
  if (!anhaengeVersion.empty() && anhaengeVersion != "1" && stapel_.front() == kAnhaenge) {
    pfad = std::string("/") + kAnhaenge + pfad;
    indices.insert(indices.begin() + 1, 1);
  }
  if (logger_->isDebugEnabled()) {
    std::vector<std::string> gezeigt;
    for (std::size_t i = 0; i < stapel_.size() && i < indices.size(); ++i) {
      gezeigt.push_back(intToString(indices[i]));
    }
    logger_->debug("Fuege Element '" + pfad + "' mit Indices [" + join(gezeigt, ',') +
                   "] und Wert hinzu.");
  }
  const EXMLIdentifierImpl identifier(std::move(pfad), std::move(indices));
  ziele_.Daten->addWert(&identifier, wert);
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
  if (transcoder_.transcode(localname) == kNutzdaten) return;
  if (blattOffen_) speichereBlatt(text_);
  blattOffen_ = false;
  text_.clear();
  alias_.reset();
  referenzId_.reset();
  if (stapel_.empty()) return;
  const std::string beendet = stapelPfad();
  const std::string kind = stapel_.back();
  stapel_.pop_back();
  if (!stapel_.empty()) {
    auto eltern = kindNamen_.find(stapelPfad());
    if (eltern != kindNamen_.end()) eltern->second.insert(kind);
  }
  auto kinder = kindNamen_.find(beendet);
  if (kinder != kindNamen_.end()) {
    for (const std::string& c : kinder->second) vorkommen_.erase(beendet + "/" + c);
  }
}

}  // namespace zelvarrules_52_0
