// PdfErstellung is the stand-in host's print engine behind IPdfErstellung: a small interpreter
// of the print template (the page description) that the plug-in's print loop calls once per
// data block. It creates the template's components, fixation class and conditions by class
// name from the factory it is handed, walks the layout with the plug-in's print data, lays out
// pages of text runs and writes one PDF document (host/print/README.md describes the template
// vocabulary and the run in full).
// Any exception out of a print class is logged at level 4 and answered with a non-zero code;
// then no document is written. The logger is borrowed and must outlive the object. One object
// serves one print call at a time.
#pragma once

#include <string>
#include <vector>

#include "host/host_services.h"
#include "host/print2/pdf_erstellung.h"
#include "host/print2/variables.h"

namespace ivra::print2::host {

// Result codes of createPdf.
constexpr int kPdfOk = 0;
constexpr int kPdfVorlageUnbrauchbar = 610701001;
constexpr int kPdfKlasseUnbekannt = 610701002;
constexpr int kPdfDruckklasseFehler = 610701003;
constexpr int kPdfSchreibfehler = 610701004;
constexpr int kPdfKeineDruckdaten = 610701005;

// The engine version it publishes as "ivra.print.ivraPrintVersion".
constexpr char kEngineVersion[] = "1, 0, 0, 0";

struct EngineOptionen {
  // kPrintModeUnknown to kPrintModeDebug (or any other number, handed on as it is).
  int druckmodus = kPrintModePreview;
  // "ivra.betriebsmodus": "1" server, "2" client; "" leaves it unset.
  std::string betriebsmodus;
  // The directory documents may be written to ("" the current directory).
  std::string ausgabeVerzeichnis;
};

class PdfErstellung : public IPdfErstellung {
 public:
  PdfErstellung(plugin2::iface::IHostLogger& logger, EngineOptionen optionen);
  ~PdfErstellung() override;

  int createPdf(plugin2::iface::IProcessingRequest* request,
                plugin2::iface::IPrintDaten* printDaten, ObjectFactory& factory,
                const ProcessingInfoPairs& processingInfo, const std::string& pageDescription,
                bool several, void* reserved, bool reservedFlag) override;

  // The files written so far, in order.
  const std::vector<std::string>& writtenFiles() const { return geschrieben_; }

 private:
  plugin2::iface::IHostLogger& logger_;
  EngineOptionen optionen_;
  std::vector<std::string> geschrieben_;
};

}  // namespace ivra::print2::host
