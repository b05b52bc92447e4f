#include "rules/meta/meta_entity.h"

#include <algorithm>
#include <utility>

namespace zelvarrules_52_0 {

SchluesselNichtDefiniertException::SchluesselNichtDefiniertException(const std::string& key,
                                                                     const MetaEntity* entity)
    : std::runtime_error("Unbekannter Schluessel '" + key +
                         "' beim Zugriff auf die Metadatenschnittstelle."),
      key_(key),
      entity_(entity) {}

namespace {

bool vorInSuchfolge(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

MetaSchluesselMenge::MetaSchluesselMenge(const char* const* keys) {
  for (const char* const* k = keys; k != nullptr && *k != nullptr; ++k) menge_.insert(*k);
  suchfolge_.reserve(menge_.size());
  for (const std::string& key : menge_) suchfolge_.push_back(&key);
  std::sort(suchfolge_.begin(), suchfolge_.end(),
            [](const std::string* a, const std::string* b) { return vorInSuchfolge(*a, *b); });
}

int MetaSchluesselMenge::stelle(std::string_view key) const {
  const auto it = std::lower_bound(
      suchfolge_.begin(), suchfolge_.end(), key,
      [](const std::string* a, std::string_view b) { return vorInSuchfolge(*a, b); });
  if (it == suchfolge_.end() || **it != key) return -1;
  return static_cast<int>(it - suchfolge_.begin());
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
  if (annotationen == nullptr) return boost::any();
  const auto it = annotationen->find(*annotationKey);
  return it == annotationen->end() ? boost::any() : boost::any(it->second);
}

}  // namespace zelvarrules_52_0
