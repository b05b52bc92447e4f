// The outside services a plug-in obtains from its host through factory functions looked up
// by id: settings (1), file-system object (3), progress reporter (4) and logger (8).
// Factories 1, 3 and 4 are called with the host context; 8 without argument. The caller owns
// the file-system object and the progress reporter and deletes them; the settings object and
// the logger belong to the host and are never deleted by the plug-in.
// The host logger accepts calls from several threads at once; the other objects are used by
// the thread that created them.
#pragma once

#include <string>

#include "host/plugin_registry.h"
#include "platform/visibility.h"

namespace ivra::plugin2::iface {

constexpr int kFactoryHostSettings = 1;
constexpr int kFactoryFileSystemObject = 3;
constexpr int kFactoryProgressReporter = 4;
constexpr int kFactoryHostLogger = 8;

// Lookups by key; both answer 0 when the key is known (and then set the value), non-zero
// otherwise.
class IVRA_EXPORT IHostSettings {
 public:
  virtual ~IHostSettings();
  virtual int getString(const std::string& key, std::string& value) = 0;
  virtual int getBool(const std::string& key, bool& value) = 0;
};

// Log levels: 0 finest traces, 1 details, 2 progress, 3 warnings, 4 errors.
class IVRA_EXPORT IHostLogger {
 public:
  virtual ~IHostLogger();
  virtual void log(int level, const std::string& text) = 0;
  virtual bool isEnabled(int level) = 0;
};

// One file of the host's file system, addressed by the path set last.
class IVRA_EXPORT IFileSystemObject {
 public:
  virtual ~IFileSystemObject();
  virtual const std::string& getPath() const = 0;
  virtual void setPath(const std::string& path) = 0;
  // Access test: mode 0 existence, 2 writing, 4 reading, 6 both; 0 when granted.
  virtual int access(int mode) = 0;
  // Creates the file empty; true on success.
  virtual bool create() = 0;
  // Removes the file; 0 on success. No flags are defined; callers pass 0.
  virtual int remove(int flags) = 0;
  // Reads the whole file into the output; true on success.
  virtual bool readAll(std::string& content) = 0;
};

class IVRA_EXPORT IProgressReporter {
 public:
  virtual ~IProgressReporter();
  virtual void report(int phase, int current, int total) = 0;
};

// The generic form of a factory as the host hands it out; cast it to the type of its id.
using FactoryFunc = void (*)();
using HostSettingsFactory = IHostSettings* (*)(IPluginContext*);
using FileSystemObjectFactory = IFileSystemObject* (*)(IPluginContext*);
using ProgressReporterFactory = IProgressReporter* (*)(IPluginContext*);
using HostLoggerFactory = IHostLogger* (*)();

// The host's factory function of the id, or null when the host has none.
IVRA_EXPORT FactoryFunc getFactoryFuncById(int id);

}  // namespace ivra::plugin2::iface
