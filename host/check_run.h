// runCheck drives one submission through a loaded plug-in the way the host library does: it
// makes a fresh stand-in host current, creates the data-processing service, calls read and,
// when read answers 0, process, and collects everything the host would see afterwards: both
// result codes, the result list, the transfer header, each block's field values through its
// print iterator, the host log lines and the progress reports.
//
// The blocks' values can be had two ways: copied into the result (BlockWerte, for callers
// that keep them), or walked in the plug-in's own store by a report made while the blocks
// still live (BlockAnsicht), so that a document of millions of fields is not held twice.
//
// Every plug-in call is made inside a handler: an exception that leaves the plug-in ends the
// run and is reported with its text (werkzeugFehler), never passed on. Runs on the calling
// thread; the stand-in host it makes current is the calling thread's own, so runs on
// different threads through one loaded plug-in keep their log lines, progress reports and
// settings apart.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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
  Befundliste eintraege;
  TransferHeaderWerte headerDanach;
  // Filled only by runCheck without a report.
  std::vector<BlockWerte> bloecke;
  LogProtokoll logZeilen;
  std::vector<ProgressReport> fortschritt;
};

// druckPfad appended to pfad, so that a walk over many values reuses one text.
IVRA_EXPORT void haengeDruckPfadAn(const iface::IPrintIdentifier& identifier, std::string& pfad);

// The blocks of a run as a report walks them: each block's ticket, its number of values and
// the values themselves with their paths, read from the plug-in's store on every walk. Valid
// only during the report it is handed to; one thread.
class IVRA_EXPORT BlockAnsicht {
 public:
  // No blocks.
  BlockAnsicht() = default;
  // The blocks of nutzdaten (borrowed), with the number of values of each.
  BlockAnsicht(const iface::INutzdaten* nutzdaten, std::vector<std::size_t> werteAnzahlen)
      : nutzdaten_(nutzdaten), werteAnzahlen_(std::move(werteAnzahlen)) {}

  std::size_t anzahl() const { return werteAnzahlen_.size(); }
  const std::string& nutzdatenTicket(std::size_t block) const;
  std::size_t werteAnzahl(std::size_t block) const { return werteAnzahlen_[block]; }
  // Calls f(path, value) for each value of the block in the order of its print iterator; the
  // two texts are only valid during the call.
  template <typename F>
  void fuerJedenWert(std::size_t block, F f) const {
    std::unique_ptr<iface::IPrintDatenIterator> it(
        nutzdaten_->getNutzdatenblock(block).createPrintIterator());
    std::string pfad;
    for (; it->hasNext(); it->next()) {
      pfad.clear();
      const iface::IPrintIdentifier* id = it->getPrintIdentifier();
      if (id != nullptr) haengeDruckPfadAn(*id, pfad);
      const std::string wert = it->getWert();
      f(static_cast<const std::string&>(pfad), wert);
    }
  }

 private:
  const iface::INutzdaten* nutzdaten_ = nullptr;
  std::vector<std::size_t> werteAnzahlen_;
};

// Called once in a run after read and process (and also when they failed), while the blocks
// still live. The result holds everything but bloecke by then: the codes, werkzeugFehler as
// far as it is known, the entries, the header, the log lines and the progress reports. The
// blocks were walked once before, so a failure of the plug-in while they are walked is in
// werkzeugFehler (and the view empty) before the report begins. Lines logged after the report
// and a failure of the release that follows reach only the result runCheck answers.
using BlockBericht =
    std::function<void(const CheckErgebnis& ergebnis, const BlockAnsicht& bloecke)>;

IVRA_EXPORT CheckErgebnis runCheck(const PluginLibrary& library, const CheckEingabe& eingabe,
                                   const BlockBericht& bericht);

// The same with every block's values copied into the result's bloecke.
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
