/*
 * Runs SXMLReader on small inline payloads with hand-built element tables and compares stored
 * fields, error entries, log lines and exceptions with exact expectations. Two builders supply the
 * tables, one for each index mode, and the flag given to Lauf picks the mode through the meta
 * data. Lauf owns what a read borrows or fills; tests that walk a list of payloads build a fresh
 * one for each, so no result carries over. The last test needs no reader and checks the constants
 * from which error codes and texts are made.
 */
#include "rules/xml/sxml_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/failing_allocation_testutil.h"
#include "platform/temp_folder_testutil.h"
#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/meta/meta_attrappen_testutil.h"
#include "rules/xml/sxml_nutzdaten_handler.h"
#include "rules/xml/speichermangel_testutil.h"
#include "rules/xml/sxml_testutil.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace zelvarrules_52_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Eintrag = SXMLEintrag;

// Target for the root's version. Only the version is kept; the other setters drop their argument,
// so a test can observe nothing but setVersion.
class Steuerung : public ISteuerungsInformation {
 public:
  std::string getDatenart() const override { return ""; }
  std::string getVersion() const override { return version; }
  void setDatenart(std::string) override {}
  void setVersion(std::string v) override { version = std::move(v); }
  const std::string& getAnhaengeVersion() const override { return leer_; }
  void setAnhaengeVersion(std::string) override {}
  // Starting with a text that no payload here uses tells a target that was never written from one
  // that was given an empty version.
  std::string version = "unset";

 private:
  // getAnhaengeVersion returns a reference, so the empty string needs storage that lives as long
  // as the object.
  std::string leer_;
};

// A small form in the per-level index mode: a root with two extra-data attributes, a context
// with a field, a field directly below the root, nested contexts with an element and an
// attribute field, a field below an element without a row of its own, a sequence group and a
// context that carries a value.
SXMLElementTabelle k47dvTabelle() {
  // Names carry their namespace in braces, empty throughout this table. An element with the same
  // local name in another namespace therefore finds no row, which the case with the prefix n
  // relies on. The sequence group in row 11 is a step of the table's XPaths only; in a document B
  // and C stand directly below A.
  return {
      sxmlZeile(0, "/{}:A", 'V', "", ""),
      sxmlZeile(1, "/{}:A/{}:@version", 'X', "", ""),
      sxmlZeile(2, "/{}:A/{}:@art", 'X', "", ""),
      sxmlZeile(3, "/{}:A/{}:D", 'K', "/A/D", ""),
      sxmlZeile(4, "/{}:A/{}:D/{}:Name", 'F', "", "/A/D/Name"),
      sxmlZeile(5, "/{}:A/{}:E", 'F', "", "/A/E"),
      sxmlZeile(6, "/{}:A/{}:S", 'K', "/A/S", ""),
      sxmlZeile(7, "/{}:A/{}:S/{}:U", 'K', "/A/S/U", ""),
      sxmlZeile(8, "/{}:A/{}:S/{}:U/{}:Kz", 'F', "", "/A/S/U/Kz"),
      sxmlZeile(9, "/{}:A/{}:S/{}:U/{}:@id", 'F', "", "/A/S/U/id"),
      sxmlZeile(10, "/{}:A/{}:S/{}:W/{}:Kz", 'F', "", "/A/S/W/Kz"),
      sxmlZeile(11, "/{}:A/{}:[Sequenz1]", 'K', "/A/G", "", false, true),
      sxmlZeile(12, "/{}:A/{}:[Sequenz1]/{}:B", 'F', "", "/A/G/B"),
      sxmlZeile(13, "/{}:A/{}:[Sequenz1]/{}:C", 'F', "", "/A/G/C"),
      sxmlZeile(14, "/{}:A/{}:T", 'S', "/A/T", "/A/T/Wert"),
      sxmlZeile(15, "/{}:A/{}:X", 'X', "", ""),
  };
}

