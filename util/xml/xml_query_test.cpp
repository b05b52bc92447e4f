/*
 * Fixes the path language and the request tree in tables of cases: splitting texts into steps,
 * rejecting bad positions, matching, writing steps back, and the copying done by XmlQuery. The
 * matching tests write their patterns and paths as texts and send them through parseXPath, so a
 * change in the parser can show up there as well. Each table loop puts the case's text into its
 * failure message.
 */
#include "util/xml/xml_query.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <string>
#include <vector>

namespace ivra::util::xml {
namespace {

using Kind = XPathStep::Kind;

struct ParseCase {
  const char* text;
  // The rows fill name, position and kind by order, so they depend on the member order of
  // XPathStep.
  std::vector<XPathStep> expected;
};

TEST(XPathParseTest, SplitsPathsIntoSteps) {
  // Several rows hold odd but accepted spellings: "Info[-1]" gives the same step as "Info", "+2"
  // is read as 2, and an unclosed or reversed bracket belongs to the name.
  const ParseCase cases[] = {
      {"/", {}},
      {"", {}},
      {"a", {{"a", -1, Kind::kElement}}},
      {"a/", {{"a", -1, Kind::kElement}}},
      {"/Zelvar[1]/DatenTeil[1]",
       {{"Zelvar", 1, Kind::kElement}, {"DatenTeil", 1, Kind::kElement}}},
      {"Empfaenger[1]/@id", {{"Empfaenger", 1, Kind::kElement}, {"id", -1, Kind::kAttribute}}},
      {"@a[1]", {{"a[1]", -1, Kind::kAttribute}}},
      {"a//b", {{"a", -1, Kind::kElement}, {"", -1, Kind::kAnyDepth}, {"b", -1, Kind::kElement}}},
      {"//b", {{"", -1, Kind::kAnyDepth}, {"b", -1, Kind::kElement}}},
      {"a//", {{"a", -1, Kind::kElement}, {"", -1, Kind::kAnyDepth}}},
      {"Info[-1]", {{"Info", -1, Kind::kElement}}},
      {"Info[+2]", {{"Info", 2, Kind::kElement}}},
      {"a[3]tail", {{"a", 3, Kind::kElement}}},
      {"a[1", {{"a[1", -1, Kind::kElement}}},
      {"a]1[", {{"a]1[", -1, Kind::kElement}}},
      {"p:name", {{"p:name", -1, Kind::kElement}}},
  };
  for (const ParseCase& c : cases) {
    const XPath steps = parseXPath(c.text);
    // Must be an ASSERT: with differing sizes the loop below could index past the end of the
    // expected steps.
    ASSERT_EQ(steps.size(), c.expected.size()) << "path '" << c.text << "'";
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].name, c.expected[i].name) << "path '" << c.text << "' step " << i;
      EXPECT_EQ(steps[i].position, c.expected[i].position) << "path '" << c.text << "' step " << i;
      EXPECT_EQ(steps[i].kind, c.expected[i].kind) << "path '" << c.text << "' step " << i;
    }
  }
}

TEST(XPathParseTest, MalformedPositionsThrow) {
  // The positions fail for different reasons: not a digit, nothing at all, a blank before or after
  // the number (the conversion skips none), and a number too large for int. "b/a[1 ]" shows that a
  // bad later step discards the steps already parsed.
  for (const char* text : {"a[x]", "a[]", "a[ 1]", "b/a[1 ]", "a[99999999999]"}) {
    EXPECT_THROW(parseXPath(text), boost::bad_lexical_cast) << text;
  }
}

// Concrete paths are written with explicit positions, e.g. "a[1]/b[2]/@id".
struct MatchCase {
  // Order matters: the pattern is the request and the path the place in the document. "a" against
  // "a[1]/b[1]" is an inside match, while "a/b" against "a[1]" is none.
  const char* pattern;
  const char* path;
  XPathMatch expected;
};

