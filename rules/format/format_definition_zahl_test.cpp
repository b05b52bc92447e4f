/*
 * Exercises the number format mainly through tables of small cases. The formats come from a base
 * descriptor that zahl() returns and a lambda may change, and values run through the shared pruefe
 * helper. One table compares the key of the finding, which pins down which check answers first
 * when several would fail; another compares the complete text, which pins down the catalogue
 * choice and the filling of placeholders. The remaining tests cover an invalid descriptor, the
 * properties, the zero text, conversion, comparison and the sign flag read by rule values.
 */
#include "rules/format/format_definition_zahl.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "rules/core/tvx_rational_number.h"
#include "rules/core/tvx_string.h"
#include "rules/format/format_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using formattest::optionen;
using formattest::pruefe;

// A plain number without decimals, sign and zero allowed, no leading zeros, no limits.
FormatBeschreibungZahl zahl(const std::function<void(FormatBeschreibungZahl&)>& aendere = {}) {
  // The values are positional and follow the member order of FormatBeschreibungZahl, so a member
  // inserted there shifts them. -1 switches a limit off, and the single 0 is the number of
  // decimals.
  FormatBeschreibungZahl b{true, true, false, -1, 0, -1, -1, -1, -1, -1, false, "", ""};
  // The default argument is an empty std::function, and calling one throws std::bad_function_call.
  if (aendere) aendere(b);
  return b;
}

// Leaves nachkommastellenBis at -1, so the format demands exactly two decimals rather than at
// least two.
FormatBeschreibungZahl zweiStellen(bool geld = false) {
  return zahl([geld](FormatBeschreibungZahl& b) {
    b.nachkommastellen = 2;
    b.istGeldbetrag = geld;
  });
}

