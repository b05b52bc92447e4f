// The read of the transfer document through the plug-in library, driven by the stand-in host:
// each fixture is the monthly sample varied in the test.
#include "comp/ivratvx2/transfer_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/ivratvx2/plugin_run_testutil.h"
#include "comp/ivratvx2/tvx_nutzdaten_liste.h"
#include "rules/xml/exml_reader.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::ProgressReport;
using plugin2::host::StandInProcessingRequest;
using test::beispiel;
using test::ersetze;
using test::PluginRun;

const char kNutzdatenAuf[] = "<Nutzdaten>";
const char kNutzdatenZu[] = "</Nutzdaten>";

// The Nutzdatenblock element of the monthly sample, as written.
std::string blockDesBeispiels() {
  // Cuts from the opening tag to the end of the closing tag, both included, so the result occurs
  // literally in the sample and can serve as the search text of ersetze.
  const std::string doc = beispiel("ustva_monat.xml");
  const std::size_t start = doc.find("<Nutzdatenblock>");
  const std::size_t ende = doc.find("</Nutzdatenblock>") + std::string("</Nutzdatenblock>").size();
  return doc.substr(start, ende - start);
}

// Runs one altered sample per case and checks the result code, the absence of a list and the last
// level-4 line. The last line counts because a payload fault also produces an earlier level-4 line
// from the reader's logger.
TEST(TransferReaderTest, ReadFailuresEndWithTheirCodeAndLogLine) {
  const std::string monat = beispiel("ustva_monat.xml");
  const std::string block = blockDesBeispiels();
  // The second Nutzdaten goes directly behind the first, inside the same block, so the document
  // stays well-formed and only the count is wrong.
  const std::string zweiNutzdaten =
      ersetze(block, kNutzdatenZu, std::string(kNutzdatenZu) + "<Nutzdaten><x/></Nutzdaten>");
  // XML names are case-sensitive, so renaming DatenTeil to Datenteil removes it for the query. The
  // 12 in the case of empty Nutzdaten is the length of the closing tag, so the cut covers the
  // whole element. The CDATA section hides the mismatched closing tag from the envelope's parser,
  // so the fault appears only in the payload reader. The entity case breaks the version attribute,
  // which is decoded while the header is copied.
  const struct {
    const char* name;
    std::string doc;
    int code;
    std::string zeile;  // the last level-4 line, exactly; empty: its start is checked
    std::string beginn;
  } cases[] = {
      {"no DatenTeil",
       ersetze(ersetze(monat, "<DatenTeil>", "<Datenteil>"), "</DatenTeil>", "</Datenteil>"),
       kKeinDatenTeil, "Keinen DatenTeil in den XML-Daten gefunden", ""},
      {"no block", ersetze(monat, block, ""), kLesefehler,
       "Kein Nutzdatenblock in den XML-Daten gefunden", ""},
      {"two Nutzdaten in the second block", ersetze(monat, block, block + zweiNutzdaten),
       kMehrereNutzdaten, "Mehrere Nutzdaten-Elemente innerhalb des 2. Nutzdatenblocks gefunden",
       ""},
      {"block without Nutzdaten",
       ersetze(ersetze(monat, kNutzdatenAuf, "<Andere>"), kNutzdatenZu, "</Andere>"), kLesefehler,
       "Kein Nutzdaten-Element innerhalb des 1. Nutzdatenblock gefunden", ""},
      {"empty Nutzdaten",
       ersetze(monat, monat.substr(monat.find(kNutzdatenAuf),
                                   monat.find(kNutzdatenZu) + 12 - monat.find(kNutzdatenAuf)),
               "<Nutzdaten></Nutzdaten>"),
       kLaufzeitfehler,
       "Laufzeitfehler aufgetreten, Nachricht: Die uebergebenen Nutzdaten duerfen nicht leer sein",
       ""},
      {"payload not well-formed inside a CDATA section",
       ersetze(ersetze(monat, "<Anmeldungssteuern", "<![CDATA[<Anmeldungssteuern"),
               "</Anmeldungssteuern>", "</Anmeldung>]]>"),
       kLesefehler, "", "XMLException aufgetreten, Nachricht: Fehler beim Parsen des eXMLs: "},
      {"transfer document not well-formed", ersetze(monat, "</Kz09>", "</Kz9>"), kLesefehler, "",
       "Fehler beim Lesen der XML-Daten: "},
      {"another declared encoding", ersetze(monat, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-15\""),
       kLesefehler, "", "Fehler beim Lesen der XML-Daten: "},
      {"header text that cannot be decoded",
       ersetze(ersetze(monat, "<Zelvar", "<!DOCTYPE Zelvar [<!ENTITY nbsp \"&#160;\">]><Zelvar"),
               "<NutzdatenHeader version=\"11\">", "<NutzdatenHeader version=\"&nbsp;\">"),
       kLesefehler,
       "Fehler beim Einlesen des XML-Daten: Fehler beim Aufloesen einer XML-Entitaet: Referenz "
       "&nbsp; nicht zulaessig bei @version",
       ""},
  };
  for (const auto& c : cases) {
    // A new run for each case, so the log holds the lines of this case alone.
    PluginRun run;
    StandInProcessingRequest request(c.doc);
    EXPECT_EQ(run.service().read(&request), c.code) << c.name;
    EXPECT_EQ(request.getNutzdaten(), nullptr) << c.name << ": a failed read hands over no list";
    const std::vector<std::string> fehler = run.zeilen(4);
    // An assertion that stops the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(fehler.empty()) << c.name;
    if (!c.zeile.empty()) {
      EXPECT_EQ(fehler.back(), c.zeile) << c.name;
    } else {
      // Used by the three cases whose line goes on with a message of the XML reading; only the
      // beginning is fixed here.
      EXPECT_THAT(fehler.back(), ::testing::StartsWith(c.beginn)) << c.name;
    }
  }
}

