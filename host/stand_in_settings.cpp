#include "host/stand_in_settings.h"

namespace ivra::plugin2::host {
namespace {

constexpr int kKnown = 0;
constexpr int kUnknown = 1;

template <typename Map, typename Value>
int lookUp(const Map& map, const std::string& key, Value& value) {
  const auto it = map.find(key);
  if (it == map.end()) return kUnknown;
  value = it->second;
  return kKnown;
}

}  // namespace

int StandInSettings::getString(const std::string& key, std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  return lookUp(strings_, key, value);
}

int StandInSettings::getBool(const std::string& key, bool& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  return lookUp(booleans_, key, value);
}

void StandInSettings::setString(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  strings_[key] = value;
}

void StandInSettings::setBool(const std::string& key, bool value) {
  std::lock_guard<std::mutex> lock(mutex_);
  booleans_[key] = value;
}

void StandInSettings::remove(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  strings_.erase(key);
  booleans_.erase(key);
}

void StandInSettings::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  strings_.clear();
  booleans_.clear();
}

}  // namespace ivra::plugin2::host
