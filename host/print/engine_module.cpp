// The exported entry points of the print-engine module (host/print/engine_module.h).
#include "host/print/engine_module.h"

#include <exception>

#include "host/print/page_layout.h"
#include "platform/visibility.h"

namespace ivra::print2::host {
namespace {

class ModulEngine final : public PrintEngine {
 public:
  ModulEngine(plugin2::iface::IHostLogger& logger, const EngineOptionen& optionen)
      : engine_(logger, optionen) {}
  IPdfErstellung& pdfErstellung() override { return engine_; }
  std::vector<std::string> writtenFiles() const override { return engine_.writtenFiles(); }

 private:
  PdfErstellung engine_;
};

}  // namespace
}  // namespace ivra::print2::host

// A C entry point lets no exception out: a failure is answered with null.
extern "C" IVRA_EXPORT ivra::print2::host::PrintEngine* ivra_print_engine_create(
    ivra::plugin2::iface::IHostLogger* logger, const ivra::print2::host::EngineOptionen* optionen) {
  if (logger == nullptr || optionen == nullptr) return nullptr;
  try {
    return new ivra::print2::host::ModulEngine(*logger, *optionen);
  } catch (const std::exception&) {
    return nullptr;
  }
}

extern "C" IVRA_EXPORT void ivra_print_engine_release_font_caches() {
  ivra::print2::host::releaseFontCaches();
}
