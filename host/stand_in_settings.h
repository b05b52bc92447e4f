// StandInSettings is the stand-in host's settings object: text and boolean values by key,
// set by the host (or a test) and read by the plug-in. A text key and a boolean key are
// separate: a key known as text is unknown to the boolean lookup and the other way round.
// Safe for calls from several threads at once.
//
// The plug-in asks for settings many times per submission, from every processing thread, and
// changes are rare; so the values are kept as an immutable copy that every change replaces
// under a lock, with a number that names each copy. A reader keeps the copy it saw last per
// thread and takes the lock only when the number has changed, so that readers on several
// threads never write to memory they share.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "host/host_services.h"
#include "platform/visibility.h"

namespace ivra::plugin2::host {

class IVRA_EXPORT StandInSettings : public iface::IHostSettings {
 public:
  StandInSettings();

  // 0 and the value when the key is known, 1 and the value untouched otherwise.
  int getString(const std::string& key, std::string& value) override;
  int getBool(const std::string& key, bool& value) override;

  void setString(const std::string& key, const std::string& value);
  void setBool(const std::string& key, bool value);
  // Forgets the key in both lookups.
  void remove(const std::string& key);
  void clear();

  struct Werte {
    std::map<std::string, std::string> strings;
    std::map<std::string, bool> booleans;
  };

 private:
  // The present values, as the calling thread last took them.
  const Werte& lesen() const;
  // Replaces the values by a changed copy.
  template <typename Aenderung>
  void aendern(Aenderung aenderung);

  mutable std::mutex mutex_;
  std::shared_ptr<const Werte> werte_;
  // Names the present copy; unique among all copies of all settings objects of the process.
  std::atomic<std::uint64_t> stand_;
};

}  // namespace ivra::plugin2::host
