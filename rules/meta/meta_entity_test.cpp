/*
 * Checks the key store through its public methods: which keys it declares, what a key without a
 * value reads as, and what an undeclared key raises. Two further tests aim at the hashed lookup,
 * one with key sets shared between entities and one with keys that collide on purpose. The last
 * one covers the annotation lookup, including the exact texts of its errors.
 */
#include "rules/meta/meta_entity.h"

#include <gtest/gtest.h>

namespace zelvarrules_52_0 {
namespace {

// "Datenart" stands here twice to show that a repeat counts once. In byte order 'V' comes before
// 'a', so "DVLNamespace" sorts ahead of "Datenart".
const char* const kKeys[] = {"Datenart", "DVLNamespace", "Annotation", "Datenart", nullptr};

TEST(MetaEntity, DeclaredKeysOnceInByteOrder) {
  const MetaEntity e(kKeys);
  const std::set<std::string> expected = {"Annotation", "DVLNamespace", "Datenart"};
  EXPECT_EQ(e.getSchluessel(), expected);
  EXPECT_EQ(*e.getSchluessel().begin(), "Annotation");
  EXPECT_EQ(e.getName(), "MetaEntity");
}

TEST(MetaEntity, DeclaredEmptyKeyReadsEmptyUndeclaredKeyThrows) {
  MetaEntity e(kKeys);
  EXPECT_TRUE(e.getWert("Datenart").empty());
  e.setWert("Datenart", std::string("UStVA"));
  EXPECT_EQ(boost::any_cast<std::string>(e.getWert("Datenart")), "UStVA");
  // Storing an empty value is the way to clear a key; the key itself stays declared.
  e.setWert("Datenart", boost::any());
  EXPECT_TRUE(e.getWert("Datenart").empty());
  try {
    e.getWert("VZ");
    FAIL() << "undeclared key answered";
  } catch (const SchluesselNichtDefiniertException& ex) {
    EXPECT_STREQ(ex.what(),
                 "Unbekannter Schluessel 'VZ' beim Zugriff auf die Metadatenschnittstelle.");
    EXPECT_EQ(ex.getSchluessel(), "VZ");
    EXPECT_EQ(ex.getEntity(), &e);
  }
  EXPECT_THROW(e.setWert("VZ", 1), SchluesselNichtDefiniertException);
}

// Entities over one shared key set answer like entities with keys of their own, and each keeps
// its own values; keys of different lengths and of equal length are all found.
TEST(MetaEntity, SharedKeysKeepTheValuesOfEachEntityApart) {
  const char* const keys[] = {"VZ", "Name", "Datenart", "Annotation", "PfadName", "Datenart",
                              nullptr};
  const MetaSchluesselMenge geteilt(keys);
  MetaEntity a(geteilt);
  MetaEntity b(geteilt);
  const MetaEntity eigen(keys);
  EXPECT_EQ(a.getSchluessel(), eigen.getSchluessel());
  // Six texts are listed, but "Datenart" is repeated, so five places remain.
  EXPECT_EQ(geteilt.anzahl(), 5u);
  for (const char* key : {"VZ", "Name", "Datenart", "Annotation", "PfadName"}) {
    a.setWert(key, std::string("a-") + key);
    EXPECT_TRUE(b.getWert(key).empty()) << key;
    EXPECT_TRUE(eigen.getWert(key).empty()) << key;
  }
  for (const char* key : {"VZ", "Name", "Datenart", "Annotation", "PfadName"}) {
    EXPECT_EQ(boost::any_cast<std::string>(a.getWert(key)), std::string("a-") + key);
  }
  // "Nane" has the length of "Name" and differs in the middle byte, index 4 / 2 = 2. The empty
  // text hashes to 0 without reading a byte and must still end at a free slot.
  for (const char* fremd : {"", "V", "VZZ", "Nane", "Datenarten", "annotation"}) {
    EXPECT_EQ(geteilt.stelle(fremd), -1) << fremd;
    EXPECT_THROW(a.getWert(fremd), SchluesselNichtDefiniertException) << fremd;
    EXPECT_THROW(eigen.getWert(fremd), SchluesselNichtDefiniertException) << fremd;
  }
}

// Keys alike in length, first, middle and last byte (the bytes a lookup looks at first) are
// told apart, whatever order they were declared in; a key alike in those bytes but not
// declared is not found.
TEST(MetaEntity, KeysAlikeInTheirFirstMiddleAndLastByteAreToldApart) {
  // The three six-byte keys all feed the hash with 6, 'a', 'c' (index 3) and 'a', so they start at
  // the same slot and form one probe chain. A one-byte key feeds its single byte three times.
  const char* const vorwaerts[] = {"aXbcda", "aYbcda", "aZbcda", "aXbcd", "a", "b", nullptr};
  const char* const rueckwaerts[] = {"b", "a", "aXbcd", "aZbcda", "aYbcda", "aXbcda", nullptr};
  for (const char* const* keys : {vorwaerts, rueckwaerts}) {
    MetaEntity e(keys);
    for (const char* const* k = keys; *k != nullptr; ++k) e.setWert(*k, std::string(*k));
    for (const char* const* k = keys; *k != nullptr; ++k) {
      EXPECT_EQ(boost::any_cast<std::string>(e.getWert(*k)), *k);
    }
    // "aQbcda" starts in the chain of the three six-byte keys and is refused only by comparing the
    // full texts along it.
    for (const char* fremd : {"aQbcda", "aXbcdb", "aXbca", "c", ""}) {
      EXPECT_THROW(e.getWert(fremd), SchluesselNichtDefiniertException) << fremd;
    }
  }
}

TEST(MetaEntity, AnnotationLookup) {
  MetaEntity e(kKeys);
  const std::vector<boost::any> key = {std::string("k")};
  EXPECT_TRUE(e.getAnnotation("Annotation", key).empty());  // no annotations at all
  e.setWert("Annotation", std::map<std::string, std::string>{{"k", ""}, {"x", "1"}});
  // An annotation whose text is empty still yields a value holding "", unlike the missing
  // annotation on the next line.
  EXPECT_EQ(boost::any_cast<std::string>(e.getAnnotation("Annotation", key)), "");
  EXPECT_TRUE(e.getAnnotation("Annotation", {std::string("fehlt")}).empty());

  struct Row {
    std::vector<boost::any> params;
    const char* message;
  };
  const Row rows[] = {
      {{}, "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein"},
      {{std::string("a"), std::string("b")},
       "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein"},
      {{1}, "Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation key)."},
  };
  // "Annotation" holds a map by now, so these failures come from the parameters alone. Comparing
  // the message tells the two kinds of runtime_error apart.
  for (const Row& r : rows) {
    try {
      e.getAnnotation("Annotation", r.params);
      FAIL() << r.message;
    } catch (const std::runtime_error& ex) {
      EXPECT_STREQ(ex.what(), r.message);
    }
  }
  EXPECT_THROW(e.getAnnotation("VZ", key), SchluesselNichtDefiniertException);
}

}  // namespace
}  // namespace zelvarrules_52_0
