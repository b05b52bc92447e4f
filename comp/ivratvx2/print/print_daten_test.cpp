/*
 * Wraps small blocks of form values in PrintDaten, together with hand-made meta data, and checks
 * what the wrapper changes and answers. GruppenMeta and gruppenBlock serve the tests of the
 * constructor, which re-ranks repeated groups inside the block it is given; druckfolge reads the
 * result back from that block. LookupFixture serves the lookup tests, and its empty container list
 * leaves the identifiers as entered. Host, meta data and block have to be complete before
 * PrintDaten is built, since construction already reads and logs. The last two tests check free
 * helpers for Base64 lengths and short random codes.
 */
#include "comp/ivratvx2/print/print_daten.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/print/print_testutil.h"
#include "digest/random_code_generator.h"
#include "host/print2/base_object.h"
#include "host/stand_in_host.h"
#include "rules/meta/formal_ungueltig_exception.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;
using test::TestValidator;
using zelvarrules_52_0::AttrappeMetaContainer;
using zelvarrules_52_0::AttrappeMetaDatenart;
using zelvarrules_52_0::AttrappeMetaFeld;
using zelvarrules_52_0::IMetaContainer;
using zelvarrules_52_0::IMetaFeld;

using ContainerListe = std::vector<const IMetaContainer*>;
using FelderListe = std::vector<const IMetaFeld*>;

// An identifier for these fields carries one index per path step: {1, 2, 1} is /A instance 1, its
// group G instance 2, and the first field there.
const char kNr[] = "/A/G/Nr";
const char kWert[] = "/A/G/Wert";

// A data kind with the container /A holding the repeated group /A/G, whose index field is
// /A/G/Nr; the group also holds /A/G/Wert.
struct GruppenMeta {
  // Containers, field maps and the validator point at members of this object, so it has to stay
  // where it was built and outlive the PrintDaten made from it.
  explicit GruppenMeta(const std::string& nrTyp) {
    test::beschreibe(nr, kNr, nrTyp);
    test::beschreibe(wert, kWert, "String");
    a.daten.werte["PfadName"] = std::string("/A");
    // Stores the list's address, not a copy, so a test can still change indexFelder until the
    // print data are built. The cast settles the stored type, as boost::any gives a value back
    // only under the exact type put in.
    a.daten.werte["IndexFields"] = static_cast<const FelderListe*>(&keineIndexFelder);
    a.daten.werte["ContainerListe"] = ContainerListe{&g};
    g.daten.werte["PfadName"] = std::string("/A/G");
    g.daten.werte["IndexFields"] = static_cast<const FelderListe*>(&indexFelder);
    g.daten.werte["ContainerListe"] = ContainerListe{};
    datenart.daten.werte["ContainerListe"] = ContainerListe{&a};
    datenart.daten.werte["K47DV"] = true;
    // The containers can be reached in two ways, through the nested ContainerListe values and by
    // path through this map. A test can cut one way and leave the other.
    datenart.container = {{"/A", &a}, {"/A/G", &g}};
    datenart.felder = {{kNr, &nr}, {kWert, &wert}};
  }

  // nr stands before indexFelder and datenart before validator, because members are built in
  // declaration order and the later ones are given the earlier ones' addresses.
  AttrappeMetaFeld nr;
  AttrappeMetaFeld wert;
  FelderListe keineIndexFelder;
  FelderListe indexFelder{&nr};
  AttrappeMetaContainer a;
  AttrappeMetaContainer g;
  AttrappeMetaDatenart datenart;
  TestValidator validator{&datenart};
};

// Instance k of the group: the index value (none for nullptr) and the group's value.
struct Instanz {
  const char* nr;
  const char* wert;
};

// k also moves on for an instance without an index value: "10", none, "7" gives group values at
// instances 1, 2 and 3, but index values at 1 and 3 alone.
std::unique_ptr<TVXDaten> gruppenBlock(const std::vector<Instanz>& instanzen) {
  auto block = std::make_unique<TVXDaten>("/Basis");
  int k = 1;
  for (const Instanz& i : instanzen) {
    if (i.nr != nullptr) block->addWert(TVXIdentifier(kNr, {1, k, 1}), i.nr);
    block->addWert(TVXIdentifier(kWert, {1, k, 1}), i.wert);
    ++k;
  }
  return block;
}

