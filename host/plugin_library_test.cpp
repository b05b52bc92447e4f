/*
 * Tests loading and lookup without a real plug-in: a path that does not exist gives the load
 * failure, and the zlib library stands for one that loads but lacks the plug-in's exports.
 */
#include "host/plugin_library.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/info_report.h"

namespace ivra::plugin2::host {
namespace {

// An empty result means that the library loaded, which makes the caller's search for the message
// fail.
std::string loadError(const std::string& path) {
  try {
    PluginLibrary library(path);
  } catch (const PluginLoadError& e) {
    return e.what();
  }
  return "";
}

TEST(PluginLibraryTest, LoadFailureNamesTheFile) {
  const std::string message = loadError("/nonexistent/libnothing.so");
  EXPECT_NE(message.find("cannot load plug-in library '/nonexistent/libnothing.so'"),
            std::string::npos)
      << message;
}

TEST(PluginLibraryTest, FindsExportsAndNamesMissingOnes) {
  PluginLibrary library("libz.so.1");
  using VersionFunc = const char* (*)();
  // A lookup that must succeed, so that the failure below is down to the name and not to the
  // library.
  EXPECT_NE(library.function<VersionFunc>("zlibVersion"), nullptr);
  try {
    library.symbol("ivra_plugin_get_types");
    // Reached only if the lookup returns instead of throwing.
    ADD_FAILURE() << "missing symbol not reported";
  } catch (const PluginLoadError& e) {
    EXPECT_NE(std::string(e.what()).find("does not export 'ivra_plugin_get_types'"),
              std::string::npos)
        << e.what();
  }
}

TEST(PluginLibraryTest, InfoReportOfALibraryWithoutEntryWritesNothing) {
  PluginLibrary library("libz.so.1");
  std::ostringstream out;
  // The lookup of the entry function fails first, before anything of zlib is called.
  EXPECT_THROW(writeInfoReport(library, out), PluginLoadError);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace ivra::plugin2::host
