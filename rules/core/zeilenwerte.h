// Zeilenwerte are the values of one line as the uniqueness check compares lines: per
// reference the first instance's text or number and whether it holds a value. An empty line
// (no entries) takes part in no comparison. Plain value for one thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rules/core/tvx_rational_number.h"

namespace zelvarrules_52_0 {

struct Zeilenwerte {
  std::vector<std::pair<std::string, bool>> texte;
  std::vector<std::pair<TVXRationalNumber, bool>> zahlen;

  bool istLeer() const { return texte.empty() && zahlen.empty(); }
  void leeren() {
    texte.clear();
    zahlen.clear();
  }
};

}  // namespace zelvarrules_52_0
