// ustva-check print as the taxpayer reads the PDF, through pdftotext: every page after the
// first repeats the tax number and the period in its header, every page is numbered, the form
// line stands beside each Kennzahl, long values wrap at blanks or after "@", "." and "-" (the
// Kennzahl 09 text after "*"), a value taller than a page goes on over the next pages whole, a
// section heading stays with its first line and is repeated where the section goes on, and the
// watermark has a line of its own. The built tool loads the built plug-in and its embedded
// template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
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

  // The document with the Kennzahlen, each "<KzNN>value</KzNN>", added to its return.
  std::string mitKennzahlen(const std::string& dokument, const std::string& kennzahlen) {
    return ersetzt(dokument, "</Umsatzsteuervoranmeldung>",
                   kennzahlen + "</Umsatzsteuervoranmeldung>");
  }

  ivra::testutil::TempFolder ordnerDesTests_{"druck_layout"};
  fs::path ordner_;
};

TEST_F(PrintLayout, EveryPageAfterTheFirstRepeatsTaxNumberAndPeriodAndEveryPageIsNumbered) {
  struct Fall {
    const char* datei;
    const char* kopf;
    std::size_t aufSeiteEins;  // lines of the first page that read like the header
  };
  const Fall faelle[] = {
      {"ustva_monat.xml", "Steuernummer 93815/08152 · Mai 2018", 0},
      {"ustva_quartal.xml", "Steuernummer 93123/45673 · 2. Kalendervierteljahr 2018", 0},
      {"dauerfristverlaengerung.xml", "Steuernummer 93815/08152 · Kalenderjahr 2018", 0},
      // Without a tax number the period stands alone, without a separator before it (and is
      // the title's second line on the first page).
      {"ohne_steuernummer.xml", "Kalenderjahr 2018", 1},
  };
  std::string ohneSteuernummer = beispiel("dauerfristverlaengerung.xml");
  const std::size_t anfang = ohneSteuernummer.find("<Steuernummer>");
  const std::size_t ende = ohneSteuernummer.find("</Steuernummer>");
  ASSERT_NE(ende, std::string::npos);
  ohneSteuernummer.erase(anfang, ende + std::strlen("</Steuernummer>") - anfang);
  schreibe("ohne_steuernummer.xml", ohneSteuernummer);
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
      EXPECT_EQ(koepfe, i == 0 ? fall.aufSeiteEins : 1u) << fall.datei << ", page " << i + 1;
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

// The section headings of the embedded template, as it prints them.
std::vector<std::string> abschnittsUeberschriften() {
  std::ifstream in(std::string(IVRA_SOURCE_DIR) + "/comp/ivratvx2/print/templates/2018_ustva.xml");
  const std::string vorlage((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> ueberschriften;
  const std::regex muster("<felder [^>]*ueberschrift=\"([^\"]+)\"");
  for (std::sregex_iterator it(vorlage.begin(), vorlage.end(), muster), ende; it != ende; ++it) {
    ueberschriften.push_back((*it)[1]);
  }
  return ueberschriften;
}

// What is wrong with the section headings of the pages (-layout text): a page that ends with a
// heading, or a page after the first that starts inside a section without its heading marked
// as continued. "" when nothing is. Each page's text starts below the watermark and header.
std::string ueberschriftenFehler(const std::string& text, const std::string& kopf) {
  static const std::vector<std::string> ueberschriften = abschnittsUeberschriften();
  const auto istUeberschrift = [&](const std::string& zeile) {
    return std::find(ueberschriften.begin(), ueberschriften.end(), zeile) != ueberschriften.end();
  };
  const auto seiten = seitenUndZeilen(text);
  std::string letzte;  // the heading of the section the text is in
  for (std::size_t s = 0; s < seiten.size(); ++s) {
    std::vector<std::string> inhalt;
    for (const std::string& roh : seiten[s]) {
      const std::string zeile = getrimmt(roh);
      if (zeile.empty() || zeile == kopf || zeile.rfind("Seite ", 0) == 0 ||
          zeile.find("Vorschau - Vorschau") != std::string::npos ||
          zeile == "Für Ihre Unterlagen") {
        continue;
      }
      inhalt.push_back(zeile);
    }
    const std::string seite = "page " + std::to_string(s + 1) + ": ";
    if (inhalt.empty()) return seite + "empty";
    if (istUeberschrift(inhalt.back())) return seite + "ends with the heading " + inhalt.back();
    const std::string& erste = inhalt.front();
    if (s > 0 && !letzte.empty() && !istUeberschrift(erste) &&
        erste.rfind("Alle Felder des Datensatzes", 0) != 0 && erste.rfind("gedruckt mit", 0) != 0 &&
        erste != letzte + " (Fortsetzung)") {
      return seite + "starts inside \"" + letzte + "\" with \"" + erste + "\"";
    }
    for (const std::string& zeile : inhalt) {
      if (istUeberschrift(zeile)) letzte = zeile;
      // The debug list of every field follows the sections, under a title of its own.
      if (zeile.rfind("Alle Felder des Datensatzes", 0) == 0) letzte.clear();
    }
  }
  return "";
}

TEST_F(PrintLayout, AHeadingStaysWithItsFirstLineAndAContinuedSectionRepeatsIt) {
  // 19 more Kennzahlen and a company: 22 in all, the sender sections break across pages.
  std::string kennzahlen;
  for (const char* kz :
       {"41", "44", "49", "43", "48", "86", "35", "77", "76", "91", "89", "93", "95", "94", "42"}) {
    kennzahlen += std::string("<Kz") + kz + ">1000</Kz" + kz + ">";
  }
  for (const char* kz : {"36", "80", "98", "96"}) {
    kennzahlen += std::string("<Kz") + kz + ">100.00</Kz" + kz + ">";
  }
  std::string quartal = beispiel("ustva_quartal.xml");
  quartal = ersetzt(quartal, "<Kz66>", kennzahlen + "<Kz66>");
  quartal = ersetzt(quartal, "<Umsatzsteuervoranmeldung>",
                    "<Unternehmer><Bezeichnung>Gärtnerei Blume KG</Bezeichnung><Str>Gartenweg</Str>"
                    "<Hausnummer>5</Hausnummer><Ort>Stuttgart</Ort><PLZ>70173</PLZ></Unternehmer>"
                    "<Umsatzsteuervoranmeldung>");
  schreibe("quartal_22.xml", quartal);

  struct Fall {
    const char* datei;
    const char* optionen;
    const char* kopf;
  };
  const Fall faelle[] = {
      {"ustva_fehlerhaft.xml", "--mode preview", "Steuernummer 93815/08152 · Mai 2017"},
      {"ustva_fehlerhaft.xml", "--mode live --signed", "Steuernummer 93815/08152 · Mai 2017"},
      {"ustva_fehlerhaft.xml", "--mode live --unsigned", "Steuernummer 93815/08152 · Mai 2017"},
      {"ustva_fehlerhaft.xml", "--mode debug", "Steuernummer 93815/08152 · Mai 2017"},
      {"quartal_22.xml", "--mode preview",
       "Steuernummer 93123/45673 · 2. Kalendervierteljahr 2018"},
      {"quartal_22.xml", "--mode debug", "Steuernummer 93123/45673 · 2. Kalendervierteljahr 2018"},
      {"ustva_monat.xml", "--mode debug", "Steuernummer 93815/08152 · Mai 2018"},
  };
  for (const Fall& fall : faelle) {
    const std::string text = drucke(fall.datei, fall.optionen, "-layout");
    ASSERT_GE(seitenUndZeilen(text).size(), 2u) << fall.datei << " " << fall.optionen;
    EXPECT_EQ(ueberschriftenFehler(text, fall.kopf), "")
        << fall.datei << " " << fall.optionen << "\n"
        << text;
    if (std::string(fall.datei) == "ustva_fehlerhaft.xml") {
      // The heading that used to end the first page alone stands above its field.
      const std::string zeile = zeileMit(text, "Sonstige Angaben und Unterschrift");
      ASSERT_FALSE(zeile.empty()) << fall.optionen;
      const std::string danach = text.substr(text.find(zeile) + zeile.size() + 1);
      EXPECT_EQ(danach.rfind("Über die Angaben in der Steueranmeldung", 0), 0u) << fall.optionen;
    }
  }
  // Each break inside the sender sections says which section goes on.
  const std::string text = drucke("quartal_22.xml", "--mode preview", "-layout");
  EXPECT_NE(text.find(" (Fortsetzung)"), std::string::npos) << text;
}

TEST_F(PrintLayout, AValueTallerThanAPageGoesOnOverTheNextPagesWithEveryCharacter) {
  // About 6,000 characters of numbered words: each of them must be read back, in order.
  std::string begruendung;
  const int woerter = 670;
  for (int i = 0; i < woerter; ++i) {
    char wort[16];
    std::snprintf(wort, sizeof wort, "%sWort%04d", i ? " " : "", i);
    begruendung += wort;
  }
  ASSERT_GE(begruendung.size(), 6000u);
  schreibe("lange_begruendung.xml",
           mitKennzahlen(beispiel("ustva_monat.xml"),
                         "<Kz23>1</Kz23><Kz23_Begruendung>" + begruendung + "</Kz23_Begruendung>"));

  const std::string raw = drucke("lange_begruendung.xml", "--mode preview", "-raw");
  const std::regex wort("Wort[0-9]{4}");
  std::string gelesen;
  for (std::sregex_iterator it(raw.begin(), raw.end(), wort), ende; it != ende; ++it) {
    gelesen += (gelesen.empty() ? "" : " ") + it->str();
  }
  EXPECT_EQ(gelesen, begruendung);

  const std::string kopf = "Steuernummer 93815/08152 · Mai 2018";
  const auto seiten = seitenUndZeilen(drucke("lange_begruendung.xml", "--mode preview", "-layout"));
  ASSERT_GE(seiten.size(), 4u);
  for (std::size_t i = 0; i < seiten.size(); ++i) {
    const std::string nummer =
        "Seite " + std::to_string(i + 1) + " von " + std::to_string(seiten.size());
    std::size_t nummern = 0;
    std::size_t koepfe = 0;
    std::size_t fortsetzungen = 0;
    for (const std::string& zeile : seiten[i]) {
      if (getrimmt(zeile) == nummer) ++nummern;
      if (getrimmt(zeile) == kopf) ++koepfe;
      if (getrimmt(zeile) == "Sonstige Angaben und Unterschrift (Fortsetzung)") ++fortsetzungen;
      // The page number stands alone on its line: no text runs over it.
      if (zeile.find("Seite ") != std::string::npos) {
        EXPECT_EQ(getrimmt(zeile), nummer);
      }
    }
    EXPECT_EQ(nummern, 1u) << nummer;
    EXPECT_EQ(koepfe, i == 0 ? 0u : 1u) << nummer;
    // The pages wholly of the value say which section they continue.
    if (i > 1 && i + 1 < seiten.size()) {
      EXPECT_EQ(fortsetzungen, 1u) << nummer;
    }
  }
}

TEST_F(PrintLayout, TheManufacturerAndAdviserTextWrapsOnlyBetweenItsParts) {
  struct Fall {
    const char* datei;
    const char* kz09;
  };
  const Fall faelle[] = {
      {"ustva_fehlerhaft.xml",
       "74931*Steuerberatung Lindner*Steuerberaterin*0711*123456*Bäckerei Sonnenschein GmbH"},
      {"ustva_quartal.xml",
       "74931*Steuerberatung Lindner*Steuerberaterin*0711*123456*Gärtnerei Blume KG"},
  };
  for (const Fall& fall : faelle) {
    const std::string text = einzeilig(drucke(fall.datei, "--mode preview", "-raw"));
    const std::string wert = fall.kz09;
    const std::string gelesen = umbrochenHinter(text, "Angaben zum Hersteller und Berater 9", wert);
    ASSERT_FALSE(gelesen.empty()) << fall.datei << ":\n" << text;
    ASSERT_NE(gelesen, wert) << fall.datei << ": too short to show a wrap";
    // A blank the value does not have is a wrap: it follows a "*".
    std::size_t w = 0;
    for (std::size_t g = 0; g < gelesen.size(); ++g) {
      if (w < wert.size() && gelesen[g] == wert[w]) {
        ++w;
        continue;
      }
      ASSERT_EQ(gelesen[g], ' ');
      EXPECT_TRUE(w > 0 && wert[w - 1] == '*')
          << fall.datei << ": wrapped inside a part: " << gelesen;
    }
  }
}

}  // namespace
}  // namespace ivra::tvx2
