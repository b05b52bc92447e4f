#include "host/schemas_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "host/header_schemas.h"
#include "host/plugin_exports.h"
#include "host/recording_registry.h"
#include "host/stand_in_context.h"

namespace ivra::plugin2::host {
namespace {

namespace fs = std::filesystem;

constexpr int kExitOk = 0;
constexpr int kExitFailure = 3;
constexpr int kExitUsage = 64;

// The one line of a usage error.
int usageError(const std::string& problem, std::ostream& err) {
  err << "ustva-check schemas: " << problem << " (see ustva-check schemas --help)\n";
  return kExitUsage;
}

std::string systemReason(int error) { return std::strerror(error); }

// Writes the data to a new file of a temporary name beside the path and renames it onto the
// path once all of it is on disk, so that a failed write leaves no part of a schema under
// the schema's name (an existing file of that name stays as it was).
void writeFile(const fs::path& path, const char* data, std::size_t size, std::ostream& out) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) {
    throw std::runtime_error("cannot create " + path.parent_path().string() + ": " +
                             error.message());
  }
  std::string temporary = path.string() + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    throw std::runtime_error("cannot write " + path.string() + ": " + systemReason(errno));
  }
  // mkstemp makes the file readable for the owner only; a schema is for everyone to read.
  int failure = ::fchmod(fd, 0644) == 0 ? 0 : errno;
  std::size_t written = 0;
  while (failure == 0 && written < size) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n < 0 && errno != EINTR) failure = errno;
    if (n > 0) written += static_cast<std::size_t>(n);
  }
  // A file system that reserves space late reports the failure at close.
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot write " + path.string() + ": " + systemReason(failure));
  }
  out << "wrote " << path.string() << '\n';
}

bool plainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

// The header schema the stand-in carries at a location seen from the plug-in's folder.
int headerSchemaAt(const std::string& location) {
  const std::string below =
      (fs::path(kPluginSchemaFolder) / location).lexically_normal().generic_string();
  for (int i = 0; kHeaderSchemas.data[i] != nullptr; ++i) {
    if (below == kHeaderSchemas.names[i]) return i;
  }
  return -1;
}

}  // namespace

std::string writeSchemaFolder(const PluginSchemas& schemas, const std::string& directory,
                              std::ostream& out) {
  // Every location is checked before anything is written.
  for (const std::string& location : schemas.hostSchemaLocations) {
    if (headerSchemaAt(location) < 0) {
      throw std::runtime_error("the stand-in host has no schema at " + location);
    }
  }
  for (const ResolvedSchema& schema : schemas.schemas) {
    if (!plainFileName(schema.name)) {
      throw std::runtime_error("the schema name '" + schema.name + "' is not a plain file name");
    }
  }

  const fs::path base(directory);
  for (int i = 0; kHeaderSchemas.data[i] != nullptr; ++i) {
    writeFile(base / kHeaderSchemas.names[i], reinterpret_cast<const char*>(kHeaderSchemas.data[i]),
              kHeaderSchemas.plainSizes[i], out);
  }
  std::string rootPath;
  for (const ResolvedSchema& schema : schemas.schemas) {
    const fs::path path = base / kPluginSchemaFolder / schema.name;
    writeFile(path, schema.text.data(), schema.text.size(), out);
    if (schema.name == schemas.rootSchemaName) rootPath = path.string();
  }
  return rootPath;
}

int runSchemasCommand(const std::string& pluginPath, const std::vector<std::string>& arguments,
                      std::ostream& out, std::ostream& err) {
  std::string directory;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (optionsEnded) {
      return usageError("unexpected argument '" + arguments[i] + "'", err);
    } else if (arguments[i] == "--") {
      optionsEnded = true;
    } else if (arguments[i] == "--out") {
      if (i + 1 >= arguments.size()) return usageError("--out needs a folder", err);
      directory = arguments[++i];
    } else if (arguments[i].rfind("--out=", 0) == 0) {
      directory = arguments[i].substr(6);
    } else {
      return usageError("unexpected argument '" + arguments[i] + "'", err);
    }
  }
  if (directory.empty()) return usageError("--out DIR is required", err);

  try {
    const PluginLibrary library(pluginPath);
    const auto initialize = library.function<iface::InitializeFunc>(iface::kInitializeExportName);
    RecordingRegistry registry;
    if (!initialize(&registry)) {
      throw std::runtime_error(std::string(iface::kInitializeExportName) + " returned false");
    }
    const RecordedRegistration* registration = nullptr;
    for (const RecordedRegistration& r : registry.registrations()) {
      if (r.serviceType == iface::kServiceTypeSchemaResolver) registration = &r;
    }
    if (registration == nullptr)
      throw std::runtime_error("the plug-in registers no schema resolver");
    const auto getter = library.function<iface::SchemaResolverGetter>(registration->getterName);
    auto* context = new StandInContext();
    std::unique_ptr<iface::ISchemaResolverService> resolver(getter(context));
    if (!resolver) {
      delete context;
      throw std::runtime_error("the schema resolver's getter returned no service");
    }
    const PluginSchemas schemas = readPluginSchemas(*resolver);
    const std::string root = writeSchemaFolder(schemas, directory, out);
    out << "root schema: " << root << '\n';
  } catch (const std::exception& e) {
    err << "ustva-check schemas: " << e.what() << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace ivra::plugin2::host