// The index mode with the root's and one repeated element's occurrence.
SXMLElementTabelle mziTabelle() {
  // The flag at the end of rows 1 and 3 marks the elements whose occurrence may become the second
  // index. Both lie on the path to X, which provokes the conflict of two marked elements, while
  // Gruppe has no flag and so must not repeat. Solo is a root of its own, outside M, for a path
  // that has neither the root row nor a marked element.
  return {
      sxmlZeile(0, "/{}:M", 'V', "", ""),
      sxmlZeile(1, "/{}:M/{}:Vordruck", 'K', "/M/Vordruck", "", true),
      sxmlZeile(2, "/{}:M/{}:Vordruck/{}:Feld", 'F', "", "/M/Vordruck/Feld"),
      sxmlZeile(3, "/{}:M/{}:Vordruck/{}:Unter", 'K', "/M/Vordruck/Unter", "", true),
      sxmlZeile(4, "/{}:M/{}:Vordruck/{}:Unter/{}:X", 'F', "", "/M/Vordruck/Unter/X"),
      sxmlZeile(5, "/{}:M/{}:Gruppe", 'K', "/M/Gruppe", ""),
      sxmlZeile(6, "/{}:M/{}:Gruppe/{}:Wert", 'F', "", "/M/Gruppe/Wert"),
      sxmlZeile(7, "/{}:Solo", 'F', "", "/Solo"),
  };
}

// Everything one read borrows or writes, kept together so that it outlives the reader and can be
// inspected afterwards, even when the read ended in an exception.
struct Lauf {
  AttrappeMetaDatenart meta;
  SXMLListenDaten daten;
  Steuerung steuerung;
  std::map<std::string, std::string> zusatzdaten;
  AufzeichnenderLogger logger;
  std::vector<Einlesefehler> fehler;

  // The flag selects the index mode: true for one index per level, false for the pair of root and
  // repeated element.
  explicit Lauf(bool k47dv) {
    meta.daten.werte["K47DV"] = k47dv;
    // The texts are wrapped as std::string because the reader asks for exactly that type; a plain
    // literal would be held as a character pointer and read back as an empty text.
    meta.daten.werte["Anwendung"] = std::string("Anw");
    meta.daten.werte["AppVersion"] = std::string("1.0");
    meta.daten.werte["Datenart"] = std::string("DA");
  }
  // Sets all three targets. A test that wants one of them missing has to call the reader itself.
  void lies(const SXMLElementTabelle& tabelle, const std::string& xml) {
    XMLReaderErgebnis ergebnis;
    ergebnis.Daten = &daten;
    ergebnis.SteuerungsInformation = &steuerung;
    ergebnis.Zusatzdaten = &zusatzdaten;
    SXMLReader(meta, tabelle).read(xml, ergebnis, &logger, fehler);
  }
  // Reduces the reports to their codes in the order they were made, for cases where the wording is
  // checked elsewhere.
  std::vector<std::string> fehlerCodes() const {
    std::vector<std::string> codes;
    for (const Einlesefehler& f : fehler) codes.push_back(f.code);
    return codes;
  }
};

