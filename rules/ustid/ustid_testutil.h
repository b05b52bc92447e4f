// Table-driven checks of the VAT-id country validators for the tests: each row the text after
// the prefix, whether it is valid, and why.
#pragma once

#include <vector>

namespace zelvarrules_52_0 {

struct UstIdFall {
  const char* rest;
  bool gueltig;
  const char* warum;
};

// Looks up the registered validator of the prefix and checks every row against it.
void pruefeLand(const char* prefix, const std::vector<UstIdFall>& faelle);

}  // namespace zelvarrules_52_0
