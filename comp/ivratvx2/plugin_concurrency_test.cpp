// One loaded plug-in driven from many host threads at once. Every thread reads and processes
// its own submissions (valid and faulty, with and without a test date) through the services;
// every outcome must equal the outcome of the same submission checked alone. The threads start
// together on a fresh process's first plug-in call, so the set-up done on first use (the
// validator, the form's meta data, the error catalogue, the pattern cache, the verifiers, the
// permitted-character automaton, the logger factory) is raced as well. Run under
// ThreadSanitizer by scripts/test.sh --tsan.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "comp/ivratvx2/plugin_run_testutil.h"
#include "host/check_jobs.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::CheckEingabe;
using plugin2::host::CheckErgebnis;

constexpr int kThreads = 16;
constexpr int kRundenJeThread = 3;

// Everything the host sees of a run, as one text.
std::string beschreibe(const CheckErgebnis& r) {
  std::ostringstream out;
  out << "read " << r.readCode << " process " << r.processAufgerufen << '/' << r.processCode
      << " end " << r.endCode << " fehler '" << r.werkzeugFehler << "'\n";
  for (const auto& e : r.eintraege) {
    out << "eintrag " << e.art << ' ' << e.regelNummer;
    for (const auto& w : e.werte.texte) out << " " << w.first << "=" << w.second;
    for (const auto& c : e.werte.containerWerte) out << " [" << c.first << "=" << c.second << "]";
    out << '\n';
  }
  const auto& h = r.headerDanach;
  out << "header " << h.datenart << ' ' << h.herstellerId << ' ' << h.testmerker << ' '
      << h.empfaenger << ' ' << h.empfaengerId << '\n';
  for (const auto& b : r.bloecke) {
    out << "block " << b.nutzdatenTicket << '\n';
    for (const auto& w : b.werte) out << "  " << w.first << '=' << w.second << '\n';
  }
  for (const auto& z : r.logZeilen) out << "log " << z.first << ' ' << z.second << '\n';
  for (const auto& p : r.fortschritt) {
    out << "progress " << p.phase << ' ' << p.current << '/' << p.total << '\n';
  }
  return out.str();
}

struct Fall {
  std::string name;
  CheckEingabe eingabe;
};

// Valid and faulty submissions, with and without a test date, and some the read refuses.
std::vector<Fall> faelle() {
  std::vector<Fall> result;
  for (const char* name : {"ustva_monat.xml", "ustva_quartal.xml", "ustva_fehlerhaft.xml",
                           "dauerfristverlaengerung.xml", "sondervorauszahlung.xml"}) {
    const std::string xml = test::beispiel(name);
    result.push_back({name, test::standardEingabe(xml)});
    Fall datum{std::string(name) + " with a test date", test::standardEingabe(xml)};
    datum.eingabe.testDatum = "20180615120000";
    result.push_back(datum);
    Fall fremd{std::string(name) + " of another manufacturer", test::standardEingabe(xml)};
    fremd.eingabe.transferHeader.herstellerId = "12345";
    result.push_back(fremd);
  }
  const std::string monat = test::beispiel("ustva_monat.xml");
  Fall echt{"test date in a real case", test::standardEingabe(monat)};
  echt.eingabe.testDatum = "20180615120000";
  echt.eingabe.transferDaten.testfall = false;
  result.push_back(echt);
  Fall ohneZeit{"test date without time", test::standardEingabe(monat)};
  ohneZeit.eingabe.testDatum = "20180615";
  result.push_back(ohneZeit);
  result.push_back({"bad amount", test::standardEingabe(test::ersetze(
                                      monat, "<Kz83>1249.50</Kz83>", "<Kz83>12x9,5</Kz83>"))});
  result.push_back({"bad manufacturer field", test::standardEingabe(test::ersetze(
                                                  monat, "<Kz09>74931</Kz09>", "<Kz09>7€</Kz09>"))});
  result.push_back(
      {"no DatenTeil", test::standardEingabe(test::ersetze(
                           test::ersetze(monat, "<DatenTeil>", "<X>"), "</DatenTeil>", "</X>"))});
  result.push_back({"truncated", test::standardEingabe(monat.substr(0, monat.size() / 2))});
  Fall ohneDefdaten{"no definition data", test::standardEingabe(monat)};
  ohneDefdaten.eingabe.defdaten = nullptr;
  result.push_back(ohneDefdaten);
  return result;
}