// Each row names the key of the first check that fails, and an empty key means the value is
// accepted. Some values break several rules: +5.1 has a plus and too few decimals and must report
// the plus, so moving that step in pruefe shows up here.
TEST(FormatDefinitionZahl, CheckStepsInOrder) {
  const auto punkt = optionen({});
  const auto komma = optionen({{"DezimalTrenner", ","}});
  const FormatBeschreibungZahl ohneMinus = zahl([](auto& b) { b.nurMinusVorzeichen = false; });
  // Needs all three settings: minus zero in a money field that forbids both sign and zero is
  // reported as zero, while for plain numbers the sign is reported.
  const FormatBeschreibungZahl geldOhneNull = zahl([](auto& b) {
    b.nurMinusVorzeichen = false;
    b.nullErlaubt = false;
    b.istGeldbetrag = true;
  });
  // nachkommastellen stays 0, so this means none to three decimals with an optional separator: 7
  // and 7.123 pass, 7.1234 does not.
  const FormatBeschreibungZahl bisDrei = zahl([](auto& b) { b.nachkommastellenBis = 3; });
  const FormatBeschreibungZahl dreiVorkomma = zahl([](auto& b) {
    b.anzahlVorkommastellen = 3;
    b.nachkommastellen = 2;
  });
  const FormatBeschreibungZahl keineVorkomma = zahl([](auto& b) { b.anzahlVorkommastellen = 0; });
  const FormatBeschreibungZahl ohneNull = zahl([](auto& b) { b.nullErlaubt = false; });
  const FormatBeschreibungZahl nullen = zahl([](auto& b) { b.fuehrendeNullenErlaubt = true; });
  const FormatBeschreibungZahl laengen = zahl([](auto& b) {
    b.minLaenge = 3;
    b.maxLaenge = 4;
  });
  // Limits are written with a point even for the row that checks -10,00 under a comma. The rows
  // sit on each limit and one hundredth beyond it: 99.99 and -10,00 pass, 100.00 and -10.01 fail.
  const FormatBeschreibungZahl bereich = zahl([](auto& b) {
    b.nachkommastellen = 2;
    b.minWert = "-10";
    b.maxWert = "99.99";
  });
  const struct {
    const char* name;
    FormatBeschreibungZahl beschreibung;
    const DarstellungsOptionen* optionen;
    const char* wert;
    const char* schluessel;
  } kFaelle[] = {
      {"leading plus before anything else", zahl(), &punkt, "+5", "zahlMitPlus"},
      {"plus with wrong decimals", zweiStellen(), &punkt, "+5.1", "zahlMitPlus"},
      {"trailing plus", zahl(), &punkt, "5+", "zahlHatUngueltigeZeichen"},
      {"blank inside", zahl(), &punkt, "1 000", "zahlHatUngueltigeZeichen"},
      {"point under comma presentation", zweiStellen(), &komma, "1.50", "zahlHatUngueltigeZeichen"},
      {"comma under comma presentation", zweiStellen(), &komma, "1,50", ""},
      {"sixteen digits", zahl(), &punkt, "1234567890123456", "stelligkeitZuLang"},
      {"sixteen digits with sign and separator", zweiStellen(), &punkt, "-12345678901234.56",
       "stelligkeitZuLang"},
      {"fifteen digits", zahl(), &punkt, "-123456789012345", ""},
      {"minus zero", zahl(), &punkt, "-0", "zahlNullEnthaeltVorzeichen"},
      {"minus zero with decimals", zweiStellen(), &punkt, "-0.00", "zahlNullEnthaeltVorzeichen"},
      {"minus not allowed", ohneMinus, &punkt, "-5", "zahlMitVorzeichen"},
      {"minus zero of money without zero", geldOhneNull, &punkt, "-0", "zahlIstNull"},
      {"two decimals: one given", zweiStellen(), &punkt, "1.5",
       "zahlFalscheAnzahlNachkommastellen"},
      {"two decimals: no separator", zweiStellen(), &punkt, "15", "zahlOhneDezimalTrenner"},
      {"two decimals: two given", zweiStellen(), &punkt, "1.50", ""},
      {"up to three: none", bisDrei, &punkt, "7", ""},
      {"up to three: three", bisDrei, &punkt, "7.123", ""},
      {"up to three: four", bisDrei, &punkt, "7.1234", "zahlFalscheAnzahlNachkommastellen"},
      {"no decimals: separator", zahl(), &punkt, "7.0", "zahlHatDezimalTrenner"},
      {"three integer digits: four", dreiVorkomma, &punkt, "1234.00", "zahlZuvieleVorkommastellen"},
      {"three integer digits: three and minus", dreiVorkomma, &punkt, "-123.45", ""},
      {"no integer digits allowed", keineVorkomma, &punkt, "1", "zahlZuvieleVorkommastellen"},
      {"zero not allowed", ohneNull, &punkt, "0", "zahlIstNull"},
      {"two leading zeros", zahl(), &punkt, "007", "zahlHatFuehrendeNullen"},
      {"leading zero after minus", zahl(), &punkt, "-07", "zahlHatFuehrendeNullen"},
      {"single zero", zahl(), &punkt, "0", ""},
      {"zero before separator", bisDrei, &punkt, "0.5", ""},
      {"leading zeros allowed", nullen, &punkt, "007", ""},
      {"too short", laengen, &punkt, "12", "zahlZuKurz"},
      {"too long", laengen, &punkt, "12345", "zahlZuLang"},
      {"equal to maximum", bereich, &punkt, "99.99", ""},
      {"just above maximum", bereich, &punkt, "100.00", "zahlZuGross"},
      {"just below minimum", bereich, &punkt, "-10.01", "zahlZuKlein"},
      {"equal to minimum", bereich, &komma, "-10,00", ""},
  };
  for (const auto& fall : kFaelle) {
    const FormatDefinitionZahl format(fall.beschreibung);
    const auto p = pruefe(format, fall.wert, *fall.optionen);
    EXPECT_EQ(p.schluessel(), fall.schluessel) << fall.name;
    // The return value has to agree with the findings: 1 with a finding, 0 without.
    EXPECT_EQ(p.ergebnis, p.befunde.empty() ? 0 : 1) << fall.name;
  }
}

