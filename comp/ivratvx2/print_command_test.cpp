// ustva-check print end to end: the built tool loading the built plug-in and printing with the
// stand-in print engine; exit statuses, what is written where, and the text of the PDFs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "comp/ivratvx2/plugin_run_testutil.h"

namespace ivra::tvx2 {
namespace {

struct Aufruf {
  int exitStatus = -1;
  std::string ausgabe;
};

std::string q(const std::string& text) { return "'" + text + "'"; }

Aufruf ausfuehren(const std::string& befehl) {
  Aufruf a;
  FILE* pipe = popen((befehl + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return a;
  char puffer[4096];
  for (std::size_t n; (n = fread(puffer, 1, sizeof puffer, pipe)) > 0;) a.ausgabe.append(puffer, n);
  const int status = pclose(pipe);
  a.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return a;
}

Aufruf drucke(const std::string& argumente) {
  return ausfuehren(q(IVRA_USTVA_CHECK) + " print " + argumente);
}

// A fresh directory for the documents of one test.
class Ausgabeordner {
 public:
  Ausgabeordner() {
    std::string vorlage = ::testing::TempDir() + "ivra-druck-XXXXXX";
    if (mkdtemp(vorlage.data()) == nullptr) ADD_FAILURE() << "no temporary directory";
    pfad_ = vorlage;
  }
  ~Ausgabeordner() {
    std::error_code fehler;
    std::filesystem::remove_all(pfad_, fehler);
  }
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
  std::string pfad_;
};

std::string schreibe(const Ausgabeordner& ordner, const std::string& name,
                     const std::string& inhalt) {
  const std::string pfad = ordner.datei(name);
  std::ofstream(pfad, std::ios::binary) << inhalt;
  return pfad;
}

TEST(PrintCommandTest, UsageErrors) {
  const std::string beispiel = q(std::string(IVRA_SOURCE_DIR) + "/examples/ustva_monat.xml");
  const struct {
    std::string argumente;
    const char* text;
  } faelle[] = {
      {beispiel, "--pdf OUT.pdf fehlt"},
      {"--pdf x.pdf", "keine Datei angegeben"},
      {beispiel + " --pdf x.pdf --mode draft", "--mode erwartet preview, live oder debug"},
      {beispiel + " --pdf x.pdf --operating-mode cloud", "--operating-mode erwartet"},
      {beispiel + " --pdf x.pdf --signed=ja", "--signed nimmt keinen Wert"},
      {beispiel + " --pdf x.pdf --farbe rot", "unbekannte Option '--farbe'"},
      {beispiel + " " + beispiel + " --pdf x.pdf", "mehr als eine Datei"},
  };
  for (const auto& fall : faelle) {
    const Aufruf a = drucke(fall.argumente);
    EXPECT_EQ(a.exitStatus, 64) << fall.argumente;
    EXPECT_NE(a.ausgabe.find(fall.text), std::string::npos) << fall.argumente << "\n" << a.ausgabe;
  }
  EXPECT_EQ(drucke("--help").exitStatus, 0);
}

TEST(PrintCommandTest, NoPrintAfterAHardCode) {
  Ausgabeordner ordner;
  const std::string ohneDatenTeil = schreibe(
      ordner, "ohne_datenteil.xml",
      test::ersetze(test::ersetze(test::beispiel("ustva_monat.xml"), "<DatenTeil>", "<X>"),
                    "</DatenTeil>", "</X>"));
  const Aufruf a = drucke(q(ohneDatenTeil) + " --pdf " + q(ordner.datei("ustva.pdf")));
  EXPECT_EQ(a.exitStatus, 2) << a.ausgabe;
  EXPECT_NE(a.ausgabe.find("Nicht gedruckt: read"), std::string::npos) << a.ausgabe;
  EXPECT_EQ(a.ausgabe.find("print:"), std::string::npos) << a.ausgabe;
  EXPECT_EQ(ordner.namen(), std::vector<std::string>{"ohne_datenteil.xml"});
}

TEST(PrintCommandTest, UnreadableInputIsAToolFailure) {
  Ausgabeordner ordner;
  const Aufruf a = drucke(q(ordner.datei("fehlt.xml")) + " --pdf " + q(ordner.datei("u.pdf")));
  EXPECT_EQ(a.exitStatus, 3) << a.ausgabe;
  EXPECT_TRUE(ordner.namen().empty());
}

}  // namespace
}  // namespace ivra::tvx2
