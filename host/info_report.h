// The info command of the stand-in host: loads nothing itself, but drives a loaded plug-in
// through registration the way the host does (entry function, type list, each registered
// service created through its getter and released) and writes what the plug-in told it:
// the three version texts, every registration in the order made with its information map,
// the type list, the processing properties and the schemas the schema resolver hands out
// (root and second schema name, version label, each schema's sizes, the host's schemas the
// root includes).
// A plug-in that breaks the protocol (missing export, a null service, a context not deleted
// exactly once, the entry function answering false) raises std::runtime_error, a missing
// export PluginLoadError; nothing is written to the output then.
#pragma once

#include <ostream>

#include "host/plugin_library.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

IVRA_EXPORT void writeInfoReport(const PluginLibrary& library, std::ostream& out);

}  // namespace ivra::plugin2::host
