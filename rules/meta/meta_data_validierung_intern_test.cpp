/*
 * Checks the validation view through its interface, against data kinds built from test tables.
 * Tests that only read the defaults share one standard data kind; those that change a table entry,
 * call a setter or need untouched records build their own. Most cases are rows of a table run
 * through one loop, with errors turned into text by fehlerVon so that results and failures can be
 * compared alike. The last two tests cover the records of getAuskunft: first that they agree with
 * the direct questions, then that concurrent first requests yield a single record.
 */
#include "rules/meta/meta_data_validierung_intern.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "rules/core/namens_auskunft.h"
#include "rules/format/format_katalog.h"
#include "rules/meta/meta_datenart_vz_app.h"
#include "rules/meta/meta_feld.h"
#include "rules/meta/meta_tabellen.h"
#include "rules/meta/meta_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using metatest::fehlerVon;
using metatest::standardDatenart;
using metatest::TestTabellen;

// The standard data kind is shared between tests, so it is handed out as const; a test that needs
// the setters must build its own.
const IMetaDataValidierung& meta() { return *standardDatenart().getMetaDataValidierung(); }

TEST(MetaDataValidierungIntern, DataKindValues) {
  const IMetaDataValidierung& m = meta();
  EXPECT_EQ("ivra", m.getAnwendung());
  EXPECT_EQ("UStVA", m.getDatenart());
  EXPECT_EQ("2018", m.getVZ());
  EXPECT_EQ("2018", m.getAppVersion());
  EXPECT_EQ("6.0", m.getVersion());
  EXPECT_TRUE(m.isVZbasiert());
  EXPECT_EQ(2018, m.getVZJahr());
  EXPECT_EQ('.', m.getDezimaltrenner());
  // The standard tables have K47DV set, and the question is the negated one.
  EXPECT_FALSE(m.istKeinK47DV());
  EXPECT_TRUE(m.hatIndexFields());
  EXPECT_FALSE(m.istZeichenpruefungAus());
  EXPECT_EQ(std::vector<std::string>{"Nummer"}, m.getUsbIndexFelder());
  EXPECT_EQ(boost::posix_time::ptime(boost::gregorian::date(2018, 1, 1)), m.getVZBeginn());
}

// Covers a data kind without period. Its year falls back to 2000, while the begin of the period
// still comes from its own entry and stays at 2017, so the two need not agree.
TEST(MetaDataValidierungIntern, HeaderVariants) {
  TestTabellen t;
  t.kopf.vzBasiert = false;
  t.kopf.vz = 0;
  t.kopf.appVersion = "";
  t.kopf.vzBeginnJahr = 2017;
  const auto d = t.baue();
  const IMetaDataValidierung& m = *d->getMetaDataValidierung();
  EXPECT_EQ(2000, m.getVZJahr());
  EXPECT_EQ(boost::posix_time::ptime(boost::gregorian::date(2017, 1, 1)), m.getVZBeginn());
  // The data kind holds no string for the period or the AppVersion here, so the cast in the getter
  // raises instead of returning an empty text.
  EXPECT_EQ("bad_any_cast", fehlerVon([&] { m.getVZ(); }));
  EXPECT_EQ("bad_any_cast", fehlerVon([&] { m.getAppVersion(); }));
  // A period-based kind is asked for its period number, not for 2000.
  TestTabellen u;
  u.kopf.vz = 2021;
  EXPECT_EQ(2021, u.baue()->getMetaDataValidierung()->getVZJahr());
}

TEST(MetaDataValidierungIntern, NameQueries) {
  const IMetaDataValidierung& m = meta();
  struct Fall {
    const char* name;
    bool istFeld;
    bool istFeldEindeutig;
    bool istContainer;
  };
  // The second row shows the difference between the two field questions: a field path names a
  // field but is no unique name. The bare name Posten is neither, because containers are found by
  // their full path only.
  const Fall faelle[] = {
      {"Betrag_1", true, true, false},
      {"/Erklaerung/Posten/Betrag", true, false, false},
      {"/Erklaerung/Posten", false, false, true},
      {"Posten", false, false, false},
      {"", false, false, false},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.istFeld, m.istFeld(fall.name)) << fall.name;
    EXPECT_EQ(fall.istFeldEindeutig, m.istFeldEindeutig(fall.name)) << fall.name;
    EXPECT_EQ(fall.istContainer, m.istContainer(fall.name)) << fall.name;
  }
}

