// The built plug-in library as the host sees it: exactly the documented exports, the host's
// interface type information taken from the host library, and the stand-in host tool
// driving it end to end.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "comp/ivratvx2/befehl_testutil.h"
#include "comp/ivratvx2/plugin_entry.h"
#include "platform/temp_folder_testutil.h"

namespace {

// The first six names have C linkage. The last two are C++ functions of the namespace
// ivra_ustva_2018 and therefore appear in their mangled form, which is what dlsym and nm work
// with. A new export has to be entered here, or ExportsNothingElse fails.
const std::set<std::string> kExports = {
    "ivra_plugin2_initialize",
    "ivra_plugin_get_types",
    "ivra_plugin_get_dataprocessing_service_ustva",
    "ivra_plugin_get_processinginformation_service_ustva",
    "ivra_plugin_get_schema_resolver_service_ustva",
    "ivra_plugin_get_selectlistservice_ustva",
    "_ZN15ivra_ustva_201834ErzeugeERValidator_ivra_ustva_2018Ev",
    "_ZN15ivra_ustva_201834ReleaseERValidator_ivra_ustva_2018EPKNS_27ERValidator_ivra_ustva_2018E",
};

using CommandResult = ivra::tvx2::test::Befehlsergebnis;

// Single quotes keep the shell from splitting or expanding the text. The text must not contain a
// single quote itself, since that would end the quoting.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Runs a shell command made of the test's own paths; with mergeStderr the error output is
// captured too.
CommandResult run(const std::string& command, bool mergeStderr) {
  // The redirection goes to the very end of the command. A caller that needs its own order of
  // redirections writes them into the command and passes false.
  return ivra::tvx2::test::fuehreBefehlAus(command + (mergeStderr ? " 2>&1" : ""));
}

// The shell's command -v exits 0 only if it finds nm, so the tests that read symbol tables can
// skip themselves where it is missing.
bool haveNm() { return run("command -v nm >/dev/null", false).exitStatus == 0; }

std::set<std::string> dynamicSymbols(const std::string& options) {
  std::set<std::string> names;
  std::istringstream lines(run("nm -D " + options + " " + quoted(IVRA_PLUGIN_FILE), false).ausgabe);
  std::string line;
  while (std::getline(lines, line)) {
    // nm puts the name last on the line, after address and type for a defined symbol and after the
    // type alone for an undefined one. Cutting at the last blank thus serves both:
    // "0000000000001139 T ivra_plugin_get_types" gives ivra_plugin_get_types.
    const std::size_t blank = line.rfind(' ');
    names.insert(blank == std::string::npos ? line : line.substr(blank + 1));
  }
  return names;
}

TEST(PluginExportsTest, EveryDocumentedExportResolves) {
  // RTLD_NOW resolves every function reference while loading, so one that nothing provides fails
  // here with a reason and not at a later call. RTLD_LOCAL keeps the library's symbols out of the
  // lookup for other libraries.
  void* handle = dlopen(IVRA_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  for (const std::string& name : kExports) {
    EXPECT_NE(dlsym(handle, name.c_str()), nullptr) << name;
  }
  // The mangled name of ivra::tvx2::getLogger(), an internal function. dlsym also searches the
  // libraries the plug-in depends on, so none of those may offer it either.
  EXPECT_EQ(dlsym(handle, "_ZN4ivra4tvx29getLoggerEv"), nullptr);
  dlclose(handle);
}

TEST(PluginExportsTest, ExportsNothingElse) {
  if (!haveNm()) GTEST_SKIP() << "nm is not available";
  // Comparing whole sets fails for a missing name as well as for an additional one.
  EXPECT_EQ(dynamicSymbols("--defined-only"), kExports);
}

TEST(PluginExportsTest, TakesTheInterfaceTypeInformationFromTheHostLibrary) {
  if (!haveNm()) GTEST_SKIP() << "nm is not available";
  // These are type_info objects of host interfaces. Listed as undefined, they are bound to the
  // host library's objects at load time, so both sides share one identity per type, which
  // dynamic_cast across the library boundary can depend on. If the plug-in carried its own copy,
  // the name would be listed as defined and the count here would be 0.
  const std::set<std::string> undefined = dynamicSymbols("--undefined-only");
  for (const char* typeinfo : {"_ZTIN4ivra7plugin25iface22IProcessingInfoServiceE",
                               "_ZTIN4ivra7plugin25iface28IZelvarDataProcessingServiceE",
                               "_ZTIN4ivra7plugin25iface11IHostLoggerE"}) {
    EXPECT_EQ(undefined.count(typeinfo), 1u) << typeinfo;
  }
}

// The map keys print in sorted order, so the print template of registration 4 stands between
// Datenart and Label-Information. The line "types: 2" shows the service type in the list, not a
// number of types. The first three lines also serve the --version test, so they must stay the
// version texts.
const char kExpectedInfo[] =
    "product version: 42, 3, 2, 0\n"
    "file version: 2025, 42, 3, 2\n"
    "major version: 42.0.0.0\n"
    "registration 1: type 1, getter ivra_plugin_get_selectlistservice_ustva, plug-in "
    "UStVA_2018\n"
    "  Datenart=UStVA\n"
    "  Label-Information=6.0\n"
    "  TVX Runtime-Version=52_0\n"
    "  Veranlagungszeitraum=2018\n"
    "registration 2: type 4, getter ivra_plugin_get_processinginformation_service_ustva, "
    "plug-in UStVA_2018\n"
    "  Datenart=UStVA\n"
    "  Label-Information=6.0\n"
    "  TVX Runtime-Version=52_0\n"
    "  Veranlagungszeitraum=2018\n"
    "registration 3: type 7, getter ivra_plugin_get_schema_resolver_service_ustva, plug-in "
    "UStVA_2018\n"
    "  Datenart=UStVA\n"
    "  Label-Information=6.0\n"
    "  TVX Runtime-Version=52_0\n"
    "  Veranlagungszeitraum=2018\n"
    "registration 4: type 2, getter ivra_plugin_get_dataprocessing_service_ustva, plug-in "
    "UStVA_2018\n"
    "  Datenart=UStVA\n"
    "  Druckvorlage-Information=2018_ustva.xml*6.0\n"
    "  Label-Information=6.0\n"
    "  TVX Runtime-Version=52_0\n"
    "  Veranlagungszeitraum=2018\n"
    "types: 2\n"
    "processing properties:\n"
    "  isBetaVersion=false\n"
    "  verfahren=ZelvarAnmeldung\n"
    "  datenArt=UStVA\n"
    "  allowNonAuthenticatedTransmission=false\n"
    "  allowAuthenticatedTransmission=true\n"
    "  allowPrinting=true\n"
    "  allowMultipleData=4294967295\n";

// The schema lines of the report: the names and labels the tool must show, and each schema's
// sizes as the plug-in's resolver states them.
std::string expectedSchemaLines() {
  // The getter's result belongs to the caller, hence the unique_ptr. The resolver is obtained here
  // without a host context.
  const std::unique_ptr<ivra::plugin2::iface::ISchemaResolverService> resolver(
      ivra_plugin_get_schema_resolver_service_ustva(nullptr));
  std::string lines =
      "schemas:\n"
      "  root schema: zelvar11_UStA_201801_extern.xsd\n"
      "  second schema: (none)\n"
      "  version label: UStVA (6.0-42.3-1)\n";
  for (const char* name : {"zelvar11_UStA_201801_extern.xsd", "usta_201801.xsd"}) {
    const unsigned char* data = nullptr;
    std::uint64_t plain = 0;
    std::uint64_t compressed = 0;
    // The sizes come from the plug-in code linked into this test, while the tool reads them from
    // the library it loads. The expected text therefore follows a changed schema without an edit
    // here, but the names and the version label are fixed.
    EXPECT_TRUE(resolver->resolveSchema(name, data, plain, compressed)) << name;
    lines += std::string("  ") + name + ": " + std::to_string(plain) + " bytes, compressed " +
             std::to_string(compressed) + " bytes\n";
  }
  lines +=
      "  from the host: ../../../ZelvarBasisSchema/Schema/th000011_extern.xsd\n"
      "  from the host: ../../../ZelvarBasisSchema/Schema/ndh000011.xsd\n";
  return lines;
}

TEST(UstvaCheckTest, InfoReportsWhatThePluginRegisters) {
  const struct {
    const char* name;
    std::string arguments;
  } cases[] = {
      {"plug-in built beside the tool", "info"},
      {"plug-in named by option", "--plugin " + quoted(IVRA_PLUGIN_FILE) + " info"},
      {"option with equals sign", quoted("--plugin=" + std::string(IVRA_PLUGIN_FILE)) + " info"},
  };
  // All three ways of naming the library must give the identical report; the first relies on the
  // tool finding the plug-in without an option.
  for (const auto& c : cases) {
    const CommandResult result = run(quoted(IVRA_USTVA_CHECK) + " " + c.arguments, false);
    EXPECT_EQ(result.exitStatus, 0) << c.name;
    EXPECT_EQ(result.ausgabe, kExpectedInfo + expectedSchemaLines()) << c.name;
  }
}

TEST(UstvaCheckTest, HelpListsTheCommands) {
  const CommandResult result = run(quoted(IVRA_USTVA_CHECK) + " --help", false);
  EXPECT_EQ(result.exitStatus, 0);
  // The text with a line break inside also pins where the help wraps, so reflowing that paragraph
  // of the help fails this test.
  for (const char* text : {"info", "schemas --out DIR", "--plugin", "--version",
                           "Exit status: 0 success", "3 the tool\nfailed", "64 usage error"}) {
    EXPECT_NE(result.ausgabe.find(text), std::string::npos) << text << "\n" << result.ausgabe;
  }
}

// The tool's version, then the plug-in's three version texts as info shows them.
TEST(UstvaCheckTest, VersionNamesTheToolAndThePlugin) {
  std::string expected = "ustva-check " IVRA_PROJECT_VERSION "\n";
  std::istringstream info(kExpectedInfo);
  std::string line;
  // Takes just the three version lines and puts a prefix before each, as in "plug-in product
  // version: 42, 3, 2, 0".
  for (int i = 0; i < 3 && std::getline(info, line); ++i) expected += "plug-in " + line + "\n";
  const CommandResult result = run(quoted(IVRA_USTVA_CHECK) + " --version", false);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.ausgabe, expected);
  const CommandResult unloadable =
      run(quoted(IVRA_USTVA_CHECK) + " --plugin /nonexistent/lib.so --version", true);
  EXPECT_EQ(unloadable.exitStatus, 3);
  // rfind with start position 0 tests for a prefix, since the loader's own reason follows and
  // differs between systems. Both streams share one pipe here, so the tool has to put out its
  // version line before it reports the failed load.
  EXPECT_EQ(
      unloadable.ausgabe.rfind("ustva-check " IVRA_PROJECT_VERSION "\nustva-check: cannot load "
                               "plug-in library '/nonexistent/lib.so'",
                               0),
      0u)
      << unloadable.ausgabe;
}

// A plug-in that cannot be used exits 3 with its reason; a usage error exits 64 with one
// line naming the problem and where the help is.
TEST(UstvaCheckTest, FailuresSayWhatWentWrongAndExitNonZero) {
  // The library libz.so.1 stands for one that loads but lacks the entry function, which separates
  // that failure from a file that cannot be loaded. The cases with -- check that whatever follows
  // it counts as a command or argument even if it looks like an option.
  const struct {
    const char* name;
    std::string arguments;
    int status;
    const char* message;
  } cases[] = {
      {"library missing", "--plugin /nonexistent/libnothing.so info", 3,
       "ustva-check: cannot load plug-in library '/nonexistent/libnothing.so'"},
      {"entry function missing", "--plugin libz.so.1 info", 3,
       "does not export 'ivra_plugin2_initialize'"},
      {"schemas with the library missing", "--plugin /nonexistent/libnothing.so schemas --out x", 3,
       "ustva-check schemas: cannot load plug-in library '/nonexistent/libnothing.so'"},
      {"no command", "", 64, "ustva-check: no command given (see ustva-check --help)\n"},
      {"no command after --", "--", 64, "ustva-check: no command given (see ustva-check --help)\n"},
      {"unknown command", "verify", 64,
       "ustva-check: unknown command 'verify' (see ustva-check --help)\n"},
      {"an option after -- is a command", "-- --version", 64,
       "ustva-check: unknown command '--version' (see ustva-check --help)\n"},
      {"unknown option", "--verbose info", 64,
       "ustva-check: unknown option '--verbose' (see ustva-check --help)\n"},
      {"option without path", "--plugin", 64,
       "ustva-check: --plugin needs a path (see ustva-check --help)\n"},
      {"option after info without path", "info --plugin", 64,
       "ustva-check info: --plugin needs a path (see ustva-check info --help)\n"},
      {"argument to info", "info extra", 64,
       "ustva-check info: unexpected argument 'extra' (see ustva-check info --help)\n"},
      {"argument to info after --", "info -- --help", 64,
       "ustva-check info: unexpected argument '--help' (see ustva-check info --help)\n"},
      {"a command after --version", "--version info", 64,
       "ustva-check: unexpected argument 'info' (see ustva-check --help)\n"},
      {"schemas without folder", "schemas", 64,
       "ustva-check schemas: --out DIR is required (see ustva-check schemas --help)\n"},
      {"schemas with folder missing", "schemas --out", 64,
       "ustva-check schemas: --out needs a folder (see ustva-check schemas --help)\n"},
      {"schemas with unknown option", "schemas --out /tmp --zip", 64,
       "ustva-check schemas: unexpected argument '--zip' (see ustva-check schemas --help)\n"},
      {"schemas with the folder after --", "schemas -- --out /tmp", 64,
       "ustva-check schemas: unexpected argument '--out' (see ustva-check schemas --help)\n"},
  };
  for (const auto& c : cases) {
    const CommandResult result = run(quoted(IVRA_USTVA_CHECK) + " " + c.arguments, true);
    EXPECT_EQ(result.exitStatus, c.status) << c.name << ": " << result.ausgabe;
    // Usage errors are worded by the tool alone and are compared whole, which also shows that
    // nothing else is printed. The messages with status 3 may carry text from the loader, so only
    // the fixed part is searched for.
    if (c.status == 64) {
      EXPECT_EQ(result.ausgabe, c.message) << c.name;
    } else {
      EXPECT_NE(result.ausgabe.find(c.message), std::string::npos)
          << c.name << ": " << result.ausgabe;
    }
  }
}

// A folder of one test of its own, removed with everything in it.
class TestFolder {
 public:
  const std::string& root() const { return folder_.path(); }
  std::string path(const std::string& name) const { return folder_.file(name); }
  // Every file below the folder, relative to it, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root())) {
      // Folders are left out, so a folder standing where a schema belongs does not appear in the
      // list, while a leftover temporary file would.
      if (!e.is_directory()) names.push_back(e.path().lexically_relative(root()).string());
    }
    // The directory iterator promises no order, and the expected lists are compared element by
    // element.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  ivra::testutil::TempFolder folder_{"ustva-check-schemas"};
};

