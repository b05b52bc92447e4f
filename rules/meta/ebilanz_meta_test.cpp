/*
 * Exercises the meta-data adapters against hand-filled dummy objects whose values use internal
 * names. Bilanz links two fields, two containers and a data kind by address. A test that needs
 * other lists changes them before it builds the adapter, because lists are read during
 * construction. Results are then checked through pointer identity, the parameter the dummy last
 * received and the values read back, and the last test has eight threads request one field that is
 * not wrapped yet.
 */
#include "rules/meta/ebilanz_meta.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rules/meta/meta_attrappen_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using ContainerListe = std::vector<const IMetaContainer*>;
using FelderListe = std::vector<const IMetaFeld*>;

void benenne(AttrappeMetaFeld& feld, const std::string& pfad, const std::string& unique) {
  // The name is the last path segment: "/bs__ptass/a__ptb" gives "a__ptb". Without a slash, rfind
  // returns npos and adding 1 wraps to 0, so the whole text would be the name.
  feld.name = pfad.substr(pfad.rfind('/') + 1);
  feld.daten.werte["Name"] = feld.name;
  feld.daten.werte["PfadName"] = pfad;
  feld.daten.werte["UniqueName"] = unique;
  // Stored as long because the tests read it back with any_cast<long>, which would throw for an
  // int.
  feld.daten.werte["MaxZeile"] = 1L;
}

void benenne(AttrappeMetaContainer& c, const std::string& pfad) {
  c.name = pfad.substr(pfad.rfind('/') + 1);
  c.daten.werte["Name"] = c.name;
  c.daten.werte["PfadName"] = pfad;
  c.daten.werte["MaxIndex"] = 3L;
}

// A data kind stored with internal names: a top-level container with one field and a
// sub-container whose field is its index field.
struct Bilanz {
  // The values hold addresses of this object's own members, so a copied or moved Bilanz would
  // still point into the old one. The tests construct it in place.
  Bilanz() {
    benenne(bilanz, "/bs__ptass");
    benenne(anlagen, "/bs__ptass/de__cofix");
    benenne(summe, "/bs__ptass/a__ptb", "a__ptb");
    benenne(wert, "/bs__ptass/de__cofix/wert__ptx", "wert__ptx_0");
    bilanz.daten.werte["ContainerListe"] = ContainerListe{&anlagen};
    bilanz.daten.werte["FelderListe"] = FelderListe{&summe};
    // The cast gives the any the pointer type that the container adapter looks for; a bare nullptr
    // would be stored as another type and miss the null-pointer branch.
    bilanz.daten.werte["IndexFields"] = static_cast<const FelderListe*>(nullptr);
    anlagen.daten.werte["ContainerListe"] = ContainerListe{};
    anlagen.daten.werte["FelderListe"] = FelderListe{&wert};
    anlagenIndex = {&wert};
    anlagen.daten.werte["IndexFields"] = static_cast<const FelderListe*>(&anlagenIndex);

    meta.name = "EBilanz_6.5";
    meta.daten.werte["ContainerListe"] = ContainerListe{&bilanz};
    meta.daten.werte["Datenart"] = std::string("Bilanz");
    // The containers use the same key for a list pointer. A bool here shows that the data-kind
    // adapter passes the key on without interpreting it.
    meta.daten.werte["IndexFields"] = true;
    // The field summe is registered under its name and its path, so two different lookups can be
    // shown to end at one adapter.
    meta.felder["a__ptb"] = &summe;
    meta.felder["/bs__ptass/a__ptb"] = &summe;
    meta.felder["/bs__ptass/de__cofix/wert__ptx"] = &wert;
    meta.container["/bs__ptass"] = &bilanz;
    meta.container["/bs__ptass/de__cofix"] = &anlagen;
  }
  AttrappeMetaFeld summe;
  AttrappeMetaFeld wert;
  AttrappeMetaContainer bilanz;
  AttrappeMetaContainer anlagen;
  FelderListe anlagenIndex;
  AttrappeMetaDatenart meta;
};

const IMetaFeld* feld(const IMetaDatenartVZApp& meta, const std::string& key,
                      const std::string& name) {
  return boost::any_cast<const IMetaFeld*>(meta.getWertParams(key, {boost::any(name)}));
}

std::string text(const IMetaEntity& e, const std::string& key) {
  return boost::any_cast<std::string>(e.getWert(key));
}