TEST(FormatDefinitionZahl, FindingTextsByKindOfNumber) {
  const auto punkt = optionen({});
  const auto komma = optionen({{"DezimalTrenner", ","}});
  // The limit 99.99 appears as 99,99 in the expected text, since fuelleText swaps the point for
  // the separator in effect.
  const FormatBeschreibungZahl geldMax = zahl([](auto& b) {
    b.nachkommastellen = 2;
    b.istGeldbetrag = true;
    b.maxWert = "99.99";
  });
  const FormatBeschreibungZahl zahlNurMinus = zweiStellen();
  // Without decimals the digit limit takes catalogue number 14, whose text mentions the minus;
  // with decimals it would be 12.
  const FormatBeschreibungZahl ganzVorkomma = zahl([](auto& b) { b.anzahlVorkommastellen = 3; });
  // With no sign allowed, the separator in 5.0 leads to number 22, whose text also rules out
  // negative amounts; -5 fails at the sign check and gets 24.
  const FormatBeschreibungZahl geldOhneCent = zahl([](auto& b) {
    b.istGeldbetrag = true;
    b.nurMinusVorzeichen = false;
  });
  const struct {
    const char* name;
    FormatBeschreibungZahl beschreibung;
    const DarstellungsOptionen* optionen;
    const char* wert;
    const char* text;
  } kFaelle[] = {
      {"integer only", zahl(), &punkt, "1a",
       "Das Feld '$/Anmeldungssteuern/Kz81$' darf nur einen ganzzahligen Wert enthalten."},
      {"fixed decimals with minus", zahlNurMinus, &punkt, "1.5",
       "Das Feld '$/Anmeldungssteuern/Kz81$' muss vom Format '0.00' oder '-0.00' mit genau 2 "
       "Nachkommastellen sein. Leerzeichen oder Kommata sind nicht zul\xC3\xA4ssig."},
      {"cents under comma", geldMax, &komma, "1,5",
       "Feld '$/Anmeldungssteuern/Kz81$': Geldbetr\xC3\xA4ge m\xC3\xBCssen vom Format '0,00' oder "
       "'-0,00' mit genau 2 Nachkommastellen sein. Leerzeichen oder Punkte sind nicht "
       "zul\xC3\xA4ssig."},
      {"maximum written with the presentation separator", geldMax, &komma, "100,00",
       "Der im Feld '$/Anmeldungssteuern/Kz81$' eingegebene Wert muss kleiner oder gleich 99,99 "
       "sein."},
      {"sixteen digits", zahl(), &punkt, "1234567890123456",
       "Das Feld '$/Anmeldungssteuern/Kz81$' darf nur maximal 15 Stellen umfassen."},
      {"integer digits without decimals", ganzVorkomma, &punkt, "1234",
       "Das Feld '$/Anmeldungssteuern/Kz81$' darf maximal 3 Stellen und ein negatives "
       "Vorzeichen enthalten."},
      {"whole amount with sign", geldOhneCent, &punkt, "-5",
       "Feld '$/Anmeldungssteuern/Kz81$': Unzul\xC3\xA4ssiges Vorzeichen. Geldbetr\xC3\xA4ge "
       "m\xC3\xBCssen ohne Vorzeichen eingetragen werden."},
      {"whole amount with separator", geldOhneCent, &punkt, "5.0",
       "Feld '$/Anmeldungssteuern/Kz81$': Volle Geldbetr\xC3\xA4ge m\xC3\xBCssen als "
       "Ziffernfolge ohne Punkt, Leerzeichen oder Komma eingetragen werden. Negative "
       "Geldbetr\xC3\xA4ge sind nicht zul\xC3\xA4ssig."},
  };
  for (const auto& fall : kFaelle) {
    const FormatDefinitionZahl format(fall.beschreibung);
    const auto p = pruefe(format, fall.wert, *fall.optionen);
    // Has to be an ASSERT, because the next lines index befunde[0], which does not exist when
    // there is no finding.
    ASSERT_EQ(p.befunde.size(), 1u) << fall.name;
    EXPECT_EQ(p.befunde[0].regel, "formalePruefung") << fall.name;
    EXPECT_EQ(p.befunde[0].text, fall.text) << fall.name;
  }
}

TEST(FormatDefinitionZahl, DecimalsBelowTheLeastMakeThePatternInvalid) {
  const FormatDefinitionZahl format(zahl([](auto& b) {
    b.nachkommastellen = 3;
    b.nachkommastellenBis = 2;
  }));
  // The constructor accepts the descriptor, and the exception comes from pruefe. The value has to
  // get as far as the decimals: 5 would already return with the finding for a missing separator.
  EXPECT_THROW(pruefe(format, "1.22"), std::runtime_error);
}