// In this mode the index vector is as long as the field name has steps: /A/S/U/Kz gets four
// numbers, for A, S, U and Kz. The expected entries are in storing order, so the attribute id
// comes before the Kz inside the same element.
TEST(SXMLReader, FieldsGetOneIndexPerLevel) {
  struct Fall {
    const char* beschreibung;
    const char* xml;
    std::vector<Eintrag> erwartet;
  };
  // Worked example for the third S case: the value 3 lies in the second S, whose first U and first
  // Kz enclose it, giving 1, 2, 1, 1; the U count of 2 from the first S is gone. For B C B C the
  // second B opens repetition 2 of the group, giving 1, 2, 1, and the following C joins it with
  // the same numbers. An E in between leaves the group, so the later C is back at 1, 1, 1.
  const Fall faelle[] = {
      {"field below a context",
       "<A><D><Name>Nora</Name></D></A>",
       {{"/A/D/Name", {1, 1, 1}, "Nora"}}},
      {"field directly below the root", "<A><E>20180510</E></A>", {{"/A/E", {1, 1}, "20180510"}}},
      {"second sibling of a context row counts 2",
       "<A><S><U><Kz>1</Kz></U><U><Kz>2</Kz></U></S></A>",
       {{"/A/S/U/Kz", {1, 1, 1, 1}, "1"}, {"/A/S/U/Kz", {1, 1, 2, 1}, "2"}}},
      {"children of the next parent count from 1 again",
       "<A><S><U><Kz>1</Kz></U><U><Kz>2</Kz></U></S><S><U><Kz>3</Kz></U></S></A>",
       {{"/A/S/U/Kz", {1, 1, 1, 1}, "1"},
        {"/A/S/U/Kz", {1, 1, 2, 1}, "2"},
        {"/A/S/U/Kz", {1, 2, 1, 1}, "3"}}},
      {"repeated field counts at its own level",
       "<A><S><U><Kz>1</Kz><Kz>2</Kz></U></S></A>",
       {{"/A/S/U/Kz", {1, 1, 1, 1}, "1"}, {"/A/S/U/Kz", {1, 1, 1, 2}, "2"}}},
      {"a level without a context row gets 1",
       "<A><S/><S><W><Kz>7</Kz></W></S></A>",
       {{"/A/S/W/Kz", {1, 2, 1, 1}, "7"}}},
      {"attribute field: occurrence 1 at its level, enclosing occurrences above",
       "<A><S/><S><U/><U id=\"x7\"><Kz>5</Kz></U></S></A>",
       {{"/A/S/U/id", {1, 2, 2, 1}, "x7"}, {"/A/S/U/Kz", {1, 2, 2, 1}, "5"}}},
      {"sequence B C B C: group counts 1 and 2, members 1 within a repetition",
       "<A><B>b1</B><C>c1</C><B>b2</B><C>c2</C></A>",
       {{"/A/G/B", {1, 1, 1}, "b1"},
        {"/A/G/C", {1, 1, 1}, "c1"},
        {"/A/G/B", {1, 2, 1}, "b2"},
        {"/A/G/C", {1, 2, 1}, "c2"}}},
      {"sequence B B: a member repeated starts a new repetition",
       "<A><B>1</B><B>2</B></A>",
       {{"/A/G/B", {1, 1, 1}, "1"}, {"/A/G/B", {1, 2, 1}, "2"}}},
      {"sequence entered again from outside starts at 1",
       "<A><B>1</B><E>e</E><C>2</C></A>",
       {{"/A/G/B", {1, 1, 1}, "1"}, {"/A/E", {1, 1}, "e"}, {"/A/G/C", {1, 1, 1}, "2"}}},
      {"context with a value: its field level gets 1",
       "<A><T>t1</T><T>t2</T></A>",
       {{"/A/T/Wert", {1, 1, 1}, "t1"}, {"/A/T/Wert", {1, 2, 1}, "t2"}}},
      {"values keep blanks and references are decoded",
       "<A><E> a &amp; b </E></A>",
       {{"/A/E", {1, 1}, " a & b "}}},
  };
  for (const Fall& fall : faelle) {
    Lauf lauf(true);
    lauf.lies(k47dvTabelle(), fall.xml);
    EXPECT_EQ(lauf.daten.eintraege, fall.erwartet) << fall.beschreibung;
    // Stored values alone would not reveal a false report, since a value can be stored in spite of
    // an index problem.
    EXPECT_THAT(lauf.fehler, IsEmpty()) << fall.beschreibung;
  }
}

