/*
 * Exercises FormatDefinitionString in its four kinds: free texts, closed lists, open lists and
 * table enumerations. The tests fill a small descriptor, construct the format from it and then
 * look at findings through the helper pruefe, at properties held in boost::any, or at conversion
 * and order. Findings are compared by key, where an empty key stands for a value that passed, and
 * in places by their full text. The options decide whether an enumeration expects codes or display
 * values, so one value can pass under one set and fail under another. A table format keeps
 * pointing into its cache, so the cache is declared first and destroyed last.
 */
#include "rules/format/format_definition_string.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "rules/format/format_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using formattest::optionen;
using formattest::pruefe;
using formattest::TabellenCache;

// Values are filled by position in the order of the descriptor's fields. The meta lengths are
// fixed at 3 and 40, which differ from the checked lengths used in these tests, so a mix-up of the
// two pairs would show. The descriptor holds bare pointers; the callers pass literals, which live
// for the whole program.
FormatBeschreibungString text(int minLaenge, int maxLaenge, bool zeilenumbruch = false,
                              const char* muster = "", const char* fehlertext = "") {
  return {minLaenge, maxLaenge, 3, 40, muster, fehlertext, zeilenumbruch, false};
}

TEST(FormatDefinitionString, LengthInCodePointsAndLineBreaks) {
  const char kAe[] = "\xC3\xA4";  // one code point, two bytes
  // Lengths of -1 or 0 switch a limit off. In "a\r\nbc" the pair CR LF counts once, giving four
  // against a maximum of 3. The bytes C0 AF are not valid UTF-8, so "a\xC0\xAF" is measured as
  // three bytes and exceeds 2. In the last row the expression itself admits the line feed, so the
  // finding must come from the separate line-break rule.
  const struct {
    const char* name;
    FormatBeschreibungString beschreibung;
    std::string wert;
    const char* schluessel;
  } kFaelle[] = {
      {"one two-byte character is too short", text(2, 5), kAe, "stringZuKurz"},
      {"two two-byte characters pass", text(2, 5), std::string(kAe) + kAe, ""},
      {"three two-byte characters are too long", text(1, 2), std::string(kAe) + kAe + kAe,
       "stringZuLang"},
      {"no limits", text(-1, 0), "", ""},
      {"line feed not allowed", text(-1, 10), "a\nb", "stringMitNewline"},
      {"carriage return not allowed", text(-1, 10), "a\rb", "stringMitNewline"},
      {"CR LF counts as one code point", text(-1, 3, true), "a\r\nb", ""},
      {"CR LF and three more are four", text(-1, 3, true), "a\r\nbc", "stringZuLang"},
      {"invalid sequence counts bytes", text(-1, 2), "a\xC0\xAF", "stringZuLang"},
      {"pattern fails", text(-1, 10, false, "[0-9]+"), "12a", "stringFalschesMuster"},
      {"pattern passes", text(-1, 10, false, "[0-9]+"), "12", ""},
      {"pattern before line break", text(-1, 10, false, "[a-z\n]+"), "a\n", "stringMitNewline"},
  };
  for (const auto& fall : kFaelle) {
    const FormatDefinitionString format(fall.beschreibung);
    const auto p = pruefe(format, fall.wert);
    EXPECT_EQ(p.schluessel(), fall.schluessel) << fall.name;
    // The result code has to agree with the findings: 0 without any, 1 with at least one.
    EXPECT_EQ(p.ergebnis, p.befunde.empty() ? 0 : 1) << fall.name;
  }
}

