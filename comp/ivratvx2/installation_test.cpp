// cmake --install: the installed tool finds its plug-in and data without options, also after
// the installed tree has been moved elsewhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "comp/ivratvx2/befehl_testutil.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::tvx2 {
namespace {

using Aufruf = test::Befehlsergebnis;

Aufruf shell(const std::string& befehl) { return test::fuehreBefehlAus(befehl + " 2>&1"); }

bool vorhanden(const std::string& pfad) { return std::ifstream(pfad).good(); }

TEST(InstallationTest, InstalledToolChecksASampleWithoutOptions) {
  const testutil::TempFolder ordner("ustva_install");
  const std::string basis = ordner.path();
  const std::string prefix = basis + "/erst";
  const Aufruf install = shell("'" + std::string(IVRA_CMAKE_COMMAND) + "' --install '" +
                               IVRA_BINARY_DIR + "' --prefix '" + prefix + "'");
  ASSERT_EQ(install.exitStatus, 0) << install.ausgabe;
  for (const char* datei :
       {"bin/ustva-check", "lib/libivratvx2.so", "lib/libivra_host.so",
        "share/ustva-check/beispiel-definitionsdaten.json",
        "share/ustva-check/examples/ustva_monat.xml",
        "share/ustva-check/examples/ustva_fehlerhaft.xml",
        "share/ustva-check/examples/definitionsdaten-zwei-laender.json",
        "share/doc/ustva-check/README.md", "share/doc/ustva-check/docs/ergebniscodes.md"}) {
    EXPECT_TRUE(vorhanden(prefix + "/" + datei)) << datei;
  }

  // Moved elsewhere, the tree still works: nothing points back into the build or the first
  // prefix. Run from another folder so that nothing is found by accident in the current one.
  const std::string woanders = basis + "/woanders";
  ASSERT_EQ(shell("mv '" + prefix + "' '" + woanders + "'").exitStatus, 0);
  const std::string tool = "cd / && '" + woanders + "/bin/ustva-check' ";
  const std::string beispiele = woanders + "/share/ustva-check/examples/";
  const Aufruf sauber = shell(tool + "check '" + beispiele + "ustva_monat.xml'");
  EXPECT_EQ(sauber.exitStatus, 0) << sauber.ausgabe;
  EXPECT_THAT(sauber.ausgabe, ::testing::HasSubstr("Ergebnis: 0 (ohne Befund)"));
  const Aufruf befunde =
      shell(tool + "check --json '" + beispiele + "ustva_fehlerhaft.xml' '" + beispiele +
            "ustva_quartal.xml'");
  EXPECT_EQ(befunde.exitStatus, 1) << befunde.ausgabe;
  EXPECT_THAT(befunde.ausgabe, ::testing::HasSubstr("\"code\": 610001002"));
  const Aufruf hilfe = shell(tool + "check --help");
  EXPECT_THAT(hilfe.ausgabe,
              ::testing::HasSubstr(woanders + "/bin/../share/ustva-check/beispiel-definitionsdaten.json"))
      << "the default definition data are the installed ones";
  const Aufruf info = shell(tool + "info");
  EXPECT_EQ(info.exitStatus, 0) << info.ausgabe;
}

}  // namespace
}  // namespace ivra::tvx2