// The group's values in print order, as "context index=value".
std::vector<std::string> druckfolge(const TVXDaten& block, const std::string& pfad) {
  std::vector<std::string> folge;
  for (const auto& eintrag : block.getWerte()) {
    if (eintrag.identifier.getName() != pfad) continue;
    // at(1) is the group's own index, the second path step: value a at {1, 3, 1} becomes "3=a".
    folge.push_back(std::to_string(eintrag.identifier.getIndices().at(1)) + "=" +
                    std::string(eintrag.wert));
  }
  return folge;
}

// The new group index comes from the rank of the index value. In the first case 10, 2 and 7 stand
// at instances 1, 2 and 3 and sort to 2, 7, 10, so b moves to 1, c to 2 and a to 3. Compared as
// text, 10 would come first.
TEST(PrintDatenTest, RepeatedGroupsAreOrderedByTheirIndexField) {
  struct Fall {
    const char* zeigt;
    const char* nrTyp;
    std::vector<std::string> enumeration;
    std::vector<Instanz> instanzen;
    std::vector<std::string> erwartet;
  };
  // Ranks can leave gaps. Two fives share rank 1 and the seven gets 3, since two entries precede
  // it. In the enumeration x, y the value y keeps position 2 although x does not occur, and the
  // unknown q lands behind it at 3.
  const Fall kFaelle[] = {
      {"numbers rank by value, not by text",
       "Zahl",
       {},
       {{"10", "a"}, {"2", "b"}, {"7", "c"}},
       {"1=b", "2=c", "3=a"}},
      {"texts rank bytewise",
       "String",
       {},
       {{"b", "a"}, {"a", "b"}, {"c", "c"}},
       {"1=b", "2=a", "3=c"}},
      {"an enumeration ranks by its own order",
       "Enumeration",
       {"z", "x", "y"},
       {{"x", "a"}, {"y", "b"}, {"z", "c"}},
       {"1=c", "2=a", "3=b"}},
      // Equal index values meet on one identifier: the entry first in map order stays. The
      // UStVA form has no index fields, so this cannot happen there.
      {"equal values keep the first",
       "Zahl",
       {},
       {{"5", "a"}, {"5", "b"}, {"7", "c"}},
       {"1=a", "3=c"}},
      {"a value outside the enumeration goes behind the ranked ones",
       "Enumeration",
       {"x", "y"},
       {{"q", "a"}, {"y", "b"}},
       {"2=b", "3=a"}},
  };
  for (const Fall& f : kFaelle) {
    // A fresh host per case keeps the log lines apart. The scope object is declared after it and
    // so is destroyed first, while the host still exists.
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    GruppenMeta meta(f.nrTyp);
    if (!f.enumeration.empty()) meta.nr.daten.werte["EnumerationWerte"] = f.enumeration;
    auto block = gruppenBlock(f.instanzen);
    // Construction alone does the ranking; the result is read from the block, not from daten.
    PrintDaten daten(block.get(), 0, 1, &meta.validator, nullptr, "x.pdf", nullptr);
    EXPECT_EQ(druckfolge(*block, kWert), f.erwartet) << f.zeigt;
  }
}

