#include "host/recording_fehlerliste.h"

#include <algorithm>
#include <stdexcept>

namespace ivra::plugin2::host {
namespace {

const std::string kFeldNamen[] = {
    "NutzdatenTicket",      "FeldPfad",  "FeldIndex", "ErsterIndex", "DatensatzIndex",
    "PrivateKennnummer",    "VordruckZeilennummer", "RegelName", "FehlerId",    "Text",
};
constexpr std::size_t kFeldAnzahl = sizeof kFeldNamen / sizeof kFeldNamen[0];

// Reads the value at stelle of the record: its setter, where its bytes start and how many.
struct Wert {
  EintragsFeld feld;
  std::size_t anfang;
  std::size_t laenge;
};

Wert lies(const std::string& daten, std::size_t stelle) {
  Wert w{static_cast<EintragsFeld>(daten[stelle]), 0, 0};
  std::size_t k = stelle + 1;
  for (int schiebe = 0;; schiebe += 7) {
    const auto b = static_cast<unsigned char>(daten[k++]);
    w.laenge |= static_cast<std::size_t>(b & 0x7f) << schiebe;
    if ((b & 0x80) == 0) break;
  }
  w.anfang = k;
  return w;
}

// The setter of a name; false for a name no setter has.
bool feldVon(const std::string& name, EintragsFeld& feld) {
  for (std::size_t k = 0; k < kFeldAnzahl; ++k) {
    if (kFeldNamen[k] == name) {
      feld = static_cast<EintragsFeld>(k);
      return true;
    }
  }
  return false;
}

}  // namespace

const std::string& eintragsFeldName(EintragsFeld feld) {
  return kFeldNamen[static_cast<std::size_t>(feld)];
}

EintragsWerte::Texte::Paar EintragsWerte::Texte::const_iterator::operator*() const {
  const Wert w = lies(*daten_, stelle_);
  return {eintragsFeldName(w.feld), std::string_view(*daten_).substr(w.anfang, w.laenge)};
}

EintragsWerte::Texte::const_iterator& EintragsWerte::Texte::const_iterator::operator++() {
  const Wert w = lies(*daten_, stelle_);
  stelle_ = w.anfang + w.laenge;
  return *this;
}

EintragsFeld EintragsWerte::Texte::const_iterator::feld() const {
  return static_cast<EintragsFeld>((*daten_)[stelle_]);
}

void EintragsWerte::setze(EintragsFeld feld, const std::string& wert) {
  std::string& daten = texte.daten_;
  daten += static_cast<char>(feld);
  std::size_t rest = wert.size();
  do {
    const auto ziffer = static_cast<unsigned char>(rest & 0x7f);
    rest >>= 7;
    daten += static_cast<char>(rest != 0 ? ziffer | 0x80 : ziffer);
  } while (rest != 0);
  daten += wert;
}

bool EintragsWerte::hat(const std::string& name) const {
  EintragsFeld feld;
  if (!feldVon(name, feld)) return false;
  for (auto it = texte.begin(); it != texte.end(); ++it) {
    if (it.feld() == feld) return true;
  }
  return false;
}

std::string_view EintragsWerte::wertAnsicht(EintragsFeld feld) const {
  std::string_view letzter;
  for (auto it = texte.begin(); it != texte.end(); ++it) {
    if (it.feld() == feld) letzter = (*it).second;
  }
  return letzter;
}

std::string EintragsWerte::wert(const std::string& name) const {
  EintragsFeld feld;
  if (!feldVon(name, feld)) return std::string();
  return std::string(wertAnsicht(feld));
}

RecordingFehlerEintrag::~RecordingFehlerEintrag() = default;

void RecordingFehlerEintrag::setNutzdatenTicket(const std::string& w) {
  werte_.setze(EintragsFeld::kNutzdatenTicket, w);
}
void RecordingFehlerEintrag::setFeldPfad(const std::string& w) {
  werte_.setze(EintragsFeld::kFeldPfad, w);
}
void RecordingFehlerEintrag::setFeldIndex(const std::string& w) {
  werte_.setze(EintragsFeld::kFeldIndex, w);
}
void RecordingFehlerEintrag::setErsterIndex(const std::string& w) {
  werte_.setze(EintragsFeld::kErsterIndex, w);
}
void RecordingFehlerEintrag::setDatensatzIndex(const std::string& w) {
  werte_.setze(EintragsFeld::kDatensatzIndex, w);
}
void RecordingFehlerEintrag::setPrivateKennnummer(const std::string& w) {
  werte_.setze(EintragsFeld::kPrivateKennnummer, w);
}
void RecordingFehlerEintrag::setVordruckZeilennummer(const std::string& w) {
  werte_.setze(EintragsFeld::kVordruckZeilennummer, w);
}
void RecordingFehlerEintrag::setContainerWerte(const iface::ContainerWerte& w) {
  werte_.containerWerteGesetzt = true;
  werte_.containerWerte = w;
}
void RecordingFehlerEintrag::setRegelName(const std::string& w) {
  werte_.setze(EintragsFeld::kRegelName, w);
}
void RecordingFehlerEintrag::setFehlerId(const std::string& w) {
  werte_.setze(EintragsFeld::kFehlerId, w);
}
void RecordingFehlerEintrag::setText(const std::string& w) { werte_.setze(EintragsFeld::kText, w); }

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
  e.werte.setze(EintragsFeld::kNutzdatenTicket, nutzdatenTicket);
  e.werte.setze(EintragsFeld::kText, text);
  eintraege_.push_back(std::move(e));
}

