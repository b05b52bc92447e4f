// Helpers of the tests that drive the plug-in library as the host does: the library loaded
// with dlopen, a stand-in host made current, the data-processing service created through its
// getter, and the sample submissions of examples/ read and varied in the test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/check_run.h"
#include "host/plugin_library.h"
#include "host/plugin_services.h"
#include "host/stand_in_defdaten.h"
#include "host/stand_in_host.h"
#include "host/stand_in_request.h"

namespace ivra::tvx2::test {

// The plug-in built beside the tests, loaded once for the test program.
const plugin2::host::PluginLibrary& pluginLibrary();

// A sample transfer document of examples/ ("ustva_monat.xml", ...).
std::string beispiel(const std::string& name);
// The bytes of a file; "" for one that cannot be read.
std::string dateiInhalt(const std::string& pfad);
// The names of the ".xml" files of a folder, in byte order; none for a folder that cannot be
// read.
std::vector<std::string> xmlDateinamen(const std::string& ordner);
// The text with the first occurrence of `was` replaced; the test fails when it is missing.
std::string ersetze(std::string text, const std::string& was, const std::string& durch);

// The sample definition data shipped with the tool (one instance for the test program).
plugin2::host::StandInDefdaten& beispielDefdaten();

// A host made current for the test and a data-processing service of the loaded library.
class PluginRun {
 public:
  PluginRun();
  ~PluginRun();
  plugin2::host::StandInHost& host() { return host_; }
  plugin2::iface::IZelvarDataProcessingService& service() { return *service_; }
  // Log lines of the level, in order.
  std::vector<std::string> zeilen(int level);
  bool hatZeile(int level, const std::string& text);

 private:
  plugin2::host::StandInHost host_;
  plugin2::host::ScopedCurrentHost current_;
  std::unique_ptr<plugin2::iface::IZelvarDataProcessingService> service_;
};

// The input of runCheck as the tool makes it for a sample without options: the samples'
// transfer-header values (Datenart UStVA, HerstellerID 74931, Testmerker 700000004, a test
// case), all rules, and the sample definition data.
plugin2::host::CheckEingabe standardEingabe(const std::string& xml);
plugin2::host::CheckErgebnis pruefe(const plugin2::host::CheckEingabe& eingabe);
plugin2::host::CheckErgebnis pruefe(const std::string& xml);

}  // namespace ivra::tvx2::test
