/*
 * Checks an IBAN in stages that stop at the first failure: overall form, country layout, check
 * digits. The form match yields the country code, which drives a binary search in constant tables
 * of pattern texts; getCachedPattern supplies the compiled pattern for the text found. The
 * national check refuses a country without a row, whereas the international one skips the layout
 * stage for it and relies on the check digits. The layout match has to come before the test for
 * the German zero account, because that test reads fixed positions.
 */
#include "rules/feldtyp/iban_verifier.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "rules/core/pattern.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"
#include "rules/ustid/ustidnr_validator.h"

namespace zelvarrules_52_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

// One table row. The pattern repeats the country code, so it is matched against the whole IBAN and
// not against the part after the code.
struct LandMuster {
  const char* land;
  const char* muster;
};

// Sorted by country code.
const LandMuster kIbanLaender[] = {
    {"AD", "AD[0-9]{2}[0-9]{4}[0-9]{4}[a-zA-Z0-9]{12}"},
    {"AT", "AT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"BE", "BE[0-9]{2}[0-9]{3}[0-9]{7}[0-9]{2}"},
    {"BG", "BG[0-9]{2}[A-Z]{4}[0-9]{4}[0-9]{2}[a-zA-Z0-9]{8}"},
    {"CH", "CH[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"CY", "CY[0-9]{2}[0-9]{3}[0-9]{5}[a-zA-Z0-9]{16}"},
    {"CZ", "CZ[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"DE", "DE[0-9]{2}[0-9]{8}[0-9]{10}"},
    {"DK", "DK[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}"},
    {"EE", "EE[0-9]{2}[0-9]{2}[0-9]{2}[0-9]{11}[0-9]{1}"},
    {"ES", "ES[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{1}[0-9]{1}[0-9]{10}"},
    {"FI", "FI[0-9]{2}[0-9]{6}[0-9]{7}[0-9]{1}"},
    {"FR", "FR[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"GB", "GB[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"GI", "GI[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{15}"},
    {"GR", "GR[0-9]{2}[0-9]{3}[0-9]{4}[a-zA-Z0-9]{16}"},
    {"HR", "HR[0-9]{2}[0-9]{7}[0-9]{10}"},
    {"HU", "HU[0-9]{2}[0-9]{3}[0-9]{4}[0-9]{1}[0-9]{15}[0-9]{1}"},
    {"IE", "IE[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"IS", "IS[0-9]{2}[0-9]{4}[0-9]{2}[0-9]{6}[0-9]{10}"},
    {"IT", "IT[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LI", "LI[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LT", "LT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"LU", "LU[0-9]{2}[0-9]{3}[a-zA-Z0-9]{13}"},
    {"LV", "LV[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{13}"},
    {"MC", "MC[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"MT", "MT[0-9]{2}[A-Z]{4}[0-9]{5}[a-zA-Z0-9]{18}"},
    {"NL", "NL[0-9]{2}[A-Z]{4}[0-9]{10}"},
    {"NO", "NO[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{1}"},
    {"PL", "PL[0-9]{2}[0-9]{8}[0-9]{16}"},
    {"PT", "PT[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{11}[0-9]{2}"},
    {"RO", "RO[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{16}"},
    {"SE", "SE[0-9]{2}[0-9]{3}[0-9]{16}[0-9]{1}"},
    {"SI", "SI[0-9]{2}[0-9]{5}[0-9]{8}[0-9]{2}"},
    {"SK", "SK[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"SM", "SM[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"VA", "VA[0-9]{2}[0-9]{3}[0-9]{15}"},
};

// Further countries of the international check, sorted by country code.
const LandMuster kWeitereLaender[] = {
    {"AD", "AD[0-9]{2}[0-9]{4}[0-9]{4}[a-zA-Z0-9]{12}"},
    {"AE", "AE[0-9]{2}[0-9]{3}[0-9]{16}"},
    {"AL", "AL[0-9]{2}[0-9]{8}[a-zA-Z0-9]{16}"},
    {"AZ", "AZ[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{20}"},
    {"BA", "BA[0-9]{2}[0-9]{3}[0-9]{3}[0-9]{8}[0-9]{2}"},
    {"BH", "BH[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{14}"},
    {"BR", "BR[0-9]{2}[0-9]{8}[0-9]{5}[0-9]{10}[A-Z]{1}[a-zA-Z0-9]{1}"},
    {"BY", "BY[0-9]{2}[a-zA-Z0-9]{4}[0-9]{4}[a-zA-Z0-9]{16}"},
    {"CR", "CR[0-9]{2}[0-9]{4}[0-9]{14}"},
    {"DO", "DO[0-9]{2}[a-zA-Z0-9]{4}[0-9]{20}"},
    {"FO", "FO[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}"},
    {"GE", "GE[0-9]{2}[A-Z]{2}[0-9]{16}"},
    {"GL", "GL[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}"},
    {"GT", "GT[0-9]{2}[a-zA-Z0-9]{4}[a-zA-Z0-9]{20}"},
    {"IL", "IL[0-9]{2}[0-9]{3}[0-9]{3}[0-9]{13}"},
    {"IQ", "IQ[0-9]{2}[A-Z]{4}[0-9]{3}[0-9]{12}"},
    {"JO", "JO[0-9]{2}[A-Z]{4}[0-9]{4}[a-zA-Z0-9]{18}"},
    {"KW", "KW[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{22}"},
    {"KZ", "KZ[0-9]{2}[0-9]{3}[a-zA-Z0-9]{13}"},
    {"LB", "LB[0-9]{2}[0-9]{4}[a-zA-Z0-9]{20}"},
    {"LC", "LC[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{24}"},
    {"MD", "MD[0-9]{2}[a-zA-Z0-9]{2}[a-zA-Z0-9]{18}"},
    {"ME", "ME[0-9]{2}[0-9]{3}[0-9]{13}[0-9]{2}"},
    {"MK", "MK[0-9]{2}[0-9]{3}[a-zA-Z0-9]{10}[0-9]{2}"},
    {"MR", "MR[0-9]{2}[0-9]{5}[0-9]{5}[0-9]{11}[0-9]{2}"},
    {"MU", "MU[0-9]{2}[A-Z]{4}[0-9]{2}[0-9]{2}[0-9]{12}[0-9]{3}[A-Z]{3}"},
    {"PK", "PK[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{16}"},
    {"PS", "PS[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{21}"},
    {"QA", "QA[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{21}"},
    {"RS", "RS[0-9]{2}[0-9]{3}[0-9]{13}[0-9]{2}"},
    {"SA", "SA[0-9]{2}[0-9]{2}[a-zA-Z0-9]{18}"},
    {"SC", "SC[0-9]{2}[A-Z]{4}[0-9]{2}[0-9]{2}[0-9]{16}[A-Z]{3}"},
    {"ST", "ST[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{11}[0-9]{2}"},
    {"SV", "SV[0-9]{2}[A-Z]{4}[0-9]{20}"},
    {"TL", "TL[0-9]{2}[0-9]{3}[0-9]{14}[0-9]{2}"},
    {"TN", "TN[0-9]{2}[0-9]{2}[0-9]{3}[0-9]{13}[0-9]{2}"},
    {"TR", "TR[0-9]{2}[0-9]{5}[0-9]{1}[a-zA-Z0-9]{16}"},
    {"UA", "UA[0-9]{2}[0-9]{6}[a-zA-Z0-9]{19}"},
    {"VG", "VG[0-9]{2}[A-Z]{4}[0-9]{16}"},
    {"XK", "XK[0-9]{2}[0-9]{4}[0-9]{10}[0-9]{2}"},
};

// The international check's layout of Finland differs from the one of the IBAN table.
const char* const kFinnlandInternational = "FI[0-9]{2}[0-9]{3}[0-9]{11}";

// Binary search, so a new row must go in at its sorted place; a row out of order can make its own
// or other countries unfindable. The array reference lets the compiler deduce the table length.
template <std::size_t N>
const char* finde(const LandMuster (&tabelle)[N], const std::string& land) {
  const LandMuster* ende = tabelle + N;
  const LandMuster* it = std::lower_bound(
      tabelle, ende, land,
      [](const LandMuster& z, const std::string& l) { return std::strcmp(z.land, l.c_str()) < 0; });
  // lower_bound gives the first row that is not smaller, which need not be equal: "BR" in the IBAN
  // table lands on "CH". Hence the comparison, after the test for the end that "XX" reaches.
  return (it != ende && land == it->land) ? it->muster : nullptr;
}

// The country pattern of the international check, or null for a country of neither table.
const char* internationalesMuster(const std::string& land) {
  // Must precede the table search, which would otherwise return the FI row of the IBAN table.
  if (land == "FI") return kFinnlandInternational;
  // These two bypass the IBAN table. AD is then found in the second table; VA has no row there and
  // ends as null, so its layout goes unchecked internationally.
  if (land != "AD" && land != "VA") {
    if (const char* m = finde(kIbanLaender, land)) return m;
  }
  return finde(kWeitereLaender, land);
}

bool passt(const std::string& wert, const Pattern& muster) {
  PatternMatcher m(wert, muster);
  return m.matches();
}

// German IBANs with the account number 0000000000 do not exist.
bool istDeutschesNullkonto(const std::string& land, const std::string& wert) {
  // Two letters, two check digits and eight digits of bank code put the account number at index
  // 12. compare throws std::out_of_range when the value is shorter than that, so callers test the
  // layout first.
  return land == "DE" && wert.compare(12, 10, "0000000000") == 0;
}

// Reports the match through ok and returns the first group, the country code in the letter case of
// the input. The group is read after a successful match; otherwise the result is empty.
std::string landAusIban(const std::string& wert, const Pattern& form, bool& ok) {
  PatternMatcher m(wert, form);
  ok = m.matches();
  return ok ? m.group(1) : std::string();
}

}  // namespace

bool istIbanPruefsummeGueltig(const std::string& iban) {
  // substr(4) throws std::out_of_range for a shorter value.
  if (iban.size() < 4) return false;
  // For "XX361234567890" this gives "1234567890XX36". With X as 33 the digits are
  // 1234567890333336, which leave remainder 1 modulo 97.
  const std::string umgestellt = iban.substr(4) + iban.substr(0, 4);
  std::string ziffern;
  for (char c : umgestellt) {
    if (c >= '0' && c <= '9') {
      ziffern += c;
    } else if (c >= 'A' && c <= 'Z') {
      // A letter becomes two digits, so the result is longer than the IBAN and has to stay a digit
      // string: it can far exceed a 64-bit integer.
      ziffern += std::to_string(10 + (c - 'A'));
    } else if (c >= 'a' && c <= 'z') {
      ziffern += std::to_string(10 + (c - 'a'));
    } else {
      return false;
    }
  }
  return UstIdNrValidatorBase::moduloDerZiffernfolge(ziffern, 97) == 1;
}

const IBANVerifier& IBANVerifier::instanz() {
  static const IBANVerifier verifier;
  return verifier;
}

// The form accepts small letters in the country code but the table holds capitals, so "de89..."
// passes the form and fails as an unknown country (602), not as a form error.
int IBANVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* /*defdaten*/) const {
  static const Pattern kForm("([a-zA-Z]{2})[0-9]{2}[0-9a-zA-Z]{1,30}");
  bool ok = false;
  const std::string land = landAusIban(wert, kForm, ok);
  if (!ok) return Ids::kIbanFormal;
  const char* muster = finde(kIbanLaender, land);
  if (muster == nullptr) return Ids::kIbanLaendercode;
  // The order of the operands matters: a failed layout match short-circuits, so the zero account
  // test sees a German value of exactly 22 characters.
  if (!passt(wert, getCachedPattern(muster)) || istDeutschesNullkonto(land, wert)) {
    return Ids::kIbanLaenderformat;
  }
  return istIbanPruefsummeGueltig(wert) ? Ids::kGueltig : Ids::kIbanPruefziffer;
}

const IBANinternationalVerifier& IBANinternationalVerifier::instanz() {
  static const IBANinternationalVerifier verifier;
  return verifier;
}

// Here the form demands a capital country code, so "de89..." is already a form error (2001).
int IBANinternationalVerifier::pruefe(const std::string& wert,
                                      const IDefdatenSteuernummer* /*defdaten*/) const {
  static const Pattern kForm("([A-Z]{2})[0-9]{2}[0-9a-zA-Z]{1,30}");
  bool ok = false;
  const std::string land = landAusIban(wert, kForm, ok);
  if (!ok) return Ids::kIbanInternationalFormal;
  // A null pattern is no error. "XX361234567890" goes straight to the check digits and is valid,
  // although no table lists XX.
  if (const char* muster = internationalesMuster(land)) {
    if (!passt(wert, getCachedPattern(muster)) || istDeutschesNullkonto(land, wert)) {
      return Ids::kIbanInternationalLaenderformat;
    }
  }
  return istIbanPruefsummeGueltig(wert) ? Ids::kGueltig : Ids::kIbanInternationalPruefziffer;
}

}  // namespace zelvarrules_52_0
