/*
 * Tests how raw XML text is decoded and how a parsed result is queried. The first tests hand text
 * straight to the decoding functions; the later ones build an XmlQuery tree, run
 * XmlResultSet::read over a document and fetch columns by index or by path. The fixture's document
 * holds references that cannot be decoded, yet reading it succeeds: such errors surface when a
 * value is fetched as text, while counts and raw access still work. The one-path helpers read and
 * decode in a single call and report both kinds of failure as a runtime error that names the
 * XPath.
 */
#include "util/xml/xml_result_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/xml/xml_result_testutil.h"
#include "util/xml/xml_value_decoding.h"

namespace ivra::util::xml {
namespace {

using ::testing::ElementsAre;

// Common start of the decoding messages. Cases without an exact message are checked against this
// alone.
const char kBadReference[] = "Fehler beim Aufloesen einer XML-Entitaet: ";
// Expected for &#; and &#x;: with no digits the message gives character number 0 instead of
// quoting the reference.
const char kNoDigits[] =
    "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #0 nicht zulaessig bei ";

// A null decoded sends the case down the failure branch of the loop. There message may be null as
// well, and then only the start of the text is compared.
struct DecodeCase {
  const char* raw;
  const char* decoded;  // null: the reference cannot be decoded
  const char* message;  // expected message when it cannot
};

TEST(XmlValueDecodingTest, ResolvesEntityAndCharacterReferences) {
  // Entity names may be in mixed case (&GT;, &Lt;), but the x of a hexadecimal reference must be
  // small, so &#X42; fails. Characters come out as UTF-8: U+20AC takes the three bytes E2 82 AC,
  // U+1F600 the four bytes F0 9F 98 80. 10FFFF is the last accepted number; 110000 fails, and so
  // do digit runs longer than 64 bits can hold, which must not wrap round to a valid character.
  const DecodeCase cases[] = {
      {"", "", nullptr},
      {"ohne Referenz", "ohne Referenz", nullptr},
      {"Fischer &amp; Co", "Fischer & Co", nullptr},
      {"a&lt;b&GT;c", "a<b>c", nullptr},
      {"&AMP;&Lt;&apos;&Quot;&quot;", "&<'\"\"", nullptr},
      {"&#65;&#x42;", "AB", nullptr},
      {"&#228;", "\xC3\xA4", nullptr},
      {"&#x20AC; &#x20ac;", "\xE2\x82\xAC \xE2\x82\xAC", nullptr},
      {"&#xFFFF;", "\xEF\xBF\xBF", nullptr},
      // Beyond sixteen bits the character is written whole.
      {"&#x1F600;", "\xF0\x9F\x98\x80", nullptr},
      {"&#128512;", "\xF0\x9F\x98\x80", nullptr},
      {"&#x10FFFF;", "\xF4\x8F\xBF\xBF", nullptr},
      {"&#00065;", "A", nullptr},
      // References that cannot be decoded are reported, never dropped silently.
      {"x&nbsp;y", nullptr,
       "Fehler beim Aufloesen einer XML-Entitaet: Referenz &nbsp; nicht zulaessig bei "},
      {"&#X42;", nullptr,
       "Fehler beim Aufloesen einer XML-Entitaet: Referenz &#X42; nicht zulaessig bei "},
      {"Fischer &amp", nullptr,
       "Fehler beim Aufloesen einer XML-Entitaet: Referenz &amp nicht zulaessig bei "},
      {"a &", nullptr, "Fehler beim Aufloesen einer XML-Entitaet: Referenz & nicht zulaessig bei "},
      {"&ap;", nullptr, nullptr},
      {"&#65", nullptr, nullptr},
      {"&#6a;", nullptr, nullptr},
      {"&#x110000;", nullptr, nullptr},
      {"&#99999999999999999999999999;", nullptr, nullptr},
      {"&#xFFFFFFFFFFFFFFFF41;", nullptr, nullptr},
      {"&#;", nullptr, kNoDigits},
      {"&#x;", nullptr, kNoDigits},
  };
  for (const DecodeCase& c : cases) {
    if (c.decoded != nullptr) {
      EXPECT_EQ(decodeEntities(c.raw), c.decoded) << c.raw;
      continue;
    }
    try {
      const std::string value = decodeEntities(c.raw);
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test by itself.
      ADD_FAILURE() << c.raw << " decoded to '" << value << "'";
    } catch (const XmlResultSet::ParseException& e) {
      EXPECT_THAT(e.what(), ::testing::StartsWith(kBadReference)) << c.raw;
      if (c.message != nullptr) {
        EXPECT_STREQ(e.what(), c.message) << c.raw;
      }
      // decodeEntities gets the text alone and knows no column, hence the empty path.
      EXPECT_EQ(e.getPath(), "") << c.raw;
    }
  }
}

TEST(XmlValueDecodingTest, RemovesComments) {
  // The dashes of an opener may also serve as those of the terminator, so a<!-->b gives ab. A
  // comment without terminator takes the rest of the text with it, and <!- with a single dash is
  // ordinary text.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a<!-- b -->c", "ac"},
      {"a<!-->b", "ab"},
      {"<!--->x<!---->y", "xy"},
      {"a<!-- kein Ende", "a"},
      {"a<!- b --> c", "a<!- b --> c"},
      {"<![CDATA[x]]><b/>", "<![CDATA[x]]><b/>"},
      {"<!--", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    // removeComments edits its argument in place, so each case works on a copy of the literal.
    std::string text = c.text;
    removeComments(text);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(XmlValueDecodingTest, CommentsAndCdataAreNoReferences) {
  // Comments have to be recognised in the raw text, before references are resolved: &lt;!-- x
  // --&gt;y must stay as text, whereas the other order would turn it into a comment and leave only
  // y. CDATA content is taken literally without its markers, even when the section is never
  // closed. A processing instruction stays in the value and its & is not read as a reference.
  const struct {
    const char* raw;
    const char* decoded;
  } cases[] = {
      {"T1<!-- R&D -->", "T1"},
      {"a<!-- &#x; -->b", "ab"},
      {"<![CDATA[x&nbsp;y]]>", "x&nbsp;y"},
      {"<![CDATA[<y>]]>&amp;", "<y>&"},
      {"&lt;!-- x --&gt;y", "<!-- x -->y"},
      {"a<![CDATA[&#;", "a&#;"},
      {"x<!-- offen & ungeschlossen", "x"},
      {"<?pi a&b?>&amp;", "<?pi a&b?>&"},
      {"a<b k='&amp;'/>c", "a<b k='&'/>c"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeValue(c.raw), c.decoded) << c.raw;
  EXPECT_THROW(decodeValue("<!-- ok -->&nbsp;"), XmlResultSet::ParseException)
      << "a reference outside comments and CDATA is still checked";
}

// Reads one document into four columns before each test: 0 is /r/h with three nested columns, 1 is
// /r/v with three values, 2 matches nothing, 3 is the k attribute of /r/v.
class XmlResultSetAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With -1 the number of matches is not limited; a later test asks for 2 and gets only the
    // first two v elements.
    XmlQuery header("/r/h", -1);
    header.addChild(XmlQuery("t[1]", -1));
    header.addChild(XmlQuery("bad[1]/@k", -1));
    header.addChild(XmlQuery("none", -1));
    // The order of the addChild calls fixes the column indexes that the tests use.
    XmlQuery root;
    root.addChild(header);
    root.addChild(XmlQuery("/r/v", -1));
    root.addChild(XmlQuery("/r/missing", -1));
    root.addChild(XmlQuery("/r/v/@k", -1));
    result_ = XmlResultSet::read(doc_.data(), doc_.size(), root, "", nullptr, "UTF-8");
    // A fatal failure in SetUp keeps the test body from running on an unusable result.
    ASSERT_FALSE(result_.hasError()) << result_.getErrorMessage();
  }

  // Declared before result_ and so destroyed after it, because the document must outlive the
  // result. The DOCTYPE declares nbsp, which makes the document readable, but value decoding does
  // not use such declarations and rejects &nbsp;. The &#; texts stand in CDATA and in a comment,
  // where they are no references.
  const std::string doc_ =
      "<!DOCTYPE r [<!ENTITY nbsp \"&#160;\">]>"
      "<r><h><t>T&amp;1</t><bad k=\"&nbsp;\"><![CDATA[&#;]]></bad></h>"
      "<v>a<!-- b -->c</v><v>&lt;!-- x --&gt;y</v><v k=\"&nbsp;\"><!-- &#x; --></v></r>";
  XmlResultSet result_;
};

TEST_F(XmlResultSetAccessTest, ValuesByIndexAndByName) {
  EXPECT_EQ(result_.getColumnCount(), 4u);
  EXPECT_EQ(result_.findColumn("/r/missing"), XmlResultSet::kNoColumn)
      << "a column without match exists by index but has no name";
  EXPECT_EQ(result_.findColumn("/r/v"), 1u);
  EXPECT_EQ(result_.getString("/r/v"), "ac");
  EXPECT_EQ(result_.getString(1), "ac");
  EXPECT_EQ(result_.getCount("/r/v"), 3u);
  EXPECT_TRUE(result_.hasValue("/r/v"));
  EXPECT_EQ(result_.getStrings(1).size(), 3u) << "comments are not read for references";
  // The only k attribute is on the third v and holds &nbsp;, so fetching the whole list has to
  // decode it and throws.
  EXPECT_THROW(result_.getStrings(3), XmlResultSet::ParseException) << "third value";

  const char* data = nullptr;
  // An arbitrary start value that would reveal a write by the failing call.
  std::size_t length = 99;
  EXPECT_FALSE(result_.getRawValue("/r/missing", data, length));
  EXPECT_EQ(length, 99u) << "outputs untouched";
  ASSERT_TRUE(result_.getRawValue("/r/v", data, length));
  // Raw access keeps the comment that getString removes.
  EXPECT_EQ(std::string(data, length), "a<!-- b -->c");

  // A column without match, and indexes out of range.
  for (std::size_t index :
       {std::size_t{2}, std::size_t{4}, std::size_t{99}, XmlResultSet::kNoColumn}) {
    // Index 2 is a real column without a match, 4 is one past the last, and kNoColumn is what
    // findColumn returns for an unknown name. All of them give empty answers instead of throwing,
    // so the result of findColumn can be passed on unchecked.
    EXPECT_FALSE(result_.hasValue(index));
    EXPECT_EQ(result_.getCount(index), 0u);
    EXPECT_EQ(result_.getString(index), "");
    EXPECT_TRUE(result_.getStrings(index).empty());
    EXPECT_TRUE(result_.getRawValues(index).empty());
    EXPECT_TRUE(result_.getResultSets(index).empty());
    EXPECT_TRUE(result_.getNamespaces(index).empty());
    EXPECT_EQ(result_.getColumnPath(index), "");
    EXPECT_FALSE(result_.getElementRange(index, 0, data, length));
    // A missing nested set comes back as a set in the error state kNoResults.
    EXPECT_EQ(result_.getResultSet(index).getErrorCode(), XmlResultSet::kNoResults);
  }
  EXPECT_EQ(result_.getString("/r/missing"), "");
  EXPECT_EQ(result_.getColumnPath(0), "/r/h");
}

TEST_F(XmlResultSetAccessTest, CommentsAreRemovedFromEveryDecodedValue) {
  XmlQuery root;
  // The limit of 2 leaves the third v out, so the list has exactly two entries.
  root.addChild(XmlQuery("/r/v", 2));
  const XmlResultSet two = XmlResultSet::read(doc_.data(), doc_.size(), root, "", nullptr, "");
  EXPECT_THAT(two.getStrings(0), ElementsAre("ac", "<!-- x -->y"));
  XmlQuery second;
  second.addChild(XmlQuery("/r/v[2]", 1));
  EXPECT_EQ(XmlResultSet::read(doc_.data(), doc_.size(), second, "", nullptr, "").getString(0),
            "<!-- x -->y")
      << "text written with references is text, not a comment";
}

TEST_F(XmlResultSetAccessTest, ParseExceptionCarriesTheColumn) {
  const XmlResultSet header = result_.getResultSet(0);
  ASSERT_FALSE(header.hasError());
  EXPECT_EQ(header.getString("t[1]"), "T&1");
  // Fetching a single value puts the column's path into the exception, whether it was addressed by
  // name or by index. Fetching the list leaves the path empty; the message is the same in all
  // three cases.
  const struct {
    const char* how;
    std::function<std::string()> call;
    const char* path;
  } cases[] = {
      {"by name", [&] { return header.getString("bad[1]/@k"); }, "bad[1]/@k"},
      {"by index", [&] { return header.getString(1); }, "bad[1]/@k"},
      {"all values", [&] { return header.getStrings(1).front(); }, ""},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.how << ": no exception";
    } catch (const XmlResultSet::ParseException& e) {
      EXPECT_STREQ(e.what(),
                   "Fehler beim Aufloesen einer XML-Entitaet: Referenz &nbsp; nicht zulaessig bei ")
          << c.how;
      EXPECT_EQ(e.getPath(), c.path) << c.how;
    }
  }
}

TEST_F(XmlResultSetAccessTest, NestedSetsShareTheParentsState) {
  const XmlResultSet header = result_.getResultSet("/r/h");
  EXPECT_EQ(header.getErrorCode(), 0);
  EXPECT_EQ(header.getErrorMessage(), "");
  EXPECT_EQ(header.getColumnCount(), 3u);
  EXPECT_EQ(header.findColumn("none"), XmlResultSet::kNoColumn);
  EXPECT_EQ(result_.getResultSets("/r/h").size(), 1u);

  // /r/v was requested without children, so there are no rows to nest. The returned set carries
  // the error but can still be queried and answers with empty text.
  const XmlResultSet leaf = result_.getResultSet("/r/v");
  EXPECT_TRUE(leaf.hasError()) << "a leaf column has no rows";
  EXPECT_EQ(leaf.getErrorMessage(), "No results");
  EXPECT_EQ(leaf.getString("t[1]"), "");

  const XmlResultSet copy = result_;
  EXPECT_EQ(copy.getString("/r/v"), "ac");
  // A default-constructed set has no columns but is no error, unlike the set returned for a
  // missing result.
  const XmlResultSet empty;
  EXPECT_FALSE(empty.hasError());
  EXPECT_FALSE(empty.isEncodingDeclared());
  EXPECT_EQ(empty.getColumnCount(), 0u);
}

TEST(XmlResultSetStaticTest, OnePathHelpers) {
  // The stray < after the second b makes the document malformed. Both b elements lie before it, so
  // asking for the first or the second succeeds.
  const std::string doc = "<a><b>x &amp; <!--c-->y</b><b>2</b><</a>";
  EXPECT_EQ(XmlResultSet::getValue(doc, "/a/b"), "x & y") << "stops before the broken part";
  EXPECT_EQ(XmlResultSet::getRawValueOf(doc, "/a/b"), "x &amp; <!--c-->y");
  // A path without a match makes the reader go on to the end, so this check needs a well-formed
  // document. The first failure case below shows the opposite: looking for /a/c runs into the
  // missing end tag.
  const std::string clean = "<a><b>1</b></a>";
  EXPECT_EQ(XmlResultSet::getValue(clean.data(), clean.size(), "/a/c"), "");
  EXPECT_EQ(XmlResultSet::getRawValueOf(doc.data(), doc.size(), "/a/b[2]"), "2");

  const struct {
    const char* doc;
    const char* xpath;
    const char* messageStart;
  } failures[] = {
      {"<a><b>1</b>", "/a/c",
       "Fehler beim Lesen der XML-Daten (XPath: /a/c): Fehler beim Einlesen der XML-Daten in Zeile "
       "1"},
      {"<!DOCTYPE a [<!ENTITY nbsp \"&#160;\">]><a b=\"&nbsp;\"/>", "/a/@b",
       "Fehler beim Lesen der XML-Daten (XPath: /a/@b): Fehler beim Aufloesen einer XML-Entitaet: "
       "Referenz &nbsp;"},
  };
  for (const auto& f : failures) {
    try {
      XmlResultSet::getValue(f.doc, f.xpath);
      ADD_FAILURE() << f.doc;
    } catch (const XmlResultSet::ParseException&) {
      // This handler stands ahead of the one for runtime_error, so a ParseException is reported
      // whatever its base class is.
      ADD_FAILURE() << f.doc << ": the decoding failure must not leave as ParseException";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), ::testing::StartsWith(f.messageStart)) << f.doc;
    }
  }
  // The raw helper does not decode, so the CDATA markers stay and &#; is no error.
  EXPECT_EQ(XmlResultSet::getRawValueOf("<a><b><![CDATA[&#;]]></b></a>", "/a/b"),
            "<![CDATA[&#;]]>");
}

}  // namespace
}  // namespace ivra::util::xml

