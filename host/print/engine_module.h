// The print engine as a module of its own: a shared library that ustva-check loads with
// dlopen only when it prints, so that its other commands do not load cairo, fontconfig and
// the libraries they bring. The module exports two functions of C linkage, looked up by the
// names below: one makes an engine, the other gives back the font caches (releaseFontCaches)
// when no engine is alive any more. Everything the module hands out must be released before
// it is unloaded.
#pragma once

#include <string>
#include <vector>

#include "host/host_services.h"
#include "host/print/pdf_erstellung.h"
#include "host/print2/pdf_erstellung.h"

namespace ivra::print2::host {

// One engine of the module. One object serves one print call at a time.
class PrintEngine {
 public:
  virtual ~PrintEngine() = default;
  // The PDF creation object the plug-in's print is handed.
  virtual IPdfErstellung& pdfErstellung() = 0;
  // The files written so far, in order.
  virtual std::vector<std::string> writtenFiles() const = 0;
};

// A new engine that logs to the logger (borrowed; it must outlive the engine), owned by the
// caller. Answers null only when no engine could be made.
constexpr char kPrintEngineFactory[] = "ivra_print_engine_create";
using PrintEngineFactory = PrintEngine* (*)(plugin2::iface::IHostLogger* logger,
                                            const EngineOptionen* optionen);

constexpr char kReleaseFontCachesFunction[] = "ivra_print_engine_release_font_caches";
using ReleaseFontCachesFunction = void (*)();

}  // namespace ivra::print2::host
