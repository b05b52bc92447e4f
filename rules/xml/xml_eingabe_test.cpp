// Tests of the shared XML input pieces: exceptions, transcoder, buffer sequences and the
// common parser set-up with its failure messages and entity limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <xercesc/util/XMLString.hpp>

#include "platform/temp_folder_testutil.h"
#include "platform/xml_library.h"
#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/xml/mem_buf_sequence_input_source.h"
#include "rules/xml/sax_parser.h"
#include "rules/xml/universal_string_transcoder.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace zelvarrules_52_0 {
namespace {

// Reinterprets the characters without copying, so the pointer lives no longer than the string. The
// tests therefore keep their texts in named variables that outlast the parse; a temporary could
// leave the source with a dangling pointer.
const XMLByte* bytes(const std::string& text) {
  return reinterpret_cast<const XMLByte*>(text.data());
}

// Collects the text of every element and can throw from startElement.
class SammelHandler : public ProtokollierenderSaxHandler {
 public:
  explicit SammelHandler(ILogger* logger) : ProtokollierenderSaxHandler(logger) {}
  void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                    const xercesc::Attributes&) override {
    // Thrown before the element is recorded, and as a plain standard exception instead of a Xerces
    // one, so a test can see how the parser treats a failure that comes from the handler itself.
    if (transcoder_.transcode(localname) == "wirf") throw std::runtime_error("aus dem Handler");
    elemente.push_back(transcoder_.transcode(localname));
  }
  void characters(const XMLCh* const text, const XMLSize_t length) override {
    // Appends, because a SAX parser may deliver one run of text in several calls, for instance
    // around an entity reference. The parameter hides the member of the same name, hence this->.
    this->text += transcoder_.transcode(text, length);
  }
  std::vector<std::string> elemente;
  std::string text;
};

TEST(ZelvarRulesException, CarriesDataKindAndMessage) {
  const XMLException original("Anw", "1.0", "UStVA", "Fehler beim Parsen");
  // Copying first and then reading through a base reference shows that message and data kind
  // survive both steps, as they must when a handler catches the base class.
  const XMLException kopie = original;
  const ZelvarRulesException& basis = kopie;
  EXPECT_EQ(basis.getMessage(), "Fehler beim Parsen");
  EXPECT_STREQ(basis.what(), "Fehler beim Parsen");
  EXPECT_EQ(basis.getAnwendung(), "Anw");
  EXPECT_EQ(basis.getVersion(), "1.0");
  EXPECT_EQ(basis.getDatenart(), "UStVA");
  EXPECT_THROW(throw ValidatorException("", "", "", "x"), std::runtime_error);
}

TEST(UniversalStringTranscoder, RoundTripsAndNull) {
  const UniversalStringTranscoder transcoder;
  EXPECT_EQ(transcoder.transcode(static_cast<const XMLCh*>(nullptr)), "");
  const std::string texte[] = {"", "Kz81",
                               "Gr\xc3\xbc\xc3\x9f"
                               "e \xe2\x82\xac",
                               "\xf0\x9d\x84\x9e Notenschl\xc3\xbcssel"};
  for (const std::string& text : texte) {
    const std::u16string breit = transcoder.transcode(text);
    EXPECT_EQ(transcoder.transcode(breit.c_str()), text) << text;
  }
  // Counts bytes, not characters: the umlaut takes two bytes in UTF-8 and the euro sign three,
  // which gives 5.
  EXPECT_EQ(transcoder.transcode(u"\u00e4\u20ac").size(), 5u);
}

