/*
 * Renumbers the repeated groups of one data block by their index fields' values, then answers
 * field queries from that block and the form's meta data. The constructor walks the container
 * tree, collects one IndexFieldInfo per indexed context, inserts missing index values and rebuilds
 * the block under new identifiers. Later calls read the rebuilt block, so an identifier taken from
 * it before construction may no longer match. Meta data arrive as boost::any, and the helpers
 * treat an unexpected type as absent. Most queries go through feldMeta for the description or
 * through a TVXIdentifier for the value.
 */
#include "comp/ivratvx2/print/print_daten.h"

#include <algorithm>
#include <boost/any.hpp>
#include <boost/lexical_cast.hpp>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/transfer_namespace.h"
#include "digest/random_code_generator.h"
#include "host/print2/base_object.h"
#include "rules/meta/formal_ungueltig_exception.h"
#include "rules/meta/meta_interfaces.h"
#include "util/conversion.h"

namespace ivra::tvx2 {
namespace {

using plugin2::iface::IPrintDatenIterator;
using plugin2::iface::IPrintIdentifier;
using zelvarrules_52_0::IMetaContainer;
using zelvarrules_52_0::IMetaDatenartVZApp;
using zelvarrules_52_0::IMetaEntity;
using zelvarrules_52_0::IMetaFeld;

using ContainerListe = std::vector<const IMetaContainer*>;
using FelderListe = std::vector<const IMetaFeld*>;

// One repeated context with an index field, while the block is prepared for print.
struct IndexFieldInfo {
  // Depths are counts of slashes: for the context "/A" with the index field "/A/B", kontextTiefe
  // is 1 and indexFeldTiefe is 2.
  std::string indexFeldPfad;
  std::size_t indexFeldTiefe = 0;
  std::size_t kontextTiefe = 0;
  // Maps an index value to its rank, counted from 1; the rank becomes the instance's new index in
  // this context.
  std::map<std::string, int> raenge;
  // The default from "SValue"; when empty, nothing is inserted for a missing index value.
  std::string vorgabe;
};
using IndexFieldInfoMap = std::map<std::string, IndexFieldInfo>;

// Used as the depth of a path that starts with a slash: "/A/B" gives 2, the number of indices its
// identifier carries down to that step.
std::size_t anzahlSchraegstriche(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
}

// The value under a key, empty for an undeclared key, so that meta data of other shapes answer
// "nothing" rather than raise.
boost::any wertOderLeer(const IMetaEntity& entity, const std::string& key) {
  try {
    return entity.getWert(key);
  } catch (const std::exception&) {
    return boost::any();
  }
}

// Returns an empty string both for an absent key and for a value of another type, so callers
// cannot tell these from an empty entry.
std::string text(const IMetaEntity& entity, const std::string& key) {
  const boost::any wert = wertOderLeer(entity, key);
  const auto* t = boost::any_cast<std::string>(&wert);
  return t == nullptr ? std::string() : *t;
}

// The list under a key, held by value or by pointer; null when it holds neither.
template <typename Liste>
const Liste* liste(const boost::any&& wert) = delete;
// The result may point into wert itself, so the caller must keep the any in a named variable while
// using the list. The deleted overload above is there to reject temporaries.
template <typename Liste>
const Liste* liste(const boost::any& wert) {
  if (const auto* direkt = boost::any_cast<Liste>(&wert)) return direkt;
  if (const auto* zeiger = boost::any_cast<const Liste*>(&wert)) return *zeiger;
  return nullptr;
}

// any_cast matches the exact pointer type, so any other answer reads as "not described". Unlike
// wertOderLeer, this does not catch what getWertParams throws.
const IMetaFeld* metaFeld(const IMetaDatenartVZApp& meta, const std::string& name) {
  const boost::any antwort = meta.getWertParams("MetaFeld", {boost::any(name)});
  const auto* feld = boost::any_cast<const IMetaFeld*>(&antwort);
  return feld == nullptr ? nullptr : *feld;
}

const IMetaContainer* metaContainer(const IMetaDatenartVZApp& meta, const std::string& pfad) {
  const boost::any antwort = meta.getWertParams("MetaContainer", {boost::any(pfad)});
  const auto* container = boost::any_cast<const IMetaContainer*>(&antwort);
  return container == nullptr ? nullptr : *container;
}

// The contexts of a field path: the texts before each "/" but the first, shortest first.
std::vector<std::string> kontexte(const std::string& pfad) {
  // Starting at 1 skips the leading slash: "/A/B/C" gives "/A" and "/A/B". Outer contexts come
  // first, which indiziereFuerDruck relies on to end with the innermost index value.
  std::vector<std::string> ergebnis;
  for (std::size_t i = 1; i < pfad.size(); ++i) {
    if (pfad[i] == '/') ergebnis.push_back(pfad.substr(0, i));
  }
  return ergebnis;
}

// Sorts the values and ranks them by position. As numbers "9" comes before "10"; as text "10"
// comes before "9". A value that is not an int makes lexical_cast throw when alsZahl is set.
std::map<std::string, int> raengeDerWerte(std::vector<std::string> werte, bool alsZahl) {
  if (alsZahl) {
    std::vector<std::pair<int, std::string>> zahlen;
    for (const std::string& w : werte) zahlen.emplace_back(boost::lexical_cast<int>(w), w);
    // A stable sort keeps spellings of the same number, such as "1" and "01", in their input
    // order; they are different keys and get ranks of their own.
    std::stable_sort(zahlen.begin(), zahlen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < zahlen.size(); ++i) werte[i] = zahlen[i].second;
  } else {
    std::sort(werte.begin(), werte.end());
  }
  std::map<std::string, int> raenge;
  // emplace keeps the first position of a repeated value: "a", "a", "b" gives a rank 1 and b rank
  // 3.
  for (std::size_t k = 0; k < werte.size(); ++k) raenge.emplace(werte[k], static_cast<int>(k + 1));
  return raenge;
}

// melden: log the holes of the meta data (only on the first of two passes).
void sammleKontext(const IMetaDatenartVZApp& meta, const TVXDaten& block,
                   const std::string& kontext, IndexFieldInfoMap& infos, bool melden) {
  const IMetaContainer* container = metaContainer(meta, kontext);
  if (container == nullptr) {
    if (melden)
      getLogger().log(4,
                      "Unerwarteter Fehler: MetaContainer für Kontext " + kontext + " ist NULL.");
    return;
  }
  // The any stays in a local variable because indexFelder may point into it; the same holds for
  // the other lists read below.
  const boost::any indexFelderWert = wertOderLeer(*container, "IndexFields");
  const FelderListe* indexFelder = liste<FelderListe>(indexFelderWert);
  // Only the first index field of a context counts. A context without one gets no entry and keeps
  // its indices, but its sub-containers are still visited.
  if (indexFelder != nullptr && !indexFelder->empty() && indexFelder->front() != nullptr) {
    const IMetaFeld& feld = *indexFelder->front();
    IndexFieldInfo info;
    info.indexFeldPfad = text(feld, "PfadName");
    info.indexFeldTiefe = anzahlSchraegstriche(info.indexFeldPfad);
    info.kontextTiefe = anzahlSchraegstriche(kontext);
    info.vorgabe = text(feld, "SValue");
    const std::string feldtyp = text(feld, "Feldtyp");
    // Cleared when an enumeration declares no value list: without an order the context is left
    // out, so it gets neither defaults nor new indices.
    bool vollstaendig = true;
    if (feldtyp == "Enumeration") {
      const boost::any enumerationWert = wertOderLeer(feld, "EnumerationWerte");
      const auto* werte = liste<std::vector<std::string>>(enumerationWert);
      if (werte == nullptr) {
        vollstaendig = false;
      } else {
        for (std::size_t k = 0; k < werte->size(); ++k) {
          // The rank follows the declared order, not the values present, so an instance with the
          // third enumeration value gets index 3 even if it is the only one.
          info.raenge.emplace((*werte)[k], static_cast<int>(k + 1));
        }
      }
    } else {
      // Values are collected over the whole block, not per parent instance. If parent 1 holds "a"
      // and "c" and parent 2 holds "b", the children of parent 1 get the indices 1 and 3.
      std::vector<std::string> werte;
      for (const auto& eintrag : block.getWerte()) {
        if (eintrag.identifier.getName() == info.indexFeldPfad) {
          werte.emplace_back(eintrag.wert);
        }
      }
      info.raenge = raengeDerWerte(std::move(werte), feldtyp == "Zahl");
    }
    if (vollstaendig) infos.emplace(kontext, std::move(info));
  }
  const boost::any unterWert = wertOderLeer(*container, "ContainerListe");
  const ContainerListe* unter = liste<ContainerListe>(unterWert);
  if (unter == nullptr) return;
  for (const IMetaContainer* u : *unter) {
    if (u == nullptr) {
      if (melden)
        getLogger().log(4,
                        "Unerwarteter Fehler: MetaContainer in Kontext " + kontext + " ist NULL.");
      continue;
    }
    sammleKontext(meta, block, text(*u, "PfadName"), infos, melden);
  }
}

IndexFieldInfoMap sammleIndexFieldInfos(const IMetaDatenartVZApp& meta, const TVXDaten& block,
                                        bool melden) {
  // Starts the recursion at the top-level containers; the result is keyed by context path, the
  // form in which kontexte yields its texts.
  IndexFieldInfoMap infos;
  const boost::any containerWert = wertOderLeer(meta, "ContainerListe");
  const ContainerListe* container = liste<ContainerListe>(containerWert);
  if (container == nullptr) return infos;
  for (std::size_t i = 0; i < container->size(); ++i) {
    const IMetaContainer* c = (*container)[i];
    if (c == nullptr) {
      if (melden)
        getLogger().log(4, "Unerwarteter Fehler: MetaContainer[" +
                               util::toString(static_cast<unsigned>(i)) + "] ist NULL.");
      continue;
    }
    sammleKontext(meta, block, text(*c, "PfadName"), infos, melden);
  }
  return infos;
}

// The index field's instance in the context of an entry: the entry's indices down to the
// context, then 1 down to the index field.
TVXIdentifier indexFeldInstanz(const IndexFieldInfo& info, const std::vector<int>& indices) {
  // An entry with fewer indices than the context has steps cannot name an instance of it; the
  // exception leaves the constructor.
  if (indices.size() < info.kontextTiefe) throw std::out_of_range("invalid vector subscript");
  std::vector<int> j(indices.begin(),
                     indices.begin() + static_cast<std::ptrdiff_t>(info.kontextTiefe));
  while (j.size() < info.indexFeldTiefe) j.push_back(1);
  // Example: context depth 1, index field depth 3 and entry indices {4, 2} give {4, 1, 1}. This
  // line covers an index field path without a slash, which still needs one index.
  if (j.empty()) j.push_back(1);
  return TVXIdentifier(info.indexFeldPfad, std::move(j));
}

// True when it inserted a default.
bool fuelleIndexFieldVorgaben(TVXDaten& block, const IndexFieldInfoMap& infos) {
  // Many entries of one group lead to the same index field instance; the map holds it once.
  // Insertion waits until after the loop so that the values are not changed while being walked.
  std::map<TVXIdentifier, std::string, IdentifierLess> vorgaben;
  for (const auto& eintrag : block.getWerte()) {
    for (const std::string& kontext : kontexte(eintrag.identifier.getName())) {
      const auto info = infos.find(kontext);
      if (info == infos.end() || info->second.vorgabe.empty()) continue;
      TVXIdentifier instanz = indexFeldInstanz(info->second, eintrag.identifier.getIndices());
      // An empty index value counts as missing.
      if (block.getWert(&instanz).empty())
        vorgaben.emplace(std::move(instanz), info->second.vorgabe);
    }
  }
  bool eingefuegt = false;
  for (const auto& vorgabe : vorgaben)
    eingefuegt |= block.insertWert(vorgabe.first, vorgabe.second);
  return eingefuegt;
}

// Chooses the data set number of a renumbered entry. Fields without a non-negative
// "HierarchyLevel4UsbMapping" get kKeinDatensatz. Otherwise a numeric index value is used itself,
// and a non-numeric one gives kKeinDatensatz.
int datensatzIndex(const IMetaDatenartVZApp& meta, const std::string& name,
                   const std::string& indexWert, const std::vector<int>& j) {
  const IMetaFeld* feld = metaFeld(meta, name);
  if (feld == nullptr) return kKeinDatensatz;
  const boost::any wert = wertOderLeer(*feld, "HierarchyLevel4UsbMapping");
  const int* ebene = boost::any_cast<int>(&wert);
  if (ebene == nullptr || *ebene < 0) return kKeinDatensatz;
  if (!indexWert.empty()) {
    try {
      return boost::lexical_cast<int>(indexWert);
    } catch (const boost::bad_lexical_cast&) {
      return kKeinDatensatz;
    }
  }
  // Without an index value the new index at the declared level is taken: level 0 with j = {3, 1}
  // gives 3. A level beyond the indices throws std::out_of_range.
  return j.at(static_cast<std::size_t>(*ebene));
}

void indiziereFuerDruck(TVXDaten& block, const IndexFieldInfoMap& infos,
                        const IMetaDatenartVZApp& meta) {
  // Works on a copy with its reference ids cleared; the ids are added back under the new
  // identifiers, while the block keeps the old ones for the lookups in the loop.
  TVXRabeDaten neueRabe = block.getRabeDaten();
  neueRabe.clearReferenzIds();
  TVXDaten::Werte neueWerte;
  for (const auto& eintrag : block.getWerte()) {
    const TVXIdentifier& alt = eintrag.identifier;
    std::vector<int> j = alt.getIndices();
    std::string letzter;
    for (const std::string& kontext : kontexte(alt.getName())) {
      const auto info = infos.find(kontext);
      // A depth of 0 has no index to replace, and kontextTiefe - 1 would wrap around.
      if (info == infos.end() || info->second.kontextTiefe == 0) continue;
      // Uses the old indices, not j: j may already hold ranks of outer contexts, while the block
      // is still stored under the old numbering.
      const TVXIdentifier instanz = indexFeldInstanz(info->second, alt.getIndices());
      // Overwritten at each indexed context, so after the loop it holds the value of the innermost
      // one, which datensatzIndex needs.
      letzter = block.getWert(&instanz);
      const auto rang = info->second.raenge.find(letzter);
      // Example: instance 1 holds "b" and instance 2 holds "a". With the ranks a = 1 and b = 2,
      // the entries of instance 1 move to index 2 and those of instance 2 to index 1.
      int& index = j.at(info->second.kontextTiefe - 1);
      // A value without rank (outside the enumeration, or an index field without value and
      // default) goes behind every ranked instance, in its old order.
      index = rang != info->second.raenge.end()
                  ? rang->second
                  : static_cast<int>(info->second.raenge.size()) +
                        alt.getIndices().at(info->second.kontextTiefe - 1);
    }
    TVXIdentifier neu(alt.getName(), j, datensatzIndex(meta, alt.getName(), letzter, j));
    const std::string referenzId = block.getRabeDaten().getReferenzId(&alt);
    if (!referenzId.empty()) neueRabe.setReferenzId(neu, referenzId);
    neueWerte.fuegeEin(neu, eintrag.wert);
  }
  // Replaced only after the loop, since alt refers to the block's entries and the lookups need the
  // old values together with the old ids.
  block.setWerte(std::move(neueWerte));
  block.setRabeDaten(std::move(neueRabe));
}

const TVXIdentifier* alsTvx(const IPrintIdentifier& identifier) {
  return dynamic_cast<const TVXIdentifier*>(&identifier);
}

}  // namespace

PrintDaten::PrintDaten(TVXDaten* block, int blockIndex, int blockAnzahl,
                       const zelvarrules_52_0::IERValidator* validator,
                       plugin2::iface::ITransferDaten* transferDaten, const std::string& dateiname,
                       plugin2::iface::IDefdaten* defdaten)
    : block_(block),
      blockIndex_(blockIndex),
      blockAnzahl_(blockAnzahl),
      validator_(validator),
      transferDaten_(transferDaten),
      defdaten_(defdaten),
      dateiname_(dateiname) {
  // Passed to konvertiere by getOberflaechenwert. It is set ahead of the early returns, so it does
  // not depend on the block having index fields.
  darstellung_.set("KonvertiereEnumerationen", "", "j");
  const IMetaDatenartVZApp* m = meta();
  if (m == nullptr || block_ == nullptr) return;
  IndexFieldInfoMap infos = sammleIndexFieldInfos(*m, *block_, true);
  // Without indexed contexts the block stays untouched, so no data set numbers are assigned
  // either.
  if (infos.empty()) return;
  // Inserted defaults take part in the ranking, so they are ranked anew.
  if (fuelleIndexFieldVorgaben(*block_, infos)) infos = sammleIndexFieldInfos(*m, *block_, false);
  indiziereFuerDruck(*block_, infos, *m);
}

PrintDaten::~PrintDaten() = default;

const IMetaDatenartVZApp* PrintDaten::meta() const {
  return validator_ == nullptr ? nullptr : validator_->getMeta();
}

const IMetaFeld* PrintDaten::feldMeta(const std::string& name) const {
  const IMetaDatenartVZApp* m = meta();
  const IMetaFeld* feld = m == nullptr ? nullptr : metaFeld(*m, name);
  // The line is also logged when there are no meta data at all, because feld is null then too.
  if (feld == nullptr && name.at(1) != '_') {
    getLogger().log(3, "Meta-Informationen zum Feld " + name + " nicht gefunden");
  }
  return feld;
}

std::string PrintDaten::getName(const IPrintIdentifier& identifier) const {
  return identifier.getName();
}

std::string PrintDaten::getWert(const IPrintIdentifier& identifier) {
  const TVXIdentifier* tvx = alsTvx(identifier);
  return tvx == nullptr || block_ == nullptr ? std::string() : block_->getWert(tvx);
}

IPrintDatenIterator* PrintDaten::createIterator() { return block_->createPrintIterator(); }

std::string PrintDaten::getPfad(const IPrintIdentifier& identifier) {
  const TVXIdentifier* tvx = alsTvx(identifier);
  return tvx == nullptr || block_ == nullptr ? std::string() : block_->getPfad(tvx);
}

// Shared by getSbKz and getSbKzText. Some fields need the value of an index field to select their
// Kennzahl; it is read from the block and stays empty for the others.
std::string PrintDaten::sbKzAbfrage(const IPrintIdentifier& identifier, bool alsText) {
  if (printStatus_) return std::string();
  const IMetaFeld* feld = feldMeta(getName(identifier));
  if (feld == nullptr) return std::string();
  std::string indexWert;
  const boost::any wert = wertOderLeer(*feld, "IndexFieldRequired4SbKzQuery");
  const auto* indexFeld = boost::any_cast<const IMetaFeld*>(&wert);
  // The key is declared for every field; only a field that names an index field carries one.
  if (indexFeld != nullptr && *indexFeld != nullptr && block_ != nullptr) {
    const std::string pfad = text(**indexFeld, "PfadName");
    const std::size_t d = anzahlSchraegstriche(pfad);
    const std::vector<int>& eigene = identifier.getIndices();
    std::vector<int> indices;
    // Takes over the field's own indices for all steps but the last and fills gaps with 1: for
    // "/A/B/C", {4, 2} becomes {4, 2, 1} and {4} becomes {4, 1, 1}. Writing i + 1 < d avoids a
    // wrap-around when d is 0.
    for (std::size_t i = 0; i + 1 < d; ++i) indices.push_back(i < eigene.size() ? eigene[i] : 1);
    indices.push_back(1);
    const TVXIdentifier instanz(pfad, std::move(indices));
    indexWert = block_->getWert(&instanz);
  }
  return alsText ? feld->getSbKzText(identifier.getIndices(), indexWert)
                 : feld->getSbKz(identifier.getIndices(), indexWert);
}

std::string PrintDaten::getSbKzText(const IPrintIdentifier& identifier) {
  return sbKzAbfrage(identifier, true);
}

std::string PrintDaten::getSbKz(const IPrintIdentifier& identifier) {
  return sbKzAbfrage(identifier, false);
}

std::string PrintDaten::getFeldtyp(const IPrintIdentifier& identifier) {
  const IMetaFeld* feld = feldMeta(getName(identifier));
  return feld == nullptr ? std::string() : text(*feld, "Feldtyp");
}

std::string PrintDaten::getOberflaechenwert(const std::string& feldName, const std::string& wert) {
  const IMetaFeld* feld = feldMeta(feldName);
  if (feld == nullptr) return wert;
  if (text(*feld, "Feldtyp") != "Enumeration") {
    getLogger().log(2, "Oberflaechenwert konnte nicht bestimmt werden, Feldname: " + feldName);
    return wert;
  }
  // Only a value the enumeration rejects falls back to the raw text; other exceptions from
  // konvertiere reach the caller.
  try {
    return feld->konvertiere(wert, &darstellung_, true, nullptr);
  } catch (const zelvarrules_52_0::FormalUngueltigException&) {
    getLogger().log(3, "Schluesselwert '" + wert + "' ist fuer " + feldName + " nicht definiert");
    return wert;
  }
}

std::string PrintDaten::getSonderdruck(const IPrintIdentifier& identifier) {
  const IMetaFeld* feld = feldMeta(getName(identifier));
  return feld == nullptr ? std::string() : text(*feld, "Sonderdruck");
}

std::string PrintDaten::getFormat(const IPrintIdentifier& identifier) {
  const IMetaFeld* feld = feldMeta(getName(identifier));
  return feld == nullptr ? std::string() : text(*feld, "Format");
}

int PrintDaten::getNachkommastellen(const IPrintIdentifier& identifier) {
  const IMetaFeld* feld = feldMeta(getName(identifier));
  if (feld == nullptr) return 0;
  const boost::any wert = wertOderLeer(*feld, "Nachkommastellen");
  // any_cast needs the exact type, so int and long are tried separately.
  if (const int* n = boost::any_cast<int>(&wert)) return *n;
  if (const long* n = boost::any_cast<long>(&wert)) return static_cast<int>(*n);
  return -1;
}

std::string PrintDaten::getReferenzId(const IPrintIdentifier& identifier) {
  const TVXIdentifier* tvx = alsTvx(identifier);
  return tvx == nullptr || block_ == nullptr ? std::string()
                                             : block_->getRabeDaten().getReferenzId(tvx);
}

// False as well when the meta data are absent, lack the key or hold something other than a bool.
bool PrintDaten::isK47DV() {
  const IMetaDatenartVZApp* m = meta();
  if (m == nullptr) return false;
  const boost::any wert = wertOderLeer(*m, "K47DV");
  const bool* k47dv = boost::any_cast<bool>(&wert);
  return k47dv != nullptr && *k47dv;
}

bool PrintDaten::hasRabeDaten() {
  return block_ != nullptr && block_->getRabeDaten().getAnzahlReferenzIds() > 0;
}

TVXIdentifier PrintDaten::ersteInstanz(const std::string& feldPfad) {
  // With K47DV "/A/B/C" gives the indices {1, 1, 1}, without it {1, 1}.
  const std::size_t k = isK47DV() ? anzahlSchraegstriche(feldPfad) : 2;
  // A path without "/" (the debug fields of a test print) still names one instance.
  return TVXIdentifier(feldPfad, std::vector<int>(std::max<std::size_t>(k, 1), 1));
}

bool PrintDaten::getFeldIterator(const std::string& feldPfad,
                                 std::shared_ptr<IPrintDatenIterator>& iterator) {
  if (block_ == nullptr) return false;
  // Looks for the instance whose indices are all 1. If it is absent the result is false, even when
  // later instances exist, and iterator is left unchanged.
  const auto start = block_->getWerte().find(ersteInstanz(feldPfad));
  if (start == block_->getWerte().end()) return false;
  iterator = std::make_shared<TVXDatenIterator>(block_->getWerte(), start);
  return true;
}

bool PrintDaten::existsFeld(const std::string& feldPfad) {
  return block_ != nullptr && block_->hasWert(ersteInstanz(feldPfad));
}

bool PrintDaten::getPfadName(const std::string& feldId, std::string& pfad) {
  const IMetaDatenartVZApp* m = meta();
  if (m == nullptr) return false;
  // A std::runtime_error from the lookup becomes false, and pfad then keeps its old value; other
  // exceptions pass through.
  try {
    pfad = tvx2::getPfadName(feldId, *m);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

std::string PrintDaten::getEindeutigerWert(const std::string& feldId) {
  std::string pfad;
  // Only a failed path lookup aborts the print, which includes absent meta data. A known field
  // without a value goes on to getWert.
  if (!getPfadName(feldId, pfad)) {
    throw print2::AbortPrintException(
        "Feld \"" + feldId + "\" ist nicht in Daten vorhanden oder ist nicht eindeutig.",
        "comp/ivratvx2/print/PrintDaten", 768);
  }
  // One index of 1 per step of the path, and at least one, here regardless of isK47DV.
  const TVXIdentifier instanz(
      pfad, std::vector<int>(std::max<std::size_t>(anzahlSchraegstriche(pfad), 1), 1));
  return getWert(instanz);
}

std::string generateThreeCharacterCode(const std::set<std::string>& forbiddenWords) {
  util::RandomCodeGenerator generator;
  return generator.generate(3, forbiddenWords);
}

// Counts characters without checking that the text is well-formed base64.
std::uint64_t base64DecodedLength(const char* bytes, std::size_t length) {
  if (bytes == nullptr || length == 0) return 0;
  std::uint64_t c = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const char b = bytes[i];
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '+' ||
        b == '/') {
      ++c;
    }
  }
  // Four characters carry three bytes: "QUJD" gives 4 * 3 / 4 = 3, and "QUI=" counts 3 characters
  // and gives 9 / 4 = 2. Multiplying first matters, as 3 / 4 * 3 would be 0.
  return c * 3 / 4;
}

const char* getTransferNamespace() { return kTransferNamespace; }

}  // namespace ivra::tvx2
