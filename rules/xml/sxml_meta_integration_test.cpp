// The S-XML reader and writer over real data-kind meta data built from hand-written tables:
// the names the reader stores must be the ones the meta data knows, the writer must find the
// fields the reader produced, and the data kind must hand back the reader and writer
// registered with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/any.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/daten_impl.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/meta/meta_testutil.h"
#include "rules/xml/sxml_reader.h"
#include "rules/xml/sxml_testutil.h"
#include "rules/xml/sxml_writer.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace zelvarrules_52_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A namespace URI with "/" in it, so a step must not end inside it.
#define NS "{http://ivra.test/erklaerung/1}:"

// The attribute has no prefix and so no namespace, which leaves its braces empty although the root
// has one. The reader files the value under this same XPath, so it also serves as the key of the
// additional data.
const char kVersionXPath[] = "/" NS "Erklaerung/{}:@version";

// The element table of the test data kind of metatest::TestTabellen. Hinweis_0 has no row, so
// it is a field the meta data knows but the schema does not.
const SXMLElementTabelle& tabelle(bool mzi = false) {
  // Both tables are static, so references held by readers and writers stay valid while the tests
  // run. Field paths are the names in the data and may differ from the document: the attribute
  // "art" is known as "Art".
  static const SXMLElementTabelle k47dv = {
      sxmlZeile(0, "/" NS "Erklaerung", 'V', "", ""),
      sxmlZeile(1, kVersionXPath, 'X', "", ""),
      sxmlZeile(2, "/" NS "Erklaerung/" NS "Nummer", 'F', "", "/Erklaerung/Nummer"),
      sxmlZeile(3, "/" NS "Erklaerung/" NS "Posten", 'K', "/Erklaerung/Posten", ""),
      sxmlZeile(4, "/" NS "Erklaerung/" NS "Posten/{}:@art", 'F', "", "/Erklaerung/Posten/Art"),
      sxmlZeile(5, "/" NS "Erklaerung/" NS "Posten/" NS "Betrag", 'F', "",
                "/Erklaerung/Posten/Betrag"),
      sxmlZeile(6, "/" NS "Erklaerung/" NS "Posten/" NS "Anteil", 'F', "",
                "/Erklaerung/Posten/Anteil"),
      sxmlZeile(7, "/" NS "Erklaerung/" NS "Anhang", 'K', "/Erklaerung/Anhang", ""),
      sxmlZeile(8, "/" NS "Erklaerung/" NS "Anhang/" NS "Datei", 'F', "",
                "/Erklaerung/Anhang/Datei"),
      sxmlZeile(9, "/" NS "Erklaerung/" NS "Zustimmung", 'F', "", "/Erklaerung/Zustimmung"),
  };
  // Without the per-level index mode: Posten is the repeated element.
  static const SXMLElementTabelle mziTabelle = [] {
    SXMLElementTabelle t = k47dv;
    // Picks Posten by its position; a row inserted before it would move the flag to another
    // element.
    t[3].isMzi = true;
    return t;
  }();
  return mzi ? mziTabelle : k47dv;
}

// A payload with a repeated container, a gap in its occurrences (the second Posten is empty),
// a field repeated at its own level, an attribute field and the root's version attribute.
const char kNutzdaten[] =
    "<Erklaerung xmlns=\"http://ivra.test/erklaerung/1\" version=\"201801\">"
    "<Nummer>N-17</Nummer>"
    "<Posten art=\"A\"><Betrag>100</Betrag><Anteil>1</Anteil><Anteil>2</Anteil></Posten>"
    "<Posten/>"
    "<Posten art=\"BB\"><Betrag>300</Betrag></Posten>"
    "<Anhang><Datei>a.pdf</Datei></Anhang>"
    "<Zustimmung>X</Zustimmung>"
    "</Erklaerung>";

// One run of a test: the meta data, and the additional data and log that its reads fill. The mode
// has to be in the header before baue makes the meta data from it.
struct Lauf {
  explicit Lauf(bool k47dv = true) {
    tabellen.kopf.k47dv = k47dv;
    meta = tabellen.baue();
  }

  // Reads into the given data target; fails the test on any reported problem.
  void lies(const IXMLReader& reader, const std::string& xml, IDaten& daten) {
    XMLReaderErgebnis ergebnis;
    ergebnis.Daten = &daten;
    // Shared by the reads of this Lauf. An entry from an earlier read stays and is not
    // overwritten, so a test that reads twice clears it in between.
    ergebnis.Zusatzdaten = &zusatzdaten;
    std::vector<Einlesefehler> fehler;
    reader.read(xml, ergebnis, &logger, fehler);
    EXPECT_THAT(fehler, IsEmpty());
  }

