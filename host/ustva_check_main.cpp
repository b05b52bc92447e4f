// ustva-check: the stand-in host as a command-line tool. It loads the plug-in library with
// dlopen (by default the one built beside the tool, or the one installed in lib/ beside its
// bin/) and drives it like the host library does.
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/cli/check_command.h"
#include "host/cli/optionen_leser.h"
#include "host/cli/print_command.h"
#include "host/cli/standardausgabe.h"
#include "host/info_report.h"
#include "host/plugin_exports.h"
#include "host/plugin_library.h"
#include "host/recording_registry.h"
#include "host/schemas_command.h"
#include "platform/files.h"

namespace {

namespace cli = ivra::plugin2::host::cli;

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
         "  --version      print the version of this program and the plug-in's version texts\n"
         "  --help         print this text\n"
         "  --             ends the options\n"
         "\n"
         "Exit status: 0 success (check: no findings); 1 check: plausibility errors or\n"
         "hints; 2 check: any other code of the plug-in, print: not printed; 3 the tool\n"
         "failed (plug-in not loadable, unreadable input, a file or standard output not\n"
         "written); 64 usage error.\n";
}

// A file shipped with the tool: beside the program (the build tree), else in the folder of
// the installed layout relative to the program's folder (bin/../lib, bin/../share/...).
// When it is in neither, the path beside the program, so that messages name a place.
std::string shippedFile(const char* name, const char* installedFolder) {
  const std::string self = ivra::platform::executableFileName();
  const std::size_t slash = self.rfind('/');
  // Without a folder in the program's path there is no place to search, so the bare name is handed
  // on.
  if (slash == std::string::npos) return name;
  // slash + 1 keeps the slash: /opt/x/bin/ustva-check gives /opt/x/bin/, so with lib the second
  // try is /opt/x/bin/../lib/ plus the name.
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

// The status of a command that wrote to standard output: a failed write makes it a tool
// failure.
int afterOutput(int status) {
  // A write error replaces whatever status the command had, even success, since a script would
  // otherwise take cut-off output for complete.
  const std::string failure = cli::schreibfehler(std::cout);
  if (failure.empty()) return status;
  std::cerr << "ustva-check: cannot write standard output: " << failure << '\n';
  return cli::kExitWerkzeugfehler;
}

// The tool's version and the three version texts the plug-in's entry function registers
// (the tool's version also when the plug-in cannot be loaded).
void writeVersions(const std::string& pluginPath, std::ostream& out) {
  out << "ustva-check " IVRA_TOOL_VERSION "\n";
  const ivra::plugin2::host::PluginLibrary library(pluginPath);
  const auto initialize = library.function<ivra::plugin2::iface::InitializeFunc>(
      ivra::plugin2::iface::kInitializeExportName);
  ivra::plugin2::host::RecordingRegistry registry;
  // A false answer becomes an exception, which main reports and turns into the tool-failure
  // status.
  if (!initialize(&registry)) {
    throw std::runtime_error(std::string(ivra::plugin2::iface::kInitializeExportName) +
                             " returned false");
  }
  for (const ivra::plugin2::host::RecordedVersions& versions : registry.versions()) {
    out << "plug-in product version: " << versions.productVersion << '\n'
        << "plug-in file version: " << versions.fileVersion << '\n'
        << "plug-in major version: " << versions.majorVersion << '\n';
  }
}

}  // namespace

