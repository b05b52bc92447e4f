/*
 * Builds small data kinds from test tables and compares what their fields answer with literal
 * expectations, covering plain values, lengths, SbKz lookups, checks and conversions. Cases that
 * need no special row go through feld() to a standard data kind; cases that need another format or
 * untouched fields change rows in their own TestTabellen and build from those. Descriptors, tables
 * and the built data kind are locals there, so a field reference is good only while its data kind
 * is in scope. Failures are compared as text through fehlerVon(), which makes the wording of a
 * message part of the expectation.
 */
#include "rules/meta/meta_feld.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/core/valid_type.h"
#include "rules/fehler/fehler_testutil.h"
#include "rules/format/darstellungs_information.h"
#include "rules/format/format_definition.h"
#include "rules/format/format_definition_datum.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_definition_vordefiniert.h"
#include "rules/format/format_katalog.h"
#include "rules/meta/formal_ungueltig_exception.h"
#include "rules/meta/meta_container.h"
#include "rules/meta/meta_datenart_vz_app.h"
#include "rules/meta/meta_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using metatest::fehlerVon;
using metatest::param;
using metatest::standardDatenart;
using metatest::TestTabellen;

// Dereferences the lookup result unchecked, so the name must exist in the standard tables. The
// reference outlives the call, and separate calls with one name must yield the same object:
// IndexFieldOfTheSbKzQuery compares such addresses.
const MetaFeld& feld(const char* uniqueName) {
  return *standardDatenart().getMetaFeldByUniqueName(uniqueName);
}

// boost::any_cast needs the exact type held, so T is part of each expectation: "MaxZeile" is read
// as long and "Validierung" as int, and swapping them would throw bad_any_cast. A value that may
// be absent has to be tested with getWert(...).empty() instead, since casting an empty any throws
// too.
template <typename T>
T wert(const IMetaEntity& entity, const char* key) {
  return boost::any_cast<T>(entity.getWert(key));
}

// An empty list gives a presentation with nothing set, which is not the same argument as passing
// no presentation at all.
DarstellungsInformation darstellung(
    const std::vector<std::pair<std::string, std::string>>& eintraege) {
  DarstellungsInformation info;
  for (const auto& e : eintraege) info.set(e.first, e.second);
  return info;
}

TEST(MetaFeld, ValuesFromTheRow) {
  const MetaFeld& nummer = feld("Nummer_0");
  EXPECT_EQ("Nummer", nummer.getName());
  EXPECT_EQ("Nummer", wert<std::string>(nummer, "Name"));
  EXPECT_EQ("/Erklaerung/Nummer", wert<std::string>(nummer, "PfadName"));
  EXPECT_EQ("Nummer_0", wert<std::string>(nummer, "UniqueName"));
  EXPECT_EQ(1L, wert<long>(nummer, "MaxZeile"));
  // Without a parameter this key answers a plain int; with a value as parameter it runs the check
  // instead, as ParameterErrors shows.
  EXPECT_EQ(0, wert<int>(nummer, "Validierung"));
  EXPECT_EQ("E", wert<std::string>(nummer, "EingefuegtKennzeichen"));
  EXPECT_EQ("E", nummer.getEingefuegtKennzeichen());
  EXPECT_EQ("10", wert<std::string>(nummer, "VordruckZeilennummer"));
  // A text the row leaves blank is still held as an empty std::string, unlike "SbKzRepetition1"
  // below, whose any holds nothing.
  EXPECT_EQ("", wert<std::string>(nummer, "Sonderdruck"));
  EXPECT_EQ(-1, wert<int>(nummer, "HierarchyLevel4UsbMapping"));
  EXPECT_FALSE(wert<bool>(nummer, "TransientField"));
  EXPECT_FALSE(wert<bool>(nummer, "ExplicitlyMandatory"));
  EXPECT_FALSE(wert<bool>(nummer, "IndexField"));
  EXPECT_TRUE(wert<bool>(feld("Art_1"), "IndexField"));
  EXPECT_EQ('.', wert<char>(nummer, "DezimalTrenner"));
  EXPECT_TRUE(nummer.getWert("SbKzRepetition1").empty());
  // The position counts from zero: 2 means the third index. SbKzLookup relies on it when {1, 1, 2}
  // finds the entry stored under a third index of 1.
  EXPECT_EQ((std::vector<long>{2}), wert<std::vector<long>>(feld("Anteil_1"), "SbKzRepetition1"));
  EXPECT_EQ((std::vector<long>{1, 3, 2}), wert<std::vector<long>>(feld("Anteil_1"), "MaxIndices"));
  EXPECT_EQ("String", wert<std::string>(nummer, "Feldtyp"));
  // The path "/Erklaerung/Posten/Betrag" cut before its second "/" leaves "/Erklaerung", so the
  // answer is the outer container and not the "Posten" one that holds the field. The cast gives
  // both sides of the comparison the interface's pointer type.
  EXPECT_EQ(
      static_cast<const IMetaContainer*>(standardDatenart().getMetaContainerByPfad("/Erklaerung")),
      feld("Betrag_1").getOberContainer());
  // 2018 differs from the fallback of 2000, so this shows that the year is really read from the
  // data kind.
  EXPECT_EQ(2018, nummer.getVZJahr());
  EXPECT_EQ(fehlerVon([&] { nummer.getWert("Unbekannt"); }),
            "Schluessel: Unbekannter Schluessel 'Unbekannt' beim Zugriff auf die "
            "Metadatenschnittstelle.");
}

