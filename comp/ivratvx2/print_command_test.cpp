// ustva-check print end to end: the built tool loading the built plug-in and printing with the
// stand-in print engine; exit statuses, what is written where, and the text of the PDFs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "comp/ivratvx2/befehl_testutil.h"
#include "comp/ivratvx2/plugin_run_testutil.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::tvx2 {
namespace {

using Aufruf = test::Befehlsergebnis;

// Single quotes keep the shell from touching blanks, double quotes and ${...}, so a whole XML
// template can go on the command line as one argument. An empty text becomes '' and still counts
// as an argument. The text itself must not contain a single quote, which would end the quoting
// early.
std::string q(const std::string& text) { return "'" + text + "'"; }

// 2>&1 goes last, so whatever the command writes on either stream lands in one captured text; a
// test that redirects standard output itself has to build its command without this helper.
Aufruf ausfuehren(const std::string& befehl) { return test::fuehreBefehlAus(befehl + " 2>&1"); }

Aufruf drucke(const std::string& argumente) {
  return ausfuehren(q(IVRA_USTVA_CHECK) + " print " + argumente);
}

// A fresh directory for the documents of one test.
class Ausgabeordner {
 public:
  std::string datei(const std::string& name) const { return pfad_ + "/" + name; }
  std::vector<std::string> namen() const {
    std::vector<std::string> ergebnis;
    for (const auto& e : std::filesystem::directory_iterator(pfad_)) {
      ergebnis.push_back(e.path().filename().string());
    }
    std::sort(ergebnis.begin(), ergebnis.end());
    return ergebnis;
  }

