/*
 * Compares the writer's output byte for byte, mostly through tables of call sequences that each
 * run on a fresh writer and string, so no state passes from one case to the next. Failure cases
 * keep the preparing calls apart from the one that must throw, and also check what that call left
 * in the output. Where a sequence ends without a further write or writeEndDocument, the expected
 * text ends in an unfinished tag.
 */
#include "util/xml/xml_stream_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ivra::util::xml {
namespace {

const char kNs[] = "http://example.invalid/auswahl";

TEST(XmlStreamWriterTest, SelectListDocumentByteForByte) {
  std::string out;
  XmlStreamWriter w(out, "UTF-8", true);
  w.setDefaultNamespace(kNs);
  w.writeStartDocument();
  // The declaration is complete at once, since only element tags are held open for attributes.
  EXPECT_EQ(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  w.writeStartElement("AuswahlListe");
  w.writeTextElement("Feldkennung", "a<b");
  // The empty text gives <ListenElement/, which the following writeEndDocument finishes before it
  // ends the root.
  w.writeTextElement("ListenElement", "");
  w.writeEndDocument();
  EXPECT_EQ(out,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "\r\n<AuswahlListe xmlns=\"http://example.invalid/auswahl\">"
            "\r\n\t<Feldkennung>a&lt;b</Feldkennung>"
            "\r\n\t<ListenElement/>"
            "\r\n</AuswahlListe>");
}

// One call sequence and the exact output it must give. The lambda receives a writer whose encoding
// is empty, which is why declarations in the table read encoding="".
struct WriterCase {
  const char* name;
  bool indent;
  std::function<void(XmlStreamWriter&)> calls;
  const char* expected;
};

TEST(XmlStreamWriterTest, WritesMarkup) {
  const WriterCase cases[] = {
      {"nested elements indented, end tags after children on their own line", true,
       [](XmlStreamWriter& w) {
         // At c two elements are open, hence two tabs. Its end tag stays on the line because it
         // holds only text, while b and a contain elements and get their end tags on new lines.
         w.writeStartElement("a");
         w.writeStartElement("b");
         w.writeTextElement("c", "x");
         w.writeEndElement();
         w.writeEmptyElement("d");
         w.writeEndElement();
       },
       "<a>\r\n\t<b>\r\n\t\t<c>x</c>\r\n\t</b>\r\n\t<d/>\r\n</a>"},
      {"no line breaks or tabs without indentation", false,
       [](XmlStreamWriter& w) {
         w.writeStartDocument();
         w.writeStartElement("a");
         w.writeStartElement("b");
         w.writeTextElement("c", "x");
         w.writeEndElement();
         w.writeProcessingInstruction("pi", "d");
         w.writeEndDocument();
       },
       "<?xml version=\"1.0\" encoding=\"\"?><a><b><c>x</c></b><?pi d?></a>"},
      {"started and ended without content", true,
       [](XmlStreamWriter& w) {
         // An element started and ended separately keeps both tags; only the empty-element calls
         // write the short form.
         w.writeStartElement("a");
         w.writeEndElement();
       },
       "<a></a>"},
      {"escaping of content and attributes", false,
       [](XmlStreamWriter& w) {
         w.writeStartElement("a");
         // The same double quotes are escaped in the attribute and left alone in the content, and
         // apostrophes stay as they are in both.
         w.writeAttribute("t", "\"x\" & 'y' <z>");
         w.writeCharacters("\"q\" & 'r' <s>\xC3\xA4\x01");
         w.writeEndElement();
       },
       "<a t=\"&quot;x&quot; &amp; 'y' &lt;z&gt;\">\"q\" &amp; 'r' &lt;s&gt;\xC3\xA4\x01</a>"},
      {"several attributes on an empty element", false,
       [](XmlStreamWriter& w) {
         // An empty element accepts attributes as well. Nothing is written after them, so the
         // expected text has no "/>".
         w.writeEmptyElement("a");
         w.writeAttribute("x", "1");
         w.writeNamespace("p", "urn:p");
         w.writeDefaultNamespace("urn:d");
       },
       "<a x=\"1\" xmlns:p=\"urn:p\" xmlns=\"urn:d\""},
      {"optional text element: empty writes nothing, the pending tag stays", false,
       [](XmlStreamWriter& w) {
         w.writeStartElement("a");
         // Must not even close the tag of a, or the attribute in the next call would throw.
         w.writeOptionalTextElement("b", "");
         w.writeAttribute("k", "v");
         w.writeOptionalTextElement("c", "t");
         w.writeEndDocument();
       },
       "<a k=\"v\"><c>t</c></a>"},
      {"end document without open elements only closes the pending tag", true,
       [](XmlStreamWriter& w) {
         w.writeEmptyElement("a");
         w.writeEndDocument();
       },
       "<a/>"},
      {"comment, processing instruction and CDATA keep their terminators out", false,
       [](XmlStreamWriter& w) {
         w.writeComment("x-->y");
         w.writeProcessingInstruction("t", "a?>b");
         w.writeProcessingInstruction("u", "");
         w.writeProcessingInstruction("v");
         // The terminator is split over two sections: the first ends with a]] and the second
         // starts with >b, so a reader that joins them gets a]]>b back.
         w.writeCData("a]]>b");
         w.writeCData("]]>");
         w.writeCData("plain");
       },
       "<!--x--&gt;y--><?t a?&gt;b?><?u ?><?v?><![CDATA[a]]]]><![CDATA[>b]]>"
       "<![CDATA[]]]]><![CDATA[>]]><![CDATA[plain]]>"},
      {"DOCTYPE, raw text and character data get no line break", true,
       [](XmlStreamWriter& w) {
         // The DOCTYPE is the first output and the break before <a> comes from the start element.
         // Raw text and characters add none, and as they do not count as child elements, </a>
         // stays on the same line.
         w.writeDTD("a SYSTEM \"a.dtd\"");
         w.writeStartElement("a");
         w.writeRaw("<b>&amp;</b>");
         w.writeCharacters("t", 1);
         // The length decides, not the terminating null: only one z is written.
         w.writeRaw("zz", 1);
         w.writeEndElement();
       },
       "<!DOCTYPE a SYSTEM \"a.dtd\">\r\n<a><b>&amp;</b>tz</a>"},
      {"processing instruction indented like an element", true,
       [](XmlStreamWriter& w) {
         w.writeStartElement("a");
         // The instruction gets its own line but does not mark the element as having a child, so
         // </a> follows it directly.
         w.writeProcessingInstruction("p", "d");
         w.writeEndElement();
       },
       "<a>\r\n\t<?p d?></a>"},
      {"a second document starts on a new line", true,
       [](XmlStreamWriter& w) {
         w.writeStartDocument("1.1");
         w.writeEmptyElement("a");
         w.writeEndDocument();
         // No element is open any more, so the new line has no tab, but earlier output makes the
         // line break due.
         w.writeStartDocument();
       },
       "<?xml version=\"1.1\" encoding=\"\"?>\r\n<a/>\r\n<?xml version=\"1.0\" encoding=\"\"?>"},
  };
  for (const WriterCase& c : cases) {
    std::string out;
    XmlStreamWriter w(out, "", c.indent);
    c.calls(w);
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(XmlStreamWriterTest, NamespacesAndPrefixes) {
  // Text already in the string must survive, as the writer only appends.
  std::string out = "kept:";
  XmlStreamWriter w(out, "UTF-8", false);
  w.setDefaultNamespace("urn:d");
  w.setPrefix("old", "urn:p");
  w.setPrefix("p", "urn:p");  // replaces the earlier binding
  w.setPrefix("", "urn:empty");
  EXPECT_EQ(w.getPrefix("urn:d"), "");
  EXPECT_EQ(w.getPrefix("urn:p"), "p");
  // A URI bound to the empty prefix counts as unknown; only the default namespace gives a bare
  // name by URI.
  EXPECT_THROW(w.getPrefix("urn:empty"), XmlStreamWriterException);

  // The automatic xmlns is written together with the tag and so stands before the attributes added
  // afterwards.
  w.writeStartElement("urn:d", "a");
  w.writeAttribute("urn:p", "k", "1");
  w.writeAttribute("urn:d", "l", "2");
  w.writeAttribute("q", "urn:ignored", "m", "3");
  // Using a bound prefix does not declare it: the expected text holds no xmlns:p, which would take
  // a call to writeNamespace.
  w.writeStartElement("urn:p", "b");
  w.writeEmptyElement("urn:p", "c");
  // With an explicit prefix the URI is ignored, and neither "urn:ignored" nor the unregistered
  // prefix r causes an exception.
  w.writeEmptyElement("", "urn:ignored", "d");
  w.writeEmptyElement("r", "urn:ignored", "e");
  w.writeTextElement("urn:p", "f", "t");
  w.writeTextElement("urn:p", "g", "");
  w.writeOptionalTextElement("urn:p", "h", "");
  w.writeOptionalTextElement("urn:d", "i", "u");
  w.writeEndDocument();
  EXPECT_EQ(out,
            "kept:<a xmlns=\"urn:d\" p:k=\"1\" l=\"2\" q:m=\"3\"><p:b><p:c/><d/><r:e/>"
            "<p:f>t</p:f><p:g/><i>u</i></p:b></a>");
}

TEST(XmlStreamWriterTest, ExplicitEmptyPrefixWritesTheBareName) {
  std::string out;
  XmlStreamWriter w(out, "UTF-8", false);
  // Mind the argument order: this overload takes prefix, local name, URI, while the
  // explicit-prefix forms for empty elements and attributes take the URI second. All are strings,
  // so a mix-up still compiles.
  w.writeStartElement("", "a", "urn:ignored");
  w.writeAttribute("", "urn:ignored", "k", "v");
  w.writeStartElement("p", "b", "urn:ignored");
  w.writeEndDocument();
  EXPECT_EQ(out, "<a k=\"v\"><p:b></p:b></a>");
}

TEST(XmlStreamWriterTest, DefaultNamespaceWrittenOnce) {
  std::string out;
  XmlStreamWriter w(out, "UTF-8", false);
  w.writeStartElement("a");  // no default namespace yet: none is written, ever
  w.setDefaultNamespace("urn:late");
  w.writeEmptyElement("b");
  // The late URI is known for lookups although no element carries it yet.
  EXPECT_EQ(w.getPrefix("urn:late"), "");
  // Makes the declaration due again for one element: c gets it, d does not.
  w.setDefaultNamespaceWritten(false);
  w.writeEmptyElement("c");
  w.writeEmptyElement("d");
  w.writeEndDocument();
  EXPECT_EQ(out, "<a><b/><c xmlns=\"urn:late\"/><d/></a>");

  std::string suppressed;
  XmlStreamWriter s(suppressed, "UTF-8", false);
  s.setDefaultNamespace("urn:d");
  // Set before the first element, this keeps the xmlns attribute out altogether.
  s.setDefaultNamespaceWritten(true);
  s.writeEmptyElement("a");
  s.writeEndDocument();
  EXPECT_EQ(suppressed, "<a/>");
}

// setUp brings the writer into the state under test, failing is the one call that must throw, and
// outputAfter is the whole string afterwards.
struct FailureCase {
  const char* name;
  std::function<void(XmlStreamWriter&)> setUp;
  std::function<void(XmlStreamWriter&)> failing;
  const char* message;
  const char* outputAfter;
};

TEST(XmlStreamWriterTest, Failures) {
  const char* noTag = "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist";
  const char* noElement = "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.";
  // The fresh-writer case has two errors at once, no tag and an unknown URI, and expects the one
  // about the tag, which is checked first. The two element cases differ on purpose: a start
  // element looks up its namespace before closing the previous tag and leaves "<a", an empty
  // element closes first and leaves "<a>".
  const FailureCase cases[] = {
      {"attribute after character data",
       [](XmlStreamWriter& w) {
         w.writeStartElement("a");
         w.writeCharacters("x");
       },
       [](XmlStreamWriter& w) { w.writeAttribute("k", "v"); }, noTag, "<a>x"},
      {"attribute on a fresh writer", [](XmlStreamWriter&) {},
       [](XmlStreamWriter& w) { w.writeAttribute("urn:unknown", "k", "v"); }, noTag, ""},
      {"namespace declaration after an end tag",
       [](XmlStreamWriter& w) {
         w.writeStartElement("a");
         w.writeEndElement();
       },
       [](XmlStreamWriter& w) { w.writeNamespace("p", "urn:p"); }, noTag, "<a></a>"},
      {"end element closes the pending tag first",
       [](XmlStreamWriter& w) { w.writeEmptyElement("a"); },
       [](XmlStreamWriter& w) { w.writeEndElement(); }, noElement, "<a/>"},
      {"unknown namespace of a start element leaves the tag pending",
       [](XmlStreamWriter& w) { w.writeStartElement("a"); },
       [](XmlStreamWriter& w) { w.writeStartElement("urn:x", "b"); }, "Namensraum nicht gefunden",
       "<a"},
      {"unknown namespace of an empty element closes the pending tag",
       [](XmlStreamWriter& w) { w.writeStartElement("a"); },
       [](XmlStreamWriter& w) { w.writeEmptyElement("urn:x", "b"); }, "Namensraum nicht gefunden",
       "<a>"},
      {"unknown namespace of an attribute", [](XmlStreamWriter& w) { w.writeStartElement("a"); },
       [](XmlStreamWriter& w) { w.writeAttribute("urn:x", "k", "v"); }, "Namensraum nicht gefunden",
       "<a"},
  };
  for (const FailureCase& c : cases) {
    std::string out;
    XmlStreamWriter w(out, "UTF-8", true);
    // Runs outside the try block, so an exception from the preparation is not mistaken for the
    // expected one.
    c.setUp(w);
    try {
      c.failing(w);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const XmlStreamWriterException& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
    // Compared after the exception, as a failed call may have finished the pending tag but must
    // not have written anything of its own.
    EXPECT_EQ(out, c.outputAfter) << c.name;
  }
}

}  // namespace
}  // namespace ivra::util::xml
