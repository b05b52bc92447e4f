/*
 * These helpers and field tests are shared by the print conditions. A test reaches the printed
 * field through the data-set service and returns false as soon as something it needs is missing,
 * so false can mean "no" as well as "could not look". A missing global store is the exception in
 * the new-Sachbereich test, where it counts as nothing printed before. Results come back through
 * reference parameters that are fit to use only after a true return.
 */
#include "comp/ivratvx2/print/expressions/basic_bedingung.h"

#include "comp/ivratvx2/host_logging.h"

namespace ivra::print2 {

namespace {

void log(int level, const std::string& text) { tvx2::getLogger().log(level, text); }

}  // namespace

std::string leseBedingungsVariable(const FormatStateVariables& store, const std::string& name) {
  std::string wert;
  store.getStringVariable(name, wert);
  return wert;
}

Basic_Bedingung::Basic_Bedingung() : FormatConditionalAssignmentPredicate(EntryMap()) {}
Basic_Bedingung::~Basic_Bedingung() = default;

bool Basic_Bedingung::getVariables(FormatState* state, int scope,
                                   BaseIntrusivePtr<FormatStateVariables>& variables) const {
  // The pointer is tested as well as the return value, because callers dereference the store
  // straight after a true result.
  if (state != nullptr && state->getScopedVariables(scope, variables) && variables) return true;
  log(4, "Kann auf den Variablenspeciher mit Gueltigkeitsbereich " + std::to_string(scope) +
             " nicht zugreifen - Bedingung wird ignoriert!");
  return false;
}

bool Basic_Bedingung::getDataSetService(
    FormatState* state, BaseIntrusivePtr<DataSetServiceIVrADataImpl>& service) const {
  const std::string& name = DataSetServiceIVrADataImpl::getDataSetServiceName();
  BaseIntrusivePtr<BaseObject> gefunden;
  if (state != nullptr && state->getService(name, gefunden)) {
    // An object registered under the right name but of another type fails the cast and ends at the
    // same log line as a missing service.
    service = dynamicPointerCast<DataSetServiceIVrADataImpl>(gefunden);
    if (service) return true;
  }
  log(4, "Kann Service " + name + " zum Zugriff auf IVrAData nicht auffinden - Bedingung wird " +
             "ignoriert");
  return false;
}

bool Basic_Bedingung::aktuellesFeld(FormatState* state, BaseIntrusivePtr<DataField>& feld) const {
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
  if (!getDataSetService(state, service)) return false;
  // A call that succeeds but leaves the pointer null also counts as no data, so callers may use
  // feld without a test of their own.
  if (!service->getCurrentDataField(feld) || !feld) {
    log(1, "keine Daten vorhanden");
    return false;
  }
  return true;
}

bool Basic_Bedingung::hatKennzahl(FormatState* state) const {
  BaseIntrusivePtr<DataField> feld;
  if (!aktuellesFeld(state, feld)) return false;
  if (!feld->hasKennzahl()) return false;
  log(1, "eine kennzahl vorhanden ");
  return true;
}

bool Basic_Bedingung::istMziEins(FormatState* state) const {
  BaseIntrusivePtr<DataField> feld;
  if (!aktuellesFeld(state, feld)) return false;
  int mzi = 0;
  if (!feld->getMzi(mzi)) {
    log(1, "kein Mzi");
    return false;
  }
  if (mzi != 1) return false;
  log(1, "Mzi ist 1");
  return true;
}

bool Basic_Bedingung::hatUntersachbereich(FormatState* state) const {
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
  BaseIntrusivePtr<FormatStateVariables> global;
  // The service is asked first; when it is missing, the store is not tried and only the service
  // line is logged.
  if (!getDataSetService(state, service) || !getVariables(state, kScopeGlobal, global)) {
    return false;
  }
  const std::string typ = leseBedingungsVariable(*global, "export.dokument.typ");
  if (typ == "FZD" || typ == "FZDoMStB" || typ == "KEeU") return false;
  BaseIntrusivePtr<DataField> feld;
  // dynamic_cast turns a null field into a null result, so an absent field and a field of another
  // type both end at the check on item below.
  auto* itemFeld =
      service->getCurrentDataField(feld) ? dynamic_cast<DataItemDataField*>(feld.get()) : nullptr;
  const BaseIntrusivePtr<AbstractDataItem> item =
      itemFeld != nullptr ? itemFeld->getDataItem() : BaseIntrusivePtr<AbstractDataItem>();
  if (!item) {
    log(1, "keine Daten vorhanden");
    return false;
  }
  const bool hat = item->hasUntersachbereich();
  log(1, hat ? "hat USB" : "hat kein USB");
  return hat;
}

bool Basic_Bedingung::istNeuerSachbereich(FormatState* state) const {
  BaseIntrusivePtr<DataField> feld;
  if (!aktuellesFeld(state, feld)) return false;
  if (!feld->hasSachbereich()) {
    log(1, "Kein aktueller Sachbereich");
    return false;
  }
  BaseIntrusivePtr<FormatStateVariables> global;
  std::string letzter;
  // Without the store, letzter stays empty and the field counts as the first one, so the answer is
  // true. With "11" stored, a field in "12" gives true and one in "11" gives false.
  if (getVariables(state, kScopeGlobal, global)) {
    letzter = leseBedingungsVariable(*global, getContext_KEY_LETZTER_SB());
  }
  if (letzter.empty()) {
    log(1, "Kein vorangangener Sachbereich");
    return true;
  }
  if (letzter == feld->getSachbereich()) return false;
  log(1, "Letzter Sachbereich ist=" + letzter);
  log(1, "Aktueller Sachbereich ist=" + feld->getSachbereich());
  return true;
}

}  // namespace ivra::print2
