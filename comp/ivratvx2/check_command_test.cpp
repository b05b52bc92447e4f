// ustva-check check end to end: the built tool loading the built plug-in, on the samples and
// variants of them; exit statuses, the JSON layout, options over the document's header.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comp/ivratvx2/befehl_testutil.h"
#include "comp/ivratvx2/plugin_run_testutil.h"

namespace ivra::tvx2 {
namespace {

namespace pt = boost::property_tree;

using Aufruf = test::Befehlsergebnis;

std::string q(const std::string& text) { return "'" + text + "'"; }

std::string beispielPfad(const std::string& name) {
  return std::string(IVRA_SOURCE_DIR) + "/examples/" + name;
}

enum class Kanal { kAusgabe, kBeide, kFehlerausgabe };

// Runs the tool with the arguments and captures the chosen channels.
Aufruf check(const std::string& argumente, bool mitFehlerausgabe = false,
             const std::string& eingabe = "", Kanal kanal = Kanal::kAusgabe) {
  if (mitFehlerausgabe) kanal = Kanal::kBeide;
  std::string befehl = q(IVRA_USTVA_CHECK) + " check " + argumente;
  if (!eingabe.empty()) befehl += " < " + q(eingabe);
  befehl += kanal == Kanal::kBeide            ? " 2>&1"
            : kanal == Kanal::kFehlerausgabe ? " 2>&1 >/dev/null"
                                              : " 2>/dev/null";
  return test::fuehreBefehlAus(befehl);
}

// A folder of this test process, so that runs on one machine at once do not meet.
const std::string& tempOrdner() {
  static const std::string ordner = [] {
    const std::string pfad = ::testing::TempDir() + "ustva_check_test_" + std::to_string(getpid());
    mkdir(pfad.c_str(), 0700);
    return pfad + "/";
  }();
  return ordner;
}

std::string schreibe(const std::string& name, const std::string& inhalt) {
  const std::string pfad = tempOrdner() + name;
  std::ofstream(pfad, std::ios::binary) << inhalt;
  return pfad;
}

pt::ptree json(const std::string& text) {
  pt::ptree baum;
  std::istringstream in(text);
  pt::read_json(in, baum);
  return baum;
}

TEST(CheckCommandTest, ExitStatusTellsTheOutcome) {
  const std::string ohneDatenTeil = schreibe(
      "ohne_datenteil.xml", test::ersetze(test::ersetze(test::beispiel("ustva_monat.xml"),
                                                        "<DatenTeil>", "<X>"),
                                          "</DatenTeil>", "</X>"));
  const std::string ohneLand =
      schreibe("ohne_land.json", R"({"finanzaemter": [{"nummer": 2893, "name": "FA"}]})");
  const struct {
    const char* name;
    std::string argumente;
    int status;
    const char* text;  // expected in stdout and stderr
  } faelle[] = {
      {"valid monthly return", q(beispielPfad("ustva_monat.xml")), 0, "Ergebnis: 0"},
      {"valid return from standard input", "-", 0, "Ergebnis: 0"},
      {"plausibility errors", q(beispielPfad("ustva_fehlerhaft.xml")), 1, "(110085064)"},
      {"manufacturer option over the document",
       "--manufacturer-id 12345 " + q(beispielPfad("ustva_quartal.xml")), 1, "Regel 89"},
      {"another code of the plug-in", q(ohneDatenTeil), 2, "Ergebnis: 610301252"},
      {"test date without time", "--test-date 20180615 " + q(beispielPfad("ustva_monat.xml")), 2,
       "610001861"},
      {"test date in a real case",
       "--real-case --test-date 20180615120000 " + q(beispielPfad("ustva_monat.xml")), 2,
       "610001019"},
      {"plug-in not loadable", "--plugin /nonexistent/lib.so " + q(beispielPfad("ustva_monat.xml")),
       3, "/nonexistent/lib.so"},
      {"Land unknown to the definition data",
       "--definition-data " + q(ohneLand) + " " + q(beispielPfad("ustva_monat.xml")), 3,
       "kennen das Land 28 nicht"},
      {"print target that can be created",
       "--print --pdf-file " + q(tempOrdner() + "druck_%t.pdf") + " " +
           q(beispielPfad("ustva_monat.xml")),
       0, "Ergebnis: 0"},
      {"print target in a missing folder",
       "--print --pdf-file /nonexistent/druck.pdf " + q(beispielPfad("ustva_monat.xml")), 2,
       "PDF-Datei fuer Ausdruck kann nicht angelegt werden: "},
      {"print output to an output object",
       "--print --output-object --pdf-file /nonexistent/druck.pdf " +
           q(beispielPfad("ustva_monat.xml")),
       0, "Ergebnis: 0"},
      {"file missing", q("/nonexistent/x.xml"), 3, "/nonexistent/x.xml"},
      {"no file", "--json", 64, "keine Datei angegeben"},
      {"unknown option", "--verbose x.xml", 64, "unbekannte Option '--verbose'"},
      {"bad rule kind", "--rules some x.xml", 64, "--rules erwartet all, no-date oder date-only"},
      {"option without value", "x.xml --test-date", 64, "--test-date braucht einen Wert"},
      {"value after an equals sign", "--rules=some x.xml", 64,
       "--rules erwartet all, no-date oder date-only, nicht 'some'"},
      {"switch given a value", "--json=ja x.xml", 64, "--json nimmt keinen Wert"},
      {"log level out of range", "--log-level 5 x.xml", 64,
       "--log-level erwartet eine Stufe von 0 bis 4, nicht '5'"},
      {"standard input twice", "- -", 64, "'-' (die Standardeingabe) ist nur einmal erlaubt"},
      {"no job count", "--jobs 0 x.xml", 64, "--jobs erwartet eine Anzahl von 1 bis 9999"},
      {"help", "--help", 0, "Exit status: 0"},
  };
  for (const auto& f : faelle) {
    const Aufruf a = check(f.argumente, true, f.argumente == "-" ? beispielPfad("ustva_monat.xml") : "");
    EXPECT_EQ(a.exitStatus, f.status) << f.name << "\n" << a.ausgabe;
    EXPECT_THAT(a.ausgabe, ::testing::HasSubstr(f.text)) << f.name;
  }
  EXPECT_FALSE(std::ifstream(tempOrdner() + "druck_1.pdf").good())
      << "the write-access test leaves no file behind";
}

TEST(CheckCommandTest, JsonHoldsCodesEntriesHeaderBlocksLogAndProgress) {
  const Aufruf a = check("--json " + q(beispielPfad("ustva_fehlerhaft.xml")));
  ASSERT_EQ(a.exitStatus, 1);
  const pt::ptree j = json(a.ausgabe);
  EXPECT_EQ(j.get<int>("read"), 0);
  EXPECT_EQ(j.get<int>("process"), 610001002);
  EXPECT_EQ(j.get<int>("code"), 610001002);
  EXPECT_EQ(j.get<std::string>("meaning"), "Plausibilitaetsfehler gefunden");
  EXPECT_FALSE(j.get_child_optional("error"));
  ASSERT_EQ(j.get_child("entries").size(), 6u);
  for (const auto& e : j.get_child("entries")) {
    EXPECT_EQ(e.second.get<std::string>("kind"), "Fehler");
    for (const char* key : {"NutzdatenTicket", "FeldPfad", "FeldIndex", "ErsterIndex", "RegelName",
                            "FehlerId", "Text"}) {
      EXPECT_TRUE(e.second.get_child_optional(key)) << key;
    }
    EXPECT_FALSE(e.second.get_child_optional("DatensatzIndex")) << "a value not set is absent";
    EXPECT_FALSE(e.second.get_child_optional("RegelNummer"));
  }
  EXPECT_EQ(j.get<std::string>("transferHeader.Empfaenger"), "BW");
  EXPECT_EQ(j.get<std::string>("transferHeader.EmpfaengerId"), "L");
  EXPECT_EQ(j.get<std::string>("transferHeader.HerstellerId"), "74931") << "from the document";
  EXPECT_EQ(j.get<std::string>("transferHeader.Testmerker"), "700000004");
  ASSERT_EQ(j.get_child("blocks").size(), 1u);
  EXPECT_EQ(j.get_child("blocks").front().second.get<std::string>("NutzdatenTicket"), "1");
  EXPECT_FALSE(j.get_child("blocks").front().second.get_child("values").empty());
  bool beginn = false;
  for (const auto& zeile : j.get_child("log")) {
    beginn = beginn ||
             zeile.second.get<std::string>("text") == "Beginne Verarbeitung von UStVA-Verarbeitung";
  }
  EXPECT_TRUE(beginn);
  std::vector<std::string> fortschritt;
  for (const auto& p : j.get_child("progress")) {
    fortschritt.push_back(p.second.get<std::string>("phase") + ":" +
                          p.second.get<std::string>("current") + "/" +
                          p.second.get<std::string>("total"));
  }
  EXPECT_THAT(fortschritt, ::testing::ElementsAre("10:0/1", "10:1/1", "30:0/1", "30:1/1"));
}

TEST(CheckCommandTest, OptionsOverTheDocumentsTransferHeader) {
  const std::string quartal = q(beispielPfad("ustva_quartal.xml"));
  const pt::ptree regel = json(check("--json --manufacturer-id 12345 " + quartal).ausgabe);
  ASSERT_EQ(regel.get_child("entries").size(), 1u);
  const pt::ptree& e = regel.get_child("entries").front().second;
  EXPECT_EQ(e.get<std::string>("kind"), "RegelFehler");
  EXPECT_EQ(e.get<int>("RegelNummer"), 89);
  EXPECT_EQ(e.get<std::string>("NutzdatenTicket"), "1");

  const pt::ptree art = json(check("--json --data-kind Anders " + quartal).ausgabe);
  bool benannt = false;
  for (const auto& zeile : art.get_child("log")) {
    benannt = benannt ||
              zeile.second.get<std::string>("text") == "Beginne Verarbeitung von Anders-Verarbeitung";
  }
  EXPECT_TRUE(benannt) << "the Datenart names the pipeline";
  EXPECT_EQ(art.get<std::string>("transferHeader.Datenart"), "Anders");

  // Without a TransferHeader the defaults hold: no manufacturer id, so Kz09 differs.
  const std::string doc = test::beispiel("ustva_monat.xml");
  const std::size_t start = doc.find("<TransferHeader");
  const std::size_t ende = doc.find("</TransferHeader>") + 17;
  const std::string ohneHeader =
      schreibe("ohne_header.xml", doc.substr(0, start) + doc.substr(ende));
  const Aufruf ohne = check("--json " + q(ohneHeader));
  EXPECT_EQ(ohne.exitStatus, 1);
  EXPECT_EQ(json(ohne.ausgabe).get<std::string>("transferHeader.Datenart"), "UStVA");
  EXPECT_EQ(check("--json --manufacturer-id 74931 " + q(ohneHeader)).exitStatus, 0);
}

TEST(CheckCommandTest, LogLinesOnStandardErrorFromTheChosenLevel) {
  const std::string monat = q(beispielPfad("ustva_monat.xml"));
  const std::string ohne = check(monat, false, "", Kanal::kFehlerausgabe).ausgabe;
  EXPECT_EQ(ohne, "") << "a clean run has no line of level 3 or 4";
  const std::string mit = check("--log-level 1 " + monat, false, "", Kanal::kFehlerausgabe).ausgabe;
  EXPECT_THAT(mit, ::testing::HasSubstr("[1] Beginne Verarbeitung von UStVA-Verarbeitung"));
  EXPECT_THAT(mit, ::testing::Not(::testing::HasSubstr("[0] ")));
}

// A folder of one test alone, removed at its end.
struct EigenerOrdner {
  std::string pfad = ::testing::TempDir() + "ustva_check_defdaten_XXXXXX";
  EigenerOrdner() {
    if (mkdtemp(pfad.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
  }
  ~EigenerOrdner() {
    std::error_code fehler;
    std::filesystem::remove_all(pfad, fehler);
  }
  std::string schreibe(const std::string& name, const std::string& inhalt) const {
    const std::string datei = pfad + "/" + name;
    std::ofstream(datei, std::ios::binary) << inhalt;
    return datei;
  }
};

TEST(CheckCommandTest, DefinitionDataNotOfTheDocumentedFormEndTheToolWithOneLine) {
  const EigenerOrdner ordner;
  std::string tief;
  for (int i = 0; i < 100000; ++i) tief += "{\"a\":";
  const struct {
    const char* name;
    std::string json;
    const char* meldung;  // after "Definitionsdaten FILE: "
  } faelle[] = {
      {"nested 100,000 deep in a negative pattern",
       R"({"laender": [{"nummer": 28, "kuerzel": "BW", "negativmuster": [{"muster": )" + tief,
       "tiefer als 16 Ebenen verschachtelt (Zeile 1)"},
      {"a list at the top", "[1, 2, 3]", "der oberste Wert ist kein JSON-Objekt"},
      {"an unknown check-digit procedure",
       R"({"finanzaemter": [{"nummer": 2893, "name": "FA"}], "laender": [{"nummer": 28,
           "kuerzel": "BW", "pruefziffernverfahren": [{"name": "kein-Verfahren",
           "faktoren": [0, 0, 0, 0, 0, 2, 3, 4, 5, 6, 7, 8]}]}]})",
       "das Land 28 nennt das unbekannte Pruefziffernverfahren \"kein-Verfahren\" (bekannt sind "
       "\"11er-Verfahren\", \"11er-Verfahren-NRW\", \"modifiziertes 11er-Verfahren\", "
       "\"2er-Verfahren\")"},
  };
  int nummer = 0;
  for (const auto& f : faelle) {
    const std::string datei = ordner.schreibe("daten" + std::to_string(++nummer) + ".json", f.json);
    const Aufruf a =
        check("--definition-data " + q(datei) + " " + q(beispielPfad("ustva_monat.xml")), true);
    EXPECT_EQ(a.exitStatus, 3) << f.name << "\n" << a.ausgabe;
    EXPECT_EQ(a.ausgabe, "ustva-check check: Definitionsdaten " + datei + ": " + f.meldung + "\n")
        << f.name;
  }
}