TEST(EBilanzMetaDatenartVZApp, FieldAndContainerLookupsTakeExternalNames) {
  Bilanz b;
  const EBilanzMetaDatenartVZApp meta(b.meta);
  struct Fall {
    const char* key;
    const char* name;
    const char* intern;
    const AttrappeMetaFeld* gewickelt;
  };
  const Fall faelle[] = {
      {"MetaFeld", "a.b", "a__ptb", &b.summe},
      {"MetaFeld", "/bs.ass/a.b", "/bs__ptass/a__ptb", &b.summe},
      {"MetaFeldEindeutig", "a.b", "a__ptb", &b.summe},
      {"MetaFeld", "/bs.ass/de:fix/wert.x", "/bs__ptass/de__cofix/wert__ptx", &b.wert},
      {"MetaFeld", "unbekannt.feld", "unbekannt__ptfeld", nullptr},
  };
  for (const Fall& fall : faelle) {
    const IMetaFeld* adapter = feld(meta, fall.key, fall.name);
    // Shows what reached the wrapped data kind. It must be read before the next lookup overwrites
    // it, and it is checked for the unknown name too, since translation happens before the search.
    EXPECT_EQ(b.meta.letzterParameter, fall.intern) << fall.name;
    if (fall.gewickelt == nullptr) {
      EXPECT_EQ(adapter, nullptr) << fall.name;
      continue;
    }
    ASSERT_NE(adapter, nullptr) << fall.name;
    // The caller must not receive the wrapped field itself; the next line then confirms that the
    // adapter stands for the right one.
    EXPECT_NE(adapter, fall.gewickelt) << fall.name;
    EXPECT_EQ(&static_cast<const EBilanzMetaFeld*>(adapter)->getGewickelt(), fall.gewickelt);
  }
  const IMetaContainer* container = boost::any_cast<const IMetaContainer*>(
      meta.getWertParams("MetaContainer", {boost::any(std::string("/bs.ass/de:fix"))}));
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(b.meta.letzterParameter, "/bs__ptass/de__cofix");
  EXPECT_EQ(container->getName(), "de:fix");
  EXPECT_EQ(boost::any_cast<const IMetaContainer*>(
                meta.getWertParams("MetaContainer", {boost::any(std::string("/nichts"))})),
            nullptr);
}

TEST(EBilanzMetaDatenartVZApp, LookupParametersAreChecked) {
  Bilanz b;
  const EBilanzMetaDatenartVZApp meta(b.meta);
  // One list with too few parameters and one with too many. Both texts in the second are valid
  // strings, so the count alone is at fault.
  const std::vector<std::vector<boost::any>> falscheAnzahl = {
      {}, {boost::any(std::string("a.b")), boost::any(std::string("c"))}};
  for (const char* key : {"MetaFeld", "MetaFeldEindeutig", "MetaContainer"}) {
    for (const auto& parameter : falscheAnzahl) {
      try {
        meta.getWertParams(key, parameter);
        // Reached only if the call returned normally. The try block is used instead of
        // EXPECT_THROW because the message text is compared as well.
        ADD_FAILURE() << key << ": no exception";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Anzahl der Parameter muss 1 sein") << key;
      }
    }
    // The count is right here, so the check passes and the cast of the int 7 to a string throws.
    EXPECT_THROW(meta.getWertParams(key, {boost::any(7)}), boost::bad_any_cast) << key;
  }
}

TEST(EBilanzMetaDatenartVZApp, AdaptersAreMadeOnceAndWrapTheWholeTree) {
  Bilanz b;
  const EBilanzMetaDatenartVZApp meta(b.meta);
  // The adapter for summe already exists, because the constructor wrapped the field lists of the
  // tree. The lookups by path and under the second key must find this same object.
  const IMetaFeld* erst = feld(meta, "MetaFeld", "a.b");
  EXPECT_EQ(feld(meta, "MetaFeld", "/bs.ass/a.b"), erst);
  EXPECT_EQ(feld(meta, "MetaFeldEindeutig", "a.b"), erst);

  const auto& oben = boost::any_cast<const ContainerListe&>(meta.getWert("ContainerListe"));
  ASSERT_EQ(oben.size(), 1u);
  EXPECT_EQ(oben[0], meta.getContainerAdapter(&b.bilanz));
  EXPECT_EQ(oben[0]->getName(), "bs.ass");
  EXPECT_EQ(text(*oben[0], "PfadName"), "/bs.ass");
  const auto& felder = boost::any_cast<const FelderListe&>(oben[0]->getWert("FelderListe"));
  EXPECT_EQ(felder, FelderListe{erst});
  // The dummy stores a null list pointer, which the adapter turns into an empty any. Callers must
  // check for that before casting by value or reference.
  EXPECT_TRUE(oben[0]->getWert("IndexFields").empty());

  const auto& unter = boost::any_cast<const ContainerListe&>(oben[0]->getWert("ContainerListe"));
  ASSERT_EQ(unter.size(), 1u);
  EXPECT_EQ(text(*unter[0], "PfadName"), "/bs.ass/de:fix");
  const IMetaFeld* wert = feld(meta, "MetaFeld", "/bs.ass/de:fix/wert.x");
  EXPECT_EQ(boost::any_cast<const FelderListe&>(unter[0]->getWert("FelderListe")),
            FelderListe{wert});
  const FelderListe* index = boost::any_cast<const FelderListe*>(unter[0]->getWert("IndexFields"));
  ASSERT_NE(index, nullptr);
  // The adapter hands out its own list: the wrapped one holds the unwrapped field, while this one
  // holds its adapter.
  EXPECT_NE(index, &b.anlagenIndex);
  EXPECT_EQ(*index, FelderListe{wert});

  // Other keys of the data kind and of the containers come from the wrapped objects.
  EXPECT_EQ(meta.getName(), "EBilanz_6.5");
  EXPECT_EQ(text(meta, "Datenart"), "Bilanz");
  EXPECT_TRUE(boost::any_cast<bool>(meta.getWert("IndexFields")));
  EXPECT_EQ(boost::any_cast<std::string>(meta.getWertParams("Datenart", {})), "Bilanz");
  EXPECT_EQ(meta.getSchluessel(), b.meta.getSchluessel());
  EXPECT_EQ(boost::any_cast<long>(unter[0]->getWert("MaxIndex")), 3L);
  EXPECT_EQ(unter[0]->getSchluessel(), b.anlagen.getSchluessel());
  EXPECT_EQ(meta.getFeldAdapter(nullptr), nullptr);
  EXPECT_EQ(meta.getContainerAdapter(nullptr), nullptr);
}

