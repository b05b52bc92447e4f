/*
 * Checks the error texts that the lookup takes from the built-in catalogue, both by runtime number
 * and by error key with id. Sample texts are compared in full, unknown numbers and combinations by
 * their exception message. Two further tests walk through the whole number range and through a
 * table of verifier ids to find entries without a text. The last test lets several threads use the
 * catalogue at once.
 */
#include "rules/fehler/default_fehler_lookup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rules/fehler/fehler_schluessel.h"
#include "rules/fehler/fehler_testutil.h"

namespace zelvarrules_52_0 {
namespace {

namespace fs = fehlerschluessel;
using Ids = IFeldtypVordefiniertFehlerIds;
using Nummern = IFormaleFehlerConstants;
using fehlertest::meldungVon;

// Full comparison of selected texts, so a change in wording, umlauts or placeholders shows up
// here.
TEST(DefaultFehlerLookupTest, RuntimeTexteMitLaufzeitPlatzhaltern) {
  struct Fall {
    int32_t nummer;
    const char* text;
  };
  // The placeholders come back unfilled and do not share one form. Most texts here name the field
  // as $<fieldName>$, but kEnumerationUngueltig uses $Feld$, kFalscheAnzahlIndices uses
  // <fieldPathName> without dollar signs and kIndexAlleinstehend adds $<fieldName>.Value$. Code
  // that fills them in has to cope with each of these.
  const Fall faelle[] = {
      {Nummern::kKeinFehler, ""},
      {Nummern::kFeldLeer, "Der Wert des Feldes '$<fieldName>$' darf kein Leerstring sein."},
      {Nummern::kPflichtfeldFehlt, "'$<fieldName>$': Das Feld muss angegeben werden."},
      {Nummern::kEnumerationUngueltig, "Das Feld '$Feld$' enthält einen ungültigen Wert."},
      {Nummern::kZahlNullEnthaeltVorzeichen,
       "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Wert 0 sowie positive Werte müssen "
       "ohne Vorzeichen eingetragen werden."},
      {Nummern::kZahlFesteNachkommastellen,
       "Das Feld '$<fieldName>$' muss vom Format '0<decimalSeparator><zeros>' mit genau "
       "<numberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder "
       "<decimalSeparatorInvalid> sind nicht zulässig."},
      {Nummern::kZahlVariableNachkommastellen,
       "Das Feld '$<fieldName>$' muss eine Zahl mit <numberOfDecimalPlaces> bis "
       "<maxNumberOfDecimalPlaces> Nachkommastellen sein. Leerzeichen oder "
       "<decimalSeparatorInvalid> sind nicht zulässig."},
      {Nummern::kZahlZuvieleStellen,
       "Das Feld '$<fieldName>$' darf maximal <numberOfDigitsBeforeDecimalPoint> Stellen "
       "enthalten."},
      {Nummern::kZahlZuGross,
       "Der im Feld '$<fieldName>$' eingegebene Wert muss kleiner oder gleich <maxValue> sein."},
      {Nummern::kGeldMitCentNullEnthaeltVorzeichen,
       "Feld '$<fieldName>$': Unzulässiges Vorzeichen. Der Betrag 0<decimalSeparator>00 sowie "
       "positive Beträge müssen ohne Vorzeichen eingegeben werden."},
      {Nummern::kStringZuKurz,
       "Das Feld '$<fieldName>$' muss mindestens <minLength> Zeichen enthalten."},
      {Nummern::kFeldJaNeinFalsch,
       "'$<fieldName>$': Unzulässiges Zeichen: Es darf nur '<trueValue>' (für Ja) oder "
       "'<falseValue>' (für Nein) eingetragen werden."},
      {Nummern::kDatumFormatFalsch,
       "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: "
       "<dateFormat>)."},
      {Nummern::kDatumBereichFormatFalsch,
       "Der Datumsbereich im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: "
       "<timeIntervalFormat>)."},
      {Nummern::kFalscheAnzahlIndices,
       "Für das Feld '<fieldPathName>' wurden <numberOfIndicesSpecified> Indices spezifiziert, "
       "aber <numberOfIndicesExpected> Indices erwartet."},
      {Nummern::kZuGrosseKontextnummer,
       "Die Instanznummer für Kontext '<groupName>' wurde mit <groupIndexSpecified> "
       "spezifiziert, es sind aber maximal <maxGroupIndex> erlaubt."},
      {Nummern::kIndexAlleinstehend,
       "Sie haben angegeben, dass Sie Angaben für '$<fieldName>.Value$' machen möchten, haben "
       "aber außer der Angabe im Feld '$<fieldName>$' keine weiteren Angaben getätigt."},
  };
  const DefaultFehlerLookup lookup;
  for (const Fall& fall : faelle) {
    // Many rows share this loop, so the number is added to the output to tell which one failed.
    EXPECT_EQ(fall.text, lookup.getRuntimeFehlertext(fall.nummer)) << "number " << fall.nummer;
  }
}

TEST(DefaultFehlerLookupTest, UnbekannteRuntimeNummer) {
  const DefaultFehlerLookup lookup;
  // 89 is the first number after the valid range, -1 lies before it and 1000 far beyond it.
  for (int32_t nummer : {89, -1, 1000}) {
    // The trailing line break belongs to the message and is compared too.
    EXPECT_EQ("Unbekannte fehlerId '" + std::to_string(nummer) + "'\n",
              meldungVon([&] { lookup.getRuntimeFehlertext(nummer); }));
  }
}

TEST(DefaultFehlerLookupTest, FeldtypTexteNachSchluesselUndId) {
  struct Fall {
    const char* schluessel;
    int32_t id;
    const char* text;
  };
  // Shared by three rows, because the tax number key answers with the same text whatever id is
  // asked for.
  const char* const steuernummer =
      "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";
  // kGueltig gives the empty text even for the key "gibtEsNicht", so the key is not checked for
  // that id. The tax number key answers a real verifier id, ERRORKEY_VERWENDET_KEINE_FEHLERIDS and
  // the arbitrary 42 alike, while the IBAN key has a separate text for each of the two ids tried.
  const Fall faelle[] = {
      {fs::kUngueltigeIBAN, Ids::kGueltig, ""},
      {"gibtEsNicht", Ids::kGueltig, ""},
      {fs::kUngueltigeSteuernummer, Ids::kSteuernummerBezirk, steuernummer},
      {fs::kUngueltigeSteuernummer, Ids::ERRORKEY_VERWENDET_KEINE_FEHLERIDS, steuernummer},
      {fs::kUngueltigeSteuernummer, 42, steuernummer},
      {fs::kUngueltigeIBAN, Ids::kIbanPruefziffer,
       "Feld '$<fieldName>$': Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen IBAN "
       "führt zu einer abweichenden Prüfziffer."},
      {fs::kUngueltigeIBAN, Ids::kIbanFormal,
       "Feld '$<fieldName>$': Ungültige IBAN: IBAN muss aus zweistelligem Ländercode gefolgt von "
       "zweistelliger Prüfziffer gefolgt von der Basic Bank Account Number bestehen. Achten Sie "
       "auch darauf, keine Leerzeichen einzugeben."},
      {fs::kTestIDNummer, Ids::kIdNrTestnummer,
       "Feld '$<fieldName>$' ist eine Test-Identifikationsnummer und nur für den Testbetrieb "
       "zugelassen."},
      {fs::kUngueltigeIDNummer, Ids::kIdNrZiffernhaeufigkeit,
       "Feld '$<fieldName>$': Ungültige Identifikationsnummer."},
      {fs::kUngueltigeDeutscheUStIDNr, Ids::kDeutscheUStIdNrLaenge,
       "Feld '$<fieldName>$': Ungültige UStIDNr: Der formale Aufbau der angegebenen UStIDNr ist "
       "ungültig. In Deutschland muss die UStIDNr genau 9 Ziffern enthalten."},
      {fs::kUngueltigesDatumMMJJ, Ids::kDatumKurzUngueltig,
       "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: MM.JJ)."},
  };
  const DefaultFehlerLookup lookup;
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.text, lookup.getFehlertext(fall.schluessel, fall.id))
        << fall.schluessel << " " << fall.id;
  }
}