 private:
  const testutil::TempFolder ordner_{"ivra-druck"};
  // Must stay below ordner_: members are initialised in the order they are declared, and this one
  // reads the path from ordner_.
  const std::string pfad_ = ordner_.path();
};

std::string schreibe(const Ausgabeordner& ordner, const std::string& name,
                     const std::string& inhalt) {
  const std::string pfad = ordner.datei(name);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before any command reads it. Binary mode writes the bytes unchanged.
  std::ofstream(pfad, std::ios::binary) << inhalt;
  return pfad;
}

// The text of a PDF in drawing order (pdftotext from poppler-utils; the watermark stays whole
// there), with line ends as blanks, so that wrapped lines read on.
std::string pdfText(const std::string& pfad) {
  Aufruf a = ausfuehren("pdftotext -raw " + q(pfad) + " -");
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so works only
  // in a void function. The tool's own error text is in a.ausgabe thanks to the merged streams.
  EXPECT_EQ(a.exitStatus, 0) << "pdftotext (poppler-utils, scripts/setup.sh): " << a.ausgabe;
  for (char& c : a.ausgabe) {
    if (c == '\n') c = ' ';
  }
  return a.ausgabe;
}

std::string beispielArgument(const std::string& name) {
  return q(std::string(IVRA_SOURCE_DIR) + "/examples/" + name);
}

const char kVorschau[] = "-- Vorschau - Vorschau - Vorschau --";
const char kFuerIhreUnterlagen[] = "F\xC3\xBCr Ihre Unterlagen";

TEST(PrintCommandTest, EverySampleBecomesAReadablePdf) {
  const struct {
    const char* datei;
    const char* zeitraum;
    const char* steuernummer;
    const char* kz83;  // "" when the sample has none
  } faelle[] = {
      {"ustva_monat.xml", "Mai 2018", "Steuernummer 93815/08152", "1.249,50"},
      {"ustva_quartal.xml", "2. Kalendervierteljahr 2018", "Steuernummer 93123/45673", "-230,40"},
      {"dauerfristverlaengerung.xml", "Kalenderjahr 2018", "Steuernummer 93815/08152", ""},
      {"sondervorauszahlung.xml", "Kalenderjahr 2018", "Steuernummer 93815/08152", ""},
      // Plausibility errors are a soft code: the return is printed all the same.
      {"ustva_fehlerhaft.xml", "Mai 2017", "Steuernummer 93815/08152", ""},
  };
  for (const auto& fall : faelle) {
    Ausgabeordner ordner;
    const std::string ziel = ordner.datei("ustva.pdf");
    const Aufruf a = drucke(beispielArgument(fall.datei) + " --pdf " + q(ziel));
    ASSERT_EQ(a.exitStatus, 0) << fall.datei << "\n" << a.ausgabe;
    EXPECT_NE(a.ausgabe.find("PDF: " + ziel), std::string::npos) << a.ausgabe;
    EXPECT_EQ(ordner.namen(), std::vector<std::string>{"ustva.pdf"}) << fall.datei;
    const std::string text = pdfText(ziel);
    // An empty kz83 needs no special case: find("") gives 0, not npos, so the check passes for
    // samples without an amount. No --mode is given here, yet the preview watermark is expected,
    // which pins it down as the default.
    for (const char* erwartet : {fall.zeitraum, fall.steuernummer, fall.kz83, kVorschau}) {
      EXPECT_NE(text.find(erwartet), std::string::npos) << fall.datei << ": " << erwartet << "\n"
                                                        << text;
    }
    EXPECT_EQ(text.find(kFuerIhreUnterlagen), std::string::npos) << fall.datei;
  }
}

TEST(PrintCommandTest, TheWatermarkFollowsPrintModeOperatingModeAndSignature) {
  // The preview mark is expected for preview and debug unless the operating mode is server. The
  // second mark is expected only for live with --signed and no operating mode given; adding server
  // to those options removes it. No row expects both marks.
  const struct {
    const char* optionen;
    bool vorschau;
    bool fuerIhreUnterlagen;
  } faelle[] = {
      {"--mode preview", true, false},
      {"--mode debug", true, false},
      {"--mode live", false, false},
      {"--mode live --signed", false, true},
      {"--mode preview --signed", true, false},
      {"--mode live --signed --operating-mode server", false, false},
      {"--mode preview --operating-mode server", false, false},
      // Without an operating mode the base fixation assumes the client.
      {"--mode preview --operating-mode none", true, false},
  };
  for (const auto& fall : faelle) {
    Ausgabeordner ordner;
    const std::string ziel = ordner.datei("ustva.pdf");
    const Aufruf a =
        drucke(beispielArgument("ustva_monat.xml") + " " + fall.optionen + " --pdf " + q(ziel));
    ASSERT_EQ(a.exitStatus, 0) << fall.optionen << "\n" << a.ausgabe;
    const std::string text = pdfText(ziel);
    EXPECT_EQ(text.find(kVorschau) != std::string::npos, fall.vorschau) << fall.optionen << "\n" << text;
    EXPECT_EQ(text.find(kFuerIhreUnterlagen) != std::string::npos, fall.fuerIhreUnterlagen)
        << fall.optionen << "\n" << text;
    EXPECT_NE(text.find("1.249,50"), std::string::npos) << fall.optionen;
  }
}

TEST(PrintCommandTest, ExternalTemplateAsTextAsPathOrMissing) {
  Ausgabeordner ordner;
  // The variable prefix.steuernummer puts "StNr " before the tax number and the document text adds
  // the period, so the sample gives "Eigene Vorlage StNr 93815/08152 Mai 2018". That wording shows
  // that this template and not the embedded one was used.
  const std::string vorlage =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ivraprint name=\"eigen\"><konfiguration/>"
      "<fixierungsklasse klassenname=\"UStVAVorbereitung\">"
      "<variable varname=\"prefix.steuernummer\" varstringwert=\"StNr \"/></fixierungsklasse>"
      "<dokument><text>Eigene Vorlage ${export.steuernummer} ${export.anmeldungszeitraum}</text>"
      "</dokument></ivraprint>";
  const std::string datei = schreibe(ordner, "vorlage.xml", vorlage);
  // The level-4 line about the template comes only for a template given that cannot be read.
  const struct {
    const char* name;
    std::string option;
    const char* erwartet;
    std::string warnung;  // "" for no level-4 line at all
  } faelle[] = {
      {"as text", "--template " + q(vorlage), "Eigene Vorlage StNr 93815/08152 Mai 2018", ""},
      {"as a path", "--template " + q(datei), "Eigene Vorlage StNr 93815/08152 Mai 2018", ""},
      {"a file that is not there", "--template " + q(ordner.datei("fehlt.xml")),
       "Umsatzsteuer-Voranmeldung Mai 2018",
       "[4] Die in den Einstellungen uebergebene Druckvorlage \"" + ordner.datei("fehlt.xml") +
           "\" ist weder eine XML-Druckvorlage noch eine lesbare Datei"},
      {"none given: the embedded template", "", "Umsatzsteuer-Voranmeldung Mai 2018", ""},
  };
  for (const auto& fall : faelle) {
    const std::string ziel = ordner.datei("ustva.pdf");
    const Aufruf a =
        drucke(beispielArgument("ustva_monat.xml") + " " + fall.option + " --pdf " + q(ziel));
    // A template that cannot be read is no failure: the run still ends with 0 and prints the
    // embedded form, which is why the third and fourth rows expect the same heading. Only the
    // warning tells them apart.
    ASSERT_EQ(a.exitStatus, 0) << fall.name << "\n" << a.ausgabe;
    const std::string text = pdfText(ziel);
    EXPECT_NE(text.find(fall.erwartet), std::string::npos) << fall.name << "\n" << text;
    if (fall.warnung.empty()) {
      EXPECT_EQ(a.ausgabe.find("[4]"), std::string::npos) << fall.name << "\n" << a.ausgabe;
    } else {
      EXPECT_NE(a.ausgabe.find(fall.warnung), std::string::npos) << fall.name << "\n" << a.ausgabe;
    }
  }
}

TEST(PrintCommandTest, AFailedPrintWritesNoPdf) {
  const struct {
    const char* name;
    const char* vorlage;
    const char* code;
  } faelle[] = {
      {"template not well-formed", "<?xml version=\"1.0\"?><ivraprint><dokument>", "610701001"},
      {"print class the plug-in does not register",
       "<?xml version=\"1.0\"?><ivraprint><konfiguration/>"
       "<fixierungsklasse klassenname=\"GibtEsNicht\"/><dokument/></ivraprint>",
       "610701002"},
      // Rather no document than one with the tax number missing.
      {"a value too large for any page",
       "<?xml version=\"1.0\"?><ivraprint><konfiguration/>"
       "<fixierungsklasse klassenname=\"UStVAVorbereitung\"/>"
       "<dokument><text>Kopf</text><text groesse=\"700\">${export.steuernummer}</text></dokument>"
       "</ivraprint>",
       "610701004"},
  };
  for (const auto& fall : faelle) {
    Ausgabeordner ordner;
    const Aufruf a = drucke(beispielArgument("ustva_monat.xml") + " --template " +
                            q(fall.vorlage) + " --pdf " + q(ordner.datei("ustva.pdf")));
    // 2 is the status for a code that stopped the processing, here reported by the print step;
    // usage errors give 64 and input or output trouble gives 3.
    EXPECT_EQ(a.exitStatus, 2) << fall.name << "\n" << a.ausgabe;
    EXPECT_NE(a.ausgabe.find(std::string("print: ") + fall.code), std::string::npos)
        << fall.name << "\n" << a.ausgabe;
    // In the third row only the tax number is set at size 700, yet the whole document is expected
    // to be dropped, heading included, not just that line.
    EXPECT_TRUE(ordner.namen().empty()) << fall.name;
  }
}

TEST(PrintCommandTest, SeveralBlocksGiveOnePdfEachNamedByTicket) {
  Ausgabeordner ordner;
  std::string xml = test::beispiel("ustva_monat.xml");
  const std::size_t start = xml.find("<Nutzdatenblock>");
  // One past the closing tag, so that ende - start covers the complete block and ende is also the
  // place right behind it.
  const std::size_t ende = xml.find("</Nutzdatenblock>") + std::string("</Nutzdatenblock>").size();
  ASSERT_NE(start, std::string::npos);
  std::string zweiter = xml.substr(start, ende - start);
  // The copy needs its own ticket, because the ticket is what tells the two file names apart, and
  // its own amount, so that the text shows which block went into which PDF.
  zweiter = test::ersetze(zweiter, "<NutzdatenTicket>1</NutzdatenTicket>",
                          "<NutzdatenTicket>2</NutzdatenTicket>");
  zweiter = test::ersetze(zweiter, "<Kz83>1249.50</Kz83>", "<Kz83>77.00</Kz83>");
  xml.insert(ende, zweiter);
  const std::string eingabe = schreibe(ordner, "zwei.xml", xml);
  const Aufruf a = drucke(q(eingabe) + " --pdf " + q(ordner.datei("ustva.pdf")));
  ASSERT_EQ(a.exitStatus, 0) << a.ausgabe;
  // The list has no plain ustva.pdf: with two blocks each name gets _ and its ticket. The extra
  // parentheses keep the preprocessor from splitting the macro arguments at the commas inside the
  // braces.
  EXPECT_EQ(ordner.namen(),
            (std::vector<std::string>{"ustva_1.pdf", "ustva_2.pdf", "zwei.xml"}));
  EXPECT_NE(pdfText(ordner.datei("ustva_1.pdf")).find("1.249,50"), std::string::npos);
  EXPECT_NE(pdfText(ordner.datei("ustva_2.pdf")).find("77,00"), std::string::npos);
}

// A usage error is one line, naming the problem and where the help is.
TEST(PrintCommandTest, UsageErrors) {
  // Kept unquoted beside the quoted form, because the messages show the path as the tool receives
  // it, after the shell has removed the quotes.
  const std::string pfad = std::string(IVRA_SOURCE_DIR) + "/examples/ustva_monat.xml";
  const std::string beispiel = q(pfad);
  const std::string zeit = beispiel + " --pdf x.pdf --transmission-time ";
  // The two rows with a lone -- show that it ends the options: a path behind it is a second file,
  // and so is --pdf, which the message then names as one.
  const struct {
    std::string argumente;
    std::string text;
  } faelle[] = {
      {beispiel, "--pdf OUT.pdf fehlt"},
      {"--pdf x.pdf", "keine Datei angegeben"},
      {beispiel + " --pdf x.pdf --mode draft",
       "--mode erwartet preview, live oder debug, nicht 'draft'"},
      {beispiel + " --pdf x.pdf --operating-mode cloud",
       "--operating-mode erwartet client, server oder none, nicht 'cloud'"},
      {beispiel + " --pdf x.pdf --signed=ja", "--signed nimmt keinen Wert"},
      {beispiel + " --pdf x.pdf --farbe rot", "unbekannte Option '--farbe'"},
      {beispiel + " " + beispiel + " --pdf x.pdf",
       "mehr als eine Datei angegeben ('" + pfad + "')"},
      {beispiel + " --pdf x.pdf -- " + beispiel, "mehr als eine Datei angegeben ('" + pfad + "')"},
      {beispiel + " -- --pdf x.pdf", "mehr als eine Datei angegeben ('--pdf')"},
  };
  std::vector<std::pair<std::string, std::string>> alle;
  for (const auto& fall : faelle) alle.emplace_back(fall.argumente, fall.text);
  // Transmission times that are not 14 digits of a date and time that exist.
  for (const char* falsch :
       {"2018", "", "201806111200000", "2018061112000x", "20181311120000", "20180229120000",
        "20180431120000", "20180611240000", "20180611126000", "00000101120000"}) {
    // q turns the empty time into '', so it reaches the tool as a value. The other rows fail on
    // length (2018 and 15 digits), a letter, month 13, 29 February in a year that is no leap year,
    // 31 April, hour 24, minute 60 and year 0.
    alle.emplace_back(zeit + q(falsch), std::string("--transmission-time erwartet "
                                                    "YYYYMMDDhhmmss, nicht '") +
                                            falsch + "'");
  }
  for (const auto& [argumente, text] : alle) {
    const Aufruf a = drucke(argumente);
    EXPECT_EQ(a.exitStatus, 64) << argumente;
    EXPECT_EQ(a.ausgabe, "ustva-check print: " + text + " (see ustva-check print --help)\n")
        << argumente;
  }
  EXPECT_EQ(drucke("--help").exitStatus, 0);
}

TEST(PrintCommandTest, AValidTransmissionTimeIsTaken) {
  // The accepted side of the same check: 29 February in the leap year 2016 with the last second of
  // the day, midnight as 000000, and 31 December.
  for (const char* zeit : {"20160229235959", "20180611000000", "20181231120000"}) {
    Ausgabeordner ordner;
    const Aufruf a = drucke(beispielArgument("ustva_monat.xml") + " --transmission-time " + zeit +
                            " --pdf " + q(ordner.datei("ustva.pdf")));
    EXPECT_EQ(a.exitStatus, 0) << zeit << "\n" << a.ausgabe;
  }
}

TEST(PrintCommandTest, NoPrintAfterAHardCode) {
  Ausgabeordner ordner;
  // Renaming both tags keeps the XML well-formed, so the run fails on the absent DatenTeil, not on
  // the syntax.
  const std::string ohneDatenTeil = schreibe(
      ordner, "ohne_datenteil.xml",
      test::ersetze(test::ersetze(test::beispiel("ustva_monat.xml"), "<DatenTeil>", "<X>"),
                    "</DatenTeil>", "</X>"));
  const Aufruf a = drucke(q(ohneDatenTeil) + " --pdf " + q(ordner.datei("ustva.pdf")));
  EXPECT_EQ(a.exitStatus, 2) << a.ausgabe;
  EXPECT_NE(a.ausgabe.find("Nicht gedruckt: read"), std::string::npos) << a.ausgabe;
  EXPECT_EQ(a.ausgabe.find("print:"), std::string::npos) << a.ausgabe;
  EXPECT_EQ(ordner.namen(), std::vector<std::string>{"ohne_datenteil.xml"});

  // A tax office the definition data do not know: the meaning names the file looked in.
  const std::string defdaten =
      std::string(IVRA_SOURCE_DIR) + "/host/data/beispiel-definitionsdaten.json";
  const Aufruf unbekannt =
      drucke(q(std::string(IVRA_SOURCE_DIR) + "/comp/ivratvx2/testdata/referenz/" +
               "finanzamt_unbekannt.xml") +
             " --definition-data " + q(defdaten) + " --pdf " + q(ordner.datei("u.pdf")));
  EXPECT_EQ(unbekannt.exitStatus, 2) << unbekannt.ausgabe;
  // The leading line break ties the code to the start of a line, and the text runs on into the
  // closing line, so nothing may stand between the two.
  EXPECT_NE(unbekannt.ausgabe.find("\nprocess: 610001038 (Finanzamt ungueltig oder in den "
                                   "Definitionsdaten " +
                                   defdaten + " nicht bekannt)\nNicht gedruckt: process"),
            std::string::npos)
      << unbekannt.ausgabe;
}

TEST(PrintCommandTest, UnreadableInputIsAToolFailure) {
  Ausgabeordner ordner;
  std::filesystem::create_directory(ordner.datei("ordner.xml"));
  // The reasons in the first two rows are the system's error texts; /dev/null could be opened and
  // read, but is turned down for its kind of file.
  const struct {
    std::string datei;
    std::string grund;
  } faelle[] = {
      {ordner.datei("fehlt.xml"), "No such file or directory"},
      {ordner.datei("ordner.xml"), "Is a directory"},
      {"/dev/null", "weder eine regulaere Datei noch ein FIFO"},
  };
  for (const auto& fall : faelle) {
    const Aufruf a = drucke(q(fall.datei) + " --pdf " + q(ordner.datei("u.pdf")));
    EXPECT_EQ(a.exitStatus, 3) << a.ausgabe;
    EXPECT_EQ(a.ausgabe, "ustva-check print: die Datei " + fall.datei +
                             " kann nicht gelesen werden: " + fall.grund + "\n");
    EXPECT_EQ(ordner.namen(), std::vector<std::string>{"ordner.xml"});
  }
}

TEST(PrintCommandTest, AFailedWriteOnStandardOutputIsAToolFailure) {
  // /dev/full can be opened but fails each write for lack of space; >&- starts the tool with
  // standard output closed.
  const struct {
    const char* umleitung;
    const char* grund;
  } faelle[] = {
      {"> /dev/full", "No space left on device"},
      {">&-", "Bad file descriptor"},
  };
  for (const auto& fall : faelle) {
    Ausgabeordner ordner;
    // The order of the redirections matters: 2>&1 first points the error stream at the captured
    // output, then the second one takes away standard output alone. The other way round the error
    // message would go to /dev/full as well. That is why ausfuehren, which puts 2>&1 last, is not
    // used here.
    const Aufruf a = test::fuehreBefehlAus(
        q(IVRA_USTVA_CHECK) + " print " + beispielArgument("ustva_monat.xml") + " --pdf " +
        q(ordner.datei("ustva.pdf")) + " 2>&1 " + fall.umleitung);
    EXPECT_EQ(a.exitStatus, 3) << fall.umleitung;
    EXPECT_EQ(a.ausgabe, std::string("ustva-check print: die Standardausgabe kann nicht "
                                     "geschrieben werden: ") +
                             fall.grund + "\n");
  }
}

}  // namespace
}  // namespace ivra::tvx2