TEST(SXMLReader, RootVersionAndExtraData) {
  Lauf lauf(true);
  // The version attribute serves two targets at once: it sets the version of the control
  // information and also appears among the extra data.
  lauf.lies(k47dvTabelle(), "<A version=\"201801\" art=\"UStVA\"><X>extra</X><E>1</E></A>");
  EXPECT_EQ(lauf.steuerung.version, "201801");
  // Extra data is keyed by the XPath as the table spells it, braces included, not by the shortened
  // form used in error texts.
  EXPECT_EQ(lauf.zusatzdaten, (std::map<std::string, std::string>{{"/{}:A/{}:@version", "201801"},
                                                                  {"/{}:A/{}:@art", "UStVA"},
                                                                  {"/{}:A/{}:X", "extra"}}));
  // The field next to the extra data is the only stored entry, so extra data must not leak into
  // the fields.
  EXPECT_THAT(lauf.daten.eintraege, ElementsAre(Eintrag{"/A/E", {1, 1}, "1"}));
  EXPECT_THAT(lauf.fehler, IsEmpty());

  // Without the optional targets the same payload reads without them.
  Lauf ohne(true);
  XMLReaderErgebnis ergebnis;
  ergebnis.Daten = &ohne.daten;
  // The reader only borrows its table. The temporary lives until the end of this full expression,
  // which includes the read; a named reader built from it would be left with a dangling reference.
  SXMLReader(ohne.meta, k47dvTabelle())
      .read("<A version=\"201801\"><X>extra</X></A>", ergebnis, &ohne.logger, ohne.fehler);
  EXPECT_THAT(ohne.daten.eintraege, IsEmpty());
  EXPECT_THAT(ohne.fehler, IsEmpty());
}

// An unknown name is a reported problem, not a failure: the read goes on and known fields beside
// or below it are still stored. The texts show names and paths without the namespace braces, so
// n:E appears as a plain E although the table has an E.
TEST(SXMLReader, ElementsAndAttributesOutsideTheTableAreReported) {
  struct Fall {
    const char* beschreibung;
    const char* xml;
    std::vector<Einlesefehler> erwartet;
    std::vector<Eintrag> gespeichert;
  };
  const Fall faelle[] = {
      {"unknown leaf",
       "<A><Kz99>1</Kz99><E>2</E></A>",
       {{"elementImSchemaNichtDefiniert",
         "Das Element 'Kz99' ist im XML-Schema nicht definiert (XPath=/A/Kz99)."}},
       {{"/A/E", {1, 1}, "2"}}},
      {"unknown non-leaf with an unknown leaf: one report, for the leaf",
       "<A><Q>text<R>1</R></Q></A>",
       {{"elementImSchemaNichtDefiniert",
         "Das Element 'R' ist im XML-Schema nicht definiert (XPath=/A/Q/R)."}},
       {}},
      {"unknown attribute",
       "<A><D neu=\"1\"><Name>N</Name></D></A>",
       {{"attributImSchemaNichtDefiniert",
         "Das Attribut 'neu' ist im XML-Schema nicht definiert (XPath=/A/D/@neu)."}},
       {{"/A/D/Name", {1, 1, 1}, "N"}}},
      {"namespaced element shows without its namespace",
       "<A><n:E xmlns:n=\"urn:x\">1</n:E></A>",
       {{"elementImSchemaNichtDefiniert",
         "Das Element 'E' ist im XML-Schema nicht definiert (XPath=/A/E)."}},
       {}},
  };
  for (const Fall& fall : faelle) {
    Lauf lauf(true);
    // The recording logger keeps error lines only when this level is switched on.
    lauf.logger.errorAn = true;
    lauf.lies(k47dvTabelle(), fall.xml);
    EXPECT_EQ(lauf.fehler, fall.erwartet) << fall.beschreibung;
    EXPECT_EQ(lauf.daten.eintraege, fall.gespeichert) << fall.beschreibung;
    std::vector<std::string> texte;
    for (const Einlesefehler& f : fall.erwartet) texte.push_back(f.text);
    // Each entry of the error list must have one error line with the same text, in the same order.
    EXPECT_EQ(lauf.logger.texte("error"), texte) << fall.beschreibung;
  }
}