// A default is written into the block as an index entry before sorting: 10, 4, 7 become 4, 7, 10,
// so b comes first. Without one the instance keeps no index entry and goes behind the ranked ones,
// to 4 and not 3: the last rank 2 plus its old index 2.
TEST(PrintDatenTest, MissingIndexValuesTakeTheDefaultBeforeTheyAreRanked) {
  struct Fall {
    const char* zeigt;
    const char* vorgabe;
    std::vector<std::string> erwartetWert;
    std::vector<std::string> erwartetNr;
  };
  const Fall kFaelle[] = {
      {"the default is inserted and ranked", "4", {"1=b", "2=c", "3=a"}, {"1=4", "2=7", "3=10"}},
      {"without a default the instance goes behind",
       nullptr,
       {"1=c", "2=a", "4=b"},
       {"1=7", "2=10"}},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    GruppenMeta meta("Zahl");
    if (f.vorgabe != nullptr) meta.nr.daten.werte["SValue"] = std::string(f.vorgabe);
    auto block = gruppenBlock({{"10", "a"}, {nullptr, "b"}, {"7", "c"}});
    PrintDaten daten(block.get(), 0, 1, &meta.validator, nullptr, "x.pdf", nullptr);
    EXPECT_EQ(druckfolge(*block, kWert), f.erwartetWert) << f.zeigt;
    EXPECT_EQ(druckfolge(*block, kNr), f.erwartetNr) << f.zeigt;
  }
}

// The mapping names a position in the identifier's index list, counted from 0, so 1 is the group
// in {1, k, 1}. An index value wins over that position: "5" gives record 5 although the group's
// new index is 2.
TEST(PrintDatenTest, DatensatzIndexFollowsTheHierarchyMapping) {
  struct Fall {
    const char* zeigt;
    boost::any mapping;
    const char* nrTyp;
    const char* nr;
    int erwartet;
  };
  // In the second case "1" is ranked 1 and the instance without a value goes to 1 + 2 = 3. That
  // new index is expected, not the old 2.
  const Fall kFaelle[] = {
      {"the index value itself", 1, "Zahl", "5", 5},
      {"no index value: the re-ranked index at the mapped position", 1, "Zahl", nullptr, 3},
      {"an index value that is no number", 1, "String", "b", kKeinDatensatz},
      {"a negative mapping", -1, "Zahl", "3", kKeinDatensatz},
      {"no mapping", boost::any(), "Zahl", "3", kKeinDatensatz},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    GruppenMeta meta(f.nrTyp);
    if (!f.mapping.empty()) meta.wert.daten.werte["HierarchyLevel4UsbMapping"] = f.mapping;
    // A first instance with a ranked value, so that the second one has something to follow.
    auto block = gruppenBlock({{"1", "erste"}, {f.nr, "zweite"}});
    PrintDaten daten(block.get(), 0, 1, &meta.validator, nullptr, "x.pdf", nullptr);
    // Stays 99 if no entry "zweite" is left in the block, so a lost entry is visible in the
    // failure text.
    int datensatz = 99;
    for (const auto& eintrag : block->getWerte()) {
      if (eintrag.wert == "zweite") datensatz = eintrag.identifier.getDatensatzIndex();
    }
    EXPECT_EQ(datensatz, f.erwartet) << f.zeigt;
  }
}

// Reference ids are keyed by identifier and have to follow their value. 10 and 2 change places: a
// moves from {1, 1, 1} to {1, 2, 1} and takes ref-a along. The old identifier now belongs to b,
// which had no id, so the answer there is empty.
TEST(PrintDatenTest, ReferenceIdsMoveToTheNewIdentifiers) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  GruppenMeta meta("Zahl");
  auto block = gruppenBlock({{"10", "a"}, {"2", "b"}});
  // Has to be set before construction, because the constructor moves the ids.
  block->getRabeDaten().setRabeId("R1");
  block->getRabeDaten().setReferenzId(TVXIdentifier(kWert, {1, 1, 1}), "ref-a");
  PrintDaten daten(block.get(), 0, 1, &meta.validator, nullptr, "x.pdf", nullptr);
  const TVXIdentifier neu(kWert, {1, 2, 1});
  const TVXIdentifier alt(kWert, {1, 1, 1});
  EXPECT_EQ(daten.getReferenzId(neu), "ref-a");
  EXPECT_EQ(daten.getReferenzId(alt), "");
  EXPECT_EQ(block->getRabeDaten().getRabeId(), "R1");
  EXPECT_TRUE(daten.hasRabeDaten());
}

