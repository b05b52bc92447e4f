#include "rules/meta/meta_entity.h"

namespace zelvarrules_52_0 {

SchluesselNichtDefiniertException::SchluesselNichtDefiniertException(const std::string& key,
                                                                     const MetaEntity* entity)
    : std::runtime_error("Unbekannter Schluessel '" + key +
                         "' beim Zugriff auf die Metadatenschnittstelle."),
      key_(key),
      entity_(entity) {}

MetaEntity::MetaEntity(const char* const* keys) {
  for (const char* const* k = keys; k != nullptr && *k != nullptr; ++k) keys_.insert(*k);
}

const std::string& MetaEntity::getName() const {
  static const std::string kName = "MetaEntity";
  return kName;
}

void MetaEntity::pruefeSchluessel(const std::string& key) const {
  if (keys_.count(key) == 0) throw SchluesselNichtDefiniertException(key, this);
}

const boost::any& MetaEntity::getWert(const std::string& key) const {
  // Only setWert stores values, and it takes defined keys only: a stored key needs no check.
  const auto it = values_.find(key);
  if (it != values_.end()) return it->second;
  pruefeSchluessel(key);
  static const boost::any kLeer;
  return kLeer;
}

void MetaEntity::setWert(const std::string& key, const boost::any& value) {
  pruefeSchluessel(key);
  if (value.empty()) {
    values_.erase(key);
  } else {
    values_[key] = value;
  }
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
