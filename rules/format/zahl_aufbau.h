// ZahlAufbau describes the written shape of a number value: an optional "-" or a required "+",
// integer digits, and a decimal separator with decimals that may or must follow. The number
// format checks values against such shapes; it is the same test as the regular expressions
// "[-]?[0-9]{1,k}" and "[-]?[0-9]+(\.[0-9]{n,m})?" and their kind, done without a regular
// expression (the format asks it three to four times per value).
// Plain data; hatAufbau only reads. Safe from any thread.
#pragma once

#include <cstddef>
#include <string>

namespace zelvarrules_52_0 {

struct ZahlAufbau {
  static constexpr std::size_t kOhneGrenze = static_cast<std::size_t>(-1);

  // '+': the value begins with it; '-': it may begin with it.
  char vorzeichen = '-';
  // Integer digits: at least one, at most this many.
  std::size_t maxVorkomma = kOhneGrenze;
  // A separator with decimals may follow the integer digits; must follow them.
  bool mitBruch = false;
  bool bruchPflicht = false;
  // Decimals after the separator.
  std::size_t minNachkomma = 1;
  std::size_t maxNachkomma = kOhneGrenze;
};

// The whole value has the shape, trenner being the decimal separator. Digits are the ASCII
// digits only.
bool hatAufbau(const std::string& wert, char trenner, const ZahlAufbau& aufbau);

}  // namespace zelvarrules_52_0
