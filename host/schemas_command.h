// The schemas command of the stand-in host: writes the plug-in's schemas, inflated, and the
// stand-in's own header schemas into a folder laid out the way the root schema's relative
// includes expect, so that a submission can be validated with any schema validator, e.g.
//   xmllint --noout --schema DIR/ZelvarUStA/UStA_201801/Schema/<root schema> submission.xml
// The plug-in's schemas go to kPluginSchemaFolder below DIR, the header schemas to their own
// paths below DIR. Existing files of those names are replaced, each only once its new content
// is written in full (to a temporary name beside it, then renamed); nothing else is touched.
// A schema location that names a header schema the stand-in does not carry, a schema name
// that is not a plain file name, or a file that cannot be written raises std::runtime_error
// (with the system's reason for a file).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/plugin_library.h"
#include "host/plugin_schemas.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

inline constexpr char kPluginSchemaFolder[] = "ZelvarUStA/UStA_201801/Schema";

// Writes the schemas below the directory (created when missing) and one line per file
// written to the output; returns the path of the root schema.
IVRA_EXPORT std::string writeSchemaFolder(const PluginSchemas& schemas,
                                          const std::string& directory, std::ostream& out);

// The command as ustva-check runs it: loads the plug-in, creates the schema resolver through
// its registration, reads its schemas and writes them. Arguments: "--out DIR" ("--" ends the
// options). Returns the exit code; a usage error goes to err in one line with code 64, a
// plug-in that cannot be loaded or used and a file that cannot be written with code 3.
IVRA_EXPORT int runSchemasCommand(const std::string& pluginPath,
                                  const std::vector<std::string>& arguments, std::ostream& out,
                                  std::ostream& err);

}  // namespace ivra::plugin2::host
