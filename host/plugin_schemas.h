// What a host learns from a plug-in's schema resolver: the root schema name, the second
// schema name if any, the version label, and every schema the plug-in carries that the root
// schema reaches through its includes, inflated. A schema location that leaves the plug-in's
// own schema folder ("../...") names a schema of the host; those are listed, not resolved.
//
// readPluginSchemas raises std::runtime_error when the plug-in breaks the protocol: no root
// schema, a schema its own includes name but the resolver does not know, or data that is not
// one zlib stream of exactly the stated sizes. The result is plain data owned by the caller.
// A resolver is used from one thread at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/plugin_services.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

struct ResolvedSchema {
  std::string name;
  std::uint64_t compressedSize = 0;
  std::uint64_t plainSize = 0;
  std::string text;
};

struct PluginSchemas {
  std::string rootSchemaName;
  bool hasSecondSchema = false;
  std::string secondSchemaName;
  std::string versionLabel;
  // The root schema first, then the others in the order they are first included.
  std::vector<ResolvedSchema> schemas;
  // Locations of the host's schemas, relative to the plug-in's schema folder, in the order
  // they are first named.
  std::vector<std::string> hostSchemaLocations;
};

IVRA_EXPORT PluginSchemas readPluginSchemas(iface::ISchemaResolverService& resolver);

// The schemaLocation values of a schema text, in document order.
IVRA_EXPORT std::vector<std::string> schemaLocations(const std::string& schemaText);

// Inflates one zlib stream that must take exactly compressedSize bytes and give exactly
// plainSize bytes; anything else raises std::runtime_error naming the schema.
IVRA_EXPORT std::string inflateSchema(const std::string& name, const unsigned char* data,
                                      std::uint64_t compressedSize, std::uint64_t plainSize);

}  // namespace ivra::plugin2::host
