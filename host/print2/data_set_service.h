// DataSetServiceIVrADataImpl is the engine's data-set service: it hands the plug-in's print
// data (IPrintDaten) of the block being printed back to the print classes and finds data
// fields by path. A field path is looked up first among the extra fields the engine added
// (fields the template declares), then as the first instance of the path in the print data.
// The service is registered in the FormatState under getDataSetServiceName(). It borrows the
// print data for one PDF call; one print run uses it on one thread.
#pragma once

#include <map>
#include <string>

#include "host/print2/base_object.h"
#include "host/print2/data_field.h"
#include "host/print2/print_daten.h"
#include "platform/visibility.h"

namespace ivra::print2 {

class IVRA_EXPORT DataSetServiceIVrADataImpl : public BaseObject {
 public:
  // The print data may be null (an engine run without submission data).
  explicit DataSetServiceIVrADataImpl(plugin2::iface::IPrintDaten* printDaten);
  ~DataSetServiceIVrADataImpl() override;

  std::string dump() const override;
  // The name the service is registered under.
  static const std::string& getDataSetServiceName();

  // Borrowed; null when the engine has no submission data.
  virtual plugin2::iface::IPrintDaten* getPrintDaten() const;
  // True and the field when the path names an extra field or a field instance of the print
  // data; false and the output untouched otherwise.
  virtual bool getDataField(const std::string& pfad, BaseIntrusivePtr<DataField>& field) const;
  // The field the engine is printing now; false outside a field line.
  virtual bool getCurrentDataField(BaseIntrusivePtr<DataField>& field) const;

  // The engine's side.
  void addDataField(BaseIntrusivePtr<DataField> field);
  void setCurrentDataField(BaseIntrusivePtr<DataField> field);

 private:
  plugin2::iface::IPrintDaten* printDaten_;
  std::map<std::string, BaseIntrusivePtr<DataField>> extraFelder_;
  BaseIntrusivePtr<DataField> aktuellesFeld_;
};

// The data field of the instance the cursor stands on, with everything the print data know of
// it (value, Sachbereich and Kennzahl, format name, patterns, decimals, predefined type,
// Sonderdruck, reference id, indices), and its data item. The date pattern is the field's
// format pattern in the print classes' letters (J year, M month, T day: "yyyyMMdd" becomes
// "JJJJMMTT"); the format pattern stays as the print data give it.
IVRA_EXPORT BaseIntrusivePtr<DataItemDataField> makeDataFieldFromPrintDaten(
    plugin2::iface::IPrintDaten& printDaten, plugin2::iface::IPrintDatenIterator& cursor);

}  // namespace ivra::print2
