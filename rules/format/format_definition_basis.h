// FormatDefinitionBasis is the common base of the field formats: it holds a format's named
// properties (key to dynamically typed value), answers getEigenschaft from them with the
// empty value for unknown keys, and answers the empty text of zero, which only number
// formats replace. The properties are set while the format is built and read-only
// afterwards, so a format may be used from several threads.
#pragma once

#include <boost/any.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/format/format_definition.h"

namespace zelvarrules_52_0 {

class FormatDefinitionBasis : public IFormatDefinition {
 public:
  const boost::any& getEigenschaft(const std::string& key) const override {
    const Eigenschaft* eigenschaft = finde(key);
    return eigenschaft == nullptr ? leereEigenschaft() : eigenschaft->second;
  }
  std::string getNullDarstellung(const IMetaDataValidierung&,
                                 const DarstellungsInformation&) const override {
    return "";
  }

 protected:
  // Replaces the value of a key set before.
  void setzeEigenschaft(std::string_view key, boost::any wert) {
    if (Eigenschaft* eigenschaft = finde(key)) {
      eigenschaft->second = std::move(wert);
      return;
    }
    if (eigenschaften_.empty()) eigenschaften_.reserve(kUeblicheAnzahl);
    eigenschaften_.emplace_back(std::string(key), std::move(wert));
  }

 private:
  using Eigenschaft = std::pair<std::string, boost::any>;
  // A format has a handful of properties: a list searched from the front is cheaper to build
  // and to search than a tree of them.
  static constexpr std::size_t kUeblicheAnzahl = 6;

  const Eigenschaft* finde(std::string_view key) const {
    for (const Eigenschaft& eigenschaft : eigenschaften_) {
      if (eigenschaft.first == key) return &eigenschaft;
    }
    return nullptr;
  }
  Eigenschaft* finde(std::string_view key) {
    return const_cast<Eigenschaft*>(static_cast<const FormatDefinitionBasis*>(this)->finde(key));
  }

  std::vector<Eigenschaft> eigenschaften_;
};

}  // namespace zelvarrules_52_0
