// The bases of the print classes the engine creates by class name from its object factory:
// XMLConfigComponent (a configured component with name, index and parameters), IteratorAttendant
// (a component the engine notifies while it walks through a document: iteration, document
// (Vordruck), blocks, sub-areas, repetition areas and data fields, pages and the rest; every
// notification does nothing unless a class overrides it), FormatFixationExternalClass (a
// fixation class: the engine calls execute with the configuration of the template's fixation
// element and an export map it then publishes as global variables) and
// FormatConditionalAssignmentPredicate (a condition the engine evaluates for a block or an
// alternative, with the condition element's attributes as parameters).
// The engine owns what it creates and calls an object from one thread at a time.
#pragma once

#include <string>
#include <vector>

#include "host/print2/base_object.h"
#include "host/print2/data_field.h"
#include "host/print2/data_set_service.h"
#include "host/print2/variables.h"
#include "platform/visibility.h"

namespace ivra::print2 {

// The template a document is printed from.
class IVRA_EXPORT FormatTemplate {
 public:
  explicit FormatTemplate(std::string name);
  virtual ~FormatTemplate();
  virtual const std::string& getName() const;

 private:
  std::string name_;
};

// One use of a template (one printed document).
class IVRA_EXPORT FormatTemplateInstanceAbstract {
 public:
  virtual ~FormatTemplateInstanceAbstract();
  virtual const FormatTemplate& getTemplate() const = 0;
};

class IVRA_EXPORT XMLConfigComponent : public BaseObject {
 public:
  XMLConfigComponent();
  ~XMLConfigComponent() override;

  virtual const std::string& getName() const;
  virtual int getIndex() const;
  virtual void setName(const std::string& name);
  virtual void setParameters(const SimplyTypedMap& parameters);
  virtual const SimplyTypedMap& getParameters() const;
  virtual void setIndex(int index);

 private:
  std::string name_;
  int index_ = 0;
  SimplyTypedMap parameters_;
};

class IVRA_EXPORT IteratorAttendant : public XMLConfigComponent {
 public:
  IteratorAttendant();
  ~IteratorAttendant() override;

  // The whole print run of one document, after the fixation has run.
  virtual void startIteration(FormatState* state);
  virtual void endIteration(FormatState* state);
  // A block of field lines.
  virtual void startBlock(FormatState* state);
  virtual void endBlock(FormatState* state);
  // One field line; the instance is the document being printed.
  virtual void startDataField(FormatState* state, const FormatTemplateInstanceAbstract* instance,
                              DataField* field);
  virtual void endDataField(FormatState* state, const FormatTemplateInstanceAbstract* instance,
                            DataField* field);
  // A page of the document (from 1).
  virtual void startSeite(FormatState* state, int seite);
  virtual void endSeite(FormatState* state, int seite);
  // The alternative chosen in a choice of the template (from 1).
  virtual void startAlternative(FormatState* state, int alternative);
  virtual void endAlternative(FormatState* state, int alternative);
  // The document (form) and its number.
  virtual void startVordruck(FormatState* state, const FormatTemplateInstanceAbstract* instance,
                             int vordruckNr);
  virtual void endVordruck(FormatState* state, const FormatTemplateInstanceAbstract* instance,
                           int vordruckNr);
  virtual void startUntersachbereich(FormatState* state,
                                     const FormatTemplateInstanceAbstract* instance, int nummer);
  virtual void endUntersachbereich(FormatState* state,
                                   const FormatTemplateInstanceAbstract* instance, int nummer);
  virtual void startMziBereich(FormatState* state, const FormatTemplateInstanceAbstract* instance,
                               int nummer);
  virtual void endMziBereich(FormatState* state, const FormatTemplateInstanceAbstract* instance,
                             int nummer);
  // A text line and a watermark of the template.
  virtual void startText(FormatState* state);
  virtual void endText(FormatState* state);
  virtual void startWasserzeichen(FormatState* state);
  virtual void endWasserzeichen(FormatState* state);
  // The fixation element.
  virtual void startFixierung(FormatState* state);
  virtual void endFixierung(FormatState* state);
  // The print run is abandoned (an exception left a print class).
  virtual void abortIteration(FormatState* state);
};

class IVRA_EXPORT FormatFixationExternalClass : public BaseObject {
 public:
  FormatFixationExternalClass();
  ~FormatFixationExternalClass() override;

  // The list holds the fixation element's arguments; the configuration map its variables; the
  // export map receives what the class exports (the engine publishes it afterwards).
  virtual void execute(FormatState* state, std::vector<std::string> argumente,
                       SimplyTypedMap* konfiguration, SimplyTypedMap* exportMap) = 0;
  virtual void afterExecute(FormatState* state) = 0;
  // Sets the variable in the target map from the data field of the path: prefix + value when
  // the field is there and has a value, "" when it is there without one; true in both cases.
  // A missing field sets nothing; it answers true when optional, otherwise it logs a level-3
  // line and answers false.
  virtual bool exportDataField(FormatState* state, const std::string& feldPfad,
                               SimplyTypedMap* target, const std::string& variablenName,
                               bool optional, const std::string& prefix);

  // The data-set service of the state; false and the output untouched when there is none.
  bool getDataSetService(FormatState* state,
                         BaseIntrusivePtr<DataSetServiceIVrADataImpl>& service) const;
  // The store of the scope (FormatState::getScopedVariables).
  bool getVariables(FormatState* state, int scope,
                    BaseIntrusivePtr<FormatStateVariables>& variables) const;
};

namespace formatting::finder {

class IVRA_EXPORT FormatConditionalAssignmentPredicate : public BaseObject {
 public:
  explicit FormatConditionalAssignmentPredicate(const EntryMap& parameters = EntryMap());
  ~FormatConditionalAssignmentPredicate() override;

  // Whether the block or alternative applies.
  virtual bool evaluate(FormatState* state) = 0;
  // True and the value when the parameter is set; false and the value untouched otherwise.
  virtual bool getParameter(const std::string& name, std::string& value) const;
  virtual void setParameters(const EntryMap& parameters);

 private:
  EntryMap parameters_;
};

}  // namespace formatting::finder

using formatting::finder::FormatConditionalAssignmentPredicate;

}  // namespace ivra::print2
