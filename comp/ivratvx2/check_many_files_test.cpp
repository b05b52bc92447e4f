// ustva-check check over several files: one result per file in the order given whatever the
// number of jobs, one JSON object per line, the worst exit status of the files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

// The JSON reader pulls in Boost.Bind; keep its placeholders where they were without the
// deprecation note.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comp/ivratvx2/befehl_testutil.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::tvx2 {
namespace {

namespace pt = boost::property_tree;

using Aufruf = test::Befehlsergebnis;

std::string beispiel(const std::string& name) {
  return "'" + std::string(IVRA_SOURCE_DIR) + "/examples/" + name + "'";
}

// A document the plug-in's read refuses.
const std::string kNichtWohlgeformt =
    "'" + std::string(IVRA_SOURCE_DIR) + "/comp/ivratvx2/testdata/referenz/nicht_wohlgeformt.xml'";

Aufruf tool(const std::string& argumente) {
  const std::string befehl = "'" + std::string(IVRA_USTVA_CHECK) + "' check " + argumente +
                             " < " + beispiel("ustva_quartal.xml") + " 2>/dev/null";
  return test::fuehreBefehlAus(befehl);
}

// (file, code) of each JSON line; the code -1 for null.
std::vector<std::string> zeilen(const std::string& ausgabe) {
  std::vector<std::string> result;
  std::istringstream in(ausgabe);
  std::string zeile;
  while (std::getline(in, zeile)) {
    pt::ptree j;
    std::istringstream text(zeile);
    pt::read_json(text, j);
    const std::string datei = j.get<std::string>("file");
    result.push_back(datei.substr(datei.rfind('/') + 1) + " " + j.get<std::string>("code"));
  }
  return result;
}

TEST(CheckManyFilesTest, OneJsonLinePerFileInTheOrderGivenWithTheWorstStatus) {
  const std::string dateien = beispiel("ustva_fehlerhaft.xml") + " " + beispiel("ustva_monat.xml") +
                              " - " + beispiel("sondervorauszahlung.xml") + " " +
                              beispiel("ustva_fehlerhaft.xml") + " " + beispiel("ustva_monat.xml");
  const std::vector<std::string> erwartet = {
      "ustva_fehlerhaft.xml 610001002", "ustva_monat.xml 0",
      "- 0",                            "sondervorauszahlung.xml 0",
      "ustva_fehlerhaft.xml 610001002", "ustva_monat.xml 0"};
  for (const char* jobs : {"--jobs 1", "--jobs 3", "--jobs 16", ""}) {
    const Aufruf a = tool(std::string("--json ") + jobs + " " + dateien);
    EXPECT_EQ(a.exitStatus, 1) << jobs;
    EXPECT_EQ(zeilen(a.ausgabe), erwartet) << jobs;
  }
}

TEST(CheckManyFilesTest, ExitStatusIsTheWorstOfTheFiles) {
  const struct {
    const char* name;
    std::string dateien;
    int status;
  } faelle[] = {
      {"all clean", beispiel("ustva_monat.xml") + " " + beispiel("ustva_quartal.xml"), 0},
      {"one with findings", beispiel("ustva_monat.xml") + " " + beispiel("ustva_fehlerhaft.xml"),
       1},
      {"one the plug-in refuses", beispiel("ustva_fehlerhaft.xml") + " " + kNichtWohlgeformt, 2},
      {"one that cannot be read",
       "/nonexistent/a.xml " + beispiel("ustva_fehlerhaft.xml") + " " + kNichtWohlgeformt, 3},
  };
  for (const auto& f : faelle) {
    const Aufruf a = tool("--jobs 2 " + f.dateien);
    EXPECT_EQ(a.exitStatus, f.status) << f.name << "\n" << a.ausgabe;
  }
  // A file that cannot be read still gets its report, and the files after it are checked.
  const Aufruf a = tool("/nonexistent/a.xml " + beispiel("ustva_monat.xml"));
  EXPECT_THAT(a.ausgabe, ::testing::HasSubstr("Datei: /nonexistent/a.xml\nErgebnis: Abbruch (die "
                                              "Datei /nonexistent/a.xml kann nicht gelesen "
                                              "werden: No such file or directory)\nDatei: "));
  // In JSON the file that was not read has no codes.
  const Aufruf j = tool("--json /nonexistent/a.xml " + beispiel("ustva_monat.xml"));
  EXPECT_EQ(j.exitStatus, 3);
  const std::string erste = j.ausgabe.substr(0, j.ausgabe.find('\n'));
  pt::ptree baum;
  std::istringstream text(erste);
  pt::read_json(text, baum);
  EXPECT_EQ(baum.get<std::string>("read"), "null");
  EXPECT_EQ(baum.get<std::string>("error"),
            "die Datei /nonexistent/a.xml kann nicht gelesen werden: No such file or directory");
  EXPECT_EQ(zeilen(j.ausgabe.substr(erste.size() + 1)), (std::vector<std::string>{"ustva_monat.xml 0"}));
  EXPECT_THAT(a.ausgabe, ::testing::HasSubstr("ustva_monat.xml\nread: 0\nprocess: 0\nErgebnis: 0"));
}

TEST(CheckManyFilesTest, ToolSurvivesAPayloadWithOneFieldRepeated100000Times) {
  std::ifstream in(std::string(IVRA_SOURCE_DIR) + "/examples/ustva_monat.xml", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  const std::string kz81 = "<Kz81>10000</Kz81>";
  std::string viele;
  for (int i = 0; i < 100000; ++i) viele += kz81;
  doc.replace(doc.find(kz81), kz81.size(), viele);
  const testutil::TempFolder ordner("viele_kz81");
  const std::string pfad = ordner.file("viele_kz81.xml");
  std::ofstream(pfad, std::ios::binary) << doc;

  const Aufruf a = tool("--json '" + pfad + "' " + beispiel("ustva_monat.xml"));
  EXPECT_EQ(a.exitStatus, 1);
  // The first line is too long to be worth parsing here: its start and the line count tell.
  const std::size_t ende = a.ausgabe.find('\n');
  ASSERT_NE(ende, std::string::npos);
  EXPECT_THAT(a.ausgabe.substr(0, ende),
              ::testing::MatchesRegex("\\{\"file\": \".*viele_kz81.xml\", \"read\": 0, "
                                      "\"process\": 610001002, \"code\": 610001002, .*\\}"));
  EXPECT_EQ(zeilen(a.ausgabe.substr(ende + 1)), (std::vector<std::string>{"ustva_monat.xml 0"}));
}

}  // namespace
}  // namespace ivra::tvx2
