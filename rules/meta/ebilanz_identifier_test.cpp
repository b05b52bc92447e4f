/*
 * Pins down the conversion between names written with '.' and ':' and names written with "__pt"
 * and "__co", and the identifiers and map built on it. The tests move from plain strings to one
 * identifier that holds both forms, then to the ordering of external identifiers, and last to the
 * map, where entries are compared by address because both spellings of an instance must lead to
 * the same object.
 */
#include "rules/meta/ebilanz_identifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rules/core/rt_external_identifier.h"

namespace zelvarrules_52_0 {
namespace {

TEST(EBilanzNamen, InternalAndExternalForms) {
  struct Fall {
    const char* extern_;
    const char* intern;
  };
  // Adjacent special characters are replaced one by one, so the four characters of "::.." become
  // four separate groups. A slash is left alone, which lets whole paths go through the same
  // conversion.
  const Fall faelle[] = {
      {"x:y.z", "x__coy__ptz"},
      {"de-gaap-ci:bs.ass.fixAss", "de-gaap-ci__cobs__ptass__ptfixAss"},
      {"::..", "__co__co__pt__pt"},
      {"/ohne/sonderzeichen", "/ohne/sonderzeichen"},
      {"", ""},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(internerName(fall.extern_), fall.intern) << fall.extern_;
    EXPECT_EQ(externerName(fall.intern), fall.extern_) << fall.intern;
    // A name already in the target form stays as it is.
    EXPECT_EQ(internerName(fall.intern), fall.intern) << fall.intern;
    EXPECT_EQ(externerName(fall.extern_), fall.extern_) << fall.extern_;
  }
}

TEST(EBilanzIdentifier, FormsOfOneInstance) {
  const RtExternalIdentifier quelle("a.b:c", {1, 2}, -2);
  const EBilanzIdentifier intern(quelle);
  EXPECT_EQ(intern.getName(), "a__ptb__coc");
  EXPECT_EQ(intern.getIndices(), (std::vector<int>{1, 2}));
  EXPECT_EQ(intern.getDatensatzIndex(), -2);
  EXPECT_EQ(intern.getExtern().getName(), "a.b:c");
  EXPECT_TRUE(intern.getExtern() == quelle);

  const std::unique_ptr<IIdentifier> kopie(intern.clone());
  // The static_cast below relies on this check that clone() keeps the dynamic type.
  ASSERT_NE(dynamic_cast<EBilanzIdentifier*>(kopie.get()), nullptr);
  EXPECT_EQ(kopie->getName(), "a__ptb__coc");
  EXPECT_EQ(static_cast<EBilanzIdentifier&>(*kopie).getExtern().getName(), "a.b:c");

  const EBilanzExternalIdentifier ext(intern);
  EXPECT_EQ(ext.getName(), "a.b:c");
  const std::unique_ptr<IIdentifier> extKopie(ext.clone());
  EXPECT_TRUE(ext == *extKopie);
  // Differs from ext in the Datensatz index alone, and the next line in the last index alone, so
  // equality has to look at both.
  EXPECT_FALSE(ext == RtExternalIdentifier("a.b:c", {1, 2}, 1));
  EXPECT_FALSE(ext == RtExternalIdentifier("a.b:c", {1, 3}, -2));
}

TEST(EBilanzExternalIdentifier, OrderByNameThenIndicesThenDatensatz) {
  const auto id = [](const char* name, std::vector<int> indices, int datensatz) {
    return EBilanzExternalIdentifier(RtExternalIdentifier(name, std::move(indices), datensatz));
  };
  struct Fall {
    const char* beschreibung;
    EBilanzExternalIdentifier kleiner;
    EBilanzExternalIdentifier groesser;
  };
  // In the first four rows the later parts point the other way, so a row passes only if the
  // earlier part decides. In the second row 'B' (66) sorts before 'a' (97) although its indices
  // and Datensatz index are larger.
  const Fall faelle[] = {
      {"a shorter name prefix first", id("a", {9}, 9), id("ab", {1}, 1)},
      {"names byte-wise", id("B", {9}, 9), id("a", {1}, 1)},
      {"indices before the Datensatz index", id("a", {1, 2}, 5), id("a", {1, 3}, 1)},
      {"a shorter index prefix first", id("a", {1}, 5), id("a", {1, 0}, 1)},
      {"Datensatz index last", id("a", {1}, 1), id("a", {1}, 2)},
  };
  for (const Fall& fall : faelle) {
    EXPECT_TRUE(fall.kleiner < fall.groesser) << fall.beschreibung;
    EXPECT_FALSE(fall.groesser < fall.kleiner) << fall.beschreibung;
  }
  // Equal identifiers must not be less than one another, as ordered containers require of their
  // comparison.
  EXPECT_FALSE(id("a", {1}, 1) < id("a", {1}, 1));
}

TEST(EBilanzIdentifierMap, BothSpellingsReachOneEntry) {
  const std::unique_ptr<EBilanzIdentifierMap> map = initEBilanzIdentifierMap();
  EXPECT_TRUE(map->empty());
  const RtExternalIdentifier extern_("bs.ass:x", {1, 2}, -2);
  const RtExternalIdentifier intern("bs__ptass__cox", {1, 2}, -2);
  const EBilanzIdentifier& a = uebersetze(*map, extern_);
  const EBilanzIdentifier& b = uebersetze(*map, intern);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(map->size(), 1u);
  EXPECT_EQ(a.getName(), "bs__ptass__cox");
  EXPECT_EQ(&uebersetzeExtern(*map, intern), &a.getExtern());
  EXPECT_EQ(uebersetzeExtern(*map, intern).getName(), "bs.ass:x");

  // An internal identifier answers itself; other indices are another instance.
  EXPECT_EQ(&uebersetze(*map, a), &a);
  const EBilanzIdentifier& anderer = uebersetze(*map, RtExternalIdentifier("bs.ass:x", {1, 3}, -2));
  EXPECT_NE(&anderer, &a);
  EXPECT_EQ(map->size(), 2u);

  // Three pointers go in, but extern_ and intern name the same instance, so two entries come out
  // and the map does not grow.
  const std::set<const IIdentifier*> menge = {&extern_, &intern, &anderer};
  EXPECT_EQ(uebersetzeMenge(*map, menge), (std::set<const EBilanzIdentifier*>{&a, &anderer}));
  EXPECT_EQ(map->size(), 2u);
}

}  // namespace
}  // namespace zelvarrules_52_0
