#include "host/cli/transfer_header_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace ivra::plugin2::host::cli {
namespace {

const char kDekl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A document with the given XML declaration, head and rest after the DatenTeil start tag.
std::string dokument(const std::string& dekl, const std::string& kopf,
                     const std::string& rest = "<x>1</x></DatenTeil></Zelvar>") {
  return dekl + "<Zelvar xmlns=\"http://schema.zelvar.example/transfer/v11\">\n" + kopf +
         "<DatenTeil>" + rest;
}

std::string kopf(const std::string& inhalt) {
  return "<TransferHeader version=\"11\">" + inhalt + "</TransferHeader>\n";
}

// Elements nested that deep, each with one child.
std::string verschachtelt(int tiefe) {
  std::string text;
  for (int k = 0; k < tiefe; ++k) text += "<e>";
  for (int k = 0; k < tiefe; ++k) text += "</e>";
  return text;
}

void erwarteGleich(const GelesenerTransferHeader& a, const GelesenerTransferHeader& b,
                   const std::string& fall) {
  EXPECT_EQ(a.gefunden, b.gefunden) << fall;
  EXPECT_EQ(a.hatDatenart, b.hatDatenart) << fall;
  EXPECT_EQ(a.hatHerstellerId, b.hatHerstellerId) << fall;
  EXPECT_EQ(a.hatTestmerker, b.hatTestmerker) << fall;
  EXPECT_EQ(a.hatVorgang, b.hatVorgang) << fall;
  EXPECT_EQ(a.datenart, b.datenart) << fall;
  EXPECT_EQ(a.herstellerId, b.herstellerId) << fall;
  EXPECT_EQ(a.testmerker, b.testmerker) << fall;
  EXPECT_EQ(a.vorgang, b.vorgang) << fall;
}

// The direct read of the head gives what the parser's read gives, for plain heads and for every
// form the direct read leaves to the parser: malformed heads, encodings, markup it does not
// read itself, and bytes after the DatenTeil that the parser could not decode.
TEST(TransferHeaderReaderTest, GivesWhatTheParserReads) {
  const std::string werte =
      "<Verfahren>ZelvarAnmeldung</Verfahren><DatenArt>UStVA</DatenArt>"
      "<Vorgang>send-Auth</Vorgang><Testmerker>700000004</Testmerker>"
      "<HerstellerID>74931</HerstellerID>";
  const std::string faelle[] = {
      dokument(kDekl, kopf(werte)),
      dokument("", kopf(werte)),
      dokument("<?xml version='1.0'?>", kopf(werte)),
      dokument("<?xml version=\"1.0\" encoding=\"ISO-8859-15\" standalone=\"yes\" ?>\n",
               kopf(werte), "<x>\xE4\xF6\xFC</x></DatenTeil></Zelvar>"),
      dokument("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>", kopf(werte)),
      dokument("<?xml version=\"1.1\"?>", kopf(werte)),
      dokument("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", kopf(werte)),
      dokument("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>", kopf(werte)),
      dokument("<?xml version=\"1.0\"encoding=\"UTF-8\"?>", kopf(werte)),
      dokument("<?xml version=\"1.0\" standalone=\"maybe\"?>", kopf(werte)),
      dokument(" <?xml version=\"1.0\"?>", kopf(werte)),
      "\xEF\xBB\xBF" + dokument(kDekl, kopf(werte)),
      dokument(kDekl, kopf(werte), "<x>\xC3\xA4</x></DatenTeil></Zelvar>"),
      dokument(kDekl, kopf(werte), "<x>\xC3</x></DatenTeil></Zelvar>"),
      dokument(kDekl, kopf(werte), "<x>\xFF\xFE</x></DatenTeil></Zelvar>"),
      dokument(kDekl, kopf(werte), "<x>\xF0\x9F\x98\x80</x></DatenTeil></Zelvar>"),
      dokument(kDekl, kopf(werte), "<x>\xC0\x80</x></DatenTeil></Zelvar>"),
      dokument(kDekl, kopf(werte), "<x>\xED\xA0\x80</x></DatenTeil></Zelvar>"),
      dokument(kDekl, kopf(werte), "<x>\xF4\x90\x80\x80</x></DatenTeil></Zelvar>"),
      dokument(kDekl, kopf(werte), "<x>\xEF\xBF\xBE</x></DatenTeil></Zelvar>"),
      dokument(kDekl, kopf(werte), "<x>\xE4</x></DatenTeil></Zelvar>"),
      dokument(kDekl, kopf(werte), "<x>\xC3\xA4"),
      dokument(kDekl, kopf(werte), "<x>&unbekannt; <<<</DatenTeil>"),
      dokument(kDekl, kopf(werte), ""),
      // Values: empty, white space and line ends kept, attributes, a second of a kind.
      dokument(kDekl, kopf("<DatenArt/><Testmerker></Testmerker><Vorgang a='1' b=\"2\" >"
                           " send-NoSig\r\n </Vorgang ><Vorgang>zweiter</Vorgang>")),
      dokument(kDekl, kopf("<DatenArt>\tUSt VA\t</DatenArt><HerstellerID x='a>b'>1</HerstellerID>")),
      dokument(kDekl, kopf("<Andere><DatenArt>innen</DatenArt></Andere><DatenArt>aussen</DatenArt>")),
      dokument(kDekl, "<TransferHeader/>"),
      dokument(kDekl, "<Vorspann/>" + kopf(werte) + kopf("<DatenArt>zweiter Kopf</DatenArt>")),
      dokument(kDekl, ""),
      kDekl + std::string("<Zelvar><DatenTeil/>") + kopf(werte) + "</Zelvar>",
      kDekl + std::string("<Zelvar>") + kopf(werte) + "</Zelvar>",
      kDekl + std::string("<Andere>") + kopf(werte) + "<DatenTeil/></Andere>",
      kDekl + std::string("<z:Zelvar xmlns:z='urn:z'>") + kopf(werte) + "<DatenTeil/></z:Zelvar>",
      kDekl + std::string("Text<Zelvar>") + kopf(werte) + "<DatenTeil/></Zelvar>",
      // References, comments, CDATA sections and processing instructions in the values.
      dokument(kDekl, kopf("<DatenArt>U&amp;St&#86;A</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt>U&unbekannt;A</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt>U<!-- c -->StVA</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt><![CDATA[<UStVA>]]></DatenArt>")),
      dokument(kDekl, kopf("<DatenArt>U<?pi x?>StVA</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt>U<b>St</b>VA</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt a='\xC3\xA4'>B\xC3\xA4" "cker \xC2\x85 \xF0\x9F\x98\x80</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt>\xEF\xBF\xBF</DatenArt>")),
      dokument("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", kopf("<DatenArt>B\xE4" "cker</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt>a]]>b</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt>a\x01" "b</DatenArt>")),
      dokument("<!DOCTYPE Zelvar [<!ENTITY e \"UStVA\">]>", kopf("<DatenArt>&e;</DatenArt>")),
      dokument(kDekl, "<!-- Kopf -->" + kopf(werte)),
      // Malformed heads.
      dokument(kDekl, kopf("<DatenArt>UStVA</Datenart>")),
      dokument(kDekl, kopf("<DatenArt a='1' a='2'>UStVA</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt a='1'b='2'>UStVA</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt a='<'>UStVA</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt a=1>UStVA</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt x:a='1'>UStVA</DatenArt>")),
      dokument(kDekl, kopf("<1DatenArt>UStVA</1DatenArt>")),
      dokument(kDekl, kopf("<XmlDatenArt>UStVA</XmlDatenArt><DatenArt xmlSpace='1'>U</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt xmlns=''>UStVA</DatenArt>")),
      dokument(kDekl, kopf("<DatenArt>UStVA")),
      dokument(kDekl, kopf("<DatenArt>a & b</DatenArt>")),
      dokument(kDekl, "<TransferHeader xmlns='http://www.w3.org/2000/xmlns/'/>"),
      dokument(kDekl, verschachtelt(300)),
  };
  for (const std::string& fall : faelle) {
    erwarteGleich(leseTransferHeader(fall), leseTransferHeaderMitParser(fall), fall);
  }
}

// Every change of one byte in the head of the sample (and just after its DatenTeil start tag):
// removed, or replaced by a byte of markup, of a name, or of a multi-byte character. Most of
// them make the head malformed in a way of its own; each reads as the parser reads it.
TEST(TransferHeaderReaderTest, EveryOneByteChangeOfTheSampleHeadReadsAsTheParserReads) {
  std::ifstream datei(std::string(IVRA_SOURCE_DIR) + "/examples/ustva_monat.xml",
                      std::ios::binary);
  const std::string muster((std::istreambuf_iterator<char>(datei)),
                           std::istreambuf_iterator<char>());
  const std::size_t datenTeil = muster.find("<DatenTeil>");
  ASSERT_NE(datenTeil, std::string::npos);
  ASSERT_TRUE(leseTransferHeader(muster).gefunden);
  const char ersatz[] = {'<', '>', '&', '/', ' ', '"', '\'', '=', ':', '!', '?', 'x',
                         ']', '\t', '\x01', '\x80', '\xC3', '\xEF'};
  for (std::size_t k = 0; k < datenTeil + 20; ++k) {
    std::string ohne = muster;
    ohne.erase(k, 1);
    erwarteGleich(leseTransferHeader(ohne), leseTransferHeaderMitParser(ohne),
                  "ohne Byte " + std::to_string(k));
    for (const char c : ersatz) {
      if (muster[k] == c) continue;
      std::string geaendert = muster;
      geaendert[k] = c;
      erwarteGleich(leseTransferHeader(geaendert), leseTransferHeaderMitParser(geaendert),
                    "Byte " + std::to_string(k) + " ersetzt durch " +
                        std::to_string(static_cast<unsigned char>(c)));
    }
  }
}

// n attributes a0="0" a1="1" ... with a blank before each.
std::string attribute(int n) {
  std::string text;
  for (int k = 0; k < n; ++k) text += " a" + std::to_string(k) + "=\"" + std::to_string(k) + "\"";
  return text;
}

// A start tag with more attributes than the direct read compares is left to the parser, which
// reads the same values; up to the bound the direct read reads it itself. The root's default
// namespace declaration counts as one of its attributes.
TEST(TransferHeaderReaderTest, ManyAttributesInOneStartTagGoToTheParser) {
  const std::string werte = "<DatenArt>UStVA</DatenArt><Vorgang>send-NoSig</Vorgang>";
  const struct {
    const char* name;
    std::string xml;
    bool direkt;
  } faelle[] = {
      {"16 on the header",
       dokument(kDekl, "<TransferHeader" + attribute(16) + ">" + werte + "</TransferHeader>"),
       true},
      {"17 on the header",
       dokument(kDekl, "<TransferHeader" + attribute(17) + ">" + werte + "</TransferHeader>"),
       false},
      {"100000 on the header",
       dokument(kDekl, "<TransferHeader" + attribute(100000) + ">" + werte + "</TransferHeader>"),
       false},
      {"16 on a value", dokument(kDekl, kopf("<DatenArt" + attribute(16) + ">UStVA</DatenArt>")),
       true},
      {"100000 on a value",
       dokument(kDekl, kopf("<DatenArt" + attribute(100000) + ">UStVA</DatenArt>")), false},
      {"100000 on an empty element before the header",
       dokument(kDekl, "<Vorspann" + attribute(100000) + "/>" + kopf(werte)), false},
      {"15 besides the namespace on the root",
       kDekl + std::string("<Zelvar xmlns='urn:z'") + attribute(15) + ">" + kopf(werte) +
           "<DatenTeil/></Zelvar>",
       true},
      {"16 besides the namespace on the root",
       kDekl + std::string("<Zelvar xmlns='urn:z'") + attribute(16) + ">" + kopf(werte) +
           "<DatenTeil/></Zelvar>",
       false},
      {"100000 on the DatenTeil",
       kDekl + std::string("<Zelvar>") + kopf(werte) + "<DatenTeil" + attribute(100000) +
           "><x/></DatenTeil></Zelvar>",
       false},
  };
  for (const auto& fall : faelle) {
    GelesenerTransferHeader direkt;
    EXPECT_EQ(leseTransferHeaderDirekt(fall.xml, direkt), fall.direkt) << fall.name;
    const GelesenerTransferHeader mitParser = leseTransferHeaderMitParser(fall.xml);
    EXPECT_TRUE(mitParser.gefunden) << fall.name;
    EXPECT_EQ(mitParser.datenart, "UStVA") << fall.name;
    erwarteGleich(leseTransferHeader(fall.xml), mitParser, fall.name);
    if (fall.direkt) erwarteGleich(direkt, mitParser, fall.name);
  }
}

// The values the plain head gives, and what the header takes over from them.
TEST(TransferHeaderReaderTest, TakesTheValuesOverTheGivenOnes) {
  const std::string xml = dokument(
      kDekl, kopf("<DatenArt>UStVA</DatenArt><Testmerker/><Vorgang>send-NoSig</Vorgang>"));
  const GelesenerTransferHeader gelesen = leseTransferHeader(xml);
  EXPECT_TRUE(gelesen.gefunden);
  EXPECT_EQ(gelesen.datenart, "UStVA");
  EXPECT_FALSE(gelesen.hatHerstellerId);
  EXPECT_TRUE(gelesen.hatTestmerker);
  EXPECT_EQ(gelesen.testmerker, "");

  TransferHeaderWerte header;
  header.herstellerId = "gegeben";
  header.testmerker = "gegeben";
  header.signiert = true;
  uebernimmTransferHeader(xml, header);
  EXPECT_EQ(header.datenart, "UStVA");
  EXPECT_EQ(header.herstellerId, "gegeben");
  EXPECT_EQ(header.testmerker, "");
  EXPECT_EQ(header.versandart, "send-NoSig");
  EXPECT_FALSE(header.signiert);
}

}  // namespace
}  // namespace ivra::plugin2::host::cli
