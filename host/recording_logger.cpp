/*
 * Stores log lines in two layers: LogProtokoll keeps each line as a level and an index into
 * texte_, and RecordingLogger guards one such protocol with mutex_. A line passes the level check
 * without the lock and is then added under it. Readers receive a copy or the moved protocol, not a
 * reference to lines_.
 */
#include "host/recording_logger.h"

namespace ivra::plugin2::host {
namespace {

bool isKnownLevel(int level) { return level >= 0 && level < RecordingLogger::kLevelCount; }

}  // namespace

LogProtokoll::Zeile LogProtokoll::const_iterator::operator*() const {
  const Eintrag& e = protokoll_->zeilen_[k_];
  text_.assign(protokoll_->texte_[e.text]);
  return {e.level, text_};
}

LogProtokoll::Zeile LogProtokoll::operator[](std::size_t k) const {
  text_.assign(texte_[zeilen_[k].text]);
  return {zeilen_[k].level, text_};
}

// gemerkt_ and gemerkteTexte_ are left out because the map's keys are views into the other
// object's strings; copied keys would dangle once that object is gone.
LogProtokoll::LogProtokoll(const LogProtokoll& other)
    : zeilen_(other.zeilen_), texte_(other.texte_) {}

LogProtokoll& LogProtokoll::operator=(const LogProtokoll& other) {
  if (this != &other) {
    zeilen_ = other.zeilen_;
    texte_ = other.texte_;
    // The remembered numbers index the texts just replaced, so keeping them would attach wrong
    // texts to new lines.
    gemerkt_.clear();
    gemerkteTexte_.clear();
  }
  return *this;
}

void LogProtokoll::add(int level, std::string_view text) {
  auto gefunden = gemerkt_.find(text);
  if (gefunden == gemerkt_.end()) {
    // Forgetting costs at most storing a text again; recorded lines keep their numbers because
    // texte_ is untouched. The map goes first, as its keys view the strings.
    if (gemerkt_.size() >= kGemerkteTexte) {
      gemerkt_.clear();
      gemerkteTexte_.clear();
    }
    texte_.add(text);
    gemerkteTexte_.emplace_back(text);
    gefunden =
        gemerkt_.emplace(gemerkteTexte_.back(), static_cast<std::uint32_t>(texte_.size() - 1))
            .first;
  }
  zeilen_.push_back({level, gefunden->second});
}

std::vector<LogLine> LogProtokoll::zeilen() const {
  std::vector<LogLine> alle;
  alle.reserve(zeilen_.size());
  for (const Eintrag& e : zeilen_) alle.emplace_back(e.level, std::string(texte_[e.text]));
  return alle;
}

void LogProtokoll::clear() {
  zeilen_.clear();
  texte_.clear();
  gemerkt_.clear();
  gemerkteTexte_.clear();
}

RecordingLogger::RecordingLogger() {
  for (std::atomic<bool>& enabled : enabled_) enabled = true;
}

void RecordingLogger::log(int level, const std::string& text) {
  if (!isEnabled(level)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.add(level, text);
}

// The range test comes first so that an unknown level never indexes enabled_.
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
