/*
 * Checks the writer from field values to finished text, with a small element table and mock meta
 * data. Schreiblauf holds the meta data, fills a DatenImpl from a list of Wert entries and returns
 * what SXMLWriter produces. Most expected texts are compared after sxmlKompakt has removed the
 * indentation, so a change of layout does not disturb them. Further tests cover refused input, a
 * failure inside the DOM, a round trip through SXMLReader, and the naming and ordering rules of
 * InstanceNode on which the writer rests.
 */
#include "rules/xml/sxml_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/daten_impl.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/meta/meta_attrappen_testutil.h"
#include "rules/xml/sxml_reader.h"
#include "rules/xml/sxml_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using ::testing::HasSubstr;

// Row positions differ from the alphabetical order of the field names, so the output order
// shows which one the writer follows.
SXMLElementTabelle tabelle() {
  // Row 10 is a sequence group: its XPath step stands in brackets, while its contextPath is /A/G,
  // the path on which the field names of rows 11 and 12 build. The X row has no field path, so
  // only extra data can reach it.
  return {
      sxmlZeile(0, "/{}:A", 'V', "", ""),
      sxmlZeile(1, "/{}:A/{}:@version", 'X', "", ""),
      sxmlZeile(2, "/{}:A/{}:Z", 'F', "", "/A/Z"),
      sxmlZeile(3, "/{}:A/{}:D", 'K', "/A/D", ""),
      sxmlZeile(4, "/{}:A/{}:D/{}:Name", 'F', "", "/A/D/Name"),
      sxmlZeile(5, "/{}:A/{}:D/{}:Ort", 'F', "", "/A/D/Ort"),
      sxmlZeile(6, "/{}:A/{}:S", 'K', "/A/S", ""),
      sxmlZeile(7, "/{}:A/{}:S/{}:U", 'K', "/A/S/U", ""),
      sxmlZeile(8, "/{}:A/{}:S/{}:U/{}:@id", 'F', "", "/A/S/U/id"),
      sxmlZeile(9, "/{}:A/{}:S/{}:U/{}:Kz", 'F', "", "/A/S/U/Kz"),
      sxmlZeile(10, "/{}:A/{}:[Sequenz1]", 'K', "/A/G", "", false, true),
      sxmlZeile(11, "/{}:A/{}:[Sequenz1]/{}:B", 'F', "", "/A/G/B"),
      sxmlZeile(12, "/{}:A/{}:[Sequenz1]/{}:C", 'F', "", "/A/G/C"),
      sxmlZeile(13, "/{}:A/{}:T", 'F', "", "/A/T"),
  };
}

// One value to be written. datensatz defaults to -2, the one index the writer accepts, so a case
// names it only to provoke a refusal.
struct Wert {
  std::string name;
  std::vector<int> indices;
  std::string wert;
  int datensatz = -2;
};

// Holds the meta data of a run. meta.felder points into felder, so a copied object would still
// refer to the fields of its source.
class Schreiblauf {
 public:
  // With true the writer follows the normal occurrence rules, with false the MZI rules.
  explicit Schreiblauf(bool k47dv = true) {
    meta.daten.werte["K47DV"] = k47dv;
    // The list covers the fields of tabelle() plus /A/Fluechtig, which is transient and has no
    // row; if the writer did not skip it, it would throw.
    for (const char* name : {"/A/Z", "/A/D/Name", "/A/D/Ort", "/A/S/U/id", "/A/S/U/Kz", "/A/G/B",
                             "/A/G/C", "/A/T", "/A/Fluechtig"}) {
      auto& feld = felder[name];
      feld.name = name;
      feld.daten.werte["TransientField"] = std::string(name) == "/A/Fluechtig";
      // std::map keeps its elements in place on later inserts, so this pointer stays valid when a
      // test adds more fields.
      meta.felder[name] = &feld;
    }
  }

  std::string schreibe(const std::vector<Wert>& werte,
                       const std::map<std::string, std::string>& zusatzdaten = {},
                       const XMLWriterModus& modus = XMLWriterModus()) const {
    // The temporary table lives until the call returns, which is long enough for a writer that
    // only borrows it.
    return schreibe(tabelle(), werte, zusatzdaten, modus);
  }
  std::string schreibe(const SXMLElementTabelle& t, const std::vector<Wert>& werte,
                       const std::map<std::string, std::string>& zusatzdaten = {},
                       const XMLWriterModus& modus = XMLWriterModus()) const {
    // Starts empty on each call, so one Schreiblauf can write several times without mixing values.
    DatenImpl daten;
    for (const Wert& w : werte) {
      const RtExternalIdentifier id(w.name, w.indices, w.datensatz);
      daten.addWert(&id, w.wert);
    }
    return SXMLWriter(meta, t).write(daten, zusatzdaten, nullptr, modus, nullptr);
  }

