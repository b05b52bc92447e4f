// VordefinierterFeldtyp is the predefined type held by the format of a predefined field: it
// checks values through the verifier registered for its type name and turns an error id into
// the error key of its type. Constructed from the type name, immutable afterwards; it owns no
// verifier. An unknown name fails only when a verifier or key is asked for.
// Read-only after construction: share across threads freely.
#pragma once

#include <cstdint>
#include <string>

#include "rules/feldtyp/feldtyp_vordefiniert.h"
#include "rules/feldtyp/pruef_ergebnis.h"

namespace zelvarrules_52_0 {

class DarstellungsOptionen;
class FormatPruefKontext;
class IDefdatenSteuernummer;

class VordefinierterFeldtyp {
 public:
  explicit VordefinierterFeldtyp(std::string typName);

  const std::string& getTypName() const { return typName_; }

  // fromFehlerId of the verifier's check. Throws std::runtime_error
  // "Ungueltiger Vordefinierter Typ" for an unknown type name.
  PruefErgebnis pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const;

  // Checks the context's value. Tax numbers, federal tax numbers and Einheitswert file
  // numbers are first converted from their display form when the presentation options ask
  // for it; a value that does not convert is reported under the type's error key with the
  // conversion's message, and the result is fromCode of that report. Otherwise fromFehlerId
  // of the verifier's check of the (converted) value. The context itself is not changed.
  PruefErgebnis pruefeKontext(const FormatPruefKontext& kontext) const;

  // Converts between internal and display form; only the three tax-number types convert,
  // and only when the options ask for tax-number conversion. An empty value gives the
  // message "Wert mit der Laenge 0 wird nicht konvertiert.".
  KonvertierErgebnis konvertiere(const std::string& wert, const DarstellungsOptionen& optionen,
                                 bool zuOberflaeche, const IDefdatenSteuernummer* defdaten) const;

  // 705 gives "testIDNummer" whatever the type; otherwise the type's key. Throws
  // std::runtime_error "FeldtypName nicht unterstuetzt!" for a type without a key. The text
  // lives as long as the library.
  const std::string& getErrorKey(int32_t fehlerId) const;

 private:
  std::string typName_;
};

}  // namespace zelvarrules_52_0
