#include "comp/ivratvx2/feld_werte.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace ivra::tvx2 {
namespace {

using zelvarrules_52_0::IIdentifier;

// Entries of a full leaf: about 3 kB, so that a split moves little and the leaf's own
// bookkeeping costs well under a byte per entry.
constexpr std::size_t kBlattGroesse = 128;
// A leaf split away from the end of the order keeps at least this many entries on each side,
// so that no order of insertions leaves the tree with leaves of a few entries.
constexpr std::size_t kBlattRest = 16;
// Children of a full inner node.
constexpr std::size_t kInnenGroesse = 64;
// The first room of a store's only leaf and of its name list, enough for a usual block's
// first fields.
constexpr std::size_t kErsteGroesse = 16;
// The arena's chunks grow from the first size to the largest, in ints. The first holds the
// records of a usual block and stays under 1 kB, which the C library serves from its
// per-thread cache (a first chunk of 1 kB made a submission of 1,000 blocks 1.5 % dearer).
constexpr std::size_t kErstesStueck = 248;
constexpr std::size_t kGroesstesStueck = 16384;

// The ints of a record of the given indices and value bytes.
std::size_t intsFuer(std::size_t indexAnzahl, std::size_t wertLaenge) {
  return indexAnzahl + (wertLaenge + sizeof(int) - 1) / sizeof(int);
}

}  // namespace

// --- iterator --------------------------------------------------------------------------------

FeldWerte::const_iterator::const_iterator(const GeteilterName* namen, const Knoten* blatt,
                                          std::size_t index)
    : namen_(namen), blatt_(blatt), index_(index) {
  if (blatt_ != nullptr) lade();
}

FeldWerte::const_iterator& FeldWerte::const_iterator::operator++() {
  if (++index_ == blatt_->saetze.size()) {
    blatt_ = blatt_->naechstes;
    index_ = 0;
  }
  if (blatt_ != nullptr) lade();
  return *this;
}

void FeldWerte::const_iterator::lade() {
  const Satz& satz = blatt_->saetze[index_];
  aktuell_.identifier.besetze(namen_[satz.name], satz.indices, satz.indexAnzahl, satz.datensatz);
  aktuell_.wert = std::string_view(satz.wert(), satz.wertLaenge);
}

// --- arena -----------------------------------------------------------------------------------

int* FeldWerte::Arena::hole(std::size_t ints) {
  if (ints > rest_) {
    naechstes_ = naechstes_ == 0 ? kErstesStueck : std::min(2 * naechstes_, kGroesstesStueck);
    if (ints > naechstes_) {
      // A record larger than a chunk gets one of its own; the open chunk stays open.
      stuecke_.emplace_back(new int[ints]);
      return stuecke_.back().get();
    }
    stuecke_.emplace_back(new int[naechstes_]);
    frei_ = stuecke_.back().get();
    rest_ = naechstes_;
  }
  int* platz = frei_;
  frei_ += ints;
  rest_ -= ints;
  return platz;
}

// --- kept identifiers ------------------------------------------------------------------------

FeldWerte::Gehaltene::~Gehaltene() {
  for (std::uint32_t i = 0; i < anzahl_; ++i) (*this)[i].~TVXIdentifier();
  for (TVXIdentifier* stueck : stuecke_) ::operator delete(stueck);
}

std::uint32_t FeldWerte::Gehaltene::mache(const GeteilterName& name, const Satz& satz) {
  // A new chunk when the made ones are full (not merely when the count is a multiple of a
  // chunk: an identifier that failed to be made leaves the count, not the chunk).
  if (anzahl_ == stuecke_.size() * kStueck) {
    // Room first, so that the push cannot fail after the chunk is taken.
    if (stuecke_.size() == stuecke_.capacity()) {
      stuecke_.reserve(std::max<std::size_t>(4, 2 * stuecke_.size()));
    }
    stuecke_.push_back(
        static_cast<TVXIdentifier*>(::operator new(kStueck * sizeof(TVXIdentifier))));
  }
  TVXIdentifier* platz = stuecke_.back() + anzahl_ % kStueck;
  new (platz) TVXIdentifier(TVXIdentifier::Unbesetzt{});
  try {
    platz->besetze(name, satz.indices, satz.indexAnzahl, satz.datensatz);
  } catch (...) {
    platz->~TVXIdentifier();
    throw;
  }
  return anzahl_++;
}