  AttrappeMetaDatenart meta;
  std::map<std::string, AttrappeMetaFeld> felder;
};

TEST(SXMLWriter, WritesTheTreeInTableOrder) {
  struct Fall {
    const char* beschreibung;
    std::vector<Wert> werte;
    std::map<std::string, std::string> zusatzdaten;
    const char* erwartet;
  };
  // Indices are read by level, starting at 0. In the second case Kz sits at level 3, where 1 and 3
  // leave a gap for occurrence 2. In the fifth, level 1 differs, so two S elements appear, sorted
  // although the case lists 2 first. In the sequence case the group's occurrence counts before the
  // row order: C of group 1 precedes B of group 2. With special characters, a double quote stays
  // as it is in text but becomes a reference in an attribute.
  const Fall faelle[] = {
      {"fields in table order, not in the data's order",
       {{"/A/D/Name", {1, 1, 1}, "N"}, {"/A/Z", {1, 1}, "z"}},
       {},
       "<A><Z>z</Z><D><Name>N</Name></D></A>"},
      {"indices 1 and 3 at a field's level give three elements, the second empty",
       {{"/A/S/U/Kz", {1, 1, 1, 1}, "1"}, {"/A/S/U/Kz", {1, 1, 1, 3}, "3"}},
       {},
       "<A><S><U><Kz>1</Kz><Kz/><Kz>3</Kz></U></S></A>"},
      {"a gap in a context's occurrences gives an empty context element",
       {{"/A/S/U/Kz", {1, 1, 2, 1}, "x"}},
       {},
       "<A><S><U/><U><Kz>x</Kz></U></S></A>"},
      {"two fields of one context occurrence share its element",
       {{"/A/D/Ort", {1, 1, 1}, "O"}, {"/A/D/Name", {1, 1, 1}, "N"}},
       {},
       "<A><D><Name>N</Name><Ort>O</Ort></D></A>"},
      {"different context occurrences give separate elements in occurrence order",
       {{"/A/S/U/Kz", {1, 2, 1, 1}, "b"}, {"/A/S/U/Kz", {1, 1, 1, 1}, "a"}},
       {},
       "<A><S><U><Kz>a</Kz></U></S><S><U><Kz>b</Kz></U></S></A>"},
      {"an attribute row becomes an attribute of its element",
       {{"/A/S/U/id", {1, 1, 1, 1}, "i7"}, {"/A/S/U/Kz", {1, 1, 1, 1}, "5"}},
       {},
       "<A><S><U id=\"i7\"><Kz>5</Kz></U></S></A>"},
      {"rows below a sequence group go directly into the group's parent",
       {{"/A/G/B", {1, 1, 1}, "b1"},
        {"/A/G/C", {1, 1, 1}, "c1"},
        {"/A/G/B", {1, 2, 1}, "b2"},
        {"/A/Z", {1, 1}, "z"}},
       {},
       "<A><Z>z</Z><B>b1</B><C>c1</C><B>b2</B></A>"},
      {"empty values, also of names the meta data does not know, and transient fields are "
       "skipped",
       {{"/A/Z", {1, 1}, ""},
        {"/Unbekannt", {1}, ""},
        {"/A/Fluechtig", {1, 1}, "f"},
        {"/A/T", {1, 1}, "t"}},
       {},
       "<A><T>t</T></A>"},
      {"an extra-data key naming the last step of one row writes it with occurrence 1",
       {{"/A/Z", {1, 1}, "z"}},
       {{"@version", "201801"}},
       "<A version=\"201801\"><Z>z</Z></A>"},
      {"an extra-data key with the whole XPath, with an empty value",
       {},
       {{"/{}:A/{}:D/{}:Name", ""}},
       "<A><D><Name/></D></A>"},
      {"special characters become references",
       {{"/A/Z", {1, 1}, "a<b&c>\"d\""}, {"/A/S/U/id", {1, 1, 1, 1}, "x\"&<y"}},
       {},
       "<A><Z>a&lt;b&amp;c&gt;\"d\"</Z><S><U id=\"x&quot;&amp;&lt;y\"/></S></A>"},
      {"nothing to write gives an empty fragment", {}, {}, ""},
  };
  for (const Fall& fall : faelle) {
    Schreiblauf lauf;
    const std::string xml = lauf.schreibe(fall.werte, fall.zusatzdaten);
    // The raw text goes into the message, since the compact form hides the layout.
    EXPECT_EQ(sxmlKompakt(xml), fall.erwartet) << fall.beschreibung << "\n" << xml;
    // An XML declaration may stand only at the start of a document, so a fragment with one could
    // not be embedded.
    EXPECT_EQ(xml.find("<?xml"), std::string::npos) << fall.beschreibung;
  }
}