TEST(PluginConcurrencyTest, SixteenThreadsEachGetTheOutcomeOfTheirSubmissionCheckedAlone) {
  const std::vector<Fall> alle = faelle();

  // All threads wait at the gate, then make their first plug-in calls together.
  std::mutex mutex;
  std::condition_variable tor;
  int wartend = 0;
  bool offen = false;
  std::vector<std::vector<std::pair<std::size_t, std::string>>> gesehen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      {
        std::unique_lock<std::mutex> lock(mutex);
        ++wartend;
        tor.notify_all();
        tor.wait(lock, [&] { return offen; });
      }
      // Each thread starts at another submission and runs through several of them.
      for (int runde = 0; runde < kRundenJeThread; ++runde) {
        const std::size_t i = (static_cast<std::size_t>(t) * 7 + runde * 5) % alle.size();
        gesehen[t].emplace_back(i, beschreibe(test::pruefe(alle[i].eingabe)));
      }
    });
  }
  {
    std::unique_lock<std::mutex> lock(mutex);
    tor.wait(lock, [&] { return wartend == kThreads; });
    offen = true;
  }
  tor.notify_all();
  for (std::thread& t : threads) t.join();

  std::vector<std::string> allein;
  for (const Fall& f : alle) allein.push_back(beschreibe(test::pruefe(f.eingabe)));
  std::vector<bool> geprueft(alle.size(), false);
  for (int t = 0; t < kThreads; ++t) {
    for (const auto& [i, text] : gesehen[t]) {
      geprueft[i] = true;
      EXPECT_EQ(text, allein[i]) << alle[i].name << " on thread " << t;
    }
  }
  for (std::size_t i = 0; i < alle.size(); ++i) {
    EXPECT_TRUE(geprueft[i]) << alle[i].name << " was not run concurrently";
  }
  // The cases differ in what they give, so mixing them up between threads would show.
  EXPECT_NE(allein[0], allein[2]);
  EXPECT_NE(allein[0], allein[1]);
}

TEST(PluginConcurrencyTest, BatchOfManyRunsWritesEachRunsTextInOrder) {
  const std::vector<Fall> alle = faelle();
  std::vector<std::string> allein;
  for (const Fall& f : alle) allein.push_back(beschreibe(test::pruefe(f.eingabe)));
  constexpr std::size_t kLaeufe = 96;
  std::string erwartet;
  for (std::size_t i = 0; i < kLaeufe; ++i) {
    erwartet += "Lauf " + std::to_string(i) + "\n" + allein[i % alle.size()];
  }
  for (const unsigned jobs : {1u, 4u, 16u}) {
    // Both streams into one, so that the order between them shows as well.
    std::ostringstream beide;
    plugin2::host::Stapellauf stapel;
    stapel.anzahl = kLaeufe;
    stapel.jobs = jobs;
    stapel.lauf = [&](std::size_t i, plugin2::host::LaufAusgabe& a) {
      a.err() << "Lauf " << i << '\n';
      a.out() << beschreibe(test::pruefe(alle[i % alle.size()].eingabe));
    };
    stapel.fehlschlag = [](std::size_t, const std::string& fehler, plugin2::host::LaufAusgabe&) {
      ADD_FAILURE() << fehler;
    };
    plugin2::host::runInOrder(stapel, beide, beide);
    EXPECT_EQ(beide.str(), erwartet) << jobs << " jobs";
  }
}

}  // namespace
}  // namespace ivra::tvx2
