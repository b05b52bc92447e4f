// Test helpers for rule numbers: building a number from a decimal text and flag letters,
// describing one as text, and applying one of the four arithmetic operators by its sign.
#pragma once

#include <string>

#include "rules/core/tvx_rational_number.h"

namespace zelvarrules_52_0 {

// A number from its decimal text and flag letters: F fehlerhaft, L leer, U unsicher,
// K keinWert.
TVXRationalNumber zahlMitFlags(const char* wert, const char* flags = "");

// "wert flags", the value as fraction text ("ungueltig" when invalid) and the flags in the
// order F L U K, e.g. "-6 U".
std::string beschreibeZahl(const TVXRationalNumber& zahl);

// a op b for op '+', '-', '*' or '/'.
template <typename T>
T rechne(char op, const T& a, const T& b) {
  switch (op) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    default:
      return a / b;
  }
}

}  // namespace zelvarrules_52_0
