/*
 * Turns a filled DataFieldInfo into a field object and, beside it, a list of named, typed
 * properties. makeDataItemDataField brings the two together: it copies the facts from the info
 * into a DataItemSetIVrAData2, then moves the info into the DataItemDataField that holds the item.
 * Field and item thus keep separate copies, and nothing synchronises them later. The three add
 * methods go through eintrag, which keeps names unique, while readers use getProperty or an
 * iterator into the item's own vector.
 */
#include "host/print2/data_field.h"

#include <utility>

namespace ivra::print2 {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), which gives the number
// of code points in valid UTF-8. For the three bytes 41 C3 A4, A4 & C0 is 80 and is skipped, so
// the result is 2. Malformed text is not detected.
std::uint32_t codePunkte(const std::string& text) {
  std::uint32_t anzahl = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++anzahl;
  }
  return anzahl;
}

}  // namespace

// A tag other than the two integer tags falls to the default and yields stringValue, so a new type
// tag needs its own case here.
std::string DataItemProperty::asText() const {
  switch (typ) {
    case kPropertyTypeInt:
      return std::to_string(intValue);
    case kPropertyTypeUnsigned:
      return std::to_string(unsignedValue);
    default:
      return stringValue;
  }
}

// Keeps only a pointer and an index, so the item must outlive the iterator. A null list counts as
// empty in hasNext.
DataItemPropertyIterator::DataItemPropertyIterator(
    const std::vector<DataItemProperty>* properties)
    : properties_(properties) {}

bool DataItemPropertyIterator::hasNext() const {
  return properties_ != nullptr && position_ < properties_->size();
}

const DataItemProperty& DataItemPropertyIterator::next() { return (*properties_)[position_++]; }

AbstractDataItem::~AbstractDataItem() = default;

DataItemSetIVrAData2::DataItemSetIVrAData2(std::string information)
    : information_(std::move(information)) {}

DataItemSetIVrAData2::~DataItemSetIVrAData2() = default;

std::string DataItemSetIVrAData2::dump() const {
  return "DataItemSetIVrAData2 " + information_ + " (" + std::to_string(properties_.size()) +
         " properties)";
}

// The first hit is the only one, because eintrag never adds a name twice. Numbers arrive as text:
// a stored int of -1 comes out as "-1".
bool DataItemSetIVrAData2::getProperty(const std::string& name, std::string& value) const {
  for (const DataItemProperty& property : properties_) {
    if (property.name == name) {
      value = property.asText();
      return true;
    }
  }
  return false;
}

DataItemPropertyIterator DataItemSetIVrAData2::getPropertyIterator() const {
  return DataItemPropertyIterator(&properties_);
}

std::string DataItemSetIVrAData2::getInformation() const { return information_; }

// Only presence counts; the text is thrown away. A stored 0 therefore still answers true.
bool DataItemSetIVrAData2::hasUntersachbereich() const {
  std::string wert;
  return getProperty(getPropertyUntersachbereich(), wert);
}

// Finds the entry or appends an empty one of string type. The reference holds only until the next
// append, which may move the vector's storage, so callers fill it at once.
DataItemProperty& DataItemSetIVrAData2::eintrag(const std::string& name) {
  for (DataItemProperty& property : properties_) {
    if (property.name == name) return property;
  }
  properties_.push_back(DataItemProperty{});
  properties_.back().name = name;
  return properties_.back();
}

// Like its two siblings, sets the tag and resets the members the tag does not select, so replacing
// an int property by a string leaves no old number behind.
void DataItemSetIVrAData2::addStringProperty(const std::string& name, const std::string& value) {
  DataItemProperty& property = eintrag(name);
  property.typ = kPropertyTypeString;
  property.stringValue = value;
  property.intValue = 0;
  property.unsignedValue = 0;
}

void DataItemSetIVrAData2::addIntProperty(const std::string& name, std::int32_t value) {
  DataItemProperty& property = eintrag(name);
  property.typ = kPropertyTypeInt;
  property.stringValue.clear();
  property.intValue = value;
  property.unsignedValue = 0;
}

void DataItemSetIVrAData2::addUnsignedProperty(const std::string& name, std::uint32_t value) {
  DataItemProperty& property = eintrag(name);
  property.typ = kPropertyTypeUnsigned;
  property.stringValue.clear();
  property.intValue = 0;
  property.unsignedValue = value;
}

// Each generated getter builds its string on the first call and returns the same object from then
// on. Initialisation of a local static is thread-safe, and the reference stays valid until static
// objects are destroyed at program end.
#define IVRA_PROPERTY_NAME(function, text)                   \
  const std::string& DataItemSetIVrAData2::function() {      \
    static const std::string kName(text);                    \
    return kName;                                            \
  }

IVRA_PROPERTY_NAME(getPropertyFeldkennung, "Feldkennung")
IVRA_PROPERTY_NAME(getPropertyKennzahl, "Kennzahl")
IVRA_PROPERTY_NAME(getPropertyKennzahl_ignoriert, "KennzahlIgnoriert")
IVRA_PROPERTY_NAME(getPropertyLfdnr_vordruck, "LfdNrVordruck")
IVRA_PROPERTY_NAME(getPropertyMzi, "Mzi")
IVRA_PROPERTY_NAME(getPropertySachbereich, "Sachbereich")
IVRA_PROPERTY_NAME(getPropertySonderdruck, "Sonderdruck")
IVRA_PROPERTY_NAME(getPropertyUntersachbereich, "Untersachbereich")
IVRA_PROPERTY_NAME(getPropertyWert, "Wert")
IVRA_PROPERTY_NAME(getPropertyWertlaenge, "Wertlaenge")
IVRA_PROPERTY_NAME(getPropertyFormat, "Format")
IVRA_PROPERTY_NAME(getPropertyAnzahlnachkommastellen, "AnzahlNachkommastellen")
IVRA_PROPERTY_NAME(getPropertyIndex, "Index.")
IVRA_PROPERTY_NAME(getPropertyFeldformat, "Feldformat")
IVRA_PROPERTY_NAME(getPropertyReferenzId, "ReferenzId")

