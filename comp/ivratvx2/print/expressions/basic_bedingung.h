// Basic_Bedingung is the base of the plug-in's print conditions: the engine's condition base
// (FormatConditionalAssignmentPredicate, with an empty parameter map) plus helpers that fetch
// the variable store of a scope and the data-set service with a level-4 line when they are
// missing, and four tests of the data field the engine is printing (Kennzahl, multiple-entry
// index, Untersachbereich, a new Sachbereich) that each log their finding at level 1.
// Conditions keep no state between evaluations; the engine owns the objects it creates and
// calls one from one thread at a time.
#pragma once

#include <string>

#include "host/print2/components.h"

namespace ivra::print2 {

class Basic_Bedingung : public FormatConditionalAssignmentPredicate {
 public:
  Basic_Bedingung();
  ~Basic_Bedingung() override;

  // The store of the scope; false and a level-4 line when the state has none.
  bool getVariables(FormatState* state, int scope,
                    BaseIntrusivePtr<FormatStateVariables>& variables) const;
  // The engine's data-set service; false and a level-4 line when the state has none.
  bool getDataSetService(FormatState* state,
                         BaseIntrusivePtr<DataSetServiceIVrADataImpl>& service) const;

  // The current data field has a Kennzahl.
  bool hatKennzahl(FormatState* state) const;
  // The current data field has the multiple-entry index 1.
  bool istMziEins(FormatState* state) const;
  // The current data field's item has an Untersachbereich (never for the document types
  // "FZD", "FZDoMStB" and "KEeU").
  bool hatUntersachbereich(FormatState* state) const;
  // The current data field's Sachbereich differs from that of the last printed field.
  bool istNeuerSachbereich(FormatState* state) const;

 private:
  bool aktuellesFeld(FormatState* state, BaseIntrusivePtr<DataField>& feld) const;
};

// Reads a text variable of a store; "" when it holds none.
std::string leseBedingungsVariable(const FormatStateVariables& store, const std::string& name);

}  // namespace ivra::print2