// Each row holds a call and its expected text, which is either the result or the message of the
// exception. Numbers and flags are turned into text for this, so true reads as 1 and false as 0.
TEST(MetaDataValidierungIntern, LookupsAndTheirErrors) {
  const IMetaDataValidierung& m = meta();
  struct Fall {
    const char* beschreibung;
    std::function<std::string()> aufruf;
    const char* ergebnis;
  };
  // Copies the string while the temporary argument of the call still exists. getUniqueName of a
  // container path returns a reference to that very argument, so the reference must not be kept
  // beyond the call expression.
  const auto text = [](const std::string& s) { return s; };
  const Fall faelle[] = {
      {"path of a unique name", [&] { return text(m.getPfadName("Art_1")); },
       "/Erklaerung/Posten/Art"},
      {"path of a container", [&] { return text(m.getPfadName("/Erklaerung/Anhang")); },
       "/Erklaerung/Anhang"},
      {"path of a field path", [&] { return text(m.getPfadName("/Erklaerung/Posten/Art")); },
       "invalid_argument: Container </Erklaerung/Posten/Art> in Regelmenge nicht definiert"},
      {"unique name of a path", [&] { return text(m.getUniqueName("/Erklaerung/Posten/Art")); },
       "Art_1"},
      {"unique name of a unique name", [&] { return text(m.getUniqueName("Art_1")); }, "Art_1"},
      {"unique name of a container", [&] { return text(m.getUniqueName("/Erklaerung")); },
       "/Erklaerung"},
      {"unique name of nothing", [&] { return text(m.getUniqueName("Fehlt")); },
       "invalid_argument: Feld <Fehlt> in Regelmenge nicht definiert"},
      {"internal number", [&] { return std::to_string(m.getInterneNr("Anteil_1")); }, "3"},
      {"internal number by path",
       [&] { return std::to_string(m.getInterneNr("/Erklaerung/Posten/Anteil")); },
       "invalid_argument: Feld </Erklaerung/Posten/Anteil> in Regelmenge nicht definiert"},
      {"max indices of a field",
       [&] { return testing::PrintToString(m.getMaxIndices("Anteil_1")); }, "{ 1, 3, 2 }"},
      {"max indices of nothing", [&] { return testing::PrintToString(m.getMaxIndices("Fehlt")); },
       "invalid_argument: Feld <Fehlt> in Regelmenge nicht definiert"},
      {"container max indices",
       [&] { return testing::PrintToString(m.getContainerMaxIndices("/Erklaerung/Anhang")); },
       "{ 1, 0 }"},
      {"container max indices of nothing",
       [&] { return testing::PrintToString(m.getContainerMaxIndices("/Fehlt")); },
       "invalid_argument: Container </Fehlt> in Regelmenge nicht definiert"},
      {"index fields",
       [&] { return std::to_string(m.getIndexFields("/Erklaerung/Posten").size()); }, "2"},
      {"index fields of nothing", [&] { return std::to_string(m.getIndexFields("/F").size()); },
       "invalid_argument: Container </F> in Regelmenge nicht definiert"},
      {"meta field by path", [&] { return m.getMetaFeld("/Erklaerung/Posten/Art")->getName(); },
       "Art"},
      {"meta field of nothing", [&] { return m.getMetaFeld("Art")->getName(); },
       "invalid_argument: The set of fields does not contain <Art>."},
      {"mandatory by path",
       [&] { return std::to_string(m.istExplizitPflicht("/Erklaerung/Hinweis")); }, "1"},
      {"mandatory of nothing", [&] { return std::to_string(m.istExplizitPflicht("Fehlt")); },
       "invalid_argument: Feld <Fehlt> in Regelmenge nicht definiert"},
      {"index field", [&] { return std::to_string(m.istIndexField("Art_1")); }, "1"},
      {"index field of nothing", [&] { return std::to_string(m.istIndexField("Fehlt")); }, "0"},
  };
  for (const Fall& fall : faelle) {
    std::string ergebnis;
    // ergebnis stays empty when the call raises; fehler then holds the exception type and its
    // message.
    const std::string fehler = fehlerVon([&] { ergebnis = fall.aufruf(); });
    // The marker text of fehlerVon decides which of the two is compared. A call that should raise
    // but returns is thus reported with its actual result.
    EXPECT_EQ(fall.ergebnis, fehler == "(no failure)" ? ergebnis : fehler) << fall.beschreibung;
  }
  EXPECT_EQ(standardDatenart().getFormatDefinition("Art_1"), m.getFormatDefinition("Art_1"));
  EXPECT_EQ(nullptr, m.getFormatDefinition("Fehlt"));
  const IMetaFeld* anteil = standardDatenart().getMetaFeldByUniqueName("Anteil_1");
  // Compares addresses: both overloads must return the stored vector itself, not equal copies.
  EXPECT_EQ(&m.getMaxIndices("Anteil_1"), &m.getMaxIndices(anteil));
}