TEST(FormatDefinitionString, FindingTextsFromCatalogueAndDescriptor) {
  // With limits 4 and 6, "abc" has three code points and "abcdefg" seven, so each breaks exactly
  // one limit.
  const FormatDefinitionString kurz(text(4, 6));
  EXPECT_EQ(pruefe(kurz, "abc").befunde.at(0).text,
            "Das Feld '$/Anmeldungssteuern/Kz81$' muss mindestens 4 Zeichen enthalten.");
  EXPECT_EQ(pruefe(kurz, "abcdefg").befunde.at(0).text,
            "Das Feld '$/Anmeldungssteuern/Kz81$' darf maximal 6 Zeichen enthalten.");
  // Five code points lie within 4 to 6, which leaves the line break as the reason. The literal is
  // split after \xBC because a hex escape swallows every hex digit that follows, and the c of
  // "che" is one.
  EXPECT_EQ(pruefe(kurz, "ab\ncd").befunde.at(0).text,
            "Das Feld '$/Anmeldungssteuern/Kz81$' darf keine Zeilenumbr\xC3\xBC"
            "che enthalten.");
  // The descriptor's own text uses other placeholders than the catalogue: $Feld.Wert$ becomes the
  // bare value, while $Feld$ becomes the field path with a dollar sign on both sides.
  const FormatDefinitionString muster(
      text(-1, 10, false, "[A-Z]{2}", "'$Feld.Wert$' in $Feld$ ist kein Kuerzel"));
  const auto p = pruefe(muster, "abc");
  // Stops the test here if the count is wrong, since the next lines index into the findings.
  ASSERT_EQ(p.befunde.size(), 1u);
  EXPECT_EQ(p.befunde[0].regel, "formalePruefung");
  EXPECT_EQ(p.befunde[0].text, "'abc' in $/Anmeldungssteuern/Kz81$ ist kein Kuerzel");
}

TEST(FormatDefinitionString, StringProperties) {
  const FormatDefinitionString ohneMin(text(-1, 12));
  EXPECT_EQ(boost::any_cast<std::string>(ohneMin.getEigenschaft("Feldtyp")), "String");
  // A missing minimum is published as 1 although -1 was given, whereas a real minimum such as the
  // 5 below is passed on unchanged.
  EXPECT_EQ(boost::any_cast<int>(ohneMin.getEigenschaft("MinLaenge")), 1);
  EXPECT_EQ(boost::any_cast<int>(ohneMin.getEigenschaft("MaxLaenge")), 12);
  // An empty boost::any means that there is no such property. An empty error text is treated that
  // way too, not published as an empty string.
  EXPECT_TRUE(ohneMin.getEigenschaft("Fehlertext").empty());
  EXPECT_TRUE(ohneMin.getEigenschaft("EnumerationWerte").empty());
  EXPECT_TRUE(ohneMin.getEigenschaft("Unbekannt").empty());
  EXPECT_EQ(ohneMin.getMetaMinLaenge(), 3);
  EXPECT_EQ(ohneMin.getMetaMaxLaenge(), 40);
  EXPECT_EQ(ohneMin.getTypCode(), 1);
  const FormatDefinitionString mitText(text(5, 12, false, "x", "falsch"));
  EXPECT_EQ(boost::any_cast<int>(mitText.getEigenschaft("MinLaenge")), 5);
  EXPECT_EQ(boost::any_cast<std::string>(mitText.getEigenschaft("Fehlertext")), "falsch");
}

// The null entry ends each list; there is no separate count, so leaving it out would let the
// reader run past the array.
const char* const kCodes[] = {"A", "B", "C", nullptr};
const char* const kAnzeige[] = {"Alpha", "Beta", "Gamma", nullptr};
const char* const kKategorieNamen[] = {"Art", "Gruppe", nullptr};
// Stored row by row, one value per category name for each code: A has (x, 1), B has (y, 1) and C
// has (x, 2). The value for code i and category k stands at i * 2 + k.
const char* const kKategorieWerte[] = {"x", "1", "y", "1", "x", "2", nullptr};

FormatBeschreibungEnumeration liste(const char* fehlertext = "") {
  return {fehlertext, kCodes, kAnzeige, kKategorieNamen, kKategorieWerte, "sv"};
}

