/*
 * Reads small XML texts against request paths and checks what comes back: raw values, element
 * ranges, namespaces, nested rows and errors. A request tree goes in through XmlResultSet::read,
 * or a flat list of paths through readLeaves, and request order decides the column numbers used in
 * the checks. Raw values and ranges are pointers into the caller's text, so the tests keep that
 * text alive as long as the result. Later tests treat the reader as state kept per thread: they
 * compare a read after a failed, stopped or memory-starved one with the same read on a fresh
 * thread, using handedOut to flatten a result into comparable text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/failing_allocation_testutil.h"
#include "util/xml/xml_result_set.h"
#include "util/xml/xml_result_testutil.h"

namespace ivra::util::xml {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::Leaf;
using ::testing::MatchesRegex;
using testing::rawTexts;
using testing::readLeaves;

// The inner text of the n-th (from 0) element written as <name>...</name> in doc, found by
// plain text search.
std::string innerOf(const std::string& doc, const std::string& name, int n = 0) {
  // The element must exist and be written without attributes, since only the exact text "<name>"
  // is matched. The content ends at the first closing tag after it, so an element holding another
  // of the same name would be cut short.
  std::size_t open = 0;
  // Searching from open + 1 steps past the previous hit; without it a later round would find the
  // same tag again.
  for (int i = 0; i <= n; ++i) open = doc.find("<" + name + ">", i == 0 ? 0 : open + 1);
  // The 2 stands for the angle brackets: for "DatenTeil" the content starts 9 + 2 = 11 characters
  // after the tag's start.
  const std::size_t start = open + name.size() + 2;
  return doc.substr(start, doc.find("</" + name + ">", start) - start);
}

// The tests rest on the shape of the fixture document: a first DatenTeil with two blocks, of which
// only the first has a header, and a second DatenTeil whose block must stay unread. A changed
// fixture has to keep that shape.
class TransferDocumentTest : public ::testing::Test {
 protected:
  // The request tree of the plug-in's reading of the transfer document.
  static XmlQuery transferQuery() {
    XmlQuery header("NutzdatenHeader", -1);
    // The position in this list is the column number in the header's result set, so "Zusatz/Info",
    // the eighth path, is column 7. New paths belong at the end, or the calls using 7 must change.
    for (const char* path : {"@version", "NutzdatenTicket[1]", "Empfaenger[1]", "Empfaenger[1]/@id",
                             "Hersteller[1]/ProduktName[1]", "Hersteller[1]/ProduktVersion[1]",
                             "DatenLieferant[1]", "Zusatz/Info"}) {
      header.addChild(XmlQuery(path, -1));
    }
    // The [1] on DatenTeil keeps the blocks of a second DatenTeil out, while Nutzdatenblock has no
    // position and may match repeatedly.
    XmlQuery block("/Zelvar[1]/DatenTeil[1]/Nutzdatenblock", -1);
    // addChild returns the child's index among its siblings, which is later the column number:
    // header 0 and Nutzdaten 1 within a block.
    EXPECT_EQ(block.addChild(header), 0u);
    EXPECT_EQ(block.addChild(XmlQuery("Nutzdaten", -1)), 1u);
    XmlQuery root;
    EXPECT_EQ(root.addChild(block), 0u);
    // The root asks for DatenTeil a second time as a leaf, so the raw text of the whole part is
    // available in column 1 beside the nested blocks in column 0.
    EXPECT_EQ(root.addChild(XmlQuery("/Zelvar[1]/DatenTeil[1]", -1)), 1u);
    return root;
  }

  // A member rather than a local, because result sets hold pointers into this text and are checked
  // against its addresses.
  const std::string doc_ = testing::readFixture("transfer_zwei_bloecke.xml");
};

TEST_F(TransferDocumentTest, OneNestedSetPerBlockWithRawRangesIntoTheInput) {
  const XmlResultSet result =
      XmlResultSet::read(doc_.data(), doc_.size(), transferQuery(), "", nullptr, "UTF-8");
  ASSERT_FALSE(result.hasError()) << result.getErrorMessage();
  EXPECT_TRUE(result.isEncodingDeclared());

  const char* data = nullptr;
  std::size_t length = 0;
  ASSERT_TRUE(result.getRawValue(1, data, length));
  // 11 is the length of "<DatenTeil>", so the expected pointer is the first character after the
  // opening tag.
  EXPECT_EQ(data, doc_.data() + doc_.find("<DatenTeil>") + 11) << "points into the input";
  EXPECT_EQ(std::string(data, length), innerOf(doc_, "DatenTeil"));
  EXPECT_EQ(result.getCount(1), 1u) << "only the first DatenTeil";

  const std::vector<XmlResultSet> blocks = result.getResultSets(0);
  ASSERT_EQ(blocks.size(), 2u) << "the block of the second DatenTeil is not read";
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE("block " + std::to_string(i + 1));
    EXPECT_FALSE(blocks[i].hasError());
    EXPECT_EQ(blocks[i].getCount(1), 1u);
    ASSERT_TRUE(blocks[i].getRawValue(1, data, length));
    const std::string expected = innerOf(doc_, "Nutzdaten", static_cast<int>(i));
    // find returns the first occurrence, so this check needs the two payloads to differ and
    // neither to appear earlier in the document.
    EXPECT_EQ(data, doc_.data() + doc_.find(expected));
    EXPECT_EQ(std::string(data, length), expected);
  }

  const XmlResultSet header = blocks[0].getResultSet(0);
  ASSERT_FALSE(header.hasError());
  // These values are decoded, unlike the raw ones above: the bare ampersand in the product name
  // could not stand like that in ordinary XML text. Looking up by name needs the path exactly as
  // it was requested, position included.
  const struct {
    const char* name;
    const char* value;
  } fields[] = {
      {"@version", "11"},
      {"NutzdatenTicket[1]", "T-0001"},
      {"Empfaenger[1]", "9198"},
      {"Empfaenger[1]/@id", "F"},
      {"Hersteller[1]/ProduktName[1]", "Fischer & Co Buchhaltung"},
      {"Hersteller[1]/ProduktVersion[1]", "1.0"},
      {"DatenLieferant[1]", "Max M\xC3\xBCller"},
  };
  for (const auto& field : fields)
    EXPECT_EQ(header.getString(field.name), field.value) << field.name;
  EXPECT_THAT(header.getStrings(7), ElementsAre("eins", "zwei", "drei"));
  EXPECT_EQ(header.getString("NutzdatenTicket"), "") << "names must match the request exactly";

  // The second block has no header. Its nested set reports an error, yet the getters still answer
  // with empty values, so a caller has to ask hasError to tell a missing header from empty fields.
  const XmlResultSet noHeader = blocks[1].getResultSet(0);
  EXPECT_TRUE(noHeader.hasError());
  EXPECT_EQ(noHeader.getErrorMessage(), "No results");
  EXPECT_EQ(noHeader.getString("NutzdatenTicket[1]"), "");
  EXPECT_TRUE(noHeader.getStrings(7).empty());
}

TEST_F(TransferDocumentTest, SeveralNutzdatenInOneBlockAreCounted) {
  std::string doc = doc_;
  const std::string second = "<Nutzdaten><Anmeldungssteuern";
  // The inner find locates a marker text, and rfind walks back from it to the nearest payload
  // start. The extra element therefore lands directly before an existing Nutzdaten of the second
  // block, giving that block two and leaving the first with one.
  doc.insert(doc.rfind(second, doc.find("nicht gelesen")), "<Nutzdaten>mehr</Nutzdaten>");
  const XmlResultSet result =
      XmlResultSet::read(doc.data(), doc.size(), transferQuery(), "", nullptr, "UTF-8");
  ASSERT_FALSE(result.hasError());
  const std::vector<XmlResultSet> blocks = result.getResultSets(0);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].getCount(1), 1u);
  EXPECT_EQ(blocks[1].getCount(1), 2u);
}

// One row of the table test: leaves[i] is the request whose raw values are expected[i]. Columns
// beyond the end of expected are not checked.
struct LeafCase {
  const char* name;
  const char* doc;
  std::vector<Leaf> leaves;
  std::vector<std::vector<std::string>> expected;  // raw values per column
};

TEST(XmlResultReaderTest, RecordsRawValuesOfLeafRequests) {
  // In the expectations {""} means one match with an empty value, while {} means no match. In the
  // any-depth case the inner b closes before the one around it, so "2" comes before "<b>2</b>"
  // although the outer element starts first.
  const LeafCase cases[] = {
      {"empty element has an empty value", "<a><b/></a>", {{"/a/b", -1}}, {{""}}},
      {"inner markup is kept as written",
       "<a><b>x<!--c--><![CDATA[<y>]]>&amp;<c k='1'/></b></a>",
       {{"/a/b", -1}},
       {{"x<!--c--><![CDATA[<y>]]>&amp;<c k='1'/>"}}},
      {"attributes raw between their quotes",
       "<a k=\"1 &amp; 2\" j = 'q\"x'\n m=\"\"/>",
       {{"/a/@k", -1}, {"/a/@j", -1}, {"/a/@m", -1}},
       {{"1 &amp; 2"}, {"q\"x"}, {""}}},
      {"attributes by local name, after namespace declarations",
       "<a xmlns:p='urn:p' p:k='v' k=\"w\"><p:b>1</p:b></a>",
       {{"/a/@k", -1}, {"/a/b", -1}},
       {{"v", "w"}, {"1"}}},
      {"positions among same-named siblings",
       "<a><b>1</b><c/><b>2</b><c/><b>3</b></a>",
       {{"/a/b[2]", -1}, {"/a/b", -1}, {"/a/c[2]", -1}},
       {{"2"}, {"1", "2", "3"}, {""}}},
      {"wanted count 1 keeps the first", "<a><b>1</b><b>2</b></a>", {{"/a/b", 1}}, {{"1"}}},
      {"any depth, in the order the matches end",
       "<a><b>1</b><x><b><b>2</b></b></x></a>",
       {{"//b", -1}},
       {{"1", "2", "<b>2</b>"}}},
      {"relative top-level path is anchored at the root",
       "<a><b>1</b><a><b>2</b></a></a>",
       {{"a/b", -1}},
       {{"1"}}},
      {"the document request records nothing; a wrong root matches nothing",
       "<a><b>1</b></a>",
       {{"/", -1}, {"/b", -1}, {"/a/b", -1}},
       {{}, {}, {"1"}}},
      {"multi-byte text",
       "<a><b>\xC3\xA4\xE2\x82\xAC</b></a>",
       {{"/a/b", -1}},
       {{"\xC3\xA4\xE2\x82\xAC"}}},
  };
  for (const LeafCase& c : cases) {
    // The result points into this string, so it must be a named variable that lives until rawTexts
    // has run; a temporary built in the call would be gone by then.
    const std::string doc = c.doc;
    const XmlResultSet result = readLeaves(doc, c.leaves);
    EXPECT_FALSE(result.hasError()) << c.name << ": " << result.getErrorMessage();
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_THAT(rawTexts(result, i), ElementsAreArray(c.expected[i]))
          << c.name << ", column " << i;
    }
  }
}

TEST(XmlResultReaderTest, ColumnsOfRequestsWithoutMatches) {
  const std::string doc = "<a><b>1</b></a>";
  // When no request matches, the result has no columns at all, not two empty ones, and this is not
  // an error.
  const XmlResultSet none = readLeaves(doc, {{"/x", -1}, {"/a/y", 1}});
  EXPECT_FALSE(none.hasError());
  EXPECT_EQ(none.getColumnCount(), 0u);

  // Once one request matches, the unmatched ones get empty columns too, so column numbers still
  // equal request positions.
  const XmlResultSet some = readLeaves(doc, {{"/x", -1}, {"/a/b", 0}, {"/a/b", -1}});
  ASSERT_EQ(some.getColumnCount(), 3u);
  EXPECT_EQ(some.getCount(0), 0u);
  EXPECT_EQ(some.findColumn("/x"), XmlResultSet::kNoColumn) << "unmatched: no name";
  EXPECT_EQ(some.getCount(1), 0u) << "wanted count 0 records nothing";
  // The request with count 0 recorded no value, but its path did match, so column 1 carries the
  // name and hides column 2 from a lookup by name.
  EXPECT_EQ(some.findColumn("/a/b"), 1u) << "first column of that name";
  EXPECT_EQ(some.getCount(2), 1u);
}

TEST(XmlResultReaderTest, ElementRangesAndNamespaces) {
  const std::string doc =
      "<a xmlns='urn:d' xmlns:p='urn:p'>\n <p:b xmlns:q=\"urn:q\" k='1'>x</p:b><c/></a>";
  const XmlResultSet result =
      readLeaves(doc, {{"/a/b", -1}, {"/a", -1}, {"/a/c", -1}, {"/a/b/@k", -1}});
  ASSERT_FALSE(result.hasError());
  const char* data = nullptr;
  std::size_t length = 0;
  // The element range runs from the opening tag to the end of the closing tag, whereas the raw
  // value covers only what lies between them.
  ASSERT_TRUE(result.getElementRange(0, 0, data, length));
  EXPECT_EQ(std::string(data, length), "<p:b xmlns:q=\"urn:q\" k='1'>x</p:b>");
  // Column 0 has one match, so index 1 is past the end and the call returns false; handedOut uses
  // this to end its loop.
  EXPECT_FALSE(result.getElementRange(0, 1, data, length));
  ASSERT_TRUE(result.getElementRange(1, 0, data, length));
  EXPECT_EQ(std::string(data, length), doc);
  ASSERT_TRUE(result.getElementRange(2, 0, data, length));
  EXPECT_EQ(std::string(data, length), "<c/>");
  // For an attribute the call succeeds with an empty range at the start of the document, so a true
  // return alone does not mean there is an element to copy.
  ASSERT_TRUE(result.getElementRange(3, 0, data, length));
  EXPECT_EQ(data, doc.data());
  EXPECT_EQ(length, 0u) << "an attribute has no outer range";

  // Tags after references, CDATA sections and processing instructions start where written.
  const std::string mixed = "<a>x&amp;<c k='1'/>y&#65;<c/><![CDATA[z]]><?pi x?><c>&#x42;</c></a>";
  const XmlResultSet tags = readLeaves(mixed, {{"/a/c", -1}, {"/a/c/@k", -1}});
  for (std::size_t match = 0; match < 3; ++match) {
    ASSERT_TRUE(tags.getElementRange(0, match, data, length)) << match;
    EXPECT_EQ(std::string(data, length),
              std::vector<std::string>({"<c k='1'/>", "<c/>", "<c>&#x42;</c>"})[match]);
  }
  EXPECT_THAT(rawTexts(tags, 1), ElementsAre("1"));

  // There is one map per match, holding only the declarations written on that element. The b
  // inherits p and the default namespace but lists just q, c gives an empty map, and an attribute
  // gives the map of its element.
  EXPECT_THAT(result.getNamespaces(0), ElementsAre(NamespaceMap{{"q", "urn:q"}}));
  EXPECT_THAT(result.getNamespaces(1), ElementsAre(NamespaceMap{{"", "urn:d"}, {"p", "urn:p"}}));
  EXPECT_THAT(result.getNamespaces(2), ElementsAre(NamespaceMap{}));
  EXPECT_THAT(result.getNamespaces(3), ElementsAre(NamespaceMap{{"q", "urn:q"}}));
}

TEST(XmlResultReaderTest, RowsOfRequestsWithChildren) {
  const std::string doc =
      "<r><b><c>1</c><c>2</c></b><b/><b><d>3</d><c>4</c></b><x><c>5</c></x></r>";
  XmlQuery b("/r/b", -1);
  b.addChild(XmlQuery("c", -1));
  b.addChild(XmlQuery("d[1]", -1));
  XmlQuery root;
  root.addChild(b);
  const XmlResultSet result = XmlResultSet::read(doc.data(), doc.size(), root, "", nullptr, "");
  ASSERT_FALSE(result.hasError());
  EXPECT_EQ(result.getCount(0), 3u);
  const std::vector<XmlResultSet> rows = result.getResultSets(0);
  // One row per b, the empty one included, while the c inside x belongs to none of them.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(rawTexts(rows[0], 0), ElementsAre("1", "2"));
  EXPECT_EQ(rows[0].getCount(1), 0u);
  EXPECT_EQ(rows[1].getColumnCount(), 2u) << "a match without child matches has a row";
  EXPECT_EQ(rows[1].getCount(0) + rows[1].getCount(1), 0u);
  EXPECT_THAT(rawTexts(rows[2], 0), ElementsAre("4"));
  // In the third b the d is written before the c, but the columns follow the order of the
  // requests: c stays 0 and d[1] stays 1.
  EXPECT_THAT(rawTexts(rows[2], 1), ElementsAre("3"));
  EXPECT_EQ(rows[2].findColumn("d[1]"), 1u);

  // A finite count on the parent: child matches inside unrecorded matches still open rows.
  XmlQuery first("/r/b", 1);
  first.addChild(XmlQuery("c", -1));
  XmlQuery root1;
  root1.addChild(first);
  const std::string repeated = "<r><b><c>1</c></b><b><c>2</c></b><b><c>3</c></b></r>";
  const XmlResultSet limited =
      XmlResultSet::read(repeated.data(), repeated.size(), root1, "", nullptr, "");
  // Three b match, one is recorded, and two row sets come back. With a finite count on the parent,
  // getCount must not be taken as the number of rows.
  EXPECT_EQ(limited.getCount(0), 1u);
  EXPECT_EQ(limited.getResultSets(0).size(), 2u);
}

TEST(XmlResultReaderTest, PositionsCountElementsWhoseContentNoRequestReaches) {
  // The first x lies outside every request below it, yet it counts for the position of the
  // second; its b are no siblings of /a/b.
  const std::string doc =
      "<a><x><b>1</b><b>2</b></x><b>3</b><x k='v'><b>4</b><x><b>5</b></x></x><b>6</b></a>";
  // Positions count within one parent. For /a/b[2] the b elements 1 and 2 inside the first x do
  // not count, so 3 is the first and 6 the second. For /a/x[2]/b the 5 is left out because it sits
  // one level deeper.
  const struct {
    const char* path;
    std::vector<std::string> values;
  } cases[] = {
      {"/a/b", {"3", "6"}},
      {"/a/b[2]", {"6"}},
      {"/a/x[2]/b", {"4"}},
      {"/a/x[2]/x[1]/b", {"5"}},
      {"/a/x/@k", {"v"}},
      {"/a/x[1]/b[2]", {"2"}},
  };
  for (const auto& c : cases) {
    const XmlResultSet result = readLeaves(doc, {{c.path, -1}});
    ASSERT_FALSE(result.hasError()) << c.path << ": " << result.getErrorMessage();
    EXPECT_THAT(rawTexts(result, 0), ElementsAreArray(c.values)) << c.path;
  }
}

TEST(XmlResultReaderTest, StopsEarlyOnceLeafRequestsAreComplete) {
  // The stray "<" after the second b makes the text malformed, but only for a reader that gets
  // that far. Both requests of the first read are satisfied by the first b.
  const std::string doc = "<a><b k='1'>1</b><b>2</b><</a>";
  const XmlResultSet early = readLeaves(doc, {{"/a/b", 1}, {"/a/b/@k", 1}});
  EXPECT_FALSE(early.hasError()) << "input after the last wanted match is not examined";
  EXPECT_THAT(rawTexts(early, 0), ElementsAre("1"));
  EXPECT_THAT(rawTexts(early, 1), ElementsAre("1"));

  // A count of -1 can never be complete, so this read must go on to the end and runs into the
  // error.
  const XmlResultSet all = readLeaves(doc, {{"/a/b", -1}});
  EXPECT_EQ(all.getErrorCode(), XmlResultSet::kParseError);
  EXPECT_THAT(rawTexts(all, 0), ElementsAre("1", "2")) << "matches before the error stay";
}

TEST(XmlResultReaderTest, StopPathEndsTheReadAtTheStartOfTheElement) {
  // The b inside x has the path /a/x/b and must not stop the read. The trailing "<<<" would be a
  // parse error if anything after the stop element were examined.
  const std::string doc = "<a><c>1</c><x><b/></x><b k='v'><c>2</c></b><c>3</c><<<";
  const XmlResultSet result = readLeaves(doc, {{"/a/c", -1}, {"/a/b/@k", -1}}, "", "/a/b");
  EXPECT_FALSE(result.hasError()) << result.getErrorMessage();
  ASSERT_EQ(result.getColumnCount(), 2u);
  EXPECT_THAT(rawTexts(result, 0), ElementsAre("1"));
  EXPECT_EQ(result.getCount(1), 0u) << "attributes of the stop element are not examined";

  const std::string empty = "<a><c>1</c><b k='v'/><c>2</c></a>";
  const XmlResultSet atEmpty = readLeaves(empty, {{"/a/c", -1}, {"/a/b", -1}}, "", "/a/b");
  EXPECT_THAT(rawTexts(atEmpty, 0), ElementsAre("1"));
  EXPECT_EQ(atEmpty.getCount(1), 0u) << "an empty stop element is not recorded either";
}

TEST(XmlResultReaderTest, AContextContinuesAStoppedParse) {
  const std::string doc = "<a><c>1</c><b/><c>2</c><d k='x'/></a>";
  // It must start as null: the first read then creates a context and stores it here. The test owns
  // it and deletes it after the last read.
  XmlParseContext* context = nullptr;
  XmlQuery first;
  first.addChild(XmlQuery("/a/c", -1));
  const XmlResultSet before =
      XmlResultSet::read(doc.data(), doc.size(), first, "/a/b", &context, "");
  ASSERT_NE(context, nullptr);
  EXPECT_THAT(rawTexts(before, 0), ElementsAre("1"));

  XmlQuery second;
  second.addChild(XmlQuery("/a/c", -1));
  second.addChild(XmlQuery("/a/d[1]/@k", -1));
  // The second call passes the same text and context with a new request tree and goes on behind
  // the stop element, so the c before it is not reported again. The empty stop path lets it run to
  // the end.
  const XmlResultSet after = XmlResultSet::read(doc.data(), doc.size(), second, "", &context, "");
  EXPECT_FALSE(after.hasError()) << after.getErrorMessage();
  EXPECT_THAT(rawTexts(after, 0), ElementsAre("2")) << "positions carry over";
  EXPECT_THAT(rawTexts(after, 1), ElementsAre("x"));
  delete context;
}

TEST(XmlResultReaderTest, ParseErrorsArriveInTheResult) {
  const std::string broken = "<a><b>1</b>\n<b>2</c></a>";
  const XmlResultSet result = readLeaves(broken, {{"/a/b", -1}});
  EXPECT_TRUE(result.hasError());
  EXPECT_EQ(result.getErrorCode(), XmlResultSet::kParseError);
  EXPECT_THAT(result.getErrorMessage(),
              MatchesRegex("Fehler beim Einlesen der XML-Daten in Zeile 2 Spalte [0-9]+\\. "
                           "Nachricht: \".+\""));
  EXPECT_THAT(rawTexts(result, 0), ElementsAre("1"));

  // Text without markup, empty input and a root that is never closed. In the last case /a has
  // started but not ended, so it is not recorded.
  for (const char* notXml : {"kein XML", "", "<a>"}) {
    const std::string doc = notXml;
    const XmlResultSet bad = readLeaves(doc, {{"/a", -1}});
    EXPECT_EQ(bad.getErrorCode(), XmlResultSet::kParseError) << "'" << notXml << "'";
    EXPECT_THAT(bad.getErrorMessage(),
                ::testing::StartsWith("Fehler beim Einlesen der XML-Daten in Zeile "));
    EXPECT_EQ(bad.getColumnCount(), 0u) << "'" << notXml << "'";
  }
}

TEST(XmlResultReaderTest, MalformedPositionInARequestThrows) {
  const std::string doc = "<a/>";
  EXPECT_THROW(readLeaves(doc, {{"/a[x]", -1}}), boost::bad_lexical_cast);
  // The stop path goes through the same position parsing, and the blank before the digit is enough
  // to make the conversion fail. Both mistakes surface as exceptions, not as an error code in the
  // result.
  EXPECT_THROW(readLeaves(doc, {{"/a", -1}}, "", "/a[ 1]"), boost::bad_lexical_cast);
  // Parsed paths are remembered per thread, a malformed one is not: it throws on every read,
  // and reads of good paths before and after it answer alike.
  const std::string zwei = "<a><b>1</b><b>2</b></a>";
  for (int runde = 0; runde < 2; ++runde) {
    EXPECT_THAT(rawTexts(readLeaves(zwei, {{"/a/b[2]", -1}}), 0), ElementsAre("2")) << runde;
    EXPECT_THROW(readLeaves(doc, {{"/a[x]", -1}}), boost::bad_lexical_cast) << runde;
  }
}

TEST(XmlResultReaderTest, ExternalEntitiesAndDtdsAreNeverOpened) {
  const std::string entityDoc = "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" +
                                testing::fixturePath("geheim.xml") + "\">]><r>&e;<z/></r>";
  const std::string dtdDoc =
      "<!DOCTYPE r SYSTEM \"file://" + testing::fixturePath("geheim.dtd") + "\"><r>&geheim;</r>";
  // The count alone is checked here because the two documents may end differently; what matters is
  // that no Geheim element reaches the result.
  for (const std::string* doc : {&entityDoc, &dtdDoc}) {
    EXPECT_EQ(readLeaves(*doc, {{"//Geheim", -1}}).getCount(0), 0u) << *doc;
  }
  EXPECT_EQ(readLeaves(entityDoc, {{"/r", -1}}).getErrorCode(), XmlResultSet::kParseError)
      << "the external entity cannot be resolved";
  // A DOCTYPE whose external subset is not loaded does not stop an ordinary document.
  const std::string plain =
      "<!DOCTYPE r SYSTEM \"file://" + testing::fixturePath("geheim.dtd") + "\"><r>1</r>";
  EXPECT_THAT(rawTexts(readLeaves(plain, {{"/r", -1}}), 0), ElementsAre("1"));
}

TEST(XmlResultReaderTest, NestedEntitiesCannotExpandWithoutLimit) {
  std::string doc = "<!DOCTYPE r [<!ENTITY e0 \"ha\">";
  // Each level holds ten references to the one below, so e1 gives 20 characters and e6 would give
  // 2 * 10^6 = 2,000,000 from a document of a few hundred.
  for (int level = 1; level <= 6; ++level) {
    doc += "<!ENTITY e" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) doc += "&e" + std::to_string(level - 1) + ";";
    doc += "\">";
  }
  doc += "]><r>&e6;</r>";
  const XmlResultSet result = readLeaves(doc, {{"/r", -1}});
  EXPECT_EQ(result.getErrorCode(), XmlResultSet::kParseError);
  EXPECT_EQ(result.getColumnCount(), 0u);
}

// Everything a read hands out, as one text: code, message, and per column the raw values, the
// element ranges as offsets into doc and the namespace declarations.
std::string handedOut(const std::string& doc, const XmlResultSet& result) {
  // Error code and message stay on the first line and each column starts a new one; the allocation
  // test relies on this when it swaps the first line.
  std::string text = std::to_string(result.getErrorCode()) + " " + result.getErrorMessage();
  for (std::size_t column = 0; column < result.getColumnCount(); ++column) {
    text += "\n" + std::to_string(column) + ":";
    for (const std::string& value : rawTexts(result, column)) text += " [" + value + "]";
    const char* data = nullptr;
    std::size_t length = 0;
    for (std::size_t match = 0; result.getElementRange(column, match, data, length); ++match) {
      // Offsets replace addresses so that reads of the same document compare equal. For
      // "<a><b>1</b></a>" the match of /a/b gives "3+8".
      text += " " + std::to_string(data - doc.data()) + "+" + std::to_string(length);
    }
    for (const NamespaceMap& declarations : result.getNamespaces(column)) {
      for (const auto& declaration : declarations)
        text += " " + declaration.first + "=" + declaration.second;
    }
  }
  return text;
}

TEST(XmlResultReaderTest, AReadAfterAFailedOrStoppedReadReadsAsTheFirstReadOfAThread) {
  std::string entities = "<!DOCTYPE r [<!ENTITY e0 \"ha\">";
  for (int level = 1; level <= 6; ++level) {
    entities += "<!ENTITY e" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) entities += "&e" + std::to_string(level - 1) + ";";
    entities += "\">";
  }
  entities += "]><r>&e6;</r>";
  // 300 open tags lie beyond the nesting bound of 256, so this read is refused partway and leaves
  // the reader deep inside a document.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<e>";
  // Different ways for a read to leave its reader in an unusual state. The last entry has no
  // requests, which the loop takes as a sign to skip the preceding read.
  const struct {
    const char* name;
    std::string doc;
    std::vector<Leaf> leaves;
    std::string encoding;
    std::string stopPath;
  } before[] = {
      {"parse error", "<a><b>1</b>\n<b>2</c></a>", {{"/a/b", -1}}, "", ""},
      {"complete before the end", "<a><b k='1'>1</b><b>2</b><</a>", {{"/a/b", 1}}, "", ""},
      {"stop path", "<a><c>1</c><b/><c>2</c></a>", {{"/a/c", -1}}, "", "/a/b"},
      {"too deep", deep, {{"/e", -1}}, "", ""},
      {"other declared encoding", "<?xml version='1.0' encoding='ISO-8859-1'?><a/>",
       {{"/a", -1}}, "UTF-8", ""},
      {"entity expansion", entities, {{"/r", -1}}, "", ""},
      {"nothing before", "", {}, "", ""},
  };
  const std::string after[] = {
      "<!DOCTYPE a [<!ENTITY e 'x'>]>\n<a xmlns:p='urn:p'><p:b k='v'>&e;</p:b>\n<b>2</b></a>",
      "<a>\n<b>1</b>\n</c>",
      "\xEF\xBB\xBF<a><b>3</b></a>",
  };
  const std::vector<Leaf> afterLeaves = {{"/a/b", -1}, {"/a/b/@k", -1}, {"/a", -1}};
  for (const std::string& doc : after) {
    std::string first;
    // A new thread has no kept reader, so its answer is the reference. It must be joined before
    // first is read.
    std::thread fresh([&] { first = handedOut(doc, readLeaves(doc, afterLeaves)); });
    fresh.join();
    for (const auto& b : before) {
      // The result is dropped on purpose; only its effect on this thread's reader matters for the
      // comparison that follows.
      if (!b.leaves.empty()) readLeaves(b.doc, b.leaves, b.encoding, b.stopPath);
      EXPECT_EQ(handedOut(doc, readLeaves(doc, afterLeaves)), first) << b.name << "\n" << doc;
    }
  }
}

// Every allocation of a read fails once in turn, in a read to the end and in one stopped early
// (whose reader is reset and kept), with the thread's kept reader and with one made for the
// run: the read ends in std::bad_alloc, in its full result, or, when it is the result's
// transcoder that cannot be made, in the error that says so; and the next read on the thread
// reads as the first read of a thread.
TEST(XmlResultReaderTest, AnAllocationThatFailsRaisesBadAllocAndTheNextReadReadsAsTheFirst) {
  const std::string doc = "<a xmlns:p='urn:p'><p:b k='v'>1</p:b><b>2</b><c/><b>3</b></a>";
  const std::vector<Leaf> leaves = {{"/a/b", -1}, {"/a/b/@k", -1}};
  // With "/a/c" the read ends before the third b, so the reference text is taken separately for
  // each stop path.
  for (const char* stopPath : {"", "/a/c"}) {
    std::string first;
    std::thread fresh([&] { first = handedOut(doc, readLeaves(doc, leaves, "", stopPath)); });
    fresh.join();
    // This outcome keeps the matches and changes only code and message, so the first line is
    // replaced and everything from the first line break on is kept.
    const std::string noTranscoder =
        "1 Konnte Transcoder fuer \"UTF-8\" nicht initialisieren" + first.substr(first.find('\n'));
    for (const bool newThread : {false, true}) {
      const std::string name =
          std::string(*stopPath ? "stopped" : "to the end") + (newThread ? ", new thread" : "");
      // A read that throws leaves the previous value in place, so the callback looks at it only
      // when the run ended without an exception.
      std::optional<XmlResultSet> result;
      auto read = [&] { result = readLeaves(doc, leaves, "", stopPath); };
      std::size_t badAlloc = 0;
      const std::size_t runs = ivra::testutil::failEachAllocationOnce(
          read,
          [&](std::size_t n, std::exception_ptr ended) {
            const std::string where = name + ", allocation " + std::to_string(n);
            if (ended) {
              try {
                std::rethrow_exception(ended);
              } catch (const std::bad_alloc&) {
                ++badAlloc;
              } catch (const std::exception& e) {
                ADD_FAILURE() << where << ": " << e.what();
              }
            } else {
              EXPECT_THAT(handedOut(doc, *result), ::testing::AnyOf(first, noTranscoder)) << where;
            }
            EXPECT_EQ(handedOut(doc, readLeaves(doc, leaves, "", stopPath)), first)
                << "after " << where;
          },
          newThread);
      // The last result left over must be the full one; the transcoder error, accepted in single
      // runs, is not enough here.
      EXPECT_EQ(handedOut(doc, *result), first) << name;
      // Guards against failures being silently swallowed: of 10 runs, at least 6 must end in
      // std::bad_alloc.
      EXPECT_GT(badAlloc, runs / 2) << name;
    }
  }
}

TEST(XmlResultReaderTest, ReadsOnSeveralThreadsAtOnce) {
  // Each test runs in a process of its own, so the threads also race for the library's
  // one-time initialisation.
  constexpr int kThreads = 8;
  // Sized before the threads start, so no element moves, and each thread writes only its own slot,
  // so no lock is needed.
  std::vector<std::size_t> counts(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([t, &counts] {
      std::string doc = "<a>";
      // Thread t builds t + 1 elements, so thread 3 expects 4. The differing counts would reveal
      // one thread's read mixing with another's.
      for (int i = 0; i <= t; ++i) doc += "<b>" + std::to_string(i) + "</b>";
      doc += "</a>";
      for (int round = 0; round < 20; ++round)
        counts[t] = readLeaves(doc, {{"/a/b", -1}}).getCount(0);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(counts[t], static_cast<std::size_t>(t + 1)) << t;
}

}  // namespace
}  // namespace ivra::util::xml

namespace ivra::util::xml {
namespace {

TEST(XmlResultSetByteOrderMarkTest, RangesArePositionsInTheCallersText) {
  // The mark takes three bytes that positions must include. Here the b starts at 6, and a range
  // that left the mark out would begin at 3 and give "<a><b>xyz<".
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    const char* name;
    std::string doc;
    std::string encoding;
  } cases[] = {
      {"mark, encoding of the document", bom + "<a><b>xyz</b><c k='v'/></a>", ""},
      {"mark, UTF-8 forced", bom + "<a><b>xyz</b><c k='v'/></a>", "UTF-8"},
      {"mark and declaration", bom + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a><b>xyz</b><c k='v'/></a>",
       "UTF-8"},
      {"no mark", "<a><b>xyz</b><c k='v'/></a>", "UTF-8"},
  };
  for (const auto& c : cases) {
    const XmlResultSet result =
        readLeaves(c.doc, {{"/a/b", -1}, {"/a", -1}, {"/a/c/@k", -1}}, c.encoding);
    ASSERT_FALSE(result.hasError()) << c.name << ": " << result.getErrorMessage();
    EXPECT_THAT(rawTexts(result, 0), ElementsAre("xyz")) << c.name;
    EXPECT_THAT(rawTexts(result, 1), ElementsAre("<b>xyz</b><c k='v'/>")) << c.name;
    EXPECT_THAT(rawTexts(result, 2), ElementsAre("v")) << c.name;
    const char* data = nullptr;
    std::size_t length = 0;
    ASSERT_TRUE(result.getElementRange(0, 0, data, length)) << c.name;
    EXPECT_EQ(std::string(data, length), "<b>xyz</b>") << c.name;
  }
}

// A document of the given depth: <e><e>...x...</e></e>.
std::string nested(std::size_t depth) {
  std::string doc;
  for (std::size_t i = 0; i < depth; ++i) doc += "<e>";
  doc += "x";
  for (std::size_t i = 0; i < depth; ++i) doc += "</e>";
  return doc;
}

TEST(XmlResultSetNestingTest, DocumentsNestedDeeperThanTheBoundAreRefused) {
  const std::size_t bound = XmlResultSet::kMaxNestingDepth;
  // The depths sit on both sides of the bound, and the last is far beyond it. The expected message
  // spells out 256, so it has to change together with kMaxNestingDepth.
  const struct {
    std::size_t depth;
    bool refused;
  } cases[] = {{1, false}, {bound, false}, {bound + 1, true}, {100000, true}};
  // The any-depth request looks at every element; without it the reader passes over what lies
  // below the elements the requests reach (below /e, below /e/e), and still counts the depth.
  const std::vector<Leaf> requests[] = {
      {{"/e", -1}, {"//e", -1}}, {{"/e", -1}}, {{"/e", -1}, {"/e/e[2]", -1}}};
  for (const std::vector<Leaf>& leaves : requests) {
    for (const auto& c : cases) {
      const std::string doc = nested(c.depth);
      const XmlResultSet result = readLeaves(doc, leaves, "UTF-8");
      EXPECT_EQ(result.hasError(), c.refused) << c.depth << " " << leaves.back().path;
      if (c.refused) {
        EXPECT_EQ(result.getErrorCode(), XmlResultSet::kTooDeep) << c.depth;
        EXPECT_EQ(result.getErrorMessage(),
                  "Die XML-Daten sind tiefer als 256 Ebenen verschachtelt");
        // Unlike a parse error, which keeps the matches found before it, a refusal for depth
        // leaves no columns.
        EXPECT_EQ(result.getColumnCount(), 0u) << "a refused read hands out nothing";
      } else {
        ASSERT_EQ(result.getCount(0), 1u) << c.depth;
        // Cuts off the outer tags, 3 characters in front and 4 behind. For depth 1, "<e>x</e>" has
        // 8 characters, leaving one from position 3: "x". Column 0 is /e in each request list.
        EXPECT_EQ(rawTexts(result, 0).front(), doc.substr(3, doc.size() - 7)) << c.depth;
      }
    }
  }
}

}  // namespace
}  // namespace ivra::util::xml
