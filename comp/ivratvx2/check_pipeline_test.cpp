// Read and process of the sample submissions through the loaded plug-in, driven by the
// stand-in host's check run: codes, result-list entries, the transfer header and the blocks'
// values after process, log lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "comp/ivratvx2/plugin_run_testutil.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_context.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::CheckEingabe;
using plugin2::host::CheckErgebnis;
using plugin2::host::FehlerlistenEintrag;
using plugin2::host::StandInDefdaten;
using test::beispiel;
using test::ersetze;
using test::pruefe;
using test::standardEingabe;

// Level and text must both match in full, so the right text logged at another level does not count
// as found.
bool hatZeile(const CheckErgebnis& r, int level, const std::string& text) {
  for (const auto& zeile : r.logZeilen) {
    if (zeile.first == level && zeile.second == text) return true;
  }
  return false;
}

// The first pair with the path wins. A block number out of range makes at() throw, which fails the
// test, while a missing path gives "(fehlt)", so a value that is absent can be told from one that
// is empty.
std::string wert(const CheckErgebnis& r, std::size_t block, const std::string& pfad) {
  for (const auto& w : r.bloecke.at(block).werte) {
    if (w.first == pfad) return w.second;
  }
  return "(fehlt)";
}

// Each sample goes through read and process with the standard input. Besides the codes, the test
// looks at what process leaves behind: the receiver fields of the header, the log lines and the
// ticket of the single block.
TEST(CheckPipelineTest, ValidSamplesCheckCleanAndEnrichTheHeader) {
  for (const char* name : {"ustva_monat.xml", "ustva_quartal.xml", "dauerfristverlaengerung.xml",
                           "sondervorauszahlung.xml"}) {
    const CheckErgebnis r = pruefe(beispiel(name));
    EXPECT_EQ(r.werkzeugFehler, "") << name;
    EXPECT_EQ(r.readCode, 0) << name;
    EXPECT_TRUE(r.processAufgerufen) << name;
    EXPECT_EQ(r.processCode, 0) << name;
    EXPECT_TRUE(r.eintraege.empty()) << name << ": " << r.eintraege.size() << " entries";
    EXPECT_EQ(r.headerDanach.empfaenger, "BW") << name << ": Land code of office 2893";
    EXPECT_EQ(r.headerDanach.empfaengerId, "L") << name;
    EXPECT_TRUE(hatZeile(r, 1, "Beginne Verarbeitung von UStVA-Verarbeitung")) << name;
    EXPECT_TRUE(hatZeile(r, 1, "Beende Verarbeitung von UStVA-Verarbeitung")) << name;
    EXPECT_TRUE(hatZeile(r, 1, "Beende Validierung: Keine Fehler gefunden")) << name;
    // A run with findings logs their count at level 2 and an internal failure logs at level 4, so
    // a clean run has to stay below 3.
    for (const auto& zeile : r.logZeilen) EXPECT_LT(zeile.first, 3) << name << ": " << zeile.second;
    // This has to stop the test on failure, because the next line indexes the first block and an
    // empty list has none.
    ASSERT_EQ(r.bloecke.size(), 1u) << name;
    EXPECT_EQ(r.bloecke[0].nutzdatenTicket, "1") << name;
  }
}

// The adviser and client values are looked up among the block's values after process. The monthly
// sample is the counterpart: the same path must be absent there, which wert reports as "(fehlt)".
TEST(CheckPipelineTest, KennzahlNineAddsAdviserAndClientFields) {
  const CheckErgebnis r = pruefe(beispiel("ustva_quartal.xml"));
  ASSERT_EQ(r.processCode, 0);
  const std::string steuerfall = "/Anmeldungssteuern[1]/Steuerfall[1]/";
  EXPECT_EQ(wert(r, 0, steuerfall + "Berater[1]/Name[1]"), "Steuerberatung Lindner");
  EXPECT_EQ(wert(r, 0, steuerfall + "Berater[1]/Bezeichnung[1]"), "Steuerberaterin");
  EXPECT_EQ(wert(r, 0, steuerfall + "Berater[1]/Telefon[1]"), "0711123456");
  // The expected name is spelled as UTF-8 bytes: C3 A4 is the letter ä.
  EXPECT_EQ(wert(r, 0, steuerfall + "Mandant[1]/Name[1]"), "G\xC3\xA4rtnerei Blume KG");
  const CheckErgebnis monat = pruefe(beispiel("ustva_monat.xml"));
  EXPECT_EQ(wert(monat, 0, steuerfall + "Berater[1]/Name[1]"), "(fehlt)")
      << "a five-character Kz09 adds nothing";
}

