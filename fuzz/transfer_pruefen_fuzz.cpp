// A whole submission through the UStVA data-processing service: the read of the transfer
// document and, when it succeeds, the process of its blocks with the sample definition data
// and a recording result list, as a test case with the samples' transfer header. Every
// answer is a result code; an exception or a crash reaching the host is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "comp/ivratvx2/plugin_entry.h"
#include "fuzz/fuzz_support.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_context.h"
#include "host/stand_in_defdaten.h"
#include "host/stand_in_host.h"
#include "host/stand_in_request.h"

namespace {

using namespace ivra::plugin2;

struct Lauf {
  host::StandInHost standInHost;
  host::ScopedCurrentHost aktuell{standInHost};
  host::StandInDefdaten defdaten = host::StandInDefdaten::ausDatei(
      std::string(IVRA_SOURCE_DIR) + "/host/data/beispiel-definitionsdaten.json");
  std::unique_ptr<iface::IZelvarDataProcessingService> service{
      ivra_plugin_get_dataprocessing_service_ustva(new host::StandInContext())};
};

host::StandInProcessingRequest anfrage(const std::string& xml) {
  host::TransferDatenWerte daten;
  daten.testfall = true;
  host::TransferHeaderWerte header;
  header.herstellerId = "74931";
  header.testmerker = "700000004";
  return host::StandInProcessingRequest(xml, host::StandInTransferDaten(daten, header));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Lauf lauf;
  const std::string xml(reinterpret_cast<const char*>(data), size);
  host::StandInProcessingRequest request = anfrage(xml);
  int code = lauf.service->read(&request);
  if (code == 0) {
    host::RecordingFehlerliste fehlerliste;
    code = lauf.service->process(&request, &lauf.defdaten, &fehlerliste);
  }
  ivra::fuzz::behalte(static_cast<std::size_t>(code));
  lauf.standInHost.logger().clear();
  return 0;
}
