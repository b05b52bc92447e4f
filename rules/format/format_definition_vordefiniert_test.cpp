/*
 * Runs FormatDefinitionVordefiniert against real verifiers for identification numbers, IBAN, BIC,
 * e-mail addresses and tax numbers. Tax numbers need office data and options, so they go through
 * pruefeMit with a fake data source; the other checks mostly use the shared helper pruefe.
 * Expected texts are largely taken from the same catalogue the format uses, which ties the tests
 * to ids and keys and not to wording.
 */
#include "rules/format/format_definition_vordefiniert.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "rules/core/string_utils.h"
#include "rules/fehler/default_fehler_lookup.h"
#include "rules/feldtyp/fake_defdaten_testutil.h"
#include "rules/format/format_factory.h"
#include "rules/format/format_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using formattest::Pruefung;

// Land 28 in the example surface format, with an office 2893 that is known.
FakeDefdaten steuernummerDefdaten() {
  FakeVerfahren verfahren;
  verfahren.name = "11er-Verfahren-NRW";
  verfahren.faktoren = {0, 0, 0, 0, 0, 2, 3, 4, 5, 6, 7, 8};
  FakeDefdaten d;
  d.land(28, FakeDefdaten::beispielFormat(), verfahren).bufa(2893);
  return d;
}

// Builds a full context so that options and office data can be chosen per call. The context is
// given the addresses of the locals above it, so they are declared first; the result carries its
// own copy of the findings.
Pruefung pruefeMit(const IFormatDefinition& format, const std::string& wert,
                   const DarstellungsOptionen& optionen, const IDefdatenSteuernummer* defdaten) {
  const formattest::TestKennung kennung;
  const formattest::TestDaten daten;
  formattest::TestSammler sammler;
  const formattest::TestMeta meta('.', 2018);
  const FormatPruefKontext kontext(wert, &kennung, &sammler, false, &optionen, defdaten, nullptr,
                                   &daten);
  const int ergebnis = format.pruefe(kontext, meta);
  return {ergebnis, sammler.befunde};
}

// Fills the field path into the catalogue text, which gives the text a finding must have for this
// key and id.
std::string katalog(const std::string& schluessel, int id) {
  return replaceAll(DefaultFehlerLookup().getFehlertext(schluessel, id), "<fieldName>",
                    formattest::kFeldPfad);
}

TEST(FormatDefinitionVordefiniert, VerifierFindingsCarryTheCatalogueTextOfTheirId) {
  const FormatDefinitionVordefiniert idnr(-1, -1, "IDNr");
  const Pruefung testnummer = formattest::pruefe(idnr, "01213456780");
  // A test identification number has its own result code 2, distinct from the 1 of an ordinary
  // error.
  EXPECT_EQ(testnummer.ergebnis, 2);
  ASSERT_EQ(testnummer.schluessel(), "testIDNummer");
  EXPECT_EQ(testnummer.befunde[0].regel, "formalePruefung");
  EXPECT_EQ(testnummer.befunde[0].text, katalog("testIDNummer", 705));

  const FormatDefinitionVordefiniert iban(-1, -1, "IBAN");
  const Pruefung falsch = formattest::pruefe(iban, "DE00123");
  EXPECT_EQ(falsch.ergebnis, 1);
  ASSERT_EQ(falsch.schluessel(), "ungueltigeIBAN");
  // Looks just for the field path, which proves that the placeholder was filled without fixing the
  // wording.
  EXPECT_NE(falsch.befunde[0].text.find(formattest::kFeldPfad), std::string::npos);
  EXPECT_EQ(formattest::pruefe(iban, "DE89370400440532013000").ergebnis, 0);
}

// The limits are 8 and 20. The addresses have 16, 6 and 23 characters, so the first passes, the
// second is too short and the third too long. The IBAN has 22 and passes all the same.
TEST(FormatDefinitionVordefiniert, OnlyEMailValuesGetTheLengthCheck) {
  const struct {
    const char* typ;
    const char* wert;
    int ergebnis;
    const char* schluessel;
  } kFaelle[] = {
      {"EMail", "info@beispiel.de", 0, ""},
      {"EMail", "a@b.de", 1, "stringZuKurz"},
      {"EMail", "langer.name@beispiel.de", 1, "stringZuLang"},
      {"IBAN", "DE89370400440532013000", 0, ""},  // longer than 20, but no length check
  };
  for (const auto& f : kFaelle) {
    const FormatDefinitionVordefiniert format(8, 20, f.typ);
    const Pruefung p = formattest::pruefe(format, f.wert);
    EXPECT_EQ(p.ergebnis, f.ergebnis) << f.wert;
    EXPECT_EQ(p.schluessel(), f.schluessel) << f.wert;
  }
  const FormatDefinitionVordefiniert email(8, 20, "EMail");
  // The expected text is built from the runtime text with id 47 by filling in the limit and then
  // the field path.
  EXPECT_EQ(
      formattest::pruefe(email, "langer.name@beispiel.de").befunde.at(0).text,
      replaceAll(replaceAll(DefaultFehlerLookup().getRuntimeFehlertext(47), "<maxLength>", "20"),
                 "<fieldName>", formattest::kFeldPfad));
}