  std::string schreibe(const IXMLWriter& writer, const IDaten& daten,
                       const std::map<std::string, std::string>& zusatz) const {
    return writer.write(daten, zusatz, nullptr, XMLWriterModus(), nullptr);
  }

  metatest::TestTabellen tabellen;
  std::unique_ptr<MetaDatenartVZApp> meta;
  std::map<std::string, std::string> zusatzdaten;
  AufzeichnenderLogger logger;
};

std::string uniqueNameVon(const IMetaDatenartVZApp& meta, const std::string& name) {
  const auto* feld =
      boost::any_cast<const IMetaFeld*>(meta.getWertParams("MetaFeld", {boost::any(name)}));
  // Gives a text in place of a name, so an unknown field shows up as a readable mismatch instead
  // of a null access.
  if (feld == nullptr) return "(kein Feld)";
  return boost::any_cast<std::string>(feld->getWert("UniqueName"));
}

// The number of indices follows the depth of the name: "/Erklaerung/Posten/Betrag" has three
// slashes and three indices. The empty second Posten stores nothing but is counted, so the 300
// stands at {1, 3, 1}; its last index is 1 again because the counts of children end with their
// Posten. The second Anteil of the first Posten gets {1, 1, 2}.
TEST(SXMLMetaIntegration, ReadStoresFieldsUnderTheNamesOfTheMetaData) {
  Lauf lauf;
  SXMLListenDaten daten;
  lauf.lies(SXMLReader(*lauf.meta, tabelle()), kNutzdaten, daten);

  EXPECT_THAT(daten.eintraege,
              ElementsAre(SXMLEintrag{"/Erklaerung/Nummer", {1, 1}, "N-17"},
                          SXMLEintrag{"/Erklaerung/Posten/Art", {1, 1, 1}, "A"},
                          SXMLEintrag{"/Erklaerung/Posten/Betrag", {1, 1, 1}, "100"},
                          SXMLEintrag{"/Erklaerung/Posten/Anteil", {1, 1, 1}, "1"},
                          SXMLEintrag{"/Erklaerung/Posten/Anteil", {1, 1, 2}, "2"},
                          SXMLEintrag{"/Erklaerung/Posten/Art", {1, 3, 1}, "BB"},
                          SXMLEintrag{"/Erklaerung/Posten/Betrag", {1, 3, 1}, "300"},
                          SXMLEintrag{"/Erklaerung/Anhang/Datei", {1, 1, 1}, "a.pdf"},
                          SXMLEintrag{"/Erklaerung/Zustimmung", {1, 1}, "X"}));
  // The version attribute is an extra-data row, so it is absent from the entries above and lands
  // here under its XPath, without indices.
  EXPECT_EQ(lauf.zusatzdaten, (std::map<std::string, std::string>{{kVersionXPath, "201801"}}));

  // Every stored name is a field of the meta data, found by path.
  const std::map<std::string, std::string> erwartet = {
      {"/Erklaerung/Nummer", "Nummer_0"},        {"/Erklaerung/Posten/Art", "Art_1"},
      {"/Erklaerung/Posten/Betrag", "Betrag_1"}, {"/Erklaerung/Posten/Anteil", "Anteil_1"},
      {"/Erklaerung/Anhang/Datei", "Datei_0"},   {"/Erklaerung/Zustimmung", "Zustimmung_0"},
  };
  for (const SXMLEintrag& e : daten.eintraege) {
    // at throws for a name outside the list, which also fails the test.
    EXPECT_EQ(uniqueNameVon(*lauf.meta, e.name), erwartet.at(e.name)) << e;
  }
}

// Reads, writes, reads again and compares both document and values, once per index mode. Comparing
// the text catches a changed order or a lost empty element, which the values alone might not show.
TEST(SXMLMetaIntegration, WrittenDataReadsBackToTheSameDocumentAndValues) {
  struct Fall {
    const char* beschreibung;
    bool k47dv;
    const char* xml;
  };
  // The second case needs a payload of its own: with two indices just the flagged element may
  // repeat, and the second Anteil of kNutzdaten would be reported as a forbidden repetition.
  const Fall faelle[] = {
      {"one index per level", true, kNutzdaten},
      {"root and repeated-element occurrences", false,
       "<Erklaerung xmlns=\"http://ivra.test/erklaerung/1\" version=\"201801\">"
       "<Nummer>N-17</Nummer><Posten><Betrag>100</Betrag></Posten><Posten/>"
       "<Posten art=\"CCC\"><Betrag>300</Betrag></Posten></Erklaerung>"},
  };
  for (const Fall& fall : faelle) {
    Lauf lauf(fall.k47dv);
    // Mode and table belong together: without k47dv the second index comes from the row flagged
    // isMzi.
    const SXMLElementTabelle& t = tabelle(!fall.k47dv);
    DatenImpl gelesen;
    lauf.lies(SXMLReader(*lauf.meta, t), fall.xml, gelesen);
    // Stops on an empty read, since two empty data sets would compare equal further down.
    ASSERT_FALSE(gelesen.getWerte().empty()) << fall.beschreibung;

    const std::string geschrieben =
        lauf.schreibe(SXMLWriter(*lauf.meta, t), gelesen, lauf.zusatzdaten);
    // The empty second Posten comes back as an empty element: the gap in the occurrences.
    EXPECT_EQ(sxmlKompakt(geschrieben), fall.xml) << fall.beschreibung << "\n" << geschrieben;

    DatenImpl wiedergelesen;
    // Set aside and then cleared; otherwise the version from the first read would still be there
    // and hide its loss in the written document.
    const std::map<std::string, std::string> zusatzVorher = lauf.zusatzdaten;
    lauf.zusatzdaten.clear();
    lauf.lies(SXMLReader(*lauf.meta, t), geschrieben, wiedergelesen);
    EXPECT_EQ(wiedergelesen.getWerte(), gelesen.getWerte()) << fall.beschreibung;
    EXPECT_EQ(lauf.zusatzdaten, zusatzVorher) << fall.beschreibung;
  }
}