// Only explicitly mandatory fields hold a text for a missing value: the row's own, or the
// catalogue text when the row has none.
TEST(MetaFeld, CustomErrorMessageForRequired) {
  EXPECT_EQ("Bitte zustimmen",
            wert<std::string>(feld("Zustimmung_0"), "CustomErrorMessageForRequired"));
  const std::string katalog = katalogText(85);
  // Guards the comparison below, which would otherwise also pass if both texts were empty.
  ASSERT_FALSE(katalog.empty());
  EXPECT_EQ(katalog, wert<std::string>(feld("Hinweis_0"), "CustomErrorMessageForRequired"));
  // A field that is not explicitly mandatory answers an empty any, not an empty string, so callers
  // must test for it before casting.
  EXPECT_TRUE(feld("Nummer_0").getWert("CustomErrorMessageForRequired").empty());
}

TEST(MetaFeld, Annotations) {
  const MetaFeld& hinweis = feld("Hinweis_0");
  // "hilfe" has an empty text and must still be in the map: a present annotation without text
  // differs from a missing one, which getWertParams answers with an empty any.
  const std::map<std::string, std::string> erwartet = {{"druck", "kursiv"}, {"hilfe", ""}};
  EXPECT_EQ(erwartet, (wert<std::map<std::string, std::string>>(hinweis, "Annotation")));
  EXPECT_EQ("kursiv", boost::any_cast<std::string>(
                          hinweis.getWertParams("Annotation", param(std::string("druck")))));
  EXPECT_TRUE(feld("Nummer_0").getWertParams("Annotation", param(std::string("druck"))).empty());
  // The annotation key has to be held as std::string; any other type in the parameter raises an
  // error, whereas an unknown key does not.
  EXPECT_EQ(
      "runtime_error: Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation key).",
      fehlerVon([&] { hinweis.getWertParams("Annotation", param(3)); }));
}

// Text fields answer their descriptor's meta lengths, enumerations the shortest and longest
// value, other formats what the format says.
TEST(MetaFeld, Lengths) {
  struct Fall {
    const char* feld;
    int min;
    int max;
  };
  // The expected numbers follow from the values: "A", "BB" and "CCC" give 1 and 3 for Art_1, "ja"
  // and "nein" give 2 and 4 for Hinweis_0. Nummer_0 answers 8 as its maximum although its format
  // accepts 10, because the key reports the descriptor's meta length.
  const Fall faelle[] = {
      {"Nummer_0", 2, 8}, {"Art_1", 1, 3}, {"Hinweis_0", 2, 4}, {"Zustimmung_0", 1, 1}};
  for (const Fall& fall : faelle) {
    const MetaFeld& f = feld(fall.feld);
    EXPECT_EQ(fall.min, wert<int>(f, "MinLaenge")) << fall.feld;
    EXPECT_EQ(fall.max, wert<int>(f, "MaxLaenge")) << fall.feld;
  }
  const MetaFeld& betrag = feld("Betrag_1");
  EXPECT_EQ(boost::any_cast<int>(betrag.getFormat()->getEigenschaft("MaxLaenge")),
            wert<int>(betrag, "MaxLaenge"));
  // The format itself enforces 1 to 10 code points.
  EXPECT_EQ(10, boost::any_cast<int>(feld("Nummer_0").getFormat()->getEigenschaft("MaxLaenge")));
}

