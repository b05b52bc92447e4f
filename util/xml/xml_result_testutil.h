// Helpers of the result-set tests: reading a document against a list of leaf requests and
// turning raw ranges back into texts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "util/xml/xml_result_set.h"

namespace ivra::util::xml::testing {

struct Leaf {
  const char* path;
  std::int64_t wanted;
};

// Reads doc (which must outlive the result) with one child request of the root per leaf.
XmlResultSet readLeaves(const std::string& doc, const std::vector<Leaf>& leaves,
                        const std::string& expectedEncoding = std::string(),
                        const std::string& stopPath = std::string());

// The raw values of a column as texts.
std::vector<std::string> rawTexts(const XmlResultSet& result, std::size_t column);

std::string readFixture(const std::string& name);
std::string fixturePath(const std::string& name);

}  // namespace ivra::util::xml::testing
