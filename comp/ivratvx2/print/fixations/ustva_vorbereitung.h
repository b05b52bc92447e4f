// UStVAVorbereitung is the fixation class of the UStVA print template: the engine creates it
// by the name "UStVAVorbereitung" and calls execute when it reaches the template's fixation
// element. It sets the plug-in's name and version in the global store, runs the exports every
// form shares through a local BaseFixation2, and exports what is particular to the UStVA: the
// three sender blocks (data supplier, entrepreneur, adviser, numbered without a gap), the case
// kind ("58" advance return, "57" permanent extension or special advance payment), the period,
// the tax number in the Land's display form and the output file name.
// It keeps no state: every call starts from nothing. Exceptions of BaseFixation2 pass through
// to the engine. One object is used by one thread.
#pragma once

#include <string>
#include <vector>

#include "host/print2/components.h"

namespace ivra::ustva {

// The plug-in's module name and version as the print version line shows them.
extern const char kDruckPluginName[];
extern const char kDruckPluginVersion[];

class UStVAVorbereitung : public print2::FormatFixationExternalClass {
 public:
  UStVAVorbereitung();
  ~UStVAVorbereitung() override;

  void execute(print2::FormatState* state, std::vector<std::string> argumente,
               print2::SimplyTypedMap* konfiguration, print2::SimplyTypedMap* exportMap) override;
  void afterExecute(print2::FormatState* state) override;
};

}  // namespace ivra::ustva
