// The stand-in host's progress reporting: every report of every reporter the host hands out
// is appended to one ProgressLog as (phase, current, total). ProgressLog is safe for calls
// from several threads; a RecordingProgressReporter belongs to its caller and borrows the
// log, which must outlive it. A log can be told to stop recording (a long benchmark on many
// threads would otherwise grow it and queue on its lock); it records from its start.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "host/host_services.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

struct ProgressReport {
  int phase = 0;
  int current = 0;
  int total = 0;
  bool operator==(const ProgressReport& other) const {
    return phase == other.phase && current == other.current && total == other.total;
  }
};

class IVRA_EXPORT ProgressLog {
 public:
  void add(const ProgressReport& report);
  std::vector<ProgressReport> reports() const;
  void setRecording(bool recording) { recording_.store(recording, std::memory_order_relaxed); }

 private:
  std::atomic<bool> recording_{true};
  mutable std::mutex mutex_;
  std::vector<ProgressReport> reports_;
};

class IVRA_EXPORT RecordingProgressReporter : public iface::IProgressReporter {
 public:
  explicit RecordingProgressReporter(ProgressLog& log) : log_(log) {}
  void report(int phase, int current, int total) override;

 private:
  ProgressLog& log_;
};

}  // namespace ivra::plugin2::host
