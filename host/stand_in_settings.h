// StandInSettings is the stand-in host's settings object: text and boolean values by key,
// set by the host (or a test) and read by the plug-in. A text key and a boolean key are
// separate: a key known as text is unknown to the boolean lookup and the other way round.
// Safe for calls from several threads at once.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "host/host_services.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

class IVRA_EXPORT StandInSettings : public iface::IHostSettings {
 public:
  // 0 and the value when the key is known, 1 and the value untouched otherwise.
  int getString(const std::string& key, std::string& value) override;
  int getBool(const std::string& key, bool& value) override;

  void setString(const std::string& key, const std::string& value);
  void setBool(const std::string& key, bool value);
  // Forgets the key in both lookups.
  void remove(const std::string& key);
  void clear();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> strings_;
  std::map<std::string, bool> booleans_;
};

}  // namespace ivra::plugin2::host