const TVXIdentifier& FeldWerte::gehaltenerIdentifier(const const_iterator& position) const {
  const Knoten& blatt = *position.blatt_;
  if (blatt.gehalten == nullptr) {
    blatt.gehalten = std::make_unique<std::uint32_t[]>(kBlattGroesse + 1);
  }
  std::uint32_t& nummer = blatt.gehalten[position.index_];
  if (nummer == 0) {
    if (gehalten_ == nullptr) gehalten_ = std::make_unique<Gehaltene>();
    const Satz& satz = blatt.saetze[position.index_];
    nummer = gehalten_->mache(namen_[satz.name], satz) + 1;
  }
  return (*gehalten_)[nummer - 1];
}

// --- the store -------------------------------------------------------------------------------

FeldWerte::FeldWerte() = default;

const std::string FeldWerte::kLeererName;

FeldWerte::FeldWerte(const FeldWerte& other) : namen_(other.namen_) {
  // In order, every entry lands at the end: the leaves fill up and the records lie packed.
  for (const Knoten* blatt = other.erstesBlatt(); blatt != nullptr; blatt = blatt->naechstes) {
    for (const Satz& satz : blatt->saetze) {
      Schluessel schluessel{satz.name, &text(satz.name), satz.datensatz, satz.indices,
                            satz.indexAnzahl};
      Stelle stelle = suche(schluessel);
      setzeEin(stelle, neuerSatz(satz.name, satz.datensatz, satz.indices, satz.indexAnzahl,
                                 std::string_view(satz.wert(), satz.wertLaenge)));
    }
  }
}

FeldWerte::FeldWerte(FeldWerte&& other) noexcept
    : wurzel_(std::move(other.wurzel_)),
      anzahl_(std::exchange(other.anzahl_, 0)),
      namen_(std::move(other.namen_)),
      arena_(std::move(other.arena_)),
      gehalten_(std::move(other.gehalten_)) {
  other.namen_.clear();
  other.arena_ = Arena();
}

FeldWerte& FeldWerte::operator=(const FeldWerte& other) {
  if (this != &other) *this = FeldWerte(other);
  return *this;
}

FeldWerte& FeldWerte::operator=(FeldWerte&& other) noexcept {
  if (this != &other) {
    wurzel_ = std::move(other.wurzel_);
    anzahl_ = std::exchange(other.anzahl_, 0);
    namen_ = std::move(other.namen_);
    arena_ = std::move(other.arena_);
    gehalten_ = std::move(other.gehalten_);
    other.namen_.clear();
    other.arena_ = Arena();
  }
  return *this;
}

FeldWerte::~FeldWerte() = default;

void FeldWerte::setze(const IIdentifier& identifier, std::string_view wert, NamenVorrat* vorrat) {
  lege(identifier, wert, vorrat, true);
}

bool FeldWerte::fuegeEin(const IIdentifier& identifier, std::string_view wert,
                         NamenVorrat* vorrat) {
  return lege(identifier, wert, vorrat, false);
}

std::optional<std::string_view> FeldWerte::wert(const IIdentifier& identifier) const {
  Schluessel schluessel = schluesselVon(identifier);
  const Stelle stelle = suche(schluessel);
  if (!stelle.gefunden) return std::nullopt;
  const Satz& satz = stelle.blatt->saetze[stelle.index];
  return std::string_view(satz.wert(), satz.wertLaenge);
}

FeldWerte::const_iterator FeldWerte::find(const IIdentifier& identifier) const {
  Schluessel schluessel = schluesselVon(identifier);
  const Stelle stelle = suche(schluessel);
  return stelle.gefunden ? const_iterator(namen_.data(), stelle.blatt, stelle.index) : end();
}

FeldWerte::const_iterator FeldWerte::begin() const {
  return anzahl_ == 0 ? end() : const_iterator(namen_.data(), erstesBlatt(), 0);
}

bool FeldWerte::operator==(const FeldWerte& other) const {
  if (anzahl_ != other.anzahl_) return false;
  const Knoten* b = other.erstesBlatt();
  std::size_t j = 0;
  for (const Knoten* a = erstesBlatt(); a != nullptr; a = a->naechstes) {
    for (const Satz& x : a->saetze) {
      if (j == b->saetze.size()) {
        b = b->naechstes;
        j = 0;
      }
      const Satz& y = b->saetze[j++];
      if (x.datensatz != y.datensatz || x.indexAnzahl != y.indexAnzahl ||
          x.wertLaenge != y.wertLaenge ||
          !std::equal(x.indices, x.indices + x.indexAnzahl, y.indices) ||
          std::memcmp(x.wert(), y.wert(), x.wertLaenge) != 0 ||
          text(x.name) != other.text(y.name)) {
        return false;
      }
    }
  }
  return true;
}

