// The print command of ustva-check: reads a transfer document, runs read and process through
// the plug-in like check does and, when neither ended with a hard code, print, with the
// stand-in print engine as the PDF creation object. One PDF per data block is written, under
// the block's output file name (the PDF name given, with "_" and the ticket for several
// blocks), into the directory of that name. Answers the tool's exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ivra::plugin2::host::cli {

// Exit statuses of the print command.
constexpr int kExitGedruckt = 0;
constexpr int kExitNichtGedruckt = 2;
constexpr int kExitDruckWerkzeugfehler = 3;
constexpr int kExitDruckAufruf = 64;

// args: everything after the word "print". druckModulPfad: the print-engine module
// (host/print/engine_module.h), loaded only here.
int runPrintCommand(const std::vector<std::string>& args, const std::string& defaultPlugin,
                    const std::string& defaultDefdaten, const std::string& druckModulPfad,
                    std::istream& in, std::ostream& out, std::ostream& err);

void printPrintUsage(std::ostream& out, const std::string& defaultDefdaten);

}  // namespace ivra::plugin2::host::cli
