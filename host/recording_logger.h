// RecordingLogger is the stand-in host's logger: it keeps every line of an enabled level as
// (level, text), in arrival order. Each level 0 to 4 can be switched on and off; all are on
// at first, other levels are always off. Lines of a switched-off level are dropped.
// Safe for calls from several threads at once.
#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "host/host_services.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

using LogLine = std::pair<int, std::string>;

class IVRA_EXPORT RecordingLogger : public iface::IHostLogger {
 public:
  static constexpr int kLevelCount = 5;

  RecordingLogger();

  void log(int level, const std::string& text) override;
  bool isEnabled(int level) override;

  void setEnabled(int level, bool enabled);
  // A copy of the lines recorded so far.
  std::vector<LogLine> lines() const;
  void clear();

 private:
  std::array<std::atomic<bool>, kLevelCount> enabled_;
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace ivra::plugin2::host
