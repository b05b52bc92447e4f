// The E-Bilanz meta-data adapters over real data-kind meta data whose tables use internal
// names ('.' as "__pt", ':' as "__co"): lookups by external name, the wrapped container tree,
// values passed through, and the S-XML writer fed by the data adapter.
#include <gtest/gtest.h>

#include <boost/any.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/core/daten_impl.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/meta/ebilanz_daten.h"
#include "rules/meta/ebilanz_meta.h"
#include "rules/meta/meta_container.h"
#include "rules/meta/meta_feld.h"
#include "rules/meta/meta_testutil.h"
#include "rules/xml/sxml_testutil.h"
#include "rules/xml/sxml_writer.h"

namespace zelvarrules_52_0 {
namespace {

using ContainerListe = std::vector<const IMetaContainer*>;
using FelderListe = std::vector<const IMetaFeld*>;

const char kMarke[] = "_Cpp_point_colon_instead_substitute";
// The array is handed over below without a length, and a pair of null pointers closes it.
const AnnotationEintrag kKopfAnnotationen[] = {{kMarke, "true"}, {nullptr, nullptr}};

// A balance-sheet-like data kind: /bs.ass with the field a.b and the repeated sub-container
// de:fix, whose field wert.x is its index field.
struct Bilanz {
  Bilanz() {
    tabellen.kopf.annotationen = kKopfAnnotationen;
    tabellen.container = {
        {"/bs__ptass", 1, "", -1, "", nullptr},
        {"/bs__ptass/de__cofix", 3, "wert__ptx", -1, "", nullptr},
    };
    // Both fields start as copies of a ready-made row, so columns not set here keep that row's
    // values. The copies must be taken before tabellen.felder is replaced below.
    MetaFeldZeile summe = tabellen.felder[metatest::kNummer];
    summe.interneNr = 0;
    summe.uniqueName = "a__ptb_0";
    summe.pfad = "/bs__ptass/a__ptb";
    MetaFeldZeile wert = tabellen.felder[metatest::kNummer];
    wert.interneNr = 1;
    wert.uniqueName = "wert__ptx_1";
    wert.pfad = "/bs__ptass/de__cofix/wert__ptx";
    // The order matches the interneNr values 0 and 1 set above.
    tabellen.felder = {summe, wert};
    // The tables must be complete before the meta data is built, and the meta data before the
    // adapter, whose constructor already reads the container tree.
    meta = tabellen.baue();
    adapter = std::make_unique<EBilanzMetaDatenartVZApp>(*meta);
  }

  const IMetaFeld* feld(const std::string& key, const std::string& name) const {
    // An unknown name gives an any holding a null pointer, so this cast succeeds and the helper
    // returns null. An any of another type would throw.
    return boost::any_cast<const IMetaFeld*>(adapter->getWertParams(key, {boost::any(name)}));
  }
  const IMetaContainer* container(const std::string& pfad) const {
    return boost::any_cast<const IMetaContainer*>(
        adapter->getWertParams("MetaContainer", {boost::any(pfad)}));
  }

