/*
 * Gives access to the columns of one XML read, and offers one-call helpers that read a text for a
 * single path. Lookups by index go through column(), which turns a bad index into null, so
 * accessors answer with an empty result instead of failing. A set holds a shared pointer to its
 * row of columns; a nested set points at a deeper row of the same tree and keeps the whole tree
 * alive. Values stay undecoded ranges of the caller's buffer until a string accessor copies and
 * decodes them. The static helpers run the read themselves and turn its failures into
 * std::runtime_error.
 */
#include "util/xml/xml_result_set.h"

#include "util/xml/xml_value_decoding.h"

namespace ivra::util::xml {

XmlResultSet::XmlResultSet() = default;

// A set without columns yields a shared empty vector, so callers can take size() or loop without
// testing columns_ for null.
const std::vector<XmlResultColumn>& XmlResultSet::columns() const {
  static const std::vector<XmlResultColumn> kNone;
  return columns_ ? *columns_ : kNone;
}

// The pointer leads into the shared tree and is valid only while some set keeps that tree alive.
// kNoColumn, the largest std::size_t, fails the bounds test, so a failed name lookup ends up as
// null here.
const XmlResultColumn* XmlResultSet::column(std::size_t index) const {
  const std::vector<XmlResultColumn>& c = columns();
  return index < c.size() ? &c[index] : nullptr;
}

std::size_t XmlResultSet::findColumn(const std::string& name) const {
  const std::vector<XmlResultColumn>& c = columns();
  for (std::size_t i = 0; i < c.size(); ++i) {
    // columnPath is null for a request without match, so such a column is not found by name even
    // though it exists by index.
    if (c[i].columnPath && *c[i].columnPath == name) return i;
  }
  return kNoColumn;
}

bool XmlResultSet::hasValue(std::size_t index) const {
  const XmlResultColumn* c = column(index);
  return c != nullptr && !c->values.empty();
}

std::size_t XmlResultSet::getCount(std::size_t index) const {
  const XmlResultColumn* c = column(index);
  return c == nullptr ? 0 : c->values.size();
}

namespace {

std::string text(const XmlValueRange& range) { return std::string(range.first, range.second); }

}  // namespace

std::string XmlResultSet::getString(std::size_t index) const {
  if (!hasValue(index)) return std::string();
  try {
    return decodeValue(text(columns()[index].values.front()));
  } catch (ParseException& e) {
    // The decoder sees only the text of the value; the path is added here, where the column is
    // known, and the same exception object travels on.
    e.setPath(getColumnPath(index));
    throw;
  }
}

std::string XmlResultSet::getString(const std::string& name) const {
  try {
    return getString(findColumn(name));
  } catch (ParseException& e) {
    e.setPath(name);
    throw;
  }
}

std::vector<std::string> XmlResultSet::getStrings(std::size_t index) const {
  std::vector<std::string> strings;
  const XmlResultColumn* c = column(index);
  if (c == nullptr) return strings;
  // One value that cannot be decoded abandons the whole list, including the strings already
  // decoded.
  for (const XmlValueRange& value : c->values) strings.push_back(decodeValue(text(value)));
  return strings;
}

bool XmlResultSet::getRawValue(std::size_t index, const char*& data, std::size_t& length) const {
  if (!hasValue(index)) return false;
  data = columns()[index].values.front().first;
  length = columns()[index].values.front().second;
  return true;
}

std::vector<XmlValueRange> XmlResultSet::getRawValues(std::size_t index) const {
  const XmlResultColumn* c = column(index);
  return c == nullptr ? std::vector<XmlValueRange>() : c->values;
}

// The row must lie inside the tree held by columns_, because the new pointer shares that ownership
// and does not own the row separately. The error fields keep their defaults, so a nested set
// reports no error even when the read it came from did.
XmlResultSet XmlResultSet::nestedSet(const std::vector<XmlResultColumn>& row) const {
  XmlResultSet nested;
  // Shares the tree of the read, pointing at the row inside it.
  nested.columns_ = std::shared_ptr<const std::vector<XmlResultColumn>>(columns_, &row);
  nested.transcoder_ = transcoder_;
  nested.encodingDeclared_ = encodingDeclared_;
  return nested;
}

XmlResultSet XmlResultSet::getResultSet(std::size_t index) const {
  const XmlResultColumn* c = column(index);
  if (c == nullptr || c->rows.empty()) {
    XmlResultSet none;
    none.errorMessage_ = "No results";
    none.errorCode_ = kNoResults;
    none.encodingDeclared_ = encodingDeclared_;
    return none;
  }
  return nestedSet(c->rows.front());
}

std::vector<XmlResultSet> XmlResultSet::getResultSets(std::size_t index) const {
  std::vector<XmlResultSet> sets;
  const XmlResultColumn* c = column(index);
  if (c == nullptr) return sets;
  for (const auto& row : c->rows) sets.push_back(nestedSet(row));
  return sets;
}

std::vector<NamespaceMap> XmlResultSet::getNamespaces(std::size_t index) const {
  const XmlResultColumn* c = column(index);
  if (c == nullptr) return std::vector<NamespaceMap>();
  std::vector<NamespaceMap> namespaces = c->namespaces;
  // Pads with empty maps so that entry i belongs to value i: with three values and one stored map,
  // two empty maps are appended.
  namespaces.resize(c->values.size());
  return namespaces;
}

bool XmlResultSet::getElementRange(std::size_t index, std::size_t match, const char*& data,
                                   std::size_t& length) const {
  // The element list is checked against match separately, since hasValue only proves that the
  // column has a first value.
  if (!hasValue(index) || columns()[index].elements.size() <= match) return false;
  data = columns()[index].elements[match].first;
  length = columns()[index].elements[match].second;
  return true;
}

std::string XmlResultSet::getColumnPath(std::size_t index) const {
  const XmlResultColumn* c = column(index);
  return c != nullptr && c->columnPath ? *c->columnPath : std::string();
}

namespace {

const char kReadFailed[] = "Fehler beim Lesen der XML-Daten (XPath: ";

XmlResultSet readOnePath(const char* data, std::size_t length, const std::string& xpath) {
  XmlQuery root;
  root.addChild(XmlQuery(xpath, 1));
  XmlResultSet result =
      XmlResultSet::read(data, length, root, std::string(), nullptr, std::string());
  // An error is tolerated once the path has a value, for example when the text is malformed only
  // after the first match. The single child request makes the result column 0.
  if (result.hasError() && !result.hasValue(0)) {
    throw std::runtime_error(kReadFailed + xpath + "): " + result.getErrorMessage());
  }
  return result;
}

}  // namespace

std::string XmlResultSet::getValue(const char* data, std::size_t length, const std::string& xpath) {
  const XmlResultSet result = readOnePath(data, length, xpath);
  try {
    return result.getString(std::size_t{0});
  } catch (const ParseException& e) {
    // Rethrown as a plain std::runtime_error with the path in the message, so callers handle read
    // and decoding failures alike.
    throw std::runtime_error(kReadFailed + xpath + "): " + e.what());
  }
}

std::string XmlResultSet::getValue(const std::string& text, const std::string& xpath) {
  return getValue(text.data(), text.size(), xpath);
}

std::string XmlResultSet::getRawValueOf(const char* data, std::size_t length,
                                        const std::string& xpath) {
  const XmlResultSet result = readOnePath(data, length, xpath);
  const char* value = nullptr;
  std::size_t valueLength = 0;
  // The bytes are copied, so the returned string does not depend on the input buffer. No match and
  // an empty match both give an empty string.
  return result.getRawValue(std::size_t{0}, value, valueLength) ? std::string(value, valueLength)
                                                                : std::string();
}

std::string XmlResultSet::getRawValueOf(const std::string& text, const std::string& xpath) {
  return getRawValueOf(text.data(), text.size(), xpath);
}

std::string XmlResultSet::transform(const char* data, std::size_t length, const std::string& xpath,
                                    const std::string& text) {
  TransformationTable table;
  table.add(xpath, text);
  std::string output;
  // The query has no child requests; the table alone selects the elements to replace.
  const XmlResultSet result =
      read(data, length, XmlQuery(), table, &output, std::string(), nullptr, std::string());
  // Unlike readOnePath, any error throws here, so output from a failed read is never returned.
  if (result.hasError()) {
    throw std::runtime_error("Fehler beim Transformieren der XML-Daten (XPath: " + xpath +
                             "): " + result.getErrorMessage());
  }
  return output;
}

std::string XmlResultSet::transform(const std::string& xml, const std::string& xpath,
                                    const std::string& text) {
  return transform(xml.data(), xml.size(), xpath, text);
}

}  // namespace ivra::util::xml