// Ranking needs both index fields and a validator; without either, the order 10, 2 stays. K47DV is
// true in the meta data, yet reads as false when there is no validator to get them from.
TEST(PrintDatenTest, MetaDataWithoutIndexFieldsOrWithoutValidatorLeaveTheBlockAlone) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  GruppenMeta meta("Zahl");
  meta.indexFelder.clear();
  auto block = gruppenBlock({{"10", "a"}, {"2", "b"}});
  // A copy by value, since a construction that ranks would change the block in place.
  const TVXDaten::Werte vorher = block->getWerte();
  PrintDaten ohneIndexFelder(block.get(), 0, 1, &meta.validator, nullptr, "x.pdf", nullptr);
  EXPECT_EQ(block->getWerte(), vorher);
  PrintDaten ohneValidator(block.get(), 0, 1, nullptr, nullptr, "x.pdf", nullptr);
  EXPECT_EQ(block->getWerte(), vorher);
  EXPECT_FALSE(ohneValidator.isK47DV());
}

// Three gaps, one log line each: a null at position 0 of the top list, a null in the list of /A,
// and /A/G, which is listed but not found by path. The walk goes on after each null, otherwise the
// later lines would be missing. The group stays unranked, 10 before 2.
TEST(PrintDatenTest, NullContainersAreLoggedAndSkipped) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  GruppenMeta meta("Zahl");
  meta.datenart.daten.werte["ContainerListe"] = ContainerListe{nullptr, &meta.a};
  meta.a.daten.werte["ContainerListe"] = ContainerListe{nullptr, &meta.g};
  meta.datenart.container.erase("/A/G");
  auto block = gruppenBlock({{"10", "a"}, {"2", "b"}});
  const TVXDaten::Werte vorher = block->getWerte();
  PrintDaten daten(block.get(), 0, 1, &meta.validator, nullptr, "x.pdf", nullptr);
  EXPECT_EQ(
      host.logger().lines(),
      (std::vector<LogLine>{{4, "Unerwarteter Fehler: MetaContainer[0] ist NULL."},
                            {4, "Unerwarteter Fehler: MetaContainer in Kontext /A ist NULL."},
                            {4, "Unerwarteter Fehler: MetaContainer für Kontext /A/G ist NULL."}}));
  EXPECT_EQ(block->getWerte(), vorher);
}

// An index of type "Zahl" is converted for ranking, and text that is no number ends the
// constructor, whereas a missing value just goes behind. The exception derives from
// std::exception, which the print loop catches per block.
TEST(PrintDatenTest, ANumberIndexFieldWithTextFailsTheConstruction) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  GruppenMeta meta("Zahl");
  auto block = gruppenBlock({{"10", "a"}, {"x", "b"}});
  EXPECT_THROW(PrintDaten(block.get(), 0, 1, &meta.validator, nullptr, "x.pdf", nullptr),
               boost::bad_lexical_cast);
}

// A described field whose display conversion refuses the key "99".
class EnumerationsFeld : public AttrappeMetaFeld {
 public:
  // The prefix tells how the caller asked: "Anzeige " needs display information with
  // KonvertiereEnumerationen set to "j" and zu set. Other calls give "roh ", so a wrong call shows
  // in the expected text.
  std::string konvertiere(const std::string& wert,
                          const zelvarrules_52_0::DarstellungsInformation* darstellung, bool zu,
                          const zelvarrules_52_0::IDefdatenSteuernummer*) const override {
    if (wert == "99") throw zelvarrules_52_0::FormalUngueltigException("unbekannt");
    // The parentheses are needed: + binds tighter than ?:, so without them wert would be added to
    // the second text alone.
    return (darstellung != nullptr && darstellung->get("KonvertiereEnumerationen") == "j" && zu
                ? "Anzeige "
                : "roh ") +
           wert;
  }
};

