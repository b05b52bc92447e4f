// Test helpers of the S-XML reader and writer tests: a short way to write an element-table
// row, the written text without its indentation, and a data target that keeps every stored
// value in arrival order. Not thread-safe.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "rules/core/runtime_interfaces.h"
#include "rules/xml/sxml_element_info.h"

namespace zelvarrules_52_0 {

inline SXMLElementInfo sxmlZeile(int index, const std::string& xpath, char kind,
                                 const std::string& contextPath, const std::string& fieldPath,
                                 bool isMzi = false, bool isSequence = false) {
  return {index, xpath, kind, "", contextPath, fieldPath, isMzi, isSequence};
}

// The text without the blanks and line breaks the serialiser puts between and around tags.
inline std::string sxmlKompakt(const std::string& xml) {
  const std::string text = std::regex_replace(xml, std::regex(">\\s+<"), "><");
  const std::size_t anfang = text.find_first_not_of(" \n");
  if (anfang == std::string::npos) return std::string();
  return text.substr(anfang, text.find_last_not_of(" \n") + 1 - anfang);
}

// One stored value: name, indices and value.
struct SXMLEintrag {
  std::string name;
  std::vector<int> indices;
  std::string wert;
  bool operator==(const SXMLEintrag& o) const {
    return name == o.name && indices == o.indices && wert == o.wert;
  }
};

inline std::ostream& operator<<(std::ostream& os, const SXMLEintrag& e) {
  os << e.name << " [";
  for (int i : e.indices) os << i << ' ';
  return os << "] '" << e.wert << "'";
}

// Keeps every addWert in arrival order, also repeated instances; reads answer nothing.
class SXMLListenDaten : public IDaten {
 public:
  std::string getWert(const IIdentifier*) const override { return ""; }
  std::string getPfad(const IIdentifier*) const override { return ""; }
  IDatenIterator* createIterator() const override { return nullptr; }
  void addWert(const IIdentifier* id, std::string wert) override {
    EXPECT_EQ(id->getDatensatzIndex(), -2) << id->getName();
    eintraege.push_back({id->getName(), id->getIndices(), std::move(wert)});
  }
  std::vector<SXMLEintrag> eintraege;
};

}  // namespace zelvarrules_52_0