TEST(FormatDefinitionString, ClosedEnumerationByCodesOrDisplayValues) {
  const FormatDefinitionString format(liste());
  // The rows below store the addresses of these two option sets, so both must stay alive until the
  // loop has ended.
  const auto codes = optionen({});
  const auto anzeige = optionen({{"KonvertiereEnumerationen", "j"}});
  const struct {
    const char* name;
    const DarstellungsOptionen* optionen;
    const char* wert;
    const char* schluessel;
  } kFaelle[] = {
      {"code passes", &codes, "B", ""},
      {"display value fails without conversion", &codes, "Beta", "stringFalschesMuster"},
      {"display value passes with conversion", &anzeige, "Beta", ""},
      {"code fails with conversion", &anzeige, "B", "stringFalschesMuster"},
      {"unknown value", &codes, "D", "stringFalschesMuster"},
  };
  for (const auto& fall : kFaelle) {
    EXPECT_EQ(pruefe(format, fall.wert, *fall.optionen).schluessel(), fall.schluessel) << fall.name;
  }
  // Without its own text the catalogue text of an invalid value names the field.
  EXPECT_EQ(pruefe(format, "D").befunde.at(0).text,
            "Das Feld '$/Anmeldungssteuern/Kz81$' enth\xC3\xA4lt einen ung\xC3\xBCltigen Wert.");
  // A text in the descriptor replaces the catalogue text and still has its placeholders filled.
  const FormatDefinitionString eigenerText(liste("'$Feld.Wert$' ist kein Code"));
  EXPECT_EQ(pruefe(eigenerText, "D").befunde.at(0).text, "'D' ist kein Code");
}

TEST(FormatDefinitionString, ListEnumerationPropertiesConversionAndOrder) {
  const FormatDefinitionString format(liste());
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "Enumeration");
  // An enumeration has no length limits of its own: the minimum shows the same substitute 1 as a
  // text, the maximum stays at -1.
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 1);
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), -1);
  EXPECT_EQ(boost::any_cast<std::vector<std::string>>(format.getEigenschaft("EnumerationWerte")),
            (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(boost::any_cast<std::vector<std::string>>(
                format.getEigenschaft("EnumerationOberflaechenwerte")),
            (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  using Kategorien = std::map<std::string, std::map<std::string, std::string>>;
  // The outer key is the code and the inner key the category name. For B and "Art" the value comes
  // from index 1 * 2 + 0 = 2, which is "y"; for C and "Gruppe" from 2 * 2 + 1 = 5, which is "2".
  const auto kategorien =
      boost::any_cast<Kategorien>(format.getEigenschaft("EnumerationCategoryValues"));
  EXPECT_EQ(kategorien.at("B").at("Art"), "y");
  EXPECT_EQ(kategorien.at("C").at("Gruppe"), "2");
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("SValue")), "sv");
  EXPECT_EQ(format.getOberflaechenwert("C", "Art"), "x");
  EXPECT_EQ(format.getOberflaechenwert("C", "Farbe"), "");
  // Code A has exactly these category values, yet the answer is empty, because this lookup is
  // served from table rows and a list enumeration has none.
  EXPECT_TRUE(format.getWerteFuerKategorien({"x", "1"}).empty());

  const auto an = optionen({{"KonvertiereEnumerationen", "j"}});
  // The third argument gives the direction: true turns a code into its display value, false turns
  // it back. A value without a counterpart, such as "Z", comes back unchanged, and so does any
  // value when the option is not set.
  EXPECT_EQ(format.konvertiere("B", an, true, nullptr), "Beta");
  EXPECT_EQ(format.konvertiere("Beta", an, false, nullptr), "B");
  EXPECT_EQ(format.konvertiere("Z", an, true, nullptr), "Z");
  EXPECT_EQ(format.konvertiere("B", optionen({}), true, nullptr), "B");

  // Order follows the position in the code list, so A at 0 precedes C at 2. An unknown value comes
  // after the known ones, and two unknown values are equal even when their texts differ, as X and
  // Y do.
  const struct {
    const char* a;
    const char* b;
    int erwartet;
  } kVergleiche[] = {{"A", "C", -1}, {"C", "B", 1}, {"B", "B", 0}, {"C", "X", -1}, {"X", "Y", 0}};
  for (const auto& v : kVergleiche) {
    EXPECT_EQ(format.vergleiche(v.a, v.b), v.erwartet) << v.a << " " << v.b;
  }
}

TEST(FormatDefinitionString, ShortCategoryListFailsConstruction) {
  // Three codes with two categories need six values, but this list ends after three. The value for
  // B and "Gruppe" is missing, and construction fails instead of leaving a gap. The display list
  // is null here, which is permitted.
  const char* const kurz[] = {"x", "1", "y", nullptr};
  const FormatBeschreibungEnumeration b{"", kCodes, nullptr, kKategorieNamen, kurz, ""};
  try {
    FormatDefinitionString format(b);
    FAIL() << "constructed";
  } catch (const std::out_of_range& e) {
    // The message is compared as well as the type, because the header promises this exact text.
    EXPECT_STREQ(e.what(), "invalid vector subscript");
  }
}

TEST(FormatDefinitionString, OpenEnumerationChecksOnlyLength) {
  // The list is informative: "blau" is not in it and passes with four characters, while "gruen" is
  // in it and fails with five against 4. "rot" stands before "gruen", so ordering by position
  // would give -1 in the last check; comparing as text gives 1.
  const char* const werte[] = {"rot", "gruen", nullptr};
  const FormatDefinitionString format(FormatBeschreibungOffeneEnumeration{4, werte});
  EXPECT_EQ(pruefe(format, "blau").schluessel(), "");
  EXPECT_EQ(pruefe(format, "gruen").schluessel(), "stringZuLang");
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")),
            "NichtAbgeschlosseneEnumeration");
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), 4);
  EXPECT_TRUE(format.getEigenschaft("Fehlertext").empty());
  // Open lists do not order by position.
  EXPECT_EQ(format.vergleiche("rot", "gruen"), 1);
}

