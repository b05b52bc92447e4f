/*
 * Translates the Datensatz indices of the data into dense numbers and back. With Usb index fields,
 * zuweisen has to record a Datensatz before dicht first meets its index, because dicht copies the
 * Usb number into dichtZuUsb_ only when it creates the dense number. One counter serves all
 * containers, so a dense number is never given out twice.
 */
#include "rules/core/usb_mapper.h"

#include <boost/lexical_cast.hpp>

#include "rules/core/index_konstanten.h"
#include "rules/core/string_utils.h"
#include "rules/meta/meta_data_validierung.h"
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {

UsbMapper::UsbMapper(const IMetaDataValidierung* meta)
    : usbIndexFelder_(meta != nullptr && !meta->getUsbIndexFelder().empty()) {}

std::string UsbMapper::containerKey(const std::string& pfadName,
                                    const std::vector<int>& indices) const {
  std::string key = getErstesPfadsegment(pfadName);
  if (usbIndexFelder_ && !indices.empty()) key += "$" + intToString(indices[0]);
  return key;
}

int UsbMapper::dicht(const std::string& key, int index, bool hatUsbLimit) {
  if (index == 0 || index == INDEX_NONE || !hatUsbLimit) return index;
  // Without Usb index fields the container does not matter: if index 7 is seen first it becomes 1,
  // and it is 1 again under another key.
  if (!usbIndexFelder_) {
    const auto bekannt = gegebenZuDicht_.find(index);
    if (bekannt != gegebenZuDicht_.end()) return bekannt->second;
    const int neu = ++zaehler_;
    gegebenZuDicht_[index] = neu;
    dichtZuUsb_[neu] = index;
    ContainerZuordnung& c = container_[key];
    c.gegebenZuDicht[index] = neu;
    c.dichtZuGegeben[neu] = index;
    return neu;
  }
  ContainerZuordnung& c = container_[key];
  const auto bekannt = c.gegebenZuDicht.find(index);
  if (bekannt != c.gegebenZuDicht.end()) return bekannt->second;
  const int neu = ++zaehler_;
  const auto usb = c.indexZuUsb.find(index);
  if (usb == c.indexZuUsb.end()) {
    // No Usb number was recorded for this index; it still gets a dense number, but usbNummer
    // returns none for it.
    konflikt_ = true;
  } else {
    dichtZuUsb_[neu] = usb->second;
  }
  c.gegebenZuDicht[index] = neu;
  c.dichtZuGegeben[neu] = index;
  return neu;
}

void UsbMapper::zuweisen(const std::string& key, int index, bool usbIndexFeld,
                         const std::string& wert) {
  if (!usbIndexFelder_) {
    ContainerZuordnung& c = container_[key];
    // emplace succeeds only for a new index, so several values of one Datensatz count once in
    // zugewiesen_.
    if (c.indexZuUsb.emplace(index, index).second) {
      c.usbZuIndex.emplace(index, index);
      ++zugewiesen_;
    }
    return;
  }
  if (!usbIndexFeld) return;
  const int nummer = boost::lexical_cast<int>(wert);
  ContainerZuordnung& c = container_[key];
  if (c.usbZuIndex.count(nummer) > 0) {
    // The first Datensatz keeps the number.
    konflikt_ = true;
    return;
  }
  c.usbZuIndex[nummer] = index;
  c.indexZuUsb[index] = nummer;
  ++zugewiesen_;
}

int UsbMapper::extern_(const std::string& key, int dicht) const {
  if (dicht == 0 || dicht == INDEX_NONE) return dicht;
  // The result here is the index within the container, not the Usb number.
  if (usbIndexFelder_) {
    const auto c = container_.find(key);
    if (c == container_.end()) return 1;
    const auto gegeben = c->second.dichtZuGegeben.find(dicht);
    return gegeben == c->second.dichtZuGegeben.end() ? 1 : gegeben->second;
  }
  const auto usb = dichtZuUsb_.find(dicht);
  return usb == dichtZuUsb_.end() ? 1 : usb->second;
}

std::optional<int> UsbMapper::usbNummer(int dicht) const {
  const auto usb = dichtZuUsb_.find(dicht);
  if (usb == dichtZuUsb_.end()) return std::nullopt;
  return usb->second;
}

}  // namespace zelvarrules_52_0
