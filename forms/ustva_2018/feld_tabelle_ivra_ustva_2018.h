// The field table of the UStVA 2018 form: the 118 field rows the form's meta data hands to the
// runtime, each pointing to one of the form's 26 format records and, for a field with a
// Kennzahl, to its SbKz record. Rows and records are constants with static storage: the
// runtime keeps pointers into them for the life of the process. Read-only, so any thread may
// read them.
#pragma once

#include "rules/meta/meta_tabellen.h"

namespace ivra_ustva_2018 {

constexpr int kAnzahlFelder = 118;

// The rows 0 to 117 in row order, then the terminating row (null UniqueName and path,
// format type 10).
extern const zelvarrules_52_0::MetaFeldZeile kFeldTabelle[kAnzahlFelder + 1];

}  // namespace ivra_ustva_2018