TEST(EBilanzMetaDatenartVZApp, ListsOfAnotherTypeStayEmpty) {
  Bilanz b;
  // These changes must come before the adapter is built, since it copies the lists in its
  // constructors and would not notice a later change.
  b.meta.daten.werte["ContainerListe"] = std::string("keine Liste");
  b.anlagen.daten.werte["FelderListe"] = 5;
  b.anlagen.daten.werte["IndexFields"] = true;
  const EBilanzMetaDatenartVZApp meta(b.meta);
  EXPECT_TRUE(boost::any_cast<const ContainerListe&>(meta.getWert("ContainerListe")).empty());
  // With no container list to walk, the constructor wrapped nothing, so this request builds the
  // adapter for anlagen.
  const IMetaContainer* anlagen = meta.getContainerAdapter(&b.anlagen);
  EXPECT_TRUE(boost::any_cast<const FelderListe&>(anlagen->getWert("FelderListe")).empty());
  EXPECT_TRUE(anlagen->getWert("IndexFields").empty());
}

TEST(EBilanzMetaFeld, NamesInExternalFormOtherCallsPassOn) {
  Bilanz b;
  b.wert.sbKz = "Kz";
  b.wert.sbKzText = "Kennzahl";
  const EBilanzMetaDatenartVZApp meta(b.meta);
  const IMetaFeld* wert = feld(meta, "MetaFeld", "/bs.ass/de:fix/wert.x");
  ASSERT_NE(wert, nullptr);
  EXPECT_EQ(wert->getName(), "wert.x");
  EXPECT_EQ(text(*wert, "Name"), "wert.x");
  EXPECT_EQ(text(*wert, "UniqueName"), "wert.x_0");
  EXPECT_EQ(text(*wert, "PfadName"), "/bs.ass/de:fix/wert.x");
  // The kept value is handed out again.
  EXPECT_EQ(&wert->getWert("PfadName"), &wert->getWert("PfadName"));
  EXPECT_EQ(boost::any_cast<long>(wert->getWert("MaxZeile")), 1L);
  EXPECT_EQ(boost::any_cast<long>(wert->getWertParams("MaxZeile", {})), 1L);
  EXPECT_EQ(wert->getSbKz({1}, ""), "Kz");
  EXPECT_EQ(wert->getSbKzText({1}, ""), "Kennzahl");
  EXPECT_EQ(wert->konvertiere("12", nullptr, true, nullptr), "zu:12");
  EXPECT_EQ(wert->getSchluessel(), b.wert.getSchluessel());
  // The unknown key goes to the wrapped field, and the exception raised there reaches the caller
  // unchanged.
  EXPECT_THROW(wert->getWert("Unbekannt"), std::out_of_range);
}

TEST(EBilanzMetaDatenartVZApp, ConcurrentLookupsAnswerTheSameAdapters) {
  Bilanz b;
  // A field listed in no container: its adapter is made on first request.
  AttrappeMetaFeld frei;
  benenne(frei, "/frei__ptx", "frei__ptx");
  b.meta.felder["frei__ptx"] = &frei;
  const EBilanzMetaDatenartVZApp meta(b.meta);
  constexpr int kThreads = 8;
  // Both vectors get their full size up front, so the threads write to separate elements and
  // nothing is reallocated meanwhile.
  std::vector<const IMetaFeld*> gefunden(kThreads);
  std::vector<std::string> namen(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // The index is captured by value; by reference, a thread could see a later value of the loop
    // variable.
    threads.emplace_back([&, i] {
      const IMetaFeld* f = meta.getFeldAdapter(&frei);
      gefunden[i] = f;
      // The first read of the path may also happen in several threads at once, which puts the
      // once-flag to work in addition to the cache lock.
      namen[i] = text(*f, "PfadName");
    });
  }
  // The results may be read only after the threads have ended.
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    // Several threads may have built an adapter, but the one stored first must be what they all
    // received.
    EXPECT_EQ(gefunden[i], gefunden[0]);
    EXPECT_EQ(namen[i], "/frei.x");
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