TEST(MemBufSequenceInputSource, StreamConcatenatesPartsAndSkipsEmptyOnes) {
  // No parser or handler is made in this test, so it brings the platform up itself before the
  // source is built.
  ivra::platform::ensureXercesInitialized();
  const std::string teile[] = {"<a>", "", "Wert", "", "</a>"};
  MemBufSequenceInputSource quelle(u"");
  for (const std::string& teil : teile) quelle.appendBuffer(bytes(teil), teil.size());
  std::unique_ptr<xercesc::BinInputStream> stream(quelle.makeStream());
  EXPECT_EQ(stream->getContentType(), nullptr);
  std::string gelesen;
  // Smaller than the four-byte parts, so these need more than one read. A read that returns 0
  // means the end and stops the loop; if an empty part caused such a read, the result would stop
  // at "<a>". The parts add up to 3 + 4 + 4 = 11 bytes, the position expected below.
  XMLByte puffer[3];
  while (XMLSize_t n = stream->readBytes(puffer, sizeof puffer)) {
    gelesen.append(reinterpret_cast<const char*>(puffer), n);
  }
  EXPECT_EQ(gelesen, "<a>Wert</a>");
  EXPECT_EQ(stream->curPos(), 11u);
  // Reading again at the end must keep reporting the end and not start over.
  EXPECT_EQ(stream->readBytes(puffer, sizeof puffer), 0u);
}

TEST(MemBufSequenceInputSource, ThreePartsParseAsOneDocument) {
  AufzeichnenderLogger logger;
  SammelHandler handler(&logger);
  SaxParser parser(handler);
  // The markup is split so that no part is a well-formed document alone; the parse succeeds if the
  // parser sees one continuous stream.
  const std::string teile[] = {"<Kz81>", "100 \xe2\x82\xac", "</Kz81>"};
  MemBufSequenceInputSource quelle(u"");
  for (const std::string& teil : teile) quelle.appendBuffer(bytes(teil), teil.size());
  EXPECT_EQ(parser.parse(quelle), "");
  EXPECT_THAT(handler.elemente, ::testing::ElementsAre("Kz81"));
  EXPECT_EQ(handler.text, "100 \xe2\x82\xac");
}

TEST(MemBufSequenceInputSource, EncodingReachesEveryPart) {
  AufzeichnenderLogger logger;
  SammelHandler handler(&logger);
  SaxParser parser(handler);
  // The byte E4 is an umlaut in ISO-8859-1, but followed by "<" it is no valid UTF-8. The parse
  // can therefore succeed only if the encoding is applied, and the handler then receives the
  // letter as C3 A4.
  const std::string latin1 = "<a>\xe4</a>";
  MemBufSequenceInputSource quelle(u"");
  quelle.appendBuffer(bytes(latin1), latin1.size());
  // Set after the buffer was appended, so the encoding must also hold for parts that the source
  // already has.
  quelle.setEncoding(u"ISO-8859-1");
  EXPECT_EQ(parser.parse(quelle), "");
  EXPECT_EQ(handler.text, "\xc3\xa4");
}

struct ParseFall {
  const char* name;
  std::string xml;
  bool erfolgreich;
  std::string meldungBeginn;
};

TEST(SaxParser, FailuresBecomeMessages) {
  const ParseFall faelle[] = {
      {"well-formed", "<a><b>1</b></a>", true, ""},
      {"unclosed element", "<a><b>1</a>", false, ""},
      {"text after root", "<a/>x", false, ""},
      {"empty document", "", false, ""},
      {"handler throws", "<a><wirf/></a>", false, "Unexpected Exception\n"},
  };
  for (const ParseFall& fall : faelle) {
    AufzeichnenderLogger logger;
    // With the error level on, the well-formed row proves that nothing was logged, not merely that
    // logging was off.
    logger.errorAn = true;
    SammelHandler handler(&logger);
    SaxParser parser(handler);
    MemBufSequenceInputSource quelle(u"");
    quelle.appendBuffer(bytes(fall.xml), fall.xml.size());
    const std::string meldung = parser.parse(quelle);
    if (fall.erfolgreich) {
      EXPECT_EQ(meldung, "") << fall.name;
      EXPECT_TRUE(logger.zeilen.empty()) << fall.name;
    } else {
      EXPECT_FALSE(meldung.empty()) << fall.name;
      // rfind with position 0 tests for a match at the very start. An empty meldungBeginn matches
      // every message, so those rows demand no more than a non-empty one and do not depend on the
      // wording of the XML library.
      EXPECT_EQ(meldung.rfind(fall.meldungBeginn, 0), 0u) << fall.name << ": " << meldung;
    }
  }
}

