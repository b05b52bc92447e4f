// The plug-in's print operation: choosing the page description (the embedded template inflated
// in one step into a buffer of its known size) and the print of the monthly sample through the
// stand-in print engine, fixation, conditions, attendants and formatters included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/print/embedded_print_template.h"
#include "comp/ivratvx2/print/print_driver.h"
#include "comp/ivratvx2/print/print_utils.h"
#include "comp/ivratvx2/processing_info_pairs.h"
#include "comp/ivratvx2/transfer_reader.h"
#include "host/print/pdf_erstellung.h"
#include "host/print2/pdf_erstellung.h"
#include "host/stand_in_defdaten.h"
#include "host/stand_in_host.h"
#include "host/stand_in_request.h"
#include "platform/temp_folder_testutil.h"
#include "rules/xml/exml_reader.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::StandInHost;

const EmbeddedPrintTemplateTable& vorlage() { return kEmbeddedPrintTemplate; }

// A host without log lines below level 3 and without a template setting's complaint.
struct Host {
  Host() : current(host) {
    for (int level = 0; level < 3; ++level) host.logger().setEnabled(level, false);
    host.settings().setString(print2::kDruckvorlageEinstellung, "");
  }
  StandInHost host;
  plugin2::host::ScopedCurrentHost current;
};

void BM_DruckvorlageEntpacken(benchmark::State& state) {
  Host host;
  std::string seite;
  for (auto _ : state) {
    PrintUtils::getPageDescription(nullptr, vorlage().data[0], vorlage().compressedSizes[0],
                                   vorlage().plainSizes[0], seite);
    benchmark::DoNotOptimize(seite.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * vorlage().plainSizes[0]);
}
BENCHMARK(BM_DruckvorlageEntpacken);

std::string datei(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_DruckDesMonatsBeispiels(benchmark::State& state) {
  Host host;
  // A folder of this run's own: other runs on the machine write theirs.
  const testutil::TempFolder temp("ivra_druck_bench");
  const std::filesystem::path ordner = temp.path();
  plugin2::host::StandInTransferDaten transferDaten;
  transferDaten.werte().pdfDateiname = (ordner / "ustva.pdf").string();
  plugin2::host::StandInProcessingRequest request(
      datei(std::string(IVRA_SOURCE_DIR) + "/examples/ustva_monat.xml"), transferDaten);
  const zelvarrules_52_0::EXMLReader reader(true);
  if (readNutzdaten(nullptr, &request, &reader, false) != 0) {
    state.SkipWithError("the sample does not read");
    return;
  }
  auto defdaten = plugin2::host::StandInDefdaten::ausDatei(
      std::string(IVRA_SOURCE_DIR) + "/host/data/beispiel-definitionsdaten.json");
  print2::host::EngineOptionen optionen;
  optionen.betriebsmodus = "2";
  optionen.ausgabeVerzeichnis = ordner.string();
  print2::host::PdfErstellung engine(host.host.logger(), optionen);
  for (auto _ : state) {
    const int code = druckeAnfrage(nullptr, &request, &defdaten, &engine, vorlage().data[0],
                                   vorlage().compressedSizes[0], vorlage().plainSizes[0],
                                   kProcessingInfoPairs, &ustva::getERValidator());
    if (code != 0) {
      state.SkipWithError("the print failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DruckDesMonatsBeispiels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ivra::tvx2