// Field lookups of a form whose meta data describe three fields.
struct LookupFixture {
  // What a field lacks matters as much as what it has: /A/Text has no decimal places and no
  // format, and tests ask for both.
  LookupFixture() {
    test::beschreibe(zahl, "/A/Zahl", "Zahl");
    zahl.daten.werte["Nachkommastellen"] = 2;
    zahl.daten.werte["Format"] = std::string("ha/a/m");
    zahl.daten.werte["Sonderdruck"] = std::string("S");
    test::beschreibe(text, "/A/Text", "String");
    test::beschreibe(monat, "/A/Monat", "Enumeration");
    test::beschreibe(index, "/A/G/Nr", "Zahl");
    test::beschreibe(mitIndex, "/A/G/Kz", "String");
    mitIndex.daten.werte["IndexFieldRequired4SbKzQuery"] = static_cast<const IMetaFeld*>(&index);
    test::beschreibe(ohneIndex, "/A/Kz", "String");
    // Declared for every field; a null pointer names no index field.
    ohneIndex.daten.werte["IndexFieldRequired4SbKzQuery"] = static_cast<const IMetaFeld*>(nullptr);
    // No containers means no groups to rank, so instance 2 of /A/G below keeps its index although
    // there is no instance 1.
    datenart.daten.werte["ContainerListe"] = ContainerListe{};
    datenart.daten.werte["K47DV"] = true;
    // The last entry files /A/Zahl a second time under the short id "Zahl", which getPfadName
    // resolves to the full path.
    datenart.felder = {{"/A/Zahl", &zahl},  {"/A/Text", &text},     {"/A/Monat", &monat},
                       {"/A/G/Nr", &index}, {"/A/G/Kz", &mitIndex}, {"/A/Kz", &ohneIndex},
                       {"Zahl", &zahl}};
    // The index value exists at group instance 2 alone, /A/B/C has three steps but no meta data,
    // and the debug entry's name has no path steps.
    block.addWert(TVXIdentifier("/A/G/Nr", {1, 2, 1}), "7");
    block.addWert(TVXIdentifier("/A/G/Kz", {1, 2, 1}), "k");
    block.addWert(TVXIdentifier("/A/Text", {1, 1}), "t");
    block.addWert(TVXIdentifier("/A/B/C", {1, 1, 1}), "c");
    block.addWert(TVXIdentifier("/A/Zahl", {1, 1}), "12");
    block.addWert(TVXIdentifier("IvraPrintDebugVariable.1", {1}), "debug");
  }

  AttrappeMetaFeld zahl;
  AttrappeMetaFeld text;
  EnumerationsFeld monat;
  AttrappeMetaFeld index;
  test::SbKzMetaFeld mitIndex;
  test::SbKzMetaFeld ohneIndex;
  AttrappeMetaDatenart datenart;
  TestValidator validator{&datenart};
  TVXDaten block{"/Basis"};
};

// A described field without the attribute differs from a field that is not described: decimal
// places are -1 for /A/Text but 0 for /A/Fremd.
TEST(PrintDatenTest, FieldMetaLookups) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  LookupFixture f;
  PrintDaten daten(&f.block, 2, 3, &f.validator, nullptr, "C:\\out\\a.pdf", nullptr);
  const TVXIdentifier zahl("/A/Zahl", {1, 1});
  const TVXIdentifier text("/A/Text", {1, 1});
  EXPECT_EQ(daten.getNachkommastellen(zahl), 2);
  EXPECT_EQ(daten.getNachkommastellen(text), -1);
  EXPECT_EQ(daten.getFormat(zahl), "ha/a/m");
  EXPECT_EQ(daten.getFormat(text), "");
  EXPECT_EQ(daten.getSonderdruck(zahl), "S");
  EXPECT_EQ(daten.getFeldtyp(text), "String");
  EXPECT_EQ(daten.getWert(text), "t");
  EXPECT_EQ(daten.getPfad(text), "/Basis/A[1]/Text[1]");
  // Checked before the unknown fields are asked: a missing attribute of a described field is no
  // reason for a log line.
  EXPECT_TRUE(host.logger().lines().empty());

  const TVXIdentifier fremd("/A/Fremd", {1, 1});
  const TVXIdentifier intern("X_intern", {1});
  // Each failed lookup logs anew, so two questions about /A/Fremd give two equal lines. X_intern,
  // a name without a path, also gets 0 but no line.
  EXPECT_EQ(daten.getNachkommastellen(fremd), 0);
  EXPECT_EQ(daten.getFeldtyp(fremd), "");
  EXPECT_EQ(daten.getNachkommastellen(intern), 0);
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{{3, "Meta-Informationen zum Feld /A/Fremd nicht gefunden"},
                                  {3, "Meta-Informationen zum Feld /A/Fremd nicht gefunden"}}));

  EXPECT_EQ(daten.getNutzdatenblockIndex(), 2);
  EXPECT_EQ(daten.getNutzdatenblockAnzahl(), 3);
  EXPECT_EQ(daten.getDateiname(), "C:\\out\\a.pdf");
  EXPECT_EQ(daten.getNutzdatenblock(), &f.block);
  EXPECT_FALSE(daten.reserved1());
  EXPECT_FALSE(daten.reserved2());
  EXPECT_FALSE(daten.hasRabeDaten());
}

