// The seventeen predefined field types by name: the type-name constants, the process-wide
// verifier of each type, and the error key under which the error catalogue files the texts
// of its error ids. Names are compared exactly (case-sensitive).
//
// Verifiers are function-local statics, created on first request and living until the
// library is unloaded; callers never delete them. The lookups keep no state of their own and
// may be called from any thread.
#pragma once

#include <string>

#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {
namespace feldtypname {

inline constexpr char kIDNr[] = "IDNr";
inline constexpr char kSteuernummer[] = "Steuernummer";
inline constexpr char kBundesfinanzamtsnummer[] = "Bundesfinanzamtsnummer";
inline constexpr char kLaenderkuerzel[] = "Laenderkuerzel";
inline constexpr char kUStIdNr[] = "UStIdNr";
inline constexpr char kBundessteuernummer[] = "Bundessteuernummer";
inline constexpr char kEMail[] = "EMail";
inline constexpr char kIBAN[] = "IBAN";
inline constexpr char kBIC[] = "BIC";
inline constexpr char kDatumMMJJ[] = "DATUM_MMJJ";
inline constexpr char kDatumTTMMJJ[] = "DATUM_TTMMJJ";
inline constexpr char kDeutscheUStIdNr[] = "deutscheUStIdNr";
inline constexpr char kEinheitswertAktenzeichen[] = "EinheitswertAktenzeichen";
inline constexpr char kWirtschaftsIdentifikationsnummer[] = "WirtschaftsIdentifikationsnummer";
inline constexpr char kStrafAktenzeichen[] = "StrafAktenzeichen";
inline constexpr char kWirtschaftsIdentifikationsnummerU[] = "WirtschaftsIdentifikationsnummerU";
inline constexpr char kIBANinternational[] = "IBANinternational";

}  // namespace feldtypname

// The verifier of the type. Throws std::runtime_error "Ungueltiger Vordefinierter Typ" for a
// name that is none of the seventeen.
const IFeldtypVordefiniert& getFeldtypVerifier(const std::string& typName);

// The error key of the type ("ungueltigeIBAN" for "IBAN", ...), or null for an unknown name.
const std::string* findeFeldtypFehlerSchluessel(const std::string& typName);

}  // namespace zelvarrules_52_0
