// ustva-check: the stand-in host as a command-line tool. It loads the plug-in library with
// dlopen (by default the one built beside the tool, or the one installed in lib/ beside its
// bin/) and drives it like the host library does.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "host/cli/check_command.h"
#include "host/cli/print_command.h"
#include "host/info_report.h"
#include "host/plugin_library.h"
#include "host/schemas_command.h"
#include "platform/files.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void printUsage(std::ostream& out) {
  out << "Usage: ustva-check [--plugin PATH] COMMAND\n"
         "\n"
         "Loads the UStVA 2018 check plug-in and drives it like the filing host does.\n"
         "\n"
         "Commands:\n"
         "  info       register the plug-in and print its version texts, registrations,\n"
         "             service types, processing properties and schemas\n"
         "  check      check transfer documents through the plug-in (check --help)\n"
         "  schemas --out DIR\n"
         "             write the plug-in's schemas and the host's header schemas to DIR,\n"
         "             for validating a submission with xmllint --schema\n"
         "  print      check a transfer document and print it to PDF (print --help)\n"
         "\n"
         "Options:\n"
         "  --plugin PATH  the plug-in library to load (default: " IVRA_DEFAULT_PLUGIN
         " beside this program,\n"
         "                 or in ../lib when installed)\n"
         "  --help         print this text\n";
}

// A file shipped with the tool: beside the program (the build tree), else in the folder of
// the installed layout relative to the program's folder (bin/../lib, bin/../share/...).
// When it is in neither, the path beside the program, so that messages name a place.
std::string shippedFile(const char* name, const char* installedFolder) {
  const std::string self = ivra::platform::executableFileName();
  const std::size_t slash = self.rfind('/');
  if (slash == std::string::npos) return name;
  const std::string folder = self.substr(0, slash + 1);
  const std::string beside = folder + name;
  if (ivra::platform::queryFileAttributes(beside).found) return beside;
  const std::string installed = folder + "../" + installedFolder + "/" + name;
  if (ivra::platform::queryFileAttributes(installed).found) return installed;
  return beside;
}

std::string defaultPluginPath() { return shippedFile(IVRA_DEFAULT_PLUGIN, "lib"); }

std::string defaultDefdatenPath() {
  return shippedFile(IVRA_DEFAULT_DEFDATEN, "share/ustva-check");
}

}  // namespace

int main(int argc, char** argv) {
  std::string pluginPath = defaultPluginPath();
  std::string command;
  std::vector<std::string> commandArguments;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      printUsage(std::cout);
      return kExitOk;
    }
    if (arg == "--plugin") {
      if (i + 1 >= argc) {
        std::cerr << "ustva-check: --plugin needs a path\n";
        return kExitUsage;
      }
      pluginPath = argv[++i];
    } else if (arg.rfind("--plugin=", 0) == 0) {
      pluginPath = arg.substr(std::strlen("--plugin="));
    } else if (arg == "check" && command.empty()) {
      const std::vector<std::string> rest(argv + i + 1, argv + argc);
      return ivra::plugin2::host::cli::runCheckCommand(rest, pluginPath,
                                                       defaultDefdatenPath(),
                                                       std::cin, std::cout, std::cerr);
    } else if (arg == "print" && command.empty()) {
      const std::vector<std::string> rest(argv + i + 1, argv + argc);
      return ivra::plugin2::host::cli::runPrintCommand(rest, pluginPath,
                                                       defaultDefdatenPath(),
                                                       shippedFile(IVRA_PRINT_ENGINE, "lib"),
                                                       std::cin, std::cout, std::cerr);
    } else if (!command.empty()) {
      // Everything after the command that is not a global option is the command's own.
      commandArguments.push_back(arg);
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "ustva-check: unknown option '" << arg << "'\n";
      printUsage(std::cerr);
      return kExitUsage;
    } else {
      command = arg;
    }
  }
  if (command == "info" && !commandArguments.empty()) {
    std::cerr << "ustva-check: unexpected argument '" << commandArguments.front() << "'\n";
    return kExitUsage;
  }
  if (command != "info" && command != "schemas") {
    if (command.empty()) {
      std::cerr << "ustva-check: no command given\n";
    } else {
      std::cerr << "ustva-check: unknown command '" << command << "'\n";
    }
    printUsage(std::cerr);
    return kExitUsage;
  }

  try {
    ivra::plugin2::host::PluginLibrary library(pluginPath);
    if (command == "schemas") {
      return ivra::plugin2::host::runSchemasCommand(library, commandArguments, std::cout,
                                                    std::cerr);
    }
    ivra::plugin2::host::writeInfoReport(library, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "ustva-check: " << e.what() << '\n';
    return kExitFailure;
  }
  return kExitOk;
}
