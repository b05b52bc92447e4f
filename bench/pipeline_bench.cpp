// Cost of reading and processing the sample monthly advance return (examples/ustva_monat.xml)
// through the data-processing service, in process, beside a bare Xerces SAX parse of the same
// transfer-document bytes with a handler that does nothing. The stand-in host logs at level 2
// and above, as a host does by default; the sample definition data are used.
// BM_ReadProcessZuSax measures both in one run, alternately, and reports the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "comp/ivratvx2/data_processing_service.h"
#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/print/embedded_print_template.h"
#include "comp/ivratvx2/processing_info_pairs.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_context.h"
#include "host/stand_in_defdaten.h"
#include "host/stand_in_host.h"
#include "host/stand_in_request.h"
#include "rules/xml/sax_parser.h"

namespace ivra::tvx2 {
namespace {

using namespace plugin2::host;

std::string datei(const std::string& relativ) {
  const std::string pfad = std::string(IVRA_SOURCE_DIR) + "/" + relativ;
  std::ifstream in(pfad, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + pfad);
  std::ostringstream inhalt;
  inhalt << in.rdbuf();
  return inhalt.str();
}

const std::string& transfer() {
  static const std::string text = datei("examples/ustva_monat.xml");
  return text;
}

StandInDefdaten& defdaten() {
  static StandInDefdaten d = StandInDefdaten::ausText(
      datei("host/data/beispiel-definitionsdaten.json"), "beispiel-definitionsdaten.json");
  return d;
}

TransferHeaderWerte header() {
  TransferHeaderWerte h;
  h.herstellerId = "74931";
  h.testmerker = "700000004";
  return h;
}

TransferDatenWerte daten() {
  TransferDatenWerte d;
  d.testfall = true;
  return d;
}

// A host as a filing host runs by default: lines below level 2 are not written.
struct Host {
  Host() : current(host) {
    host.logger().setEnabled(0, false);
    host.logger().setEnabled(1, false);
  }
  StandInHost host;
  ScopedCurrentHost current;
};

int leseUndPruefe(ustva::UStVADataProcessingService& service, const std::string& xml) {
  StandInProcessingRequest request(xml, StandInTransferDaten(daten(), header()));
  RecordingFehlerliste fehlerliste;
  const int read = service.read(&request);
  if (read != 0) return read;
  return service.process(&request, &defdaten(), &fehlerliste);
}

bool saxParse(const std::string& xml) {
  xercesc::DefaultHandler handler;
  zelvarrules_52_0::SaxParser parser(handler);
  const xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                                          u"");
  return parser.parse(quelle).empty();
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
  ustva::UStVADataProcessingService service(
      ustva::getERValidator(), kEmbeddedPrintTemplate.data[0],
      kEmbeddedPrintTemplate.compressedSizes[0], kEmbeddedPrintTemplate.plainSizes[0],
      kProcessingInfoPairs, new StandInContext());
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
  ustva::UStVADataProcessingService service(
      ustva::getERValidator(), kEmbeddedPrintTemplate.data[0],
      kEmbeddedPrintTemplate.compressedSizes[0], kEmbeddedPrintTemplate.plainSizes[0],
      kProcessingInfoPairs, new StandInContext());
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
  ustva::UStVADataProcessingService service(
      ustva::getERValidator(), kEmbeddedPrintTemplate.data[0],
      kEmbeddedPrintTemplate.compressedSizes[0], kEmbeddedPrintTemplate.plainSizes[0],
      kProcessingInfoPairs, new StandInContext());
  const std::string& xml = transfer();
  for (auto _ : state) {
    StandInProcessingRequest request(xml, StandInTransferDaten(daten(), header()));
    benchmark::DoNotOptimize(service.read(&request));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_Read);

}  // namespace
}  // namespace ivra::tvx2

namespace ivra::tvx2 {
namespace {

// The sample with its one block repeated, each with a ticket of its own.
std::string mitBloecken(int anzahl) {
  const std::string& doc = transfer();
  const std::size_t start = doc.find("<Nutzdatenblock>");
  const std::size_t ende = doc.find("</Nutzdatenblock>") + std::string("</Nutzdatenblock>").size();
  const std::string block = doc.substr(start, ende - start);
  const std::string ticket = "<NutzdatenTicket>1</NutzdatenTicket>";
  std::string bloecke;
  for (int i = 1; i <= anzahl; ++i) {
    std::string b = block;
    b.replace(b.find(ticket), ticket.size(),
              "<NutzdatenTicket>" + std::to_string(i) + "</NutzdatenTicket>");
    bloecke += b;
  }
  return doc.substr(0, start) + bloecke + doc.substr(ende);
}

// One submission of 1,000 blocks against 1,000 submissions of one block, in one run.
void BM_TausendBloeckeZuTausendEinzelnen(benchmark::State& state) {
  using Uhr = std::chrono::steady_clock;
  Host host;
  ustva::UStVADataProcessingService service(
      ustva::getERValidator(), kEmbeddedPrintTemplate.data[0],
      kEmbeddedPrintTemplate.compressedSizes[0], kEmbeddedPrintTemplate.plainSizes[0],
      kProcessingInfoPairs, new StandInContext());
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
  // It keeps only warnings and errors here, so that its record does not grow with the run.
  static Host host;
  if (state.thread_index() == 0) host.host.logger().setEnabled(2, false);
  ustva::UStVADataProcessingService service(
      ustva::getERValidator(), kEmbeddedPrintTemplate.data[0],
      kEmbeddedPrintTemplate.compressedSizes[0], kEmbeddedPrintTemplate.plainSizes[0],
      kProcessingInfoPairs, new StandInContext());
  const std::string& xml = transfer();
  for (auto _ : state) benchmark::DoNotOptimize(leseUndPruefe(service, xml));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParalleleUebermittlungen)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
}  // namespace ivra::tvx2
