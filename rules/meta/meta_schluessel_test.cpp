/*
 * Checks the key catalogues against the entities built from them. One helper copies a
 * null-terminated key list into a vector, and two others fetch a field or a container of the
 * shared standard data kind as a plain IMetaEntity, so that one table of cases can treat the
 * classes alike. The tests only read that data kind, so they do not depend on the order in which
 * they run.
 */
#include "rules/meta/meta_schluessel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "rules/meta/meta_container.h"
#include "rules/meta/meta_feld.h"
#include "rules/meta/meta_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using metatest::standardDatenart;

// Keeps order and repeats, which the duplicate check relies on. The walk stops only at the null
// entry, so the list must end with one.
std::vector<std::string> liste(const char* const* schluessel) {
  std::vector<std::string> texte;
  for (const char* const* k = schluessel; *k != nullptr; ++k) texte.push_back(*k);
  return texte;
}

// The result is dereferenced unchecked, so the name must be one of the standard rows. The
// reference stays valid because standardDatenart() keeps its data kind in a static.
const IMetaEntity& feld(const char* uniqueName) {
  return *standardDatenart().getMetaFeldByUniqueName(uniqueName);
}

const IMetaEntity& container(const char* pfad) {
  return *standardDatenart().getMetaContainerByPfad(pfad);
}

// Each catalogue declares its keys once, in the documented count, and the entity built from
// it lists exactly these keys in ascending byte order.
TEST(MetaSchluessel, CataloguesDeclareTheirKeysOnceInByteOrder) {
  struct Fall {
    const char* art;
    const char* const* schluessel;
    std::size_t anzahl;
    const IMetaEntity& entity;
  };
  // The counts are written out, not computed, so adding or removing a key fails here until the
  // number is changed too.
  const Fall faelle[] = {
      {"field", MetaFeldSchluessel::kSchluessel, 34, feld("Nummer_0")},
      {"data kind", MetaDatenartSchluessel::kSchluessel, 23, standardDatenart()},
      {"container", MetaContainerSchluessel::kSchluessel, 10, container("/Erklaerung")},
  };
  for (const Fall& fall : faelle) {
    const std::vector<std::string> texte = liste(fall.schluessel);
    const std::set<std::string> menge(texte.begin(), texte.end());
    EXPECT_EQ(fall.anzahl, texte.size()) << fall.art;
    // The set drops repeats, so a key listed twice makes it smaller than the vector.
    EXPECT_EQ(texte.size(), menge.size()) << fall.art << ": a key is listed twice";
    EXPECT_EQ(menge, fall.entity.getSchluessel()) << fall.art;
  }
  const std::set<std::string>& datenart = standardDatenart().getSchluessel();
  const std::vector<std::string> reihenfolge(datenart.begin(), datenart.end());
  ASSERT_EQ("ALL_AnnotatedEntities", reihenfolge.front());
  // Upper-case letters sort before lower-case ones in byte order: "DV" precedes "Da" because 'V'
  // is 0x56 and 'a' is 0x61. An order that ignores case would reverse the two.
  EXPECT_LT(std::find(reihenfolge.begin(), reihenfolge.end(), "DVLNamespace"),
            std::find(reihenfolge.begin(), reihenfolge.end(), "Datenart"));
}

// The named constants are texts of their catalogue, with the two documented exceptions.
TEST(MetaSchluessel, NamedConstantsAreDeclaredKeys) {
  struct Fall {
    const char* konstante;
    const char* erwartet;
    const char* const* katalog;
  };
  const Fall faelle[] = {
      {MetaFeld::KEY_Annotation, "Annotation", MetaFeldSchluessel::kSchluessel},
      {MetaContainer::KEY_Annotation, "Annotation", MetaContainerSchluessel::kSchluessel},
      {MetaDatenartVZApp::KEY_Annotation, "Annotation", MetaDatenartSchluessel::kSchluessel},
      {MetaFeld::KEY_InterneNr, "Validierung", MetaFeldSchluessel::kSchluessel},
      {MetaFeld::KEY_Validierung, "Validierung", MetaFeldSchluessel::kSchluessel},
      {MetaFeld::KEY_IndexFieldRequired4SbKzQuery, "IndexFieldRequired4SbKzQuery",
       MetaFeldSchluessel::kSchluessel},
      {MetaDatenartVZApp::KEY_eXMLRootElementName, "eXMLRootElementName",
       MetaDatenartSchluessel::kSchluessel},
      {MetaContainer::KEY_USBIndexFeld, "USBIndexFeld", MetaContainerSchluessel::kSchluessel},
  };
  for (const Fall& fall : faelle) {
    EXPECT_STREQ(fall.erwartet, fall.konstante);
    const std::vector<std::string> texte = liste(fall.katalog);
    // The vector holds std::string, so this compares texts and not pointers.
    EXPECT_NE(texte.end(), std::find(texte.begin(), texte.end(), fall.konstante)) << fall.erwartet;
  }
  // Answered by the data kind, yet not declared.
  EXPECT_STREQ("MetaFeldEindeutig", MetaDatenartVZApp::KEY_MetaFeldUnique);
  EXPECT_EQ(0u, standardDatenart().getSchluessel().count(MetaDatenartVZApp::KEY_MetaFeldUnique));
  EXPECT_STREQ("", MetaFeld::KEY_Leer);
}

// The internal number is held under "Validierung"; "InterneNr" and the free-text key are
// declared but never hold a value.
TEST(MetaSchluessel, InternalNumberUnderValidierung) {
  const IMetaEntity& art = feld("Art_1");
  // The row of Art_1 carries the number 2. The any_cast needs exactly an int and throws for
  // another held type.
  EXPECT_EQ(2, boost::any_cast<int>(art.getWert("Validierung")));
  EXPECT_TRUE(art.getWert("InterneNr").empty());
  EXPECT_TRUE(art.getWert("EnumerationFreitextBezeichnung").empty());
}

}  // namespace
}  // namespace zelvarrules_52_0