TEST(FormatDefinitionZahl, PropertiesAndNames) {
  const struct {
    const char* name;
    FormatBeschreibungZahl beschreibung;
    const char* feldtyp;
    int nachkommastellen;
  } kFaelle[] = {
      {"plain", zahl(), "Zahl", 0},
      {"cents", zweiStellen(true), "GeldBetragMitCent", 2},
      {"whole amount", zahl([](auto& b) { b.istGeldbetrag = true; }), "GeldBetragOhneCent", 0},
      {"money without decimals given", zahl([](auto& b) {
         b.istGeldbetrag = true;
         // A count that is not given is still named as money with cents, because the constructor
         // only compares n_ with 0, but the property reports 0.
         b.nachkommastellen = -1;
       }),
       "GeldBetragMitCent", 0},
  };
  for (const auto& fall : kFaelle) {
    const FormatDefinitionZahl format(fall.beschreibung);
    // any_cast needs the exact stored type, so a format that stored a const char* would make this
    // throw.
    EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), fall.feldtyp)
        << fall.name;
    EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("Nachkommastellen")),
              fall.nachkommastellen)
        << fall.name;
  }
  // These two fill only the properties; the checked lengths minLaenge and maxLaenge stay at -1.
  const FormatDefinitionZahl format(zahl([](auto& b) {
    b.minLaengeEigenschaft = 1;
    b.maxLaengeEigenschaft = 12;
  }));
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 1);
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), 12);
  EXPECT_TRUE(format.getEigenschaft("Format").empty());
  EXPECT_TRUE(format.isNurMinusVorzeichen());
  EXPECT_EQ(format.getTypCode(), 0);
}

TEST(FormatDefinitionZahl, ZeroTextConversionAndOrder) {
  const formattest::TestMeta punktMeta('.', 2018);
  DarstellungsInformation komma;
  komma.set("DezimalTrenner", ",");
  EXPECT_EQ(FormatDefinitionZahl(zahl()).getNullDarstellung(punktMeta, DarstellungsInformation()),
            "0");
  const FormatDefinitionZahl cent(zweiStellen(true));
  EXPECT_EQ(cent.getNullDarstellung(punktMeta, DarstellungsInformation()), "0.00");
  EXPECT_EQ(cent.getNullDarstellung(punktMeta, komma), "0,00");

  const auto zuKomma = optionen({{"DezimalTrenner", ","}});
  // True converts towards the presentation, false back to the standard form; with default options
  // or an empty value the text stays as it is.
  EXPECT_EQ(cent.konvertiere("1234.50", zuKomma, true, nullptr), "1234,50");
  EXPECT_EQ(cent.konvertiere("1234,50", zuKomma, false, nullptr), "1234.50");
  EXPECT_EQ(cent.konvertiere("1234.50", optionen({}), true, nullptr), "1234.50");
  EXPECT_EQ(cent.konvertiere("", zuKomma, true, nullptr), "");

  // 1.5 and 1.50 are equal as fractions, and 0,5 against 0.4 shows that a comma is read as a
  // decimal separator too. For the twenty nines neither side counts as less, which vergleiche
  // returns as 0.
  const struct {
    const char* a;
    const char* b;
    int erwartet;
  } kFaelle[] = {{"1.5", "1.50", 0},
                 {"-2", "1", -1},
                 {"10", "9.99", 1},
                 {"0,5", "0.4", 1},
                 {"99999999999999999999", "1", 0}};
  for (const auto& fall : kFaelle) {
    EXPECT_EQ(cent.vergleiche(fall.a, fall.b), fall.erwartet) << fall.a << " " << fall.b;
  }
}

// A missing value of a number field counts as possibly negative only when the field's format
// allows a minus sign: the rule values read the flag from the format itself.
TEST(FormatDefinitionZahl, RuleValuesReadTheSignFlag) {
  const FormatDefinitionZahl mitMinus(zahl());
  const FormatDefinitionZahl ohneMinus(zahl([](auto& b) { b.nurMinusVorzeichen = false; }));
  EXPECT_TRUE(erlaubtNegativeWerte(&mitMinus));
  EXPECT_FALSE(erlaubtNegativeWerte(&ohneMinus));

  const TVXRationalNumber leerMitMinus(TVXString::LEER, &mitMinus);
  const TVXRationalNumber leerOhneMinus(TVXString::LEER, &ohneMinus);
  EXPECT_TRUE(leerMitMinus.getUnsicher());
  // Not being uncertain does not make the value a filled one, so getLeer is checked as well.
  EXPECT_FALSE(leerOhneMinus.getUnsicher());
  EXPECT_TRUE(leerOhneMinus.getLeer());
}

}  // namespace
}  // namespace zelvarrules_52_0
