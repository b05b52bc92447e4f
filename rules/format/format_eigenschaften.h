// FormatEigenschaften holds the named properties of one field format (key to dynamically
// typed value) and answers lookups, with a caller-given empty value for unknown keys.
// Filled while its format is built, read-only afterwards; safe for concurrent reads.
#pragma once

#include <boost/any.hpp>
#include <map>
#include <string>
#include <utility>

namespace zelvarrules_52_0 {

class FormatEigenschaften {
 public:
  void setze(const std::string& key, boost::any wert) { werte_[key] = std::move(wert); }
  // The stored value, or leer for a key without one.
  const boost::any& get(const std::string& key, const boost::any& leer) const {
    const auto it = werte_.find(key);
    return it == werte_.end() ? leer : it->second;
  }

 private:
  std::map<std::string, boost::any> werte_;
};

}  // namespace zelvarrules_52_0
