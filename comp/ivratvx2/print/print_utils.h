// PrintUtils::getPageDescription chooses the page description of a print call: the external
// template of the host setting print2::kDruckvorlageEinstellung (its XML text when the setting
// holds "<?xml" anywhere, otherwise the content of the regular file it names), else the embedded
// template inflated from its zlib stream into a buffer of its known plain size. A setting that is
// neither XML nor names a readable file is logged at level 4 and the embedded template is used; a
// failed or short inflate answers false (level 4), never a template of zero bytes. The file-type
// query may raise util's IvraException, which is left to the caller. No state; any thread.
#pragma once

#include <cstdint>
#include <string>

#include "host/plugin_registry.h"

namespace ivra::tvx2 {

class PrintUtils {
 public:
  // True when an external template is used or the embedded one was inflated completely; the
  // output then holds the page description. False (output empty) when the inflate failed.
  static bool getPageDescription(plugin2::iface::IPluginContext* context,
                                 const unsigned char* vorlage, std::uint64_t komprimiert,
                                 std::uint64_t entpackt, std::string& seitenbeschreibung);
};

}  // namespace ivra::tvx2