// Every entry is checked for the same set of values, and the rule numbers are gathered on the way.
// They are compared at the end without regard to order, so the test does not fix the sequence in
// which the rules report.
TEST(CheckPipelineTest, FaultySampleReportsEveryRuleFindingWithItsValues) {
  const CheckErgebnis r = pruefe(beispiel("ustva_fehlerhaft.xml"));
  EXPECT_EQ(r.processCode, 610001002);
  std::vector<std::string> ids;
  for (const FehlerlistenEintrag& e : r.eintraege) {
    EXPECT_EQ(e.art, "Fehler");
    ids.push_back(e.werte.wert("FehlerId"));
    EXPECT_EQ(e.werte.wert("NutzdatenTicket"), "1");
    EXPECT_THAT(e.werte.wert("FeldPfad"), ::testing::StartsWith("/Anmeldungssteuern[1]/"))
        << "K47DV: the indexed path";
    EXPECT_EQ(e.werte.wert("FeldIndex"), "1");
    EXPECT_EQ(e.werte.wert("ErsterIndex"), "1");
    EXPECT_FALSE(e.werte.hat("DatensatzIndex")) << "no Datensatz index";
    EXPECT_FALSE(e.werte.hat("PrivateKennnummer")) << "not a declaration block";
    EXPECT_TRUE(e.werte.containerWerteGesetzt);
    EXPECT_FALSE(e.werte.wert("RegelName").empty());
    EXPECT_FALSE(e.werte.wert("Text").empty());
    // The setters come in their order.
    std::vector<std::string> reihe;
    // Collects the names in the order the list holds them. The superset check below ignores order
    // and allows further names; only the first and the last position are fixed.
    for (const auto& paar : e.werte.texte) reihe.push_back(paar.first);
    EXPECT_THAT(reihe, ::testing::IsSupersetOf({"NutzdatenTicket", "FeldPfad", "FeldIndex",
                                                "ErsterIndex", "RegelName", "FehlerId", "Text"}));
    EXPECT_EQ(reihe.front(), "NutzdatenTicket");
    EXPECT_EQ(reihe.back(), "Text");
  }
  EXPECT_THAT(ids, ::testing::UnorderedElementsAre("110085076", "110085046", "110085047",
                                                   "11085137", "110085065", "110085064"));
  // The number in the log line has to agree with the six identifiers expected above.
  EXPECT_TRUE(hatZeile(r, 2, "Es wurden 6 Plausibilisierungsfehler gefunden"));
  EXPECT_EQ(r.headerDanach.empfaengerId, "L") << "soft codes let the enrichment run";
}

