// What the plug-in hands the host stays the same, byte for byte: `ustva-check check --json`
// over a set of documents (the samples, faulty returns, several blocks, broken and hostile
// documents) gives exactly the stored output and exit status. The JSON carries every code,
// result-list entry, header value, block value, log line and progress report in order, so any
// change of behaviour shows here. A change the behaviour is meant to make regenerates the
// stored files with scripts/referenz_ausgaben.sh and shows in the diff.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/ivratvx2/befehl_testutil.h"
#include "comp/ivratvx2/plugin_run_testutil.h"

namespace ivra::tvx2 {
namespace {

struct Dokument {
  std::string ordner;
  std::string name;
};

const std::string kReferenzOrdner =
    std::string(IVRA_SOURCE_DIR) + "/comp/ivratvx2/testdata/referenz";

std::vector<Dokument> dokumente() {
  std::vector<Dokument> alle;
  for (const std::string& ordner :
       {std::string(IVRA_SOURCE_DIR) + "/examples", kReferenzOrdner}) {
    for (const std::string& name : test::xmlDateinamen(ordner)) alle.push_back({ordner, name});
  }
  return alle;
}

// The tool runs in the document's folder with its bare name, so "file" is the same
// wherever the sources lie.
std::string ausgabe(const Dokument& d) {
  const test::Befehlsergebnis r =
      test::fuehreBefehlAus("cd '" + d.ordner + "' && '" IVRA_USTVA_CHECK
                            "' check --json --jobs 1 '" + d.name + "' 2>/dev/null");
  return r.ausgabe + "exit: " + std::to_string(r.exitStatus) + "\n";
}

TEST(ReferenzAusgabeTest, EveryDocumentGivesItsStoredOutput) {
  const std::vector<Dokument> alle = dokumente();
  ASSERT_GE(alle.size(), 20u) << "documents missing in examples/ or " << kReferenzOrdner;
  for (const Dokument& d : alle) {
    const std::string erwartetPfad = kReferenzOrdner + "/erwartet/" + d.name + ".json";
    const std::string erwartet = test::dateiInhalt(erwartetPfad);
    ASSERT_FALSE(erwartet.empty()) << "no stored output " << erwartetPfad;
    EXPECT_EQ(ausgabe(d), erwartet) << d.ordner << "/" << d.name;
  }
}

}  // namespace
}  // namespace ivra::tvx2