// Sets of direct members, ascending byte order: sub-container paths (starting with "/")
// before unique names.
TEST(MetaDataValidierungIntern, MembersOfAContainer) {
  const IMetaDataValidierung& m = meta();
  using Namen = std::set<std::string>;
  // Datei_0 is missing here because it belongs to /Erklaerung/Anhang and only direct members
  // count.
  EXPECT_EQ((Namen{"Hinweis_0", "Nummer_0", "Zustimmung_0"}), m.getFelder("/Erklaerung"));
  EXPECT_EQ((Namen{"/Erklaerung/Anhang", "/Erklaerung/Posten"}),
            m.getUnterContainer("/Erklaerung"));
  const Namen alle = m.getFelderUndContainer("/Erklaerung");
  // Copied into a vector so that the order is checked too; comparing two sets would sort the
  // expectation as well and hide it.
  EXPECT_EQ((std::vector<std::string>{"/Erklaerung/Anhang", "/Erklaerung/Posten", "Hinweis_0",
                                      "Nummer_0", "Zustimmung_0"}),
            std::vector<std::string>(alle.begin(), alle.end()));
  EXPECT_EQ((Namen{"Datei_0"}), m.getFelderUndContainer("/Erklaerung/Anhang"));
  EXPECT_TRUE(m.getFelderUndContainer("/Fehlt").empty());
  // Nummer_0 is a field and no container, which gives the empty set just like an unknown path.
  EXPECT_TRUE(m.getFelder("Nummer_0").empty());
}

TEST(MetaDataValidierungIntern, MaxUsbAndMaxZeileTables) {
  const IMetaDataValidierung& m = meta();
  struct Fall {
    const char* name;
    int maxUsb;
    int maxZeile;
  };
  // The last row names the same field as Anteil_1 but by its path. Both tables are keyed by unique
  // name for fields, so it gets the defaults -2 and 0.
  const Fall faelle[] = {
      {"/Erklaerung", 5, 0}, {"/Erklaerung/Posten", 5, 0},
      {"Anteil_1", 5, 2},    {"Datei_0", 5, 4},
      {"Fehlt", -2, 0},      {"/Erklaerung/Posten/Anteil", -2, 0},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.maxUsb, m.getMaxUSB(fall.name)) << fall.name;
    EXPECT_EQ(fall.maxZeile, m.getFeldMaxZeile(fall.name)) << fall.name;
  }
  TestTabellen t;
  // With -1 in the first container neither the container nor the field Anteil_1 below it has an
  // entry any more, so both questions give the default -2 and not -1.
  t.container[0].maxUsb = -1;
  const auto d = t.baue();
  EXPECT_EQ(-2, d->getMetaDataValidierung()->getMaxUSB("Anteil_1"));
  EXPECT_EQ(-2, d->getMetaDataValidierung()->getMaxUSB("/Erklaerung"));
}

// Every field gets a text for a missing mandatory value: its own when it is explicitly
// mandatory, the catalogue text otherwise, also when it is no index field.
TEST(MetaDataValidierungIntern, MandatoryFieldText) {
  const IMetaDataValidierung& m = meta();
  // The number is written out and not taken from the constant the code uses, so a changed constant
  // makes the test fail.
  const std::string katalog = katalogText(85);
  struct Fall {
    const char* name;
    std::string text;
  };
  // Zustimmung_0 has a text of its own. Hinweis is explicitly mandatory as well, as the lookup
  // test shows, yet its entity yields the catalogue text. Art_1 is an index field. The path in the
  // second row also shows that the question accepts field paths.
  const Fall faelle[] = {
      {"Zustimmung_0", "Bitte zustimmen"},
      {"/Erklaerung/Hinweis", katalog},
      {"Art_1", katalog},
      {"Nummer_0", katalog},
  };
  for (const Fall& fall : faelle) {
    std::string text;
    EXPECT_EQ("(no failure)", fehlerVon([&] { text = m.getPflichtfeldFehlertext(fall.name); }))
        << fall.name;
    EXPECT_EQ(fall.text, text) << fall.name;
  }
  EXPECT_EQ("invalid_argument: Feld <Fehlt> in Regelmenge nicht definiert",
            fehlerVon([&] { m.getPflichtfeldFehlertext("Fehlt"); }));
}

