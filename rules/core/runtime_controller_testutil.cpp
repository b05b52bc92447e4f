/*
 * Backs runtime controller tests with an in-memory data kind and wires up a run against it. Names,
 * paths and formats go into maps first; the lookups then answer from those maps, and index fields
 * are grouped by container on demand. A run passes the address of that meta object to its registry
 * and controller, so the object has to outlive the run. The small builders at the end produce
 * references, instances and iteration states that agree on INDEX_NONE as the leading index.
 */
#include "rules/core/runtime_controller_testutil.h"

#include <stdexcept>

#include "rules/core/index_konstanten.h"
#include "rules/core/trie_node.h"
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {
namespace controllertest {

void TestMetaDaten::feld(const std::string& name, const std::string& pfad,
                         const IFormatDefinition* format) {
  pfade_[name] = pfad;
  // The entry is stored even for a null format, because istFeld tests only whether the key exists.
  formate_[name] = format;
}

void TestMetaDaten::container(const std::string& pfad) {
  // A container is its own name, so getPfadName and getUniqueName accept the path; without an
  // entry in formate_ it does not count as a field.
  pfade_[pfad] = pfad;
  container_.insert(pfad);
}

void TestMetaDaten::indexFeld(const std::string& name, const std::string& pfad) {
  feld(name, pfad);
  auto meta = std::make_shared<AttrappeMetaFeld>();
  meta->name = name;
  meta->daten.werte["UniqueName"] = name;
  meta->daten.werte["PfadName"] = pfad;
  indexFelder_[name] = meta;
  // A container already looked up may gain this field, so the cached lists are dropped; references
  // handed out by getIndexFields before this call become invalid.
  indexFelderNachContainer_.clear();
}

const std::vector<const IMetaFeld*>& TestMetaDaten::getIndexFields(const std::string& pfad) const {
  auto gefunden = indexFelderNachContainer_.find(pfad);
  if (gefunden == indexFelderNachContainer_.end()) {
    std::vector<const IMetaFeld*> felder;
    for (const auto& eintrag : indexFelder_) {
      // The at() finds its key because indexFeld registers the path through feld first.
      if (parentPath(pfade_.at(eintrag.first)) == pfad) felder.push_back(eintrag.second.get());
    }
    // Empty results are cached too, and map nodes stay put, so a returned reference survives
    // lookups of other paths.
    gefunden = indexFelderNachContainer_.emplace(pfad, std::move(felder)).first;
  }
  return gefunden->second;
}

const TrieNode& TestMetaDaten::getErlaubteZeichenfolgen() const {
  static const TrieNode kLeer;
  return kLeer;
}

const std::string& TestMetaDaten::getPfadName(const std::string& name) const {
  const auto gefunden = pfade_.find(name);
  if (gefunden == pfade_.end()) throw std::out_of_range("Unbekannter Name " + name);
  return gefunden->second;
}

const std::string& TestMetaDaten::getUniqueName(const std::string& name) const {
  // Scans in name order and accepts a name or a path; if several names share a path, the
  // alphabetically first one wins.
  for (const auto& eintrag : pfade_) {
    if (eintrag.first == name || eintrag.second == name) return eintrag.first;
  }
  throw std::out_of_range("Unbekannter Name " + name);
}

int TestMetaDaten::getMaxUSB(const std::string& name) const {
  const auto gefunden = maxUsb.find(name);
  return gefunden == maxUsb.end() ? -2 : gefunden->second;
}

IFormatDefinition* TestMetaDaten::getFormatDefinition(const std::string& uniqueName) const {
  const auto gefunden = formate_.find(uniqueName);
  // The views of the data kind hand out mutable formats; the tests never change one.
  return gefunden == formate_.end() ? nullptr
                                    : const_cast<IFormatDefinition*>(gefunden->second);
}

Lauf::Lauf(const TestMetaDaten& meta, boost::posix_time::ptime bezugszeit)
    : validationLogger_(&logger_) {
  modus_.bezugszeit = bezugszeit;
  // The separator is copied here, so a test has to set dezimaltrenner before it builds the run.
  optionen_ = std::make_unique<DarstellungsOptionen>(
      meta.getDezimaltrenner(), modus_.getDarstellungsInformation(), meta.getVZJahr());
  registry_ = std::make_unique<IdentifierRegistry>(&meta, &modus_, optionen_.get());
  controller_ = std::make_unique<TestController>(nullptr, registry_.get(), &validationLogger_,
                                                 &modus_, &meta);
}

Lauf& Lauf::werte(const std::vector<std::pair<RtInternalIdentifier, std::string>>& werte) {
  GesammelteWerte gesammelt;
  for (const auto& wert : werte) gesammelt.emplace(wert.first, WertPaar(wert.second, wert.second));
  registry_->uebernimmWerte(gesammelt);
  return *this;
}

Lauf& Lauf::fehlerhaft(const RtInternalIdentifier& identifier) {
  registry_->markiereFehlerhaftIntern(identifier);
  return *this;
}

namespace {

RtIdentifierTemplate referenz(const std::string& name, int feld,
                              const std::vector<LayerSpec>& indices) {
  RtIdentifierTemplateBuilder builder;
  builder.setName(name).setFeld(feld).setErsterIndex(INDEX_NONE);
  for (const LayerSpec& spec : indices) builder.addIndexRange(spec.from, spec.to);
  return builder.build();
}

}  // namespace

RtIdentifierTemplate feldRef(const std::string& name, const std::vector<LayerSpec>& indices) {
  return referenz(name, 1, indices);
}

RtIdentifierTemplate containerRef(const std::string& pfad, const std::vector<LayerSpec>& indices) {
  return referenz(pfad, 0, indices);
}

RtInternalIdentifier instanz(const std::string& name, const std::vector<int>& indices) {
  return RtInternalIdentifier(name, indices, INDEX_NONE);
}

IterationState zustand(const std::vector<int>& indices) {
  // INDEX_NONE takes position 0, so {3, 1} becomes three layers and the caller's first index sits
  // at position 1.
  std::vector<int> schichten{INDEX_NONE};
  schichten.insert(schichten.end(), indices.begin(), indices.end());
  return IterationState(schichten, std::string());
}

}  // namespace controllertest
}  // namespace zelvarrules_52_0