// Each case changes one or two settings of the same quarterly sample and expects another result
// code, which shows that the setting gets through to the steps. The cases with a date differ in as
// little as possible, so that a changed code can be traced to one setting.
TEST(CheckPipelineTest, TransferDataAndHostSettingsReachTheSteps) {
  const std::string quartal = beispiel("ustva_quartal.xml");
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each one gets the
    // input it should change as its argument.
    void (*setze)(CheckEingabe&);
    int code;
    const char* zeile;  // a level-4 line of the run, or null
  } faelle[] = {
      {"manufacturer differs from Kz09", [](CheckEingabe& e) { e.transferHeader.herstellerId = "12345"; },
       610001002, nullptr},
      {"test date in a real case",
       [](CheckEingabe& e) {
         // Both settings are needed for this code: a later case sets a date with time, keeps the
         // standard testfall and ends with 0. The expected text is split after \xBC because the b
         // that follows would otherwise be read as a further hex digit of the escape.
         e.testDatum = "20180615120000";
         e.transferDaten.testfall = false;
       },
       610001019,
       "Wenn in den Einstellungen ein Test-Datum gesetzt ist, darf kein Echtfall \xC3\xBC"
       "bergeben werden."},
      {"test date without time", [](CheckEingabe& e) { e.testDatum = "20180615"; }, 610001861,
       nullptr},
      // The second quarter is not over on 15 June: the period rule gives a hint.
      {"test date inside the quarter", [](CheckEingabe& e) { e.testDatum = "20180615120000"; },
       610001003, nullptr},
      {"test date after the quarter", [](CheckEingabe& e) { e.testDatum = "20180815120000"; }, 0,
       nullptr},
      {"inside the quarter without date rules",
       [](CheckEingabe& e) {
         // The same date gives 610001003 in the case above; with the date rules switched off the
         // hint disappears and the code is 0.
         e.testDatum = "20180615120000";
         e.transferDaten.withDateRules = false;
       },
       0, nullptr},
      {"inside the quarter with only the date rules",
       [](CheckEingabe& e) {
         // The counterpart of the case before: with withAllRules off and the date rules left on,
         // the hint comes back, so the period rule depends on withDateRules.
         e.testDatum = "20180615120000";
         e.transferDaten.withAllRules = false;
       },
       610001003, nullptr},
      {"no definition data", [](CheckEingabe& e) { e.defdaten = nullptr; }, 610001032,
       "Interner Fehler: Es wurden keine Definitionsdaten uebergeben"},
  };
  for (const auto& f : faelle) {
    // The input is built anew for each case, so no change carries over into the next one.
    CheckEingabe e = standardEingabe(quartal);
    f.setze(e);
    const CheckErgebnis r = pruefe(e);
    EXPECT_EQ(r.werkzeugFehler, "") << f.name;
    EXPECT_EQ(r.processCode, f.code) << f.name;
    if (f.zeile != nullptr) {
      EXPECT_TRUE(hatZeile(r, 4, f.zeile)) << f.name;
    }
  }
  // Runs the first case again to look at its entry, since the table compares only codes and log
  // lines. The finding must be the only one and carry rule number 89.
  CheckEingabe e = standardEingabe(quartal);
  e.transferHeader.herstellerId = "12345";
  const CheckErgebnis r = pruefe(e);
  ASSERT_EQ(r.eintraege.size(), 1u);
  EXPECT_EQ(r.eintraege[0].art, "RegelFehler");
  EXPECT_EQ(r.eintraege[0].regelNummer, 89);
}

// The document differs from the clean monthly sample only in the receiver's office number, so both
// the entry and the code come from that change.
TEST(CheckPipelineTest, ReceiverOfAnotherOfficeIsRuleEighty) {
  const std::string doc = ersetze(beispiel("ustva_monat.xml"), "<Empfaenger id=\"F\">2893</Empfaenger>",
                                  "<Empfaenger id=\"F\">2894</Empfaenger>");
  const CheckErgebnis r = pruefe(doc);
  // 2894 is no office of the sample data: the receiver check ends the block hard, after the
  // tax-number rule was written.
  ASSERT_FALSE(r.eintraege.empty());
  // The entry stays in the list although the block ends hard: the caller sees rule 80 as the first
  // entry and 610001038 as the code.
  EXPECT_EQ(r.eintraege[0].art, "RegelFehler");
  EXPECT_EQ(r.eintraege[0].regelNummer, 80);
  EXPECT_EQ(r.processCode, 610001038);
  EXPECT_EQ(r.headerDanach.empfaengerId, "") << "a hard code stops before the enrichment";
}

