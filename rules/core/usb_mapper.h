// UsbMapper replaces the Datensatz index a data set gives (its Usb number) by a dense number
// inside the identifier registry (1, 2, 3, ... in the order of first appearance) and gives
// the outside number back for findings. Without Usb index fields the Datensatz index is the
// Usb number; with them the value of the Usb index field of each Datensatz is, and two
// Datensätze of one container giving the same number set the conflict flag.
// Owned by the registry of one run; one thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {

class IMetaDataValidierung;

class UsbMapper {
 public:
  explicit UsbMapper(const IMetaDataValidierung* meta);

  // The container key of a field: the first path segment, with "$" + the first index
  // appended when the data kind has Usb index fields.
  std::string containerKey(const std::string& pfadName, const std::vector<int>& indices) const;
  // The dense number of a Datensatz index given in the data. 0 and -2 stay, and so does any
  // index of a field without Usb limit.
  int dicht(const std::string& key, int index, bool hatUsbLimit);
  // Records the Usb number of a Datensatz index (a collected value of a field with a Usb
  // limit); usbIndexFeld says the field is a Usb index field and its value is the number.
  // boost::bad_lexical_cast for a value that is no decimal number.
  void zuweisen(const std::string& key, int index, bool usbIndexFeld, const std::string& wert);
  // Back to the number the data gave: 0 and -2 stay, an unknown dense number gives 1.
  int extern_(const std::string& key, int dicht) const;
  // The Usb number of a dense Datensatz index, none when unassigned.
  std::optional<int> usbNummer(int dicht) const;

  bool hatUsbIndexFelder() const { return usbIndexFelder_; }
  bool hatKonflikt() const { return konflikt_; }
  int anzahlZugewiesen() const { return zugewiesen_; }

 private:
  struct ContainerZuordnung {
    std::map<int, int> usbZuIndex;
    std::map<int, int> indexZuUsb;
    std::map<int, int> gegebenZuDicht;
    std::map<int, int> dichtZuGegeben;
  };

  bool usbIndexFelder_;
  bool konflikt_ = false;
  int zaehler_ = 0;
  int zugewiesen_ = 0;
  std::map<std::string, ContainerZuordnung> container_;
  std::map<int, int> gegebenZuDicht_;
  std::map<int, int> dichtZuUsb_;
};

}  // namespace zelvarrules_52_0