TEST(MetaFeld, EnumerationLengthsInCodePoints) {
  struct Fall {
    std::vector<const char*> werte;
    int min;
    int max;
  };
  // The second list tells code points from bytes: its first value takes four bytes but two code
  // points, so the longest is "abc" with 3, where a byte count would give 4. The single value of
  // the third list takes three bytes and counts as 1. Each list ends with nullptr, which marks its
  // end and is not a value.
  const std::vector<Fall> faelle = {
      {{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", nullptr}, 2, 2},
      {{"\xC3\xA4\xC3\xB6", "abc", "x", nullptr}, 1, 3},
      {{"\xE2\x82\xAC", nullptr}, 1, 1},
  };
  for (const Fall& fall : faelle) {
    // The row stores only the address of this descriptor, and the descriptor only that of the
    // value list. Declared before the tables and the data kind, it is destroyed after them.
    const FormatBeschreibungEnumeration format = {"",      fall.werte.data(), nullptr,
                                                  nullptr, nullptr,           ""};
    TestTabellen t;
    t.felder[metatest::kArt].formatBeschreibung = &format;
    const auto d = t.baue();
    const MetaFeld& art = *d->getMetaFeldByUniqueName("Art_1");
    EXPECT_EQ(fall.min, wert<int>(art, "MinLaenge")) << fall.werte.front();
    EXPECT_EQ(fall.max, wert<int>(art, "MaxLaenge")) << fall.werte.front();
  }
}

TEST(MetaFeld, EnumerationTextAndCategories) {
  const MetaFeld& art = feld("Art_1");
  EXPECT_EQ("Enumeration", wert<std::string>(art, "Feldtyp"));
  // An enumeration's format is a FormatDefinitionString, whose own error text the field must pass
  // on. The assertion stops the test before a null pointer is used.
  const auto* format = dynamic_cast<const FormatDefinitionString*>(art.getFormat());
  ASSERT_NE(nullptr, format);
  EXPECT_EQ(format->getFehlertext(), wert<std::string>(art, "Fehlertext"));
  EXPECT_FALSE(wert<std::string>(art, "Fehlertext").empty());
  using Kategorien = std::map<std::string, std::map<std::string, std::string>>;
  const Kategorien erwartet = {
      {"A", {{"Gruppe", "g1"}}}, {"BB", {{"Gruppe", "g2"}}}, {"CCC", {{"Gruppe", "g2"}}}};
  EXPECT_EQ(erwartet, wert<Kategorien>(art, "EnumerationCategoryValues"));
  // A field without an enumeration holds an empty map here rather than an empty any, so the cast
  // succeeds for both kinds of field.
  EXPECT_TRUE(wert<Kategorien>(feld("Nummer_0"), "EnumerationCategoryValues").empty());
  // The order matters beyond display: the SbKz lookup turns an index value into its position in
  // this list, so "BB" stands for index 2.
  EXPECT_EQ((std::vector<std::string>{"A", "BB", "CCC"}),
            wert<std::vector<std::string>>(art, "EnumerationWerte"));
}

TEST(MetaFeld, IndexFieldOfTheSbKzQuery) {
  const boost::any& anteil = feld("Anteil_1").getWert("IndexFieldRequired4SbKzQuery");
  EXPECT_EQ(&feld("Art_1"), boost::any_cast<const IMetaFeld*>(anteil));
  // "No index field" is a null pointer held in a filled any. The key can therefore be cast for any
  // field asked here, and the null must be tested after the cast.
  const boost::any& betrag = feld("Betrag_1").getWert("IndexFieldRequired4SbKzQuery");
  ASSERT_FALSE(betrag.empty());
  EXPECT_EQ(nullptr, boost::any_cast<const IMetaFeld*>(betrag));
}

TEST(MetaFeld, SbKzLookup) {
  struct Fall {
    const char* feld;
    std::vector<int> indices;
    const char* indexWert;
    const char* sbKz;
    const char* text;
  };
  // Anteil_1 has one entry, under {1, 2, 1}. For {1, 1, 2} with "BB" the second index becomes 2
  // and the third is set to 1, which hits it; "CCC" leads to {1, 3, 1} and misses. {1, 2, 3}
  // misses although resetting the 3 would hit, because 3 exceeds the limit of 2. An empty or
  // unknown index value misses even when the indices equal the key, and Betrag_1, having no index
  // field, misses as soon as one is given.
  const Fall faelle[] = {
      {"Betrag_1", {1, 2, 1}, "", "11", "Betrag 2"},
      {"Betrag_1", {1, 1, 1}, "", "", ""},
      {"Betrag_1", {1, 2}, "", "", ""},
      {"Betrag_1", {1, 2, 1, 1}, "", "", ""},
      {"Betrag_1", {1, 0, 1}, "", "", ""},
      {"Betrag_1", {1, 4, 1}, "", "", ""},
      {"Betrag_1", {1, 2, 1}, "BB", "", ""},
      // The index field's value selects the level of its container; repetition position 2
      // is set to 1.
      {"Anteil_1", {1, 1, 2}, "BB", "22", "Anteil BB"},
      {"Anteil_1", {1, 3, 1}, "BB", "22", "Anteil BB"},
      {"Anteil_1", {1, 2, 1}, "CCC", "", ""},
      {"Anteil_1", {1, 2, 1}, "X", "", ""},
      {"Anteil_1", {1, 2, 1}, "", "", ""},
      {"Anteil_1", {1, 2, 3}, "BB", "", ""},
      {"Nummer_0", {1, 1}, "", "", ""},
  };
  for (const Fall& fall : faelle) {
    const MetaFeld& f = feld(fall.feld);
    // A miss is an empty text and no exception, whether the number of indices, a range or the
    // index value is at fault. Both getters are asked with the same arguments, as they must agree
    // on which entry is found.
    EXPECT_EQ(fall.sbKz, f.getSbKz(fall.indices, fall.indexWert))
        << fall.feld << " " << testing::PrintToString(fall.indices) << " '" << fall.indexWert
        << "'";
    EXPECT_EQ(fall.text, f.getSbKzText(fall.indices, fall.indexWert))
        << fall.feld << " " << testing::PrintToString(fall.indices) << " '" << fall.indexWert
        << "'";
  }
  using SbKz = std::map<std::vector<long>, std::pair<std::string, std::string>>;
  // The table holds the key in its normalised form, with the repetition position at 1, which is
  // why a lookup has to normalise its indices first.
  EXPECT_EQ((SbKz{{{1, 2, 1}, {"22", "Anteil BB"}}}), wert<SbKz>(feld("Anteil_1"), "SbKz"));
  EXPECT_TRUE(wert<SbKz>(feld("Nummer_0"), "SbKz").empty());
}

TEST(MetaFeld, ParameterErrors) {
  struct Fall {
    const char* beschreibung;
    std::function<void()> aufruf;
    const char* fehler;
  };
  // The cases separate three kinds of failure: a wrong number of parameters, a parameter of the
  // wrong type, and a value of the right type that the format rejects. For "Validierung" a wrong
  // type surfaces as the bare bad_any_cast, while the length keys name the type they expect.
  const Fall faelle[] = {
      {"Validierung without value", [] { feld("Betrag_1").getWertParams("Validierung", {}); },
       "runtime_error: Unerwarteter Fehler beim Aufruf des internen Schluessels "
       "MetaFeld::KEY_Validierung."},
      {"Validierung with a number", [] { feld("Betrag_1").getWertParams("Validierung", param(5)); },
       "bad_any_cast"},
      {"Validierung of a malformed number",
       [] { feld("Betrag_1").getWertParams("Validierung", param(std::string("12a"))); },
       "runtime_error: Der Wert '12a' ist fuer das Feld '/Erklaerung/Posten/Betrag' nicht "
       "gueltig."},
      {"MaxLaenge with two parameters",
       [] {
         feld("Hinweis_0").getWertParams("MaxLaenge", {boost::any(1), boost::any(2)});
       },
       "runtime_error: Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf "
       "hoechstens 1 sein"},
      {"MaxLaenge of yes/no with a number",
       [] { feld("Hinweis_0").getWertParams("MaxLaenge", param(7)); },
       "runtime_error: Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation)."},
      {"MinLaenge of yes with a number",
       [] { feld("Zustimmung_0").getWertParams("MinLaenge", param(7)); },
       "runtime_error: Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation)."},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.fehler, fehlerVon(fall.aufruf)) << fall.beschreibung;
  }
  // Success is a bool held in the any; an invalid value raises an error and does not come back as
  // false.
  EXPECT_TRUE(boost::any_cast<bool>(
      feld("Betrag_1").getWertParams("Validierung", param(std::string("123")))));
  // A number field ignores the parameter of its lengths.
  EXPECT_EQ(wert<int>(feld("Betrag_1"), "MaxLaenge"),
            boost::any_cast<int>(feld("Betrag_1").getWertParams("MaxLaenge", param(7))));
}

// Predefined types that need the host's definition data are not checked without them; the
// others are checked as any value.
TEST(MetaFeld, ValidationOfPredefinedTypes) {
  const FormatBeschreibungVordefiniert steuernummer{-1, -1, "Steuernummer"};
  const FormatBeschreibungVordefiniert iban{-1, -1, "IBAN"};
  TestTabellen t;
  // Type number and descriptor are changed together: 6 goes with a FormatBeschreibungVordefiniert,
  // as 2 and 3 go with the two date descriptors in DateLengthsInAPresentation.
  t.felder[metatest::kNummer].formatTyp = 6;
  t.felder[metatest::kNummer].formatBeschreibung = &steuernummer;
  t.felder[metatest::kDatei].formatTyp = 6;
  t.felder[metatest::kDatei].formatBeschreibung = &iban;
  const auto datenart = t.baue();
  const MetaFeld& stnr = *datenart->getMetaFeldByUniqueName("Nummer_0");
  const MetaFeld& konto = *datenart->getMetaFeldByUniqueName("Datei_0");

  EXPECT_EQ(wert<std::string>(stnr, "Feldtyp"), "Steuernummer");
  // getWertParams has no argument for the host's definition data, so even this text passes. The
  // skipped check answers the ValidType WAHR, whereas a check that was carried out answers a bool,
  // so a caller has to cast to a different type in each case.
  EXPECT_EQ(boost::any_cast<ValidType>(
                stnr.getWertParams("Validierung", param(std::string("kein Wert")))),
            WAHR);
  EXPECT_TRUE(boost::any_cast<bool>(
      konto.getWertParams("Validierung", param(std::string("DE89370400440532013000")))));
  EXPECT_EQ(fehlerVon([&konto] { konto.getWertParams("Validierung", param(std::string("DE00"))); }),
            "runtime_error: Der Wert 'DE00' ist fuer das Feld '/Erklaerung/Anhang/Datei' nicht "
            "gueltig.");
}

TEST(MetaFeld, LengthsInAPresentation) {
  struct Fall {
    const char* feld;
    std::vector<std::pair<std::string, std::string>> darstellung;
    int min;
    int max;
  };
  // Texts from the presentation replace the internal ones singly. "ok" and "nein" give 2 and 4;
  // with only "WertWahr" set to one code point the false value stays "nein", giving 1 and 4.
  // Zustimmung_0 knows just the true value: "Ja!" makes both lengths 3, and a "WertFalsch" leaves
  // them at 1.
  const Fall faelle[] = {
      {"Hinweis_0", {{"WertWahr", "ok"}, {"WertFalsch", "nein"}}, 2, 4},
      {"Hinweis_0", {{"WertWahr", "\xC3\xBC"}}, 1, 4},
      {"Hinweis_0", {}, 2, 4},
      {"Zustimmung_0", {{"WertWahr", "Ja!"}}, 3, 3},
      {"Zustimmung_0", {{"WertFalsch", "nie"}}, 1, 1},
  };
  for (const Fall& fall : faelle) {
    const boost::any info = darstellung(fall.darstellung);
    EXPECT_EQ(fall.min, boost::any_cast<int>(feld(fall.feld).getWertParams("MinLaenge", {info})))
        << fall.feld << " " << testing::PrintToString(fall.darstellung);
    EXPECT_EQ(fall.max, boost::any_cast<int>(feld(fall.feld).getWertParams("MaxLaenge", {info})))
        << fall.feld << " " << testing::PrintToString(fall.darstellung);
  }
}

// Date fields answer their lengths in a presentation from the presentation's date pattern;
// a range counts two dates and the separator in effect.
TEST(MetaFeld, DateLengthsInAPresentation) {
  const FormatBeschreibungDatum datum = {"yyyyMMdd", false, 0};
  const FormatBeschreibungDatumBereich bereich = {"yyyyMMdd", false, "-", 0};
  TestTabellen t;
  t.felder[metatest::kNummer].formatTyp = 2;
  t.felder[metatest::kNummer].formatBeschreibung = &datum;
  t.felder[metatest::kDatei].formatTyp = 3;
  t.felder[metatest::kDatei].formatBeschreibung = &bereich;
  const auto d = t.baue();
  const MetaFeld& einzeln = *d->getMetaFeldByUniqueName("Nummer_0");
  const MetaFeld& spanne = *d->getMetaFeldByUniqueName("Datei_0");
  // The expected lengths below make sense only for these two kinds, so a wrong type number should
  // stop the test here.
  ASSERT_EQ("Datum", wert<std::string>(einzeln, "Feldtyp"));
  ASSERT_EQ("DatumBereich", wert<std::string>(spanne, "Feldtyp"));
  const std::vector<std::pair<std::string, std::string>> deutsch = {
      {"DatumTrenner", "."}, {"DatumBereichTrenner", "~"}, {"DatumReihenfolge", "TMJ"}};
  // A copy of the list above, so that the two presentations differ in nothing but the optional
  // zeros.
  std::vector<std::pair<std::string, std::string>> ohneNullen = deutsch;
  ohneNullen.push_back({"DatumNullenOptional", "j"});
  struct Fall {
    const char* beschreibung;
    const MetaFeld& feld;
    std::vector<std::pair<std::string, std::string>> darstellung;
    int min;
    int max;
  };
  // With optional zeros the shortest date has one digit each for day and month, as in 1.1.2018
  // with 8 characters, and the longest two each, as in 31.12.2018 with 10. A range doubles this
  // and adds one for the separator: 2 * 8 + 1 = 17 and 2 * 10 + 1 = 21. Without a presentation's
  // settings yyyyMMdd gives 8 and the range again 17.
  const Fall faelle[] = {
      {"date, internal pattern", einzeln, {}, 8, 8},
      {"date, dd.MM.yyyy", einzeln, deutsch, 10, 10},
      {"date, d.M.yyyy", einzeln, ohneNullen, 8, 10},
      {"range, internal pattern and separator", spanne, {}, 17, 17},
      {"range, dd.MM.yyyy~dd.MM.yyyy", spanne, deutsch, 21, 21},
      {"range, zeros optional", spanne, ohneNullen, 17, 21},
  };
  for (const Fall& fall : faelle) {
    const boost::any info = darstellung(fall.darstellung);
    EXPECT_EQ(fall.min, boost::any_cast<int>(fall.feld.getWertParams("MinLaenge", {info})))
        << fall.beschreibung;
    EXPECT_EQ(fall.max, boost::any_cast<int>(fall.feld.getWertParams("MaxLaenge", {info})))
        << fall.beschreibung;
  }
  EXPECT_EQ("runtime_error: Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).",
            fehlerVon([&] { spanne.getWertParams("MaxLaenge", param(std::string("x"))); }));
  // Without a parameter the format's own length.
  EXPECT_EQ(boost::any_cast<int>(spanne.getFormat()->getEigenschaft("MaxLaenge")),
            wert<int>(spanne, "MaxLaenge"));
}

TEST(MetaFeld, Conversion) {
  const DarstellungsInformation jn = darstellung({{"WertWahr", "J"}, {"WertFalsch", "N"}});
  const MetaFeld& hinweis = feld("Hinweis_0");
  EXPECT_EQ("J", hinweis.konvertiere("ja", &jn, true, nullptr));
  EXPECT_EQ("nein", hinweis.konvertiere("N", &jn, false, nullptr));
  // A null presentation stands for the default one, in which the internal "ja" is also the
  // presented form.
  EXPECT_EQ("ja", hinweis.konvertiere("ja", nullptr, false, nullptr));
  struct Fall {
    const char* wert;
    bool zuDarstellung;
  };
  // Into the presentation the value must be valid in internal form, out of it in the
  // presentation's form.
  const Fall ungueltig[] = {{"ja", false}, {"J", true}, {"", true}};
  // "ja" fails on the way in because this presentation knows only "J" and "N"; "J" fails on the
  // way out because it is no internal value. The empty string is not passed through as "no value"
  // but is invalid too.
  for (const Fall& fall : ungueltig) {
    try {
      hinweis.konvertiere(fall.wert, &jn, fall.zuDarstellung, nullptr);
      ADD_FAILURE() << "no failure for '" << fall.wert << "'";
    } catch (const FormalUngueltigException& e) {
      const std::string praefix =
          std::string("Der Wert '") + fall.wert +
          "' ist mit der gegebenen Darstellungsinformation formal ungueltig: ";
      const std::string text = e.what();
      // Only the fixed beginning is compared, since the rest is the text of the format's first
      // finding. That this text is there at all is checked by the length.
      EXPECT_EQ(praefix, text.substr(0, praefix.size())) << fall.wert;
      EXPECT_GT(text.size(), praefix.size()) << "the first finding's text is missing";
    }
  }
}

TEST(MetaFeld, IgnoredValuesAreNotConverted) {
  const FormatBeschreibungString ignoriert = {1, 3, 1, 3, "", "", false, true};
  TestTabellen t;
  t.felder[metatest::kNummer].formatBeschreibung = &ignoriert;
  const auto d = t.baue();
  // The text is far longer than the lengths of 1 to 3 in the descriptor. For an ignored format it
  // must come back unchanged, where Conversion expects a FormalUngueltigException for invalid
  // values.
  EXPECT_EQ(
      "viel zu lang",
      d->getMetaFeldByUniqueName("Nummer_0")->konvertiere("viel zu lang", nullptr, true, nullptr));
}

// Concurrent first requests compute each kept value once; every caller sees the same object.
TEST(MetaFeld, KeptValuesUnderConcurrentFirstRequests) {
  // Needs a data kind of its own: fields of the standard one may have been asked by other tests,
  // and their values would then already be made before the threads start.
  TestTabellen t;
  const auto d = t.baue();
  const MetaFeld& art = *d->getMetaFeldByUniqueName("Art_1");
  const MetaFeld& anteil = *d->getMetaFeldByUniqueName("Anteil_1");
  constexpr int kThreads = 8;
  // The vectors get their full size up front and each thread writes only the slot of its own
  // number, so the results need no lock.
  std::vector<const boost::any*> laengen(kThreads);
  std::vector<const boost::any*> texte(kThreads);
  std::vector<const boost::any*> indexFelder(kThreads);
  // The row's values and the containers' index limits are made on a field's first question.
  std::vector<const boost::any*> pfade(kThreads);
  std::vector<const boost::any*> maxIndices(kThreads);
  std::vector<const IFormatDefinition*> formate(kThreads);
  fehlertest::gleichzeitig(kThreads, [&](int i) {
    formate[i] = anteil.getFormat();
    laengen[i] = &art.getWert("MaxLaenge");
    texte[i] = &art.getWert("Fehlertext");
    indexFelder[i] = &anteil.getWert("IndexFieldRequired4SbKzQuery");
    pfade[i] = &anteil.getWert("PfadName");
    maxIndices[i] = &anteil.getWert("MaxIndices");
  });
  for (int i = 0; i < kThreads; ++i) {
    // Equal addresses show that all threads were given the one kept object and not a copy; the
    // casts then check that it was completely filled when handed out.
    EXPECT_EQ(laengen[0], laengen[i]);
    EXPECT_EQ(3, boost::any_cast<int>(*laengen[i]));
    EXPECT_EQ(texte[0], texte[i]);
    EXPECT_EQ(&art, boost::any_cast<const IMetaFeld*>(*indexFelder[i]));
    EXPECT_EQ(pfade[0], pfade[i]);
    EXPECT_EQ("/Erklaerung/Posten/Anteil", boost::any_cast<std::string>(*pfade[i]));
    EXPECT_EQ(maxIndices[0], maxIndices[i]);
    // Comes before the comparison because null pointers from all threads would be equal as well.
    ASSERT_NE(nullptr, formate[i]);
    EXPECT_EQ(formate[0], formate[i]);
    EXPECT_EQ((std::vector<long>{1, 3, 2}), boost::any_cast<std::vector<long>>(*maxIndices[i]));
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
