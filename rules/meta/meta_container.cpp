/*
 * Turns one table row into values stored by key and collects the links to other containers and
 * fields in plain members. Most row values are stored by the constructor, while the limits and
 * lists follow in later calls. A parent needs its index limits before its children get theirs,
 * because each child copies the parent's stored list. The add calls must come before abschliessen,
 * which stores the lists as they are at that moment.
 */
#include "rules/meta/meta_container.h"

#include <algorithm>

#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

namespace {

// The keys of every container, built once.
const MetaSchluesselMenge& containerSchluessel() {
  static const MetaSchluesselMenge keys(MetaContainerSchluessel::kSchluessel);
  return keys;
}

}  // namespace

// For "/Erklaerung/Posten" the name becomes "Posten". A maxIndex of 0 or a maxUsb of -1 leaves its
// key without a value, so readers must test for empty before casting.
MetaContainer::MetaContainer(const MetaContainerZeile& zeile,
                             const std::map<std::string, std::string>& annotationen)
    : entity_(containerSchluessel()) {
  const std::string pfad = zeilenText(zeile.pfad);
  name_ = letztesPfadsegment(pfad);
  entity_.setWert(KEY_Name, name_);
  entity_.setWert(KEY_PfadName, pfad);
  if (zeile.maxIndex != 0) entity_.setWert(KEY_MaxIndex, static_cast<long>(zeile.maxIndex));
  if (zeile.maxUsb != -1) entity_.setWert(KEY_MaxUSB, static_cast<long>(zeile.maxUsb));
  // A typed null pointer, so a cast to const IMetaFeld* also succeeds on containers that never
  // receive such a field.
  entity_.setWert(KEY_USBIndexFeld, static_cast<const IMetaFeld*>(nullptr));
  // A pointer to the list, so readers see the fields added later.
  entity_.setWert(KEY_IndexFields,
                  static_cast<const std::vector<const IMetaFeld*>*>(&indexFelder_));
  if (!isNullOrEmpty(zeilenText(zeile.usbIndexNamen))) {
    usbIndexNamen_ = split(zeile.usbIndexNamen, ',');
  }
  if (!annotationen.empty()) entity_.setWert(KEY_Annotation, annotationen);
}

boost::any MetaContainer::getWertParams(const std::string& key,
                                        const std::vector<boost::any>& parameters) const {
  if (key == KEY_Annotation) return entity_.getAnnotation(key, parameters);
  return getWert(key);
}

void MetaContainer::addUnterContainer(const IMetaContainer* container) {
  unterContainer_.push_back(container);
}

void MetaContainer::addFeld(const IMetaFeld* feld) {
  // The pointer form of any_cast yields null for an empty or non-string value, so such a value
  // counts as no match instead of throwing.
  const auto istIndexName = [this](const boost::any& wert) {
    const std::string* text = boost::any_cast<std::string>(&wert);
    return text != nullptr &&
           std::find(usbIndexNamen_.begin(), usbIndexNamen_.end(), *text) != usbIndexNamen_.end();
  };
  // Most containers name no index fields; their fields need not be asked for their names.
  if (!usbIndexNamen_.empty() && (istIndexName(feld->getWert(MetaFeldSchluessel::KEY_Name)) ||
                                  istIndexName(feld->getWert(MetaFeldSchluessel::KEY_PfadName)))) {
    indexFelder_.push_back(feld);
  }
  felder_.push_back(feld);
}

// A parent with {1} and the value 3 give {1, 3}. A value of 0 is appended too, which keeps one
// entry per level.
void MetaContainer::setMaxIndices(const MetaContainer* parent, long maxIndex) {
  std::vector<long> maxIndices;
  if (parent != nullptr) {
    const auto* vorher = boost::any_cast<std::vector<long>>(&parent->getWert(KEY_MaxIndices));
    if (vorher != nullptr) maxIndices = *vorher;
  }
  maxIndices.push_back(maxIndex);
  entity_.setWert(KEY_MaxIndices, maxIndices);
}

void MetaContainer::abschliessen() {
  entity_.setWert(KEY_ContainerListe, unterContainer_);
  entity_.setWert(KEY_FelderListe, felder_);
}

void MetaContainer::setUsbIndexFeld(const IMetaFeld* feld) {
  entity_.setWert(KEY_USBIndexFeld, feld);
}

}  // namespace zelvarrules_52_0
