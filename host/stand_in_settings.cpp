/*
 * Answers lookups from an immutable copy of the maps that each thread caches, while a change
 * publishes a new copy under a new number. Lookups go through lesen, which refreshes the cache
 * when the numbers differ; the setters, remove and clear go through aendern. The numbers come from
 * one process-wide counter because all settings objects share a thread's single cache slot.
 */
#include "host/stand_in_settings.h"

namespace ivra::plugin2::host {
namespace {

constexpr int kKnown = 0;
constexpr int kUnknown = 1;

// Numbers the copies of all settings objects; 0 names none.
std::atomic<std::uint64_t> gLetzterStand{0};

// fetch_add returns the old value, so the first copy gets 1 and a fresh LeseKopie with 0 matches
// no object.
std::uint64_t neuerStand() { return gLetzterStand.fetch_add(1, std::memory_order_relaxed) + 1; }

// The copy this thread read last, and its number.
struct LeseKopie {
  std::uint64_t stand = 0;
  std::shared_ptr<const StandInSettings::Werte> werte;
};
thread_local LeseKopie tLeseKopie;

template <typename Map, typename Value>
int lookUp(const Map& map, const std::string& key, Value& value) {
  const auto it = map.find(key);
  if (it == map.end()) return kUnknown;
  value = it->second;
  return kKnown;
}

}  // namespace

StandInSettings::StandInSettings()
    : werte_(std::make_shared<const Werte>()), stand_(neuerStand()) {}

const StandInSettings::Werte& StandInSettings::lesen() const {
  LeseKopie& kopie = tLeseKopie;
  if (kopie.stand != stand_.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copy and number are read under one lock, so they belong together even if another change came
    // after the check above.
    kopie.werte = werte_;
    kopie.stand = stand_.load(std::memory_order_relaxed);
  }
  return *kopie.werte;
}

template <typename Aenderung>
void StandInSettings::aendern(Aenderung aenderung) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Copied rather than edited, because other threads may be reading the old maps without the lock;
  // their shared_ptr keeps those alive.
  auto neu = std::make_shared<Werte>(*werte_);
  aenderung(*neu);
  werte_ = std::move(neu);
  stand_.store(neuerStand(), std::memory_order_release);
}

int StandInSettings::getString(const std::string& key, std::string& value) {
  return lookUp(lesen().strings, key, value);
}

int StandInSettings::getBool(const std::string& key, bool& value) {
  return lookUp(lesen().booleans, key, value);
}

void StandInSettings::setString(const std::string& key, const std::string& value) {
  aendern([&](Werte& w) { w.strings[key] = value; });
}

void StandInSettings::setBool(const std::string& key, bool value) {
  aendern([&](Werte& w) { w.booleans[key] = value; });
}

void StandInSettings::remove(const std::string& key) {
  aendern([&](Werte& w) {
    w.strings.erase(key);
    w.booleans.erase(key);
  });
}

void StandInSettings::clear() {
  aendern([](Werte& w) {
    w.strings.clear();
    w.booleans.clear();
  });
}

}  // namespace ivra::plugin2::host
