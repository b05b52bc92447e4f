/*
 * Checks containers as the finished data kind hands them out, so the row values, the linking and
 * the lookup by path are tested together. Tests that only read use the shared standard data kind.
 * Tests that need other rows change a TestTabellen first and then build their own data kind from
 * it, which must stay alive while its containers are read.
 */
#include "rules/meta/meta_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/meta/meta_datenart_vz_app.h"
#include "rules/meta/meta_feld.h"
#include "rules/meta/meta_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using metatest::param;
using metatest::standardDatenart;
using metatest::TestTabellen;

// The path must exist in the standard data kind, as the lookup result is dereferenced without a
// check.
const IMetaContainer& container(const char* pfad) {
  return *standardDatenart().getMetaContainerByPfad(pfad);
}

// Reduces fields to their unique names in list order, so the expectations below check the order as
// well as the members and a failure prints readable text.
std::vector<std::string> uniqueNames(const std::vector<const IMetaFeld*>& felder) {
  std::vector<std::string> namen;
  for (const IMetaFeld* f : felder) {
    namen.push_back(boost::any_cast<std::string>(f->getWert("UniqueName")));
  }
  return namen;
}

// A container's index limits are its enclosing containers' and its own; a container without
// MaxIndex has no "MaxIndex", still contributes 0 to its own limits, and its fields leave
// that level out.
TEST(MetaContainer, IndexLimits) {
  struct Fall {
    const char* pfad;
    std::vector<long> maxIndices;
    long maxIndex;  // -1: absent
    long maxUsb;    // -1: absent
  };
  // The last row shows the difference between the two keys: Anhang has no "MaxIndex" of its own,
  // yet its "MaxIndices" still end in 0.
  const Fall faelle[] = {
      {"/Erklaerung", {1}, 1, 5},
      {"/Erklaerung/Posten", {1, 3}, 3, -1},
      {"/Erklaerung/Anhang", {1, 0}, -1, -1},
  };
  for (const Fall& fall : faelle) {
    const IMetaContainer& c = container(fall.pfad);
    EXPECT_EQ(fall.maxIndices, boost::any_cast<std::vector<long>>(c.getWert("MaxIndices")))
        << fall.pfad;
    // Compares presence in both directions, so a value that should be absent fails as well. The
    // cast follows only where a value is expected, since casting an empty any throws.
    EXPECT_EQ(fall.maxIndex == -1, c.getWert("MaxIndex").empty()) << fall.pfad;
    if (fall.maxIndex != -1) {
      EXPECT_EQ(fall.maxIndex, boost::any_cast<long>(c.getWert("MaxIndex")));
    }
    EXPECT_EQ(fall.maxUsb == -1, c.getWert("MaxUSB").empty()) << fall.pfad;
    if (fall.maxUsb != -1) {
      EXPECT_EQ(fall.maxUsb, boost::any_cast<long>(c.getWert("MaxUSB")));
    }
  }
  // The limits go straight from 1 to 4, without the 0 that Anhang shows for its own level.
  const IMetaFeld* datei = standardDatenart().getMetaFeldByUniqueName("Datei_0");
  EXPECT_EQ((std::vector<long>{1, 4}),
            boost::any_cast<std::vector<long>>(datei->getWert("MaxIndices")));
}

TEST(MetaContainer, NamesAndLists) {
  const IMetaContainer& top = container("/Erklaerung");
  EXPECT_EQ("Erklaerung", top.getName());
  EXPECT_EQ("Erklaerung", boost::any_cast<std::string>(top.getWert("Name")));
  EXPECT_EQ("/Erklaerung", boost::any_cast<std::string>(top.getWert("PfadName")));
  const auto& unter =
      boost::any_cast<const std::vector<const IMetaContainer*>&>(top.getWert("ContainerListe"));
  // Stops the test here on a wrong size, because the next lines access both elements by index.
  ASSERT_EQ(2u, unter.size());
  // Compares addresses: the list must hold the very objects that the lookup by path returns, not
  // equal copies.
  EXPECT_EQ(&container("/Erklaerung/Posten"), unter[0]);
  EXPECT_EQ(&container("/Erklaerung/Anhang"), unter[1]);
  EXPECT_EQ(
      (std::vector<std::string>{"Nummer_0", "Hinweis_0", "Zustimmung_0"}),
      uniqueNames(boost::any_cast<std::vector<const IMetaFeld*>>(top.getWert("FelderListe"))));
  EXPECT_EQ((std::vector<std::string>{"Betrag_1", "Art_1", "Anteil_1"}),
            uniqueNames(boost::any_cast<std::vector<const IMetaFeld*>>(
                container("/Erklaerung/Posten").getWert("FelderListe"))));
  // Parameters of keys other than "Annotation" are ignored.
  EXPECT_EQ(3, boost::any_cast<long>(
                   container("/Erklaerung/Posten").getWertParams("MaxIndex", param(9))));
}

