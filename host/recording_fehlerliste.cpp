/*
 * Records findings as flat byte strings. A setter call appends one value to the text inside an
 * entry's EintragsWerte; adding the entry copies those values into a FehlerlistenEintrag, which
 * Befundliste::push_back writes as one record and operator[] parses back. Nothing in the bytes
 * describes their layout, so the writing and the reading side have to change together. Lengths are
 * written by haengeLaengeAn and read by liesLaenge, which moves the position it is given past the
 * length.
 */
#include "host/recording_fehlerliste.h"

#include <algorithm>
#include <stdexcept>

namespace ivra::plugin2::host {
namespace {

// Indexed by the numeric value of EintragsFeld, so the order must match the enum: kFeldIndex is 2
// and kFeldNamen[2] is "FeldIndex".
const std::string kFeldNamen[] = {
    "NutzdatenTicket",
    "FeldPfad",
    "FeldIndex",
    "ErsterIndex",
    "DatensatzIndex",
    "PrivateKennnummer",
    "VordruckZeilennummer",
    "RegelName",
    "FehlerId",
    "Text",
};
constexpr std::size_t kFeldAnzahl = sizeof kFeldNamen / sizeof kFeldNamen[0];

// Reads the value at stelle of the record: its setter, where its bytes start and how many.
struct Wert {
  EintragsFeld feld;
  std::size_t anfang;
  std::size_t laenge;
};

// stelle must be the first byte of a value, not the end of the text. A FeldIndex of "3" is held as
// the bytes 2, 1, '3': from stelle 0 the length is 1, anfang becomes 2, and the next value starts
// at 3.
Wert lies(const std::string& daten, std::size_t stelle) {
  Wert w{static_cast<EintragsFeld>(daten[stelle]), 0, 0};
  std::size_t k = stelle + 1;
  w.laenge = liesLaenge(daten, k);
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

// Values differ in size, so a step parses the current one to find its end. After the last value
// stelle_ equals the size of the text, which is what end() holds.
EintragsWerte::Texte::const_iterator& EintragsWerte::Texte::const_iterator::operator++() {
  const Wert w = lies(*daten_, stelle_);
  stelle_ = w.anfang + w.laenge;
  return *this;
}

EintragsFeld EintragsWerte::Texte::const_iterator::feld() const {
  return static_cast<EintragsFeld>((*daten_)[stelle_]);
}

// Appends without looking for an earlier value of the field, which keeps the order of calls. An
// empty wert still leaves its setter byte and a length of 0, so hat answers true for it.
void EintragsWerte::setze(EintragsFeld feld, const std::string& wert) {
  std::string& daten = texte.daten_;
  daten += static_cast<char>(feld);
  haengeLaengeAn(daten, wert.size());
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
  // The loop does not stop at the first match because a later value overrides an earlier one:
  // FehlerId set to "1" and then "2" gives "2". A field never set and one set to "" both give an
  // empty view; hat tells them apart.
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
  // The flag tells an empty container that was set from one that was never set. A second call
  // replaces the first, unlike the text setters, which append.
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

// The caller owns the new entry and has to delete it; the list keeps no pointer to it, since
// adding copies the values.
iface::IFehlerEintrag* RecordingFehlerliste::createEintrag() { return new RecordingFehlerEintrag; }

// werte() is declared on RecordingFehlerEintrag, hence the cast, which also accepts classes
// derived from it. The throw comes before push_back, so a refused entry leaves the list as it was.
void RecordingFehlerliste::addKopie(const char* art, const iface::IFehlerEintrag& eintrag) {
  const auto* eigener = dynamic_cast<const RecordingFehlerEintrag*>(&eintrag);
  if (eigener == nullptr) {
    throw std::invalid_argument("Der Eintrag wurde nicht von dieser Fehlerliste erzeugt");
  }
  befunde_.push_back(FehlerlistenEintrag{art, eigener->werte(), 0});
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
  befunde_.push_back(e);
}

void RecordingFehlerliste::addRegelFehlerOhneText(const std::string& nutzdatenTicket,
                                                  int regelNummer) {
  FehlerlistenEintrag e{"RegelFehlerOhneText", {}, regelNummer};
  e.werte.setze(EintragsFeld::kNutzdatenTicket, nutzdatenTicket);
  // No kText value is stored, not even an empty one, so hat("Text") stays false, unlike for a
  // RegelFehler with an empty text.
  befunde_.push_back(e);
}

void RecordingFehlerliste::addEintrag(
    const std::string& nutzdatenTicket, const std::string& feldPfad, const std::string& feldIndex,
    const std::string& ersterIndex, const std::string& datensatzIndex,
    const std::string& privateKennnummer, const std::string& vordruckZeilennummer,
    const iface::ContainerWerte& containerWerte, const std::string& regelName,
    const std::string& fehlerId, const std::string& text) {
  // Every field is set even when its argument is empty, so a record of this kind names all ten
  // setters.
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
  befunde_.push_back(e);
}

const std::vector<FehlerlistenEintrag>& RecordingFehlerliste::eintraege() const {
  // Only entries added since the last call are unpacked: with 3 unpacked and 5 recorded, k runs
  // over 3 and 4. This relies on entries being appended or removed all at once, never changed in
  // place.
  if (ausgepackt_.size() > befunde_.size()) ausgepackt_.clear();
  for (std::size_t k = ausgepackt_.size(); k < befunde_.size(); ++k) {
    ausgepackt_.push_back(befunde_[k]);
  }
  return ausgepackt_;
}

Befundliste RecordingFehlerliste::uebernimmBefunde() {
  Befundliste alle = std::move(befunde_);
  // Clearing avoids relying on what the move leaves behind. The unpacked entries must go too:
  // three old ones left there would be taken for the first three entries added later.
  befunde_.clear();
  ausgepackt_.clear();
  return alle;
}

int RecordingFehlerliste::anzahl(const std::string& art) const {
  int n = 0;
  // Each step unpacks a whole record to compare its kind, so one call costs a pass over the list.
  for (const FehlerlistenEintrag& e : befunde_) n += e.art == art ? 1 : 0;
  return n;
}

// A packed entry: kind, rule number, whether container values were set, the container values,
// each text behind its length, and last the values as EintragsWerte holds them.
void Befundliste::push_back(const FehlerlistenEintrag& eintrag) {
  puffer_.clear();
  haengeLaengeAn(puffer_, eintrag.art.size());
  puffer_ += eintrag.art;
  // A negative number is carried as its unsigned 32-bit value and cast back on reading: -1 is
  // written as 4294967295.
  haengeLaengeAn(puffer_, static_cast<std::uint32_t>(eintrag.regelNummer));
  puffer_ += eintrag.werte.containerWerteGesetzt ? '\1' : '\0';
  haengeLaengeAn(puffer_, eintrag.werte.containerWerte.size());
  for (const auto& [name, wert] : eintrag.werte.containerWerte) {
    haengeLaengeAn(puffer_, name.size());
    puffer_ += name;
    haengeLaengeAn(puffer_, wert.size());
    puffer_ += wert;
  }
  // Written last and without a length, because the reader takes the whole rest of the record for
  // it. Anything added to the format has to go before it.
  puffer_ += eintrag.werte.texte.daten_;
  eintraege_.add(puffer_);
}

FehlerlistenEintrag Befundliste::operator[](std::size_t k) const {
  const std::string_view record = eintraege_[k];
  std::size_t stelle = 0;
  // Each call consumes one length and its bytes and moves stelle behind them, so the reads must
  // follow the order in which push_back wrote. It returns a copy, so the entry does not depend on
  // the record's storage.
  auto text = [&] {
    const std::size_t laenge = liesLaenge(record, stelle);
    const std::string_view t = record.substr(stelle, laenge);
    stelle += laenge;
    return std::string(t);
  };
  FehlerlistenEintrag e;
  e.art = text();
  e.regelNummer = static_cast<int>(static_cast<std::uint32_t>(liesLaenge(record, stelle)));
  e.werte.containerWerteGesetzt = record[stelle++] != '\0';
  const std::size_t container = liesLaenge(record, stelle);
  e.werte.containerWerte.reserve(container);
  for (std::size_t c = 0; c < container; ++c) {
    // The name is read in a statement of its own: the order in which call arguments are evaluated
    // is not fixed, so two text() calls in one argument list could swap name and value.
    std::string name = text();
    e.werte.containerWerte.emplace_back(std::move(name), text());
  }
  e.werte.texte.daten_.assign(record.substr(stelle));
  return e;
}

}  // namespace ivra::plugin2::host