TEST(SXMLReader, IndexProblemsAreReportedAndTheValueIsStillStored) {
  // A context whose path names a level already set and a context that claims the field's
  // own level: the table is inconsistent, the reader says so per value.
  SXMLElementTabelle tabelle = k47dvTabelle();
  // Row 20 names the context /A/S for the element L, but the row of S above it has already set
  // that level. The value keeps 1, 1, 1, 1 and one report names the context.
  tabelle.push_back(sxmlZeile(20, "/{}:A/{}:S/{}:L", 'K', "/A/S", ""));
  tabelle.push_back(sxmlZeile(21, "/{}:A/{}:S/{}:L/{}:Kz", 'F', "", "/A/S/L/Kz"));
  // The context /A/P/Q has three steps, as many as the field /A/P/F, so it takes the index that
  // belongs to the field itself. The report then concerns the field, and the value is stored with
  // 1, 1, 1.
  tabelle.push_back(sxmlZeile(22, "/{}:A/{}:P", 'K', "/A/P/Q", ""));
  tabelle.push_back(sxmlZeile(23, "/{}:A/{}:P/{}:F", 'F', "", "/A/P/F"));
  Lauf lauf(true);
  lauf.lies(tabelle, "<A><S><L><Kz>1</Kz></L></S><P><F>2</F></P></A>");
  // The comparison is exact, including the two blanks in "das  Feld", which are part of the text.
  EXPECT_THAT(lauf.fehler,
              ElementsAre(Einlesefehler{"indexFuerKontextBereitsGesetzt",
                                        "Fehler bei der Ermittlung der Indices: Der Index fuer "
                                        "den Kontext /A/S wurde fuer das Feld /A/S/L/Kz bereits "
                                        "gesetzt (/{}:A/{}:S/{}:L/{}:Kz)."},
                          Einlesefehler{"indexFuerFeldBereitsGesetzt",
                                        "Fehler bei der Ermittlung der Indices: Der Index fuer "
                                        "das  Feld /A/P/F wurde bereits gesetzt "
                                        "(/{}:A/{}:P/{}:F)."}));
  EXPECT_THAT(lauf.daten.eintraege, ElementsAre(Eintrag{"/A/S/L/Kz", {1, 1, 1, 1}, "1"},
                                                Eintrag{"/A/P/F", {1, 1, 1}, "2"}));
}

// Here each field gets two numbers however deep it lies: the root's occurrence and that of one
// marked element, with 1 for whatever is absent.
TEST(SXMLReader, MziModeUsesRootAndRepeatedElementOccurrences) {
  struct Fall {
    const char* beschreibung;
    const char* xml;
    std::vector<Eintrag> erwartet;
    std::vector<std::string> codes;
  };
  // In the last case an empty Vordruck comes first so that the two candidates differ: the second
  // Vordruck counts 2 and its Unter counts 1. The expected 1, 2 shows that the outer element keeps
  // the index and the inner one is only reported. For Gruppe just the second occurrence is
  // reported, and its value is stored under the same 1, 1 as the first.
  const Fall faelle[] = {
      {"the MZI element's occurrence is the second index",
       "<M><Vordruck><Feld>a</Feld></Vordruck><Vordruck><Feld>b</Feld></Vordruck></M>",
       {{"/M/Vordruck/Feld", {1, 1}, "a"}, {"/M/Vordruck/Feld", {1, 2}, "b"}},
       {}},
      {"a repeated element that is neither root nor MZI is reported and still stored",
       "<M><Gruppe><Wert>1</Wert></Gruppe><Gruppe><Wert>2</Wert></Gruppe></M>",
       {{"/M/Gruppe/Wert", {1, 1}, "1"}, {"/M/Gruppe/Wert", {1, 1}, "2"}},
       {"elementWiederholungNichtErlaubt"}},
      {"no root and no MZI element on the path gives [1, 1]",
       "<Solo>s</Solo>",
       {{"/Solo", {1, 1}, "s"}},
       {}},
      {"a second MZI element on the path is reported",
       "<M><Vordruck/><Vordruck><Unter><X>x</X></Unter></Vordruck></M>",
       {{"/M/Vordruck/Unter/X", {1, 2}, "x"}},
       {"indexFuerMZIBereitsGesetzt"}},
  };
  for (const Fall& fall : faelle) {
    Lauf lauf(false);
    lauf.lies(mziTabelle(), fall.xml);
    EXPECT_EQ(lauf.daten.eintraege, fall.erwartet) << fall.beschreibung;
    EXPECT_EQ(lauf.fehlerCodes(), fall.codes) << fall.beschreibung;
  }
  Lauf lauf(false);
  // The first Gruppe is empty and still counts, so the only value in the document already belongs
  // to a second occurrence. This run checks the full text, where the cases above compare codes.
  lauf.lies(mziTabelle(), "<M><Gruppe/><Gruppe><Wert>2</Wert></Gruppe></M>");
  EXPECT_THAT(lauf.fehler,
              ElementsAre(Einlesefehler{"elementWiederholungNichtErlaubt",
                                        "Fehler bei der Ermittlung der Indices: Das XML-Element "
                                        "'/M/Gruppe' darf nicht mehrfach angegeben werden "
                                        "(Feld=/M/Gruppe/Wert)."}));
}

