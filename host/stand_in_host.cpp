/*
 * Hands out host services by id. A lookup is counted on the current host and answered with a free
 * function, which asks for the current host again when it is called and forwards to it. A function
 * obtained under one host therefore serves whichever host is current at the time of the call. The
 * host set for the thread comes first, then the one set for the process, then a default.
 */
#include "host/stand_in_host.h"

#include "host/real_file_system_object.h"

namespace ivra::plugin2::host {
namespace {

std::atomic<StandInHost*> gCurrentHost{nullptr};
thread_local StandInHost* tThreadHost = nullptr;

// Accepted ids index the arrays of StandInHost, so each must lie between 0 and kIdLimit - 1.
bool isOfferable(int id) {
  return id == iface::kFactoryHostSettings || id == iface::kFactoryFileSystemObject ||
         id == iface::kFactoryProgressReporter || id == iface::kFactoryHostLogger;
}

iface::IHostSettings* settingsFactory(iface::IPluginContext* context) {
  return currentHost().createSettings(context);
}

iface::IFileSystemObject* fileSystemObjectFactory(iface::IPluginContext* context) {
  return currentHost().createFileSystemObject(context);
}

iface::IProgressReporter* progressReporterFactory(iface::IPluginContext* context) {
  return currentHost().createProgressReporter(context);
}

iface::IHostLogger* hostLoggerFactory() { return currentHost().hostLogger(); }

}  // namespace

StandInHost::StandInHost() {
  for (int id = 0; id < kIdLimit; ++id) {
    offered_[id] = isOfferable(id);
    answersNull_[id] = false;
    lookups_[id] = 0;
  }
}

void StandInHost::setFactoryOffered(int id, bool offered) {
  if (isOfferable(id)) offered_[id] = offered;
}

bool StandInHost::isFactoryOffered(int id) const { return isOfferable(id) && offered_[id]; }

void StandInHost::setFactoryAnswersNull(int id, bool answersNull) {
  if (isOfferable(id)) answersNull_[id] = answersNull;
}

bool StandInHost::answersNull(int id) const { return answersNull_[id]; }

int StandInHost::lookupCount(int id) const {
  return id >= 0 && id < kIdLimit ? lookups_[id].load() : 0;
}

void StandInHost::countLookup(int id) {
  if (id >= 0 && id < kIdLimit) ++lookups_[id];
}

iface::IHostSettings* StandInHost::createSettings(iface::IPluginContext* /*context*/) {
  // Points to a member of the host, as hostLogger does, so the caller must not delete it. The
  // file-system object and the progress reporter are created anew on each call.
  return answersNull(iface::kFactoryHostSettings) ? nullptr : &settings_;
}

iface::IFileSystemObject* StandInHost::createFileSystemObject(iface::IPluginContext* /*context*/) {
  if (answersNull(iface::kFactoryFileSystemObject)) return nullptr;
  if (realFiles_) return new RealFileSystemObject();
  return new StandInFileSystemObject(files_);
}

iface::IProgressReporter* StandInHost::createProgressReporter(iface::IPluginContext* /*context*/) {
  if (answersNull(iface::kFactoryProgressReporter)) return nullptr;
  return new RecordingProgressReporter(progress_);
}

iface::IHostLogger* StandInHost::hostLogger() {
  return answersNull(iface::kFactoryHostLogger) ? nullptr : &logger_;
}

StandInHost& currentHost() {
  if (tThreadHost != nullptr) return *tThreadHost;
  StandInHost* current = gCurrentHost.load();
  if (current != nullptr) return *current;
  // Created on the first call that finds no other host, and kept until the program ends.
  static StandInHost defaultHost;
  return defaultHost;
}

// Scopes must end in reverse order of their creation, since each one puts back the host it found.
ScopedCurrentHost::ScopedCurrentHost(StandInHost& host) : previous_(gCurrentHost.load()) {
  gCurrentHost = &host;
}

ScopedCurrentHost::~ScopedCurrentHost() { gCurrentHost = previous_; }

ScopedThreadHost::ScopedThreadHost(StandInHost& host) : previous_(tThreadHost) {
  // Affects the calling thread only, so the scope must also end on that thread.
  tThreadHost = &host;
}

ScopedThreadHost::~ScopedThreadHost() { tThreadHost = previous_; }

}  // namespace ivra::plugin2::host

namespace ivra::plugin2::iface {

FactoryFunc getFactoryFuncById(int id) {
  host::StandInHost& current = host::currentHost();
  // Counted before the check, so refused and unknown but in-range ids count too.
  current.countLookup(id);
  if (!current.isFactoryOffered(id)) return nullptr;
  // The functions differ in signature (the logger's takes no context), so the caller must cast the
  // pointer back to the type belonging to the id before calling it.
  switch (id) {
    case kFactoryHostSettings:
      return reinterpret_cast<FactoryFunc>(&host::settingsFactory);
    case kFactoryFileSystemObject:
      return reinterpret_cast<FactoryFunc>(&host::fileSystemObjectFactory);
    case kFactoryProgressReporter:
      return reinterpret_cast<FactoryFunc>(&host::progressReporterFactory);
    case kFactoryHostLogger:
      return reinterpret_cast<FactoryFunc>(&host::hostLoggerFactory);
    default:
      return nullptr;
  }
}

}  // namespace ivra::plugin2::iface