// The index field is looked up with the asking field's own indices: /A/G/Kz at {1, 2, 1} finds the
// 7 of /A/G/Nr at {1, 2, 1}. When no value is found the query still answers, with nothing after
// the prefix.
TEST(PrintDatenTest, SbKzLooksTheIndexValueUpOnlyForANamedIndexField) {
  struct Fall {
    const char* zeigt;
    TVXIdentifier identifier;
    std::string text;
    std::string sb;
  };
  const Fall kFaelle[] = {
      {"index field named: its value in the field's context", TVXIdentifier("/A/G/Kz", {1, 2, 1}),
       "text:7", "sb:7"},
      {"another context: no value there", TVXIdentifier("/A/G/Kz", {1, 1, 1}), "text:", "sb:"},
      {"fewer indices than the index field needs", TVXIdentifier("/A/G/Kz", {1}), "text:", "sb:"},
      {"the key holds a null pointer", TVXIdentifier("/A/Kz", {1, 1}), "text:", "sb:"},
  };
  for (const Fall& fall : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    LookupFixture f;
    PrintDaten daten(&f.block, 0, 1, &f.validator, nullptr, "x.pdf", nullptr);
    EXPECT_EQ(daten.getSbKzText(fall.identifier), fall.text) << fall.zeigt;
    EXPECT_EQ(daten.getSbKz(fall.identifier), fall.sb) << fall.zeigt;
    // With the print status set, both texts are empty whatever the index value. Clearing it brings
    // the answer back, so the empty result must not be cached.
    daten.setPrintStatus(true);
    EXPECT_EQ(daten.getSbKzText(fall.identifier), "") << fall.zeigt;
    EXPECT_EQ(daten.getSbKz(fall.identifier), "") << fall.zeigt;
    daten.setPrintStatus(false);
    EXPECT_EQ(daten.getSbKzText(fall.identifier), fall.text) << fall.zeigt;
  }
}

// Without a display text the raw value comes back, and the log line tells why: an undefined key, a
// field whose conversion gives no result, or a field without meta data.
TEST(PrintDatenTest, DisplayValuesOfEnumerations) {
  struct Fall {
    const char* feld;
    const char* wert;
    const char* erwartet;
    std::vector<LogLine> zeilen;
  };
  const Fall kFaelle[] = {
      {"/A/Monat", "01", "Anzeige 01", {}},
      {"/A/Monat", "99", "99", {{3, "Schluesselwert '99' ist fuer /A/Monat nicht definiert"}}},
      {"/A/Text",
       "t",
       "t",
       {{2, "Oberflaechenwert konnte nicht bestimmt werden, Feldname: /A/Text"}}},
      {"/A/Fremd", "f", "f", {{3, "Meta-Informationen zum Feld /A/Fremd nicht gefunden"}}},
  };
  for (const Fall& fall : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    LookupFixture f;
    PrintDaten daten(&f.block, 0, 1, &f.validator, nullptr, "x.pdf", nullptr);
    EXPECT_EQ(daten.getOberflaechenwert(fall.feld, fall.wert), fall.erwartet) << fall.wert;
    EXPECT_EQ(host.logger().lines(), fall.zeilen) << fall.wert;
  }
}