bool FeldWerte::lege(const IIdentifier& identifier, std::string_view wert, NamenVorrat* vorrat,
                     bool ersetzen) {
  Schluessel schluessel = schluesselVon(identifier);
  Stelle stelle = suche(schluessel);
  if (stelle.gefunden) {
    if (ersetzen) ersetzeWert(stelle.blatt->saetze[stelle.index], wert);
    return false;
  }
  const std::uint32_t nummer =
      schluessel.name == kKeinName ? neuerName(identifier, vorrat) : schluessel.name;
  setzeEin(stelle, neuerSatz(nummer, schluessel.datensatz, schluessel.indices,
                             schluessel.indexAnzahl, wert));
  return true;
}

FeldWerte::Schluessel FeldWerte::schluesselVon(const IIdentifier& identifier) {
  const std::vector<int>& indices = identifier.getIndices();
  if (indices.empty()) pruefeMindestensEinIndex(identifier);
  return Schluessel{kKeinName, &identifier.getName(), identifier.getDatensatzIndex(),
                    indices.data(), indices.size()};
}

FeldWerte::Stelle FeldWerte::suche(Schluessel& schluessel) const {
  Stelle stelle;
  Knoten* knoten = wurzel_.get();
  if (knoten == nullptr) return stelle;
  while (!knoten->istBlatt()) {
    // The child after the last separator not greater than the key.
    const std::size_t wahl = grenze(knoten->saetze, schluessel, false, nullptr);
    stelle.pfad[stelle.tiefe] = knoten;
    stelle.wahl[stelle.tiefe] = wahl;
    ++stelle.tiefe;
    knoten = knoten->kinder[wahl].get();
  }
  stelle.blatt = knoten;
  stelle.index = grenze(knoten->saetze, schluessel, true, &stelle.gefunden);
  return stelle;
}

std::size_t FeldWerte::grenze(const std::vector<Satz>& saetze, Schluessel& schluessel,
                              bool gleicheVorn, bool* gleich) const {
  // The entries before unten come before the key, those from oben on after it (or, with
  // gleicheVorn, not before it); both bounds move to entries they compared. The entries are
  // distinct, so an equal one is where the bounds meet.
  std::size_t unten = 0;
  std::size_t oben = saetze.size();
  bool getroffen = false;
  while (unten < oben) {
    const std::size_t mitte = unten + (oben - unten) / 2;
    const int vergleich = vergleiche(schluessel, saetze[mitte]);
    getroffen = getroffen || vergleich == 0;
    if (vergleich > 0 || (vergleich == 0 && !gleicheVorn)) {
      unten = mitte + 1;
    } else {
      oben = mitte;
    }
  }
  if (gleich != nullptr) *gleich = getroffen;
  return unten;
}

void FeldWerte::setzeEin(Stelle& stelle, const Satz& satz) {
  if (stelle.blatt == nullptr) {
    wurzel_ = std::make_unique<Knoten>();
    stelle.blatt = wurzel_.get();
  }
  std::vector<Satz>& saetze = stelle.blatt->saetze;
  if (saetze.size() == saetze.capacity()) {
    // A small block's only leaf grows as a vector would, up to a full leaf and one more entry.
    saetze.reserve(std::min(std::max(kErsteGroesse, 2 * saetze.capacity()), kBlattGroesse + 1));
  }
  saetze.insert(saetze.begin() + static_cast<std::ptrdiff_t>(stelle.index), satz);
  if (std::uint32_t* gehalten = stelle.blatt->gehalten.get()) {
    std::copy_backward(gehalten + stelle.index, gehalten + saetze.size() - 1,
                       gehalten + saetze.size());
    gehalten[stelle.index] = 0;
  }
  ++anzahl_;
  if (saetze.size() > kBlattGroesse) spalteBlatt(stelle);
}