TEST(SXMLReader, MissingDatenAndMalformedXml) {
  Lauf lauf(true);
  XMLReaderErgebnis ohneDaten;
  try {
    // The targets are left unset on purpose of this check, and the call must end before the
    // payload is looked at. ADD_FAILURE catches a read that returns normally.
    SXMLReader(lauf.meta, k47dvTabelle()).read("<A/>", ohneDaten, &lauf.logger, lauf.fehler);
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Uebergebene XMLReaderErgebnis#Daten darf nicht NULL sein");
  }

  lauf.logger.errorAn = true;
  try {
    // The first E is complete and gets stored at its end tag; the second is still open when the
    // end tag of A arrives, so its value 2 is never stored.
    lauf.lies(k47dvTabelle(), "<A><E>1</E><E>2</A>");
    ADD_FAILURE() << "no exception";
  } catch (const XMLException& e) {
    const std::string prefix = "Fehler beim Parsen des S-XMLs: ";
    // Only the prefix is compared, because the rest is the parser's own wording; the size check
    // makes sure that some message follows it.
    EXPECT_EQ(std::string(e.what()).compare(0, prefix.size(), prefix), 0) << e.what();
    EXPECT_GT(std::string(e.what()).size(), prefix.size());
    EXPECT_EQ(e.getAnwendung(), "Anw");
    EXPECT_EQ(e.getVersion(), "1.0");
    EXPECT_EQ(e.getDatenart(), "DA");
  }
  // What was read before the failure stays; the parser's message was logged.
  EXPECT_THAT(lauf.daten.eintraege, ElementsAre(Eintrag{"/A/E", {1, 1}, "1"}));
  EXPECT_EQ(lauf.logger.texte("error").size(), 1u);

  // A data kind without version text still gives the exception.
  Lauf ohneVersion(true);
  // An empty value instead of a text must end up as an empty version in the exception and not
  // replace it with a failure of the lookup.
  ohneVersion.meta.daten.werte["AppVersion"] = boost::any();
  EXPECT_THROW(ohneVersion.lies(k47dvTabelle(), "<A>"), XMLException);
}

// Every allocation of a read fails once in turn: the read ends in std::bad_alloc (or, where no
// transcoder can be made, in the runtime error that says so), never in a verdict on the
// document, and the next payload on the thread, whose reader both payload readers share,
// reads as before.
TEST(SXMLReader, AnAllocationThatFailsRaisesBadAllocAndTheNextPayloadReadsAsBefore) {
  const SXMLElementTabelle tabelle = k47dvTabelle();
  const std::string xml = "<A version=\"201801\" art=\"UStVA\"><X>extra</X><E>1</E><E>2</E></A>";
  const std::vector<Eintrag> erwartet = {{"/A/E", {1, 1}, "1"}, {"/A/E", {1, 2}, "2"}};
  for (const bool neuerThread : {false, true}) {
    // Declared outside the lambdas because one fills it and the other inspects it after the read
    // has ended.
    std::unique_ptr<Lauf> lauf;
    auto lies = [&] {
      // Creating the Lauf allocates too. If that is the allocation that fails, the pointer still
      // refers to the run before, which is why the results are not inspected when an exception
      // ended the run.
      lauf = std::make_unique<Lauf>(true);
      lauf->lies(tabelle, xml);
    };
    std::size_t badAlloc = 0;
    const std::size_t laeufe = ivra::testutil::failEachAllocationOnce(
        lies,
        [&](std::size_t n, std::exception_ptr ende) {
          const std::string wo = "allocation " + std::to_string(n);
          if (ende) {
            if (endeteMitBadAlloc(ende, wo)) ++badAlloc;
          } else {
            // A run may also finish although an allocation failed on the way; then its result must
            // be complete, not merely free of exceptions.
            EXPECT_EQ(lauf->daten.eintraege, erwartet) << wo;
          }
          // The same payload is read again right after the failed run, which shows whether that
          // run left anything behind that disturbs the next one.
          lies();
          EXPECT_EQ(lauf->daten.eintraege, erwartet) << "after " << wo;
          EXPECT_THAT(lauf->fehler, IsEmpty()) << "after " << wo;
        },
        neuerThread);
    EXPECT_EQ(lauf->daten.eintraege, erwartet);
    // Guards against a test that passes while hardly any failure surfaces as std::bad_alloc. With
    // no more than one run the half is 0, so at least one such ending is still required.
    EXPECT_GT(badAlloc, laeufe / 2);
  }
}

