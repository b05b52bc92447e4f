/*
 * Checks the yes format and the yes/no format with and without presentation texts. One table runs
 * both formats through the shared check helper via their common interface; the other tests cover
 * conversion, order and properties. The option sets replace neither text, only yes, or both, which
 * shows that each text is replaced independently.
 */
#include "rules/format/format_definition_ja_nein.h"

#include <gtest/gtest.h>

#include "rules/format/format_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using formattest::optionen;
using formattest::pruefe;

// Every row names the format, the options and the expected key; an empty key means no finding.
// Setting a presentation text both admits the new text and shuts out the own one, so "ja" passes
// and "X" fails under the same options.
TEST(FormatDefinitionJaNein, ChecksAgainstEffectiveTexts) {
  const FormatDefinitionJa ja({"X"});
  const FormatDefinitionJaNein jaNein({"1", "2"});
  const auto ohne = optionen({});
  // Only yes is replaced here. The last row of the table relies on it: "2" remains the valid no
  // text of the yes/no format.
  const auto mitJa = optionen({{"WertWahr", "ja"}});
  const auto mitTexten = optionen({{"WertWahr", "ja"}, {"WertFalsch", "nein"}});
  const struct {
    const char* name;
    // The pointer to the interface lets one table hold both kinds of format.
    const IFormatDefinition* format;
    const DarstellungsOptionen* optionen;
    const char* wert;
    const char* schluessel;
  } kFaelle[] = {
      {"Ja: own text", &ja, &ohne, "X", ""},
      {"Ja: other text", &ja, &ohne, "x", "feldJaFalsch"},
      {"Ja: empty value", &ja, &ohne, "", "feldJaFalsch"},
      {"Ja: presentation text", &ja, &mitJa, "ja", ""},
      {"Ja: own text under presentation", &ja, &mitJa, "X", "feldJaFalsch"},
      {"JaNein: yes", &jaNein, &ohne, "1", ""},
      {"JaNein: no", &jaNein, &ohne, "2", ""},
      {"JaNein: other", &jaNein, &ohne, "3", "feldJaNeinFalsch"},
      {"JaNein: presentation yes", &jaNein, &mitTexten, "ja", ""},
      {"JaNein: presentation no", &jaNein, &mitTexten, "nein", ""},
      {"JaNein: own yes under presentation", &jaNein, &mitTexten, "1", "feldJaNeinFalsch"},
      {"JaNein: own no with only yes replaced", &jaNein, &mitJa, "2", ""},
  };
  for (const auto& fall : kFaelle) {
    const auto p = pruefe(*fall.format, fall.wert, *fall.optionen);
    EXPECT_EQ(p.schluessel(), fall.schluessel) << fall.name;
    // Ties the return value to the collected findings: 1 if there is one, otherwise 0.
    EXPECT_EQ(p.ergebnis, p.befunde.empty() ? 0 : 1) << fall.name;
  }
  // The messages name the presentation texts.
  EXPECT_EQ(pruefe(ja, "X", mitJa).befunde.at(0).text,
            "'$/Anmeldungssteuern/Kz81$': Unzul\xC3\xA4ssiges Zeichen: Es darf nur 'ja' "
            "(f\xC3\xBCr Ja) eingetragen werden.");
  // Both placeholders of the text are filled, each with its presentation text, though the rejected
  // value "1" is the format's own yes.
  EXPECT_EQ(pruefe(jaNein, "1", mitTexten).befunde.at(0).text,
            "'$/Anmeldungssteuern/Kz81$': Unzul\xC3\xA4ssiges Zeichen: Es darf nur 'ja' "
            "(f\xC3\xBCr Ja) oder 'nein' (f\xC3\xBCr Nein) eingetragen werden.");
}

// Covers the format with a single text, whose conversion depends on the options and the direction
// but not on which non-empty value comes in.
TEST(FormatDefinitionJa, ConversionAndProperties) {
  const FormatDefinitionJa format({"X"});
  const auto mitJa = optionen({{"WertWahr", "ja"}});
  EXPECT_EQ(format.konvertiere("X", mitJa, true, nullptr), "ja");
  // Any non-empty value becomes the presentation text.
  EXPECT_EQ(format.konvertiere("Q", mitJa, true, nullptr), "ja");
  EXPECT_EQ(format.konvertiere("ja", mitJa, false, nullptr), "X");
  // An empty value stays empty and does not become a yes.
  EXPECT_EQ(format.konvertiere("", mitJa, true, nullptr), "");
  // Without a yes option there is nothing to translate, so even an unknown value passes through.
  EXPECT_EQ(format.konvertiere("Q", optionen({}), true, nullptr), "Q");
  EXPECT_EQ(format.vergleiche("X", "Y"), 0);
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "Ja");
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("WertWahr")), "X");
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 1);
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), 1);
  // The yes format has no text for no and leaves that property unset.
  EXPECT_TRUE(format.getEigenschaft("WertFalsch").empty());
  EXPECT_EQ(format.getTypCode(), 4);
}

// The own texts "true" and "0" differ in length, so that minimum 1 and maximum 4 can be told
// apart.
TEST(FormatDefinitionJaNein, ConversionOrderAndProperties) {
  const FormatDefinitionJaNein format({"true", "0"});
  const auto mitTexten = optionen({{"WertWahr", "ja"}, {"WertFalsch", "nein"}});
  const struct {
    const char* wert;
    bool zuDarstellung;
    const char* erwartet;
  } kFaelle[] = {
      {"true", true, "ja"},  {"0", true, "nein"},  {"x", true, "x"},  {"", true, ""},
      {"ja", false, "true"}, {"nein", false, "0"}, {"x", false, "x"},
  };
  // In contrast to the yes format, the unknown "x" is kept in both directions.
  for (const auto& fall : kFaelle) {
    EXPECT_EQ(format.konvertiere(fall.wert, mitTexten, fall.zuDarstellung, nullptr), fall.erwartet)
        << fall.wert << " " << fall.zuDarstellung;
  }
  EXPECT_EQ(format.konvertiere("true", optionen({}), true, nullptr), "true");
  EXPECT_EQ(format.vergleiche("true", "0"), -1);
  EXPECT_EQ(format.vergleiche("0", "true"), 1);
  // Neither value is the yes text, so they are equal although one is the no text and the other
  // unknown.
  EXPECT_EQ(format.vergleiche("0", "x"), 0);
  // "ja" is only a presentation text and does not count as yes in the order.
  EXPECT_EQ(format.vergleiche("ja", "0"), 0);
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "JaNein");
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("WertFalsch")), "0");
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 1);
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), 4);
  EXPECT_EQ(format.getTypCode(), 5);
}

}  // namespace
}  // namespace zelvarrules_52_0