// Pins the layout, with two blanks per level and line breaks around D and Name. The two non-ASCII
// letters take two bytes each in UTF-8, so output in another encoding would fail the comparison.
TEST(SXMLWriter, OutputIsIndentedUtf8) {
  Schreiblauf lauf;
  const std::string xml = lauf.schreibe({{"/A/D/Name", {1, 1, 1}, "Grüße"}});
  EXPECT_THAT(xml, HasSubstr("\n  <D>\n    <Name>Grüße</Name>\n  </D>\n")) << xml;
  EXPECT_EQ(sxmlKompakt(xml), "<A><D><Name>Grüße</Name></D></A>") << xml;
}

// The writer creates no xmlns attributes itself; the serialiser derives them from the namespaces
// of the DOM nodes. F has no namespace, which inside the default namespace of A must be stated by
// an empty declaration.
TEST(SXMLWriter, NamespacesAreDeclaredByTheSerialiser) {
  // The slash in urn:a/b also checks that a path is not split inside the braces.
  const SXMLElementTabelle t = {
      sxmlZeile(0, "/{urn:a/b}:A", 'V', "", ""),
      sxmlZeile(1, "/{urn:a/b}:A/{urn:a/b}:E", 'F', "", "/A/E"),
      sxmlZeile(2, "/{urn:a/b}:A/{}:F", 'F', "", "/A/F"),
  };
  Schreiblauf lauf;
  for (const char* name : {"/A/E", "/A/F"}) {
    // The writer reads TransientField for each field that has a value, so the entry must exist as
    // a bool.
    lauf.felder[name].daten.werte["TransientField"] = false;
    lauf.meta.felder[name] = &lauf.felder[name];
  }
  const std::string xml = lauf.schreibe(t, {{"/A/E", {1, 1}, "e"}, {"/A/F", {1, 1}, "f"}});
  EXPECT_EQ(sxmlKompakt(xml), "<A xmlns=\"urn:a/b\"><E>e</E><F xmlns=\"\">f</F></A>") << xml;
}

// Two indices suffice in this mode. For Feld with {1, 2}, the Vordruck row is flagged isMzi and
// takes the second index, 2, while Feld itself gets occurrence 1; hence the empty Vordruck in
// front.
TEST(SXMLWriter, MziModeTakesRootAndMziOccurrences) {
  const SXMLElementTabelle t = {
      sxmlZeile(0, "/{}:M", 'V', "", ""),
      sxmlZeile(1, "/{}:M/{}:Vordruck", 'K', "/M/Vordruck", "", true),
      sxmlZeile(2, "/{}:M/{}:Vordruck/{}:Feld", 'F', "", "/M/Vordruck/Feld"),
      sxmlZeile(3, "/{}:M/{}:Frei", 'F', "", "/M/Frei"),
  };
  // Under the normal rules, Feld would need a third index for its own level, and the write would
  // throw.
  Schreiblauf lauf(false);
  for (const char* name : {"/M/Vordruck/Feld", "/M/Frei"}) {
    lauf.felder[name].daten.werte["TransientField"] = false;
    lauf.meta.felder[name] = &lauf.felder[name];
  }
  // Frei has occurrence 1 for every index: the later value replaces the earlier one.
  const std::string xml = lauf.schreibe(t, {{"/M/Vordruck/Feld", {1, 2}, "b"},
                                            {"/M/Frei", {1, 1}, "erst"},
                                            {"/M/Frei", {1, 2}, "dann"}});
  EXPECT_EQ(sxmlKompakt(xml),
            "<M><Vordruck/><Vordruck><Feld>b</Feld></Vordruck><Frei>dann</Frei></M>")
      << xml;
}