// schemas writes each file complete under its name, or says why it cannot with the system's
// reason and exits 3; no temporary file is left behind either way.
TEST(UstvaCheckTest, SchemasWritesWholeFilesOrNamesTheReason) {
  const std::string kRoot = "ZelvarUStA/UStA_201801/Schema/zelvar11_UStA_201801_extern.xsd";
  const std::string kPayload = "ZelvarUStA/UStA_201801/Schema/usta_201801.xsd";
  // Has to be in sorted order, because files() returns its names that way.
  const std::vector<std::string> kAll = {"out/ZelvarBasisSchema/Schema/ndh000011.xsd",
                                         "out/ZelvarBasisSchema/Schema/th000011_extern.xsd",
                                         "out/" + kPayload, "out/" + kRoot};
  const struct {
    const char* name;
    // Prepares the folder; the schemas go to its "out".
    void (*prepare)(const TestFolder&);
    int status;
    std::string message;
    std::vector<std::string> files;
  } cases[] = {
      {"a new folder", [](const TestFolder&) {}, 0, "", kAll},
      {"the files already there are replaced",
       [](const TestFolder& f) {
         // Puts a three-byte file in the place of the payload schema; the size check below tells
         // whether it was really replaced.
         std::filesystem::create_directories(f.path("out/ZelvarUStA/UStA_201801/Schema"));
         std::ofstream(f.path("out/ZelvarUStA/UStA_201801/Schema/usta_201801.xsd")) << "alt";
       },
       0, "", kAll},
      {"the folder is a regular file",
       [](const TestFolder& f) { std::ofstream(f.path("out")) << "x"; },
       3,
       "ustva-check schemas: cannot create {}/out/ZelvarBasisSchema/Schema: Not a directory\n",
       {"out"}},
      {"a schema's name is a folder",
       [](const TestFolder& f) {
         // A folder under the schema's own name makes that one file unwritable. The other three
         // schemas are expected all the same, so one failure must not keep them from being written
         // or remove them.
         std::filesystem::create_directories(
             f.path("out/ZelvarUStA/UStA_201801/Schema/usta_201801.xsd"));
       },
       3,
       "ustva-check schemas: cannot write {}/out/" + kPayload + ": Is a directory\n",
       {"out/ZelvarBasisSchema/Schema/ndh000011.xsd",
        "out/ZelvarBasisSchema/Schema/th000011_extern.xsd", "out/" + kRoot}},
  };
  for (const auto& c : cases) {
    const TestFolder folder;
    c.prepare(folder);
    // The order of the redirections matters: the error output is first joined to the captured
    // pipe, then standard output alone is discarded. The other way round both would vanish.
    // Successful cases thus expect an empty text.
    const CommandResult result = run(quoted(IVRA_USTVA_CHECK) + " schemas --out " +
                                         quoted(folder.path("out")) + " 2>&1 >/dev/null",
                                     false);
    EXPECT_EQ(result.exitStatus, c.status) << c.name << ": " << result.ausgabe;
    std::string message = c.message;
    const std::size_t place = message.find("{}");
    // The folder's path is known only at run time, so the expected message carries {} in its
    // place. Only the first {} is replaced, and messages without one stay as they are.
    if (place != std::string::npos) message.replace(place, 2, folder.root());
    EXPECT_EQ(result.ausgabe, message) << c.name;
    EXPECT_EQ(folder.files(), c.files) << c.name;
    if (c.status == 0) {
      // Opened at its end, the file reports its size as the read position. A file that cannot be
      // opened gives -1 and fails the comparison too.
      std::ifstream payload(folder.path("out/" + kPayload), std::ios::binary | std::ios::ate);
      EXPECT_EQ(static_cast<long long>(payload.tellg()), 21262) << c.name;
    }
  }
  // Standard output names each file and ends with the root schema's line.
  const TestFolder folder;
  const CommandResult result =
      run(quoted(IVRA_USTVA_CHECK) + " schemas --out " + quoted(folder.path("out")), false);
  EXPECT_EQ(result.exitStatus, 0);
  const std::string last = "root schema: " + folder.path("out/" + kRoot) + "\n";
  // Guards the subtraction in the next line: the sizes are unsigned, so a shorter output would
  // wrap around to a huge start position and substr would throw.
  ASSERT_GE(result.ausgabe.size(), last.size());
  EXPECT_EQ(result.ausgabe.substr(result.ausgabe.size() - last.size()), last) << result.ausgabe;
}

