/*
 * Wraps the dynamic loader's calls for opening a library, finding a symbol and closing, and turns
 * their failures into PluginLoadError. The loader keeps its error text aside, so each call first
 * clears it and a failure reads it at once.
 */
#include "host/plugin_library.h"

#include <dlfcn.h>

namespace ivra::plugin2::host {
namespace {

std::string lastError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

}  // namespace

PluginLoadError::~PluginLoadError() = default;

PluginLibrary::PluginLibrary(const std::string& path) : path_(path) {
  dlerror();
  // RTLD_NOW makes unresolved symbols fail here instead of at a first call, and RTLD_LOCAL keeps
  // the plug-in's symbols from resolving those of libraries loaded later.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    // The destructor does not run after a throw here, so dlclose never gets the null handle.
    throw PluginLoadError("cannot load plug-in library '" + path + "': " + lastError());
  }
}

PluginLibrary::~PluginLibrary() { dlclose(handle_); }

void* PluginLibrary::symbol(const std::string& name) const {
  dlerror();
  void* address = dlsym(handle_, name.c_str());
  // A symbol whose address is null counts as missing too.
  if (address == nullptr) {
    throw PluginLoadError("plug-in library '" + path_ + "' does not export '" + name +
                          "': " + lastError());
  }
  return address;
}

}  // namespace ivra::plugin2::host