TEST(FormatDefinitionString, CaseInsensitiveOrderOfTexts) {
  const FormatDefinitionString format(text(-1, 0));
  // A text that is a prefix of the other sorts first, as "ab" before "abc". In the last row the
  // byte C3 reads as -61 when signed, which is below 97 for "a".
  const struct {
    const char* a;
    const char* b;
    int erwartet;
  } kFaelle[] = {{"abc", "ABC", 0},
                 {"abc", "abd", -1},
                 {"b", "A", 1},
                 {"ab", "abc", -1},
                 {"abc", "ab", 1},
                 {"", "", 0},
                 // Bytes are signed: a non-ASCII byte sorts before ASCII.
                 {"\xC3\xA4", "a", -1}};
  for (const auto& fall : kFaelle) {
    EXPECT_EQ(format.vergleiche(fall.a, fall.b), fall.erwartet) << fall.a << " " << fall.b;
  }
}

// DE occurs in two rows that differ in Code.Name, which shows how repeated codes are handled. The
// display column is named after the code column with "_Display" added, and further texts use the
// code column, a dot and a name.
const char kLaenderCsv[] =
    "Code;Code_Display;Code.Name;Zone\n"
    "DE;Deutschland;Bundesrepublik;EU\n"
    "AT;Oesterreich;Republik;EU\n"
    "CH;Schweiz;Eidgenossenschaft;EFTA\n"
    "DE;Deutschland;Doppelt;EU\n";