// The blocks before a faulty one are read first, in document order, with their log lines and
// progress; the first fault in document order ends the read, a payload fault before a fault of
// the envelope of a later block.
TEST(TransferReaderTest, TheFirstFaultInDocumentOrderEndsTheReadAfterTheBlocksBeforeIt) {
  const std::string monat = beispiel("ustva_monat.xml");
  const std::string block = blockDesBeispiels();
  const std::string zweiNutzdaten =
      ersetze(block, kNutzdatenZu, std::string(kNutzdatenZu) + "<Nutzdaten><x/></Nutzdaten>");
  // Both tags are renamed, so the block stays well-formed and merely lacks its Nutzdaten.
  const std::string ohneNutzdaten =
      ersetze(ersetze(block, kNutzdatenAuf, "<Andere>"), kNutzdatenZu, "</Andere>");
  // The raw payload range keeps the CDATA marker, so the payload text starts with it and the
  // reader stops there, before it gets to the mismatched closing tag.
  const std::string kaputt =
      ersetze(ersetze(block, "<Anmeldungssteuern", "<![CDATA[<Anmeldungssteuern"),
              "</Anmeldungssteuern>", "</Anmeldung>]]>");
  const std::string lese = "Lese mit TVX-XML Reader";
  // The exit line of the level-2 trace scope in readNutzdaten. It is written when the function is
  // left, so it ends each expected list; the level-1 scope of readXml is filtered out.
  const std::string aus = "}} Ausstieg >>ivra::tvx2::readNutzdaten<<";
  const std::string cdata = "CDATA section is illegal outside the root element";
  // In the second case the envelope pass stops at block 2, so the double Nutzdaten of block 3 are
  // not reached, though the progress total is still 3. In the third case the fault of block 2 is
  // already stored when the payload of block 1 is read, yet the payload fault is the one returned.
  const struct {
    const char* name;
    std::string doc;
    int code;
    std::vector<std::string> zeilen;  // levels 2 and 4 after "Lese DatenTeil...", all of them
    // Phase, blocks finished, blocks in total: {10, 1, 3} is sent before the second of three
    // blocks is read. No case reaches the closing report, where both numbers are equal.
    std::vector<ProgressReport> fortschritt;
  } cases[] = {
      {"two Nutzdaten in the third block", ersetze(monat, block, block + block + zweiNutzdaten),
       kMehrereNutzdaten,
       {lese, lese, "Mehrere Nutzdaten-Elemente innerhalb des 3. Nutzdatenblocks gefunden", aus},
       {{10, 0, 3}, {10, 1, 3}}},
      {"second block without Nutzdaten, third with two",
       ersetze(monat, block, block + ohneNutzdaten + zweiNutzdaten), kLesefehler,
       {lese, "Kein Nutzdaten-Element innerhalb des 2. Nutzdatenblock gefunden", aus},
       {{10, 0, 3}}},
      {"payload fault in the first block, two Nutzdaten in the second",
       ersetze(monat, block, kaputt + zweiNutzdaten), kLesefehler,
       {lese, "TVX  " + cdata,
        "XMLException aufgetreten, Nachricht: Fehler beim Parsen des eXMLs: " + cdata, aus},
       {{10, 0, 2}}},
  };
  for (const auto& c : cases) {
    PluginRun run;
    StandInProcessingRequest request(c.doc);
    EXPECT_EQ(run.service().read(&request), c.code) << c.name;
    std::vector<std::string> zeilen;
    // Skips what is logged before the start message of the read, so the comparison covers the read
    // itself.
    bool begonnen = false;
    for (const auto& [level, text] : run.host().logger().lines()) {
      if (level == 2 && text == "Lese DatenTeil...") begonnen = true;
      if (begonnen && (level == 2 || level == 4) && text != "Lese DatenTeil...") {
        zeilen.push_back(text);
      }
    }
    EXPECT_EQ(zeilen, c.zeilen) << c.name;
    EXPECT_EQ(run.host().progress().reports(), c.fortschritt) << c.name;
    EXPECT_EQ(request.getNutzdaten(), nullptr) << c.name;
  }
}

