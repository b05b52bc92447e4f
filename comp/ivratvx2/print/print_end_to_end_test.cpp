// ustva-check print end to end: the built tool loading the built plug-in prints each sample
// with the embedded template (and a test template from a path), and the text pdftotext reads
// back from the PDF shows the period, the tax number, the formatted amounts and the watermark
// of the print mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comp/ivratvx2/befehl_testutil.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::tvx2 {
namespace {

namespace fs = std::filesystem;

std::string q(const std::string& text) { return "'" + text + "'"; }

using Lauf = test::Befehlsergebnis;
using test::fuehreBefehlAus;

Lauf fuehreAus(const std::string& befehl) { return fuehreBefehlAus(befehl); }

// Runs of blanks and line breaks as one blank, so that wrapped lines still match.
std::string einzeilig(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool leer = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (leer) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

class PrintEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(fuehreAus("pdftotext -v 2>&1").exitStatus, 0)
        << "pdftotext (poppler-utils, scripts/setup.sh) is needed";
  }

  // Prints the sample and answers the PDF's text on one line; "" when no PDF was written.
  std::string drucke(const std::string& beispiel, const std::string& optionen,
                     std::string* log = nullptr) {
    const fs::path pdf = ordner_ / (beispiel + ".pdf");
    fs::remove(pdf);
    const Lauf lauf = fuehreAus(q(IVRA_USTVA_CHECK) + " print " + optionen + " " +
                                q(std::string(IVRA_SOURCE_DIR) + "/examples/" + beispiel) +
                                " --pdf " + q(pdf.string()) + " --log-level 3 2>&1");
    if (log != nullptr) *log = lauf.ausgabe;
    EXPECT_EQ(lauf.exitStatus, 0) << beispiel << " " << optionen << ":\n" << lauf.ausgabe;
    if (!fs::exists(pdf)) return "";
    return einzeilig(fuehreAus("pdftotext -raw " + q(pdf.string()) + " - 2>/dev/null").ausgabe);
  }

  // A folder of the test's own: tests and runs on one machine may meet in time.
  const testutil::TempFolder folder_{"druck_e2e"};
  const fs::path ordner_ = folder_.path();
};

constexpr char kVorschau[] = "-- Vorschau - Vorschau - Vorschau --";
constexpr char kUnterlagen[] = "Für Ihre Unterlagen";

TEST_F(PrintEndToEnd, EachSampleShowsPeriodTaxNumberAmountsAndTheWatermarkOfItsMode) {
  struct Beispiel {
    const char* datei;
    std::vector<std::string> texte;
  };
  const std::vector<Beispiel> beispiele = {
      {"ustva_monat.xml",
       {"Umsatzsteuer-Voranmeldung Mai 2018", "Steuernummer 93815/08152", "1.249,50", "10.000",
        "850,50", "Finanzamt Beispielstadt Aussenstelle Nord",
        "Erstellungsdatum der Daten 11.06.2018"}},
      {"ustva_quartal.xml",
       {"Umsatzsteuer-Voranmeldung 2. Kalendervierteljahr 2018", "Steuernummer 93123/45673",
        "-230,40", "458,40", "Steuerberatung Lindner", "Erstellungsdatum der Daten 09.07.2018"}},
      {"dauerfristverlaengerung.xml",
       {"Antrag auf Dauerfristverlängerung / Anmeldung der Sondervorauszahlung",
        "Kalenderjahr 2018", "Steuernummer 93815/08152", "Erstellungsdatum der Daten 05.02.2018"}},
      {"sondervorauszahlung.xml",
       {"Kalenderjahr 2018", "Steuernummer 93815/08152", "1.540",
        "Die Sondervorauszahlung wird angemeldet.", "Erstellungsdatum der Daten 05.02.2018"}},
      // Plausibility errors do not stop the print.
      {"ustva_fehlerhaft.xml", {"2017", "Erstellungsdatum der Daten 11.06.2018"}},
  };
  struct Modus {
    const char* optionen;
    const char* zeigt;
    bool vorschau;
    bool unterlagen;
    const char* hinweis;
  };
  const std::vector<Modus> modi = {
      {"--mode preview", "preview", true, false, "*** Vorschau ***"},
      {"--mode live --signed", "live print of a signed return", false, true, ""},
      {"--mode live --unsigned", "live print of an unsigned return", false, false, ""},
      {"--mode debug", "debug", true, false, "*** Debugversion ***"},
      {"--mode live --signed --operating-mode server", "server mode", false, false, ""},
  };
  for (const Beispiel& b : beispiele) {
    for (const Modus& m : modi) {
      const std::string text = drucke(b.datei, m.optionen);
      ASSERT_FALSE(text.empty()) << b.datei << ", " << m.zeigt;
      for (const std::string& t : b.texte) {
        EXPECT_NE(text.find(t), std::string::npos) << b.datei << ", " << m.zeigt << ": " << t;
      }
      EXPECT_EQ(text.find(kVorschau) != std::string::npos, m.vorschau)
          << b.datei << ", " << m.zeigt;
      EXPECT_EQ(text.find(kUnterlagen) != std::string::npos, m.unterlagen)
          << b.datei << ", " << m.zeigt;
      if (*m.hinweis != '\0') {
        EXPECT_NE(text.find(m.hinweis), std::string::npos) << b.datei << ", " << m.zeigt;
      }
      EXPECT_EQ(text.find("Alle Felder des Datensatzes") != std::string::npos,
                std::string(m.zeigt) == "debug")
          << b.datei << ", " << m.zeigt;
    }
  }
}

