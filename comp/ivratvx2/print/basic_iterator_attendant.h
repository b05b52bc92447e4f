// BasicIteratorAttendant is the plug-in's main iterator attendant: while the print engine walks
// through a form it fills the print variables of the local store (scope 2) that the template's
// lines print. For every data field: the formatted value, the Kennzahl and its value text, the
// Sachbereich key "99" and the Sachbereich, the reference-data marking; before the first field
// of a block (or of a repetition area) the spacing "haru.platzDavor". For forms, sub-areas and
// repetition areas their numbers and the form's name. Values are formatted through the
// formatter registry by the field's format name.
// It also answers the texts of legal-form and religion keys.
//
// It keeps no state of its own: everything lives in the engine's variable stores, and every
// missing store or service is logged and skipped, nothing is thrown but what a formatter lets
// through. The engine creates and owns it and calls it from one thread.
#pragma once

#include <string>

#include "host/print2/components.h"
#include "host/print2/data_field.h"
#include "host/print2/data_set_service.h"
#include "host/print2/variables.h"

namespace ivra::print2 {

class BasicIteratorAttendant : public IteratorAttendant {
 public:
  BasicIteratorAttendant();
  ~BasicIteratorAttendant() override;

  void startBlock(FormatState* state) override;
  void startDataField(FormatState* state, const FormatTemplateInstanceAbstract* instance,
                      DataField* field) override;
  void startVordruck(FormatState* state, const FormatTemplateInstanceAbstract* instance,
                     int vordruckNr) override;
  void startUntersachbereich(FormatState* state, const FormatTemplateInstanceAbstract* instance,
                             int nummer) override;
  void startMziBereich(FormatState* state, const FormatTemplateInstanceAbstract* instance,
                       int nummer) override;

  // The printed value and the Kennzahl value text of the field.
  virtual void formatFieldValue(FormatState* state, BaseIntrusivePtr<DataField> field,
                                std::string& value, std::string& kennzahl);
  // The legal form of the field's key; "Schlüssel unbekannt" for a key not in the table.
  virtual void getRechtsformText(std::string& text, BaseIntrusivePtr<DataField> field);
  // The religion of the field's two-digit key in the wording of the assessment year; key "10"
  // takes the value of the companion free-text field. "" without data-set service.
  virtual void getReligionText(std::string& text, FormatState* state,
                               BaseIntrusivePtr<DataField> field, int veranlagungsjahr);

 protected:
  // The store of the scope; false (and a level-4 line) when there is none.
  bool getScopeVariables(FormatState* state, int scope,
                         BaseIntrusivePtr<FormatStateVariables>& variables) const;
  // The data-set service of the state; false (and a level-4 line) when there is none.
  bool findDataSetService(FormatState* state,
                          BaseIntrusivePtr<DataSetServiceIVrADataImpl>& service) const;
  // "export.meta.veranlagungszeitraum" of the local store; "" when missing.
  std::string getVeranlagungszeitraum(FormatState* state) const;
  void markFirstFieldOfBlock(FormatStateVariables& variables) const;
};

}  // namespace ivra::print2
