/*
 * Builds a rule number from a text and flag letters and renders one back as text.
 */
#include "rules/core/tvx_rational_number_testutil.h"

#include <cstring>

namespace zelvarrules_52_0 {

TVXRationalNumber zahlMitFlags(const char* wert, const char* flags) {
  // The letters may come in any order and others are ignored, so "UL" sets leer and unsicher.
  auto hat = [flags](char c) { return std::strchr(flags, c) != nullptr; };
  return TVXRationalNumber(RationalNumber(std::string(wert)), hat('F'), hat('L'), hat('U'),
                           hat('K'));
}

std::string beschreibeZahl(const TVXRationalNumber& zahl) {
  const std::string wert =
      zahl.getWert().isWertUngueltig() ? "ungueltig" : zahl.getWert().alsBruchText();
  std::string flags;
  if (zahl.isFehlerhaft()) flags += 'F';
  if (zahl.getLeer()) flags += 'L';
  if (zahl.getUnsicher()) flags += 'U';
  if (zahl.getKeinWert()) flags += 'K';
  return flags.empty() ? wert : wert + " " + flags;
}

}  // namespace zelvarrules_52_0
