// The built plug-in library as the host sees it: exactly the documented exports, the host's
// interface type information taken from the host library, and the stand-in host tool
// driving it end to end.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "comp/ivratvx2/plugin_entry.h"

namespace {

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

struct CommandResult {
  int exitCode = -1;
  std::string output;
};

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Runs a shell command made of the test's own paths; with mergeStderr the error output is
// captured too.
CommandResult run(const std::string& command, bool mergeStderr) {
  CommandResult result;
  FILE* pipe = popen((command + (mergeStderr ? " 2>&1" : "")).c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool haveNm() { return run("command -v nm >/dev/null", false).exitCode == 0; }

std::set<std::string> dynamicSymbols(const std::string& options) {
  std::set<std::string> names;
  std::istringstream lines(run("nm -D " + options + " " + quoted(IVRA_PLUGIN_FILE), false).output);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t blank = line.rfind(' ');
    names.insert(blank == std::string::npos ? line : line.substr(blank + 1));
  }
  return names;
}

TEST(PluginExportsTest, EveryDocumentedExportResolves) {
  void* handle = dlopen(IVRA_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  for (const std::string& name : kExports) {
    EXPECT_NE(dlsym(handle, name.c_str()), nullptr) << name;
  }
  EXPECT_EQ(dlsym(handle, "_ZN4ivra4tvx29getLoggerEv"), nullptr);
  dlclose(handle);
}

TEST(PluginExportsTest, ExportsNothingElse) {
  if (!haveNm()) GTEST_SKIP() << "nm is not available";
  EXPECT_EQ(dynamicSymbols("--defined-only"), kExports);
}

TEST(PluginExportsTest, TakesTheInterfaceTypeInformationFromTheHostLibrary) {
  if (!haveNm()) GTEST_SKIP() << "nm is not available";
  const std::set<std::string> undefined = dynamicSymbols("--undefined-only");
  for (const char* typeinfo : {"_ZTIN4ivra7plugin25iface22IProcessingInfoServiceE",
                               "_ZTIN4ivra7plugin25iface28IZelvarDataProcessingServiceE",
                               "_ZTIN4ivra7plugin25iface11IHostLoggerE"}) {
    EXPECT_EQ(undefined.count(typeinfo), 1u) << typeinfo;
  }
}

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
  for (const auto& c : cases) {
    const CommandResult result = run(quoted(IVRA_USTVA_CHECK) + " " + c.arguments, false);
    EXPECT_EQ(result.exitCode, 0) << c.name;
    EXPECT_EQ(result.output, kExpectedInfo + expectedSchemaLines()) << c.name;
  }
}

TEST(UstvaCheckTest, HelpListsTheCommands) {
  const CommandResult result = run(quoted(IVRA_USTVA_CHECK) + " --help", false);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("info"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("schemas --out DIR"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("--plugin"), std::string::npos) << result.output;
}

TEST(UstvaCheckTest, FailuresSayWhatWentWrongAndExitNonZero) {
  const struct {
    const char* name;
    std::string arguments;
    const char* message;
  } cases[] = {
      {"library missing", "--plugin /nonexistent/libnothing.so info",
       "cannot load plug-in library '/nonexistent/libnothing.so'"},
      {"entry function missing", "--plugin libz.so.1 info",
       "does not export 'ivra_plugin2_initialize'"},
      {"no command", "", "no command given"},
      {"unknown command", "verify", "unknown command 'verify'"},
      {"unknown option", "--verbose info", "unknown option '--verbose'"},
      {"option without path", "info --plugin", "--plugin needs a path"},
      {"argument to info", "info extra", "unexpected argument 'extra'"},
      {"schemas without folder", "schemas", "--out DIR is required"},
      {"schemas with folder missing", "schemas --out", "--out needs a folder"},
      {"schemas with unknown option", "schemas --out /tmp --zip", "unexpected argument '--zip'"},
  };
  for (const auto& c : cases) {
    const CommandResult result = run(quoted(IVRA_USTVA_CHECK) + " " + c.arguments, true);
    EXPECT_NE(result.exitCode, 0) << c.name;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << c.name << ": " << result.output;
  }
}

}  // namespace