TEST(SaxParser, FatalErrorIsLoggedOnlyWhenErrorLevelIsOn) {
  for (bool errorAn : {false, true}) {
    AufzeichnenderLogger logger;
    logger.errorAn = errorAn;
    SammelHandler handler(&logger);
    SaxParser parser(handler);
    const std::string xml = "<a></b>";
    MemBufSequenceInputSource quelle(u"");
    quelle.appendBuffer(bytes(xml), xml.size());
    const std::string meldung = parser.parse(quelle);
    ASSERT_FALSE(meldung.empty());
    if (errorAn) {
      // Exactly one error line is expected, with the same text that parse returned.
      EXPECT_THAT(logger.texte("error"), ::testing::ElementsAre(meldung));
    } else {
      EXPECT_TRUE(logger.zeilen.empty());
    }
  }
}

TEST(SaxParser, ExternalEntitiesAndDtdsOpenNothing) {
  const ivra::testutil::TempFolder ordner("sax_parser");
  // Both files are really written, and each stream is closed at the end of its block, before the
  // first parse. A parser that opened them would find the marker text.
  const std::string datei = ordner.file("geheim.txt");
  { std::ofstream(datei) << "GEHEIM"; }
  const std::string dtd = ordner.file("geheim.dtd");
  { std::ofstream(dtd) << "<!ENTITY g SYSTEM \"file://" + datei + "\">"; }
  // Three ways to the same file: an external general entity, an external DTD that declares this
  // entity, and a parameter entity that pulls in the DTD.
  const std::string faelle[] = {
      "<!DOCTYPE a [<!ENTITY g SYSTEM \"file://" + datei + "\">]><a>&g;</a>",
      "<!DOCTYPE a SYSTEM \"file://" + dtd + "\"><a>&g;</a>",
      "<!DOCTYPE a [<!ENTITY % p SYSTEM \"file://" + dtd + "\"> %p;]><a>&g;</a>",
  };
  for (const std::string& xml : faelle) {
    AufzeichnenderLogger logger;
    SammelHandler handler(&logger);
    SaxParser parser(handler);
    MemBufSequenceInputSource quelle(u"");
    quelle.appendBuffer(bytes(xml), xml.size());
    // The returned message is ignored, since the rule tested here is about content: whether the
    // parse fails or skips the entity, the marker must not reach the handler.
    parser.parse(quelle);
    EXPECT_EQ(handler.text.find("GEHEIM"), std::string::npos) << xml;
  }
}

TEST(SaxParser, NestedEntityExpansionIsBounded) {
  std::string xml = "<!DOCTYPE a [<!ENTITY e0 \"lol\">";
  // Each entity refers ten times to the one before: e1 stands for 10 copies of "lol", e2 for 100,
  // and e9 for 10^9, about three billion characters from a document of well under a kilobyte.
  for (int i = 1; i < 10; ++i) {
    std::string verweise;
    for (int j = 0; j < 10; ++j) verweise += "&e" + std::to_string(i - 1) + ";";
    xml += "<!ENTITY e" + std::to_string(i) + " \"" + verweise + "\">";
  }
  xml += "]><a>&e9;</a>";
  AufzeichnenderLogger logger;
  SammelHandler handler(&logger);
  SaxParser parser(handler);
  MemBufSequenceInputSource quelle(u"");
  quelle.appendBuffer(bytes(xml), xml.size());
  EXPECT_FALSE(parser.parse(quelle).empty());
  // The parse may deliver some text before it stops, but far less than the full expansion.
  EXPECT_LT(handler.text.size(), 1000000u);

  // A document with a few harmless internal entities still parses.
  const std::string klein = "<!DOCTYPE a [<!ENTITY k \"Kz\">]><a>&k;81</a>";
  // A new handler, because the text collected from the first document would otherwise stand before
  // "Kz81".
  SammelHandler handler2(&logger);
  SaxParser parser2(handler2);
  MemBufSequenceInputSource quelle2(u"");
  quelle2.appendBuffer(bytes(klein), klein.size());
  EXPECT_EQ(parser2.parse(quelle2), "");
  EXPECT_EQ(handler2.text, "Kz81");
}