TEST(XPathMatchTest, ComparesRequestsWithConcretePaths) {
  // Two rows traced: for "//b" against "b[1]/c[1]" the any-depth step stands for nothing, b meets
  // b and c is left over, so the path is inside a match. "a//" against "a[1]" is no match because
  // a trailing any-depth step needs at least one step to take. "Info[0]" matches no sibling, since
  // positions in concrete paths start at 1 and only -1 means any.
  const MatchCase cases[] = {
      // The document request only ever encloses.
      {"/", "a[1]", kInsideMatch},
      {"", "a[1]/b[1]", kInsideMatch},
      // Plain child steps and positions.
      {"a", "a[1]", kFullMatch},
      {"a", "b[1]", kNoMatch},
      {"a", "a[1]/b[1]", kInsideMatch},
      {"a/b", "a[1]", kNoMatch},
      {"a/Info", "a[1]/Info[3]", kFullMatch},
      {"a/Info[2]", "a[1]/Info[2]", kFullMatch},
      {"a/Info[2]", "a[1]/Info[1]", kNoMatch},
      {"a/Info[0]", "a[1]/Info[1]", kNoMatch},
      {"a/Info[-1]", "a[1]/Info[7]", kFullMatch},
      // Attributes and elements of the same name are different things.
      {"a/Empfaenger[1]/@id", "a[1]/Empfaenger[1]/@id", kFullMatch},
      {"a/Empfaenger[1]/@id", "a[2]/Empfaenger[2]/@id", kNoMatch},
      {"a/@id", "a[1]/id[1]", kNoMatch},
      {"a/id", "a[1]/@id", kNoMatch},
      // Any depth.
      {"a//b", "a[1]/b[1]", kFullMatch},
      {"a//b", "a[1]/x[1]/b[1]", kFullMatch},
      {"a//b", "a[1]/x[1]/y[2]/b[1]", kFullMatch},
      {"a//b", "a[1]/x[1]", kNoMatch},
      {"a//", "a[1]", kNoMatch},
      {"a//", "a[1]/x[1]", kFullMatch},
      {"a//", "a[1]/x[1]/@k", kFullMatch},
      {"//b", "b[1]", kFullMatch},
      {"//b", "a[1]/b[2]", kFullMatch},
      {"//b", "a[1]/c[1]", kNoMatch},
      {"//b", "b[1]/c[1]", kInsideMatch},
      // Every step counts, the first as much as the last; the document itself is the empty
      // path.
      {"x/b", "a[1]/b[1]", kNoMatch},
      {"a/x/c", "a[1]/b[1]/c[1]", kNoMatch},
      {"x", "a[1]/b[1]", kNoMatch},
      {"/", "/", kFullMatch},
      {"/", "a[1]", kInsideMatch},
      // Case and prefixes count; an asterisk is a name.
      {"A", "a[1]", kNoMatch},
      {"p:a", "a[1]", kNoMatch},
      {"*", "a[1]", kNoMatch},
      {"*", "*[1]", kFullMatch},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(matchXPath(parseXPath(c.pattern), parseXPath(c.path)), c.expected)
        << "pattern '" << c.pattern << "' against '" << c.path << "'";
  }
}

TEST(XPathMatchTest, AnyDepthStepInTheConcretePathIsSymmetric) {
  XPath path = parseXPath("a[1]");
  // Here the open-ended step is on the path's side. It takes both b and c of the pattern, first
  // staying open and then ending with c, so the match is full.
  path.push_back({"", -1, Kind::kAnyDepth});
  EXPECT_EQ(matchXPath(parseXPath("a/b/c"), path), kFullMatch);
  // The any-depth step cannot make up for a mismatch before it: x already fails against a.
  EXPECT_EQ(matchXPath(parseXPath("x/b"), path), kNoMatch);
}