// The lookup uses index 1 at each step. With K47DV the number of indices follows the path; without
// it there are two, so /A/Text is still found at {1, 1} but /A/B/C, stored at {1, 1, 1}, is not.
TEST(PrintDatenTest, FirstInstancesOfFieldPaths) {
  struct Fall {
    const char* zeigt;
    bool k47dv;
    const char* pfad;
    bool vorhanden;
    // Identifiers the iterator yields, the field itself included: 1, 3 and 6 for fields stored
    // with one, two and three indices.
    std::size_t restlaenge;
  };
  const Fall kFaelle[] = {
      {"one index per step", true, "/A/Text", true, 3},
      {"one index per step, three steps", true, "/A/B/C", true, 6},
      {"two indices without K47DV", false, "/A/Text", true, 3},
      {"two indices without K47DV, three steps", false, "/A/B/C", false, 0},
      {"a debug field without steps", true, "IvraPrintDebugVariable.1", true, 1},
      {"a missing field", true, "/A/Fehlt", false, 0},
  };
  for (const Fall& fall : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    LookupFixture f;
    f.datenart.daten.werte["K47DV"] = fall.k47dv;
    PrintDaten daten(&f.block, 0, 1, &f.validator, nullptr, "x.pdf", nullptr);
    EXPECT_EQ(daten.existsFeld(fall.pfad), fall.vorhanden) << fall.zeigt;
    std::shared_ptr<plugin2::iface::IPrintDatenIterator> iterator;
    // An ASSERT, because the iterator is dereferenced below when the field exists.
    ASSERT_EQ(daten.getFeldIterator(fall.pfad, iterator), fall.vorhanden) << fall.zeigt;
    if (!fall.vorhanden) {
      EXPECT_EQ(iterator, nullptr) << fall.zeigt;
      continue;
    }
    EXPECT_EQ(iterator->getPrintIdentifier()->getName(), fall.pfad) << fall.zeigt;
    std::size_t n = 0;
    for (; iterator->hasNext(); iterator->next()) ++n;
    EXPECT_EQ(n, fall.restlaenge) << fall.zeigt;
  }
}

// Keeps raw pointers past the iterator's life, so the identifiers have to belong to something that
// lasts longer, here at least until daten ends. A second iterator over the same path yields the
// same address first.
TEST(PrintDatenTest, AFieldIteratorsIdentifiersOutliveTheStepAndTheIterator) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  LookupFixture f;
  f.datenart.daten.werte["K47DV"] = true;
  PrintDaten daten(&f.block, 0, 1, &f.validator, nullptr, "x.pdf", nullptr);
  std::vector<const plugin2::iface::IPrintIdentifier*> gehalten;
  std::vector<std::string> namen;
  {
    std::shared_ptr<plugin2::iface::IPrintDatenIterator> iterator;
    ASSERT_TRUE(daten.getFeldIterator("/A/Text", iterator));
    for (; iterator->hasNext(); iterator->next()) {
      gehalten.push_back(iterator->getPrintIdentifier());
      namen.push_back(gehalten.back()->getName());
    }
  }
  ASSERT_EQ(gehalten.size(), 3u);
  std::shared_ptr<plugin2::iface::IPrintDatenIterator> zweiter;
  ASSERT_TRUE(daten.getFeldIterator("/A/Text", zweiter));
  EXPECT_EQ(zweiter->getPrintIdentifier(), gehalten[0]);
  for (std::size_t i = 0; i < gehalten.size(); ++i) {
    EXPECT_EQ(gehalten[i]->getName(), namen[i]) << i;
  }
  // Shows that the steps carry different names; with equal ones, an identifier overwritten by the
  // next step would go unnoticed above.
  EXPECT_NE(namen[0], namen[1]);
}

