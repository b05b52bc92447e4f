/*
 * Turns path texts into step lists, compares a request's steps with a concrete path and writes
 * steps back as text. parseXPath cuts the text at slashes and gives each non-empty segment to
 * parseStep. matchXPath pairs the steps directly when neither side has an any-depth step and
 * otherwise hands over to the recursive matchFrom; stepsAgree decides a single pair in both. The
 * query tree itself is built by value.
 */
#include "util/xml/xml_query.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <utility>

namespace ivra::util::xml {

XmlQuery::XmlQuery() : path_("/"), wantedCount_(-1) {}

XmlQuery::XmlQuery(std::string path, std::int64_t wantedCount)
    : path_(std::move(path)), wantedCount_(wantedCount) {}

XmlQuery XmlQuery::rootWithChild(const std::string& childPath) {
  return rootWithChild(XmlQuery(childPath, -1));
}

XmlQuery XmlQuery::rootWithChild(const XmlQuery& child) {
  XmlQuery root;
  root.addChild(child);
  return root;
}

XmlQuery XmlQuery::empty() { return XmlQuery(std::string(), 0); }

// Appending can move the children in memory, so references taken from getChildren() before the
// call may dangle after it.
std::size_t XmlQuery::addChild(const XmlQuery& child) {
  children_.push_back(child);
  return children_.size() - 1;
}

namespace {

XPathStep parseStep(const std::string& segment) {
  XPathStep step;
  // An attribute's brackets are not read as a position: "@a[1]" gives the name "a[1]".
  if (!segment.empty() && segment[0] == '@') {
    step.name = segment.substr(1);
    step.kind = XPathStep::kAttribute;
    return step;
  }
  const std::size_t open = segment.find('[');
  // A missing "[" passes npos on to close, so the test below covers both missing brackets; "a[1"
  // and "a]1[" stay plain names.
  const std::size_t close = open == std::string::npos ? open : segment.find(']', open);
  if (close == std::string::npos) {
    step.name = segment;
  } else {
    step.name = segment.substr(0, open);
    // Converted as int although position is 64 bits wide, so "a[99999999999]" throws. Text after
    // the "]" is dropped: "a[3]tail" gives name a, position 3.
    step.position = boost::lexical_cast<int>(segment.substr(open + 1, close - open - 1));
  }
  return step;
}

bool stepsAgree(const XPathStep& a, const XPathStep& b) {
  // -1 on either side agrees with any position; 0 is an ordinary number and agrees only with 0 or
  // -1.
  const bool positionsAgree = a.position == -1 || b.position == -1 || a.position == b.position;
  return positionsAgree && a.kind == b.kind && a.name == b.name;
}

// Compares a from step i on with b from step j on. If b ends first, a still asks for something
// deeper, which is no match; if a ends first, the rest of b lies inside the match.
XPathMatch matchFrom(const XPath& a, std::size_t i, const XPath& b, std::size_t j) {
  for (;;) {
    if (j == b.size()) return i == a.size() ? kFullMatch : kNoMatch;
    if (i == a.size()) return kInsideMatch;
    if (a[i].kind == XPathStep::kAnyDepth) {
      // The any-depth step either takes b[j] and stays open, takes it as its last step, or stands
      // for no step at all. std::max picks the best outcome because the enum values rise from no
      // match to full match. With a//b against a[1]/x[1]/b[1], the second choice spends the step
      // on x and b then meets b: full match.
      return std::max(
          {matchFrom(a, i, b, j + 1), matchFrom(a, i + 1, b, j + 1), matchFrom(a, i + 1, b, j)});
    }
    if (b[j].kind == XPathStep::kAnyDepth) {
      return std::max(
          {matchFrom(a, i + 1, b, j), matchFrom(a, i + 1, b, j + 1), matchFrom(a, i, b, j + 1)});
    }
    if (!stepsAgree(a[i], b[j])) return kNoMatch;
    ++i;
    ++j;
  }
}

}  // namespace

XPath parseXPath(const std::string& text) {
  XPath steps;
  if (text.empty()) return steps;
  std::size_t pos = text[0] == '/' ? 1 : 0;
  // A trailing slash moves pos to the end of the text and adds no step, so "a/" equals "a", while
  // "a//" still has one empty segment and gets an any-depth step.
  while (pos < text.size()) {
    const std::size_t slash = text.find('/', pos);
    const std::string segment =
        text.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (segment.empty()) {
      XPathStep any;
      any.kind = XPathStep::kAnyDepth;
      steps.push_back(any);
    } else {
      steps.push_back(parseStep(segment));
    }
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return steps;
}

XPathMatch matchXPath(const XPath& pattern, const XPath& path) {
  const auto mitBeliebigerTiefe = [](const XPath& steps) {
    return std::any_of(steps.begin(), steps.end(),
                       [](const XPathStep& step) { return step.kind == XPathStep::kAnyDepth; });
  };
  if (mitBeliebigerTiefe(pattern) || mitBeliebigerTiefe(path)) {
    return matchFrom(pattern, 0, path, 0);
  }
  // Without any-depth steps the steps pair up one by one: a longer pattern never matches, and
  // the last steps, where the requests of one reader differ, are compared first.
  if (pattern.size() > path.size()) return kNoMatch;
  // The test comes before the decrement, so the unsigned k stops at 0 without wrapping. An empty
  // pattern skips the loop and encloses every non-empty path.
  for (std::size_t k = pattern.size(); k-- > 0;) {
    if (!stepsAgree(pattern[k], path[k])) return kNoMatch;
  }
  return pattern.size() == path.size() ? kFullMatch : kInsideMatch;
}

std::string xpathToString(const XPath& steps) {
  std::string out;
  for (const XPathStep& step : steps) {
    switch (step.kind) {
      case XPathStep::kAttribute:
        out += "/@" + step.name;
        break;
      case XPathStep::kAnyDepth:
        // The next step adds its own slash, so a//b is written as /a///b, which parseXPath would
        // read as two any-depth steps.
        out += "//";
        break;
      default:
        out += "/" + step.name;
        if (step.position != -1) out += "[" + std::to_string(step.position) + "]";
        break;
    }
  }
  return out;
}

}  // namespace ivra::util::xml
