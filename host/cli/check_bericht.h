// The readable report of one checked file, as ustva-check check prints it without --json: on
// standard output the codes the plug-in answered, each finding with its field named as a
// host names it, the receiver and each block's values after process; on standard error the
// host log lines from the chosen level. With several files every line on standard error
// names its file. Control characters of the document or the plug-in's texts are shown
// escaped, so no value can start a line of its own.
#pragma once

#include <iosfwd>
#include <string>

#include "host/check_run.h"

namespace ivra::plugin2::host::cli {

struct BerichtRahmen {
  std::string datei;
  // Set when several files are checked.
  bool dateiNennen = false;
  int logLevel = 3;
  // The definition-data file used (the meaning of 610001038 names it).
  std::string defdatenDatei;
};

// The report of a run whose blocks are shown through bloecke (r.bloecke is not read), made
// while they live.
void schreibeBericht(const BerichtRahmen& rahmen, const CheckErgebnis& r,
                     const BlockAnsicht& bloecke, std::ostream& out, std::ostream& err);

// The line on standard error for a file whose check ended with a tool failure (with --json too).
void schreibeWerkzeugFehler(const BerichtRahmen& rahmen, const std::string& fehler,
                            std::ostream& err);

}  // namespace ivra::plugin2::host::cli
