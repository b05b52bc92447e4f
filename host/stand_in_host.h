// StandInHost is the state behind the stand-in host's factory functions: the settings object
// and logger it hands out, the file table and progress log behind the file-system objects
// and progress reporters it creates, and which factories it offers.
//
// iface::getFactoryFuncById answers from the current host of the process. The factory
// functions it hands out are fixed functions that ask the current host anew on every call,
// so a plug-in that remembers a factory for the whole process still reaches whatever host is
// current when it calls it. Tests make their own StandInHost current with ScopedCurrentHost
// and can withdraw a factory (the lookup answers null) or let it answer null.
//
// A StandInHost may be used from several threads; it must outlive its time as current host
// and every object it handed out. Switching the process's current host is meant for one
// thread of a test while no plug-in call runs. A host made current for one thread only
// (ScopedThreadHost) is what that thread's lookups and factory calls reach, whatever the
// process's current host is: so runs on several threads each see a host of their own.
#pragma once

#include <array>
#include <atomic>
#include <vector>

#include "host/host_services.h"
#include "host/recording_logger.h"
#include "host/recording_progress_reporter.h"
#include "host/stand_in_file_system.h"
#include "host/stand_in_settings.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

class IVRA_EXPORT StandInHost {
 public:
  // Offers the factories 1, 3, 4 and 8, each answering with an object.
  StandInHost();
  StandInHost(const StandInHost&) = delete;
  StandInHost& operator=(const StandInHost&) = delete;

  StandInSettings& settings() { return settings_; }
  RecordingLogger& logger() { return logger_; }
  FileTable& files() { return files_; }
  ProgressLog& progress() { return progress_; }

  // Whether getFactoryFuncById(id) answers with a factory; only 1, 3, 4 and 8 can be offered.
  void setFactoryOffered(int id, bool offered);
  bool isFactoryOffered(int id) const;
  // Whether the factory of the id, when called, answers null instead of an object.
  void setFactoryAnswersNull(int id, bool answersNull);
  // Whether the file-system objects work on real files (through platform/) instead of the
  // in-memory file table; off at first.
  void setRealFiles(bool realFiles) { realFiles_ = realFiles; }
  // How often getFactoryFuncById was asked for the id while this host was current.
  int lookupCount(int id) const;

  // What the factories hand out; null when the factory is set to answer null.
  iface::IHostSettings* createSettings(iface::IPluginContext* context);
  iface::IFileSystemObject* createFileSystemObject(iface::IPluginContext* context);
  iface::IProgressReporter* createProgressReporter(iface::IPluginContext* context);
  iface::IHostLogger* hostLogger();

  void countLookup(int id);

 private:
  static constexpr int kIdLimit = 9;
  bool answersNull(int id) const;

  StandInSettings settings_;
  RecordingLogger logger_;
  FileTable files_;
  ProgressLog progress_;
  std::array<std::atomic<bool>, kIdLimit> offered_;
  std::array<std::atomic<bool>, kIdLimit> answersNull_;
  std::array<std::atomic<int>, kIdLimit> lookups_;
  std::atomic<bool> realFiles_{false};
};

// The current host: the calling thread's own (ScopedThreadHost), else the one made current
// for the process last, else the process's own default host.
IVRA_EXPORT StandInHost& currentHost();

// Makes a host current for its lifetime and restores the previous one afterwards.
class IVRA_EXPORT ScopedCurrentHost {
 public:
  explicit ScopedCurrentHost(StandInHost& host);
  ~ScopedCurrentHost();
  ScopedCurrentHost(const ScopedCurrentHost&) = delete;
  ScopedCurrentHost& operator=(const ScopedCurrentHost&) = delete;

 private:
  StandInHost* previous_;
};

// Makes a host current for the calling thread for its lifetime and restores the thread's
// previous one afterwards.
class IVRA_EXPORT ScopedThreadHost {
 public:
  explicit ScopedThreadHost(StandInHost& host);
  ~ScopedThreadHost();
  ScopedThreadHost(const ScopedThreadHost&) = delete;
  ScopedThreadHost& operator=(const ScopedThreadHost&) = delete;

 private:
  StandInHost* previous_;
};

}  // namespace ivra::plugin2::host
