/*
 * Records which repetition of a container carries which key value and answers lookups in both
 * directions. recordValue splits an index vector into prefix and repetition index and files the
 * normalised value under the parent path; resolveIndex follows path, prefix and key back to the
 * repetition. Both sides must normalise numeric keys alike, or stored and requested keys stop
 * matching. Two further maps hold only index prefixes, and clearing them leaves the keys in place.
 */
#include "rules/core/index_field_registry.h"

#include <boost/any.hpp>

#include "rules/core/index_konstanten.h"
#include "rules/format/format_definition_zahl.h"
#include "rules/meta/meta_data_validierung.h"
#include "rules/meta/meta_interfaces.h"
#include "rules/meta/meta_schluessel.h"
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {

namespace {

// A vector with n or fewer entries gives the empty prefix rather than an error. With n = 2, {1, 4,
// 3, 1} becomes {1, 4}.
std::vector<int> ohneLetzte(const std::vector<int>& indices, std::size_t n) {
  if (indices.size() <= n) return {};
  return std::vector<int>(indices.begin(), indices.end() - static_cast<std::ptrdiff_t>(n));
}

}  // namespace

IndexFieldRegistry::IndexFieldRegistry(const IMetaDataValidierung* meta) : meta_(meta) {}

std::string IndexFieldRegistry::normalisiereZahl(const std::string& key, char dezimaltrenner) {
  std::string rest = key;
  bool minus = false;
  if (!rest.empty() && rest[0] == '-') {
    minus = true;
    rest.erase(0, 1);
  }
  const std::size_t ersteNichtNull = rest.find_first_not_of('0');
  rest = ersteNichtNull == std::string::npos ? std::string() : rest.substr(ersteNichtNull);
  // Trailing zeros are dropped only when a separator occurs, so "700" stays as it is. With ',' the
  // key "-007,50" passes through "7,50" to "7,5" and returns as "-7,5"; "0,00" shrinks to "," and
  // then to nothing.
  if (rest.find(dezimaltrenner) != std::string::npos) {
    const std::size_t letzteNichtNull = rest.find_last_not_of('0');
    rest.erase(letzteNichtNull == std::string::npos ? 0 : letzteNichtNull + 1);
    if (!rest.empty() && rest.back() == dezimaltrenner) rest.pop_back();
  }
  // Zero has no sign: "-0", "-0,00" and "0" are one key.
  if (rest.empty()) return "0";
  return minus ? "-" + rest : rest;
}

std::string IndexFieldRegistry::normalisiere(const std::string& uniqueName,
                                             const std::string& key) const {
  const IFormatDefinition* format = meta_->getFormatDefinition(uniqueName);
  // A null format fails the cast too, so without a number format the key keeps its leading zeros.
  if (dynamic_cast<const FormatDefinitionZahl*>(format) == nullptr) return key;
  return normalisiereZahl(key, meta_->getDezimaltrenner());
}

void IndexFieldRegistry::recordValue(const std::string& uniqueName, const std::string& pfadName,
                                     const std::vector<int>& indices, const std::string& wert) {
  // The size check must come first: size() - 2 is unsigned and would wrap for shorter vectors. For
  // {1, 3, 1} the repetition is 3 and the prefix {1}.
  if (indices.size() < 2 || !meta_->istIndexField(uniqueName)) return;
  const int wiederholung = indices[indices.size() - 2];
  // A key that occurs again under the same prefix keeps the repetition recorded last.
  schluessel_[parentPath(pfadName)][ohneLetzte(indices, 2)][normalisiere(uniqueName, wert)] =
      wiederholung;
  recordRepetition(uniqueName, indices);
}

void IndexFieldRegistry::recordRepetition(const std::string& uniqueName,
                                          const std::vector<int>& indices) {
  wiederholungen_[uniqueName].insert(ohneLetzte(indices, 2));
}

bool IndexFieldRegistry::containsRepetition(const std::string& uniqueName,
                                            const std::vector<int>& indices) const {
  const auto gefunden = wiederholungen_.find(uniqueName);
  // Only the prefix is compared: {1, 3, 1} is found once {1, 5, 2} was recorded.
  return gefunden != wiederholungen_.end() && gefunden->second.count(ohneLetzte(indices, 2)) > 0;
}

int IndexFieldRegistry::resolveIndex(const std::string& containerPfad,
                                     const std::vector<int>& prefix,
                                     const std::string& key) const {
  const auto container = schluessel_.find(containerPfad);
  if (container == schluessel_.end()) return INDEX_KEY_NOT_FOUND;
  const auto werte = container->second.find(prefix);
  if (werte == container->second.end()) return INDEX_KEY_NOT_FOUND;
  std::string normalisiert = key;
  const std::vector<const IMetaFeld*>& indexFelder = meta_->getIndexFields(containerPfad);
  // Only a single index field settles which format applies. With none or several the key is looked
  // up as given, so it must already have the stored form.
  if (indexFelder.size() == 1) {
    const std::string& uniqueName =
        boost::any_cast<const std::string&>(indexFelder[0]->getWert(MetaFeldSchluessel::KEY_UniqueName));
    normalisiert = normalisiere(uniqueName, key);
  }
  const auto treffer = werte->second.find(normalisiert);
  return treffer == werte->second.end() ? INDEX_KEY_NOT_FOUND : treffer->second;
}

std::vector<std::string> IndexFieldRegistry::keys(const std::string& containerPfad,
                                                  const std::vector<int>& prefix) const {
  std::vector<std::string> ergebnis;
  const auto container = schluessel_.find(containerPfad);
  if (container == schluessel_.end()) return ergebnis;
  const auto werte = container->second.find(prefix);
  if (werte == container->second.end()) return ergebnis;
  // The order is that of strings, so "10" comes before "2".
  for (const auto& eintrag : werte->second) ergebnis.push_back(eintrag.first);
  return ergebnis;
}

bool IndexFieldRegistry::hatSchluesselFuer(const std::string& containerPfad,
                                           const std::vector<int>& prefix,
                                           int wiederholung) const {
  const auto container = schluessel_.find(containerPfad);
  if (container == schluessel_.end()) return false;
  const auto werte = container->second.find(prefix);
  if (werte == container->second.end()) return false;
  // The map is sorted by key value, so finding a repetition means walking its entries.
  for (const auto& eintrag : werte->second) {
    if (eintrag.second == wiederholung) return true;
  }
  return false;
}

void IndexFieldRegistry::recordContainerRepetition(const std::string& containerPfad,
                                                   const std::vector<int>& indicesOhneLetzten) {
  containerWiederholungen_[containerPfad].insert(indicesOhneLetzten);
}

}  // namespace zelvarrules_52_0
