/*
 * Appends progress reports to a shared log under its mutex.
 */
#include "host/recording_progress_reporter.h"

namespace ivra::plugin2::host {

void ProgressLog::add(const ProgressReport& report) {
  // Checked before locking, so that a stopped log costs its callers no wait.
  if (!recording_.load(std::memory_order_relaxed)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  reports_.push_back(report);
}

std::vector<ProgressReport> ProgressLog::reports() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The copy is made while the lock is held.
  return reports_;
}

void RecordingProgressReporter::report(int phase, int current, int total) {
  log_.add({phase, current, total});
}

}  // namespace ivra::plugin2::host