TEST(MetaDataValidierungIntern, CharacterCheckSwitchedOffByAnnotation) {
  // The check must be off for each of these values, the null pointer included, because only the
  // presence of the annotation counts.
  const char* const werte[] = {"", "ja", nullptr};
  for (const char* wert : werte) {
    // The pair of null pointers ends the list. A null value next to a real key, as in the third
    // round, does not end it.
    const AnnotationEintrag annotationen[] = {{"_dwynt.k47.kernel.deactivateLegalCharCheck", wert},
                                              {nullptr, nullptr}};
    TestTabellen t;
    t.kopf.annotationen = annotationen;
    EXPECT_TRUE(t.baue()->getMetaDataValidierung()->istZeichenpruefungAus())
        << (wert == nullptr ? "null" : wert);
  }
  // Some other annotation must not switch the check off; the lookup has to go by the key.
  const AnnotationEintrag andere[] = {{"anderes", "x"}, {nullptr, nullptr}};
  TestTabellen t;
  t.kopf.annotationen = andere;
  EXPECT_FALSE(t.baue()->getMetaDataValidierung()->istZeichenpruefungAus());
}

TEST(MetaDataValidierungIntern, AllowedCharactersAreTakenOver) {
  TestTabellen t;
  const auto d = t.baue();
  // Taken as non-const for the setters, and from a data kind of its own so that the shared one
  // keeps its empty sets.
  IMetaDataValidierung& m = *d->getMetaDataValidierung();
  EXPECT_TRUE(m.getErlaubteZeichen().empty());
  EXPECT_TRUE(m.getErlaubteZeichenfolgen().isEmpty());
  m.setErlaubteZeichen(ZeichenBereiche{{32, 126}, {8364, 8364}});
  TrieNode folgen;
  folgen.addSequence({'a', 0x301});
  m.setErlaubteZeichenfolgen(folgen);
  // Added after the hand-over on purpose: the view must not see this sequence, which the search
  // for b below confirms.
  folgen.addSequence({'b'});
  EXPECT_EQ(2u, m.getErlaubteZeichen().size());
  EXPECT_NE(m.getErlaubteZeichen().end(), m.getErlaubteZeichen().find({8364, 8364}));
  // The view keeps its own copy of the trie.
  EXPECT_NE(&folgen, &m.getErlaubteZeichenfolgen());
  EXPECT_EQ(nullptr, m.getErlaubteZeichenfolgen().findChild('b'));
  ASSERT_NE(nullptr, m.getErlaubteZeichenfolgen().findChild('a'));
  // The second call replaces the two ranges of the first, so one is left and not three.
  m.setErlaubteZeichen(ZeichenBereiche{{10, 10}});
  EXPECT_EQ(1u, m.getErlaubteZeichen().size());
}

