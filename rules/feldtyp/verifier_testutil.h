// Table-driven checks of a field-type verifier for the tests: each row a value, the error id
// the verifier must answer and why.
#pragma once

#include <string>
#include <vector>

#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

struct VerifierFall {
  std::string wert;
  int fehlerId;
  const char* warum = "";
};

// One expectation per row; the message names the row's value and reason.
void pruefeFaelle(const IFeldtypVordefiniert& verifier, const std::vector<VerifierFall>& faelle,
                  const IDefdatenSteuernummer* defdaten = nullptr);

}  // namespace zelvarrules_52_0
