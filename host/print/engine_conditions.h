// The engine's own conditions, which the template can use beside the plug-in's:
// "Bedingung_istWahr" (no parameter: always true; with "variable": the variable reads "ja",
// "true" or "1"), "Bedingung_istGesetzt" (the variable has a non-empty value) and
// "Bedingung_variablenWert" (the variable's text equals "wert", or one of the comma-separated
// "werte"). Variables are read as the innermost print context reads them. A condition without
// the parameters it needs throws PrintException. Stateless; one object per evaluation.
#pragma once

#include <string>

#include "host/print2/components.h"

namespace ivra::print2::host {

// A new condition of the class name, or null when the engine has none of that name.
BaseIntrusivePtr<FormatConditionalAssignmentPredicate> createEngineCondition(
    const std::string& klasse);

// The variable as the innermost print context reads it (falling through to the global store).
bool readVariable(const FormatState& state, const std::string& name, std::string& wert);

}  // namespace ivra::print2::host
