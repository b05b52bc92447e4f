/*
 * Checks the print template built into the program against its source file, against the variables
 * and class names the print classes rely on, and against the form's field table. The checks are
 * plain text searches in the inflated template, so attribute order and spacing count. A change to
 * the template file therefore needs the embedded data renewed, and a change to the field table
 * needs matching lines in the template.
 */
#include "comp/ivratvx2/print/embedded_print_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "comp/ivratvx2/plugin_info.h"
#include "comp/ivratvx2/print/druck_lauf_testutil.h"
#include "forms/ustva_2018/feld_tabelle_ivra_ustva_2018.h"

namespace ivra::tvx2::test {
namespace {

// Opened in binary mode so that line ends reach the comparison unchanged. A file that cannot be
// opened gives an empty text, which then fails the size check.
std::string vorlagenDatei() {
  std::ifstream in(std::string(IVRA_SOURCE_DIR) + "/comp/ivratvx2/print/templates/2018_ustva.xml",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts occurrences by moving on one character after each hit, so overlapping ones count too. The
// tests use it to tell "exactly once" from "at least once".
std::size_t zaehle(const std::string& text, const std::string& teil) {
  std::size_t n = 0;
  for (std::size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
  return n;
}

TEST(EmbeddedPrintTemplate, IsTheTemplateFileWithSizesFromTheData) {
  const EmbeddedPrintTemplateTable& t = kEmbeddedPrintTemplate;
  // Stops the test here on null, since the inflating helper reads this entry. The null after it
  // marks the end of the table, which means there is exactly one template.
  ASSERT_NE(t.data[0], nullptr);
  EXPECT_EQ(t.data[1], nullptr);
  EXPECT_EQ(std::string(t.names[0]), kDruckvorlageName);
  const std::string datei = vorlagenDatei();
  EXPECT_EQ(t.plainSizes[0], datei.size());
  EXPECT_LT(t.compressedSizes[0], t.plainSizes[0]);
  EXPECT_EQ(eingebetteteVorlage(), datei);
  EXPECT_EQ(datei.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
  EXPECT_NE(datei.find("<ivraprint name=\"2018_ustva\""), std::string::npos);
}

TEST(EmbeddedPrintTemplate, DeclaresWhatThePrintClassesRead) {
  const std::string text = eingebetteteVorlage();
  const std::vector<std::pair<std::string, std::string>> variablen = {
      {"exportModus", "MAPPING"},
      {"feldid.stpfl1.vorname", "/Anmeldungssteuern/Steuerfall/Mandant/Vorname"},
      {"feldid.stpfl1.nachname", "/Anmeldungssteuern/Steuerfall/Mandant/Name"},
      {"prefix.steuernummer", "Steuernummer "},
      {"stpfl.name.optional", "ja"},
      {"feldvariablen.feldids.optional",
       "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz10,/Anmeldungssteuern/"
       "Steuerfall/Umsatzsteuervoranmeldung/Kz22,/Anmeldungssteuern/Steuerfall/"
       "Umsatzsteuersondervorauszahlung/Kz38"},
      {"prefix.feldvariablen", "export.feld."},
      {"absender.prefix.telefonnr", "Telefon: "},
      {"absender.prefix.email", "E-Mail: "},
      {"absender.datenlieferant.ueberschrift", "Übermittelt von:"},
      {"absender.unternehmer.ueberschrift", "Im Auftrag von:"},
      {"absender.berater.ueberschrift", "Bei Rückfragen wenden Sie sich bitte an:"},
      {"layout.pdf.zeilenabstand.erstesFeldImBlock", "2"},
      {"k_true_drucktext", "${wert} (= Ja)"},
      {"k_false_drucktext", "${wert} (= Nein)"},
      {"k_true_kennzahltext", "${wert} (= Ja)"},
      {"k_false_kennzahltext", "${wert} (= Nein)"},
      {"k_nichtFA_hinweis", "Für Ihre Unterlagen"},
      {"k_vorschau_hinweis", "-- Vorschau - Vorschau - Vorschau --"},
  };
  for (const auto& [name, wert] : variablen) {
    // Rebuilds the whole element, so a variable with the right name but another value is not
    // found. At least one hit is asked for because a variable may be declared in both
    // configurations, as exportModus is.
    const std::string element =
        "<variable varname=\"" + name + "\" varstringwert=\"" + wert + "\"/>";
    EXPECT_GE(zaehle(text, element), 1u) << element;
  }
  // Not set by the template: the field list without the optional flag, the document type.
  EXPECT_EQ(zaehle(text, "varname=\"feldvariablen.feldids\""), 0u);
  EXPECT_EQ(zaehle(text, "varname=\"export.dokument.typ\""), 0u);
  // Both configurations carry both components; the fixation and the plug-in's two conditions.
  EXPECT_EQ(zaehle(text, "<konfiguration "), 2u);
  EXPECT_EQ(zaehle(text,
                   "<komponente name=\"MainIteratorAttendant\" "
                   "klassenname=\"BasicIteratorAttendant\"/>"),
            2u);
  // This element ends in ">" and not "/>" because it encloses its own variables, among them the
  // exportModus counted next. The main attendant takes no parameters and is therefore an empty
  // element.
  EXPECT_EQ(zaehle(text,
                   "<komponente name=\"PropertyPublisherAttendant\" "
                   "klassenname=\"PropertyPublisherAttendant\">"),
            2u);
  EXPECT_EQ(zaehle(text, "<variable varname=\"exportModus\" varstringwert=\"MAPPING\"/>"), 2u);
  EXPECT_EQ(zaehle(text, "<fixierungsklasse klassenname=\"UStVAVorbereitung\""), 1u);
  EXPECT_EQ(zaehle(text, "<bedingung auswerten=\"Bedingung_nichtFuerFABestimmt\"/>"), 1u);
  EXPECT_EQ(zaehle(text, "<bedingung auswerten=\"Bedingung_istVorschau\"/>"), 1u);
  EXPECT_EQ(zaehle(text, "<auswahl name=\"vorlage_nichtFA_hinweis\">"), 1u);
}

TEST(EmbeddedPrintTemplate, HasALabelledLineForEveryFieldOfTheFormInFormLineOrder) {
  const std::string text = eingebetteteVorlage();
  std::vector<std::size_t> uvaPositionen;
  for (int i = 0; i < ivra_ustva_2018::kAnzahlFelder; ++i) {
    const auto& zeile = ivra_ustva_2018::kFeldTabelle[i];
    // Ends with the opening quote of the label, so the character right after a hit is the label's
    // first one, and a quote there means an empty label. The quote that closes the path keeps Kz8
    // from matching Kz81.
    const std::string feld = std::string("<feld pfad=\"") + zeile.pfad + "\" text=\"";
    ASSERT_EQ(zaehle(text, feld), 1u) << zeile.pfad;
    const std::size_t p = text.find(feld) + feld.size();
    EXPECT_NE(text[p], '"') << zeile.pfad << " has an empty label";
  }
  // The lines of the advance return follow its form lines.
  struct Zeile {
    int nummer;
    std::size_t position;
    const char* pfad;
  };
  std::vector<Zeile> zeilen;
  for (int i = 0; i < ivra_ustva_2018::kAnzahlFelder; ++i) {
    const auto& z = ivra_ustva_2018::kFeldTabelle[i];
    const std::string pfad = z.pfad;
    // Rows of other parts of the form and rows without a form line number are left out, as they
    // have no place in the order checked below.
    if (pfad.rfind("/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/", 0) != 0) continue;
    if (*z.vordruckZeilennummer == '\0') continue;
    zeilen.push_back({std::stoi(z.vordruckZeilennummer),
                      text.find(std::string("<feld pfad=\"") + pfad + "\""), z.pfad});
  }
  // Without a minimum the loop below would pass on an almost empty list and prove nothing.
  ASSERT_GT(zeilen.size(), 40u);
  std::sort(zeilen.begin(), zeilen.end(),
            [](const Zeile& a, const Zeile& b) { return a.position < b.position; });
  // Sorted by position in the template, the line numbers must not fall. Equal neighbours are
  // allowed because several fields can share a form line: 26, 26, 27 passes, 27 before 26 does
  // not.
  for (std::size_t i = 1; i < zeilen.size(); ++i) {
    EXPECT_LE(zeilen[i - 1].nummer, zeilen[i].nummer)
        << zeilen[i - 1].pfad << " " << zeilen[i].pfad;
  }
}

TEST(EmbeddedPrintTemplate, EachFieldLineCarriesTheFormLineOfTheForm) {
  const std::string text = eingebetteteVorlage();
  std::size_t mitZeile = 0;
  for (int i = 0; i < ivra_ustva_2018::kAnzahlFelder; ++i) {
    const auto& z = ivra_ustva_2018::kFeldTabelle[i];
    const std::string anfang = std::string("<feld pfad=\"") + z.pfad + "\" ";
    const std::size_t p = text.find(anfang);
    ASSERT_NE(p, std::string::npos) << z.pfad;
    // Cuts out the element from its start up to, but without, the closing "/>", so the last
    // attribute stands at the very end of the text.
    const std::string element = text.substr(p, text.find("/>", p) - p);
    const std::string zeile = std::string(" zeile=\"") + z.vordruckZeilennummer + "\"";
    if (*z.vordruckZeilennummer == '\0') {
      EXPECT_EQ(element.find(" zeile="), std::string::npos) << element;
    } else {
      EXPECT_EQ(element.size() - element.rfind(zeile), zeile.size()) << element;
      ++mitZeile;
    }
  }
  // Makes sure the strict branch was taken often enough; a table without line numbers would
  // otherwise pass unnoticed.
  EXPECT_GT(mitZeile, 50u);
  // The header of the pages after the first names the tax number and the period.
  EXPECT_EQ(zaehle(text,
                   "<seitenkopf>${export.steuernummer} · ${export.anmeldungszeitraum}"
                   "</seitenkopf>"),
            1u);
}

}  // namespace
}  // namespace ivra::tvx2::test
