/*
 * Builds a query with one column per leaf, in list order, so that a leaf's position is its column
 * index, and supplies raw texts and fixture files to the tests.
 */
#include "util/xml/xml_result_testutil.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ivra::util::xml::testing {

XmlResultSet readLeaves(const std::string& doc, const std::vector<Leaf>& leaves,
                        const std::string& expectedEncoding, const std::string& stopPath) {
  XmlQuery root;
  for (const Leaf& leaf : leaves) root.addChild(XmlQuery(leaf.path, leaf.wanted));
  return XmlResultSet::read(doc.data(), doc.size(), root, stopPath, nullptr, expectedEncoding);
}

// Copies each range into a string of its own, which no longer depends on the document's memory.
std::vector<std::string> rawTexts(const XmlResultSet& result, std::size_t column) {
  std::vector<std::string> texts;
  for (const XmlValueRange& range : result.getRawValues(column)) {
    texts.emplace_back(range.first, range.second);
  }
  return texts;
}

std::string fixturePath(const std::string& name) {
  return std::string(IVRA_SOURCE_DIR) + "/util/xml/testdata/" + name;
}

std::string readFixture(const std::string& name) {
  // Binary mode keeps line ends and encoding bytes as they are in the file.
  std::ifstream in(fixturePath(name), std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace ivra::util::xml::testing