// Each case breaks one rule of write. Comparing the whole message shows which of the checks has
// fired, as they share one exception type.
TEST(SXMLWriter, RefusedInput) {
  struct Fall {
    const char* beschreibung;
    SXMLElementTabelle tabelle;
    std::vector<Wert> werte;
    std::map<std::string, std::string> zusatzdaten;
    XMLWriterModus modus;
    const char* meldung;
  };
  XMLWriterModus mitVorsatz;
  mitVorsatz.Vorsatz = "<?xml version=\"1.0\"?>";
  XMLWriterModus ohneErsetzen;
  ohneErsetzen.ErsetzeXMLSonderzeichen = false;
  SXMLElementTabelle ohneZ = tabelle();
  // Position 2 is the row of /A/Z. The field stays known to the meta data, so the write gets as
  // far as the check for a missing row.
  ohneZ.erase(ohneZ.begin() + 2);
  SXMLElementTabelle doppelt = tabelle();
  // Ends in the same step as row 1, so the short key @version fits both rows.
  doppelt.push_back(sxmlZeile(20, "/{}:A/{}:S/{}:@version", 'X', "", ""));
  // The last case never enters the search loop, because the table has no rows, and so ends with
  // the same message as an unknown key.
  const Fall faelle[] = {
      {"a Vorsatz",
       tabelle(),
       {},
       {},
       mitVorsatz,
       "Uebergebener XMLWriterModus#Vorsatz muss leer sein"},
      {"special characters not replaced",
       tabelle(),
       {},
       {},
       ohneErsetzen,
       "Uebergebener Wert fuer XMLWriterModus#ErsetzeXMLSonderzeichen muss true sein"},
      {"a field the meta data does not know",
       tabelle(),
       {{"/A/Neu", {1, 1}, "x"}},
       {},
       {},
       "Die Feldkennung '/A/Neu' ist nicht in den Metadaten modelliert."},
      {"a Datensatz index",
       tabelle(),
       {{"/A/Z", {1, 1}, "z", 3}},
       {},
       {},
       "Fuer das Feld '/A/Z' darf kein Untersachbereich angegeben werden."},
      {"a field without a row",
       ohneZ,
       {{"/A/Z", {1, 1}, "z"}},
       {},
       {},
       "Fuer das Feld '/A/Z' wurde keine Abbildung auf das XML-Schema modelliert."},
      {"an extra-data key matching two rows",
       doppelt,
       {},
       {{"@version", "1"}},
       {},
       "Der als Zusatzdaten-Key angegebene Pseudo-XPath-Ausdruck '@version' ist nicht "
       "eindeutig."},
      {"an extra-data key matching no row",
       tabelle(),
       {},
       {{"@art", "1"}},
       {},
       "Der als Zusatzdaten-Key angegebene Pseudo-XPath-Ausdruck '@art' aus den Zusatzdaten ist "
       "laut XML-Schema nicht gueltig."},
      {"any extra-data key with a table without rows",
       {},
       {},
       {{"@version", "1"}},
       {},
       "Der als Zusatzdaten-Key angegebene Pseudo-XPath-Ausdruck '@version' aus den Zusatzdaten "
       "ist laut XML-Schema nicht gueltig."},
  };
  for (const Fall& fall : faelle) {
    Schreiblauf lauf;
    // An exception of another type leaves the test body, and GoogleTest reports it as a failure.
    try {
      lauf.schreibe(fall.tabelle, fall.werte, fall.zusatzdaten, fall.modus);
      // Reached only when nothing was thrown; ADD_FAILURE does not end the test, so the remaining
      // cases still run.
      ADD_FAILURE() << fall.beschreibung << ": no exception";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), fall.meldung) << fall.beschreibung;
    }
  }
}

TEST(SXMLWriter, DomFailureBecomesRuntimeError) {
  // An XML name may not contain a blank, so Xerces refuses to create the element. Row and field
  // are otherwise complete, so the checks in write pass and the error arises in serialize.
  const SXMLElementTabelle t = {
      sxmlZeile(0, "/{}:A", 'V', "", ""),
      sxmlZeile(1, "/{}:A/{}:Kein Name", 'F', "", "/A/Z"),
  };
  Schreiblauf lauf;
  // std::invalid_argument does not derive from std::runtime_error, so a refusal by write would not
  // be taken for the expected error.
  try {
    lauf.schreibe(t, {{"/A/Z", {1, 1}, "z"}});
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unerwarteter Fehler beim Erstellen des XML-Fragments.");
  }
}