TEST(SXMLReader, NestingUpToTheBoundReadsBeyondItFailsAtOnce) {
  // The root A, then G elements down to the given depth; none but A is in the table.
  const auto verschachtelt = [](std::size_t tiefe) {
    // The depth includes the root, so the loops start at 1: depth 3 gives A with two nested G
    // around the text, depth 1 just A.
    std::string xml = "<A>";
    for (std::size_t i = 1; i < tiefe; ++i) xml += "<G>";
    xml += "1";
    for (std::size_t i = 1; i < tiefe; ++i) xml += "</G>";
    return xml + "</A>";
  };
  {
    Lauf lauf(true);
    // The bound itself is still allowed, so this read must not throw.
    lauf.lies(k47dvTabelle(), verschachtelt(kMaxVerschachtelungstiefe));
    // Every G is reported as unknown once, the innermost when its text ends.
    ASSERT_FALSE(lauf.fehler.empty());
    // The assertion before this line has to stop the test on an empty list, since front() on an
    // empty vector is undefined.
    EXPECT_EQ(lauf.fehler.front().code, "elementImSchemaNichtDefiniert");
  }
  // The number is written out in the text, so a change of kMaxVerschachtelungstiefe needs a change
  // here as well.
  const std::string meldung =
      "Das Dokument ist tiefer als 256 Ebenen verschachtelt und wird nicht gelesen";
  // One level too many checks the exact border; the far deeper document checks that the parse
  // stops early instead of following the nesting down.
  for (std::size_t tiefe : {kMaxVerschachtelungstiefe + 1, std::size_t{200000}}) {
    Lauf lauf(true);
    lauf.logger.errorAn = true;
    try {
      lauf.lies(k47dvTabelle(), verschachtelt(tiefe));
      ADD_FAILURE() << "no exception at depth " << tiefe;
    } catch (const XMLException& e) {
      EXPECT_EQ(std::string(e.what()), "Fehler beim Parsen des S-XMLs: " + meldung) << tiefe;
    }
    // The logged line is the bare message, once; the prefix belongs to the exception alone.
    EXPECT_THAT(lauf.logger.texte("error"), ElementsAre(meldung)) << tiefe;
    // The parse ends on the way down, before an innermost element could be reported as unknown.
    EXPECT_THAT(lauf.fehler, IsEmpty()) << tiefe;
  }
}

// Field values must not reach the log at info, warning or error level. The unknown Kz99 is there
// to provoke an error line in a document that also carries values.
TEST(SXMLReader, LogsValuesOnlyAtDebugLevel) {
  const std::string xml = "<A><D><Name>Geheimwert</Name></D><Kz99>Wert99</Kz99></A>";
  Lauf leise(true);
  leise.logger.warnAn = leise.logger.errorAn = leise.logger.infoAn = true;
  leise.lies(k47dvTabelle(), xml);
  // Exactly one line, the report on Kz99, has to exist; without it the loop below would check
  // nothing and still pass.
  ASSERT_EQ(leise.logger.zeilen.size(), 1u);
  for (const AufzeichnenderLogger::Zeile& z : leise.logger.zeilen) {
    EXPECT_EQ(z.text.find("Geheimwert"), std::string::npos) << z.text;
    EXPECT_EQ(z.text.find("Wert99"), std::string::npos) << z.text;
  }

  Lauf laut(true);
  laut.logger.debugAn = true;
  laut.lies(k47dvTabelle(), xml);
  // With only debug switched on, the report on Kz99 is absent. Its value shows up in the payload
  // line but gets no line of its own, because it is not stored as a field.
  EXPECT_THAT(laut.logger.texte("debug"),
              ElementsAre("Nutzdaten: " + xml,
                          "Fuege Feld '/A/D/Name' mit Indices [ 1 1 1 ] und Wert 'Geheimwert' "
                          "hinzu."));
}

