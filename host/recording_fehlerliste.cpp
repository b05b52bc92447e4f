#include "host/recording_fehlerliste.h"

#include <algorithm>
#include <stdexcept>

namespace ivra::plugin2::host {

bool EintragsWerte::hat(const std::string& name) const {
  return std::any_of(texte.begin(), texte.end(),
                     [&](const auto& paar) { return paar.first == name; });
}

std::string EintragsWerte::wert(const std::string& name) const {
  for (auto it = texte.rbegin(); it != texte.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return std::string();
}

RecordingFehlerEintrag::~RecordingFehlerEintrag() = default;

void RecordingFehlerEintrag::setNutzdatenTicket(const std::string& w) {
  werte_.setze("NutzdatenTicket", w);
}
void RecordingFehlerEintrag::setFeldPfad(const std::string& w) { werte_.setze("FeldPfad", w); }
void RecordingFehlerEintrag::setFeldIndex(const std::string& w) { werte_.setze("FeldIndex", w); }
void RecordingFehlerEintrag::setErsterIndex(const std::string& w) {
  werte_.setze("ErsterIndex", w);
}
void RecordingFehlerEintrag::setDatensatzIndex(const std::string& w) {
  werte_.setze("DatensatzIndex", w);
}
void RecordingFehlerEintrag::setPrivateKennnummer(const std::string& w) {
  werte_.setze("PrivateKennnummer", w);
}
void RecordingFehlerEintrag::setVordruckZeilennummer(const std::string& w) {
  werte_.setze("VordruckZeilennummer", w);
}
void RecordingFehlerEintrag::setContainerWerte(const iface::ContainerWerte& w) {
  werte_.containerWerteGesetzt = true;
  werte_.containerWerte = w;
}
void RecordingFehlerEintrag::setRegelName(const std::string& w) { werte_.setze("RegelName", w); }
void RecordingFehlerEintrag::setFehlerId(const std::string& w) { werte_.setze("FehlerId", w); }
void RecordingFehlerEintrag::setText(const std::string& w) { werte_.setze("Text", w); }

RecordingFehlerliste::~RecordingFehlerliste() = default;

iface::IFehlerEintrag* RecordingFehlerliste::createEintrag() { return new RecordingFehlerEintrag; }

void RecordingFehlerliste::addKopie(const char* art, const iface::IFehlerEintrag& eintrag) {
  const auto* eigener = dynamic_cast<const RecordingFehlerEintrag*>(&eintrag);
  if (eigener == nullptr) {
    throw std::invalid_argument("Der Eintrag wurde nicht von dieser Fehlerliste erzeugt");
  }
  eintraege_.push_back(FehlerlistenEintrag{art, eigener->werte(), 0});
}

void RecordingFehlerliste::addFehler(const iface::IFehlerEintrag& eintrag) {
  addKopie("Fehler", eintrag);
}

void RecordingFehlerliste::addHinweis(const iface::IFehlerEintrag& eintrag) {
  addKopie("Hinweis", eintrag);
}

void RecordingFehlerliste::addRegelFehler(const std::string& nutzdatenTicket, int regelNummer,
                                          const std::string& text) {
  FehlerlistenEintrag e{"RegelFehler", {}, regelNummer};
  e.werte.setze("NutzdatenTicket", nutzdatenTicket);
  e.werte.setze("Text", text);
  eintraege_.push_back(std::move(e));
}

void RecordingFehlerliste::addRegelFehlerOhneText(const std::string& nutzdatenTicket,
                                                  int regelNummer) {
  FehlerlistenEintrag e{"RegelFehlerOhneText", {}, regelNummer};
  e.werte.setze("NutzdatenTicket", nutzdatenTicket);
  eintraege_.push_back(std::move(e));
}

void RecordingFehlerliste::addEintrag(
    const std::string& nutzdatenTicket, const std::string& feldPfad, const std::string& feldIndex,
    const std::string& ersterIndex, const std::string& datensatzIndex,
    const std::string& privateKennnummer, const std::string& vordruckZeilennummer,
    const iface::ContainerWerte& containerWerte, const std::string& regelName,
    const std::string& fehlerId, const std::string& text) {
  FehlerlistenEintrag e{"Eintrag", {}, 0};
  e.werte.setze("NutzdatenTicket", nutzdatenTicket);
  e.werte.setze("FeldPfad", feldPfad);
  e.werte.setze("FeldIndex", feldIndex);
  e.werte.setze("ErsterIndex", ersterIndex);
  e.werte.setze("DatensatzIndex", datensatzIndex);
  e.werte.setze("PrivateKennnummer", privateKennnummer);
  e.werte.setze("VordruckZeilennummer", vordruckZeilennummer);
  e.werte.containerWerteGesetzt = true;
  e.werte.containerWerte = containerWerte;
  e.werte.setze("RegelName", regelName);
  e.werte.setze("FehlerId", fehlerId);
  e.werte.setze("Text", text);
  eintraege_.push_back(std::move(e));
}

int RecordingFehlerliste::anzahl(const std::string& art) const {
  return static_cast<int>(std::count_if(eintraege_.begin(), eintraege_.end(),
                                        [&](const auto& e) { return e.art == art; }));
}

}  // namespace ivra::plugin2::host