// Names of different depth get two indices here, the occurrence of the root and that of Posten.
// Betrag in the second Posten is {1, 2}; Nummer has no repeated element above it, so its second
// index falls back to 1.
TEST(SXMLMetaIntegration, MziModeIndicesComeFromRootAndRepeatedElement) {
  Lauf lauf(false);
  SXMLListenDaten daten;
  lauf.lies(SXMLReader(*lauf.meta, tabelle(true)),
            "<Erklaerung xmlns=\"http://ivra.test/erklaerung/1\"><Nummer>7</Nummer>"
            "<Posten art=\"A\"><Betrag>1</Betrag></Posten><Posten><Betrag>2</Betrag></Posten>"
            "</Erklaerung>",
            daten);
  EXPECT_THAT(daten.eintraege, ElementsAre(SXMLEintrag{"/Erklaerung/Nummer", {1, 1}, "7"},
                                           SXMLEintrag{"/Erklaerung/Posten/Art", {1, 1}, "A"},
                                           SXMLEintrag{"/Erklaerung/Posten/Betrag", {1, 1}, "1"},
                                           SXMLEintrag{"/Erklaerung/Posten/Betrag", {1, 2}, "2"}));
}

TEST(SXMLMetaIntegration, WriterChecksEntriesAgainstTheMetaData) {
  struct Fall {
    const char* beschreibung;
    std::string name;
    std::vector<int> indices;
    // -2 is the value the reader puts into its identifiers; the last case passes 0 for a known,
    // mapped field and is refused for that alone.
    int datensatz;
    std::string erwartet;
  };
  const Fall faelle[] = {
      {"a name the meta data does not know",
       "/Erklaerung/Fehlt",
       {1, 1},
       -2,
       "invalid_argument: Die Feldkennung '/Erklaerung/Fehlt' ist nicht in den Metadaten "
       "modelliert."},
      {"a field of the meta data without a row",
       "/Erklaerung/Hinweis",
       {1, 1},
       -2,
       "invalid_argument: Fuer das Feld '/Erklaerung/Hinweis' wurde keine Abbildung auf das "
       "XML-Schema modelliert."},
      // The meta data finds the field by its unique name too, but the table maps paths.
      {"a unique name instead of the path",
       "Nummer_0",
       {1, 1},
       -2,
       "invalid_argument: Fuer das Feld 'Nummer_0' wurde keine Abbildung auf das XML-Schema "
       "modelliert."},
      {"a Datensatz index",
       "/Erklaerung/Nummer",
       {1, 1},
       0,
       "invalid_argument: Fuer das Feld '/Erklaerung/Nummer' darf kein Untersachbereich "
       "angegeben werden."},
  };
  Lauf lauf;
  const SXMLWriter writer(*lauf.meta, tabelle());
  for (const Fall& fall : faelle) {
    DatenImpl daten;
    const RtExternalIdentifier id(fall.name, fall.indices, fall.datensatz);
    // Stands outside fehlerVon, so the expected text can come from the write alone, not from
    // adding the value.
    daten.addWert(&id, "w");
    EXPECT_EQ(metatest::fehlerVon([&] { lauf.schreibe(writer, daten, {}); }), fall.erwartet)
        << fall.beschreibung;
  }
}

