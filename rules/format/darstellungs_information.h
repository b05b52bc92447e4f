// DarstellungsInformation is the small map of option texts with which a caller states how it
// presents field values (separators, component order, display texts, conversion switches).
// Keys are pairs (key, qualifier); the runtime reads only entries with the empty qualifier.
// An absent entry reads as "null"; "j" means yes.
// Plain value: copy freely, share read-only across threads.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace zelvarrules_52_0 {

class DarstellungsInformation {
 public:
  DarstellungsInformation() = default;

  // Stores the entry, replacing one with the same key and qualifier.
  // Throws std::runtime_error for an empty key; the map is then unchanged.
  void set(const std::string& key, const std::string& qualifier, const std::string& value);
  void set(const std::string& key, const std::string& value);

  // The value, or "null" when absent.
  std::string get(const std::string& key, const std::string& qualifier) const;
  std::string get(const std::string& key) const;

  bool operator==(const DarstellungsInformation& other) const { return entries_ == other.entries_; }

 private:
  std::map<std::pair<std::string, std::string>, std::string> entries_;
};

}  // namespace zelvarrules_52_0