TEST(FormatDefinitionString, TableEnumerationFromCache) {
  const TabellenCache tabellen(kLaenderCsv);
  const char* const zone[] = {"Zone", nullptr};
  const FormatDefinitionString format(
      FormatBeschreibungTabellenEnumeration{"kein Land", "Laender", "Code", zone},
      tabellen.cache());
  // Four rows yield three codes: the second DE row is dropped and the order of first appearance is
  // kept.
  EXPECT_EQ(boost::any_cast<std::vector<std::string>>(format.getEigenschaft("EnumerationWerte")),
            (std::vector<std::string>{"DE", "AT", "CH"}));
  EXPECT_EQ(boost::any_cast<std::vector<std::string>>(
                format.getEigenschaft("EnumerationOberflaechenwerte")),
            (std::vector<std::string>{"Deutschland", "Oesterreich", "Schweiz"}));
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Fehlertext")), "kein Land");
  // The categories of a table can be reached through getWerteFuerKategorien but are not published
  // as this property.
  EXPECT_TRUE(format.getEigenschaft("EnumerationCategoryValues").empty());
  // Three rows have the zone EU, two of them for DE; the set removes the repetition and sorts the
  // codes.
  EXPECT_EQ(format.getWerteFuerKategorien({"EU"}), (std::set<std::string>{"AT", "DE"}));
  EXPECT_EQ(format.getWerteFuerKategorien({"EFTA"}), (std::set<std::string>{"CH"}));
  EXPECT_TRUE(format.getWerteFuerKategorien({"ASEAN"}).empty());
  // Reads column "Code.Name" in the first DE row, hence not "Doppelt" from the last one. An
  // unknown code or column gives an empty text, not an exception.
  EXPECT_EQ(format.getOberflaechenwert("DE", "Name"), "Bundesrepublik");
  EXPECT_EQ(format.getOberflaechenwert("FR", "Name"), "");
  EXPECT_EQ(format.getOberflaechenwert("DE", "Flagge"), "");
  EXPECT_EQ(pruefe(format, "AT").schluessel(), "");
  EXPECT_EQ(pruefe(format, "FR").befunde.at(0).text, "kein Land");
  const auto an = optionen({{"KonvertiereEnumerationen", "j"}});
  EXPECT_EQ(pruefe(format, "Schweiz", an).schluessel(), "");
  EXPECT_EQ(format.konvertiere("CH", an, true, nullptr), "Schweiz");
  // CH stands at position 2 and DE at 0, so CH comes later although it sorts first alphabetically.
  EXPECT_EQ(format.vergleiche("CH", "DE"), 1);
}

TEST(FormatDefinitionString, TableEnumerationWithoutDisplayColumnOrWithMissingColumns) {
  const TabellenCache tabellen("Code;Zone\nDE;EU\n");
  const FormatDefinitionString ohneAnzeige(
      FormatBeschreibungTabellenEnumeration{"", "Laender", "Code", nullptr}, tabellen.cache());
  EXPECT_TRUE(ohneAnzeige.getEigenschaft("EnumerationOberflaechenwerte").empty());
  // Without category columns each row has an empty category key, so asking with an empty list
  // finds the rows of the whole table.
  EXPECT_EQ(ohneAnzeige.getWerteFuerKategorien({}), (std::set<std::string>{"DE"}));
  const char* const fehlend[] = {"Farbe", nullptr};
  // Each row has one wrong name and is otherwise valid, so the exception can be traced to that
  // name. An unknown table and an unknown column share the same message.
  const struct {
    const char* name;
    FormatBeschreibungTabellenEnumeration beschreibung;
  } kFaelle[] = {
      {"unknown table", {"", "Staaten", "Code", nullptr}},
      {"unknown code column", {"", "Laender", "Kennung", nullptr}},
      {"unknown category column", {"", "Laender", "Code", fehlend}},
  };
  for (const auto& fall : kFaelle) {
    try {
      FormatDefinitionString format(fall.beschreibung, tabellen.cache());
      // Records the failure without leaving the test, so that the remaining rows still run.
      ADD_FAILURE() << fall.name << ": constructed";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "invalid map<K, T> key") << fall.name;
    }
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