// Reads the arguments in two stages: options before the command are handled first, then check and
// print receive the remaining arguments unparsed, while info and schemas get a second pass over
// them here. The default plug-in path is set at the start and --plugin replaces it; in these two
// loops the last one given counts.
int main(int argc, char** argv) {
  cli::halteStandardkanaele();
  std::string pluginPath = defaultPluginPath();
  bool version = false;
  // The tool's own options, up to the command.
  int i = 1;
  // Ends with i at the command, or at argc when there is none; the code below relies on that.
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      // Steps past the marker, so the next argument is the command even if it starts with a dash.
      ++i;
      break;
    }
    // Help answers at once, so arguments after it are not examined, while a bad option before it
    // has already ended the run.
    if (arg == "--help" || arg == "-h") {
      printUsage(std::cout);
      return afterOutput(cli::kExitOhneBefund);
    }
    // Only noted here, so a --plugin that follows still decides which library is asked: --version
    // --plugin p reports on p.
    if (arg == "--version") {
      version = true;
    } else if (arg == "--plugin") {
      // Without this check a trailing --plugin would assign the null pointer argv[argc] to the
      // string.
      if (i + 1 >= argc) {
        cli::meldeAufruffehler("", "--plugin needs a path", std::cerr);
        return cli::kExitAufruf;
      }
      pluginPath = argv[++i];
    } else if (arg.rfind("--plugin=", 0) == 0) {
      // The rfind above can match only at position 0, which makes it a prefix test; --plugin=a.so
      // leaves a.so, and --plugin= leaves an empty path.
      pluginPath = arg.substr(std::strlen("--plugin="));
    } else if (!arg.empty() && arg[0] == '-') {
      // A lone dash is refused here too. An empty argument is not: it ends the loop as the command
      // and is refused below as unknown.
      cli::meldeAufruffehler("", "unknown option '" + arg + "'", std::cerr);
      return cli::kExitAufruf;
    } else {
      break;
    }
  }
  if (version) {
    // No command may follow: --version info is a usage error and loads nothing.
    if (i < argc) {
      cli::meldeAufruffehler("", std::string("unexpected argument '") + argv[i] + "'", std::cerr);
      return cli::kExitAufruf;
    }
    try {
      writeVersions(pluginPath, std::cout);
    } catch (const std::exception& e) {
      std::cerr << "ustva-check: " << e.what() << '\n';
      // The output check runs on this failure too, because the tool's own version line has been
      // written before the library is loaded.
      return afterOutput(cli::kExitWerkzeugfehler);
    }
    return afterOutput(cli::kExitOhneBefund);
  }
  if (i >= argc) {
    cli::meldeAufruffehler("", "no command given", std::cerr);
    return cli::kExitAufruf;
  }
  const std::string command = argv[i];
  // i is below argc here, so the range is valid; a command given last yields an empty list.
  const std::vector<std::string> rest(argv + i + 1, argv + argc);
  if (command == "check") {
    return cli::runCheckCommand(rest, pluginPath, defaultDefdatenPath(), std::cin, std::cout,
                                std::cerr);
  }
  if (command == "print") {
    return cli::runPrintCommand(rest, pluginPath, defaultDefdatenPath(),
                                shippedFile(IVRA_PRINT_ENGINE, "lib"), std::cin, std::cout,
                                std::cerr);
  }
  // Checked before the remaining options are read, so an unknown command followed by --help is
  // still a usage error.
  if (command != "info" && command != "schemas") {
    cli::meldeAufruffehler("", "unknown command '" + command + "'", std::cerr);
    return cli::kExitAufruf;
  }

  // info and schemas take the tool's options after the command too.
  std::vector<std::string> commandArguments;
  bool optionsEnded = false;
  for (std::size_t k = 0; k < rest.size(); ++k) {
    const std::string& arg = rest[k];
    if (optionsEnded) {
      commandArguments.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
      // The marker is passed on, so that schemas can tell where its options end; info drops it
      // again below.
      commandArguments.push_back(arg);
    } else if (arg == "--help" || arg == "-h") {
      printUsage(std::cout);
      return afterOutput(cli::kExitOhneBefund);
    } else if (arg == "--plugin") {
      if (k + 1 >= rest.size()) {
        cli::meldeAufruffehler(command, "--plugin needs a path", std::cerr);
        return cli::kExitAufruf;
      }
      pluginPath = rest[++k];
    } else if (arg.rfind("--plugin=", 0) == 0) {
      pluginPath = arg.substr(std::strlen("--plugin="));
    } else {
      commandArguments.push_back(arg);
    }
  }
  if (command == "schemas") {
    const int status =
        ivra::plugin2::host::runSchemasCommand(pluginPath, commandArguments, std::cout, std::cerr);
    return afterOutput(status);
  }
  // Only a leading marker is dropped: info -- passes, info -- --help is refused because of --help,
  // and info x -- because of x.
  if (!commandArguments.empty() && commandArguments.front() == "--") {
    commandArguments.erase(commandArguments.begin());
  }
  if (!commandArguments.empty()) {
    cli::meldeAufruffehler(command, "unexpected argument '" + commandArguments.front() + "'",
                           std::cerr);
    return cli::kExitAufruf;
  }
  // An exception from loading or from the report ends in the tool-failure status, with its message
  // on standard error, apart from the report.
  try {
    const ivra::plugin2::host::PluginLibrary library(pluginPath);
    ivra::plugin2::host::writeInfoReport(library, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "ustva-check: " << e.what() << '\n';
    return afterOutput(cli::kExitWerkzeugfehler);
  }
  return afterOutput(cli::kExitOhneBefund);
}
