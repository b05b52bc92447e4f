// Many checks at once: the runs of a list of items (the files of one ustva-check check) are
// spread over a number of worker threads, all driving the one loaded plug-in, and the text
// each run writes reaches the batch's two output streams in the order of the list.
//
// Each worker formats its own run's text. The run whose turn it is (all before it written)
// writes straight through to the streams, while its worker still walks the plug-in's store,
// so a huge document is never held as text; a run ahead of its turn writes into a buffer of
// its own, written as a whole when its turn comes. Only a few runs per worker are in flight
// (taken and not yet written): a worker waits before taking the next item, so that memory
// stays flat in the number of items. At any time one thread at most writes to the streams.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/visibility.h"

namespace ivra::plugin2::host {

// Runs in flight per worker: item i is taken only once item i - workers * kLaeufeJeArbeiter is
// written. Enough that a worker rarely waits for the turn of an earlier run, few enough that
// a batch of a million files holds no more than a handful of results.
inline constexpr std::size_t kLaeufeJeArbeiter = 4;

// The number of worker threads used when none is asked for: the processor's cores (at
// least 1).
IVRA_EXPORT unsigned standardJobs();

// Where one run writes: its standard output and standard error. Between the two, and within
// each, the order of the writes is kept. Belongs to the run's worker for the run.
class IVRA_EXPORT LaufAusgabe {
 public:
  virtual ~LaufAusgabe();
  virtual std::ostream& out() = 0;
  virtual std::ostream& err() = 0;
};

struct Stapellauf {
  std::size_t anzahl = 0;
  // Worker threads: min(jobs, anzahl), at least one.
  unsigned jobs = 1;
  // Runs item i and writes its text.
  std::function<void(std::size_t i, LaufAusgabe& ausgabe)> lauf;
  // Writes the failure of item i whose run ended with an exception (its text), after what
  // the run wrote before it.
  std::function<void(std::size_t i, const std::string& fehler, LaufAusgabe& ausgabe)> fehlschlag;
  // Called on the writing thread once item i's text is written in full (for a check of the
  // streams); an exception from it ends the batch. May be empty.
  std::function<void(std::size_t i)> geschrieben;
};

// Runs the batch on its worker threads and returns when every item is written. An exception
// that leaves geschrieben or fehlschlag ends the batch: no later item is written, the workers
// finish the run they are in and stop, and the exception is passed on.
IVRA_EXPORT void runInOrder(const Stapellauf& stapel, std::ostream& out, std::ostream& err);

}  // namespace ivra::plugin2::host
