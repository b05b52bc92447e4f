// XmlResultSet is what the result-set reader returns for an XML text and a tree of requests
// (XmlQuery): one column per child request of the root, in the order of the children, each
// with the raw values of the request's matches and, for a request with child requests, one
// nested row per match. Failures of a read are reported in the result (hasError), not thrown.
//
// Nothing in a result set owns the input. Every value is a pointer into the buffer that was
// read and a length: the caller must keep that buffer alive and unchanged for as long as the
// result set, its nested sets and the ranges taken from them are used.
//
// Result sets are values: the tree of one read is never changed after the read and is shared by
// every copy and every nested set taken from it (as is the transcoder), so taking nested sets
// copies nothing. A set is not for concurrent use from several threads. Reads run entirely on
// the calling thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "util/xml/transformation_table.h"
#include "util/xml/xml_parse_context.h"
#include "util/xml/xml_query.h"
#include "util/xml/xml_transcoder.h"

namespace ivra::util::xml {

// A pointer into the caller's input and a length in bytes.
using XmlValueRange = std::pair<const char*, std::size_t>;

// The matches of one request.
struct XmlResultColumn {
  std::shared_ptr<const std::string> columnPath;  // request's path text; null without match
  std::vector<XmlValueRange> values;  // inner range of each match, in the order they ended
  // Declarations written on each matched element; shorter than values when the last matches
  // have none.
  std::vector<NamespaceMap> namespaces;
  std::vector<std::vector<XmlResultColumn>> rows;  // per match: one column per child request
  std::vector<XmlValueRange> elements;  // outer range of each match (start of input, 0 for an
                                        // attribute)
};

class XmlResultSet {
 public:
  // A reference in a value that cannot be decoded. The path names the column it came from when
  // getString filled it in.
  class ParseException : public std::runtime_error {
   public:
    explicit ParseException(const std::string& message) : std::runtime_error(message) {}
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

   private:
    std::string path_;
  };

  static constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

  enum ErrorCode : std::int32_t {
    kOk = 0,
    kEncodingError = 1,  // wrong declared encoding, or no transcoder for the document's
    kXmlLibraryError = 2,
    kParseError = 3,  // with line and column
    kNoResults = 5,   // nested set asked of a column without match
    kTooDeep = 6,     // elements nested deeper than kMaxNestingDepth
  };

  // The deepest element nesting a read accepts; far beyond any real document, it keeps the
  // parser state of outside input small. A deeper document fails at the first element too deep.
  static constexpr std::size_t kMaxNestingDepth = 256;

  XmlResultSet();

  // Reads data against the query tree. The content of elements matching the table's paths is
  // replaced in a copy of the input appended to output (when output is not null). A non-empty
  // stopPath ends the read where a matching element starts. context: null for a context of this
  // read alone; otherwise *context is used, and made (owned by the caller) when it is null. A
  // non-empty expectedEncoding makes the parser decode the input in that encoding and fails the
  // read when the document declares another one. A malformed position in a path throws
  // boost::bad_lexical_cast.
  static XmlResultSet read(const char* data, std::size_t length, const XmlQuery& query,
                           TransformationTable& table, std::string* output,
                           const std::string& stopPath, XmlParseContext** context,
                           const std::string& expectedEncoding);
  static XmlResultSet read(const char* data, std::size_t length, const XmlQuery& query,
                           const std::string& stopPath, XmlParseContext** context,
                           const std::string& expectedEncoding);

  // Index of the first column whose request has exactly this path text; kNoColumn when none.
  // Every accessor taking a name resolves it this way; kNoColumn is out of range.
  std::size_t findColumn(const std::string& name) const;
  std::size_t getColumnCount() const { return columns().size(); }

  bool hasValue(std::size_t index) const;
  bool hasValue(const std::string& name) const { return hasValue(findColumn(name)); }
  std::size_t getCount(std::size_t index) const;
  std::size_t getCount(const std::string& name) const { return getCount(findColumn(name)); }

  // The first value with comments removed, CDATA sections taken literally and references
  // decoded; empty when there is none. A reference that cannot be decoded throws
  // ParseException with the column's path.
  std::string getString(std::size_t index) const;
  std::string getString(const std::string& name) const;
  // All values decoded as getString does; ParseException without a path.
  std::vector<std::string> getStrings(std::size_t index) const;
  std::vector<std::string> getStrings(const std::string& name) const {
    return getStrings(findColumn(name));
  }

  // The first value's range; false, outputs untouched, when there is none.
  bool getRawValue(std::size_t index, const char*& data, std::size_t& length) const;
  bool getRawValue(const std::string& name, const char*& data, std::size_t& length) const {
    return getRawValue(findColumn(name), data, length);
  }
  std::vector<XmlValueRange> getRawValues(std::size_t index) const;
  std::vector<XmlValueRange> getRawValues(const std::string& name) const {
    return getRawValues(findColumn(name));
  }

  // The nested set of the column's first match; a "No results" set (code 5) when there is none.
  XmlResultSet getResultSet(std::size_t index) const;
  XmlResultSet getResultSet(const std::string& name) const {
    return getResultSet(findColumn(name));
  }
  // One nested set per row of the column, in order.
  std::vector<XmlResultSet> getResultSets(std::size_t index) const;
  std::vector<XmlResultSet> getResultSets(const std::string& name) const {
    return getResultSets(findColumn(name));
  }

  std::vector<NamespaceMap> getNamespaces(std::size_t index) const;
  std::vector<NamespaceMap> getNamespaces(const std::string& name) const {
    return getNamespaces(findColumn(name));
  }

  // Outer range (start tag to end tag) of the given match.
  bool getElementRange(std::size_t index, std::size_t match, const char*& data,
                       std::size_t& length) const;
  // Path text of the column's request; empty when the column has none.
  std::string getColumnPath(std::size_t index) const;

  bool hasError() const { return errorCode_ != kOk; }
  std::string getErrorMessage() const { return errorMessage_; }
  std::int32_t getErrorCode() const { return errorCode_; }
  bool isEncodingDeclared() const { return encodingDeclared_; }

  // The decoded (getValue) or raw (getRawValueOf) first value of one path; throw
  // std::runtime_error when the read fails without a value or the value cannot be decoded.
  static std::string getValue(const char* data, std::size_t length, const std::string& xpath);
  static std::string getValue(const std::string& text, const std::string& xpath);
  static std::string getRawValueOf(const char* data, std::size_t length, const std::string& xpath);
  static std::string getRawValueOf(const std::string& text, const std::string& xpath);

  // A copy of the XML text with the content of every element matching xpath replaced by text;
  // throws std::runtime_error when the text cannot be read.
  static std::string transform(const char* data, std::size_t length, const std::string& xpath,
                               const std::string& text);
  static std::string transform(const std::string& xml, const std::string& xpath,
                               const std::string& text);

 private:
  const XmlResultColumn* column(std::size_t index) const;
  XmlResultSet nestedSet(const std::vector<XmlResultColumn>& row) const;

  const std::vector<XmlResultColumn>& columns() const;
  // The row of this set inside the tree of its read; null for a set without columns.
  std::shared_ptr<const std::vector<XmlResultColumn>> columns_;
  std::string errorMessage_;
  std::int32_t errorCode_ = kOk;
  XmlTranscoderPtr transcoder_;
  bool encodingDeclared_ = false;
};

}  // namespace ivra::util::xml