TEST(DefaultFehlerLookupTest, UnbekannteKombination) {
  struct Fall {
    const char* schluessel;
    int32_t id;
  };
  // The IBAN key is filed by single ids, so neither an id it lacks nor
  // ERRORKEY_VERWENDET_KEINE_FEHLERIDS finds anything; the latter is no general fallback. The row
  // with kTestIDNummer uses an id that does exist, but under kUngueltigeIDNummer, which shows that
  // key and id must match as a pair.
  const Fall faelle[] = {
      {fs::kUngueltigeIBAN, 605},
      {fs::kUngueltigeIBAN, Ids::ERRORKEY_VERWENDET_KEINE_FEHLERIDS},
      {fs::kFeldLeer, Nummern::kFeldLeer},  // runtime entries are not keyed
      {"", 1},
      {fs::kTestIDNummer, Ids::kIdNrPruefziffer},
      {fs::kFormalePruefung, 1},
  };
  const DefaultFehlerLookup lookup;
  for (const Fall& fall : faelle) {
    // The message repeats key and id as they were asked for, so the expected text is built from
    // the row itself.
    EXPECT_EQ("Unbekannte Kombination aus errorKey '" + std::string(fall.schluessel) +
                  "' und fehlerId '" + std::to_string(fall.id) + "'\n",
              meldungVon([&] { lookup.getFehlertext(fall.schluessel, fall.id); }))
        << fall.schluessel << " " << fall.id;
  }
}

