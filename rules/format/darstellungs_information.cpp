/*
 * Keeps option texts in one ordered map; the overloads without a qualifier delegate with an empty
 * one, so both forms share the same entries.
 */
#include "rules/format/darstellungs_information.h"

#include <stdexcept>

namespace zelvarrules_52_0 {

void DarstellungsInformation::set(const std::string& key, const std::string& qualifier,
                                  const std::string& value) {
  // Only the key is checked; an empty qualifier or value is stored as given.
  if (key.empty()) {
    throw std::runtime_error(
        "Ungueltiger (leerer) Schluessel fuer Darstellungsinformation (Schluessel = '" + key +
        "', Wert = '" + value + "')");
  }
  entries_[{key, qualifier}] = value;
}

void DarstellungsInformation::set(const std::string& key, const std::string& value) {
  set(key, std::string(), value);
}

std::string DarstellungsInformation::get(const std::string& key,
                                         const std::string& qualifier) const {
  const auto it = entries_.find({key, qualifier});
  // A stored text "null" thus reads the same as a missing entry.
  return it == entries_.end() ? std::string("null") : it->second;
}

std::string DarstellungsInformation::get(const std::string& key) const {
  return get(key, std::string());
}

}  // namespace zelvarrules_52_0
