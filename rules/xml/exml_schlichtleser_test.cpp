/*
 * Reads the same bytes once by the direct read and once by the parser alone, and expects the two
 * transcripts to be equal. The first test takes its payloads from a table, which also fixes the
 * verdict of istSchlicht, and runs them through the four shared readers. The second derives its
 * payloads from one plain sample by single-byte changes and uses two of those readers; it
 * prescribes no verdict for a variant but counts both outcomes, to show that neither way of
 * reading was left out.
 */
#include "rules/xml/exml_schlichtleser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/xml/exml_mitschrift_testutil.h"
#include "rules/xml/exml_lesen_testutil.h"
#include "rules/xml/exml_reader.h"

namespace zelvarrules_52_0 {
namespace {

using exmltest::verschachtelt;

using exmltest::mitschrift;

// The settings the plug-in reads with, and the others the reader has: reference data, the
// root not as a path level, a default data kind with a name for the root.
const EXMLReader& leser(std::size_t k) {
  // Built on the first call and shared by both tests afterwards. The order matters: the
  // byte-change test picks entries 0 and 3 by position.
  static const EXMLReader kLeser[] = {
      EXMLReader(true),
      EXMLReader(true, true),
      EXMLReader(false),
      EXMLReader("Vorgabe", "umschalten", true, "Wurzel", false, true),
  };
  return kLeser[k];
}
// Must equal the number of entries in kLeser, which is local to leser(). An entry added without
// raising this would not be run by the table test, and a larger value would index past the array.
constexpr std::size_t kLeserAnzahl = 4;

// Both ways of reading hand over the same, line by line.
void erwarteGleich(const EXMLReader& reader, const std::string& xml, const std::string& fall) {
  // Also called for payloads that are not plain; those must give the parser's transcript through
  // this reading mode as well.
  const exmltest::Mitschrift direkt = mitschrift(reader, xml, EXMLLesart::kSchlichtDirekt);
  const exmltest::Mitschrift parser = mitschrift(reader, xml, EXMLLesart::kNurParser);
  EXPECT_EQ(direkt, parser) << fall;
}

struct Fall {
  const char* name;
  // A std::string because a payload may hold zero bytes: the UTF-16 case passes its length, 8
  // bytes for four two-byte units, where a plain C string would end after the first '<'.
  std::string xml;
  // The expected verdict of istSchlicht, not whether the payload is well-formed: the XML
  // declaration case is well-formed yet false, while the attribute problems case is true.
  bool schlicht;
};

// What the direct read takes, what it leaves to the parser, and that each reads as the parser
// reads it.
TEST(EXMLSchlichtleser, TakesPlainPayloadsLeavesTheRestAndReadsAsTheParser) {
  // Start tag that many cases continue with content and "</R>". The white space case takes just
  // its first two characters, "<R", and writes its own attributes.
  const std::string wurzel = "<R art=\"UStVA\" version=\"201801\">";
  // Several cases sit right at a limit: U+00A0 follows the last C1 control, U+2027 and U+202A
  // enclose the two separators, and U+FFFD precedes U+FFFE. Carriage returns in text, and tabs or
  // line feeds in values, are left to the parser because XML normalizes them; between attributes
  // they are plain, as nothing there is reported. The root with 17 attributes is refused although
  // each is plain by itself. Literals are split after a hex escape where the next letter, such as
  // 'c' or 'b', would be taken as another hex digit.
  const Fall faelle[] = {
      {"values, siblings and levels", wurzel + "<A>1</A><A>2</A><B><C>3</C></B><B/></R>", true},
      {"white space around the root and in tags",
       " \n\r\t" + wurzel.substr(0, 2) + " \r\n\tart = 'UStVA'\tversion=\"1\"\n><A >1</A\n>" +
           "<B\r/></R \n>\n\r ",
       true},
      {"text kept with blanks, tabs and line feeds",
       wurzel + "<A> a\tb\n c </A><B>\n</B><C>x'y\"z>w</C></R>", true},
      {"mixed content", wurzel + "vor<A>1</A>zwischen<B>2</B>nach</R>", true},
      {"multi-byte characters",
       wurzel + "<A>B\xC3\xA4"
                "cker \xE2\x82\xAC \xEF\xBF\xBD \xE0\xA0\x80 \xED\x9F\xBF "
                "\xEE\x80\x80</A><B x='\xC3\xBC'>1</B></R>",
       true},
      {"characters next to those left to the parser",
       wurzel + "<A>\xC2\xA0 \xDF\xBF \xE2\x80\xA7 \xE2\x80\xAA \xEF\xB7\x90 \xEF\xBF\xBD"
                "</A></R>",
       true},
      {"default namespace", "<R xmlns=\"urn:x\" version=\"1\"><A xmlns='urn:y'>1</A></R>", true},
      {"attribute problems of root, leaves and attachments",
       "<R version=\"\" extra=\"1\"><A alias=\"p\" referenzId=\"r\" z=\"1\">1</A>"
       "<Anhaenge version=\"2\" a=\"1\"><D>x</D></Anhaenge><Anhaenge><D>y</D></Anhaenge></R>",
       true},
      {"reference data and aliases",
       "<R version=\"1\" rabeId=\"7\" verifikationsId=\"v\"><A alias='p' referenzId='r'>1</A>"
       "<A alias=''>2</A></R>",
       true},
      {"attachments in version 2",
       "<R version=\"1\"><Anhaenge version=\"2\"><D>x</D><E><F>y</F>"
       "</E></Anhaenge></R>",
       true},
      {"attachments as the root", "<Anhaenge version=\"3\"><D>x</D></Anhaenge>", true},
      {"nested payload elements",
       "<Nutzdaten><R version=\"1\"><Nutzdaten><A>1</A></Nutzdaten>"
       "</R></Nutzdaten>",
       true},
      {"empty root", "<R version=\"1\"/>", true},
      {"names with digits, '-', '.' and '_'", "<_R version=\"1\"><a.b-c_1>1</a.b-c_1></_R>", true},
      {"nesting at the bound", verschachtelt(kMaxVerschachtelungstiefe), true},
      {"nesting beyond the bound", verschachtelt(kMaxVerschachtelungstiefe + 1), false},
      // Markup and encodings the direct read leaves to the parser.
      {"XML declaration", "<?xml version=\"1.0\"?>" + wurzel + "</R>", false},
      {"UTF-8 byte order mark", "\xEF\xBB\xBF" + wurzel + "</R>", false},
      {"UTF-16", std::string("<\0R\0/\0>\0", 8), false},
      {"comment", wurzel + "<A>1<!-- c --></A></R>", false},
      {"processing instruction", wurzel + "<?p x?></R>", false},
      {"CDATA section", wurzel + "<A><![CDATA[<x>]]></A></R>", false},
      {"document type", "<!DOCTYPE R [<!ENTITY e \"v\">]>" + wurzel + "<A>&e;</A></R>", false},
      {"entity reference", wurzel + "<A>a&amp;b</A></R>", false},
      {"character reference in a value", "<R version=\"&#49;\"/>", false},
      {"undeclared prefix", wurzel + "<p:A>1</p:A></R>", false},
      {"declared prefix", "<R xmlns:p=\"urn:p\" version=\"1\"><p:A>1</p:A></R>", false},
      {"schema-instance attribute",
       "<R xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"t\" version=\"1\"/>",
       false},
      {"reserved namespace as default", "<R xmlns=\"http://www.w3.org/2000/xmlns/\"/>", false},
      {"empty default namespace", "<R xmlns=\"\" version=\"1\"/>", false},
      {"name starting with xml", wurzel + "<xmlA>1</xmlA></R>", false},
      {"carriage return in text", wurzel + "<A>a\r\nb</A></R>", false},
      {"tab and line feed in an attribute value", "<R version=\"1\ta\nb\"/>", false},
      {"']' in text", wurzel + "<A>a]]>b</A></R>", false},
      {"control character",
       wurzel + "<A>a\x01"
                "b</A></R>",
       false},
      {"NUL", wurzel + std::string("<A>a\0b</A></R>", 12), false},
      {"DEL",
       wurzel + "<A>a\x7F"
                "b</A></R>",
       false},
      {"C1 control",
       wurzel + "<A>a\xC2\x85"
                "b</A></R>",
       false},
      {"line separator",
       wurzel + "<A>a\xE2\x80\xA8"
                "b</A></R>",
       false},
      {"U+FFFE", wurzel + "<A>\xEF\xBF\xBE</A></R>", false},
      {"U+FFFF", wurzel + "<A>\xEF\xBF\xBF</A></R>", false},
      {"four-byte character", wurzel + "<A>\xF0\x9F\x98\x80</A></R>", false},
      {"overlong form", wurzel + "<A>\xC0\xAF</A></R>", false},
      {"surrogate", wurzel + "<A>\xED\xA0\x80</A></R>", false},
      {"cut-off sequence", wurzel + "<A>\xE2\x82</A></R>", false},
      {"ISO-8859-1 byte",
       wurzel + "<A>B\xE4"
                "cker</A></R>",
       false},
      {"non-ASCII name",
       wurzel + "<Stra\xC3\x9F"
                "e>1</Stra\xC3\x9F"
                "e></R>",
       false},
      // Malformed payloads: the parser reports them.
      {"only white space", " \n ", false},
      {"text before the root", "x" + wurzel + "</R>", false},
      {"text after the root", wurzel + "</R>x", false},
      {"second root", wurzel + "</R><S/>", false},
      {"unclosed root", wurzel + "<A>1</A>", false},
      {"mismatched end tag", wurzel + "<A>1</B></R>", false},
      {"end tag first", "</R>", false},
      {"duplicate attribute", "<R version=\"1\" version=\"2\"/>", false},
      {"duplicate default namespace", "<R xmlns=\"urn:a\" xmlns=\"urn:a\"/>", false},
      {"attributes without white space", "<R art=\"a\"version=\"1\"/>", false},
      {"unquoted value", "<R version=1/>", false},
      {"'<' in a value", "<R version=\"<\"/>", false},
      {"'&' alone", wurzel + "<A>a & b</A></R>", false},
      {"many attributes",
       "<R a1='1' a2='1' a3='1' a4='1' a5='1' a6='1' a7='1' a8='1' a9='1' b1='1' b2='1' b3='1' "
       "b4='1' b5='1' b6='1' b7='1' b8='1'/>",
       false},
      {"name starting with a digit", wurzel + "<1A>1</1A></R>", false},
      {"'<' at the end", wurzel + "</R><", false},
  };
  for (const Fall& fall : faelle) {
    // A wrong verdict does not end the case; the readings are still compared, which shows whether
    // the verdict also changed the result.
    EXPECT_EQ(istSchlicht(fall.xml), fall.schlicht) << fall.name;
    for (std::size_t k = 0; k < kLeserAnzahl; ++k) {
      erwarteGleich(leser(k), fall.xml, std::string(fall.name) + ", reader " + std::to_string(k));
    }
  }
}

// Every change of one byte of a small payload that has a bit of everything the reader looks
// at: removed, replaced or preceded by a byte of markup, white space, a name or a multi-byte
// character. Each variant reads as the parser reads it, whether plain or not.
TEST(EXMLSchlichtleser, EveryOneByteChangeOfAPayloadReadsAsTheParserReads) {
  // Holds both kinds of quotes, a default namespace, reserved attributes, an empty element,
  // attachments, a nested payload element, a two-byte and a three-byte character, and white space
  // outside the root, so that single changes reach each of these.
  const std::string muster =
      "\n <Anmeldungssteuern xmlns=\"urn:a\" art=\"UStVA\" version='201801' rabeId=\"9\">"
      "<Kz81 alias=\"p\" referenzId=\"r1\">12,5</Kz81>"
      "<S><K>B\xC3\xA4"
      "cker \xE2\x82\xAC</K><K/> <K a=\"x\">2</K></S>"
      "<Anhaenge version=\"2\"><D>x y</D></Anhaenge>"
      "<Nutzdaten><N>1</N></Nutzdaten>"
      "</Anmeldungssteuern>\n";
  // Stops the test if the sample itself is refused: its variants would then mostly be refused too,
  // and the comparison would say little about the direct read.
  ASSERT_TRUE(istSchlicht(muster));
  // The last five are a continuation byte and lead bytes of two-, three- and four-byte sequences.
  // They give valid and broken UTF-8: 0x80 in place of 0xA4 after 0xC3 makes U+00C0, whereas 0xC3
  // before a letter is a cut-off sequence.
  const char bytes[] = {'<',  '>',  '&',    '\'',   '"',    '/',    '=',    ' ',   '\r', '\t',
                        '\n', '\0', ']',    ':',    '!',    '?',    'x',    '-',   '.',  '1',
                        '#',  ';',  '\x7F', '\x80', '\xC3', '\xE2', '\xEF', '\xF0'};
  std::size_t schlicht = 0;
  std::size_t nicht = 0;
  // Counts each variant once, however many readers it then runs through.
  const auto pruefe = [&](const std::string& xml, const std::string& fall) {
    (istSchlicht(xml) ? schlicht : nicht) += 1;
    // The plug-in's settings, and those that read every reserved attribute.
    erwarteGleich(leser(0), xml, fall);
    erwarteGleich(leser(3), xml, fall);
  };
  // Each position gives up to 57 variants: one removal, 28 insertions and 28 replacements, or 27
  // if its byte is in the list. Insertions go in front of the position, so nothing is appended
  // after the final line feed.
  for (std::size_t k = 0; k < muster.size(); ++k) {
    std::string ohne = muster;
    ohne.erase(k, 1);
    pruefe(ohne, "without byte " + std::to_string(k));
    for (const char c : bytes) {
      // Cast first, since char may be signed: 0xC3 would otherwise be reported as -61 instead of
      // 195.
      const std::string wie = " " + std::to_string(static_cast<unsigned char>(c));
      std::string davor = muster;
      davor.insert(k, 1, c);
      pruefe(davor, "byte " + std::to_string(k) + " preceded by" + wie);
      // Replacing a byte by itself would only repeat the unchanged sample.
      if (muster[k] == c) continue;
      std::string geaendert = muster;
      geaendert[k] = c;
      pruefe(geaendert, "byte " + std::to_string(k) + " replaced by" + wie);
    }
  }
  // Both ways of reading were compared many times.
  EXPECT_GT(schlicht, 1000u);
  // If istSchlicht refused nearly everything, the comparisons could still pass with the parser on
  // both sides; the two lower bounds rule that out.
  EXPECT_GT(nicht, 1000u);
}

}  // namespace
}  // namespace zelvarrules_52_0
