// 1,000 sample submissions checked through the plug-in library loaded with dlopen, as
// ustva-check check does it: on 1, 2, 4 and 8 worker threads, each run with a stand-in host of
// its own thread, results handed back in order. The submissions cycle through the samples of
// examples/ (valid and faulty). Compare the wall-clock times for the speed-up.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/check_jobs.h"
#include "host/check_run.h"
#include "host/plugin_library.h"
#include "host/stand_in_defdaten.h"

namespace ivra::plugin2::host {
namespace {

std::string datei(const std::string& relativ) {
  const std::string pfad = std::string(IVRA_SOURCE_DIR) + "/" + relativ;
  std::ifstream in(pfad, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + pfad);
  std::ostringstream inhalt;
  inhalt << in.rdbuf();
  return inhalt.str();
}

constexpr std::size_t kEinreichungen = 1000;

struct Stapel {
  Stapel()
      : library(IVRA_PLUGIN_FILE),
        defdaten(StandInDefdaten::ausText(datei("host/data/beispiel-definitionsdaten.json"),
                                          "beispiel-definitionsdaten.json")) {
    std::vector<std::string> beispiele;
    for (const char* name : {"ustva_monat.xml", "ustva_quartal.xml", "ustva_fehlerhaft.xml",
                             "dauerfristverlaengerung.xml", "sondervorauszahlung.xml"}) {
      beispiele.push_back(datei(std::string("examples/") + name));
    }
    for (std::size_t i = 0; i < kEinreichungen; ++i) {
      CheckEingabe e;
      e.xml = beispiele[i % beispiele.size()];
      e.transferHeader.herstellerId = "74931";
      e.transferHeader.testmerker = "700000004";
      e.transferDaten.testfall = true;
      e.defdaten = &defdaten;
      eingaben.push_back(std::move(e));
    }
  }
  PluginLibrary library;
  StandInDefdaten defdaten;
  std::vector<CheckEingabe> eingaben;
};

Stapel& stapel() {
  static Stapel s;
  return s;
}

void BM_TausendEinreichungen(benchmark::State& state) {
  Stapel& s = stapel();
  const auto jobs = static_cast<unsigned>(state.range(0));
  std::size_t befunde = 0;
  for (auto _ : state) {
    befunde = 0;
    runInOrder(
        s.eingaben.size(), jobs, [&](std::size_t i) { return runCheck(s.library, s.eingaben[i]); },
        [&](std::size_t, CheckErgebnis& r) {
          if (!r.werkzeugFehler.empty()) throw std::runtime_error(r.werkzeugFehler);
          if (r.endCode != 0) ++befunde;
        });
  }
  if (befunde != kEinreichungen / 5) state.SkipWithError("unexpected number of faulty outcomes");
  state.counters["submissions_per_s"] = benchmark::Counter(
      static_cast<double>(kEinreichungen * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TausendEinreichungen)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace ivra::plugin2::host
