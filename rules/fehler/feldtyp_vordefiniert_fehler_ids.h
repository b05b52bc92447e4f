// IFeldtypVordefiniertFehlerIds holds the error ids that the verifiers of the predefined field
// types return: 0 for a valid value, otherwise one of the ids below. An id, together with the
// error key of its type, selects the German text in the error catalogue.
// The interface has no state; the constants may be read from any thread.
#pragma once

#include <cstdint>

namespace zelvarrules_52_0 {

class IFeldtypVordefiniertFehlerIds {
 public:
  virtual ~IFeldtypVordefiniertFehlerIds() = default;

  // Catalogue only: an error key filed under this id has one text for every id.
  static constexpr int32_t ERRORKEY_VERWENDET_KEINE_FEHLERIDS = -1;
  // Every verifier: the value is valid.
  static constexpr int32_t kGueltig = 0;

  // BIC
  static constexpr int32_t kBicFormal = 101;
  static constexpr int32_t kBicLaendercode = 102;
  // Bundesfinanzamtsnummer
  static constexpr int32_t kBufaNrFormal = 201;
  static constexpr int32_t kBufaNrUnbekannt = 202;
  // Bundessteuernummer
  static constexpr int32_t kBundessteuernummerUngueltig = 301;
  // Short dates MM.JJ and TT.MM.JJ
  static constexpr int32_t kDatumKurzUngueltig = 401;
  // E-mail address
  static constexpr int32_t kEmailUngueltig = 501;
  // IBAN
  static constexpr int32_t kIbanFormal = 601;
  static constexpr int32_t kIbanLaendercode = 602;
  static constexpr int32_t kIbanLaenderformat = 603;
  static constexpr int32_t kIbanPruefziffer = 604;
  // Identification number; 705 is a valid test number
  static constexpr int32_t kIdNrZeichen = 701;
  static constexpr int32_t kIdNrZiffernhaeufigkeit = 702;
  static constexpr int32_t kIdNrLaenge = 703;
  static constexpr int32_t kIdNrPruefziffer = 704;
  static constexpr int32_t kIdNrTestnummer = 705;
  // Laenderkuerzel
  static constexpr int32_t kLaenderkuerzelUnbekannt = 801;
  // VAT id
  static constexpr int32_t kUstIdNrFormal = 901;
  static constexpr int32_t kUstIdNrDeutschLaenge = 902;
  static constexpr int32_t kUstIdNrZuKurz = 903;
  static constexpr int32_t kUstIdNrZuLang = 904;
  static constexpr int32_t kUstIdNrUngueltig = 905;
  // Tax number
  static constexpr int32_t kSteuernummerFormat = 1001;
  static constexpr int32_t kSteuernummerFinanzamt = 1002;
  static constexpr int32_t kSteuernummerBezirk = 1003;
  static constexpr int32_t kSteuernummerNegativmuster = 1004;
  static constexpr int32_t kSteuernummerPruefziffer = 1005;
  // German VAT id
  static constexpr int32_t kDeutscheUStIdNrLaenge = 1101;
  static constexpr int32_t kDeutscheUStIdNrFormat = 1102;
  static constexpr int32_t kDeutscheUStIdNrUngueltig = 1103;
  // Einheitswert file number
  static constexpr int32_t kEWAzFormat = 1601;
  static constexpr int32_t kEWAzFinanzamt = 1602;
  static constexpr int32_t kEWAzPruefziffer = 1603;
  static constexpr int32_t kEWAzFuenfteStelle = 1606;
  // Wirtschafts-Identifikationsnummer
  static constexpr int32_t kWIdNrFormal = 1701;
  static constexpr int32_t kWIdNrUngueltig = 1702;
  // Straf-Aktenzeichen
  static constexpr int32_t kStrafAzFormal = 1801;
  static constexpr int32_t kStrafAzPruefziffer = 1802;
  // Wirtschafts-Identifikationsnummer with Unterscheidungsnummer
  static constexpr int32_t kWIdNrUFormal = 1901;
  static constexpr int32_t kWIdNrUUngueltig = 1902;
  // International IBAN
  static constexpr int32_t kIbanInternationalFormal = 2001;
  static constexpr int32_t kIbanInternationalLaenderformat = 2002;
  static constexpr int32_t kIbanInternationalPruefziffer = 2003;
};

}  // namespace zelvarrules_52_0
