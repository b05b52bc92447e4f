#include "host/recording_logger.h"

namespace ivra::plugin2::host {
namespace {

bool isKnownLevel(int level) { return level >= 0 && level < RecordingLogger::kLevelCount; }

}  // namespace

LogProtokoll::LogProtokoll(const LogProtokoll& other)
    : zeilen_(other.zeilen_), texte_(other.texte_) {
  indexAufbauen();
}

LogProtokoll& LogProtokoll::operator=(const LogProtokoll& other) {
  if (this != &other) {
    zeilen_ = other.zeilen_;
    texte_ = other.texte_;
    indexAufbauen();
  }
  return *this;
}

void LogProtokoll::indexAufbauen() {
  index_.clear();
  for (std::size_t k = 0; k < texte_.size(); ++k) {
    index_.emplace(texte_[k], static_cast<std::uint32_t>(k));
  }
}

void LogProtokoll::add(int level, const std::string& text) {
  auto gefunden = index_.find(text);
  if (gefunden == index_.end()) {
    texte_.push_back(text);
    gefunden = index_.emplace(texte_.back(), static_cast<std::uint32_t>(texte_.size() - 1)).first;
  }
  zeilen_.push_back({level, gefunden->second});
}

std::vector<LogLine> LogProtokoll::zeilen() const {
  std::vector<LogLine> alle;
  alle.reserve(zeilen_.size());
  for (const Eintrag& e : zeilen_) alle.emplace_back(e.level, texte_[e.text]);
  return alle;
}

void LogProtokoll::clear() {
  zeilen_.clear();
  texte_.clear();
  index_.clear();
}

RecordingLogger::RecordingLogger() {
  for (std::atomic<bool>& enabled : enabled_) enabled = true;
}

void RecordingLogger::log(int level, const std::string& text) {
  if (!isEnabled(level)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.add(level, text);
}

bool RecordingLogger::isEnabled(int level) { return isKnownLevel(level) && enabled_[level]; }

void RecordingLogger::setEnabled(int level, bool enabled) {
  if (isKnownLevel(level)) enabled_[level] = enabled;
}

std::vector<LogLine> RecordingLogger::lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_.zeilen();
}

LogProtokoll RecordingLogger::protokoll() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

LogProtokoll RecordingLogger::uebernimmProtokoll() {
  std::lock_guard<std::mutex> lock(mutex_);
  LogProtokoll alle = std::move(lines_);
  lines_.clear();
  return alle;
}

void RecordingLogger::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

}  // namespace ivra::plugin2::host