// An id leads through the meta data to a path and from there to the value: "Zahl" to /A/Zahl to
// "12". A described field without an entry gives an empty text, while an unknown id raises the
// abort exception.
TEST(PrintDatenTest, UniqueValueOfAFieldId) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  LookupFixture f;
  PrintDaten daten(&f.block, 0, 1, &f.validator, nullptr, "x.pdf", nullptr);
  std::string pfad;
  EXPECT_TRUE(daten.getPfadName("Zahl", pfad));
  EXPECT_EQ(pfad, "/A/Zahl");
  EXPECT_EQ(daten.getEindeutigerWert("Zahl"), "12");
  EXPECT_EQ(daten.getEindeutigerWert("/A/Monat"), "");
  EXPECT_FALSE(daten.getPfadName("Unbekannt", pfad));
  try {
    daten.getEindeutigerWert("Unbekannt");
    // Reached only if nothing was thrown; without it the test would pass in that case.
    ADD_FAILURE() << "no exception";
  } catch (const print2::AbortPrintException& e) {
    EXPECT_EQ(e.getMessage(),
              "Feld \"Unbekannt\" ist nicht in Daten vorhanden oder ist nicht eindeutig.");
    EXPECT_EQ(e.getSourceFile(), "comp/ivratvx2/print/PrintDaten");
    EXPECT_EQ(e.getLine(), 768);
  }
}

// Uses the form's real validator. Kz83 has four path steps and is stored with four indices, so
// finding it depends on K47DV being true. Debug names match exactly: .1 is there, .2 is not.
TEST(PrintDatenTest, TheUStVAFormLeavesItsBlocksAloneAndFindsDebugFields) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  TVXDaten block("/Basis");
  const std::string kz83 = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz83";
  block.addWert(TVXIdentifier(kz83, {1, 1, 1, 1}), "123,45");
  block.addWert(TVXIdentifier("IvraPrintDebugVariable.1", {1}), "x");
  const TVXDaten::Werte vorher = block.getWerte();
  PrintDaten daten(&block, 0, 1, &ustva::getERValidator(), nullptr, "x.pdf", nullptr);
  EXPECT_EQ(block.getWerte(), vorher);
  EXPECT_TRUE(daten.isK47DV());
  EXPECT_TRUE(daten.existsFeld(kz83));
  EXPECT_TRUE(daten.existsFeld("IvraPrintDebugVariable.1"));
  EXPECT_FALSE(daten.existsFeld("IvraPrintDebugVariable.2"));
  const TVXIdentifier id(kz83, {1, 1, 1, 1});
  EXPECT_FALSE(daten.getFeldtyp(id).empty());
}

// Padding and foreign characters do not count; each remaining character carries 6 bits, and whole
// bytes are counted. QUI= has 3 characters, 18 bits, 2 bytes; QQ== has 12 bits, 1 byte; "QU JD*"
// keeps 4 characters and gives 3.
TEST(PrintDatenHelpersTest, Base64DecodedLength) {
  struct Fall {
    const char* text;
    std::uint64_t erwartet;
  };
  const Fall kFaelle[] = {
      {"", 0},       {"QUJD", 3}, {"QUI=", 2}, {"QQ==", 1}, {"QUJD\r\nQUJD", 6},
      {"QU JD*", 3}, {"ab+/", 3},
  };
  for (const Fall& f : kFaelle) {
    EXPECT_EQ(base64DecodedLength(f.text, std::string(f.text).size()), f.erwartet) << f.text;
  }
  EXPECT_EQ(base64DecodedLength(nullptr, 4), 0u);
}

TEST(PrintDatenHelpersTest, ThreeCharacterCodesAvoidTheForbiddenWords) {
  // Forbids each alphabet character but 7 as a one-letter word. A code containing a forbidden word
  // is out, which leaves 777 and makes the random result predictable.
  std::set<std::string> verboten;
  for (const char* c = util::RandomCodeGenerator::kAlphabet; *c != '\0'; ++c) {
    if (*c != '7') verboten.insert(std::string(1, *c));
  }
  EXPECT_EQ(generateThreeCharacterCode(verboten), "777");
  const std::string frei = generateThreeCharacterCode({});
  EXPECT_EQ(frei.size(), 3u);
  EXPECT_EQ(frei.find_first_not_of(util::RandomCodeGenerator::kAlphabet), std::string::npos);
}

}  // namespace
}  // namespace ivra::tvx2
