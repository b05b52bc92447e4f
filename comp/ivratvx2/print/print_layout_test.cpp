// ustva-check print as the taxpayer reads the PDF, through pdftotext: every page after the
// first repeats the tax number and the period in its header, every page is numbered, the form
// line stands beside each Kennzahl, long values wrap at blanks or after "@", "." and "-", and
// the watermark has a line of its own. The built tool loads the built plug-in and its embedded
// template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "comp/ivratvx2/befehl_testutil.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::tvx2 {
namespace {

namespace fs = std::filesystem;

std::string q(const std::string& text) { return "'" + text + "'"; }

std::string getrimmt(const std::string& zeile) {
  const std::size_t anfang = zeile.find_first_not_of(' ');
  if (anfang == std::string::npos) return "";
  return zeile.substr(anfang, zeile.find_last_not_of(' ') - anfang + 1);
}

// The pages of pdftotext's text (separated by form feeds), each as its lines.
std::vector<std::vector<std::string>> seitenUndZeilen(const std::string& text) {
  std::vector<std::vector<std::string>> seiten(1);
  std::string zeile;
  for (char c : text) {
    if (c == '\n') {
      seiten.back().push_back(zeile);
      zeile.clear();
    } else if (c == '\f') {
      if (!zeile.empty()) seiten.back().push_back(zeile);
      zeile.clear();
      seiten.emplace_back();
    } else {
      zeile += c;
    }
  }
  if (!zeile.empty()) seiten.back().push_back(zeile);
  // pdftotext ends the last page with a form feed too.
  while (seiten.size() > 1 && seiten.back().empty()) seiten.pop_back();
  return seiten;
}

// The first line that starts (after blanks) with the text; "" when none does.
std::string zeileMit(const std::string& text, const std::string& anfang) {
  for (const auto& seite : seitenUndZeilen(text)) {
    for (const std::string& zeile : seite) {
      if (getrimmt(zeile).rfind(anfang, 0) == 0) return zeile;
    }
  }
  return "";
}

// Runs of blanks and line ends as one blank, so that a wrapped value reads as its pieces.
std::string einzeilig(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string beispiel(const std::string& name) {
  std::ifstream in(std::string(IVRA_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ersetzt(std::string text, const std::string& alt, const std::string& neu) {
  for (std::size_t p = text.find(alt); p != std::string::npos; p = text.find(alt, p + neu.size())) {
    text.replace(p, alt.size(), neu);
  }
  return text;
}

class PrintLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner_ = ordnerDesTests_.path();
    ASSERT_EQ(test::fuehreBefehlAus("pdftotext -v 2>&1").exitStatus, 0)
        << "pdftotext (poppler-utils, scripts/setup.sh) is needed";
  }

  // Prints the document (a sample's name, or a document written into the test's folder) and
  // answers pdftotext's text with the option ("-layout" or "-raw"); "" when no PDF was written.
  std::string drucke(const std::string& dokument, const std::string& optionen,
                     const std::string& pdftotextOption) {
    const fs::path eingabe = fs::exists(ordner_ / dokument)
                                 ? ordner_ / dokument
                                 : fs::path(IVRA_SOURCE_DIR) / "examples" / dokument;
    const fs::path pdf = ordner_ / (dokument + ".pdf");
    fs::remove(pdf);
    const test::Befehlsergebnis lauf =
        test::fuehreBefehlAus(q(IVRA_USTVA_CHECK) + " print " + optionen + " " +
                              q(eingabe.string()) + " --pdf " + q(pdf.string()) + " 2>&1");
    EXPECT_EQ(lauf.exitStatus, 0) << dokument << " " << optionen << ":\n" << lauf.ausgabe;
    if (!fs::exists(pdf)) return "";
    return test::fuehreBefehlAus("pdftotext " + pdftotextOption + " " + q(pdf.string()) +
                                 " - 2>/dev/null")
        .ausgabe;
  }

  std::string schreibe(const std::string& name, const std::string& inhalt) {
    std::ofstream(ordner_ / name, std::ios::binary) << inhalt;
    return name;
  }

  ivra::testutil::TempFolder ordnerDesTests_{"druck_layout"};
  fs::path ordner_;
};

TEST_F(PrintLayout, EveryPageAfterTheFirstRepeatsTaxNumberAndPeriodAndEveryPageIsNumbered) {
  struct Fall {
    const char* datei;
    const char* kopf;
  };
  const Fall faelle[] = {
      {"ustva_monat.xml", "Steuernummer 93815/08152 · Mai 2018"},
      {"ustva_quartal.xml", "Steuernummer 93123/45673 · 2. Kalendervierteljahr 2018"},
      {"dauerfristverlaengerung.xml", "Steuernummer 93815/08152 · Kalenderjahr 2018"},
  };
  for (const Fall& fall : faelle) {
    // Debug mode adds the list of every field: more than one page.
    const auto seiten = seitenUndZeilen(drucke(fall.datei, "--mode debug", "-layout"));
    ASSERT_GE(seiten.size(), 2u) << fall.datei;
    for (std::size_t i = 0; i < seiten.size(); ++i) {
      const std::string nummer =
          "Seite " + std::to_string(i + 1) + " von " + std::to_string(seiten.size());
      std::size_t nummern = 0;
      std::size_t koepfe = 0;
      for (const std::string& zeile : seiten[i]) {
        if (getrimmt(zeile) == nummer) ++nummern;
        if (getrimmt(zeile) == fall.kopf) ++koepfe;
      }
      EXPECT_EQ(nummern, 1u) << fall.datei << ", " << nummer;
      EXPECT_EQ(koepfe, i == 0 ? 0u : 1u) << fall.datei << ", page " << i + 1;
    }
  }
}

TEST_F(PrintLayout, TheFormLineStandsBesideEachKennzahl) {
  struct Zeile {
    const char* beschriftung;
    const char* rest;  // form line, Kennzahl and value as the line goes on
  };
  const Zeile zeilen[] = {
      {"Steuerpflichtige Umsätze zum Steuersatz von", "Zeile 26 81 10.000"},
      {"Steuerpflichtige Umsätze zum Steuersatz von", "Zeile 27 86 2.000"},
      {"Umsätze, die anderen Steuersätzen", "Zeile 28 35 500"},
      {"Umsätze, die anderen Steuersätzen", "Zeile 28 36 60,00"},
      {"Vorsteuerbeträge aus Rechnungen von", "Zeile 55 66 850,50"},
      {"Verbleibende Umsatzsteuer-Vorauszahlung /", "Zeile 68 83 1.249,50"},
  };
  const std::string text = drucke("ustva_monat.xml", "--mode preview", "-layout");
  ASSERT_FALSE(text.empty());
  std::vector<std::string> gelesen;
  for (const auto& seite : seitenUndZeilen(text)) {
    for (const std::string& zeile : seite) {
      if (zeile.find("Zeile ") != std::string::npos) gelesen.push_back(einzeilig(zeile));
    }
  }
  ASSERT_EQ(gelesen.size(), std::size(zeilen)) << text;
  for (std::size_t i = 0; i < gelesen.size(); ++i) {
    EXPECT_EQ(gelesen[i], std::string(zeilen[i].beschriftung) + " " + zeilen[i].rest);
  }
}

// Where the value begins after the label in the text on one line: the value's characters
// with a blank at every place the value was wrapped; "" when the value does not follow.
std::string umbrochenHinter(const std::string& text, const std::string& beschriftung,
                            const std::string& wert) {
  for (std::size_t p = text.find(beschriftung + " "); p != std::string::npos;
       p = text.find(beschriftung + " ", p + 1)) {
    std::size_t t = p + beschriftung.size() + 1;
    std::string gefunden;
    std::size_t w = 0;
    while (w < wert.size() && t < text.size()) {
      if (text[t] == wert[w]) {
        gefunden += text[t++];
        ++w;
      } else if (text[t] == ' ' && w > 0 && gefunden.back() != ' ') {
        gefunden += text[t++];
      } else {
        break;
      }
    }
    if (w == wert.size()) return gefunden;
  }
  return "";
}

TEST_F(PrintLayout, LongValuesWrapAtBlanksOrAfterAtDotAndHyphen) {
  const std::string email = "maximiliane.mustermann-schmidt@steuerberatung-sonnenschein.example";
  const std::string name = "Feinbäckerei und Konditorei Sonnenschein am Markt";
  std::string dokument = beispiel("ustva_monat.xml");
  dokument = ersetzt(dokument, "buchhaltung@baeckerei-sonnenschein.example", email);
  dokument = ersetzt(dokument, "<Bezeichnung>Bäckerei Sonnenschein GmbH</Bezeichnung>",
                     "<Bezeichnung>" + name + "</Bezeichnung>");
  const std::string datei = schreibe("lange_werte.xml", dokument);

  // Too long for the value column: each of them takes more than one line.
  const std::string layout = drucke(datei, "--mode preview", "-layout");
  const std::string emailZeile = zeileMit(layout, "E-Mail ");
  ASSERT_FALSE(emailZeile.empty()) << layout;
  EXPECT_EQ(emailZeile.find(email), std::string::npos) << emailZeile;
  const std::string nameZeile = zeileMit(layout, "Bezeichnung ");
  ASSERT_FALSE(nameZeile.empty()) << layout;
  EXPECT_EQ(nameZeile.find(name), std::string::npos) << nameZeile;

  // Read in drawing order, the lines of a value follow each other.
  const std::string text = einzeilig(drucke(datei, "--mode preview", "-raw"));
  const std::string gelesen = umbrochenHinter(text, "E-Mail", email);
  ASSERT_FALSE(gelesen.empty()) << text;
  EXPECT_NE(gelesen.find(' '), std::string::npos) << gelesen;
  for (std::size_t p = gelesen.find(' '); p != std::string::npos; p = gelesen.find(' ', p + 1)) {
    const char davor = gelesen[p - 1];
    EXPECT_TRUE(davor == '@' || davor == '.' || davor == '-')
        << "wrapped inside a word: " << gelesen;
  }
  // The name wraps only where it has blanks.
  EXPECT_EQ(umbrochenHinter(text, "Bezeichnung", name), name) << text;
}

TEST_F(PrintLayout, TheWatermarkHasALineOfItsOwn) {
  struct Fall {
    const char* optionen;
    const char* zeichen;
  };
  const Fall faelle[] = {
      {"--mode preview", "-- Vorschau - Vorschau - Vorschau --"},
      {"--mode debug", "-- Vorschau - Vorschau - Vorschau --"},
      {"--mode live --signed", "Für Ihre Unterlagen"},
  };
  for (const Fall& fall : faelle) {
    const std::string text = drucke("ustva_monat.xml", fall.optionen, "-layout");
    const auto seiten = seitenUndZeilen(text);
    std::size_t allein = 0;
    for (const auto& seite : seiten) {
      for (const std::string& zeile : seite) {
        if (zeile.find("Vorschau - Vorschau") == std::string::npos &&
            zeile.find("Unterlagen") == std::string::npos) {
          continue;
        }
        EXPECT_EQ(getrimmt(zeile), fall.zeichen) << fall.optionen << ": shares a line";
        ++allein;
      }
    }
    EXPECT_EQ(allein, seiten.size()) << fall.optionen << ": one on every page\n" << text;
    EXPECT_EQ(einzeilig(zeileMit(text, "Jahr ")), "Jahr 2018") << fall.optionen;
  }
}

}  // namespace
}  // namespace ivra::tvx2
