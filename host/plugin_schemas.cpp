/*
 * Gathers a plug-in's schemas by walking their includes, starting from the names the resolver
 * gives. readPluginSchemas fetches and inflates the root and, where there is a distinct one, the
 * second schema, then scans each inflated text with schemaLocations. A value that is a bare file
 * name leads to a further fetch; other values are only listed for the host. inflateSchema checks
 * each stream against its stated sizes before its text joins the result, and the first error ends
 * the whole read with an exception.
 */
#include "host/plugin_schemas.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace ivra::plugin2::host {
namespace {

// A location inside the plug-in's own schema folder: a bare file name, optionally "./".
bool localFileName(const std::string& location, std::string& name) {
  // One leading "./" is dropped: "./b.xsd" gives b.xsd, while "././b.xsd" keeps a slash and is
  // refused. The name is overwritten even when the answer is false.
  name = location.rfind("./", 0) == 0 ? location.substr(2) : location;
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name != "." && name != "..";
}

}  // namespace

// A plain text search, not an XML parse: the word counts only when an equals sign and a quoted
// value follow, with blanks allowed around the sign. Values are returned as written, duplicates
// included.
std::vector<std::string> schemaLocations(const std::string& schemaText) {
  static const std::string kAttribute = "schemaLocation";
  std::vector<std::string> locations;
  std::size_t at = 0;
  while ((at = schemaText.find(kAttribute, at)) != std::string::npos) {
    // Moving past the word before anything is checked lets each continue below make progress.
    at += kAttribute.size();
    std::size_t p = at;
    while (p < schemaText.size() && (schemaText[p] == ' ' || schemaText[p] == '\t' ||
                                     schemaText[p] == '\r' || schemaText[p] == '\n'))
      ++p;
    if (p >= schemaText.size() || schemaText[p] != '=') continue;
    ++p;
    while (p < schemaText.size() && (schemaText[p] == ' ' || schemaText[p] == '\t' ||
                                     schemaText[p] == '\r' || schemaText[p] == '\n'))
      ++p;
    if (p >= schemaText.size() || (schemaText[p] != '"' && schemaText[p] != '\'')) continue;
    const char quote = schemaText[p];
    const std::size_t end = schemaText.find(quote, p + 1);
    // Without a closing quote the search ends; values found so far are kept.
    if (end == std::string::npos) break;
    locations.push_back(schemaText.substr(p + 1, end - p - 1));
    at = end + 1;
  }
  return locations;
}

std::string inflateSchema(const std::string& name, const unsigned char* data,
                          std::uint64_t compressedSize, std::uint64_t plainSize) {
  if (data == nullptr) throw std::runtime_error("schema " + name + ": no data");
  // avail_in is a uInt, so a larger compressed size would be cut by the cast below.
  if (compressedSize > std::numeric_limits<uInt>::max() ||
      plainSize > std::numeric_limits<std::uint32_t>::max()) {
    throw std::runtime_error("schema " + name + ": sizes out of range");
  }
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw std::runtime_error("zlib could not start");
  // One byte more than stated, so a stream that inflates to more is noticed.
  std::string text(static_cast<std::size_t>(plainSize) + 1, '\0');
  stream.next_in = const_cast<unsigned char*>(data);
  stream.avail_in = static_cast<uInt>(compressedSize);
  stream.next_out = reinterpret_cast<unsigned char*>(&text[0]);
  stream.avail_out = static_cast<uInt>(text.size());
  // With Z_FINISH, Z_STREAM_END comes only if the whole stream is read and its output fits. For a
  // stated size of 12 the buffer holds 13 bytes: a stream giving 13 ends normally and fails the
  // size comparison, a longer one fails the status check.
  const int status = inflate(&stream, Z_FINISH);
  const std::uint64_t produced = stream.total_out;
  const std::uint64_t consumed = stream.total_in;
  // Released before the checks below, since each of them may throw.
  inflateEnd(&stream);
  if (status != Z_STREAM_END) {
    throw std::runtime_error("schema " + name + ": the data is not one complete zlib stream");
  }
  // Bytes left after the end of the stream show up here, as consumed is then below compressedSize.
  if (consumed != compressedSize || produced != plainSize) {
    throw std::runtime_error("schema " + name + ": the stream takes " + std::to_string(consumed) +
                             " bytes and gives " + std::to_string(produced) +
                             ", the plug-in states " + std::to_string(compressedSize) + " and " +
                             std::to_string(plainSize));
  }
  text.resize(static_cast<std::size_t>(plainSize));
  return text;
}

PluginSchemas readPluginSchemas(iface::ISchemaResolverService& resolver) {
  PluginSchemas result;
  if (!resolver.getRootSchemaName(result.rootSchemaName)) {
    throw std::runtime_error("the schema resolver names no root schema");
  }
  result.hasSecondSchema = resolver.getSecondSchemaName(result.secondSchemaName);
  result.versionLabel = resolver.getVersionLabel();

  auto known = [&result](const std::string& name) {
    return std::any_of(result.schemas.begin(), result.schemas.end(),
                       [&name](const ResolvedSchema& schema) { return schema.name == name; });
  };
  auto resolve = [&](const std::string& name, const std::string& namedBy) {
    ResolvedSchema schema;
    schema.name = name;
    const unsigned char* data = nullptr;
    // The resolver takes the plain size before the compressed one; inflateSchema takes them the
    // other way round.
    if (!resolver.resolveSchema(name, data, schema.plainSize, schema.compressedSize)) {
      throw std::runtime_error("the schema resolver does not know " + name + namedBy);
    }
    schema.text = inflateSchema(name, data, schema.compressedSize, schema.plainSize);
    result.schemas.push_back(std::move(schema));
  };

  resolve(result.rootSchemaName, ", its root schema");
  if (result.hasSecondSchema && result.secondSchemaName != result.rootSchemaName) {
    resolve(result.secondSchemaName, ", its second schema");
  }
  // The list grows while it is walked: every schema reached is searched for includes.
  for (std::size_t i = 0; i < result.schemas.size(); ++i) {
    // Both are copies, because resolve appends to result.schemas and may move its elements.
    const std::vector<std::string> locations = schemaLocations(result.schemas[i].text);
    const std::string includer = result.schemas[i].name;
    for (const std::string& location : locations) {
      std::string name;
      if (localFileName(location, name)) {
        // This check also ends include cycles: a schema naming itself or one already read adds
        // nothing.
        if (!known(name)) resolve(name, ", which " + includer + " includes");
      } else if (std::find(result.hostSchemaLocations.begin(), result.hostSchemaLocations.end(),
                           location) == result.hostSchemaLocations.end()) {
        result.hostSchemaLocations.push_back(location);
      }
    }
  }
  return result;
}

}  // namespace ivra::plugin2::host
