// Cost of reading and processing the sample monthly advance return (examples/ustva_monat.xml)
// through the data-processing service, in process, beside a bare Xerces SAX parse of the same
// transfer-document bytes with a handler that does nothing. The stand-in host logs at level 2
// and above, as a host does by default; the sample definition data are used.
// BM_ReadProcessZuSax measures both in one run, alternately, and reports the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_dateien.h"
#include "bench/bench_lauf.h"
#include "comp/ivratvx2/data_processing_service.h"
#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/print/embedded_print_template.h"
#include "comp/ivratvx2/processing_info_pairs.h"
#include "host/stand_in_context.h"
#include "host/stand_in_request.h"

namespace ivra::tvx2 {
namespace {

using namespace plugin2::host;

const std::string& transfer() { return ivra::bench::monatsBeispiel(); }

using Host = ivra::bench::LaufHost;
using ivra::bench::leseUndPruefe;
using ivra::bench::mitBloecken;

// The plug-in's service over the form's validator and the embedded print template.
ustva::UStVADataProcessingService dienst() {
  return ustva::UStVADataProcessingService(ustva::getERValidator(), kEmbeddedPrintTemplate.data[0],
                                           kEmbeddedPrintTemplate.compressedSizes[0],
                                           kEmbeddedPrintTemplate.plainSizes[0],
                                           kProcessingInfoPairs, new StandInContext());
}

bool saxParse(const std::string& xml) {
  return ivra::bench::saxParseOhneHandlerArbeit(xml).empty();
}

void BM_SaxParseTransfer(benchmark::State& state) {
  const std::string& xml = transfer();
  for (auto _ : state) {
    if (!saxParse(xml)) state.SkipWithError("parse failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_SaxParseTransfer);

void BM_ReadProcess(benchmark::State& state) {
  Host host;
  ustva::UStVADataProcessingService service = dienst();
  const std::string& xml = transfer();
  if (leseUndPruefe(service, xml) != 0) state.SkipWithError("the sample does not check clean");
  for (auto _ : state) benchmark::DoNotOptimize(leseUndPruefe(service, xml));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ReadProcess);

// Both in one run, alternately, so that the ratio is measured under the same conditions.
void BM_ReadProcessZuSax(benchmark::State& state) {
  using Uhr = std::chrono::steady_clock;
  Host host;
  ustva::UStVADataProcessingService service = dienst();
  const std::string& xml = transfer();
  if (leseUndPruefe(service, xml) != 0) state.SkipWithError("the sample does not check clean");
  Uhr::duration sax{};
  Uhr::duration pipeline{};
  for (auto _ : state) {
    const auto t0 = Uhr::now();
    benchmark::DoNotOptimize(saxParse(xml));
    const auto t1 = Uhr::now();
    benchmark::DoNotOptimize(leseUndPruefe(service, xml));
    const auto t2 = Uhr::now();
    sax += t1 - t0;
    pipeline += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["sax_us"] = std::chrono::duration<double, std::micro>(sax).count() / n;
  state.counters["read_process_us"] =
      std::chrono::duration<double, std::micro>(pipeline).count() / n;
  state.counters["ratio"] =
      std::chrono::duration<double>(pipeline).count() / std::chrono::duration<double>(sax).count();
}
BENCHMARK(BM_ReadProcessZuSax);

}  // namespace
}  // namespace ivra::tvx2

namespace ivra::tvx2 {
namespace {

// The read alone: the transfer document's result set, the header fields and the E-XML read of
// the payload into the block.
void BM_Read(benchmark::State& state) {
  Host host;
  ustva::UStVADataProcessingService service = dienst();
  const std::string& xml = transfer();
  for (auto _ : state) {
    StandInProcessingRequest request(
        xml, StandInTransferDaten(ivra::bench::testDaten(), ivra::bench::testHeader()));
    benchmark::DoNotOptimize(service.read(&request));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_Read);

}  // namespace
}  // namespace ivra::tvx2

namespace ivra::tvx2 {
namespace {

// One submission of 1,000 blocks against 1,000 submissions of one block, in one run.
void BM_TausendBloeckeZuTausendEinzelnen(benchmark::State& state) {
  using Uhr = std::chrono::steady_clock;
  Host host;
  ustva::UStVADataProcessingService service = dienst();
  const std::string gross = mitBloecken(1000);
  const std::string& einzeln = transfer();
  if (leseUndPruefe(service, gross) != 0) state.SkipWithError("1,000 blocks do not check clean");
  Uhr::duration einmal{};
  Uhr::duration tausendmal{};
  for (auto _ : state) {
    const auto t0 = Uhr::now();
    benchmark::DoNotOptimize(leseUndPruefe(service, gross));
    const auto t1 = Uhr::now();
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(leseUndPruefe(service, einzeln));
    const auto t2 = Uhr::now();
    einmal += t1 - t0;
    tausendmal += t2 - t1;
  }
  state.counters["ratio"] =
      std::chrono::duration<double>(einmal).count() / std::chrono::duration<double>(tausendmal).count();
}
BENCHMARK(BM_TausendBloeckeZuTausendEinzelnen)->Iterations(3)->Unit(benchmark::kMillisecond);

// Different submissions on several threads at once, each with its own service; compare the
// items per second of 1 and 8 threads.
void BM_ParalleleUebermittlungen(benchmark::State& state) {
  // One host for the whole program: the host is process-wide, and every thread logs to it.
  // It keeps only warnings and errors here and no progress, so that its record does not grow
  // with the run and the threads do not queue on its locks.
  static Host host;
  if (state.thread_index() == 0) {
    host.host.logger().setEnabled(2, false);
    host.host.progress().setRecording(false);
  }
  ustva::UStVADataProcessingService service = dienst();
  const std::string& xml = transfer();
  for (auto _ : state) benchmark::DoNotOptimize(leseUndPruefe(service, xml));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParalleleUebermittlungen)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
}  // namespace ivra::tvx2
