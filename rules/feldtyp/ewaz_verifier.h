// EWAzVerifier checks and converts Einheitswert file numbers (predefined type
// "EinheitswertAktenzeichen"). The internal form is a run of 13, 15 or 19 digits whose layout
// depends on the Land; the surface form is the file number as written, with optional
// separators, then "@" and the Land abbreviation (for example "@BY"). The Land rules are
// tables of this library; the host's definition data confirm abbreviations and office numbers
// the tables do not list, and give the tax-number rules of the Länder whose file numbers are
// tax numbers.
//
// One process-wide instance without state; the tables are constant and the compiled patterns
// are one-time initialisations, so any thread may call it. Every operation requires
// definition data (std::invalid_argument otherwise).
#pragma once

#include <string>

#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

class EWAzVerifier : public IFeldtypVordefiniert {
 public:
  static const EWAzVerifier& instanz();

  // 0, 1601 (form or Land), 1602 (office unknown), 1603 (check digit), 1606 (fifth digit).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
  KonvertierErgebnis konvertiereVonOberflaeche(
      const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
  KonvertierErgebnis konvertiereZuOberflaeche(const std::string& wert,
                                              const IDefdatenSteuernummer* defdaten) const override;

  // The regular expression of a surface pseudo-pattern: "Z" a digit, "B" a capital letter,
  // "-" an optional separator; digits, "@" and "|" stay. Any other character throws
  // std::domain_error.
  static std::string uebersetzePseudoMuster(const std::string& pseudo);
};

}  // namespace zelvarrules_52_0
