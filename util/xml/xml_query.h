// XmlQuery is one request of the tree that tells the result-set reader which elements and
// attributes to collect: a path in a small XPath subset (child steps, name[n] positions among
// same-named siblings, @attribute, and the any-depth step "//") and how many matches to keep.
// Every child of the root becomes a top-level column of the result; the children of any other
// request become the columns of the nested result set made for each of its matches. A child's
// path is relative to its parent.
// The path language lives here too: parseXPath turns a path text into steps, matchXPath
// compares the steps of a request with the concrete path of the element the parser is in.
// Queries are plain values: a copy is a deep copy of the subtree; share read-only across
// threads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ivra::util::xml {

// One parsed step of a path.
struct XPathStep {
  enum Kind : std::int32_t { kElement = 0, kAttribute = 1, kAnyDepth = 2 };

  std::string name;            // compared byte for byte; empty for the any-depth step
  std::int64_t position = -1;  // 1-based among same-named siblings; -1 = any
  std::int32_t kind = kElement;
};

// A path; the empty list is the document itself.
using XPath = std::vector<XPathStep>;

// Results of matchXPath.
enum XPathMatch : int {
  kNoMatch = 0,      // the path is neither matched nor inside a match
  kInsideMatch = 1,  // a proper prefix of the path is matched exactly
  kFullMatch = 2,    // the path is matched exactly
};

class XmlQuery {
 public:
  // The root request: path "/", all matches.
  XmlQuery();
  XmlQuery(std::string path, std::int64_t wantedCount);

  // The root with one child XmlQuery(childPath, -1).
  static XmlQuery rootWithChild(const std::string& childPath);
  // The root with one child that is a copy of the given query.
  static XmlQuery rootWithChild(const XmlQuery& child);
  // Empty path, wanted count 0, no children.
  static XmlQuery empty();

  // Appends a copy of child; returns its index among the children (0, 1, 2, ... in the order of
  // the calls), which is its column index in the result.
  std::size_t addChild(const XmlQuery& child);
  std::size_t add(const XmlQuery& child) { return addChild(child); }

  const std::string& getPath() const { return path_; }
  std::int64_t getWantedCount() const { return wantedCount_; }
  const std::vector<XmlQuery>& getChildren() const { return children_; }
  std::vector<XmlQuery>& getChildren() { return children_; }

 private:
  std::vector<XmlQuery> children_;
  std::string path_;
  std::int64_t wantedCount_;
};

// Splits a path text into steps. "/" and "" give the empty list; an empty segment (a//b) is the
// any-depth step; a trailing "/" adds nothing. A position that is not a decimal integer
// (a[x], a[], a[ 1]) throws boost::bad_lexical_cast.
XPath parseXPath(const std::string& text);

// Compares a request's absolute steps (pattern) with a concrete path (path).
XPathMatch matchXPath(const XPath& pattern, const XPath& path);

// Text form of a step list: /a[2], /@id, and // for the any-depth step.
std::string xpathToString(const XPath& steps);

}  // namespace ivra::util::xml