TEST(SXMLMetaIntegration, WriterLeavesOutTransientFieldsOfTheMetaData) {
  for (const bool fluechtig : {false, true}) {
    Lauf lauf;
    lauf.tabellen.felder[metatest::kDatei].transientField = fluechtig;
    // The constructor of Lauf built the meta data before the flag changed, so it is built once
    // more.
    lauf.meta = lauf.tabellen.baue();
    DatenImpl daten;
    const RtExternalIdentifier nummer("/Erklaerung/Nummer", {1, 1}, -2);
    // A second occurrence without a first: the writer puts an empty Datei before it, or reading
    // the document back would give it index 1. As a transient field it vanishes, and with it the
    // Anhang that would hold nothing else.
    const RtExternalIdentifier datei("/Erklaerung/Anhang/Datei", {1, 1, 2}, -2);
    daten.addWert(&nummer, "N");
    daten.addWert(&datei, "b.pdf");
    const std::string xml = lauf.schreibe(SXMLWriter(*lauf.meta, tabelle()), daten, {});
    EXPECT_EQ(sxmlKompakt(xml),
              fluechtig ? "<Erklaerung xmlns=\"http://ivra.test/erklaerung/1\">"
                          "<Nummer>N</Nummer></Erklaerung>"
                        : "<Erklaerung xmlns=\"http://ivra.test/erklaerung/1\">"
                          "<Nummer>N</Nummer><Anhang><Datei/><Datei>b.pdf</Datei></Anhang>"
                          "</Erklaerung>")
        << "transient " << fluechtig;
  }
}

TEST(SXMLMetaIntegration, ParseFailureNamesTheDataKindOfTheMetaData) {
  struct Fall {
    const char* appVersion;
    const char* erwarteteVersion;
  };
  // A header without AppVersion leaves that key without a value.
  const Fall faelle[] = {{"2018", "2018"}, {"", ""}};
  for (const Fall& fall : faelle) {
    metatest::TestTabellen tabellen;
    tabellen.kopf.appVersion = fall.appVersion;
    const std::unique_ptr<MetaDatenartVZApp> meta = tabellen.baue();
    SXMLListenDaten daten;
    XMLReaderErgebnis ergebnis;
    ergebnis.Daten = &daten;
    AufzeichnenderLogger logger;
    std::vector<Einlesefehler> fehler;
    try {
      // The element is left open, so the parse fails and read throws. Should it return, the next
      // line reports that.
      SXMLReader(*meta, tabelle()).read("<Erklaerung>", ergebnis, &logger, fehler);
      ADD_FAILURE() << "no failure for AppVersion '" << fall.appVersion << "'";
    } catch (const XMLException& e) {
      EXPECT_EQ(e.getAnwendung(), "ivra");
      EXPECT_EQ(e.getVersion(), fall.erwarteteVersion);
      EXPECT_EQ(e.getDatenart(), "UStVA");
      // rfind from position 0 tests for a prefix; the text behind it stays unchecked.
      EXPECT_EQ(std::string(e.what()).rfind("Fehler beim Parsen des S-XMLs: ", 0), 0u) << e.what();
    }
  }
}

TEST(SXMLMetaIntegration, RegisteredReaderAndWriterAreServedUnderTheirKeys) {
  // The table outlives the data kind, which deletes the reader and writer it holds.
  const SXMLElementTabelle& t = tabelle();
  Lauf lauf;
  // Made with a bare new because the data kind owns both objects once they are set; the test must
  // not delete them.
  const auto* writer = new SXMLWriter(*lauf.meta, t);
  const auto* reader = new SXMLReader(*lauf.meta, t);
  lauf.meta->setXMLWriter(writer);
  lauf.meta->setXMLReader(reader);

  const IMetaDatenartVZApp& meta = *lauf.meta;
  // any_cast demands the exact stored type, so the data kind has to hold the interface pointer;
  // one to SXMLReader would throw.
  const auto* alsReader = boost::any_cast<const IXMLReader*>(meta.getWert("XMLReader"));
  const auto* alsWriter = boost::any_cast<const IXMLWriter*>(meta.getWert("XMLWriter"));
  // Compares addresses, so a copy would fail. Asking with and without parameters has to give the
  // same object.
  EXPECT_EQ(alsReader, reader);
  EXPECT_EQ(alsWriter, writer);
  EXPECT_EQ(boost::any_cast<const IXMLReader*>(meta.getWertParams("XMLReader", {})), reader);
  EXPECT_EQ(boost::any_cast<const IXMLWriter*>(meta.getWertParams("XMLWriter", {})), writer);
  ASSERT_NE(alsReader, nullptr);
  ASSERT_NE(alsWriter, nullptr);

  DatenImpl daten;
  // A statement of its own ahead of the write, because it fills lauf.zusatzdaten, from which the
  // write takes the version attribute.
  lauf.lies(*alsReader, kNutzdaten, daten);
  EXPECT_EQ(sxmlKompakt(lauf.schreibe(*alsWriter, daten, lauf.zusatzdaten)), kNutzdaten);
}

}  // namespace
}  // namespace zelvarrules_52_0
