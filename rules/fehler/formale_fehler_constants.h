// IFormaleFehlerConstants holds the numbers of the runtime's formal errors, 1 to 88: the
// numbering under which the formal check, the field formats and the meta data ask the error
// catalogue for the German text of a finding. 0 stands for "no error" and has the empty text.
// The interface has no state; the constants may be read from any thread.
#pragma once

#include <cstdint>

namespace zelvarrules_52_0 {

class IFormaleFehlerConstants {
 public:
  virtual ~IFormaleFehlerConstants() = default;

  enum RuntimeFormalErrorEnum : int32_t {
    kKeinFehler = 0,
    // Numbers ("Zahl")
    kZahlOhneNachkommastellen = 1,
    kZahlFesteNachkommastellen = 2,
    kZahlFesteNachkommastellenMitVorzeichen = 3,
    kZahlVariableNachkommastellen = 4,
    kZahlUngueltigesZeichen = 5,
    kZahlStelligkeitZuLang = 6,
    kZahlMitVorzeichen = 7,
    kZahlVorzeichenBeiNullOderPositiv = 8,
    kZahlHatDezimalTrenner = 9,
    kZahlNullEnthaeltVorzeichen = 10,
    kZahlZuvieleVorkommastellen = 11,
    kZahlZuvieleVorkommastellenNurMinus = 12,
    kZahlZuvieleStellen = 13,
    kZahlZuvieleStellenNurMinus = 14,
    kZahlNichtGroesserNull = 15,
    kZahlIstNull = 16,
    kZahlHatFuehrendeNullen = 17,
    kZahlZuKurz = 18,
    kZahlZuLang = 19,
    kZahlZuKlein = 20,
    kZahlZuGross = 21,
    // Whole amounts ("Geldbetrag ohne Cent")
    kGeldOhneCentFormat = 22,
    kGeldOhneCentFormatNurMinus = 23,
    kGeldOhneCentMitVorzeichen = 24,
    kGeldOhneCentVorzeichenBeiNullOderPositiv = 25,
    kGeldOhneCentNullEnthaeltVorzeichen = 26,
    kGeldOhneCentZuvieleStellen = 27,
    kGeldOhneCentZuvieleStellenNurMinus = 28,
    kGeldOhneCentHatFuehrendeNullen = 29,
    kGeldOhneCentZuKurz = 30,
    kGeldOhneCentZuLang = 31,
    kGeldOhneCentZuKlein = 32,
    kGeldOhneCentZuGross = 33,
    // Amounts with cents ("Geldbetrag mit Cent")
    kGeldMitCentFormat = 34,
    kGeldMitCentFormatMitVorzeichen = 35,
    kGeldMitCentMitVorzeichen = 36,
    kGeldMitCentVorzeichenBeiNullOderPositiv = 37,
    kGeldMitCentNullEnthaeltVorzeichen = 38,
    kGeldMitCentZuvieleVorkommastellen = 39,
    kGeldMitCentZuvieleVorkommastellenMitVorzeichen = 40,
    kGeldMitCentHatFuehrendeNullen = 41,
    kGeldMitCentZuKurz = 42,
    kGeldMitCentZuLang = 43,
    kGeldMitCentZuKlein = 44,
    kGeldMitCentZuGross = 45,
    // Texts, yes and yes/no
    kStringZuKurz = 46,
    kStringZuLang = 47,
    kStringMitNewline = 48,
    kFeldJaNeinFalsch = 49,
    kFeldJaFalsch = 50,
    // Dates ("Datum"); 54 to 63 are the partially known dates
    kDatumFormatFalsch = 51,
    kDatumVor1583 = 52,
    kDatumVor1900 = 53,
    kDatumMonat00BeiTagOptional = 54,
    kDatumMonat0BeiTagOptional = 55,
    kDatumJahr0000 = 56,
    kDatumMonat00TagNicht00 = 57,
    kDatumMonat0TagBekannt = 58,
    kDatumJahr0000TagOderMonatBekannt = 59,
    kDatumMonat0Tag00 = 60,
    kDatumTag0 = 61,
    kDatumTag0StattTag00 = 62,
    kDatumMonat0StattMonat00 = 63,
    // Date ranges ("DatumBereich")
    kDatumBereichFormatFalsch = 64,
    kDatumBereichNichtGueltig = 65,
    kDatumBereichVor1583 = 66,
    kDatumBereichVor1900 = 67,
    // Indices, Usb, values and elements of the formal check
    kZuKleineLfdNummer = 68,
    kZuGrosseLfdNummer = 69,
    kZuKleineZeile = 70,
    kZuGrosseZeile = 71,
    kZuKleinerUsb = 72,
    kZuGrosserUsb = 73,
    kKeinUsbAngegeben = 74,
    kUsbAngegebenBeiMaxUsbNull = 75,
    kFeldLeer = 76,
    kWertZuLang = 77,
    kFuehrendesBlank = 78,
    kNachfolgendesBlank = 79,
    kFeldUnbekannt = 80,
    kZeichenNichtImZeichensatz = 81,
    kFalscheAnzahlIndices = 82,
    kZuKleineKontextnummer = 83,
    kZuGrosseKontextnummer = 84,
    kPflichtfeldFehlt = 85,
    kIndexNichtEindeutig = 86,
    kIndexAlleinstehend = 87,
    // Enumerations without a text of their own
    kEnumerationUngueltig = 88,
  };

  static constexpr int32_t kAnzahlRuntimeFormalErrors = 88;
};

}  // namespace zelvarrules_52_0