// The definition data know office 2893 but list no Land at all. Read does not depend on them and
// answers 0; the lookup in process then throws, and the check run hands the message back in
// werkzeugFehler with the failed step in front.
TEST(CheckPipelineTest, ExceptionsOutOfThePlugInAreReportedNotPassedOn) {
  StandInDefdaten ohneLand = StandInDefdaten::ausText(
      R"({"finanzaemter": [{"nummer": 2893, "name": "FA"}], "laender": []})", "ohne-land.json");
  CheckEingabe e = standardEingabe(beispiel("ustva_monat.xml"));
  // The input holds only a pointer, so ohneLand has to live until the run is over.
  e.defdaten = &ohneLand;
  const CheckErgebnis r = pruefe(e);
  EXPECT_EQ(r.readCode, 0);
  EXPECT_EQ(r.werkzeugFehler, "process: Die Definitionsdaten ohne-land.json kennen das Land 28 nicht");
}

// Calls the service directly in order to pass a null list. The definition data are given, because
// process tests them first and would otherwise log the message about them instead.
TEST(CheckPipelineTest, NullResultListIsAnInternalFailure) {
  test::PluginRun run;
  plugin2::host::StandInProcessingRequest request(beispiel("ustva_monat.xml"));
  ASSERT_EQ(run.service().read(&request), 0);
  EXPECT_EQ(run.service().process(&request, &test::beispielDefdaten(), nullptr), 610001032);
  EXPECT_TRUE(run.hatZeile(4, "Interner Fehler: Es wurde keine Fehlerliste uebergeben"));
}

// Eight threads run five rounds each, 40 runs in all, and every run must give the code its
// submission gives on its own.
TEST(CheckPipelineTest, SeveralHostThreadsProcessDifferentSubmissionsAtOnce) {
  using Getter = plugin2::iface::IZelvarDataProcessingService* (*)(plugin2::iface::IPluginContext*);
  test::PluginRun run;  // one host for every thread, as a filing host has
  run.host().logger().setEnabled(0, false);
  run.host().logger().setEnabled(1, false);
  const Getter getter =
      test::pluginLibrary().function<Getter>(plugin2::host::kDataProcessingGetter);
  const std::vector<std::pair<std::string, int>> faelle = {
      {beispiel("ustva_monat.xml"), 0}, {beispiel("ustva_quartal.xml"), 0},
      {beispiel("ustva_fehlerhaft.xml"), 610001002}, {beispiel("sondervorauszahlung.xml"), 0}};
  std::atomic<int> falsch{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // The thread number is captured by value because the loop goes on changing it while threads
    // start. Everything else is captured by reference and has to outlive the threads, which the
    // joins below ensure.
    threads.emplace_back([&, t] {
      // Each thread makes its own service with its own context, since one service object may be
      // used by only one thread at a time.
      const std::unique_ptr<plugin2::iface::IZelvarDataProcessingService> service(
          getter(new plugin2::host::StandInContext()));
      for (int runde = 0; runde < 5; ++runde) {
        // Shifts the submission by thread and round: thread 3 starts with index 3 and goes on with
        // 0, 1, 2 and 3. Neighbouring threads therefore work on different submissions in the same
        // round, and five rounds take each thread through all four.
        const auto& fall = faelle[static_cast<std::size_t>((t + runde) % 4)];
        plugin2::host::StandInProcessingRequest request(
            fall.first, plugin2::host::StandInTransferDaten(
                            test::standardEingabe(fall.first).transferDaten,
                            test::standardEingabe(fall.first).transferHeader));
        // A new list for each run keeps the entries of earlier rounds out.
        plugin2::host::RecordingFehlerliste liste;
        // If read fails, process is not called and the run counts as one wrong result.
        if (service->read(&request) != 0 ||
            service->process(&request, &test::beispielDefdaten(), &liste) != fall.second) {
          ++falsch;
        }
      }
    });
  }
  // All threads must be joined before the counter is read and before the vector goes out of scope,
  // as destroying a thread that is still joinable ends the program.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(falsch.load(), 0);
}

}  // namespace
}  // namespace ivra::tvx2