  // Members are destroyed in reverse order: the adapter goes first, then the meta data it borrows,
  // then the tables. Reordering these declarations would break that.
  metatest::TestTabellen tabellen;
  std::unique_ptr<MetaDatenartVZApp> meta;
  std::unique_ptr<EBilanzMetaDatenartVZApp> adapter;
};

std::string text(const IMetaEntity& entity, const std::string& key) {
  return boost::any_cast<std::string>(entity.getWert(key));
}

TEST(EBilanzMetaIntegration, DataKindCarriesTheMarkerTheValidatorAsksFor) {
  const Bilanz b;
  const boost::any marke = b.meta->getWertParams("Annotation", {boost::any(std::string(kMarke))});
  EXPECT_EQ(boost::any_cast<std::string>(marke), "true");
  // The standard data kind serves as the counterexample: asked for the same annotation it gives an
  // empty any, so the "true" above comes from the annotations set in Bilanz.
  EXPECT_TRUE(metatest::standardDatenart()
                  .getWertParams("Annotation", {boost::any(std::string(kMarke))})
                  .empty());
}

TEST(EBilanzMetaIntegration, FieldLookupsTakeExternalNamesAndAnswerAdapters) {
  struct Fall {
    const char* key;
    const char* name;
    const char* gewickeltPfad;  // null: no field
  };
  // The rows reach fields by path and by unique name: "a.b_0" becomes "a__ptb_0", the uniqueName
  // of the first field. The third row is already internal and has no '.' or ':' to replace, so it
  // is looked up unchanged. The empty name is a valid single parameter and therefore gives null
  // instead of an exception.
  const Fall faelle[] = {
      {"MetaFeld", "/bs.ass/a.b", "/bs__ptass/a__ptb"},
      {"MetaFeld", "a.b_0", "/bs__ptass/a__ptb"},
      {"MetaFeld", "/bs__ptass/a__ptb", "/bs__ptass/a__ptb"},
      {"MetaFeld", "/bs.ass/de:fix/wert.x", "/bs__ptass/de__cofix/wert__ptx"},
      {"MetaFeldEindeutig", "wert.x_1", "/bs__ptass/de__cofix/wert__ptx"},
      {"MetaFeld", "/bs.ass/fehlt", nullptr},
      {"MetaFeld", "", nullptr},
  };
  const Bilanz b;
  for (const Fall& fall : faelle) {
    const IMetaFeld* adapter = b.feld(fall.key, fall.name);
    if (fall.gewickeltPfad == nullptr) {
      EXPECT_EQ(adapter, nullptr) << fall.name;
      continue;
    }
    // The expected field is fetched from the unwrapped meta data by its internal path,
    // independently of the adapter's own translation.
    const MetaFeld* gewickelt = b.meta->getMetaFeldByPfad(fall.gewickeltPfad);
    ASSERT_NE(adapter, nullptr) << fall.name;
    // Asking for the adapter of the wrapped field must give the same pointer as the lookup by
    // name, which shows that both go through one cache.
    EXPECT_EQ(adapter, b.adapter->getFeldAdapter(gewickelt)) << fall.name;
    EXPECT_EQ(&dynamic_cast<const EBilanzMetaFeld&>(*adapter).getGewickelt(), gewickelt)
        << fall.name;
  }
}

TEST(EBilanzMetaIntegration, AdaptersAnswerExternalNamesAndPassOtherValuesOn) {
  const Bilanz b;
  const IMetaFeld* wert = b.feld("MetaFeld", "/bs.ass/de:fix/wert.x");
  ASSERT_NE(wert, nullptr);
  EXPECT_EQ(wert->getName(), "wert.x");
  EXPECT_EQ(text(*wert, "Name"), "wert.x");
  EXPECT_EQ(text(*wert, "UniqueName"), "wert.x_1");
  EXPECT_EQ(text(*wert, "PfadName"), "/bs.ass/de:fix/wert.x");
  const MetaFeld& gewickelt = *b.meta->getMetaFeldByPfad("/bs__ptass/de__cofix/wert__ptx");
  // A key without translation: the middle 3 is the maximum index that the table gives the
  // sub-container de:fix, which also appears as MaxIndex further down.
  EXPECT_EQ(boost::any_cast<std::vector<long>>(wert->getWert("MaxIndices")),
            (std::vector<long>{1, 3, 1}));
  EXPECT_EQ(wert->getSchluessel(), gewickelt.getSchluessel());
  // Compares with the wrapped field's own result, so the test does not depend on what the
  // conversion does with "abc".
  EXPECT_EQ(wert->konvertiere("abc", nullptr, true, nullptr),
            gewickelt.konvertiere("abc", nullptr, true, nullptr));

  const IMetaContainer* fix = b.container("/bs.ass/de:fix");
  ASSERT_NE(fix, nullptr);
  EXPECT_EQ(fix->getName(), "de:fix");
  EXPECT_EQ(text(*fix, "PfadName"), "/bs.ass/de:fix");
  EXPECT_EQ(boost::any_cast<long>(fix->getWert("MaxIndex")), 3);
  EXPECT_EQ(b.container("/bs.ass/fehlt"), nullptr);

  EXPECT_EQ(b.adapter->getName(), b.meta->getName());
  EXPECT_EQ(text(*b.adapter, "Datenart"), "UStVA");
  using Annotiert = std::map<std::string, std::string>;
  const boost::any annotiert =
      b.adapter->getWertParams("ALL_AnnotatedEntities", {boost::any(std::string(kMarke))});
  EXPECT_EQ(boost::any_cast<Annotiert>(annotiert), (Annotiert{{"", "true"}}));
}

TEST(EBilanzMetaIntegration, ContainerTreeIsWrappedWithTheSameAdapters) {
  const Bilanz b;
  const auto& oben = boost::any_cast<const ContainerListe&>(b.adapter->getWert("ContainerListe"));
  ASSERT_EQ(oben.size(), 1u);
  // The tree was wrapped during construction and the lookup happens now, yet both must give the
  // same adapter, because callers compare these pointers.
  EXPECT_EQ(oben[0], b.container("/bs.ass"));
  EXPECT_EQ(oben[0]->getName(), "bs.ass");

  const auto& unter = boost::any_cast<const ContainerListe&>(oben[0]->getWert("ContainerListe"));
  EXPECT_EQ(unter, ContainerListe{b.container("/bs.ass/de:fix")});
  EXPECT_EQ(boost::any_cast<const FelderListe&>(oben[0]->getWert("FelderListe")),
            FelderListe{b.feld("MetaFeld", "/bs.ass/a.b")});

  const IMetaContainer& fix = *unter.at(0);
  const IMetaFeld* wert = b.feld("MetaFeld", "wert.x_1");
  EXPECT_EQ(boost::any_cast<const FelderListe&>(fix.getWert("FelderListe")), FelderListe{wert});
  // The value is a pointer to a list, unlike "FelderListe" above, so the cast names the pointer
  // type. The list behind it must hold the same adapter that the lookup by unique name returned.
  const auto* indexFelder = boost::any_cast<const FelderListe*>(fix.getWert("IndexFields"));
  ASSERT_NE(indexFelder, nullptr);
  EXPECT_EQ(*indexFelder, FelderListe{wert});
  // The top-level container has no index names: its list is there and empty.
  const auto* ohne = boost::any_cast<const FelderListe*>(oben[0]->getWert("IndexFields"));
  // The container adapter tests the list pointer and not the list's length, so an empty list stays
  // a non-null pointer to an empty list.
  ASSERT_NE(ohne, nullptr);
  EXPECT_TRUE(ohne->empty());
}

TEST(EBilanzMetaIntegration, WriterOverTheDataAdapterSeesInternalNames) {
  // The validation run keeps the unwrapped meta data and reads the caller's data through the
  // adapter, so the table maps internal names.
  const SXMLElementTabelle tabelle = {
      sxmlZeile(0, "/{}:bs.ass", 'V', "", ""),
      sxmlZeile(1, "/{}:bs.ass/{}:a.b", 'F', "", "/bs__ptass/a__ptb"),
      sxmlZeile(2, "/{}:bs.ass/{}:de.fix", 'K', "/bs__ptass/de__cofix", ""),
      sxmlZeile(3, "/{}:bs.ass/{}:de.fix/{}:wert.x", 'F', "", "/bs__ptass/de__cofix/wert__ptx"),
  };
  const Bilanz b;
  DatenImpl aufrufer;
  const RtExternalIdentifier summe("/bs.ass/a.b", {1, 1}, -2);
  // The middle index 2 places the value in the second occurrence of de:fix; the first gets no
  // value.
  const RtExternalIdentifier wert("/bs.ass/de:fix/wert.x", {1, 2, 1}, -2);
  aufrufer.addWert(&summe, "10");
  aufrufer.addWert(&wert, "w2");
  // The map and the caller's data are declared before the data adapter that receives references to
  // them, so they are destroyed after it.
  const std::unique_ptr<EBilanzIdentifierMap> map = initEBilanzIdentifierMap();
  const EBilanzDaten daten(aufrufer, *map);
  const std::string xml =
      SXMLWriter(*b.meta, tabelle).write(daten, {}, nullptr, XMLWriterModus(), nullptr);
  // Finding "10" and "w2" takes the name translation: the caller stored "/bs.ass/a.b", while the
  // table row asks for "/bs__ptass/a__ptb". The first de.fix is written empty, so that w2 keeps
  // its place in the second occurrence.
  EXPECT_EQ(sxmlKompakt(xml),
            "<bs.ass><a.b>10</a.b><de.fix/><de.fix><wert.x>w2</wert.x></de.fix></bs.ass>")
      << xml;
}

}  // namespace
}  // namespace zelvarrules_52_0