namespace ivra::util::xml {
namespace {

TEST(XmlResultSetSharingTest, NestedSetsOutliveTheSetTheyWereTakenFrom) {
  const std::string doc = "<r><b><t>1</t></b><b><t>2</t></b></r>";
  XmlQuery block("/r/b", -1);
  block.addChild(XmlQuery("t", -1));
  XmlQuery root;
  root.addChild(block);
  std::vector<XmlResultSet> bloecke;
  XmlResultSet erster;
  {
    // The inner scope destroys this set before the nested ones are used. The document string stays
    // outside it, since values are still read from it afterwards.
    const XmlResultSet result = XmlResultSet::read(doc.data(), doc.size(), root, "", nullptr, "");
    ASSERT_FALSE(result.hasError());
    bloecke = result.getResultSets(0);
    erster = result.getResultSet(0);
  }
  ASSERT_EQ(bloecke.size(), 2u);
  EXPECT_EQ(bloecke[0].getString("t"), "1");
  EXPECT_EQ(bloecke[1].getString("t"), "2");
  EXPECT_EQ(erster.getString(0), "1");
  const XmlResultSet kopie = bloecke[1];
  // Destroys the set that kopie was copied from, so the copy alone has to keep the data alive.
  bloecke.clear();
  EXPECT_EQ(kopie.getString("t"), "2") << "a copy shares the tree";
}

}  // namespace
}  // namespace ivra::util::xml
