// The data the print engine walks through: a DataField is one field instance of the submission
// with its value and what the form's meta data say about it (format, Kennzahl, Sachbereich,
// reference-data marking). A DataItemDataField also carries a data item (AbstractDataItem):
// named, typed properties of the field that the engine and the print classes can read and
// publish; DataItemSetIVrAData2 is the engine's data item and names its standard properties.
// Fields and items are made by the engine (or by a test) and handed out through counted
// references; they do not change after they are made, so they may be read from several threads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/print2/base_object.h"
#include "platform/visibility.h"

namespace ivra::print2 {

// Type tags of a data-item property.
constexpr int kPropertyTypeString = 1;
constexpr int kPropertyTypeInt = 2;
constexpr int kPropertyTypeUnsigned = 3;

// One property: its name, its type tag and the value member the tag selects.
struct IVRA_EXPORT DataItemProperty {
  std::string name;
  int typ = kPropertyTypeString;
  std::string stringValue;
  std::int32_t intValue = 0;
  std::uint32_t unsignedValue = 0;

  // The value as text (integers in decimal).
  std::string asText() const;
};

// Walks the properties of a data item in their order: while hasNext, next.
class IVRA_EXPORT DataItemPropertyIterator {
 public:
  explicit DataItemPropertyIterator(const std::vector<DataItemProperty>* properties);
  bool hasNext() const;
  // The current property, then one step on. Only after hasNext answered true.
  const DataItemProperty& next();

 private:
  const std::vector<DataItemProperty>* properties_;
  std::size_t position_ = 0;
};

class IVRA_EXPORT AbstractDataItem : public BaseObject {
 public:
  ~AbstractDataItem() override;
  // True and the value as text when the item has the property; false and the value untouched.
  virtual bool getProperty(const std::string& name, std::string& value) const = 0;
  virtual DataItemPropertyIterator getPropertyIterator() const = 0;
  // A text that tells which item this is, for messages.
  virtual std::string getInformation() const = 0;
  virtual bool hasUntersachbereich() const = 0;
};

// The engine's data item: properties in the order they were added.
class IVRA_EXPORT DataItemSetIVrAData2 : public AbstractDataItem {
 public:
  explicit DataItemSetIVrAData2(std::string information);
  ~DataItemSetIVrAData2() override;

  std::string dump() const override;
  bool getProperty(const std::string& name, std::string& value) const override;
  DataItemPropertyIterator getPropertyIterator() const override;
  std::string getInformation() const override;
  // Whether the item has the Untersachbereich property.
  bool hasUntersachbereich() const override;

  // Adding a name that is present replaces its value and type in place.
  void addStringProperty(const std::string& name, const std::string& value);
  void addIntProperty(const std::string& name, std::int32_t value);
  void addUnsignedProperty(const std::string& name, std::uint32_t value);
  // Room for this many properties in all, for a maker that knows how many it adds.
  void reserveProperties(std::size_t anzahl) { properties_.reserve(anzahl); }
  const std::vector<DataItemProperty>& getProperties() const { return properties_; }

  // The names of the standard properties.
  static const std::string& getPropertyFeldkennung();
  static const std::string& getPropertyKennzahl();
  static const std::string& getPropertyKennzahl_ignoriert();
  static const std::string& getPropertyLfdnr_vordruck();
  static const std::string& getPropertyMzi();
  static const std::string& getPropertySachbereich();
  static const std::string& getPropertySonderdruck();
  static const std::string& getPropertyUntersachbereich();
  static const std::string& getPropertyWert();
  static const std::string& getPropertyWertlaenge();
  static const std::string& getPropertyFormat();
  static const std::string& getPropertyAnzahlnachkommastellen();
  // The prefix of the index properties: one per repetition level, the level (from 1) behind it.
  static const std::string& getPropertyIndex();
  static const std::string& getPropertyFeldformat();
  static const std::string& getPropertyReferenzId();

 private:
  DataItemProperty& eintrag(const std::string& name);

  std::string information_;
  std::vector<DataItemProperty> properties_;
};

// What a data field knows; filled by whoever makes the field.
struct IVRA_EXPORT DataFieldInfo {
  // The field's path (XPath-like, "/A/B/C"); the field id.
  std::string kennung;
  std::string wert;
  // "" when the field has none.
  std::string sachbereich;
  std::string kennzahl;
  // The format name the formatters are chosen by ("Zahl", "GeldBetragMitCent", ...).
  std::string feldformat;
  // The number pattern (for example "ha/a/m" or "JJJJ").
  std::string format;
  // -1 when the field has none.
  int nachkommastellen = -1;
  // The date pattern (for example "TT.MM.", "JJJJMMTT").
  std::string datumsformat;
  // The predefined type ("EMail", "Steuernummer", ...); "" for other fields.
  std::string vordefiniertesFormat;
  std::string sonderdruck;
  // The reference id of a field marked by the reference data; "" when unmarked.
  std::string referenzId;
  // Occurrence indices, outermost first; the last one is the multiple-entry index.
  std::vector<int> indices;
  // The Untersachbereich; negative when the field has none.
  int datensatzIndex = -2;
};

class IVRA_EXPORT DataField : public BaseObject {
 public:
  explicit DataField(DataFieldInfo info);
  ~DataField() override;

  std::string dump() const override;
  virtual const std::string& getKennung() const;
  virtual const std::string& getWert() const;
  virtual bool hasSachbereich() const;
  virtual const std::string& getSachbereich() const;
  virtual bool hasKennzahl() const;
  virtual const std::string& getKennzahl() const;
  virtual bool isRabeMarkiert() const;
  virtual const std::string& getReferenzId() const;
  virtual const std::string& getFeldformat() const;
  virtual const std::string& getFormat() const;
  virtual int getNachkommastellen() const;
  virtual const std::string& getDatumsformat() const;
  virtual const std::string& getVordefiniertesFormat() const;
  virtual const std::string& getSonderdruck() const;
  virtual const std::vector<int>& getIndices() const;
  // The multiple-entry index: the last occurrence index; false when the field has none.
  virtual bool getMzi(int& mzi) const;
  virtual bool hasUntersachbereich() const;
  virtual int getUntersachbereich() const;
  const DataFieldInfo& getInfo() const { return info_; }

 private:
  DataFieldInfo info_;
};

class IVRA_EXPORT DataItemDataField : public DataField {
 public:
  DataItemDataField(DataFieldInfo info, BaseIntrusivePtr<AbstractDataItem> item);
  ~DataItemDataField() override;

  // The field's data item; may be null.
  virtual BaseIntrusivePtr<AbstractDataItem> getDataItem() const;

 private:
  BaseIntrusivePtr<AbstractDataItem> item_;
};

// A data field with the data item of the standard properties, made from its info: field id,
// Kennzahl and Sachbereich (when present), Sonderdruck, Untersachbereich (when present), value,
// value length in code points, format, decimals, one index property per level, the
// multiple-entry index, field format and reference id (when marked).
IVRA_EXPORT BaseIntrusivePtr<DataItemDataField> makeDataItemDataField(DataFieldInfo info);

}  // namespace ivra::print2
