/*
 * Turns findings of the rules into entries of the host's result list. Errors and hints share one
 * path: an entry is created, filled from the identifier, the data and the meta data, handed to the
 * list, and then counted. The costly part is collecting container values, which follows the
 * field's path down the nested container lists and reads the index fields met on the way. Failures
 * in that walk are logged and tolerated, whereas a missing entry raises an exception to the
 * caller.
 */
#include "comp/ivratvx2/steps/result_adapter.h"

#include <algorithm>
#include <boost/any.hpp>
#include <climits>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/steps/block_checks.h"
#include "comp/ivratvx2/tvx_erkl_daten.h"
#include "comp/ivratvx2/tvx_identifier.h"

namespace ivra::tvx2 {
namespace {

using zelvarrules_52_0::IIdentifier;
using zelvarrules_52_0::IMetaContainer;
using zelvarrules_52_0::IMetaEntity;
using zelvarrules_52_0::IMetaFeld;

constexpr int kLevelWarnung = 3;
constexpr char kTestIdNummer[] = "testIDNummer";

// The pointer form of any_cast gives null instead of throwing, so an empty value or one of another
// type, such as the text "true", counts as false.
bool istWahr(const boost::any& wert) {
  const bool* b = boost::any_cast<bool>(&wert);
  return b != nullptr && *b;
}

// The text of a meta value; null when the value holds no text.
const std::string* metaText(const IMetaEntity& entity, const char* key) {
  // The pointer leads into the value held by the entity, so it must not be used after that value
  // changes or goes away.
  return boost::any_cast<std::string>(&entity.getWert(key));
}

using ContainerListe = std::vector<const IMetaContainer*>;
using FeldListe = std::vector<const IMetaFeld*>;

// A list held by value or through a pointer; null when the value holds neither.
template <typename Liste>
const Liste* liste(const boost::any& wert) {
  // any_cast needs the exact type: a stored pointer to a non-const list matches neither form. The
  // stored pointer may itself be null, so callers test the result in both cases.
  if (const auto* direkt = boost::any_cast<Liste>(&wert)) return direkt;
  if (const auto* zeiger = boost::any_cast<const Liste*>(&wert)) return *zeiger;
  return nullptr;
}

// Empty steps are dropped, so "/A/F" gives "A" and "F", as does "A//F/".
std::vector<std::string> pfadSchritte(const std::string& name) {
  std::vector<std::string> schritte;
  std::size_t anfang = 0;
  while (anfang <= name.size()) {
    std::size_t ende = name.find('/', anfang);
    // Needed for the end of the loop as well: npos + 1 wraps to 0 and the search would start over
    // without end.
    if (ende == std::string::npos) ende = name.size();
    if (ende > anfang) schritte.push_back(name.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
  return schritte;
}

}  // namespace

// Members are initialised in the order of their declaration, and meta_ is declared last. k47dv_
// must therefore read the parameter meta, since meta_ is not yet bound at that point. Both flags
// are read once here and stay fixed for the adapter's life.
TvxErgebnisAdapter::TvxErgebnisAdapter(const plugin2::iface::ITransferDaten& transferDaten,
                                       const zelvarrules_52_0::IDaten& daten,
                                       const zelvarrules_52_0::IMetaDatenartVZApp& meta,
                                       plugin2::iface::IFehlerliste& fehlerliste)
    : k47dv_(istWahr(meta.getWert("K47DV"))),
      testfall_(transferDaten.isTestfall()),
      daten_(daten),
      fehlerliste_(fehlerliste),
      meta_(meta) {}

void TvxErgebnisAdapter::addInfo(const std::string& /*regel*/, const std::string& /*fehlerId*/,
                                 const IIdentifier& /*identifier*/, const std::string& /*text*/) {}

void TvxErgebnisAdapter::addHinweis(const std::string& regel, const std::string& fehlerId,
                                    const IIdentifier& identifier, const std::string& text) {
  schreibe(Art::kHinweis, regel, fehlerId, identifier, text);
}

void TvxErgebnisAdapter::addFehler(const std::string& regel, const std::string& fehlerId,
                                   const IIdentifier& identifier, const std::string& text) {
  // Returns before schreibe, so the dropped error is missing from getAnzahl too. A hint with the
  // same id is not filtered.
  if (testfall_ && fehlerId == kTestIdNummer) return;
  schreibe(Art::kFehler, regel, fehlerId, identifier, text);
}

void TvxErgebnisAdapter::addHinweis(const std::string& regel, const std::string& fehlerId,
                                    const IIdentifier& identifier, const std::string& /*zusatz*/,
                                    const std::string& text) {
  addHinweis(regel, fehlerId, identifier, text);
}

void TvxErgebnisAdapter::addFehler(const std::string& regel, const std::string& fehlerId,
                                   const IIdentifier& identifier, const std::string& /*zusatz*/,
                                   const std::string& text) {
  // Goes through the four-argument form, so the test case filter applies here as well.
  addFehler(regel, fehlerId, identifier, text);
}

void TvxErgebnisAdapter::schreibe(Art art, const std::string& regel, const std::string& fehlerId,
                                  const IIdentifier& identifier, const std::string& text) {
  // The adapter owns the entry and deletes it when this method is left, also by an exception.
  const std::unique_ptr<plugin2::iface::IFehlerEintrag> eintrag(fehlerliste_.createEintrag());
  if (!eintrag) throw std::runtime_error("Die Fehlerliste liefert keinen neuen Eintrag");
  fillEintrag(*eintrag, regel, fehlerId, identifier, text);
  if (art == Art::kFehler) {
    fehlerliste_.addFehler(*eintrag);
    // Counted after the list has taken the entry, so an exception from it leaves the count
    // unchanged.
    ++fehler_;
  } else {
    fehlerliste_.addHinweis(*eintrag);
    ++hinweise_;
  }
}

void TvxErgebnisAdapter::fillEintrag(plugin2::iface::IFehlerEintrag& eintrag,
                                     const std::string& regel, const std::string& fehlerId,
                                     const IIdentifier& identifier, const std::string& text) const {
  // The data may be an object that is not itself a block; the ticket is then written as an empty
  // text.
  const auto* block = dynamic_cast<const plugin2::iface::INutzdatenblock*>(&daten_);
  eintrag.setNutzdatenTicket(block != nullptr ? block->getNutzdatenTicket() : std::string());
  // With K47DV set the entry carries the whole path with indices, otherwise just its last segment.
  eintrag.setFeldPfad(k47dv_ ? getIndiziertenPfad(identifier) : getLetztesPfadsegment(identifier));
  const std::vector<int>& indices = identifier.getIndices();
  // Indices {2, 5} give field index "5" and first index "2"; a single index serves as both.
  // Without indices neither setter is called. An unresolved first index is written as 0.
  if (!indices.empty()) {
    eintrag.setFeldIndex(std::to_string(indices.back()));
    const int erster = indices.front();
    eintrag.setErsterIndex(std::to_string(erster == kUnaufgeloesterIndex ? 0 : erster));
  }
  const int datensatz = identifier.getDatensatzIndex();
  // kKeinDatensatz leaves the setter uncalled, while INT_MIN is written as the number of
  // kKeinDatensatz.
  if (datensatz != kKeinDatensatz) {
    eintrag.setDatensatzIndex(std::to_string(datensatz == INT_MIN ? kKeinDatensatz : datensatz));
  }
  if (const auto* erkl = dynamic_cast<const TVXErklDaten*>(&daten_)) {
    eintrag.setPrivateKennnummer(erkl->getPrivateKennnummer(identifier));
  }
  if (const IMetaFeld* feld = metaFeld(meta_, identifier.getName())) {
    const std::string* zeile = metaText(*feld, "VordruckZeilennummer");
    // An empty line number and "0" both count as no line number, and the setter is not called.
    if (zeile != nullptr && !zeile->empty() && *zeile != "0") {
      eintrag.setVordruckZeilennummer(*zeile);
    }
  }
  eintrag.setContainerWerte(containerWerte(identifier));
  eintrag.setRegelName(regel);
  eintrag.setFehlerId(fehlerId);
  eintrag.setText(text);
}

plugin2::iface::ContainerWerte TvxErgebnisAdapter::containerWerte(
    const IIdentifier& identifier) const {
  // Declared outside the try block so that values collected before an exception are still
  // returned.
  plugin2::iface::ContainerWerte werte;
  try {
    const std::vector<std::string> schritte = pfadSchritte(identifier.getName());
    const std::vector<int>& indices = identifier.getIndices();
    // The walk starts at the top list of the form meta data; a value that is not a container list
    // gives null and the loop does not run.
    const ContainerListe* container = liste<ContainerListe>(meta_.getWert("ContainerListe"));
    // One container per level along the field's own path; the last step is the field.
    for (std::size_t ebene = 0; container != nullptr && ebene + 1 < schritte.size(); ++ebene) {
      const auto gefunden = std::find_if(
          container->begin(), container->end(),
          [&](const IMetaContainer* c) { return c != nullptr && c->getName() == schritte[ebene]; });
      // An unknown step ends the walk, keeping the values of the levels above it.
      if (gefunden == container->end()) break;
      const IMetaContainer& c = **gefunden;
      if (const FeldListe* indexFelder = liste<FeldListe>(c.getWert("IndexFields"))) {
        for (const IMetaFeld* feld : *indexFelder) {
          const std::string* pfad = feld == nullptr ? nullptr : metaText(*feld, "PfadName");
          const std::string* name = feld == nullptr ? nullptr : metaText(*feld, "Name");
          if (pfad == nullptr || name == nullptr) continue;
          // Only the indices the finding has; an index field beyond them is skipped.
          const std::size_t m = std::min<std::size_t>(
              static_cast<std::size_t>(std::count(pfad->begin(), pfad->end(), '/')),
              indices.size());
          if (m == 0) continue;
          std::vector<int> feldIndices(indices.begin(), indices.begin() + m);
          feldIndices.back() = 1;
          const TVXIdentifier indexFeld(*pfad, std::move(feldIndices));
          const std::string wert = daten_.getWert(&indexFeld);
          // A value in the data wins over SValue from the meta data. If the data give nothing and
          // SValue is no text, the field adds no pair.
          if (!wert.empty()) {
            werte.emplace_back(*name, wert);
          } else if (const std::string* sWert = metaText(*feld, "SValue")) {
            werte.emplace_back(*name, *sWert);
          }
        }
      }
      // Descends into the children of the container just matched; a container without such a list
      // gives null, which ends the loop.
      container = liste<ContainerListe>(c.getWert("ContainerListe"));
    }
  } catch (const std::exception& e) {
    // Logged as a warning because the finding itself is still written, only with fewer container
    // values.
    getLogger().log(kLevelWarnung, "Die Containerwerte zu " + identifier.getName() +
                                       " konnten nicht vollstaendig bestimmt werden: " + e.what());
  }
  return werte;
}

}  // namespace ivra::tvx2
