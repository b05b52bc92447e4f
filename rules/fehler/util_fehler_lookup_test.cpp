/*
 * Pins down how the field label is cut, first on literal texts through the static function, then
 * on real catalogue texts through the virtual lookup. The remaining tests cover what must stay as
 * the base class has it: a call through a base reference reaches the shortening, runtime texts are
 * left alone and the base class's exception arrives with its message.
 */
#include "rules/fehler/util_fehler_lookup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "rules/fehler/fehler_schluessel.h"

namespace zelvarrules_52_0 {
namespace {

namespace fs = fehlerschluessel;
using Ids = IFeldtypVordefiniertFehlerIds;

// The start is compared as bare characters, not as a word, so "Felder: y" is shortened to "y" as
// well. A label with nothing behind its colon gives an empty text, whereas a missing colon leaves
// the text whole.
TEST(UtilFehlerLookupTest, FeldLabelWirdEntfernt) {
  struct Fall {
    const char* name;
    const char* text;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {"label dropped", "Feld 'x': Ungültig.", "Ungültig."},
      {"only the first colon counts", "Feld 'x': Ungültige IBAN: Prüfziffer.",
       "Ungültige IBAN: Prüfziffer."},
      {"all leading white space", "Feld 'x': \t\n\v\f\r Rest", "Rest"},
      {"trailing white space stays", "Feld 'x':Rest \t", "Rest \t"},
      {"nothing after the colon", "Feld 'x':", ""},
      {"only white space after the colon", "Feld 'x': \t", ""},
      {"no colon", "Feld 'x' ist eine Testnummer.", "Feld 'x' ist eine Testnummer."},
      {"other start", "Das Datum im Feld 'x': ungültig.", "Das Datum im Feld 'x': ungültig."},
      {"label must be at the start", " Feld 'x': y", " Feld 'x': y"},
      {"case matters", "feld 'x': y", "feld 'x': y"},
      {"longer word starting with the label", "Felder: y", "y"},
      {"shorter than the label", "Fel", "Fel"},
      {"exactly the label", "Feld", "Feld"},
      {"empty", "", ""},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.erwartet, UtilFehlerLookup::ohneFeldLabel(fall.text)) << fall.name;
  }
}

// The e-mail text keeps its small first letter because the cut does not adjust what remains. The
// two texts about a test number and the short date show the cases without a cut: one has no colon,
// the other does not begin with the label. kGueltig yields the empty text.
TEST(UtilFehlerLookupTest, KatalogtexteOhneFeldLabel) {
  struct Fall {
    const char* schluessel;
    int32_t id;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {fs::kUngueltigeIBAN, Ids::kIbanPruefziffer,
       "Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen IBAN führt zu einer "
       "abweichenden Prüfziffer."},
      {fs::kUngueltigesEinheitswertAktenzeichen, Ids::kEWAzFuenfteStelle,
       "Sie haben ein ungültiges Aktenzeichen angegeben."},
      {fs::kUngueltigeEmail, Ids::kEmailUngueltig, "ungültige E-Mail-Adresse."},
      {fs::kTestIDNummer, Ids::kIdNrTestnummer,
       "Feld '$<fieldName>$' ist eine Test-Identifikationsnummer und nur für den Testbetrieb "
       "zugelassen."},
      {fs::kUngueltigesDatumMMJJ, Ids::kDatumKurzUngueltig,
       "Das Datum im Feld '$<fieldName>$' ist nicht gültig. (Erforderliches Format: MM.JJ)."},
      {fs::kUngueltigeIBAN, Ids::kGueltig, ""},
  };
  const UtilFehlerLookup lookup;
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.erwartet, lookup.getFehlertext(fall.schluessel, fall.id))
        << fall.schluessel << " " << fall.id;
  }
}

// Works because getFehlertext is virtual; without the override taking effect the text would still
// carry its label.
TEST(UtilFehlerLookupTest, AufrufUeberDieBasisKuerztEbenso) {
  const UtilFehlerLookup util;
  const DefaultFehlerLookup& lookup = util;
  EXPECT_EQ("Ungültiger BIC: Der formale Aufbau des angegebenen BIC ist ungültig.",
            lookup.getFehlertext(fs::kUngueltigeBIC, Ids::kBicFormal));
}

TEST(UtilFehlerLookupTest, RuntimeTexteBleibenUnveraendert) {
  const UtilFehlerLookup util;
  const DefaultFehlerLookup standard;
  // Runtime texts 7 and 10 start with the field label.
  for (int32_t nummer :
       {IFormaleFehlerConstants::kZahlMitVorzeichen,
        IFormaleFehlerConstants::kZahlNullEnthaeltVorzeichen, IFormaleFehlerConstants::kFeldLeer}) {
    EXPECT_EQ(standard.getRuntimeFehlertext(nummer), util.getRuntimeFehlertext(nummer));
  }
  // find returning 0 means that the text begins with the label. Without this check the comparison
  // above would also hold for texts that have no label to lose.
  EXPECT_EQ(0u, util.getRuntimeFehlertext(IFormaleFehlerConstants::kZahlMitVorzeichen)
                    .find("Feld '$<fieldName>$': "));
}

TEST(UtilFehlerLookupTest, FehlerDerBasisGehenDurch) {
  const UtilFehlerLookup lookup;
  try {
    lookup.getFehlertext(fs::kUngueltigeIBAN, 605);
    // Reached when the lookup returns normally. FAIL records the failure and leaves the test, so
    // the handler below sees just the exception of the lookup.
    FAIL() << "no failure";
  } catch (const std::runtime_error& fehler) {
    // The line break at the end belongs to the expected message.
    EXPECT_EQ(std::string("Unbekannte Kombination aus errorKey 'ungueltigeIBAN' und fehlerId "
                          "'605'\n"),
              fehler.what());
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
