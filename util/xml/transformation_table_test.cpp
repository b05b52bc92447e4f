/*
 * Checks the replacement of element content, both through XmlResultSet::transform with a single
 * path and text and through XmlResultSet::read with a TransformationTable. The expected output is
 * compared as a whole string, so everything outside the replaced content must be copied unchanged,
 * including quotes, comments and blanks.
 */
#include "util/xml/transformation_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "util/xml/xml_result_set.h"

namespace ivra::util::xml {
namespace {

using Range = TransformationTable::Range;
using ::testing::ElementsAre;

// An empty tag is opened up to take the text, so <b/> becomes <b>y</b>, but stays <b/> when the
// replacement is empty. The replacement goes in as it is, without escaping: "&amp;" appears
// unchanged. A path to an attribute replaces nothing.
TEST(XmlTransformTest, ReplacesTheContentOfMatchingElements) {
  const struct {
    const char* xml;
    const char* xpath;
    const char* text;
    const char* expected;
  } cases[] = {
      {"<a><b>x</b><b/></a>", "/a/b", "y", "<a><b>y</b><b>y</b></a>"},
      {"<a><b>x</b><b/></a>", "/a/b", "", "<a><b></b><b/></a>"},
      {"<a><b></b></a>", "/a/b", "y", "<a><b>y</b></a>"},
      {"<a><b k='1'><c>alt</c></b></a>", "/a/b", "neu", "<a><b k='1'>neu</b></a>"},
      {"<a><p:b xmlns:p='urn:p' k=\"/\"/></a>", "/a/b", "y",
       "<a><p:b xmlns:p='urn:p' k=\"/\">y</p:b></a>"},
      {"<?xml version=\"1.0\"?>\n<!-- vorn --><a> <b>x</b> <c>z</c> </a>\n<!-- hinten -->", "/a/b",
       "&amp;",
       "<?xml version=\"1.0\"?>\n<!-- vorn --><a> <b>&amp;</b> <c>z</c> </a>\n<!-- hinten -->"},
      {"<a><b>x</b></a>", "/a/c", "y", "<a><b>x</b></a>"},
      {"<a><b>x</b></a>", "/a/b/@k", "y", "<a><b>x</b></a>"},
      // A match inside a replaced element is part of the replaced content.
      {"<a><b><b>x</b><c/></b><b/></a>", "//b", "y", "<a><b>y</b><b>y</b></a>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XmlResultSet::transform(c.xml, c.xpath, c.text), c.expected) << c.xml;
  }
  const std::string xml = "<a><b>x</b></a>";
  EXPECT_EQ(XmlResultSet::transform(xml.data(), xml.size(), "/a/b", "z"), "<a><b>z</b></a>");
}

// The end tag of b is missing. Catching by hand allows a check of the message, and only its
// beginning is fixed, up to the line number.
TEST(XmlTransformTest, ReadErrorsAreThrown) {
  try {
    XmlResultSet::transform("<a><b>x</a>", "/a/b", "y");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), ::testing::StartsWith("Fehler beim Transformieren der XML-Daten (XPath: "
                                                "/a/b): Fehler beim Einlesen der XML-Daten in "
                                                "Zeile 1"));
  }
}

class Upper : public ITransformationFunction {
 public:
  std::string transform(const std::string& input) override {
    ++calls;
    std::string out = input;
    // Subtracting 32 turns an ASCII lower-case letter into its capital: k is 107, K is 75.
    for (char& ch : out) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    return out;
  }
  int calls = 0;
};

TEST(TransformationTableTest, FunctionsAndRecordedRanges) {
  Upper upper;
  TransformationTable table;
  EXPECT_EQ(table.add("/a/b", "neu"), 0u);
  EXPECT_EQ(table.add("/a/c", &upper), 1u);
  EXPECT_EQ(table.add("/a/d", ""), 2u);
  EXPECT_TRUE(table.getRanges("/a/x").empty());
  EXPECT_TRUE(table.getRanges(std::size_t{7}).empty());

  const std::string xml = "<a><b>alt</b><c>klein</c><b/><d/><d>weg</d></a>";
  // The output is not empty at the start, which shows that the result is appended and that ranges
  // count from the string's beginning: 7 for "vorher:" plus 6 for the two opening tags puts the
  // first "neu" at 13.
  std::string output = "vorher:";
  const XmlResultSet result =
      XmlResultSet::read(xml.data(), xml.size(), XmlQuery(), table, &output, "", nullptr, "");
  ASSERT_FALSE(result.hasError()) << result.getErrorMessage();
  EXPECT_EQ(output, "vorher:<a><b>neu</b><c>KLEIN</c><b>neu</b><d/><d></d></a>");
  // One c element, one call; elements matched by other entries do not reach this function.
  EXPECT_EQ(upper.calls, 1);
  for (std::size_t entry = 0; entry < 3; ++entry) {
    for (const Range& range : table.getRanges(entry)) {
      EXPECT_LE(range.first + range.second, output.size()) << "entry " << entry;
    }
  }
  EXPECT_THAT(table.getRanges("/a/b"), ElementsAre(Range{13, 3}, Range{35, 3}));
  EXPECT_EQ(output.substr(35, 3), "neu");
  EXPECT_THAT(table.getRanges(1), ElementsAre(Range{23, 5}));
  // Only the second d element, whose content was removed, leaves a range, with length 0.
  EXPECT_THAT(table.getRanges("/a/d"), ElementsAre(Range{49, 0}))
      << "an empty tag with an empty replacement stays as it is";

  table.addRange(99, {1, 1});  // out of range: ignored
  table.addRange(0, {1, 2});
  EXPECT_EQ(table.getRanges(0).back(), (Range{1, 2}));
}

// Both paths match each b, and their texts are joined in the order the entries were added, giving
// "12" inside a single pair of tags.
TEST(TransformationTableTest, SeveralEntriesOnOneEmptyElement) {
  TransformationTable table;
  table.add("/a/b", "1");
  table.add("//b", "2");
  const std::string xml = "<a><b/><b>x</b></a>";
  std::string output;
  XmlResultSet::read(xml.data(), xml.size(), XmlQuery(), table, &output, "", nullptr, "");
  EXPECT_EQ(output, "<a><b>12</b><b>12</b></a>");
}

}  // namespace
}  // namespace ivra::util::xml
