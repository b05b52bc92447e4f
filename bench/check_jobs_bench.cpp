// 1,000 sample submissions checked through the plug-in library loaded with dlopen, as
// ustva-check check does it: on 1, 2, 4 and 8 worker threads, each run with a stand-in host of
// its own thread, each worker writing its run's line and the lines reaching one stream in order.
// The submissions cycle through the samples of examples/ (valid and faulty). Compare the
// wall-clock times for the speed-up; the tool's own figure over 20,000 files is made by
// scripts/stapel.sh.
#include <benchmark/benchmark.h>

#include <atomic>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_dateien.h"
#include "host/check_jobs.h"
#include "host/check_run.h"
#include "host/plugin_library.h"
#include "host/stand_in_defdaten.h"

namespace ivra::plugin2::host {
namespace {

constexpr std::size_t kEinreichungen = 1000;

struct Stapel {
  Stapel()
      : library(IVRA_PLUGIN_FILE),
        defdaten(StandInDefdaten::ausText(
            ivra::bench::quellDatei("host/data/beispiel-definitionsdaten.json"),
            "beispiel-definitionsdaten.json")) {
    std::vector<std::string> beispiele;
    for (const char* name : {"ustva_monat.xml", "ustva_quartal.xml", "ustva_fehlerhaft.xml",
                             "dauerfristverlaengerung.xml", "sondervorauszahlung.xml"}) {
      beispiele.push_back(ivra::bench::quellDatei(std::string("examples/") + name));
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
  std::atomic<std::size_t> befunde{0};
  Stapellauf auftrag;
  auftrag.anzahl = s.eingaben.size();
  auftrag.jobs = jobs;
  auftrag.lauf = [&](std::size_t i, LaufAusgabe& ausgabe) {
    const CheckErgebnis r = runCheck(
        s.library, s.eingaben[i], [&](const CheckErgebnis& e, const BlockAnsicht& bloecke) {
          ausgabe.out() << i << ' ' << e.endCode << ' ' << e.eintraege.size() << ' '
                        << bloecke.anzahl() << '\n';
        });
    if (!r.werkzeugFehler.empty()) throw std::runtime_error(r.werkzeugFehler);
    if (r.endCode != 0) ++befunde;
  };
  auftrag.fehlschlag = [](std::size_t, const std::string& fehler, LaufAusgabe&) {
    throw std::runtime_error(fehler);
  };
  for (auto _ : state) {
    befunde = 0;
    std::ostringstream out;
    runInOrder(auftrag, out, out);
    benchmark::DoNotOptimize(out.str());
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
