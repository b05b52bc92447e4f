// PluginLibrary is one plug-in shared library loaded by the stand-in host, and the lookup of
// its exported functions by name. Loading and lookup failures raise PluginLoadError with a
// message that names the file or the symbol. The library is unloaded when the object is
// destroyed; everything obtained from it, services included, must be released before.
// Lookups may be made from several threads.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/visibility.h"

namespace ivra::plugin2::host {

class IVRA_EXPORT PluginLoadError : public std::runtime_error {
 public:
  explicit PluginLoadError(const std::string& message) : std::runtime_error(message) {}
  ~PluginLoadError() override;
};

class IVRA_EXPORT PluginLibrary {
 public:
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  const std::string& path() const { return path_; }

  // The address of the exported symbol.
  void* symbol(const std::string& name) const;

  // The exported function of that name, as the given function pointer type.
  template <typename Function>
  Function function(const std::string& name) const {
    return reinterpret_cast<Function>(symbol(name));
  }

 private:
  std::string path_;
  void* handle_;
};

}  // namespace ivra::plugin2::host