// A record must answer every question exactly as the meta data do when asked directly, and be
// null where they raise, for unique names, field paths and container paths alike; with k47dv
// and without (a unique name given twice leads to different fields then).
TEST(MetaDataValidierungIntern, RecordOfANameAnswersAsTheQuestions) {
  // Seven unique names, four field paths and three container paths, so that each branch of
  // getAuskunft is taken.
  const char* const namen[] = {"Nummer_0",   "Betrag_1",           "Art_1",
                               "Anteil_1",   "Hinweis_0",          "Zustimmung_0",
                               "Datei_0",    "/Erklaerung/Nummer", "/Erklaerung/Posten/Betrag",
                               "/Erklaerung/Posten/Art", "/Erklaerung/Anhang/Datei",
                               "/Erklaerung", "/Erklaerung/Posten", "/Erklaerung/Anhang"};
  for (const bool k47dv : {true, false}) {
    TestTabellen t;
    t.kopf.k47dv = k47dv;
    const auto d = t.baue();
    const IMetaDataValidierung& m = *d->getMetaDataValidierung();
    for (const char* text : namen) {
      const std::string name = text;
      const std::string fall = name + (k47dv ? " (k47dv)" : "");
      const NamensAuskunft* a = m.getAuskunft(name);
      ASSERT_NE(nullptr, a) << fall;
      EXPECT_EQ(name, *a->name) << fall;
      // Whether the direct question raises decides what the record must hold. Field paths raise
      // here, so their records have no pfadName.
      const bool mitPfad = fehlerVon([&] { m.getPfadName(name); }) == "(no failure)";
      ASSERT_EQ(mitPfad, a->pfadName != nullptr) << fall;
      if (mitPfad) {
        const std::string& pfad = m.getPfadName(name);
        // Compares addresses: the record must point at the stored path, which outlives the call,
        // and not at a copy.
        EXPECT_EQ(&pfad, a->pfadName) << fall;
        EXPECT_EQ(getErstesPfadsegment(pfad), a->erstesPfadsegment) << fall;
        EXPECT_EQ(parentPath(pfad), a->elternPfad) << fall;
        // getIndexFields raises for a parent that is no container, so it is called only after this
        // check; the record must hold null in that case.
        const bool mitEltern = m.istContainer(parentPath(pfad));
        EXPECT_EQ(mitEltern ? &m.getIndexFields(parentPath(pfad)) : nullptr, a->elternIndexFelder)
            << fall;
      } else {
        // Without a pfadName the parent fields are never filled and keep their initial values.
        EXPECT_EQ("", a->elternPfad) << fall;
        EXPECT_EQ(nullptr, a->elternIndexFelder) << fall;
      }
      const bool mitUnique = fehlerVon([&] { m.getUniqueName(name); }) == "(no failure)";
      ASSERT_EQ(mitUnique, a->uniqueName != nullptr) << fall;
      if (mitUnique) {
        // Compared by value, unlike the path: for a container getUniqueName refers to the argument
        // passed in, whereas the record refers to the entity's own string.
        EXPECT_EQ(m.getUniqueName(name), *a->uniqueName) << fall;
        // For a unique name or container path this is the record itself; for a field path it is
        // the record of the unique name, so both ways must lead to one object.
        EXPECT_EQ(m.getAuskunft(m.getUniqueName(name)), a->uniqueNameAuskunft) << fall;
      } else {
        EXPECT_EQ(nullptr, a->uniqueNameAuskunft) << fall;
      }
      const bool mitIndices = fehlerVon([&] { m.getMaxIndices(name); }) == "(no failure)";
      ASSERT_EQ(mitIndices, a->maxIndices != nullptr) << fall;
      if (mitIndices) {
        EXPECT_EQ(&m.getMaxIndices(name), a->maxIndices) << fall;
      }
      EXPECT_EQ(m.getFormatDefinition(name), a->format) << fall;
      EXPECT_EQ(m.istFeld(name), a->istFeld) << fall;
      EXPECT_EQ(m.istIndexField(name), a->istIndexFeld) << fall;
      EXPECT_EQ(m.istFeldEindeutig(name), a->istFeldEindeutig) << fall;
      // Same rule as in the record: a field path is asked by its unique name, everything else as
      // it stands. /Erklaerung/Posten/Art is therefore looked up as Art_1.
      const bool feldPfad = name[0] == '/' && m.istFeld(name);
      EXPECT_EQ(m.getMaxUSB(feldPfad ? m.getUniqueName(name) : name), a->maxUsb) << fall;
      EXPECT_EQ(a, m.getAuskunft(name)) << fall << ": built once";
    }
    // The first two take the unique-name branch and the others the path branch; both must end in
    // null without raising. The empty name has no leading slash and so counts as a unique name.
    for (const char* unbekannt : {"", "Fehlt", "/Fehlt", "/Erklaerung/Posten/Fehlt"}) {
      EXPECT_EQ(nullptr, m.getAuskunft(unbekannt)) << unbekannt;
    }
  }
}

TEST(MetaDataValidierungIntern, ConcurrentFirstRequestsShareOneRecord) {
  // A fresh data kind, since the record of the shared one may already have been built by another
  // test and the threads would then not compete for the first request.
  const auto d = TestTabellen().baue();
  const IMetaDataValidierung& m = *d->getMetaDataValidierung();
  constexpr int kThreads = 8;
  // Sized beforehand and with one slot per thread, so the threads write to different elements and
  // need no lock.
  std::vector<const NamensAuskunft*> gefunden(kThreads);
  std::vector<std::string> pfade(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // The index is captured by value; by reference each thread would see the loop variable change
    // under it.
    threads.emplace_back([&, i] {
      gefunden[i] = m.getAuskunft("Anteil_1");
      // Reads through the pointer inside the thread, so a record that became visible before it was
      // filled would show as a wrong path. The null check is needed because the assertions follow
      // only after the join.
      if (gefunden[i] != nullptr && gefunden[i]->pfadName != nullptr) {
        pfade[i] = *gefunden[i]->pfadName;
      }
    });
  }
  // The results may be read only after every thread has ended.
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    ASSERT_NE(nullptr, gefunden[i]);
    EXPECT_EQ(gefunden[0], gefunden[i]);
    EXPECT_EQ("/Erklaerung/Posten/Anteil", pfade[i]);
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