TEST(SXMLWriter, WhatTheReaderReadsTheWriterWritesBack) {
  Schreiblauf lauf;
  // The round trip can be exact because this text follows the table order and has neither gaps nor
  // empty elements.
  const std::string xml =
      "<A version=\"201801\"><Z>z</Z><D><Name>N</Name><Ort>O</Ort></D>"
      "<S><U id=\"u1\"><Kz>1</Kz><Kz>2</Kz></U><U><Kz>3</Kz></U></S><S><U><Kz>4</Kz></U></S>"
      "<B>b1</B><C>c1</C><B>b2</B><C>c2</C><T>t</T></A>";
  DatenImpl daten;
  std::map<std::string, std::string> zusatzdaten;
  XMLReaderErgebnis ergebnis;
  // ergebnis only points to the two containers, so they must live as long as it is in use.
  ergebnis.Daten = &daten;
  ergebnis.Zusatzdaten = &zusatzdaten;
  AufzeichnenderLogger logger;
  std::vector<Einlesefehler> fehler;
  const SXMLElementTabelle t = tabelle();
  SXMLReader(lauf.meta, t).read(xml, ergebnis, &logger, fehler);
  // Ends the test if the reader reported errors, since the comparison below would then say nothing
  // about the writer.
  ASSERT_TRUE(fehler.empty());
  // Three values from Z and D, five from the U elements, four from the two sequence groups and one
  // from T make 13. The version attribute is not among them, as it goes into zusatzdaten.
  EXPECT_EQ(daten.getWerte().size(), 13u);
  const std::string geschrieben =
      SXMLWriter(lauf.meta, t).write(daten, zusatzdaten, nullptr, XMLWriterModus(), nullptr);
  EXPECT_EQ(sxmlKompakt(geschrieben), xml);
}

// Names come from the last step of the XPath, where an @ marks an attribute and is left out of the
// local name. Slashes and colons inside the braces belong to the URI. Text without such a step
// gives empty names.
TEST(InstanceNode, NamesAndChildren) {
  struct Fall {
    const char* xpath;
    const char* localName;
    const char* uri;
    bool attribut;
  };
  const Fall faelle[] = {
      {"/{}:A/{}:B", "B", "", false},
      {"/{}:A/{urn:x}:@id", "id", "urn:x", true},
      {"/{http://x/y}:A", "A", "http://x/y", false},
      {"", "", "", false},
      {"ohne", "", "", false},
  };
  for (const Fall& fall : faelle) {
    const InstanceNode knoten(false, 0, 1, fall.xpath);
    EXPECT_EQ(knoten.getLocalName(), fall.localName) << fall.xpath;
    EXPECT_EQ(knoten.getNamespaceURI(), fall.uri) << fall.xpath;
    EXPECT_EQ(knoten.isAttribute(), fall.attribut) << fall.xpath;
  }

  // The children arrive unsorted. Index -1 comes before 3, and within index 3 occurrence 1 comes
  // before 2, which gives the order a, c, b.
  InstanceNode wurzel(false, -5, 1, "");
  InstanceNode& zwei = wurzel.addChild(std::make_unique<InstanceNode>(false, 3, 2, "b"));
  wurzel.addChild(std::make_unique<InstanceNode>(false, -1, 7, "a"));
  wurzel.addChild(std::make_unique<InstanceNode>(false, 3, 1, "c"));
  // Index 3 with occurrence 2 is already taken, so addChild returns the first node, and its XPath
  // stays b. blattZu depends on this to merge fields into shared elements.
  InstanceNode& nochmal = wurzel.addChild(std::make_unique<InstanceNode>(true, 3, 2, "neu"));
  EXPECT_EQ(&nochmal, &zwei);
  EXPECT_EQ(nochmal.getXPath(), "b");
  std::vector<std::string> reihenfolge;
  for (const auto& kind : wurzel.getChildren()) reihenfolge.push_back(kind->getXPath());
  EXPECT_EQ(reihenfolge, (std::vector<std::string>{"a", "c", "b"}));

  // The comparison refuses a null pointer on either side instead of giving it a place in the
  // order.
  EXPECT_THROW(InstanceNodeVergleich()(nullptr, &wurzel), std::invalid_argument);
  EXPECT_THROW(InstanceNodeVergleich()(&wurzel, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace zelvarrules_52_0
