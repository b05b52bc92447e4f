// FormatDefinitionBasis is the common base of the field formats: it holds a format's named
// properties (key to dynamically typed value), answers getEigenschaft from them with the
// empty value for unknown keys, and answers the empty text of zero, which only number
// formats replace. The properties are set while the format is built and read-only
// afterwards, so a format may be used from several threads.
#pragma once

#include <boost/any.hpp>
#include <map>
#include <string>
#include <utility>

#include "rules/format/format_definition.h"

namespace zelvarrules_52_0 {

class FormatDefinitionBasis : public IFormatDefinition {
 public:
  const boost::any& getEigenschaft(const std::string& key) const override {
    const auto it = eigenschaften_.find(key);
    return it == eigenschaften_.end() ? leereEigenschaft() : it->second;
  }
  std::string getNullDarstellung(const IMetaDataValidierung&,
                                 const DarstellungsInformation&) const override {
    return "";
  }

 protected:
  void setzeEigenschaft(const std::string& key, boost::any wert) {
    eigenschaften_[key] = std::move(wert);
  }

 private:
  std::map<std::string, boost::any> eigenschaften_;
};

}  // namespace zelvarrules_52_0