void FeldWerte::spalteBlatt(Stelle& stelle) {
  Knoten& links = *stelle.blatt;
  const std::size_t groesse = links.saetze.size();
  // The new entry begins the right part, as the entries that follow it in a payload usually
  // come after it; at the end of the order the left leaf stays full.
  std::size_t teilung = stelle.index;
  if (links.naechstes != nullptr || teilung + 1 != groesse) {
    teilung = std::clamp(teilung, kBlattRest, groesse - kBlattRest);
  }
  auto rechts = std::make_unique<Knoten>();
  rechts->saetze.reserve(kBlattGroesse + 1);
  rechts->saetze.assign(links.saetze.begin() + static_cast<std::ptrdiff_t>(teilung),
                        links.saetze.end());
  links.saetze.resize(teilung);
  if (links.gehalten != nullptr) {
    rechts->gehalten = std::make_unique<std::uint32_t[]>(kBlattGroesse + 1);
    std::copy(links.gehalten.get() + teilung, links.gehalten.get() + groesse,
              rechts->gehalten.get());
  }
  rechts->naechstes = links.naechstes;
  links.naechstes = rechts.get();

  // The right part and its smallest entry go up; full inner nodes split in halves.
  Satz grenze = rechts->saetze.front();
  std::unique_ptr<Knoten> neu = std::move(rechts);
  while (stelle.tiefe > 0) {
    --stelle.tiefe;
    Knoten& eltern = *stelle.pfad[stelle.tiefe];
    const std::size_t wahl = stelle.wahl[stelle.tiefe];
    eltern.kinder.insert(eltern.kinder.begin() + static_cast<std::ptrdiff_t>(wahl) + 1,
                         std::move(neu));
    eltern.saetze.insert(eltern.saetze.begin() + static_cast<std::ptrdiff_t>(wahl), grenze);
    if (eltern.kinder.size() <= kInnenGroesse) return;
    const std::size_t haelfte = eltern.kinder.size() / 2;
    auto zweite = std::make_unique<Knoten>();
    zweite->kinder.reserve(kInnenGroesse + 1);
    zweite->saetze.reserve(kInnenGroesse);
    for (std::size_t i = haelfte; i < eltern.kinder.size(); ++i) {
      zweite->kinder.push_back(std::move(eltern.kinder[i]));
    }
    eltern.kinder.resize(haelfte);
    // Separator i belongs before child i + 1: the one before the first moved child goes up.
    grenze = eltern.saetze[haelfte - 1];
    zweite->saetze.assign(eltern.saetze.begin() + static_cast<std::ptrdiff_t>(haelfte),
                          eltern.saetze.end());
    eltern.saetze.resize(haelfte - 1);
    neu = std::move(zweite);
  }
  auto wurzel = std::make_unique<Knoten>();
  wurzel->kinder.reserve(kInnenGroesse + 1);
  wurzel->saetze.reserve(kInnenGroesse);
  wurzel->kinder.push_back(std::move(wurzel_));
  wurzel->kinder.push_back(std::move(neu));
  wurzel->saetze.push_back(grenze);
  wurzel_ = std::move(wurzel);
}

FeldWerte::Satz FeldWerte::neuerSatz(std::uint32_t name, int datensatz, const int* indices,
                                     std::size_t indexAnzahl, std::string_view wert) {
  int* platz = arena_.hole(intsFuer(indexAnzahl, wert.size()));
  std::copy(indices, indices + indexAnzahl, platz);
  const Satz satz{platz, name, datensatz, static_cast<std::uint32_t>(indexAnzahl),
                  static_cast<std::uint32_t>(wert.size())};
  if (!wert.empty()) std::memcpy(satz.wert(), wert.data(), wert.size());
  return satz;
}

void FeldWerte::ersetzeWert(Satz& satz, std::string_view wert) {
  if (intsFuer(0, wert.size()) > intsFuer(0, satz.wertLaenge)) {
    satz = neuerSatz(satz.name, satz.datensatz, satz.indices, satz.indexAnzahl, wert);
    return;
  }
  if (!wert.empty()) std::memmove(satz.wert(), wert.data(), wert.size());
  satz.wertLaenge = static_cast<std::uint32_t>(wert.size());
}

int FeldWerte::vergleiche(Schluessel& schluessel, const Satz& satz) const {
  if (schluessel.name != satz.name) {
    // std::string compares unsigned bytes. An equal text teaches the key its number.
    const std::string& name = text(satz.name);
    if (schluessel.text != &name) {
      const int nachName = schluessel.text->compare(name);
      if (nachName != 0) return nachName;
    }
    if (schluessel.name == kKeinName) schluessel.name = satz.name;
  }
  if (schluessel.datensatz != satz.datensatz) return schluessel.datensatz < satz.datensatz ? -1 : 1;
  const int* a = schluessel.indices;
  const int* b = satz.indices;
  const std::size_t gemeinsam = std::min<std::size_t>(schluessel.indexAnzahl, satz.indexAnzahl);
  for (std::size_t i = 0; i < gemeinsam; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  if (schluessel.indexAnzahl == satz.indexAnzahl) return 0;
  return schluessel.indexAnzahl < satz.indexAnzahl ? -1 : 1;
}

const FeldWerte::Knoten* FeldWerte::erstesBlatt() const {
  const Knoten* knoten = wurzel_.get();
  while (knoten != nullptr && !knoten->istBlatt()) knoten = knoten->kinder.front().get();
  return knoten;
}

std::uint32_t FeldWerte::neuerName(const IIdentifier& identifier, NamenVorrat* vorrat) {
  if (namen_.empty()) namen_.reserve(kErsteGroesse);
  namen_.push_back(vorrat != nullptr ? vorrat->name(identifier.getName())
                                     : TVXIdentifier::nameVon(identifier));
  return static_cast<std::uint32_t>(namen_.size() - 1);
}

}  // namespace ivra::tvx2
