/*
 * Stores dynamically typed values under declared text keys. A key set sorts the texts, drops
 * repeats and gives each one a place, its rank in that order; an entity keeps a vector of values
 * indexed by the same places. Reads and writes by key go through one hashed place lookup, and a
 * key without a place ends in an exception carrying the key and the entity.
 */
#include "rules/meta/meta_entity.h"

#include <utility>

namespace zelvarrules_52_0 {

SchluesselNichtDefiniertException::SchluesselNichtDefiniertException(const std::string& key,
                                                                     const MetaEntity* entity)
    : std::runtime_error("Unbekannter Schluessel '" + key +
                         "' beim Zugriff auf die Metadatenschnittstelle."),
      key_(key),
      entity_(entity) {}

namespace {

std::size_t streuwert(std::string_view key) {
  std::size_t h = key.size();
  if (!key.empty()) {
    const auto byte = [&key](std::size_t i) { return static_cast<unsigned char>(key[i]); };
    h = ((h * 31 + byte(0)) * 31 + byte(key.size() / 2)) * 31 + byte(key.size() - 1);
  }
  return h ^ (h >> 7);
}

}  // namespace

MetaSchluesselMenge::MetaSchluesselMenge(const char* const* keys) {
  for (const char* const* k = keys; k != nullptr && *k != nullptr; ++k) menge_.insert(*k);
  texte_.reserve(menge_.size());
  // The pointers stay valid because the set is not changed after this loop. In a copied object
  // they would still point into the source's set, so copying is deleted.
  for (const std::string& key : menge_) texte_.push_back(&key);
  // The table doubles from 4 until it has at least four slots per key: 5 keys ask for 20 and get
  // 32. The size must stay a power of two, since maske_ stands in for a modulo when probing.
  std::size_t groesse = 4;
  while (groesse < 4 * texte_.size()) groesse *= 2;
  maske_ = groesse - 1;
  plaetze_.assign(groesse, -1);
  for (std::size_t platz = 0; platz < texte_.size(); ++platz) {
    std::size_t i = streuwert(*texte_[platz]) & maske_;
    while (plaetze_[i] >= 0) i = (i + 1) & maske_;
    plaetze_[i] = static_cast<std::int16_t>(platz);
  }
}

int MetaSchluesselMenge::stelle(std::string_view key) const {
  for (std::size_t i = streuwert(key) & maske_;; i = (i + 1) & maske_) {
    const int platz = plaetze_[i];
    // Insertion would have put the key into this free slot at the latest, so the search can stop
    // here.
    if (platz < 0) return -1;
    if (std::string_view(*texte_[static_cast<std::size_t>(platz)]) == key) return platz;
  }
}

MetaEntity::MetaEntity(const char* const* keys)
    : eigeneKeys_(std::make_unique<MetaSchluesselMenge>(keys)),
      keys_(eigeneKeys_.get()),
      values_(keys_->anzahl()) {}

MetaEntity::MetaEntity(const MetaSchluesselMenge& keys) : keys_(&keys), values_(keys.anzahl()) {}

const std::string& MetaEntity::getName() const {
  static const std::string kName = "MetaEntity";
  return kName;
}

std::size_t MetaEntity::stelle(std::string_view key) const {
  const int platz = keys_->stelle(key);
  if (platz < 0) throw SchluesselNichtDefiniertException(std::string(key), this);
  return static_cast<std::size_t>(platz);
}

const boost::any& MetaEntity::getWert(const std::string& key) const { return values_[stelle(key)]; }

void MetaEntity::setWert(std::string_view key, const boost::any& value) {
  values_[stelle(key)] = value;
}

void MetaEntity::setWert(std::string_view key, boost::any&& value) {
  values_[stelle(key)] = std::move(value);
}

boost::any MetaEntity::getAnnotation(const std::string& key,
                                     const std::vector<boost::any>& parameters) const {
  // The parameters are checked before the key, so a wrong count is reported even when the key is
  // undeclared.
  if (parameters.size() != 1) {
    throw std::runtime_error(
        "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein");
  }
  const std::string* annotationKey = boost::any_cast<std::string>(&parameters.front());
  if (annotationKey == nullptr) {
    throw std::runtime_error(
        "Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation key).");
  }
  const auto* annotationen = boost::any_cast<std::map<std::string, std::string>>(&getWert(key));
  // A key that holds nothing, or holds another type, counts as having no annotations.
  if (annotationen == nullptr) return boost::any();
  const auto it = annotationen->find(*annotationKey);
  return it == annotationen->end() ? boost::any() : boost::any(it->second);
}

}  // namespace zelvarrules_52_0
