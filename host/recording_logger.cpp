#include "host/recording_logger.h"

namespace ivra::plugin2::host {
namespace {

bool isKnownLevel(int level) { return level >= 0 && level < RecordingLogger::kLevelCount; }

}  // namespace

RecordingLogger::RecordingLogger() {
  for (std::atomic<bool>& enabled : enabled_) enabled = true;
}

void RecordingLogger::log(int level, const std::string& text) {
  if (!isEnabled(level)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.emplace_back(level, text);
}

bool RecordingLogger::isEnabled(int level) { return isKnownLevel(level) && enabled_[level]; }

void RecordingLogger::setEnabled(int level, bool enabled) {
  if (isKnownLevel(level)) enabled_[level] = enabled;
}

std::vector<LogLine> RecordingLogger::lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

void RecordingLogger::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

}  // namespace ivra::plugin2::host
