/*
 * Checks the field table twice: directly, row by row, and through the process-wide meta data
 * instance that the runtime builds from it. Small helpers look up a field by its unique name, read
 * a text property and run the formal check on a value; the tests feed them tables of cases. The
 * first lookup builds the instance, and as it is read-only afterwards, the tests do not depend on
 * their order.
 */
#include "forms/ustva_2018/feld_tabelle_ivra_ustva_2018.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>
#include <memory>
#include <set>
#include <string>

#include "forms/ustva_2018/meta_ivra_ustva_2018.h"
#include "forms/ustva_2018/ustva_testdaten_testutil.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/meta/meta_feld.h"

namespace ivra_ustva_2018 {
namespace {

using boost::any_cast;
using zelvarrules_52_0::MetaFeld;

// The returned reference stays valid because the instance is a static that outlives the tests. An
// unknown name throws, so a misspelt case fails with the name in the message and not through a
// null pointer.
const MetaFeld& feld(const std::string& uniqueName) {
  const MetaFeld* f = getMetaInstanz().getDatenart().getMetaFeldByUniqueName(uniqueName);
  if (f == nullptr) throw std::logic_error("kein Feld " + uniqueName);
  return *f;
}

// The cast needs exactly a std::string inside the any and throws otherwise, so the helper checks
// the property's type along with its value.
std::string text(const MetaFeld& f, const char* key) {
  return any_cast<std::string>(f.getWert(key));
}

// Guards the numbering: the runtime finds a field by its internal number, so the number, the array
// position and the looked-up field must agree in all rows.
TEST(FeldTabelleIvraUstva2018, RowsAreNumberedAndEndWithTheTerminatingRow) {
  std::set<std::string> pfade;
  std::set<std::string> namen;
  for (int i = 0; i < kAnzahlFelder; ++i) {
    const zelvarrules_52_0::MetaFeldZeile& z = kFeldTabelle[i];
    EXPECT_EQ(z.interneNr, i);
    // Asserted and not merely expected, because the next check builds a std::string from the
    // pointer, which must not be null.
    ASSERT_NE(z.pfad, nullptr) << i;
    // The insertion reports false for a path already in the set, so a copied row whose path was
    // not changed shows up here.
    EXPECT_TRUE(pfade.insert(z.pfad).second) << z.pfad;
    EXPECT_TRUE(namen.insert(z.uniqueName).second) << z.uniqueName;
    const MetaFeld* f = getMetaInstanz().getDatenart().getMetaFeldByInterneNr(i);
    ASSERT_NE(f, nullptr) << i;
    EXPECT_EQ(text(*f, "PfadName"), z.pfad);
    // The value is stored as a long. A cast to int would throw even though the number is 1.
    EXPECT_EQ(any_cast<long>(f->getWert("MaxZeile")), 1) << z.pfad;
  }
  // The index equal to the number of fields is the terminating row. The check also fails if rows
  // were removed without lowering kAnzahlFelder.
  const zelvarrules_52_0::MetaFeldZeile& ende = kFeldTabelle[kAnzahlFelder];
  EXPECT_EQ(ende.uniqueName, nullptr);
  EXPECT_EQ(ende.pfad, nullptr);
  // The literal stands for kTypTabellenende, which is not visible here because it lives in an
  // unnamed namespace.
  EXPECT_EQ(ende.formatTyp, 10);
}

// Compares samples from the different containers and formats, including rows with and without
// marker, form line and Kennzahl. The paths are written out in full so that a mistake in one of
// the table's path macros cannot hide.
TEST(FeldTabelleIvraUstva2018, RowsAnswerTheirColumns) {
  struct Fall {
    int nr;
    const char* uniqueName;
    const char* pfad;
    const char* format;  // the format's field type
    const char* eingefuegt;
    const char* zeile;
    const char* kennzahl;  // "" none
  };
  const Fall faelle[] = {
      {0, "Erstellungsdatum", "/Anmeldungssteuern/Erstellungsdatum", "Datum", "E", "", ""},
      {3, "PLZ_0", "/Anmeldungssteuern/DatenLieferant/PLZ", "String", "E", "", ""},
      {25, "Email_1", "/Anmeldungssteuern/Steuerfall/Berater/Email", "String", "", "", ""},
      {29, "Bearbeiterkennzeichen", "/Anmeldungssteuern/Steuerfall/Mandant/Bearbeiterkennzeichen",
       "String", "E", "", ""},
      {50, "Zeitraum", "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Zeitraum",
       "Enumeration", "", "", ""},
      {52, "Kz09_2", "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz09", "String", "E",
       "", "9"},
      {53, "Kz10_1", "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz10", "Ja", "S", "14",
       "10"},
      {57, "Kz23_Begruendung_2",
       "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz23_Begruendung", "String", "",
       "76", ""},
      {93, "Kz83", "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz83",
       "GeldBetragMitCent", "", "68", "83"},
      {103, "Kz98", "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz98",
       "GeldBetragMitCent", "", "35", "98"},
      {105, "Steuernummer_0", "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Steuernummer",
       "Steuernummer", "", "", ""},
      {106, "Kz09_0", "/Anmeldungssteuern/Steuerfall/Dauerfristverlaengerung/Kz09", "String", "",
       "5", "9"},
      {112, "Kz10_0", "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Kz10", "Ja",
       "", "22", "10"},
      {117, "Kz38", "/Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Kz38",
       "GeldBetragOhneCent", "", "25", "38"},
  };
  for (const Fall& f : faelle) {
    const MetaFeld& m = feld(f.uniqueName);
    // The row number is answered under the key "Validierung", and as an int, unlike the long of
    // "MaxZeile".
    EXPECT_EQ(any_cast<int>(m.getWert("Validierung")), f.nr) << f.uniqueName;
    EXPECT_EQ(text(m, "PfadName"), f.pfad) << f.uniqueName;
    EXPECT_EQ(text(m, "Feldtyp"), f.format) << f.uniqueName;
    EXPECT_EQ(text(m, "EingefuegtKennzeichen"), f.eingefuegt) << f.uniqueName;
    EXPECT_EQ(text(m, "VordruckZeilennummer"), f.zeile) << f.uniqueName;
    // The same four indices do for all cases, because the form's Kennzahl records are not tied to
    // an occurrence.
    const std::vector<int> indices = {1, 1, 1, 1};
    EXPECT_EQ(m.getSbKzText(indices, ""), f.kennzahl) << f.uniqueName;
    // This call answers the Sachbereich, the one before it the Kennzahl. A field without a
    // Kennzahl has no record and answers an empty text to both.
    EXPECT_EQ(m.getSbKz(indices, ""), *f.kennzahl == '\0' ? "" : "11") << f.uniqueName;
  }
}

TEST(FeldTabelleIvraUstva2018, TaxNumbersHaveThirteenDigitsAndTheirVerifier) {
  for (const char* name : {"Steuernummer_0", "Steuernummer_1", "Steuernummer_2"}) {
    const MetaFeld& m = feld(name);
    // The lengths are requested with an empty parameter list. Equal minimum and maximum mean that
    // exactly 13 characters are accepted.
    EXPECT_EQ(any_cast<int>(m.getWertParams("MinLaenge", {})), 13) << name;
    EXPECT_EQ(any_cast<int>(m.getWertParams("MaxLaenge", {})), 13) << name;
  }
}

// What the format check of a value reports, naming the field by its element: "" when the
// value is valid.
std::string pruefe(const std::string& uniqueName, const std::string& wert) {
  const MetaFeld& m = feld(uniqueName);
  // The options come from the field itself, since they depend on its format. The unique_ptr owns
  // them and keeps them alive during the check, which receives them by reference.
  const std::unique_ptr<zelvarrules_52_0::DarstellungsOptionen> optionen =
      m.erzeugeDarstellungsOptionen(nullptr);
  return m.pruefeFormal(wert, *optionen, &testdaten::musterDefdaten());
}

TEST(FeldTabelleIvraUstva2018, FormatsAcceptAndRefuseValues) {
  // 6 + 85 + 8 = 99 characters. The first part uses its full 85 and there are five parts, so the
  // pattern matches and only the maximum length of 95 can refuse the value.
  const std::string kz09Lang = "12345*" + std::string(85, 'a') + "*b*c*d*e";
  struct Fall {
    const char* feld;
    std::string wert;
    bool gueltig;
  };
  // The cases sit close to the limits. "12345*****" has five empty parts and is valid,
  // "12345*a*b*c*d" has only four parts and is not. "0100" fails on its leading zero, "100.50" on
  // decimals in a whole amount, "20180230" on a day that does not exist and "18991231" on the
  // limit of 1900.
  const Fall faelle[] = {
      {"Zeitraum", "01", true},
      {"Zeitraum", "12", true},
      {"Zeitraum", "41", true},
      {"Zeitraum", "44", true},
      {"Zeitraum", "13", false},
      {"Zeitraum", "1", false},
      {"Zeitraum", "40", false},
      {"Kz09_2", "12345", true},
      {"Kz09_0", "12345*Name*Bez*0621*123*Mandant", true},
      {"Kz09_1", "12345*****", true},
      {"Kz09_2", "1234", false},
      {"Kz09_2", "12345*a*b*c*d", false},
      {"Kz09_2", kz09Lang, false},  // 96 characters
      {"Kz09_2", "1234a", false},
      {"Hausnummer_0", "12", true},
      {"Hausnummer_1", "12a", false},
      {"PLZ_1", "12345", true},
      {"PLZ_2", "123456", false},
      {"PostfachPLZ_1", "1234a", false},
      {"GKPLZ_0", "01067", true},
      {"PLZ_0", "ABCDEFGHIJKL", true},
      {"PLZ_0", "ABCDEFGHIJKLM", false},
      {"Steuernummer_2", testdaten::kSteuernummer, true},
      {"Steuernummer_0", "2893081508153", false},  // wrong check digit
      {"Steuernummer_1", "289308150815", false},   // twelve digits
      {"Kz83", "-12.34", true},
      {"Kz83", "12.3", false},
      {"Kz36", "1234.56", true},
      {"Kz39", "-1.00", false},
      {"Kz38", "5", true},
      {"Kz38", "-5", false},
      {"Kz21", "-100", true},
      {"Kz21", "0100", false},
      {"Kz81", "100.50", false},
      {"Kz23_Begruendung_2", "erster Teil", true},
      {"Kz23_Begruendung_2", "erste\nZeile", false},
      {"Kz10_1", "1", true},
      {"Kz10_1", "0", false},
      {"Erstellungsdatum", "20180115", true},
      {"Erstellungsdatum", "20180230", false},
      {"Erstellungsdatum", "18991231", false},
      {"Jahr_2", "2018", true},
      {"Jahr_0", "18", false},
  };
  // Only validity is compared here, whatever the wording. The finding is printed on failure to
  // show which rule refused the value.
  for (const Fall& f : faelle) {
    const std::string befund = pruefe(f.feld, f.wert);
    EXPECT_EQ(befund.empty(), f.gueltig) << f.feld << " '" << f.wert << "': " << befund;
  }
}

// Covers the three formats that bring their own message; the texts are compared in full, including
// the element put in for the placeholder.
TEST(FeldTabelleIvraUstva2018, PatternFormatsReportTheirOwnTexts) {
  struct Fall {
    const char* feld;
    const char* wert;
    const char* text;
  };
  const Fall faelle[] = {
      {"Hausnummer_0", "12a", "Das Feld '$/[]/Hausnummer[1]$' darf nur Ziffern enthalten."},
      {"Kz09_2", "1234", "Die Eingaben im Feld '$/[]/Kz09[1]$' entsprechen nicht den Vorgaben."},
      {"Zeitraum", "13",
       "Die im Feld '$/[]/Zeitraum[1]$' getätigte Eingabe ist ungültig. Gültige Eingaben sind: 01, "
       "02, 03...12 bei monatlicher Abgabe, 41, "
       "42, 43, 44 bei vierteljährlicher Abgabe."},
  };
  // The expectation does not stop the loop, so one run reports all texts that differ.
  for (const Fall& f : faelle) EXPECT_EQ(pruefe(f.feld, f.wert), f.text) << f.feld;
}

}  // namespace
}  // namespace ivra_ustva_2018
