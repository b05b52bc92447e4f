// Test helpers of the print driver and the print classes: a sample read in this program into
// blocks of the plug-in's own types (a stand-in host made current for the object's life), the
// print data of one of its blocks over the form's validator and the sample definition data,
// and a format state in which a fixation runs as the engine runs it. Not thread-safe.
#pragma once

#include <memory>
#include <string>

#include "comp/ivratvx2/print/print_daten.h"
#include "comp/ivratvx2/print/print_testutil.h"
#include "comp/ivratvx2/tvx_nutzdaten_liste.h"
#include "host/stand_in_host.h"
#include "host/stand_in_request.h"

namespace ivra::tvx2::test {

class GelesenerDruck {
 public:
  // The document read with the plug-in's reader; the test fails when read does not answer 0.
  explicit GelesenerDruck(
      const std::string& xml,
      plugin2::host::StandInTransferDaten transferDaten = plugin2::host::StandInTransferDaten());
  plugin2::host::StandInHost& host() { return host_; }
  plugin2::host::StandInProcessingRequest& request() { return request_; }
  plugin2::host::StandInTransferDaten& transferDaten();
  TVXNutzdatenListe& liste();

 private:
  plugin2::host::StandInHost host_;
  plugin2::host::ScopedCurrentHost current_;
  plugin2::host::StandInProcessingRequest request_;
};

// The print data of block 0 in a format state like the engine's: a data-set service over it,
// the global store holding the print mode and, unless "ohne" is given, the operating mode.
struct FixationsLauf {
  FixationsLauf(GelesenerDruck& druck, int druckmodus, const std::string& betriebsmodus);
  // Runs UStVAVorbereitung::execute with the embedded template's fixation variables.
  void fuehreAus();
  // An export variable; "<nicht gesetzt>" when the map does not hold it.
  std::string exportWert(const std::string& name) const;
  std::string globalWert(const std::string& name) const;

  PrintDaten printDaten;
  DruckKontext kontext;
  print2::SimplyTypedMap konfiguration;
  print2::SimplyTypedMap exportMap;
};

// The fixation element's variables of the embedded template, as its text declares them.
print2::SimplyTypedMap vorlagenKonfiguration();
// The embedded template inflated.
std::string eingebetteteVorlage();

constexpr char kNichtGesetzt[] = "<nicht gesetzt>";

}  // namespace ivra::tvx2::test