// info, schemas, --version and --help fail with exit 3 and one line when standard output
// cannot be written.
TEST(UstvaCheckTest, AFailedWriteOnStandardOutputIsAToolFailure) {
  const TestFolder folder;
  const std::string schemas = "schemas --out " + quoted(folder.path("out"));
  // Writing to /dev/full fails as on a full disk, and >&- starts the tool with standard output
  // closed. The two give different system reasons, which the message has to pass on.
  const struct {
    std::string arguments;
    const char* redirection;
    const char* reason;
  } cases[] = {
      {"info", "> /dev/full", "No space left on device"},
      {"info", ">&-", "Bad file descriptor"},
      {"--version", "> /dev/full", "No space left on device"},
      {"--help", ">&-", "Bad file descriptor"},
      {schemas, "> /dev/full", "No space left on device"},
  };
  for (const auto& c : cases) {
    // The error output is joined to the pipe before standard output is redirected or closed, so
    // the message is still captured.
    const CommandResult result =
        run(quoted(IVRA_USTVA_CHECK) + " " + c.arguments + " 2>&1 " + c.redirection, false);
    EXPECT_EQ(result.exitStatus, 3) << c.arguments << " " << c.redirection;
    // The whole text is compared, so the failure must be reported exactly once. For schemas too
    // the line begins with the tool's name alone, unlike its other errors, which name the command.
    EXPECT_EQ(result.ausgabe,
              std::string("ustva-check: cannot write standard output: ") + c.reason + "\n")
        << c.arguments << " " << c.redirection;
  }
}

}  // namespace
