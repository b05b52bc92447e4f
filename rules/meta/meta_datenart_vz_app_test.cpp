/*
 * Checks how a data kind is built from its tables and how it answers lookups afterwards. Tests of
 * the normal state read the data kind from standardDatenart(); the others change one or a few
 * entries of a fresh TestTabellen and call baue(), so a change cannot leak into another case. Most
 * are table-driven: a local struct Fall holds input and expected result, and the failure output
 * names the case. Errors are compared as one text from fehlerVon, made of the kind of exception
 * and its message, so changing the wording of a message breaks a test here.
 */
#include "rules/meta/meta_datenart_vz_app.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <string>
#include <vector>

#include "rules/meta/meta_container.h"
#include "rules/meta/meta_data_validierung_intern.h"
#include "rules/meta/meta_feld.h"
#include "rules/meta/meta_testutil.h"
#include "rules/meta/table_cache.h"
#include "rules/xml/xml_reader.h"
#include "rules/xml/xml_writer.h"

namespace zelvarrules_52_0 {
namespace {

using metatest::fehlerVon;
using metatest::param;
using metatest::standardDatenart;
using metatest::TestTabellen;

// The cast throws when the value is empty or not a std::string, so a missing header value fails
// the test instead of passing as "". The reference points into the entity.
const std::string& text(const IMetaEntity& entity, const char* key) {
  return boost::any_cast<const std::string&>(entity.getWert(key));
}

// Pins the stored type of each header value along with its content: the period is a number in the
// table but the text "2018" here.
TEST(MetaDatenartVZApp, HeaderValuesAndName) {
  const MetaDatenartVZApp& d = standardDatenart();
  EXPECT_EQ("ivra_UStVA_2018_52.1.0", d.getName());
  struct Fall {
    const char* key;
    const char* wert;
  };
  // BranchUrsprung and DVLNamespace are stored as empty texts. That differs from an unset value,
  // on which text() would throw.
  const Fall texte[] = {{"Datenart", "UStVA"},
                        {"VZ", "2018"},
                        {"AppVersion", "2018"},
                        {"Anwendung", "ivra"},
                        {"Version", "6.0"},
                        {"BranchUrsprung", ""},
                        {"eXMLRootElementName", "UStVA"},
                        {"AnhaengeVersion", "1"},
                        {"AnhaengeNamespace", "urn:anhaenge"},
                        {"DVLNamespace", ""}};
  for (const Fall& fall : texte) EXPECT_EQ(fall.wert, text(d, fall.key)) << fall.key;
  EXPECT_EQ('.', boost::any_cast<char>(d.getWert("Dezimaltrenner")));
  EXPECT_TRUE(boost::any_cast<bool>(d.getWert("VZbasiert")));
  EXPECT_TRUE(boost::any_cast<bool>(d.getWert("K47DV")));
  // True because at least one container row of the standard tables has USB index names.
  EXPECT_TRUE(boost::any_cast<bool>(d.getWert("IndexFields")));
  EXPECT_FALSE(boost::any_cast<bool>(d.getWert("eXMLRootGroupLevelAsRoot")));
  // The cast succeeds only because a typed null pointer was stored; an empty value would throw
  // here.
  EXPECT_EQ(nullptr, boost::any_cast<const IXMLReader*>(d.getWert("XMLReader")));
  EXPECT_EQ(nullptr, boost::any_cast<const IXMLWriter*>(d.getWert("XMLWriter")));
  // These keys are declared but have no value, so the answer is empty and no exception is raised.
  // Compare the undeclared key in LookupErrors.
  EXPECT_TRUE(d.getWert("Annotation").empty());
  EXPECT_TRUE(d.getWert("ALL_AnnotatedEntities").empty());
  const auto& top =
      boost::any_cast<const std::vector<const IMetaContainer*>&>(d.getWert("ContainerListe"));
  // Stops the test if the size is wrong, as the next line reads element 0. Subcontainers such as
  // "/Erklaerung/Posten" are not in this list.
  ASSERT_EQ(1u, top.size());
  EXPECT_EQ("/Erklaerung", text(*top[0], "PfadName"));
}

// A data kind without period has no "VZ" and names itself after its AppVersion; an empty
// AppVersion is not stored.
TEST(MetaDatenartVZApp, HeaderVariants) {
  struct Fall {
    const char* beschreibung;
    std::int32_t vz;
    bool vzBasiert;
    const char* appVersion;
    const char* name;
    bool hatVZ;
    bool hatAppVersion;
  };
  // The second case separates the two settings: with period 2018 but no period basis the name uses
  // "A1", while "VZ" is still stored. In the fourth the empty AppVersion does not matter to the
  // name, which takes 2019. The last guards the digits against a locale's grouping.
  const Fall faelle[] = {
      {"period-based", 2018, true, "A1", "ivra_UStVA_2018_52.1.0", true, true},
      {"not period-based", 2018, false, "A1", "ivra_UStVA_A1_52.1.0", true, true},
      {"no period", 0, false, "A1", "ivra_UStVA_A1_52.1.0", false, true},
      {"no AppVersion", 2019, true, "", "ivra_UStVA_2019_52.1.0", true, false},
      {"five-digit period without grouping", 12345, true, "", "ivra_UStVA_12345_52.1.0", true,
       false},
  };
  for (const Fall& fall : faelle) {
    TestTabellen t;
    t.kopf.vz = fall.vz;
    t.kopf.vzBasiert = fall.vzBasiert;
    t.kopf.appVersion = fall.appVersion;
    const auto d = t.baue();
    EXPECT_EQ(fall.name, d->getName()) << fall.beschreibung;
    // An unset value is recognised by an empty boost::any, so presence is tested without knowing
    // the stored type.
    EXPECT_EQ(fall.hatVZ, !d->getWert("VZ").empty()) << fall.beschreibung;
    EXPECT_EQ(fall.hatAppVersion, !d->getWert("AppVersion").empty()) << fall.beschreibung;
  }
}

// Covers three stages of refusal: parameter keys asked without parameters, keys the entity does
// not know, and parameter lists of the wrong length or type. The texts are written out in full
// because the messages for the different keys are nearly alike.
TEST(MetaDatenartVZApp, LookupErrors) {
  const MetaDatenartVZApp& d = standardDatenart();
  struct Fall {
    const char* beschreibung;
    std::function<void()> aufruf;
    const char* fehler;
  };
  // The messages name the constant, not the key: "MetaFeldEindeutig" is reported as
  // 'KEY_MetaFeldUnique'. The "C text" case shows that a string literal is not converted to
  // std::string. An unknown key given with a parameter reaches the same error as without one,
  // since getWertParams falls back to getWert. The last case relies on the standard data kind
  // having no table cache.
  const Fall faelle[] = {
      {"MetaContainer without parameter", [&] { d.getWert("MetaContainer"); },
       "runtime_error: Fuer den Schluessel 'KEY_MetaContainer' muss ein Parameter angegeben "
       "werden. Dies erfolgt mit getWertParams()."},
      {"MetaFeld without parameter", [&] { d.getWert("MetaFeld"); },
       "runtime_error: Fuer den Schluessel 'KEY_MetaFeld' muss ein Parameter angegeben werden. "
       "Dies erfolgt mit getWertParams()."},
      {"undeclared MetaFeldEindeutig", [&] { d.getWert("MetaFeldEindeutig"); },
       "runtime_error: Fuer den Schluessel 'KEY_MetaFeldUnique' muss ein Parameter angegeben "
       "werden. Dies erfolgt mit getWertParams()."},
      {"undeclared key", [&] { d.getWert("Unbekannt"); },
       "Schluessel: Unbekannter Schluessel 'Unbekannt' beim Zugriff auf die "
       "Metadatenschnittstelle."},
      {"undeclared key with parameters", [&] { d.getWertParams("Unbekannt", param(1)); },
       "Schluessel: Unbekannter Schluessel 'Unbekannt' beim Zugriff auf die "
       "Metadatenschnittstelle."},
      {"MetaFeld no parameter", [&] { d.getWertParams("MetaFeld", {}); },
       "runtime_error: Anzahl der Parameter muss 1 sein"},
      {"MetaFeld int", [&] { d.getWertParams("MetaFeld", param(1)); },
       "runtime_error: Falscher Datentyp fuer Parameter (erwartet: std::string als Feldpfad)."},
      {"MetaContainer two parameters",
       [&] {
         d.getWertParams("MetaContainer",
                         {boost::any(std::string("/a")), boost::any(std::string("/b"))});
       },
       "runtime_error: Anzahl der Parameter muss 1 sein"},
      {"MetaContainer C text", [&] { d.getWertParams("MetaContainer", param("/Erklaerung")); },
       "runtime_error: Falscher Datentyp fuer Parameter (erwartet: std::string als Pfadname)."},
      {"MetaFeldEindeutig int", [&] { d.getWertParams("MetaFeldEindeutig", param(1)); },
       "runtime_error: Falscher Datentyp fuer Parameter (erwartet: std::string als UniqueName)."},
      {"ALL_AnnotatedEntities no parameter", [&] { d.getWertParams("ALL_AnnotatedEntities", {}); },
       "runtime_error: Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein"},
      {"ALL_AnnotatedEntities int", [&] { d.getWertParams("ALL_AnnotatedEntities", param(1)); },
       "runtime_error: Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation "
       "key)."},
      {"Annotation no parameter", [&] { d.getWertParams("Annotation", {}); },
       "runtime_error: Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein"},
      {"table cache", [&] { d.getTableCache(); },
       "runtime_error: MetaDatenartVZApp::getTableCache() has been called although the generated "
       "code has not provided any ITableCache. This should not happen."},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.fehler, fehlerVon(fall.aufruf)) << fall.beschreibung;
  }
}

// Compares pointers, not contents, to show that the different routes end at the same field object.
TEST(MetaDatenartVZApp, FieldAndContainerLookup) {
  const MetaDatenartVZApp& d = standardDatenart();
  // Held as the interface type, which is also the type the results below are cast to.
  const IMetaFeld* betrag = d.getMetaFeldByUniqueName("Betrag_1");
  ASSERT_NE(nullptr, betrag);
  struct Fall {
    const char* key;
    const char* name;
    const IMetaFeld* feld;
  };
  // The leading slash decides the route for "MetaField" lookups: a name with it is searched as a
  // path, one without it as a unique name. So "Betrag", the last path segment, finds nothing, and
  // neither does the empty name. "MetaFeldEindeutig" has no path route and misses even an existing
  // path.
  const Fall faelle[] = {
      {"MetaFeld", "Betrag_1", betrag},
      {"MetaFeld", "/Erklaerung/Posten/Betrag", betrag},
      {"MetaFeld", "/Erklaerung/Posten/Fehlt", nullptr},
      {"MetaFeld", "", nullptr},
      {"MetaFeld", "Betrag", nullptr},
      {"MetaFeldEindeutig", "Betrag_1", betrag},
      {"MetaFeldEindeutig", "/Erklaerung/Posten/Betrag", nullptr},
  };
  for (const Fall& fall : faelle) {
    const boost::any wert = d.getWertParams(fall.key, param(std::string(fall.name)));
    // A null result is a value of the pointer type, not an empty result.
    ASSERT_FALSE(wert.empty()) << fall.key << " " << fall.name;
    EXPECT_EQ(fall.feld, boost::any_cast<const IMetaFeld*>(wert)) << fall.key << " " << fall.name;
  }
  EXPECT_EQ(d.getMetaContainerByPfad("/Erklaerung/Posten"),
            boost::any_cast<const IMetaContainer*>(
                d.getWertParams("MetaContainer", param(std::string("/Erklaerung/Posten")))));
  // Container paths must be given in full; "/Posten" is not completed to "/Erklaerung/Posten".
  EXPECT_EQ(nullptr, boost::any_cast<const IMetaContainer*>(
                         d.getWertParams("MetaContainer", param(std::string("/Posten")))));
  // A typed lookup that misses returns null, here for the unused number 99 and below for the
  // unknown name "Fehlt".
  EXPECT_EQ(betrag, d.getMetaFeldByInterneNr(1));
  EXPECT_EQ(nullptr, d.getMetaFeldByInterneNr(99));
  EXPECT_EQ(d.getMetaFeldByUniqueName("Art_1")->getFormat(), d.getFormatDefinition("Art_1"));
  EXPECT_EQ(nullptr, d.getFormatDefinition("Fehlt"));
  // Other keys ignore the parameters.
  EXPECT_EQ("UStVA", boost::any_cast<std::string>(d.getWertParams("Datenart", param(7))));
}

// Without K47DV a unique name resolves through the first path recorded for it; with K47DV to
// the row recorded with it last.
TEST(MetaDatenartVZApp, UniqueNameOfTheFirstRowWithoutK47DV) {
  TestTabellen t;
  t.kopf.k47dv = false;
  t.felder[metatest::kDatei].uniqueName = "Nummer_0";
  const auto d = t.baue();
  const auto* feld = boost::any_cast<const IMetaFeld*>(
      d->getWertParams("MetaFeldEindeutig", param(std::string("Nummer_0"))));
  EXPECT_EQ(d->getMetaFeldByPfad("/Erklaerung/Nummer"), feld);
  // The typed method and the key-based call must agree, as both read the same index.
  EXPECT_EQ(feld, d->getMetaFeldEindeutig("Nummer_0"));
  // The validation view must report the same setting as the header the data kind was built from.
  EXPECT_TRUE(d->getMetaDataValidierung()->istKeinK47DV());
}

// The same shared name as in the test before, with the opposite result: the later row overwrites
// the entry. The check against "/Erklaerung/Nummer" makes sure that the first row really lost its
// place.
TEST(MetaDatenartVZApp, UniqueNameOfTheLastRowWithK47DV) {
  TestTabellen t;
  t.kopf.k47dv = true;
  t.felder[metatest::kDatei].uniqueName = "Nummer_0";
  const auto d = t.baue();
  const auto* feld = boost::any_cast<const IMetaFeld*>(
      d->getWertParams("MetaFeldEindeutig", param(std::string("Nummer_0"))));
  EXPECT_EQ(d->getMetaFeldByPfad(t.felder[metatest::kDatei].pfad), feld);
  EXPECT_NE(d->getMetaFeldByPfad("/Erklaerung/Nummer"), feld);
  EXPECT_EQ(feld, d->getMetaFeldEindeutig("Nummer_0"));
  EXPECT_EQ(nullptr, d->getMetaFeldEindeutig("Fehlt"));
}

// Puts the same annotation key on the data kind and on one container, next to the field or
// container that already has it in the standard tables, and expects one map over all three.
TEST(MetaDatenartVZApp, AnnotationIndexOverAllEntities) {
  // Annotation lists end with a null pair. They are static so that the pointers put into the
  // tables stay valid.
  static const AnnotationEintrag kKopf[] = {{"druck", "nie"}, {nullptr, nullptr}};
  static const AnnotationEintrag kPosten[] = {{"druck", "tabelle"}, {nullptr, nullptr}};
  TestTabellen t;
  t.kopf.annotationen = kKopf;
  t.container[1].annotationen = kPosten;
  const auto d = t.baue();
  const auto alle = boost::any_cast<std::map<std::string, std::string>>(
      d->getWertParams("ALL_AnnotatedEntities", param(std::string("druck"))));
  // The empty path stands for the data kind itself. "/Erklaerung/Hinweis" is not set in this test;
  // its value comes from the standard tables.
  const std::map<std::string, std::string> erwartet = {
      {"", "nie"}, {"/Erklaerung/Posten", "tabelle"}, {"/Erklaerung/Hinweis", "kursiv"}};
  EXPECT_EQ(erwartet, alle);
  using Annotationen = std::map<std::string, std::string>;
  EXPECT_TRUE(boost::any_cast<Annotationen>(
                  d->getWertParams("ALL_AnnotatedEntities", param(std::string("keine"))))
                  .empty());
  // "Annotation" looks at the data kind alone and so finds "nie", not the container's "tabelle".
  // An absent key gives an empty boost::any here, but an empty map with "ALL_AnnotatedEntities".
  EXPECT_EQ("nie", boost::any_cast<std::string>(
                       d->getWertParams("Annotation", param(std::string("druck")))));
  EXPECT_TRUE(d->getWertParams("Annotation", param(std::string("hilfe"))).empty());
}

// Tables the data kind cannot link, and a format code no format knows, are refused while
// building instead of leaving a field without format or a dangling entry.
TEST(MetaDatenartVZApp, InconsistentTablesAreRefused) {
  struct Fall {
    const char* beschreibung;
    std::function<void(TestTabellen&)> aendere;
    const char* fehler;
  };
  // Each case starts from valid tables and disturbs one thing, so the message shows which check
  // stopped the build. After the swap, "/Erklaerung/Posten" is read while "/Erklaerung" does not
  // exist yet. The copied kArt row repeats path, unique name and number at once, and the path is
  // what gets reported. The two misplaced fields differ in whether their first segment,
  // "Erklaerung" or "Anderswo", is a known top-level container.
  const Fall faelle[] = {
      {"unknown format code", [](TestTabellen& t) { t.felder[metatest::kBetrag].formatTyp = 42; },
       "invalid_argument: Unbekannter Formattyp 42 fuer das Feld </Erklaerung/Posten/Betrag>"},
      {"container before its parent",
       [](TestTabellen& t) { std::swap(t.container[0], t.container[1]); },
       "invalid_argument: Container </Erklaerung/Posten> steht vor seinem Obercontainer"},
      {"container twice", [](TestTabellen& t) { t.container.push_back(t.container[2]); },
       "invalid_argument: Container </Erklaerung/Anhang> ist in der Tabelle doppelt"},
      {"field path twice", [](TestTabellen& t) { t.felder.push_back(t.felder[metatest::kArt]); },
       "invalid_argument: Feld </Erklaerung/Posten/Art> ist in der Tabelle doppelt"},
      {"field outside every container",
       [](TestTabellen& t) { t.felder[metatest::kDatei].pfad = "/Erklaerung/Weg/Datei"; },
       "invalid_argument: Feld </Erklaerung/Weg/Datei> liegt in keinem Container"},
      {"field outside the top-level containers",
       [](TestTabellen& t) { t.felder[metatest::kDatei].pfad = "/Anderswo/Datei"; },
       "invalid_argument: Pfad </Anderswo/Datei> liegt in keinem Container der obersten Ebene"},
      // SbKz entries hold five indices; a field below six repeated levels cannot be keyed.
      {"SbKz entries shorter than the repeated levels",
       [](TestTabellen& t) {
         // Listed from the outside in, because a container is refused if its parent has not been
         // read. T1 to T6 make six levels, one more than the five indices.
         for (const char* pfad :
              {"/Erklaerung/T1", "/Erklaerung/T1/T2", "/Erklaerung/T1/T2/T3",
               "/Erklaerung/T1/T2/T3/T4", "/Erklaerung/T1/T2/T3/T4/T5",
               "/Erklaerung/T1/T2/T3/T4/T5/T6"}) {
           t.container.push_back({pfad, 2, "", -1, "", nullptr});
         }
         // Starts from a valid row and gets its own number, name and path, so no duplicate check
         // can fire and the depth is the one thing left to refuse.
         MetaFeldZeile tief = t.felder[metatest::kBetrag];
         tief.interneNr = 99;
         tief.uniqueName = "Tief_6";
         tief.pfad = "/Erklaerung/T1/T2/T3/T4/T5/T6/Tief";
         t.felder.push_back(tief);
       },
       "invalid_argument: SbKz-Eintrag des Feldes 'Tief' hat zu wenige Indizes"},
  };
  for (const Fall& fall : faelle) {
    TestTabellen t;
    fall.aendere(t);
    // The tables are built inside the lambda, so that the constructor's exception reaches
    // fehlerVon and does not end the test.
    EXPECT_EQ(fall.fehler, fehlerVon([&] { t.baue(); })) << fall.beschreibung;
  }
}

TEST(MetaDatenartVZApp, PeriodStartYearMustBeInTheCalendar) {
  // 1399 and 10000 lie just outside the range. 65536 + 2018 is 67554, which a 16-bit year would
  // turn into a valid 2018, so it passes unnoticed if the range check comes after the narrowing.
  // -1 would wrap to 65535.
  const std::int32_t faelle[] = {1399, 10000, 65536 + 2018, -1};
  for (const std::int32_t jahr : faelle) {
    TestTabellen t;
    t.kopf.vzBeginnJahr = jahr;
    EXPECT_THROW(t.baue(), boost::gregorian::bad_year) << jahr;
  }
  TestTabellen t;
  // The lower bound itself is accepted. The data kind is a temporary that lives until the end of
  // the comparison, so the view read from it is still valid there.
  t.kopf.vzBeginnJahr = 1400;
  EXPECT_EQ(boost::posix_time::ptime(boost::gregorian::date(1400, 1, 1)),
            t.baue()->getMetaDataValidierung()->getVZBeginn());
}

// Reader that does nothing when asked to read and adds one to an outside counter when destroyed.
// The counter must outlive the reader, and it makes deletions visible after the object is gone.
class ZaehlenderLeser : public IXMLReader {
 public:
  explicit ZaehlenderLeser(int* geloescht) : geloescht_(geloescht) {}
  ~ZaehlenderLeser() override { ++*geloescht_; }
  void read(const std::string&, XMLReaderErgebnis&, ILogger*,
            std::vector<Einlesefehler>&) const override {}

 private:
  int* geloescht_;
};

// Traces the counter through both ways of losing a reader: registering a second one deletes the
// first, giving 1, and destroying the data kind deletes the second, giving 2.
TEST(MetaDatenartVZApp, OwnsTheRegisteredReader) {
  // Declared outside the inner block because the second reader's destructor still writes to it
  // when that block ends.
  int geloescht = 0;
  {
    TestTabellen t;
    const auto d = t.baue();
    // Created with new and not deleted here, since setXMLReader takes ownership. The pointer is
    // kept for the comparison and must not be used once the second reader is registered.
    const auto* erster = new ZaehlenderLeser(&geloescht);
    d->setXMLReader(erster);
    EXPECT_EQ(erster, boost::any_cast<const IXMLReader*>(d->getWert("XMLReader")));
    d->setXMLReader(new ZaehlenderLeser(&geloescht));
    EXPECT_EQ(1, geloescht);
  }
  EXPECT_EQ(2, geloescht);
}

}  // namespace
}  // namespace zelvarrules_52_0
