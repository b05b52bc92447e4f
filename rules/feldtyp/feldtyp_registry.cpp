/*
 * Maps a type name to its verifier and its error key through one constant table. Both public
 * lookups use the same linear search, and the row it finds supplies either the function that
 * fetches the verifier or the position of the key. An unknown name is an exception for the first
 * and null for the second, so callers that merely want to test a name can use the second.
 */
#include "rules/feldtyp/feldtyp_registry.h"

#include <stdexcept>
#include <vector>

#include "rules/fehler/fehler_schluessel.h"
#include "rules/feldtyp/bic_verifier.h"
#include "rules/feldtyp/datum_verifier.h"
#include "rules/feldtyp/email_verifier.h"
#include "rules/feldtyp/ewaz_verifier.h"
#include "rules/feldtyp/finanzamt_verifier.h"
#include "rules/feldtyp/iban_verifier.h"
#include "rules/feldtyp/idnr_verifier.h"
#include "rules/feldtyp/steuernummer_verifier.h"
#include "rules/feldtyp/straf_az_verifier.h"
#include "rules/feldtyp/ustidnr_verifier.h"

namespace zelvarrules_52_0 {

namespace {

namespace n = feldtypname;
namespace k = fehlerschluessel;

// One table row. It holds a function instead of an object, so building the table creates no
// verifier; that happens when a type is first requested.
struct Feldtyp {
  const char* name;
  const IFeldtypVordefiniert& (*verifier)();
  const char* fehlerSchluessel;
};

// Converts the concrete reference returned by V::instanz() to the interface. The functions
// themselves could not stand in the table directly, because pointers to functions with different
// return types do not convert to each other.
template <typename V>
const IFeldtypVordefiniert& instanzVon() {
  return V::instanz();
}

// In the order in which names are compared.
const Feldtyp kFeldtypen[] = {
    {n::kIDNr, &instanzVon<IdNrVerifier>, k::kUngueltigeIDNummer},
    {n::kSteuernummer, &instanzVon<SteuernummerVerifier>, k::kUngueltigeSteuernummer},
    {n::kBundesfinanzamtsnummer, &instanzVon<BundesfinanzamtsnummerVerifier>,
     k::kUngueltigeBundesfinanzamtsnummer},
    {n::kLaenderkuerzel, &instanzVon<LaenderkuerzelVerifier>, k::kUngueltigesLaenderkuerzel},
    {n::kUStIdNr, &instanzVon<UStIdNrVerifier>, k::kUngueltigeUStIDNr},
    {n::kBundessteuernummer, &instanzVon<BundessteuernummerVerifier>,
     k::kUngueltigeBundessteuernummer},
    {n::kEMail, &instanzVon<EMailVerifier>, k::kUngueltigeEmail},
    {n::kIBAN, &instanzVon<IBANVerifier>, k::kUngueltigeIBAN},
    {n::kBIC, &instanzVon<BICVerifier>, k::kUngueltigeBIC},
    {n::kDatumMMJJ, &instanzVon<DatumMMJJVerifier>, k::kUngueltigesDatumMMJJ},
    {n::kDatumTTMMJJ, &instanzVon<DatumTTMMJJVerifier>, k::kUngueltigesDatumTTMMJJ},
    {n::kDeutscheUStIdNr, &instanzVon<DeutscheUStIdNrVerifier>, k::kUngueltigeDeutscheUStIDNr},
    {n::kEinheitswertAktenzeichen, &instanzVon<EWAzVerifier>,
     k::kUngueltigesEinheitswertAktenzeichen},
    {n::kWirtschaftsIdentifikationsnummer, &instanzVon<WIdNrVerifier>,
     k::kUngueltigeWirtschaftsIdentifikationsnummer},
    {n::kStrafAktenzeichen, &instanzVon<StrafAzVerifier>, k::kUngueltigesStrafAktenzeichen},
    {n::kWirtschaftsIdentifikationsnummerU, &instanzVon<WIdNrUVerifier>,
     k::kUngueltigeWirtschaftsIdentifikationsnummerU},
    {n::kIBANinternational, &instanzVon<IBANinternationalVerifier>,
     k::kUngueltigeIBANinternational},
};

// Returns a pointer into kFeldtypen itself, never to a copy, because findeFeldtypFehlerSchluessel
// computes the row's index from it.
const Feldtyp* finde(const std::string& typName) {
  for (const Feldtyp& f : kFeldtypen) {
    if (typName == f.name) return &f;
  }
  return nullptr;
}

}  // namespace

const IFeldtypVordefiniert& getFeldtypVerifier(const std::string& typName) {
  const Feldtyp* f = finde(typName);
  if (f == nullptr) throw std::runtime_error("Ungueltiger Vordefinierter Typ");
  return f->verifier();
}

const std::string* findeFeldtypFehlerSchluessel(const std::string& typName) {
  // Texts that live as long as the library, in the order of kFeldtypen.
  static const std::vector<std::string> schluessel = [] {
    std::vector<std::string> v;
    // Every row must add exactly one entry; skipping one would shift the keys of all later types.
    for (const Feldtyp& f : kFeldtypen) v.emplace_back(f.fehlerSchluessel);
    return v;
  }();
  const Feldtyp* f = finde(typName);
  // The row's distance from the start of the table is the index of its key: "IBAN" is the eighth
  // row, so 7 selects "ungueltigeIBAN". The vector is not changed after its initialisation, so the
  // returned pointer stays valid.
  return f == nullptr ? nullptr : &schluessel[static_cast<std::size_t>(f - kFeldtypen)];
}

}  // namespace zelvarrules_52_0
