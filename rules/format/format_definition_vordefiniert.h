// FormatDefinitionVordefiniert is the format of fields whose values follow one of the
// predefined field types (tax numbers, identification numbers, IBAN and BIC, e-mail
// addresses, VAT ids, short dates, file numbers). It delegates checking and conversion to the
// type's verifier, turns the verifier's error id into a finding with the catalogue text of
// that id, and checks the length of e-mail addresses in code points.
// Immutable after construction; safe for concurrent use.
#pragma once

#include <cstdint>
#include <string>

#include "rules/feldtyp/vordefinierter_feldtyp.h"
#include "rules/format/format_definition_basis.h"

namespace zelvarrules_52_0 {

// Generated descriptor of factory code 6.
struct FormatBeschreibungVordefiniert {
  std::int32_t minLaenge;
  std::int32_t maxLaenge;
  const char* typName;  // one of the seventeen predefined type names
};

class FormatDefinitionVordefiniert : public FormatDefinitionBasis {
 public:
  explicit FormatDefinitionVordefiniert(const FormatBeschreibungVordefiniert& beschreibung);
  // For a single test of a value against a named type (the rules pass -1, -1).
  FormatDefinitionVordefiniert(int minLaenge, int maxLaenge, const std::string& typName);

  int pruefe(const FormatPruefKontext& kontext, const IMetaDataValidierung& meta) const override;
  int getTypCode() const override { return 6; }
  std::string konvertiere(const std::string& wert, const DarstellungsOptionen& optionen,
                          bool zuDarstellung, const IDefdatenSteuernummer* defdaten) const override;
  int vergleiche(const std::string& a, const std::string& b) const override;

  // 0 when the type's verifier accepts the value, 1 when it rejects it; reports nothing.
  int pruefeWert(const std::string& wert, const IDefdatenSteuernummer* defdaten) const;

  const VordefinierterFeldtyp& getFeldtyp() const { return feldtyp_; }

 private:
  // The error key of a verifier's error id; throws std::runtime_error when the type has none.
  const std::string& fehlerSchluessel(int32_t fehlerId) const;

  int minLaenge_;
  int maxLaenge_;
  std::string typName_;
  VordefinierterFeldtyp feldtyp_;
};

}  // namespace zelvarrules_52_0