TEST(TransferReaderTest, AnotherDeclaredEncodingIsNeverReadAsUtf8) {
  // Only the declaration changes, the bytes stay UTF-8. The sample has an umlaut in
  // DatenLieferant, which would come out differently under the declared encoding.
  const std::string doc =
      ersetze(beispiel("ustva_monat.xml"), "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
  PluginRun run;
  StandInProcessingRequest request(doc);
  EXPECT_EQ(run.service().read(&request), kLesefehler);
  // setDatenTeil is called only after the result tree has been checked for an error.
  EXPECT_FALSE(request.hatDatenTeil()) << "the read failed before the DatenTeil";
  ASSERT_EQ(run.zeilen(4).size(), 1u);
  EXPECT_THAT(run.zeilen(4).front(), ::testing::HasSubstr("ISO-8859-1"));
}

// The second block has two Nutzdaten, so the read fails while the blocks are taken from the
// envelope, which is after the range was handed over.
TEST(TransferReaderTest, TheDatenTeilGoesToTheHostBeforeAnyBlockIsExamined) {
  const std::string block = blockDesBeispiels();
  const std::string doc = ersetze(beispiel("ustva_monat.xml"), block,
                                  block + ersetze(block, kNutzdatenZu,
                                                  "</Nutzdaten><Nutzdaten/>"));
  PluginRun run;
  StandInProcessingRequest request(doc);
  EXPECT_EQ(run.service().read(&request), kMehrereNutzdaten);
  ASSERT_TRUE(request.hatDatenTeil());
  EXPECT_EQ(request.datenTeilAufrufe(), 1);
  const std::string datenTeil = request.datenTeil();
  // The first tag in the range is that of the first block, so the range holds the content of
  // DatenTeil without its own tags.
  EXPECT_EQ(datenTeil.find("<Nutzdatenblock>"), datenTeil.find('<')) << datenTeil.substr(0, 40);
  EXPECT_EQ(request.getNutzdaten(), nullptr);
}

TEST(TransferReaderTest, ByteOrderMarkReadsFineWithRangesIntoTheText) {
  const std::string ohne = beispiel("ustva_monat.xml");
  // The mark adds three bytes in front. The expected offset is computed on the same text, so it
  // grows by three as well and shows that ranges count from the first byte of the request's text.
  for (const std::string& doc : {ohne, "\xEF\xBB\xBF" + ohne}) {
    PluginRun run;
    StandInProcessingRequest request(doc);
    ASSERT_EQ(run.service().read(&request), 0) << doc.size();
    const std::size_t start = doc.find("<DatenTeil>") + std::string("<DatenTeil>").size();
    EXPECT_EQ(request.datenTeilOffset(), start);
    EXPECT_EQ(request.datenTeilLaenge(), doc.find("</DatenTeil>") - start);
    ASSERT_NE(request.getNutzdaten(), nullptr);
    const auto* liste = dynamic_cast<plugin2::iface::INutzdaten*>(request.getNutzdaten());
    ASSERT_EQ(liste->getAnzahl(), 1u);
    EXPECT_EQ(liste->getNutzdatenblock(0).getNutzdatenTicket(), "1");
  }
}

TEST(TransferReaderTest, BlocksInDocumentOrderWithHeaderFieldsAndProgress) {
  const std::string block = blockDesBeispiels();
  // The second block: another ticket, no header at all; the first: three Info texts in two
  // Zusatz elements, a comment and a CDATA section in them.
  const std::string zweiter =
      ersetze(block, block.substr(block.find("<NutzdatenHeader"),
                                  block.find("</NutzdatenHeader>") + 18 -
                                      block.find("<NutzdatenHeader")),
              "");
  // The search text includes the line break and the indentation of the sample, so a reformatted
  // sample would no longer match. The expected texts show the comment dropped, the CDATA content
  // taken as it is and the entity decoded.
  const std::string erster = ersetze(
      block, "</DatenLieferant>\n      </NutzdatenHeader>",
      "</DatenLieferant><Zusatz><Info>I1<!-- R&D --></Info><Info><![CDATA[a&b]]></Info></Zusatz>"
      "<Zusatz><Info>I3 &amp; mehr</Info></Zusatz></NutzdatenHeader>");
  const std::string doc = ersetze(beispiel("ustva_monat.xml"), block, erster + zweiter);
  // Read in this program, not through the loaded library, so that the blocks can be looked at
  // as the plug-in's own types.
  PluginRun run;
  StandInProcessingRequest request(doc);
  // Passed directly to readNutzdaten, which borrows it, so it has to live until the call returns.
  const zelvarrules_52_0::EXMLReader reader(true);
  ASSERT_EQ(readNutzdaten(nullptr, &request, &reader, false), 0)
      << ::testing::PrintToString(run.zeilen(4));
  const auto* liste = dynamic_cast<TVXNutzdatenListe*>(request.getNutzdaten());
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->size(), 2u);
  const TVXDaten& eins = liste->at(0);
  EXPECT_EQ(eins.getNutzdatenTicket(), "1");
  EXPECT_EQ(eins.getNutzdatenHeaderVersion(), "11");
  EXPECT_EQ(eins.getEmpfaenger(), "2893");
  EXPECT_EQ(eins.getEmpfaengerId(), "F");
  EXPECT_EQ(eins.getHerstellerProduktName(), "Muster-Buchhaltung");
  EXPECT_EQ(eins.getHerstellerProduktVersion(), "4.2");
  // The literal is split because a hex escape takes every hex digit that follows, and the c of the
  // next part is one.
  EXPECT_EQ(eins.getDatenLieferant(), "B\xC3\xA4" "ckerei Sonnenschein GmbH");
  EXPECT_THAT(eins.getZusatzInfos(), ::testing::ElementsAre("I1", "a&b", "I3 & mehr"));
  // Version and kind come from the control information of the payload, not from the
  // NutzdatenHeader.
  EXPECT_EQ(eins.getNutzdatenVersion(), "201801");
  EXPECT_EQ(eins.getNutzdatenArt(), "UStVA");

  const TVXDaten& zwei = liste->at(1);
  for (const std::string* text :
       {&zwei.getNutzdatenTicket(), &zwei.getNutzdatenHeaderVersion(), &zwei.getEmpfaenger(),
        &zwei.getEmpfaengerId(), &zwei.getDatenLieferant()}) {
    EXPECT_EQ(*text, "") << "a block without NutzdatenHeader has empty header fields";
  }
  EXPECT_TRUE(zwei.getZusatzInfos().empty());

  // One index for each of the four path elements.
  const TVXIdentifier kz81("/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81",
                           {1, 1, 1, 1});
  EXPECT_EQ(eins.getWert(&kz81), "10000");
  // The base path carries block number 2, counted from 1, although the list holds the block at
  // index 1.
  EXPECT_EQ(zwei.getPfad(&kz81),
            "/Zelvar[1]/DatenTeil[1]/Nutzdatenblock[2]/Nutzdaten[1]/Anmeldungssteuern[1]/"
            "Steuerfall[1]/Umsatzsteuervoranmeldung[1]/Kz81[1]");
  // One report before each of the two blocks and one after the last.
  EXPECT_EQ(run.host().progress().reports(),
            (std::vector<ProgressReport>{{10, 0, 2}, {10, 1, 2}, {10, 2, 2}}));
  EXPECT_TRUE(run.zeilen(4).empty());

  // The blocks of one read keep each field's path once.
  const auto inEins = eins.getWerte().find(kz81);
  const auto inZwei = zwei.getWerte().find(kz81);
  ASSERT_NE(inEins, eins.getWerte().end());
  ASSERT_NE(inZwei, zwei.getWerte().end());
  // Compares addresses, not texts: both identifiers must refer to the same string, which the name
  // pool shared by the two readXml calls provides.
  EXPECT_EQ(&inEins->identifier.getName(), &inZwei->identifier.getName());
}