// Every error id that a verifier of a predefined field type can answer has a text under the
// error key of that type.
TEST(DefaultFehlerLookupTest, JedeVerifiziererIdHatEinenText) {
  struct Typ {
    const char* schluessel;
    std::vector<int32_t> ids;
  };
  // Pairs each error key with the ids its verifier can answer. An id may stand under more than one
  // key, as kDatumKurzUngueltig does for both short date formats, and then needs a text under
  // each. A new verifier id has to be entered here by hand, otherwise this test does not notice a
  // missing text.
  const Typ typen[] = {
      {fs::kUngueltigeIDNummer,
       {Ids::kIdNrZeichen, Ids::kIdNrZiffernhaeufigkeit, Ids::kIdNrLaenge, Ids::kIdNrPruefziffer}},
      {fs::kTestIDNummer, {Ids::kIdNrTestnummer}},
      {fs::kUngueltigeSteuernummer,
       {Ids::kSteuernummerFormat, Ids::kSteuernummerFinanzamt, Ids::kSteuernummerBezirk,
        Ids::kSteuernummerNegativmuster, Ids::kSteuernummerPruefziffer}},
      {fs::kUngueltigeBundesfinanzamtsnummer, {Ids::kBufaNrFormal, Ids::kBufaNrUnbekannt}},
      {fs::kUngueltigesLaenderkuerzel, {Ids::kLaenderkuerzelUnbekannt}},
      {fs::kUngueltigeUStIDNr,
       {Ids::kUstIdNrFormal, Ids::kUstIdNrDeutschLaenge, Ids::kUstIdNrZuKurz, Ids::kUstIdNrZuLang,
        Ids::kUstIdNrUngueltig}},
      {fs::kUngueltigeBundessteuernummer, {Ids::kBundessteuernummerUngueltig}},
      {fs::kUngueltigeEmail, {Ids::kEmailUngueltig}},
      {fs::kUngueltigeIBAN,
       {Ids::kIbanFormal, Ids::kIbanLaendercode, Ids::kIbanLaenderformat, Ids::kIbanPruefziffer}},
      {fs::kUngueltigeBIC, {Ids::kBicFormal, Ids::kBicLaendercode}},
      {fs::kUngueltigesDatumMMJJ, {Ids::kDatumKurzUngueltig}},
      {fs::kUngueltigesDatumTTMMJJ, {Ids::kDatumKurzUngueltig}},
      {fs::kUngueltigeDeutscheUStIDNr,
       {Ids::kDeutscheUStIdNrLaenge, Ids::kDeutscheUStIdNrFormat, Ids::kDeutscheUStIdNrUngueltig}},
      {fs::kUngueltigesEinheitswertAktenzeichen,
       {Ids::kEWAzFormat, Ids::kEWAzFinanzamt, Ids::kEWAzPruefziffer, Ids::kEWAzFuenfteStelle}},
      {fs::kUngueltigeWirtschaftsIdentifikationsnummer, {Ids::kWIdNrFormal, Ids::kWIdNrUngueltig}},
      {fs::kUngueltigesStrafAktenzeichen, {Ids::kStrafAzFormal, Ids::kStrafAzPruefziffer}},
      {fs::kUngueltigeWirtschaftsIdentifikationsnummerU,
       {Ids::kWIdNrUFormal, Ids::kWIdNrUUngueltig}},
      {fs::kUngueltigeIBANinternational,
       {Ids::kIbanInternationalFormal, Ids::kIbanInternationalLaenderformat,
        Ids::kIbanInternationalPruefziffer}},
  };
  const DefaultFehlerLookup lookup;
  for (const Typ& typ : typen) {
    for (int32_t id : typ.ids) {
      // Declared outside the macro so that the next check can read it. If the lookup throws, the
      // text stays empty, that check fails as well and the loop moves on to the next id.
      std::string text;
      EXPECT_NO_THROW(text = lookup.getFehlertext(typ.schluessel, id)) << typ.schluessel << id;
      // Looks for the placeholder together with its quotes, which makes sure that the finding can
      // name the field concerned. The wording itself is not compared here.
      EXPECT_NE(std::string::npos, text.find("'$<fieldName>$'")) << typ.schluessel << " " << id;
    }
  }
}

