// runCheck drives one submission through a loaded plug-in the way the host library does: it
// makes a fresh stand-in host current, creates the data-processing service, calls read and,
// when read answers 0, process, and collects everything the host would see afterwards: both
// result codes, the result list, the transfer header, each block's field values through its
// print iterator, the host log lines and the progress reports.
//
// Every plug-in call is made inside a handler: an exception that leaves the plug-in ends the
// run and is reported with its text (werkzeugFehler), never passed on. Runs on the calling
// thread; the stand-in host it makes current is the calling thread's own, so runs on
// different threads through one loaded plug-in keep their log lines, progress reports and
// settings apart.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/plugin_library.h"
#include "host/processing_interfaces.h"
#include "host/recording_fehlerliste.h"
#include "host/recording_logger.h"
#include "host/recording_progress_reporter.h"
#include "host/stand_in_request.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

// Keys of the host settings the plug-in reads.
constexpr char kTestDatumEinstellung[] = "test.datum";
constexpr char kTraceEinstellung[] = "trace.regeln";

// Export name of the data-processing service's getter.
constexpr char kDataProcessingGetter[] = "ivra_plugin_get_dataprocessing_service_ustva";

// Result codes the tool tells apart.
constexpr int kPlausibilitaetsfehler = 610001002;
constexpr int kNurHinweise = 610001003;

struct CheckEingabe {
  std::string xml;
  TransferDatenWerte transferDaten;
  TransferHeaderWerte transferHeader;
  // Whether the print output goes to an in-memory output object.
  bool pdfAusgabe = false;
  // The host setting of the test date, as given (also empty); not set when absent.
  std::optional<std::string> testDatum;
  bool trace = false;
  // Whether the host's file-system objects work on real files (the tool) or on the stand-in's
  // in-memory table (tests that must not touch the disk).
  bool echteDateien = false;
  // Borrowed for the run; null hands the plug-in no definition data.
  iface::IDefdaten* defdaten = nullptr;
};

struct BlockWerte {
  std::string nutzdatenTicket;
  // (indexed path, value) in the order of the print iterator.
  std::vector<std::pair<std::string, std::string>> werte;
};

struct CheckErgebnis {
  // Whether read returned a code (readCode); false when the service could not be made or
  // read ended with an exception.
  bool readBeantwortet = false;
  int readCode = 0;
  bool processAufgerufen = false;
  // Whether process returned a code (processCode).
  bool processBeantwortet = false;
  int processCode = 0;
  // The code of the last plug-in call made: process when it ran, else read.
  int endCode = 0;
  // Set when a plug-in call ended with an exception or the plug-in could not be used.
  std::string werkzeugFehler;
  std::vector<FehlerlistenEintrag> eintraege;
  TransferHeaderWerte headerDanach;
  std::vector<BlockWerte> bloecke;
  LogProtokoll logZeilen;
  std::vector<ProgressReport> fortschritt;
};

IVRA_EXPORT CheckErgebnis runCheck(const PluginLibrary& library, const CheckEingabe& eingabe);

// "/A[1]/B[2]"-style path of a print identifier: every step with the matching index, the last
// step with the last index.
IVRA_EXPORT std::string druckPfad(const iface::IPrintIdentifier& identifier);

// The meaning of a result code in words (German, as the host shows it).
IVRA_EXPORT std::string bedeutung(int code);

// The meaning as a report for a person shows it: that of 610001038 also names the
// definition-data file the tax office was looked up in (when not empty).
IVRA_EXPORT std::string bedeutung(int code, const std::string& defdatenDatei);

}  // namespace ivra::plugin2::host
