/*
 * Checks the derived S-XML table first and then the form's reader and writer that work from it.
 * The table tests pin counts, row positions and complete sample rows, so a change to the container
 * or field tables shows up as shifted numbers here. The reading tests fetch the reader from the
 * meta data, run it into a Lesung and compare flattened values; the round trip feeds the writer's
 * output back to the reader. The last test derives a table from a tiny form of its own to isolate
 * the placement of the root's fields.
 */
#include "forms/ustva_2018/sxml_ivra_ustva_2018.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/any.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "forms/ustva_2018/feld_tabelle_ivra_ustva_2018.h"
#include "forms/ustva_2018/meta_ivra_ustva_2018.h"
#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/daten_impl.h"
#include "rules/xml/sxml_testutil.h"

namespace ivra_ustva_2018 {
namespace {

using zelvarrules_52_0::DatenImpl;
using zelvarrules_52_0::Einlesefehler;
using zelvarrules_52_0::IXMLReader;
using zelvarrules_52_0::IXMLWriter;
using zelvarrules_52_0::SXMLElementInfo;

constexpr char kUVA[] = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung";

TEST(SXMLIvraUstva2018, TableHoldsTheRootItsAttributesEveryContainerAndEveryFieldOnce) {
  const auto& tabelle = sxmlElementTabelle();
  ASSERT_EQ(tabelle.size(), 129u);
  std::map<char, int> arten;
  std::set<std::string> felder;
  for (std::size_t i = 0; i < tabelle.size(); ++i) {
    const SXMLElementInfo& z = tabelle[i];
    // The index has to equal the position, since other tests here fetch rows with at(index).
    EXPECT_EQ(z.index, static_cast<int>(i));
    EXPECT_FALSE(z.isMzi) << i;
    EXPECT_FALSE(z.isSequence) << i;
    ++arten[z.kind];
    // The plain path of a container or field is its XPath without the namespace parts.
    if (z.kind == 'F') {
      // insert reports false for a path already in the set, so a field written under two
      // containers fails here.
      EXPECT_TRUE(felder.insert(z.fieldPath).second) << z.fieldPath;
      EXPECT_EQ(zelvarrules_52_0::sxmlAnzeigeForm(z.xpath), z.fieldPath) << i;
    }
    if (z.kind == 'K') {
      EXPECT_EQ(zelvarrules_52_0::sxmlAnzeigeForm(z.xpath), z.contextPath) << i;
    }
  }
  // The root is a container too but counts as V, which leaves 8 K rows. The sum 1 + 2 + 8 + 118
  // gives the 129 rows asserted above.
  EXPECT_EQ(arten, (std::map<char, int>{{'V', 1}, {'X', 2}, {'K', 8}, {'F', 118}}));
  // The opposite direction: a field whose container path matches no container row would be dropped
  // silently by the derivation, and is noticed here.
  for (int f = 0; f < kAnzahlFelder; ++f) EXPECT_EQ(felder.count(kFeldTabelle[f].pfad), 1u) << f;
}

// Pins the container rows and, where a container has fields, its first and last one. Steuerfall in
// row 11 has none of its own, so Berater follows directly in row 12.
TEST(SXMLIvraUstva2018, RowBoundariesFollowTheDocumentOrder) {
  struct Fall {
    int zeile;
    char kind;
    std::string pfad;  // container or field path
  };
  const std::string st = "/Anmeldungssteuern/Steuerfall";
  const Fall faelle[] = {
      {3, 'K', "/Anmeldungssteuern/DatenLieferant"},
      {4, 'F', "/Anmeldungssteuern/DatenLieferant/Name"},
      {9, 'F', "/Anmeldungssteuern/DatenLieferant/Email"},
      {10, 'F', "/Anmeldungssteuern/Erstellungsdatum"},
      {11, 'K', st},
      {12, 'K', st + "/Berater"},
      {13, 'F', st + "/Berater/Bezeichnung"},
      {31, 'F', st + "/Berater/Email"},
      {32, 'K', st + "/Mandant"},
      {33, 'F', st + "/Mandant/Name"},
      {36, 'F', st + "/Mandant/Bearbeiterkennzeichen"},
      {37, 'K', st + "/Unternehmer"},
      {38, 'F', st + "/Unternehmer/Bezeichnung"},
      {56, 'F', st + "/Unternehmer/Email"},
      {57, 'K', kUVA},
      {58, 'F', std::string(kUVA) + "/Jahr"},
      {112, 'F', std::string(kUVA) + "/Kz98"},
      {113, 'K', st + "/Dauerfristverlaengerung"},
      {114, 'F', st + "/Dauerfristverlaengerung/Jahr"},
      {118, 'F', st + "/Dauerfristverlaengerung/Kz23_Begruendung"},
      {119, 'K', st + "/Umsatzsteuersondervorauszahlung"},
      {120, 'F', st + "/Umsatzsteuersondervorauszahlung/Jahr"},
      {128, 'F', st + "/Umsatzsteuersondervorauszahlung/Kz38"},
  };
  const auto& tabelle = sxmlElementTabelle();
  for (const Fall& f : faelle) {
    const SXMLElementInfo& z = tabelle.at(f.zeile);
    EXPECT_EQ(z.kind, f.kind) << f.zeile;
    // A container row keeps its path in contextPath and a field row in fieldPath; the other member
    // is empty.
    EXPECT_EQ(f.kind == 'K' ? z.contextPath : z.fieldPath, f.pfad) << f.zeile;
  }
  // Every field of a container follows its container row in field-table order.
  for (int f = 1; f < kAnzahlFelder; ++f) {
    // The offset is the number of non-field rows written before field f, corrected for field 0.
    // That is the root's Erstellungsdatum, which lands in row 10 and is why the loop starts at 1.
    // Field 1 follows four rows (root, two attributes, DatenLieferant) and field 0 is still to
    // come, so 1 + 3 = 4. Before field 7 come also Erstellungsdatum, Steuerfall and Berater: 7 + 6
    // = 13. From then on each new container adds one, up to field 117 in row 128.
    const int zeile = f <= 6     ? f + 3
                      : f <= 25  ? f + 6
                      : f <= 29  ? f + 7
                      : f <= 48  ? f + 8
                      : f <= 103 ? f + 9
                      : f <= 108 ? f + 10
                                 : f + 11;
    EXPECT_EQ(tabelle.at(zeile).fieldPath, kFeldTabelle[f].pfad) << "field " << f;
  }
}

TEST(SXMLIvraUstva2018, RowsOfTheRootAndAFullFieldRow) {
  const auto& t = sxmlElementTabelle();
  // k and f fill contextPath and fieldPath, in the member order of SXMLElementInfo.
  const auto zeile = [](int i, const char* xpath, char kind, const char* name, const char* k,
                        const char* f) {
    return SXMLElementInfo{i, xpath, kind, name, k, f, false, false};
  };
  const SXMLElementInfo erwartet[] = {
      zeile(0, "/{}:Anmeldungssteuern", 'V', "Anmeldungssteuern", "", ""),
      zeile(1, "/{}:Anmeldungssteuern/{}:@version", 'X', "", "", ""),
      zeile(2, "/{}:Anmeldungssteuern/{}:@art", 'X', "", "", ""),
      zeile(11, "/{}:Anmeldungssteuern/{}:Steuerfall", 'K', "", "/Anmeldungssteuern/Steuerfall",
            ""),
      zeile(61, "/{}:Anmeldungssteuern/{}:Steuerfall/{}:Umsatzsteuervoranmeldung/{}:Kz09", 'F', "",
            "", "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz09"),
  };
  for (const SXMLElementInfo& e : erwartet) {
    const SXMLElementInfo& z = t.at(e.index);
    EXPECT_EQ(z.index, e.index);
    EXPECT_EQ(z.xpath, e.xpath) << e.index;
    EXPECT_EQ(z.kind, e.kind) << e.index;
    EXPECT_EQ(z.name, e.name) << e.index;
    EXPECT_EQ(z.contextPath, e.contextPath) << e.index;
    EXPECT_EQ(z.fieldPath, e.fieldPath) << e.index;
    EXPECT_EQ(z.isMzi, false) << e.index;
    EXPECT_EQ(z.isSequence, false) << e.index;
  }
}

// A payload with every container and the fields of all three case kinds.
const char kAlleBereiche[] =
    "<Anmeldungssteuern art=\"UStVA\" version=\"201801\">"
    "<DatenLieferant><Name>Muster GmbH</Name><Strasse>Hauptstr. 1</Strasse><PLZ>70173</PLZ>"
    "<Ort>Stuttgart</Ort></DatenLieferant>"
    "<Erstellungsdatum>20180510</Erstellungsdatum>"
    "<Steuerfall>"
    "<Berater><Name>Beraterin</Name><Hausnummer>7</Hausnummer></Berater>"
    "<Mandant><Name>Mandant AG</Name></Mandant>"
    "<Unternehmer><Bezeichnung>Muster GmbH</Bezeichnung></Unternehmer>"
    "<Umsatzsteuervoranmeldung><Jahr>2018</Jahr><Zeitraum>04</Zeitraum><Kz09>74931</Kz09>"
    "<Kz81>1000</Kz81><Kz83>190.00</Kz83></Umsatzsteuervoranmeldung>"
    "<Dauerfristverlaengerung><Jahr>2018</Jahr><Kz09>74931</Kz09></Dauerfristverlaengerung>"
    "<Umsatzsteuersondervorauszahlung><Jahr>2018</Jahr><Kz38>1200</Kz38>"
    "</Umsatzsteuersondervorauszahlung>"
    "</Steuerfall></Anmeldungssteuern>";

// Holds what one read produces. Tests use a fresh object for each reading, so values and errors of
// two readings can be compared without mixing.
struct Lesung {
  DatenImpl daten;
  std::map<std::string, std::string> zusatzdaten;
  std::vector<Einlesefehler> fehler;
  zelvarrules_52_0::AufzeichnenderLogger logger;