// The file really exists and holds a recognisable word, so finding that word in a result would
// prove that the parser opened it.
TEST(SXMLReader, DoctypeWithExternalEntityOpensNothing) {
  const ivra::testutil::TempFolder ordner("sxml_reader");
  const std::string datei = ordner.file("geheim.txt");
  { std::ofstream(datei) << "GEHEIM"; }
  // The first document pulls the file in as an entity inside a field value, the second names it as
  // the external part of the document type.
  const std::string faelle[] = {
      "<!DOCTYPE A [<!ENTITY g SYSTEM \"file://" + datei + "\">]><A><E>&g;</E></A>",
      "<!DOCTYPE A SYSTEM \"file://" + datei + "\"><A><E>x</E></A>",
  };
  for (const std::string& xml : faelle) {
    Lauf lauf(true);
    try {
      lauf.lies(k47dvTabelle(), xml);
    } catch (const XMLException&) {
      // Refusing the document is as good as ignoring the entity.
    }
    // This runs after a refusal too, because values stored before the exception remain in the
    // list.
    for (const Eintrag& e : lauf.daten.eintraege) {
      EXPECT_EQ(e.wert.find("GEHEIM"), std::string::npos) << xml;
    }
    for (const AufzeichnenderLogger::Zeile& z : lauf.logger.zeilen) {
      EXPECT_EQ(z.text.find("GEHEIM"), std::string::npos) << xml;
    }
  }
}

// Pins the codes and prefixes literally, since the codes end up in the error entries that callers
// receive.
TEST(SXMLFehlerInformation, KeysAndPrefixes) {
  // The blank at the end is needed because the message is appended directly. The two schema
  // reports have an empty prefix, so their texts start with the message itself.
  const std::string index = "Fehler bei der Ermittlung der Indices: ";
  const struct {
    const SXMLFehlerInformation& info;
    const char* key;
    std::string prefix;
  } faelle[] = {
      {SXMLFehlerInformation::kAttributImSchemaNichtDefiniert, "attributImSchemaNichtDefiniert",
       ""},
      {SXMLFehlerInformation::kElementImSchemaNichtDefiniert, "elementImSchemaNichtDefiniert", ""},
      {SXMLFehlerInformation::kElementWiederholungNichtErlaubt, "elementWiederholungNichtErlaubt",
       index},
      {SXMLFehlerInformation::kIndexFuerFeldBereitsGesetzt, "indexFuerFeldBereitsGesetzt", index},
      {SXMLFehlerInformation::kIndexFuerKontextBereitsGesetzt, "indexFuerKontextBereitsGesetzt",
       index},
      {SXMLFehlerInformation::kIndexFuerMZIBereitsGesetzt, "indexFuerMZIBereitsGesetzt", index},
      {SXMLFehlerInformation::kIndexFuerVordruckBereitsGesetzt, "indexFuerVordruckBereitsGesetzt",
       index},
      {SXMLFehlerInformation::kNichtAlleIndicesGesetzt, "nichtAlleIndicesGesetzt", index},
  };
  for (const auto& fall : faelle) {
    // Both checks compare characters, not pointers: STREQ does so by itself, and the std::string
    // on the expected side of the prefix makes EXPECT_EQ do the same.
    EXPECT_STREQ(fall.info.key, fall.key);
    EXPECT_EQ(fall.info.textPrefix, fall.prefix) << fall.key;
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
