// ValidationCommand validates one data set: the formal check of every field value (its base
// CheckCommand) and then, as the mode's formalePruefungsart allows, the rules of the form's
// rule set through a MainValidatorController. It is a local of one IERValidator::checkAll
// call and catches nothing: exceptions of the check or the rule set reach the caller, while
// findings recorded before stay in the sink.
#pragma once

#include "rules/core/check_command.h"
#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

class ValidationCommand : public CheckCommand {
 public:
  ValidationCommand(IValidatorIntern& rules, const ValidierungsModus& modus,
                    const IMetaDataValidierung& meta, ILogger& logger);
  ~ValidationCommand() override;

  // The data and the conditions are borrowed for the run; findings go to the sink.
  void run(const IDaten& daten, const ApplikationsBedingungen& bedingungen, IErgebnis& ergebnis);
};

}  // namespace zelvarrules_52_0
