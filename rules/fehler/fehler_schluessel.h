// Error keys: the names under which formal findings are reported ("feldLeer", "zahlZuGross",
// ...) and under which the error catalogue files the texts of the predefined field types
// ("ungueltigeIBAN", "testIDNummer", ...). The formal check, the field formats, the field-type
// verifiers and the catalogue all name keys through these constants, so one spelling serves all.
// Constant data, initialised before any code runs: read from any thread.
#pragma once

namespace zelvarrules_52_0 {
namespace fehlerschluessel {

// Keys of the formal check and the field formats.
inline constexpr char kDatumFalsch[] = "datumFalsch";
inline constexpr char kDatumBereichDatumFalsch[] = "datumBereichDatumFalsch";
inline constexpr char kDatumBereichFormatFalsch[] = "datumBereichFormatFalsch";
inline constexpr char kDatumBereichNichtGueltig[] = "datumBereichNichtGueltig";
inline constexpr char kDatumBereichTrennerFehlt[] = "datumBereichTrennerFehlt";
inline constexpr char kDatumFormatFalsch[] = "datumFormatFalsch";
inline constexpr char kFalscheAnzahlIndices[] = "falscheAnzahlIndices";
inline constexpr char kFeldJaFalsch[] = "feldJaFalsch";
inline constexpr char kFeldJaNeinFalsch[] = "feldJaNeinFalsch";
inline constexpr char kFeldLeer[] = "feldLeer";
inline constexpr char kFeldUnbekannt[] = "feldUnbekannt";
inline constexpr char kFuehrendesBlank[] = "fuehrendesBlank";
inline constexpr char kUniqueIndex[] = "uniqueIndex";
inline constexpr char kKeinUsbAngegeben[] = "keinUsbAngegeben";
inline constexpr char kZuGrosseKontextnummer[] = "zuGrosseKontextnummer";
inline constexpr char kZuKleineKontextnummer[] = "zuKleineKontextnummer";
inline constexpr char kZuGrosseLfdNummer[] = "zuGrosseLfdNummer";
inline constexpr char kZuKleineLfdNummer[] = "zuKleineLfdNummer";
inline constexpr char kNachfolgendesBlank[] = "nachfolgendesBlank";
inline constexpr char kZahlNullEnthaeltVorzeichen[] = "zahlNullEnthaeltVorzeichen";
inline constexpr char kMandatoryField[] = "mandatoryField";
inline constexpr char kSolitaryIndex[] = "solitaryIndex";
inline constexpr char kStringFalschesMuster[] = "stringFalschesMuster";
inline constexpr char kStringMitNewline[] = "stringMitNewline";
inline constexpr char kStringZuKurz[] = "stringZuKurz";
inline constexpr char kStringZuLang[] = "stringZuLang";
inline constexpr char kUsbAngegebenBeiMaxUsbNull[] = "usbAngegebenBeiMaxUsbNull";
inline constexpr char kZuGrosserUsb[] = "zuGrosserUsb";
inline constexpr char kZuKleinerUsb[] = "zuKleinerUsb";
inline constexpr char kWertZuLang[] = "wertZuLang";
inline constexpr char kZahlMitPlus[] = "zahlMitPlus";
inline constexpr char kZahlMitVorzeichen[] = "zahlMitVorzeichen";
inline constexpr char kZahlFalscheAnzahlNachkommastellen[] = "zahlFalscheAnzahlNachkommastellen";
inline constexpr char kZahlHatDezimalTrenner[] = "zahlHatDezimalTrenner";
inline constexpr char kZahlHatFuehrendeNullen[] = "zahlHatFuehrendeNullen";
inline constexpr char kZahlIstNull[] = "zahlIstNull";
inline constexpr char kZahlHatUngueltigeZeichen[] = "zahlHatUngueltigeZeichen";
inline constexpr char kZahlOhneDezimalTrenner[] = "zahlOhneDezimalTrenner";
inline constexpr char kZahlZuvieleVorkommastellen[] = "zahlZuvieleVorkommastellen";
inline constexpr char kZahlZuGross[] = "zahlZuGross";
inline constexpr char kZahlZuKlein[] = "zahlZuKlein";
inline constexpr char kZahlZuKurz[] = "zahlZuKurz";
inline constexpr char kZahlZuLang[] = "zahlZuLang";
inline constexpr char kZuGrosseZeile[] = "zuGrosseZeile";
inline constexpr char kZuKleineZeile[] = "zuKleineZeile";
inline constexpr char kStelligkeitZuLang[] = "stelligkeitZuLang";
inline constexpr char kZeichenNichtImZeichensatz[] = "ZeichenNichtImZeichensatz";

// Keys of the predefined field types; "testIDNummer" is the key of a valid test
// identification number, which is reported but does not make the value invalid.
inline constexpr char kTestIDNummer[] = "testIDNummer";
inline constexpr char kUngueltigesDatumMMJJ[] = "ungueltigesDatumMMJJ";
inline constexpr char kUngueltigesDatumTTMMJJ[] = "ungueltigesDatumTTMMJJ";
inline constexpr char kUngueltigesEinheitswertAktenzeichen[] =
    "ungueltigesEinheitswertAktenzeichen";
inline constexpr char kUngueltigesLaenderkuerzel[] = "ungueltigesLaenderkuerzel";
inline constexpr char kUngueltigesStrafAktenzeichen[] = "ungueltigesStrafAktenzeichen";
inline constexpr char kUngueltigeBIC[] = "ungueltigeBIC";
inline constexpr char kUngueltigeBundesfinanzamtsnummer[] = "ungueltigeBundesfinanzamtsnummer";
inline constexpr char kUngueltigeBundessteuernummer[] = "ungueltigeBundessteuernummer";
inline constexpr char kUngueltigeDeutscheUStIDNr[] = "ungueltigeDeutscheUStIDNr";
inline constexpr char kUngueltigeEmail[] = "ungueltigeEmail";
inline constexpr char kUngueltigeIBAN[] = "ungueltigeIBAN";
inline constexpr char kUngueltigeIBANinternational[] = "ungueltigeIBANinternational";
inline constexpr char kUngueltigeIDNummer[] = "ungueltigeIDNummer";
inline constexpr char kUngueltigeSteuernummer[] = "ungueltigeSteuernummer";
inline constexpr char kUngueltigeUStIDNr[] = "ungueltigeUStIDNr";
inline constexpr char kUngueltigeWirtschaftsIdentifikationsnummer[] =
    "ungueltigeWirtschaftsIdentifikationsnummer";
inline constexpr char kUngueltigeWirtschaftsIdentifikationsnummerU[] =
    "ungueltigeWirtschaftsIdentifikationsnummerU";

// Rule name of every formal finding; it has no text of its own in the catalogue.
inline constexpr char kFormalePruefung[] = "formalePruefung";

}  // namespace fehlerschluessel
}  // namespace zelvarrules_52_0