// The query asks for DatenTeil[1] only. If the second one counted, the list would hold three
// blocks, and the progress total would be 3 as well.
TEST(TransferReaderTest, BlocksOfASecondDatenTeilAreIgnored) {
  const std::string block = blockDesBeispiels();
  const std::string doc = ersetze(beispiel("ustva_monat.xml"), "</DatenTeil>",
                                  "</DatenTeil><DatenTeil>" + block + block + "</DatenTeil>");
  PluginRun run;
  StandInProcessingRequest request(doc);
  ASSERT_EQ(run.service().read(&request), 0);
  EXPECT_EQ(request.getNutzdaten()->getAnzahl(), 1u);
  EXPECT_EQ(run.host().progress().reports(),
            (std::vector<ProgressReport>{{10, 0, 1}, {10, 1, 1}}));
}

TEST(TransferReaderTest, WithoutProgressReporterTheReadRunsTheSame) {
  // Covers both ways to end up without a reporter: the host offers no factory, or the factory
  // returns null.
  for (const bool ohneFactory : {true, false}) {
    PluginRun run;
    if (ohneFactory) {
      run.host().setFactoryOffered(plugin2::iface::kFactoryProgressReporter, false);
    } else {
      run.host().setFactoryAnswersNull(plugin2::iface::kFactoryProgressReporter, true);
    }
    StandInProcessingRequest request(beispiel("ustva_monat.xml"));
    EXPECT_EQ(run.service().read(&request), 0);
    EXPECT_NE(request.getNutzdaten(), nullptr);
    EXPECT_TRUE(run.host().progress().reports().empty());
  }
}