#undef IVRA_PROPERTY_NAME

DataField::DataField(DataFieldInfo info) : info_(std::move(info)) {}
DataField::~DataField() = default;

std::string DataField::dump() const { return "DataField " + info_.kennung; }
const std::string& DataField::getKennung() const { return info_.kennung; }
const std::string& DataField::getWert() const { return info_.wert; }
bool DataField::hasSachbereich() const { return !info_.sachbereich.empty(); }
const std::string& DataField::getSachbereich() const { return info_.sachbereich; }
bool DataField::hasKennzahl() const { return !info_.kennzahl.empty(); }
const std::string& DataField::getKennzahl() const { return info_.kennzahl; }
// There is no separate flag: a non-empty reference id is the marking.
bool DataField::isRabeMarkiert() const { return !info_.referenzId.empty(); }
const std::string& DataField::getReferenzId() const { return info_.referenzId; }
const std::string& DataField::getFeldformat() const { return info_.feldformat; }
const std::string& DataField::getFormat() const { return info_.format; }
int DataField::getNachkommastellen() const { return info_.nachkommastellen; }
const std::string& DataField::getDatumsformat() const { return info_.datumsformat; }
const std::string& DataField::getVordefiniertesFormat() const {
  return info_.vordefiniertesFormat;
}
const std::string& DataField::getSonderdruck() const { return info_.sonderdruck; }
const std::vector<int>& DataField::getIndices() const { return info_.indices; }

// With indices {2, 5} the result is 5. Without indices mzi keeps the caller's value.
bool DataField::getMzi(int& mzi) const {
  if (info_.indices.empty()) return false;
  mzi = info_.indices.back();
  return true;
}

// Zero is a valid value; both the default -2 and -1 mean none. getUntersachbereich passes the
// negative number through, so ask here first.
bool DataField::hasUntersachbereich() const { return info_.datensatzIndex >= 0; }
int DataField::getUntersachbereich() const { return info_.datensatzIndex; }

DataItemDataField::DataItemDataField(DataFieldInfo info, BaseIntrusivePtr<AbstractDataItem> item)
    : DataField(std::move(info)), item_(std::move(item)) {}

DataItemDataField::~DataItemDataField() = default;

BaseIntrusivePtr<AbstractDataItem> DataItemDataField::getDataItem() const { return item_; }

BaseIntrusivePtr<DataItemDataField> makeDataItemDataField(DataFieldInfo info) {
  using Item = DataItemSetIVrAData2;
  BaseIntrusivePtr<Item> item(new Item("Datenfeld " + info.kennung));
  // Field id, Sonderdruck, value, value length, format, decimals and field format always; the
  // others when present.
  item->reserveProperties(7 + (info.kennzahl.empty() ? 0 : 1) + (info.sachbereich.empty() ? 0 : 1) +
                          (info.datensatzIndex >= 0 ? 1 : 0) + info.indices.size() +
                          (info.indices.empty() ? 0 : 1) + (info.referenzId.empty() ? 0 : 1));
  // The adds run in the order in which an iterator later shows the properties. They match the
  // count above: with Kennzahl, Sachbereich and two indices, but no Untersachbereich or reference
  // id, it is 7 + 1 + 1 + 0 + 2 + 1 + 0 = 12. A new property belongs in that count too; leaving it
  // out costs only a reallocation.
  item->addStringProperty(Item::getPropertyFeldkennung(), info.kennung);
  if (!info.kennzahl.empty()) item->addStringProperty(Item::getPropertyKennzahl(), info.kennzahl);
  if (!info.sachbereich.empty()) {
    item->addStringProperty(Item::getPropertySachbereich(), info.sachbereich);
  }
  item->addStringProperty(Item::getPropertySonderdruck(), info.sonderdruck);
  if (info.datensatzIndex >= 0) {
    item->addIntProperty(Item::getPropertyUntersachbereich(), info.datensatzIndex);
  }
  item->addStringProperty(Item::getPropertyWert(), info.wert);
  item->addUnsignedProperty(Item::getPropertyWertlaenge(), codePunkte(info.wert));
  // The date pattern steps in only when the format is empty. In fields from
  // makeDataFieldFromPrintDaten the date pattern is derived from the format, so there both are
  // empty together.
  item->addStringProperty(Item::getPropertyFormat(),
                          info.format.empty() ? info.datumsformat : info.format);
  // Added even when the field has no decimals; readers then see -1.
  item->addIntProperty(Item::getPropertyAnzahlnachkommastellen(), info.nachkommastellen);
  for (std::size_t i = 0; i < info.indices.size(); ++i) {
    // Levels count from 1: indices {3, 1} become "Index.1" = 3 and "Index.2" = 1, and the Mzi
    // property below repeats the last one, 1.
    item->addIntProperty(Item::getPropertyIndex() + std::to_string(i + 1), info.indices[i]);
  }
  if (!info.indices.empty()) item->addIntProperty(Item::getPropertyMzi(), info.indices.back());
  item->addStringProperty(Item::getPropertyFeldformat(), info.feldformat);
  if (!info.referenzId.empty()) {
    item->addStringProperty(Item::getPropertyReferenzId(), info.referenzId);
  }
  // The info is moved only here, after the last add has read from it.
  return BaseIntrusivePtr<DataItemDataField>(
      new DataItemDataField(std::move(info), BaseIntrusivePtr<AbstractDataItem>(item)));
}

}  // namespace ivra::print2