TEST_F(PrintEndToEnd, ATestTemplateFromAPathReachesTheOtherFormattersAndTheDebugVariables) {
  const std::string vorlage =
      std::string(IVRA_SOURCE_DIR) + "/comp/ivratvx2/print/testdaten/formatierer_vorlage.xml";
  std::string log;
  const std::string text = drucke("ustva_monat.xml", "--mode debug --template " + q(vorlage), &log);
  // Printed text | Kennzahl text, as the formatters make them.
  const std::vector<std::string> erwartet = {
      "11.06.2018 |",                      // date by pattern JJJJMMTT, no Kennzahl text
      "31.12. |",                          // TTMM
      "05.2018 | 05.2018",                 // MM with the assessment period
      "2018 | 2018",                       // too short for JJJJMMTT: the raw value
      "01.11.2017-31.03.2018 | 01013103",  // a date range clipped to the period
      "X (= Ja) | KZ X ja",                // yes/no with the template's yes value
      "Y (= Nein) | KZ Y nein",
      "1 (= Ja) | KZ 1 ja",
      "info@müller.example | info@xn--mller-kva.example",  // decoded e-mail address
      "12/34/56 | 12/34/56",                               // an area in ha/a/m
      "roh bleibt roh | roh bleibt roh",                   // an unknown format name prints as text
      "Anmeldezeitraum Mai",                               // the display text of the enumeration
      "Debug eins: erster Debugwert",
      "Debug drei: dritter Debugwert",
      "Feldvariable: 10000",
      "Druckmodus: DEBUG *** Debugversion ***",
  };
  for (const std::string& t : erwartet)
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  EXPECT_EQ(text.find(kVorschau), std::string::npos) << "the test template has no watermark";
  const std::vector<std::string> zeilen = {
      "[4] Bei Feld mit ID >IvraPrintDebugVariable< ist die Eigenschaft >",
      "[4] Unbekanntes Feldformat: Unbekannt.",
      "Kz99 nicht vorhanden",
  };
  for (const std::string& z : zeilen) EXPECT_NE(log.find(z), std::string::npos) << z << "\n" << log;
  // Outside print mode DEBUG the debug variables stay unset.
  const std::string vorschau = drucke("ustva_monat.xml", "--mode preview --template " + q(vorlage));
  EXPECT_NE(vorschau.find("Debug eins: Debug drei:"), std::string::npos) << vorschau;
}

TEST_F(PrintEndToEnd, TheTemplateSettingAsTextOrAsAMissingPath) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ivraprint><konfiguration name=\"k\"><renderer/>"
      "</konfiguration><fixierungsklasse klassenname=\"UStVAVorbereitung\"/><dokument><text>"
      "Eigene Vorlage ${export.anmeldungszeitraum}</text></dokument></ivraprint>";
  EXPECT_NE(drucke("ustva_monat.xml", "--template " + q(xml)).find("Eigene Vorlage Mai 2018"),
            std::string::npos);
  std::string log;
  const std::string text =
      drucke("ustva_monat.xml", "--template /nicht/vorhanden/vorlage.xml", &log);
  EXPECT_NE(text.find("Umsatzsteuer-Voranmeldung Mai 2018"), std::string::npos) << text;
  EXPECT_NE(log.find("die eingebettete Druckvorlage wird verwendet"), std::string::npos) << log;
}

}  // namespace
}  // namespace ivra::tvx2