// Each step writes its own leading slash, so "Empfaenger[1]/@id" gains one, and the empty list of
// "/" gives an empty text.
TEST(XPathTextTest, WritesStepsBack) {
  const struct {
    const char* path;
    const char* text;
  } cases[] = {
      {"a//b", "/a///b"},
      {"/Zelvar[1]/DatenTeil[1]/Nutzdatenblock", "/Zelvar[1]/DatenTeil[1]/Nutzdatenblock"},
      {"Empfaenger[1]/@id", "/Empfaenger[1]/@id"},
      {"/", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(xpathToString(parseXPath(c.path)), c.text) << c.path;
  }
}

TEST(XmlQueryTest, ChildrenAreCopiesIndexedInOrderOfAdding) {
  XmlQuery root;
  EXPECT_EQ(root.getPath(), "/");
  EXPECT_EQ(root.getWantedCount(), -1);

  XmlQuery block("/Zelvar[1]/DatenTeil[1]/Nutzdatenblock", -1);
  EXPECT_EQ(block.addChild(XmlQuery("NutzdatenHeader", -1)), 0u);
  EXPECT_EQ(block.add(XmlQuery("Nutzdaten", -1)), 1u);
  EXPECT_EQ(root.addChild(block), 0u);
  // Equal requests are not merged: each keeps its own index and therefore its own result column.
  EXPECT_EQ(root.addChild(XmlQuery("/Zelvar[1]/DatenTeil[1]", 1)), 1u);
  EXPECT_EQ(root.addChild(XmlQuery("/Zelvar[1]/DatenTeil[1]", 1)), 2u);

  // Changing the local node afterwards does not reach the tree.
  block.addChild(XmlQuery("Spaeter", 1));
  // By now the local block has three children and a changed first one, while the copy inside root
  // still has the original two.
  block.getChildren()[0] = XmlQuery("Anders", 3);

  // Reading through a copy of root also shows that copying takes the whole subtree along, not just
  // the top level.
  const XmlQuery copy = root;
  ASSERT_EQ(copy.getChildren().size(), 3u);
  const XmlQuery& stored = copy.getChildren()[0];
  ASSERT_EQ(stored.getChildren().size(), 2u);
  EXPECT_EQ(stored.getChildren()[0].getPath(), "NutzdatenHeader");
  EXPECT_EQ(stored.getChildren()[1].getPath(), "Nutzdaten");
  EXPECT_EQ(copy.getChildren()[2].getPath(), copy.getChildren()[1].getPath());
  EXPECT_EQ(copy.getChildren()[1].getWantedCount(), 1);
}

TEST(XmlQueryTest, OtherConstructionForms) {
  // The literal can only become a std::string, because XmlQuery has no constructor with a single
  // argument; that overload gives the child the count -1.
  const XmlQuery withPath = XmlQuery::rootWithChild("a/b");
  EXPECT_EQ(withPath.getPath(), "/");
  ASSERT_EQ(withPath.getChildren().size(), 1u);
  EXPECT_EQ(withPath.getChildren()[0].getPath(), "a/b");
  EXPECT_EQ(withPath.getChildren()[0].getWantedCount(), -1);

  XmlQuery sub("x", 4);
  sub.addChild(XmlQuery("y", 1));
  // The other overload keeps the child's own count of 4 and its child y instead of setting
  // defaults.
  const XmlQuery withTree = XmlQuery::rootWithChild(sub);
  ASSERT_EQ(withTree.getChildren().size(), 1u);
  EXPECT_EQ(withTree.getChildren()[0].getWantedCount(), 4);
  EXPECT_EQ(withTree.getChildren()[0].getChildren().size(), 1u);

  // The empty path parses to the same empty list as "/", so the count is the real difference from
  // a default root: 0 leaves no room for a match, while -1 means all.
  const XmlQuery none = XmlQuery::empty();
  EXPECT_EQ(none.getPath(), "");
  EXPECT_EQ(none.getWantedCount(), 0);
  EXPECT_TRUE(none.getChildren().empty());
}

}  // namespace
}  // namespace ivra::util::xml
