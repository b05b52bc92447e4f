// The check command of ustva-check: reads a transfer document, takes the transfer-header
// values from its TransferHeader element (options override them), loads the definition data,
// runs read and process through the plug-in (runCheck) and prints the outcome, as JSON or as a
// readable report. Answers the tool's exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ivra::plugin2::host::cli {

// Exit statuses of the tool.
constexpr int kExitOhneBefund = 0;
constexpr int kExitBefunde = 1;
constexpr int kExitPluginCode = 2;
constexpr int kExitWerkzeugfehler = 3;
constexpr int kExitAufruf = 64;

// args: everything after the word "check". defaultPlugin and defaultDefdaten: the plug-in and
// the definition data used when no option names others.
int runCheckCommand(const std::vector<std::string>& args, const std::string& defaultPlugin,
                    const std::string& defaultDefdaten, std::istream& in, std::ostream& out,
                    std::ostream& err);

void printCheckUsage(std::ostream& out, const std::string& defaultDefdaten);

}  // namespace ivra::plugin2::host::cli