TEST(TransferReaderTest, NestingBeyondTheBoundFailsTheReadAtOnce) {
  std::string tief;
  // The elements are never closed, so the document is also not well-formed. The expected message
  // names the depth, which shows that the read stops at the bound and does not go on to the
  // mismatched tag.
  for (int i = 0; i < 100000; ++i) tief += "<e>";
  const std::string doc = ersetze(beispiel("ustva_monat.xml"), "<Steuerfall>", "<Steuerfall>" + tief);
  PluginRun run;
  StandInProcessingRequest request(doc);
  EXPECT_EQ(run.service().read(&request), kLesefehler);
  ASSERT_EQ(run.zeilen(4).size(), 1u);
  EXPECT_EQ(run.zeilen(4).front(),
            "Fehler beim Lesen der XML-Daten: Die XML-Daten sind tiefer als 256 Ebenen "
            "verschachtelt");
}

TEST(TransferReaderTest, NoPayloadReaderIsReported) {
  PluginRun run;
  StandInProcessingRequest request(beispiel("ustva_monat.xml"));
  // The envelope must be sound for this code: the reader is checked only inside the loop over the
  // blocks, after the stored fault of the block.
  EXPECT_EQ(readNutzdaten(nullptr, &request, nullptr, false), kKeinReader);
  EXPECT_EQ(request.getNutzdaten(), nullptr);
}

}  // namespace
}  // namespace ivra::tvx2
