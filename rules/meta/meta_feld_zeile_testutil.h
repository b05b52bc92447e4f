// One field row of a hand-written data kind, for tests and benchmarks: the row of a field with
// one line and no annotations, every text column empty and no Sachbereich mapping. Callers
// change the columns they need afterwards. Header only, so that the benchmarks use it without
// a test program. The row borrows the texts and the format; they must outlive it.
#pragma once

#include <cstdint>

#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {
namespace metatest {

inline MetaFeldZeile feldZeile(std::int32_t nr, const char* uniqueName, const char* pfad,
                               std::int32_t formatTyp, const void* format) {
  MetaFeldZeile z{};
  z.interneNr = nr;
  z.uniqueName = uniqueName;
  z.pfad = pfad;
  z.maxZeile = 1;
  z.formatTyp = formatTyp;
  z.formatBeschreibung = format;
  z.formatKennzeichen = "";
  z.sonderdruck = "";
  z.eingefuegtKennzeichen = "";
  z.vordruckZeilennummer = "";
  z.hierarchyLevel4UsbMapping = -1;
  z.customErrorMessageForRequired = "";
  return z;
}

}  // namespace metatest
}  // namespace zelvarrules_52_0
