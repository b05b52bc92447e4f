// The read operation of the UStVA data-processing service over one whole transfer document, as
// the host calls it: the service made by the plug-in's getter for a stand-in host that records
// every log line (all levels on), the document in a stand-in request. Every answer is a result
// code; an exception or a crash reaching the host is a finding. A read that succeeds must hand
// the request its block list and the range of its DatenTeil inside the document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "comp/ivratvx2/plugin_entry.h"
#include "fuzz/fuzz_support.h"
#include "host/recording_logger.h"
#include "host/stand_in_context.h"
#include "host/stand_in_host.h"
#include "host/stand_in_request.h"

namespace {

using namespace ivra::plugin2;

struct Lauf {
  host::StandInHost standInHost;
  host::ScopedCurrentHost aktuell{standInHost};
  std::unique_ptr<iface::IZelvarDataProcessingService> service{
      ivra_plugin_get_dataprocessing_service_ustva(new host::StandInContext())};
  Lauf() {
    for (int level = 0; level < host::RecordingLogger::kLevelCount; ++level) {
      standInHost.logger().setEnabled(level, true);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Lauf lauf;
  const std::string xml(reinterpret_cast<const char*>(data), size);
  host::StandInProcessingRequest request(xml);
  const int code = lauf.service->read(&request);
  if (code == 0) {
    if (request.getNutzdaten() == nullptr || !request.hatDatenTeil()) std::abort();
    if (request.datenTeilOffset() + request.datenTeilLaenge() > xml.size()) std::abort();
  }
  ivra::fuzz::behalte(lauf.standInHost.logger().lines().size() + static_cast<std::size_t>(code));
  lauf.standInHost.logger().clear();
  return 0;
}