// Index fields are the direct fields whose name or path is one of the USB index names; the
// USB index field is set for top-level containers only, elsewhere it holds a null pointer.
TEST(MetaContainer, IndexFieldsAndUsbIndexField) {
  // "IndexFields" holds a pointer to the container's list, hence the extra dereference, unlike
  // "FelderListe", which holds the list itself.
  const auto indexFelder = [](const char* pfad) {
    return uniqueNames(*boost::any_cast<const std::vector<const IMetaFeld*>*>(
        container(pfad).getWert("IndexFields")));
  };
  EXPECT_EQ((std::vector<std::string>{"Art_1", "Anteil_1"}), indexFelder("/Erklaerung/Posten"));
  EXPECT_TRUE(indexFelder("/Erklaerung").empty());
  EXPECT_TRUE(indexFelder("/Erklaerung/Anhang").empty());
  EXPECT_EQ(standardDatenart().getMetaFeldByUniqueName("Nummer_0"),
            boost::any_cast<const IMetaFeld*>(container("/Erklaerung").getWert("USBIndexFeld")));
  const boost::any& unterUsb = container("/Erklaerung/Posten").getWert("USBIndexFeld");
  // Tells a stored null pointer from a key that was never set; the cast below would throw on the
  // latter.
  ASSERT_FALSE(unterUsb.empty());
  EXPECT_EQ(nullptr, boost::any_cast<const IMetaFeld*>(unterUsb));
}

// USB index names are split at every comma without trimming, so names of a nested
// container's fields only match exactly, and a name of another container's field does not.
TEST(MetaContainer, UsbIndexNamesSplitExactly) {
  struct Fall {
    const char* namen;
    std::vector<std::string> indexFelder;
  };
  // The blank in " Art" is kept and prevents the match, while the empty pieces of ",,Art," match
  // nothing. Nummer belongs to the enclosing container, so only Betrag counts there. The row with
  // a path shows that paths and plain names can be mixed in one list.
  const Fall faelle[] = {
      {"Art", {"Art_1"}},
      {" Art", {}},
      {",,Art,", {"Art_1"}},
      {"Betrag,Nummer", {"Betrag_1"}},
      {"/Erklaerung/Posten/Betrag,Anteil", {"Betrag_1", "Anteil_1"}},
      {"", {}},
  };
  for (const Fall& fall : faelle) {
    TestTabellen t;
    // Entry 1 is the row of "/Erklaerung/Posten"; it has to be changed before baue reads the
    // tables.
    t.container[1].usbIndexNamen = fall.namen;
    const auto d = t.baue();
    EXPECT_EQ(fall.indexFelder,
              uniqueNames(*boost::any_cast<const std::vector<const IMetaFeld*>*>(
                  d->getMetaContainerByPfad("/Erklaerung/Posten")->getWert("IndexFields"))))
        << "'" << fall.namen << "'";
    // The flag of the data kind depends on whether the text is non-empty, not on a match: " Art"
    // yields true although no field is found.
    EXPECT_EQ(*fall.namen != '\0', boost::any_cast<bool>(d->getWert("IndexFields")))
        << "'" << fall.namen << "'";
  }
}

TEST(MetaContainer, Annotations) {
  // The entry with a null key ends the table. The entry "b" has a key but a null text, which is a
  // different case from a missing key.
  static const AnnotationEintrag kAnnotationen[] = {{"a", "1"}, {"b", nullptr}, {nullptr, nullptr}};
  TestTabellen t;
  t.container[2].annotationen = kAnnotationen;
  const auto d = t.baue();
  const MetaContainer& anhang = *d->getMetaContainerByPfad("/Erklaerung/Anhang");
  EXPECT_EQ("1", boost::any_cast<std::string>(
                     anhang.getWertParams("Annotation", param(std::string("a")))));
  // A null text is answered as an empty string, whereas the unknown key "c" below gives an empty
  // any.
  EXPECT_EQ("", boost::any_cast<std::string>(
                    anhang.getWertParams("Annotation", param(std::string("b")))));
  EXPECT_TRUE(anhang.getWertParams("Annotation", param(std::string("c"))).empty());
  // A container whose row has no annotations answers an empty any as well, rather than throwing.
  EXPECT_TRUE(d->getMetaContainerByPfad("/Erklaerung")
                  ->getWertParams("Annotation", param(std::string("a")))
                  .empty());
}

}  // namespace
}  // namespace zelvarrules_52_0