void RecordingFehlerliste::addRegelFehlerOhneText(const std::string& nutzdatenTicket,
                                                  int regelNummer) {
  FehlerlistenEintrag e{"RegelFehlerOhneText", {}, regelNummer};
  e.werte.setze(EintragsFeld::kNutzdatenTicket, nutzdatenTicket);
  eintraege_.push_back(std::move(e));
}

void RecordingFehlerliste::addEintrag(
    const std::string& nutzdatenTicket, const std::string& feldPfad, const std::string& feldIndex,
    const std::string& ersterIndex, const std::string& datensatzIndex,
    const std::string& privateKennnummer, const std::string& vordruckZeilennummer,
    const iface::ContainerWerte& containerWerte, const std::string& regelName,
    const std::string& fehlerId, const std::string& text) {
  FehlerlistenEintrag e{"Eintrag", {}, 0};
  e.werte.setze(EintragsFeld::kNutzdatenTicket, nutzdatenTicket);
  e.werte.setze(EintragsFeld::kFeldPfad, feldPfad);
  e.werte.setze(EintragsFeld::kFeldIndex, feldIndex);
  e.werte.setze(EintragsFeld::kErsterIndex, ersterIndex);
  e.werte.setze(EintragsFeld::kDatensatzIndex, datensatzIndex);
  e.werte.setze(EintragsFeld::kPrivateKennnummer, privateKennnummer);
  e.werte.setze(EintragsFeld::kVordruckZeilennummer, vordruckZeilennummer);
  e.werte.containerWerteGesetzt = true;
  e.werte.containerWerte = containerWerte;
  e.werte.setze(EintragsFeld::kRegelName, regelName);
  e.werte.setze(EintragsFeld::kFehlerId, fehlerId);
  e.werte.setze(EintragsFeld::kText, text);
  eintraege_.push_back(std::move(e));
}

std::vector<FehlerlistenEintrag> RecordingFehlerliste::uebernimmEintraege() {
  std::vector<FehlerlistenEintrag> alle = std::move(eintraege_);
  eintraege_.clear();
  return alle;
}

int RecordingFehlerliste::anzahl(const std::string& art) const {
  return static_cast<int>(std::count_if(eintraege_.begin(), eintraege_.end(),
                                        [&](const auto& e) { return e.art == art; }));
}

}  // namespace ivra::plugin2::host