TEST(CheckCommandTest, TheExampleDataOfTwoLaenderCheckTaxNumbersOfBoth) {
  const EigenerOrdner ordner;
  const std::string daten = beispielPfad("definitionsdaten-zwei-laender.json");
  const std::string monat = test::beispiel("ustva_monat.xml");
  const struct {
    const char* name;
    const char* finanzamt;
    const char* steuernummer;
    int code;
    const char* empfaenger;  // the Land code the transfer header gets
  } faelle[] = {
      {"the sample's own Land 28", "2893", "2893081508152", 0, "BW"},
      {"office 9181, check digit of the 11er-Verfahren", "9181", "9181081508155", 0, "BY"},
      {"office 9241 of the same Land under number 92", "9241", "9241012345678", 0, "BY"},
      {"office 9181, wrong check digit", "9181", "9181081508154", 610001002, "BY"},
      {"office 9181, distinguishing number 0000 (negative pattern)", "9181", "9181081500005",
       610001002, "BY"},
  };
  for (const auto& f : faelle) {
    const std::string dokument = ordner.schreibe(
        std::string(f.steuernummer) + ".xml",
        test::ersetze(
            test::ersetze(monat, "<Empfaenger id=\"F\">2893</Empfaenger>",
                          std::string("<Empfaenger id=\"F\">") + f.finanzamt + "</Empfaenger>"),
            "<Steuernummer>2893081508152</Steuernummer>",
            std::string("<Steuernummer>") + f.steuernummer + "</Steuernummer>"));
    const Aufruf a = check("--json --definition-data " + q(daten) + " " + q(dokument));
    ASSERT_EQ(a.exitStatus, f.code == 0 ? 0 : 1) << f.name << "\n" << a.ausgabe;
    const pt::ptree j = json(a.ausgabe);
    EXPECT_EQ(j.get<int>("code"), f.code) << f.name;
    EXPECT_EQ(j.get<std::string>("transferHeader.Empfaenger"), f.empfaenger) << f.name;
    std::vector<std::string> befunde;
    for (const auto& e : j.get_child("entries")) {
      befunde.push_back(e.second.get<std::string>("FehlerId") + " " +
                        e.second.get<std::string>("FeldPfad"));
    }
    if (f.code == 0) {
      EXPECT_THAT(befunde, ::testing::IsEmpty()) << f.name;
    } else {
      EXPECT_THAT(befunde, ::testing::ElementsAre("ungueltigeSteuernummer /Anmeldungssteuern[1]/"
                                                  "Steuerfall[1]/Umsatzsteuervoranmeldung[1]/"
                                                  "Steuernummer[1]"))
          << f.name;
    }
  }
}

}  // namespace
}  // namespace ivra::tvx2