  void lies(const IXMLReader& reader, const std::string& xml) {
    zelvarrules_52_0::XMLReaderErgebnis ergebnis;
    // The result structure only points at the members, so what the reader stores stays in this
    // object after the local ergebnis is gone.
    ergebnis.Daten = &daten;
    ergebnis.Zusatzdaten = &zusatzdaten;
    reader.read(xml, ergebnis, &logger, fehler);
  }
  // Flattens the values to text keys, the field path followed by its indices, as in
  // "/Anmeldungssteuern/Erstellungsdatum,1,1". A repeated element with another index gets its own
  // key, and the sorted map makes the comparison independent of storage order.
  std::map<std::string, std::string> werte() const {
    std::map<std::string, std::string> w;
    for (const auto& [id, wert] : daten.getWerte()) {
      std::string name = id.getName();
      for (int i : id.getIndices()) name += "," + std::to_string(i);
      w[name] = wert;
    }
    return w;
  }
};

const IXMLReader& formReader() {
  // any_cast needs the exact stored type: a pointer registered as the derived reader class would
  // throw bad_any_cast instead of converting.
  return *boost::any_cast<const IXMLReader*>(getMetaInstanz().getWert("XMLReader"));
}
const IXMLWriter& formWriter() {
  return *boost::any_cast<const IXMLWriter*>(getMetaInstanz().getWert("XMLWriter"));
}

TEST(SXMLIvraUstva2018, RegisteredReaderMapsElementsToFieldsAndRootAttributesToExtraData) {
  Lesung l;
  l.lies(formReader(), kAlleBereiche);
  EXPECT_THAT(l.fehler, ::testing::IsEmpty());
  const std::string st = "/Anmeldungssteuern/Steuerfall";
  EXPECT_EQ(l.werte(), (std::map<std::string, std::string>{
                           {"/Anmeldungssteuern/DatenLieferant/Name,1,1,1", "Muster GmbH"},
                           {"/Anmeldungssteuern/DatenLieferant/Strasse,1,1,1", "Hauptstr. 1"},
                           {"/Anmeldungssteuern/DatenLieferant/PLZ,1,1,1", "70173"},
                           {"/Anmeldungssteuern/DatenLieferant/Ort,1,1,1", "Stuttgart"},
                           {"/Anmeldungssteuern/Erstellungsdatum,1,1", "20180510"},
                           {st + "/Berater/Name,1,1,1,1", "Beraterin"},
                           {st + "/Berater/Hausnummer,1,1,1,1", "7"},
                           {st + "/Mandant/Name,1,1,1,1", "Mandant AG"},
                           {st + "/Unternehmer/Bezeichnung,1,1,1,1", "Muster GmbH"},
                           {std::string(kUVA) + "/Jahr,1,1,1,1", "2018"},
                           {std::string(kUVA) + "/Zeitraum,1,1,1,1", "04"},
                           {std::string(kUVA) + "/Kz09,1,1,1,1", "74931"},
                           {std::string(kUVA) + "/Kz81,1,1,1,1", "1000"},
                           {std::string(kUVA) + "/Kz83,1,1,1,1", "190.00"},
                           {st + "/Dauerfristverlaengerung/Jahr,1,1,1,1", "2018"},
                           {st + "/Dauerfristverlaengerung/Kz09,1,1,1,1", "74931"},
                           {st + "/Umsatzsteuersondervorauszahlung/Jahr,1,1,1,1", "2018"},
                           {st + "/Umsatzsteuersondervorauszahlung/Kz38,1,1,1,1", "1200"},
                       }));
  // Extra data are keyed by the XPath of the X rows, namespace parts included, whereas fields use
  // the plain path.
  EXPECT_EQ(l.zusatzdaten, (std::map<std::string, std::string>{
                               {"/{}:Anmeldungssteuern/{}:@version", "201801"},
                               {"/{}:Anmeldungssteuern/{}:@art", "UStVA"},
                           }));
}

// Kz811 extends the valid name Kz81, so matching by prefix would fail this test. The unknown
// element gives one error and no value, and reading goes on: the following Kz81 is still stored.
TEST(SXMLIvraUstva2018, ReaderReportsElementsOutsideTheTable) {
  Lesung l;
  l.lies(formReader(),
         "<Anmeldungssteuern version=\"201801\" art=\"UStVA\"><Steuerfall>"
         "<Umsatzsteuervoranmeldung><Kz811>5</Kz811><Kz81>7</Kz81></Umsatzsteuervoranmeldung>"
         "</Steuerfall></Anmeldungssteuern>");
  // ASSERT stops the test here, because the next lines access element 0.
  ASSERT_EQ(l.fehler.size(), 1u);
  EXPECT_EQ(l.fehler[0].code, "elementImSchemaNichtDefiniert");
  EXPECT_NE(l.fehler[0].text.find("Kz811"), std::string::npos) << l.fehler[0].text;
  EXPECT_EQ(l.werte(),
            (std::map<std::string, std::string>{{std::string(kUVA) + "/Kz81,1,1,1,1", "7"}}));
}

TEST(SXMLIvraUstva2018, RegisteredWriterWritesWhatTheReaderRead) {
  Lesung erste;
  erste.lies(formReader(), kAlleBereiche);
  const std::string geschrieben = formWriter().write(erste.daten, erste.zusatzdaten, nullptr,
                                                     zelvarrules_52_0::XMLWriterModus(), nullptr);
  // Compares the complete text, so kAlleBereiche has to keep its elements in table order and its
  // attributes in the order the writer emits, art before version, although the table lists version
  // first.
  EXPECT_EQ(zelvarrules_52_0::sxmlKompakt(geschrieben), kAlleBereiche);
  Lesung zweite;
  zweite.lies(formReader(), geschrieben);
  EXPECT_THAT(zweite.fehler, ::testing::IsEmpty());
  EXPECT_EQ(zweite.werte(), erste.werte());
  EXPECT_EQ(zweite.zusatzdaten, erste.zusatzdaten);
}

TEST(SXMLIvraUstva2018, DerivationPlacesRootFieldsAfterTheFirstContainerBelowTheRoot) {
  // A small form: the root's own field stands between its first and second sub-container.
  const zelvarrules_52_0::MetaContainerZeile container[] = {
      {"/R", 1, "", -1, "", nullptr},     {"/R/A", 1, "", -1, "", nullptr},
      {"/R/A/U", 1, "", -1, "", nullptr}, {"/R/B", 1, "", -1, "", nullptr},
      {nullptr, -1, "", -1, "", nullptr},
  };
  // Four entries are filled below; the zeroed fifth keeps a null pfad, the end mark at which the
  // derivation stops.
  zelvarrules_52_0::MetaFeldZeile felder[5] = {};
  const char* pfade[] = {"/R/A/x", "/R/w", "/R/A/U/y", "/R/B/z"};
  for (int i = 0; i < 4; ++i) felder[i].pfad = pfade[i];
  // At /R/A the table has just its 3 opening rows, so the root's field is held back. /R/A/U is not
  // directly below the root. At /R/B the table has 7 rows, so /R/w is written before that
  // container, although it stands second in the field table.
  const auto t = erzeugeSXMLElementTabelle(container, felder);
  std::vector<std::string> reihe;
  for (const auto& z : t)
    reihe.push_back(std::string(1, z.kind) + ":" + zelvarrules_52_0::sxmlAnzeigeForm(z.xpath));
  EXPECT_THAT(reihe,
              ::testing::ElementsAre("V:/R", "X:/R/@version", "X:/R/@art", "K:/R/A", "F:/R/A/x",
                                     "K:/R/A/U", "F:/R/A/U/y", "F:/R/w", "K:/R/B", "F:/R/B/z"));
}

}  // namespace
}  // namespace ivra_ustva_2018
