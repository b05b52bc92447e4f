/*
 * Supplies the default behaviour of the bases that print classes derive from: stored names and
 * parameters, notifications that do nothing, and lookups in the format state. For a fixation
 * class, exportDataField gets the service from getDataSetService, finds the field by its path and
 * writes the prefixed value into the target map. The lookups report what is missing by answering
 * false.
 */
#include "host/print2/components.h"

#include <utility>

#include "host/stand_in_host.h"

namespace ivra::print2 {

FormatTemplate::FormatTemplate(std::string name) : name_(std::move(name)) {}
FormatTemplate::~FormatTemplate() = default;
const std::string& FormatTemplate::getName() const { return name_; }

// Defined out of line to give the class's virtual table and type information a home in this
// library; the other virtual function is pure and cannot do that.
FormatTemplateInstanceAbstract::~FormatTemplateInstanceAbstract() = default;

XMLConfigComponent::XMLConfigComponent() = default;
XMLConfigComponent::~XMLConfigComponent() = default;
const std::string& XMLConfigComponent::getName() const { return name_; }
int XMLConfigComponent::getIndex() const { return index_; }
void XMLConfigComponent::setName(const std::string& name) { name_ = name; }
void XMLConfigComponent::setParameters(const SimplyTypedMap& parameters) {
  parameters_ = parameters;
}
const SimplyTypedMap& XMLConfigComponent::getParameters() const { return parameters_; }
void XMLConfigComponent::setIndex(int index) { index_ = index; }

IteratorAttendant::IteratorAttendant() = default;
IteratorAttendant::~IteratorAttendant() = default;
// The defaults ignore their parameters and keep no state, so a derived class can override a single
// notification without calling the base.
void IteratorAttendant::startIteration(FormatState*) {}
void IteratorAttendant::endIteration(FormatState*) {}
void IteratorAttendant::startBlock(FormatState*) {}
void IteratorAttendant::endBlock(FormatState*) {}
void IteratorAttendant::startDataField(FormatState*, const FormatTemplateInstanceAbstract*,
                                       DataField*) {}
void IteratorAttendant::endDataField(FormatState*, const FormatTemplateInstanceAbstract*,
                                     DataField*) {}
void IteratorAttendant::startSeite(FormatState*, int) {}
void IteratorAttendant::endSeite(FormatState*, int) {}
void IteratorAttendant::startAlternative(FormatState*, int) {}
void IteratorAttendant::endAlternative(FormatState*, int) {}
void IteratorAttendant::startVordruck(FormatState*, const FormatTemplateInstanceAbstract*, int) {}
void IteratorAttendant::endVordruck(FormatState*, const FormatTemplateInstanceAbstract*, int) {}
void IteratorAttendant::startUntersachbereich(FormatState*, const FormatTemplateInstanceAbstract*,
                                              int) {}
void IteratorAttendant::endUntersachbereich(FormatState*, const FormatTemplateInstanceAbstract*,
                                            int) {}
void IteratorAttendant::startMziBereich(FormatState*, const FormatTemplateInstanceAbstract*, int) {
}
void IteratorAttendant::endMziBereich(FormatState*, const FormatTemplateInstanceAbstract*, int) {}
void IteratorAttendant::startText(FormatState*) {}
void IteratorAttendant::endText(FormatState*) {}
void IteratorAttendant::startWasserzeichen(FormatState*) {}
void IteratorAttendant::endWasserzeichen(FormatState*) {}
void IteratorAttendant::startFixierung(FormatState*) {}
void IteratorAttendant::endFixierung(FormatState*) {}
void IteratorAttendant::abortIteration(FormatState*) {}

FormatFixationExternalClass::FormatFixationExternalClass() = default;
FormatFixationExternalClass::~FormatFixationExternalClass() = default;

bool FormatFixationExternalClass::exportDataField(FormatState* state, const std::string& feldPfad,
                                                  SimplyTypedMap* target,
                                                  const std::string& variablenName,
                                                  bool optional, const std::string& prefix) {
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
  BaseIntrusivePtr<DataField> feld;
  // A null target, no service of the right class and no field of that path all take the same way
  // out. The tests run left to right, so the service is not used before it has been found.
  if (target != nullptr && getDataSetService(state, service) &&
      service->getDataField(feldPfad, feld)) {
    // An empty value leaves the prefix off: with "Telefon: ", the value "0123" gives "Telefon:
    // 0123", while "" gives "" and not a bare label.
    target->setStringVariable(variablenName,
                              feld->getWert().empty() ? std::string() : prefix + feld->getWert());
    return true;
  }
  // True here does not mean that the variable was set. A null target or a missing service is
  // passed over as silently as a missing field.
  if (optional) return true;
  plugin2::iface::IHostLogger* logger = plugin2::host::currentHost().hostLogger();
  // The current host may have no logger; the answer is false either way.
  if (logger != nullptr) {
    logger->log(3, "Feld " + feldPfad + " fuer Variable " + variablenName +
                       " nicht vorhanden - Variable wird nicht gesetzt");
  }
  return false;
}

bool FormatFixationExternalClass::getDataSetService(
    FormatState* state, BaseIntrusivePtr<DataSetServiceIVrADataImpl>& service) const {
  if (state == nullptr) return false;
  // The object is held in locals until both the name and the class have matched, so a failure
  // leaves the caller's pointer as it was.
  BaseIntrusivePtr<BaseObject> objekt;
  if (!state->getService(DataSetServiceIVrADataImpl::getDataSetServiceName(), objekt)) {
    return false;
  }
  // The name does not vouch for the class: another kind of object can be registered under it, and
  // the cast then gives an empty pointer.
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> gefunden =
      dynamicPointerCast<DataSetServiceIVrADataImpl>(objekt);
  if (!gefunden) return false;
  service = gefunden;
  return true;
}

bool FormatFixationExternalClass::getVariables(
    FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& variables) const {
  return state != nullptr && state->getScopedVariables(scope, variables);
}

namespace formatting::finder {

FormatConditionalAssignmentPredicate::FormatConditionalAssignmentPredicate(
    const EntryMap& parameters)
    : parameters_(parameters) {}

FormatConditionalAssignmentPredicate::~FormatConditionalAssignmentPredicate() = default;

bool FormatConditionalAssignmentPredicate::getParameter(const std::string& name,
                                                        std::string& value) const {
  return parameters_.getEntry(name, value);
}

// Replaces the whole set: a parameter missing from the new one is no longer found by getParameter.
void FormatConditionalAssignmentPredicate::setParameters(const EntryMap& parameters) {
  parameters_ = parameters;
}

}  // namespace formatting::finder

}  // namespace ivra::print2
