/*
 * Lets tests run the plug-in through its exported getters and vary sample submissions in memory.
 * The library and the definition data are created on first use and shared by the whole test
 * program, while each PluginRun has its own host and service. A typical check reads a sample,
 * replaces a piece of it, wraps it in the standard input and hands it to the host's check run.
 * Missing files or search texts are reported as non-fatal test failures, so the helpers still
 * return a value.
 */
#include "comp/ivratvx2/plugin_run_testutil.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "host/stand_in_context.h"

namespace ivra::tvx2::test {

using DataProcessingGetter =
    plugin2::iface::IZelvarDataProcessingService* (*)(plugin2::iface::IPluginContext*);

const plugin2::host::PluginLibrary& pluginLibrary() {
  static const plugin2::host::PluginLibrary library(IVRA_PLUGIN_FILE);
  return library;
}

std::string beispiel(const std::string& name) {
  const std::string pfad = std::string(IVRA_SOURCE_DIR) + "/examples/" + name;
  EXPECT_TRUE(std::ifstream(pfad).good()) << name;
  return dateiInhalt(pfad);
}

std::string dateiInhalt(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::ostringstream text;
  // Streaming an unreadable or empty file inserts nothing, and str() then gives "".
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> xmlDateinamen(const std::string& ordner) {
  std::vector<std::string> namen;
  if (DIR* d = opendir(ordner.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      // The length test keeps size() - 4 from wrapping around and leaves out a file named just
      // ".xml".
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) namen.push_back(name);
    }
    closedir(d);
  }
  // readdir promises no order; sorting makes test runs repeatable.
  std::sort(namen.begin(), namen.end());
  return namen;
}

std::string ersetze(std::string text, const std::string& was, const std::string& durch) {
  const std::size_t pos = text.find(was);
  EXPECT_NE(pos, std::string::npos) << "'" << was << "' fehlt";
  // EXPECT_NE does not end the function, and replace with npos would throw std::out_of_range.
  if (pos != std::string::npos) text.replace(pos, was.size(), durch);
  return text;
}

plugin2::host::StandInDefdaten& beispielDefdaten() {
  static plugin2::host::StandInDefdaten defdaten = plugin2::host::StandInDefdaten::ausDatei(
      std::string(IVRA_SOURCE_DIR) + "/host/data/beispiel-definitionsdaten.json");
  return defdaten;
}

// host_ is declared before current_, so it is already built when it is made current.
PluginRun::PluginRun() : current_(host_) {
  const auto getter = pluginLibrary().function<DataProcessingGetter>(
      plugin2::host::kDataProcessingGetter);
  // The service takes over the new context and deletes it with itself.
  service_.reset(getter(new plugin2::host::StandInContext()));
}

// The service goes first, so its destructor still runs with the host current.
PluginRun::~PluginRun() { service_.reset(); }

std::vector<std::string> PluginRun::zeilen(int level) {
  std::vector<std::string> result;
  for (const auto& zeile : host_.logger().lines()) {
    if (zeile.first == level) result.push_back(zeile.second);
  }
  return result;
}

bool PluginRun::hatZeile(int level, const std::string& text) {
  for (const std::string& z : zeilen(level)) {
    if (z == text) return true;
  }
  return false;
}

plugin2::host::CheckEingabe standardEingabe(const std::string& xml) {
  plugin2::host::CheckEingabe e;
  e.xml = xml;
  e.transferHeader.datenart = "UStVA";
  e.transferHeader.herstellerId = "74931";
  e.transferHeader.testmerker = "700000004";
  e.transferDaten.testfall = true;
  // This points to the shared instance, so a test that changes the definition data changes it for
  // later tests too.
  e.defdaten = &beispielDefdaten();
  return e;
}

plugin2::host::CheckErgebnis pruefe(const plugin2::host::CheckEingabe& eingabe) {
  return plugin2::host::runCheck(pluginLibrary(), eingabe);
}

plugin2::host::CheckErgebnis pruefe(const std::string& xml) { return pruefe(standardEingabe(xml)); }

}  // namespace ivra::tvx2::test