// Counts the depth as the payload readers do, so that a deep document ends the parse.
class TiefenHandler : public SammelHandler {
 public:
  using SammelHandler::SammelHandler;
  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attrs) override {
    // Counted before the base class records the element, so if the count ends the parse by
    // throwing, the element beyond the bound is missing from elemente.
    betreteElement();
    SammelHandler::startElement(uri, localname, qname, attrs);
  }
  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    // Balances betreteElement, so siblings do not add up and the count stays the nesting depth,
    // not the number of elements.
    verlasseElement();
  }
};

// Message, elements and text of one parse, as one text.
std::string parseErgebnis(const std::string& xml, const XMLCh* encoding = nullptr) {
  // Handler, parser and source are new in each call. Whatever one parse passes on to the next must
  // therefore live outside them, such as in state kept per thread, and that is what the test below
  // looks for.
  AufzeichnenderLogger logger;
  TiefenHandler handler(&logger);
  SaxParser parser(handler);
  MemBufSequenceInputSource quelle(u"");
  quelle.appendBuffer(bytes(xml), xml.size());
  if (encoding != nullptr) quelle.setEncoding(encoding);
  std::string ergebnis = parser.parse(quelle, xml.size());
  // Element names come after the message and before the text: "<a><b/></a>" gives "<a><b>" when
  // the message is empty.
  for (const std::string& element : handler.elemente) ergebnis += "<" + element + ">";
  return ergebnis + handler.text;
}

TEST(SaxParser, AParseAfterAFailedParseParsesAsTheFirstParseOfAThread) {
  std::string tief;
  // The loop runs from 0 up to and including the bound, which gives 256 + 1 = 257 open tags, so
  // the last one is the first element too deep.
  for (std::size_t i = 0; i <= kMaxVerschachtelungstiefe; ++i) tief += "<t>";
  std::string entitaeten = "<!DOCTYPE a [<!ENTITY e0 \"lol\">";
  for (int i = 1; i < 10; ++i) {
    entitaeten += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) entitaeten += "&e" + std::to_string(i - 1) + ";";
    entitaeten += "\">";
  }
  entitaeten += "]><a>&e9;</a>";
  // Parses run beforehand on the main thread. They stop at different points, inside open elements
  // or during an entity expansion; the encoding row is there because its setting must not carry
  // over to the next parse.
  const struct {
    const char* name;
    std::string xml;
    const XMLCh* encoding;
  } vorher[] = {
      {"unclosed element", "<a><b>1</a>", nullptr},
      {"handler throws", "<a><wirf/><b/></a>", nullptr},
      {"too deep", tief, nullptr},
      {"entity expansion", entitaeten, nullptr},
      {"other encoding", "<a>\xe4</a>", u"ISO-8859-1"},
      {"nothing before", "", nullptr},
  };
  // One text with an entity and non-ASCII content, one whose end tag does not match, so that the
  // failure message is compared too, and one plain document.
  const std::string danach[] = {
      "<!DOCTYPE a [<!ENTITY k \"Kz\">]>\n<a><b>&k;81</b><c>\xc3\xa4</c></a>",
      "<a>\n<b>1</b>\n</c>",
      "<a><b/></a>",
  };
  for (const std::string& xml : danach) {
    std::string erstes;
    // A new thread has parsed nothing yet, so its result is the reference. It writes erstes by
    // reference; the join must come before the comparisons read it.
    std::thread frisch([&] { erstes = parseErgebnis(xml); });
    frisch.join();
    for (const auto& v : vorher) {
      // The row without XML skips this step and checks a repeated parse with no failure directly
      // before it.
      if (!v.xml.empty()) parseErgebnis(v.xml, v.encoding);
      EXPECT_EQ(parseErgebnis(xml), erstes) << v.name << "\n" << xml;
    }
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