TEST(DefaultFehlerLookupTest, JedeRuntimeNummerHatEinenText) {
  const DefaultFehlerLookup lookup;
  // Starts at 1 because number 0 stands for no error and has an empty text by design. The upper
  // bound is included, so the last number is checked too.
  for (int32_t nummer = 1; nummer <= Nummern::kAnzahlRuntimeFormalErrors; ++nummer) {
    EXPECT_FALSE(lookup.getRuntimeFehlertext(nummer).empty()) << "number " << nummer;
  }
}

// Run alone (as CTest runs each test in a process of its own) this is the process's first use
// of the catalogue.
TEST(DefaultFehlerLookupTest, GleichzeitigeErsteNutzungGibtGleicheAntworten) {
  // An even number, so that exactly half the threads take each branch below.
  constexpr int kThreads = 8;
  // Sized in advance so that each thread writes only its own element and needs no lock; growing
  // the vectors inside the threads would be a data race.
  std::vector<std::string> runtime(kThreads), feldtyp(kThreads), fehler(kThreads);
  fehlertest::gleichzeitig(kThreads, [&](int i) {
    // Each thread has its own instance, so the only thing they share is the catalogue behind it.
    const DefaultFehlerLookup lookup;
    // Half the threads start with the keyed lookup, so both paths race for the load.
    if (i % 2 == 0) {
      runtime[i] = lookup.getRuntimeFehlertext(Nummern::kFeldLeer);
      feldtyp[i] = lookup.getFehlertext(fs::kUngueltigeBIC, Ids::kBicLaendercode);
    } else {
      feldtyp[i] = lookup.getFehlertext(fs::kUngueltigeBIC, Ids::kBicLaendercode);
      runtime[i] = lookup.getRuntimeFehlertext(Nummern::kFeldLeer);
    }
    // A failing lookup runs alongside the successful ones, to show that an exception in one thread
    // does not disturb the answers in the others.
    fehler[i] = meldungVon([&] { lookup.getRuntimeFehlertext(89); });
  });
  // The results are compared only after gleichzeitig has returned. Both branches must have
  // produced the same texts, whichever lookup came first.
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ("Der Wert des Feldes '$<fieldName>$' darf kein Leerstring sein.", runtime[i]);
    EXPECT_EQ(
        "Feld '$<fieldName>$': Ungültiger BIC: Der angegebene Ländercode ist ungültig oder wird "
        "aktuell im ZELVAR-Verfahren nicht unterstützt.",
        feldtyp[i]);
    EXPECT_EQ("Unbekannte fehlerId '89'\n", fehler[i]);
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
