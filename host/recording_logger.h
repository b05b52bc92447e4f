// RecordingLogger is the stand-in host's logger: it keeps every line of an enabled level as
// (level, text), in arrival order. Each level 0 to 4 can be switched on and off; all are on
// at first, other levels are always off. Lines of a switched-off level are dropped.
// Safe for calls from several threads at once.
//
// LogProtokoll holds the lines compactly: each line as its level and the number of its text,
// the texts compressed (GepackteFolge), so that a document that makes a million lines (two for
// each unknown element) costs a few bytes per line. A text that came a short while before is
// not stored again, so the same line a million times costs no more. A plain value; not
// locked, and reading it changes a cache: one thread at a time.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/gepackte_folge.h"
#include "host/host_services.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

using LogLine = std::pair<int, std::string>;

class IVRA_EXPORT LogProtokoll {
 public:
  // One line as (level, text); the text lives until the next read through the same iterator
  // or, for operator[], of the protocol.
  using Zeile = std::pair<int, const std::string&>;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Zeile;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Zeile;

    const_iterator(const LogProtokoll* protokoll, std::size_t k) : protokoll_(protokoll), k_(k) {}
    Zeile operator*() const;
    const_iterator& operator++() {
      ++k_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return k_ == other.k_; }
    bool operator!=(const const_iterator& other) const { return k_ != other.k_; }

   private:
    const LogProtokoll* protokoll_;
    std::size_t k_;
    mutable std::string text_;
  };

  LogProtokoll() = default;
  // A copy starts with no texts remembered for reuse.
  LogProtokoll(const LogProtokoll& other);
  LogProtokoll& operator=(const LogProtokoll& other);
  LogProtokoll(LogProtokoll&& other) noexcept = default;
  LogProtokoll& operator=(LogProtokoll&& other) noexcept = default;

  void add(int level, std::string_view text);
  std::size_t size() const { return zeilen_.size(); }
  bool empty() const { return zeilen_.empty(); }
  Zeile operator[](std::size_t k) const;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, zeilen_.size()}; }
  // Every line as its own (level, text).
  std::vector<LogLine> zeilen() const;
  void clear();

 private:
  // The texts remembered for reuse, at most this many; then the memory starts anew.
  static constexpr std::size_t kGemerkteTexte = 256;

  struct Eintrag {
    int level;
    std::uint32_t text;
  };

  std::vector<Eintrag> zeilen_;
  GepackteFolge texte_;
  // A deque, so that the remembered texts stay where they are and the keys stay valid.
  std::deque<std::string> gemerkteTexte_;
  std::unordered_map<std::string_view, std::uint32_t> gemerkt_;
  mutable std::string text_;
};

class IVRA_EXPORT RecordingLogger : public iface::IHostLogger {
 public:
  static constexpr int kLevelCount = 5;

  RecordingLogger();

  void log(int level, const std::string& text) override;
  bool isEnabled(int level) override;

  void setEnabled(int level, bool enabled);
  // A copy of the lines recorded so far.
  std::vector<LogLine> lines() const;
  // The same as a compact copy.
  LogProtokoll protokoll() const;
  // Hands the lines recorded so far over and starts anew, so that a large protocol is not
  // held twice.
  LogProtokoll uebernimmProtokoll();
  void clear();

 private:
  std::array<std::atomic<bool>, kLevelCount> enabled_;
  mutable std::mutex mutex_;
  LogProtokoll lines_;
};

}  // namespace ivra::plugin2::host