TEST(FormatDefinitionVordefiniert, TaxNumbersInDisplayFormAreConvertedWhenAsked) {
  const FakeDefdaten defdaten = steuernummerDefdaten();
  const FormatDefinitionVordefiniert format(-1, -1, "Steuernummer");
  const DarstellungsOptionen konvertieren =
      formattest::optionen({{"KonvertiereSteuernummer", "j"}});
  const DarstellungsOptionen nicht = formattest::optionen({});

  // The number after the @ moves to the front and a 0 is inserted: 93815/08152@28 becomes 28, 93,
  // 0 and 81508152, the same number as in the next check.
  EXPECT_EQ(pruefeMit(format, "93815/08152@28", konvertieren, &defdaten).ergebnis, 0);
  EXPECT_EQ(pruefeMit(format, "2893081508152", nicht, &defdaten).ergebnis, 0);

  // Unconvertible: reported once, under the type's key with the conversion's message.
  const Pruefung unkonvertierbar = pruefeMit(format, "938150/8152@28", konvertieren, &defdaten);
  EXPECT_EQ(unkonvertierbar.ergebnis, 1);
  // The slash stands one digit too far right, so the conversion fails. Exactly one finding is
  // required, which shows that the failed conversion is not followed by a second report from the
  // verifier.
  ASSERT_EQ(unkonvertierbar.befunde.size(), 1u);
  EXPECT_EQ(unkonvertierbar.befunde[0].schluessel, "ungueltigeSteuernummer");
  EXPECT_NE(unkonvertierbar.befunde[0].text.find("ungültige Steuernummer"), std::string::npos)
      << unkonvertierbar.befunde[0].text;

  // Without the option the display form reaches the verifier and fails its check.
  const Pruefung roh = pruefeMit(format, "93815/08152@28", nicht, &defdaten);
  EXPECT_EQ(roh.ergebnis, 1);
  EXPECT_EQ(roh.schluessel(), "ungueltigeSteuernummer");

  // Other types are checked on their raw value, option or not.
  const FormatDefinitionVordefiniert iban(-1, -1, "IBAN");
  EXPECT_EQ(pruefeMit(iban, "DE89370400440532013000", konvertieren, nullptr).ergebnis, 0);
}

TEST(FormatDefinitionVordefiniert, ConversionAndSingleValueTest) {
  const FakeDefdaten defdaten = steuernummerDefdaten();
  const FormatDefinitionVordefiniert steuernummer(-1, -1, "Steuernummer");
  const DarstellungsOptionen konvertieren =
      formattest::optionen({{"KonvertiereSteuernummer", "j"}});
  // The direction flag is true towards the display form and false back to the stored form; both
  // need the option, as the third check shows by getting its input back.
  EXPECT_EQ(steuernummer.konvertiere("2893081508152", konvertieren, true, &defdaten),
            "93815/08152@28");
  EXPECT_EQ(steuernummer.konvertiere("93815/08152@28", konvertieren, false, &defdaten),
            "2893081508152");
  EXPECT_EQ(steuernummer.konvertiere("2893081508152", formattest::optionen({}), true, &defdaten),
            "2893081508152");

  // The type object is used directly because its result also carries the message, which the
  // format's own konvertiere does not return.
  const VordefinierterFeldtyp iban("IBAN");
  const KonvertierErgebnis leer = iban.konvertiere("", konvertieren, true, nullptr);
  EXPECT_EQ(leer.wert, "");
  EXPECT_EQ(leer.meldung, "Wert mit der Laenge 0 wird nicht konvertiert.");
  // A type without a display form returns the value as it is, and the empty message tells this
  // apart from the empty input above.
  const KonvertierErgebnis unveraendert = iban.konvertiere("DE89", konvertieren, true, nullptr);
  EXPECT_EQ(unveraendert.wert, "DE89");
  EXPECT_EQ(unveraendert.meldung, "");

  const FormatDefinitionVordefiniert bic(-1, -1, "BIC");
  EXPECT_EQ(bic.pruefeWert("nicht eine BIC", nullptr), 1);
  EXPECT_EQ(bic.pruefeWert("COBADEFFXXX", nullptr), 0);
}

TEST(FormatDefinitionVordefiniert, PropertiesOrderAndUnknownType) {
  const FormatBeschreibungVordefiniert beschreibung{3, 30, "EMail"};
  // The supplier of the table cache throws when called, so the test also proves that creating a
  // format with code 6 does not ask for the cache.
  const auto format = createFormatDefinition(
      6, &beschreibung, []() -> const ITableCache& { throw std::logic_error("kein Cache"); });
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->getTypCode(), 6);
  EXPECT_EQ(boost::any_cast<std::string>(format->getEigenschaft("Feldtyp")), "EMail");
  EXPECT_EQ(boost::any_cast<int>(format->getEigenschaft("MaxLaenge")), 30);
  EXPECT_TRUE(format->getEigenschaft("Nachkommastellen").empty());
  // Case is ignored: c sorts before D. Comparing plain bytes would give the opposite result, since
  // a lower-case a is greater than an upper-case A.
  EXPECT_EQ(format->vergleiche("abc", "ABD"), -1);
  EXPECT_EQ(format->vergleiche("ABC", "abc"), 0);
  EXPECT_EQ(format->vergleiche("abc", "ab"), 1);

  // Stands outside the try block because construction accepts an unknown name; the exception comes
  // with the first check of a value.
  const FormatDefinitionVordefiniert unbekannt(-1, -1, "datum_mmjj");
  try {
    formattest::pruefe(unbekannt, "0118");
    FAIL() << "unknown type accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Ungueltiger Vordefinierter Typ");
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
