// MainValidatorController is the controller every generated rule body receives: the
// built-ins of RuntimeController plus what belongs to reporting: the current rule and its
// severity, the recording of findings into the result sink with their "$...$" placeholders
// resolved, the named application conditions, and formal errors reported on behalf of a
// rule. Placeholder resolution never throws: the data of a run must not end it.
// One controller per validation run, on the thread of that run; everything it points to is
// borrowed from the run's command.
#pragma once

#include <exception>
#include <string>

#include "rules/core/rt_external_identifier.h"
#include "rules/core/runtime_controller.h"

namespace zelvarrules_52_0 {

class CheckCommand;
class IdentifierRegistry;

class MainValidatorController : public RuntimeController {
 public:
  // command may be null (then addFormalResult reports nothing but still marks the instance).
  MainValidatorController(IErgebnis* ergebnis, IdentifierRegistry* registry,
                          ValidationLogger* logger, const ValidierungsModus* modus,
                          const IMetaDataValidierung* meta, CheckCommand* command);
  ~MainValidatorController() override;

  // The reason, with the current rule, through the validation logger.
  void logRegelNichtAusgewertet(const std::string& grund) override;
  void logRegelGeprueft(const std::string& regel);

  // Makes the rule current: findings name it and are recorded by the severity (0 error,
  // 1 hint, other info); keep = false takes a finding's Datensatz index from layer 0.
  void setRule(std::string regel, const int& schwere, bool behalteDatensatzIndex);
  // The same for a rule path from the form's tables; the current rule's text is reused.
  void setRule(const char* regel, const int& schwere, bool behalteDatensatzIndex);
  const std::string& getRule() const { return regel_; }
  int getSchwere() const { return schwere_; }

  // One finding of the current rule about the field instance at the state.
  void addResult(const std::string& feld, const IterationState& state, const std::string& fehlerId,
                 const std::string& meldung);
  // The finding of a rule whose evaluation threw.
  void addExceptionResult(const std::string& feld, const IterationState& state,
                          const std::string& fehlerId, const std::exception& fehler);
  // The named condition for the instance: WAHR or FALSCH. ValidatorException when it is
  // missing or throws.
  void pruefeApplikationsbedingung(ValidType& result, const std::string& name,
                                   const RtInternalIdentifier& identifier);
  // A formal error reported as the formal check does; the instance becomes faulty.
  void addFormalResult(const std::string& feld, const IterationState& state,
                       const std::string& fehlerSchluessel, int nummer);

  // Every odd part between "$" signs resolved; never throws.
  std::string resolvePlaceholders(const std::string& meldung, const IterationState& state) const;
  // One placeholder; a reference that cannot be resolved keeps its text with its "$".
  std::string resolvePlaceholder(const std::string& platzhalter, const IterationState& state) const;

 private:
  std::string loese(const std::string& platzhalter, const IterationState& state) const;
  std::string loeseIndexPlatzhalter(const std::string& platzhalter,
                                    const IterationState& state) const;
  std::string loeseFeldPlatzhalter(const std::string& platzhalter,
                                   const IterationState& state) const;
  RtExternalIdentifier externerIdentifier(const RtInternalIdentifier& identifier,
                                          const IterationState& state) const;

  std::string regel_;
  bool behalteDatensatzIndex_ = false;
  int schwere_ = 0;
  CheckCommand* command_;
};

}  // namespace zelvarrules_52_0
