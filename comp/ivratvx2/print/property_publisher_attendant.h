// PropertyPublisherAttendant copies the properties of every data item the print engine walks
// through into the local print variables (scope 2), so that the template can print any property
// of the current field by name. The component variable "exportModus" chooses, at every start of
// an iteration, between pass-through (each property under its own name; the default) and
// "MAPPING" in any letter case (the properties under the names of a fixed table, prefix
// "feld.", the index properties under "feld.index." + their level; field format and reference
// id are not published).
// Its only state is the export mode; the table is built once and read-only. Nothing is thrown:
// fields without data item, unplaced properties and unknown type tags are logged and skipped.
// The engine creates and owns it and calls it from one thread.
#pragma once

#include <string>

#include "host/print2/components.h"

namespace ivra::print2 {

class PropertyPublisherAttendant : public IteratorAttendant {
 public:
  static constexpr int kDurchreichen = 1;
  static constexpr int kMapping = 2;

  PropertyPublisherAttendant();
  ~PropertyPublisherAttendant() override;

  void startIteration(FormatState* state) override;
  void startDataField(FormatState* state, const FormatTemplateInstanceAbstract* instance,
                      DataField* field) override;

  // Whether the property is published, and under which variable name.
  virtual bool publishProperty(const std::string& property, std::string& variable) const;

  int getExportModus() const { return exportModus_; }

 private:
  int exportModus_ = kDurchreichen;
};

}  // namespace ivra::print2
