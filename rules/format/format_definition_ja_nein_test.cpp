#include "rules/format/format_definition_ja_nein.h"

#include <gtest/gtest.h>

#include "rules/format/format_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using formattest::optionen;
using formattest::pruefe;

TEST(FormatDefinitionJa, ChecksAgainstEffectiveYesText) {
  const FormatDefinitionJa format({"X"});
  const auto ohne = optionen({});
  const auto mitJa = optionen({{"WertWahr", "ja"}});
  const struct {
    const char* name;
    const DarstellungsOptionen* optionen;
    const char* wert;
    int ergebnis;
  } kFaelle[] = {
      {"own text", &ohne, "X", 0},
      {"other text", &ohne, "x", 1},
      {"empty value", &ohne, "", 1},
      {"presentation text", &mitJa, "ja", 0},
      {"own text under presentation", &mitJa, "X", 1},
  };
  for (const auto& fall : kFaelle) {
    const auto p = pruefe(format, fall.wert, *fall.optionen);
    EXPECT_EQ(p.ergebnis, fall.ergebnis) << fall.name;
    EXPECT_EQ(p.schluessel(), fall.ergebnis == 0 ? "" : "feldJaFalsch") << fall.name;
  }
  EXPECT_EQ(pruefe(format, "X", mitJa).befunde.at(0).text,
            "'$/Anmeldungssteuern/Kz81$': Unzul\xC3\xA4ssiges Zeichen: Es darf nur 'ja' "
            "(f\xC3\xBCr Ja) eingetragen werden.");
}

TEST(FormatDefinitionJa, ConversionAndProperties) {
  const FormatDefinitionJa format({"X"});
  const auto mitJa = optionen({{"WertWahr", "ja"}});
  EXPECT_EQ(format.konvertiere("X", mitJa, true, nullptr), "ja");
  // Any non-empty value becomes the presentation text.
  EXPECT_EQ(format.konvertiere("Q", mitJa, true, nullptr), "ja");
  EXPECT_EQ(format.konvertiere("ja", mitJa, false, nullptr), "X");
  EXPECT_EQ(format.konvertiere("", mitJa, true, nullptr), "");
  EXPECT_EQ(format.konvertiere("Q", optionen({}), true, nullptr), "Q");
  EXPECT_EQ(format.vergleiche("X", "Y"), 0);
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "Ja");
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("WertWahr")), "X");
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 1);
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), 1);
  EXPECT_TRUE(format.getEigenschaft("WertFalsch").empty());
  EXPECT_EQ(format.getTypCode(), 4);
}

TEST(FormatDefinitionJaNein, ChecksBothEffectiveTexts) {
  const FormatDefinitionJaNein format({"1", "2"});
  const auto ohne = optionen({});
  const auto mitTexten = optionen({{"WertWahr", "ja"}, {"WertFalsch", "nein"}});
  const struct {
    const char* name;
    const DarstellungsOptionen* optionen;
    const char* wert;
    int ergebnis;
  } kFaelle[] = {
      {"yes", &ohne, "1", 0},
      {"no", &ohne, "2", 0},
      {"other", &ohne, "3", 1},
      {"presentation yes", &mitTexten, "ja", 0},
      {"presentation no", &mitTexten, "nein", 0},
      {"own yes under presentation", &mitTexten, "1", 1},
  };
  for (const auto& fall : kFaelle) {
    const auto p = pruefe(format, fall.wert, *fall.optionen);
    EXPECT_EQ(p.ergebnis, fall.ergebnis) << fall.name;
    EXPECT_EQ(p.schluessel(), fall.ergebnis == 0 ? "" : "feldJaNeinFalsch") << fall.name;
  }
  EXPECT_EQ(pruefe(format, "1", mitTexten).befunde.at(0).text,
            "'$/Anmeldungssteuern/Kz81$': Unzul\xC3\xA4ssiges Zeichen: Es darf nur 'ja' "
            "(f\xC3\xBCr Ja) oder 'nein' (f\xC3\xBCr Nein) eingetragen werden.");
}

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
  for (const auto& fall : kFaelle) {
    EXPECT_EQ(format.konvertiere(fall.wert, mitTexten, fall.zuDarstellung, nullptr), fall.erwartet)
        << fall.wert << " " << fall.zuDarstellung;
  }
  EXPECT_EQ(format.konvertiere("true", optionen({}), true, nullptr), "true");
  EXPECT_EQ(format.vergleiche("true", "0"), -1);
  EXPECT_EQ(format.vergleiche("0", "true"), 1);
  EXPECT_EQ(format.vergleiche("0", "x"), 0);
  EXPECT_EQ(format.vergleiche("ja", "0"), 0);
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "JaNein");
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("WertFalsch")), "0");
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 1);
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), 4);
  EXPECT_EQ(format.getTypCode(), 5);
}

}  // namespace
}  // namespace zelvarrules_52_0
