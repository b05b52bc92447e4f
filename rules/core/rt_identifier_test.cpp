// Tests of the field-instance identifiers, their order, hash and helpers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rules/core/identifier_helpers.h"
#include "rules/core/index_konstanten.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/core/rt_internal_identifier.h"
#include "rules/xml/exml_identifier_impl.h"

namespace zelvarrules_52_0 {
namespace {

using Ids = std::vector<int>;

// The default Datensatz is INDEX_NONE, which is -2. Attribute and semantic index stay empty, so
// tests that need them call the full constructor.
RtInternalIdentifier intern(const std::string& name, Ids indices, int datensatz = INDEX_NONE) {
  return RtInternalIdentifier(name, std::move(indices), datensatz);
}

TEST(RtExternalIdentifier, ConstructionCopyAndSetters) {
  const EXMLIdentifierImpl aussen("/A/B", {1, 2});
  RtExternalIdentifier kopie(aussen);
  EXPECT_EQ(kopie.getName(), "/A/B");
  EXPECT_EQ(kopie.getIndices(), (Ids{1, 2}));
  // The source has no Datensatz, which the copy reports as -2 and not as 0, the value that serves
  // as wildcard in patterns.
  EXPECT_EQ(kopie.getDatensatzIndex(), -2);
  kopie.setDatensatzIndex(4);
  kopie.setIndices({7});
  // clone() hands ownership to the caller, hence the unique_ptr. The setters replace values, so
  // the clone has the single index 7 and not the earlier 1 and 2.
  std::unique_ptr<IIdentifier> klon(kopie.clone());
  EXPECT_EQ(klon->getDatensatzIndex(), 4);
  EXPECT_EQ(klon->getIndices(), (Ids{7}));
  // In the form with plain numbers the last one is the Datensatz: 3 and 5 are indices, 1 is not.
  EXPECT_EQ(RtExternalIdentifier("N", 3, 5, 1), RtExternalIdentifier("N", Ids{3, 5}, 1));
}

// In each case a must come strictly before b.
struct OrdnungsFall {
  const char* name;
  RtExternalIdentifier a;
  RtExternalIdentifier b;
};

TEST(RtExternalIdentifier, OrdersByNameTextThenDatensatzThenIndices) {
  // Where two criteria compete, the later one is set against the expected result: "A10" has the
  // larger Datensatz and index but still precedes "B1". The byte 0xc3 counts as 195 and follows
  // 'A' with 65; compared as signed char it would be -61 and come first.
  const OrdnungsFall faelle[] = {
      {"name text first", {"A10", Ids{9}, 9}, {"B1", Ids{1}, 1}},
      {"proper prefix first", {"A", Ids{5}, 5}, {"AB", Ids{1}, 1}},
      {"bytes unsigned", {"A", Ids{1}, 1}, {"\xc3\x84", Ids{1}, 1}},
      {"Datensatz before indices", {"A", Ids{9, 9}, 1}, {"A", Ids{1}, 2}},
      {"indices element by element", {"A", Ids{1, 2}, 1}, {"A", Ids{1, 3}, 1}},
      {"index prefix first", {"A", Ids{1}, 1}, {"A", Ids{1, 0}, 1}},
  };
  // Checking both directions guards the strict ordering that std::set and std::map rely on.
  // Inequality is checked as well, so that equality and order agree.
  for (const OrdnungsFall& fall : faelle) {
    EXPECT_TRUE(fall.a < fall.b) << fall.name;
    EXPECT_FALSE(fall.b < fall.a) << fall.name;
    EXPECT_NE(fall.a, fall.b) << fall.name;
  }
  const RtExternalIdentifier a("A", Ids{1, 2}, 3);
  EXPECT_EQ(a, RtExternalIdentifier(a));
  EXPECT_FALSE(a < RtExternalIdentifier(a));
}

// The same layout as OrdnungsFall, but for internal identifiers, whose order differs: "B1"
// precedes "A10" here and follows it there.
struct InternOrdnungsFall {
  const char* name;
  RtInternalIdentifier a;
  RtInternalIdentifier b;
};

TEST(RtInternalIdentifier, OrdersByLengthsAndCountsBeforeBytes) {
  const SemanticIndexSpec literalA(std::string("A"));
  const SemanticIndexSpec literalB(std::string("B"));
  // Lengths and counts come first, then Datensatz, indices, name bytes and finally the semantic
  // index. So "B" with {1, 1} precedes "A" with {1, 2}, because the indices decide before the
  // letters are looked at. Iterating a set of these identifiers is therefore not alphabetical, and
  // code that needs name order must sort by itself.
  const InternOrdnungsFall faelle[] = {
      {"shorter name first", intern("B1", {1}), intern("A10", {1})},
      {"fewer indices first", intern("A", {2}), intern("A", {1, 1})},
      {"Datensatz index", intern("A", {9}, 1), intern("B", {1}, 2)},
      {"indices before bytes", intern("B", {1, 1}), intern("A", {1, 2})},
      {"name bytes unsigned", intern("A", {1}), intern("\xc3", {1})},
      {"semantic index last", RtInternalIdentifier("A", {1}, -2, "", literalA),
       RtInternalIdentifier("A", {1}, -2, "", literalB)},
      {"no semantic index first", intern("A", {1}),
       RtInternalIdentifier("A", {1}, -2, "", literalA)},
  };
  for (const InternOrdnungsFall& fall : faelle) {
    EXPECT_TRUE(fall.a < fall.b) << fall.name;
    EXPECT_FALSE(fall.b < fall.a) << fall.name;
    EXPECT_NE(fall.a, fall.b) << fall.name;
  }
}

TEST(RtInternalIdentifier, AttributeTakesNoPartInEqualityOrderAndHash) {
  // The two values differ in the attribute alone. A set or map keyed by identifiers therefore
  // holds one entry for both, and a comparison never reveals a lost attribute, which has to be
  // read with getAttribute.
  const RtInternalIdentifier ohne("Feld", {1, 2}, 3, "", SemanticIndexSpec(std::string("k")));
  const RtInternalIdentifier mit("Feld", {1, 2}, 3, "Text", SemanticIndexSpec(std::string("k")));
  EXPECT_EQ(ohne, mit);
  EXPECT_FALSE(ohne < mit);
  EXPECT_FALSE(mit < ohne);
  EXPECT_EQ(ohne.hash(), mit.hash());
  EXPECT_EQ(mit.getAttribute(), "Text");
  // Every other member changes the hash of these values.
  const std::set<std::uint64_t> hashes = {
      ohne.hash(), intern("Feld", {1, 2}, 3).hash(), intern("Feld", {1, 3}, 3).hash(),
      intern("Feld", {1, 2}, 4).hash(), intern("Feld2", {1, 2}, 3).hash()};
  // The set merges equal hashes, so a member left out of the calculation lowers the count. Without
  // the semantic index, for example, the first two values would coincide and leave four.
  EXPECT_EQ(hashes.size(), 5u);
}

TEST(RtInternalIdentifier, CopiesAreDeepAndIndexPathsRoundTrip) {
  const RtInternalIdentifier schluessel = intern("Schluessel", {1, 1});
  // The semantic index owns a whole identifier of its own. Assigning a new value to the original
  // must not reach the one inside the copy.
  RtInternalIdentifier original("Feld", {2, -4}, -2, "", SemanticIndexSpec(schluessel));
  const RtInternalIdentifier kopie = original;
  original = intern("anders", {1});
  ASSERT_NE(kopie.getSemanticIndex().getIdentifier(), nullptr);
  EXPECT_EQ(*kopie.getSemanticIndex().getIdentifier(), schluessel);
  EXPECT_EQ(kopie.getIndexPath(), (Ids{-2, 2, -4}));
  // An index path starts with the Datensatz, so {-2, 2, -4} splits into Datensatz -2 and indices
  // {2, -4}. This constructor is chosen by the string in third place; a number there would make
  // the whole list plain indices.
  const RtInternalIdentifier ausPfad("Feld", kopie.getIndexPath(), "", kopie.getSemanticIndex());
  EXPECT_EQ(ausPfad, kopie);
  // withIndex returns a changed copy: position 1, counted from zero, goes from -4 to 3. The
  // semantic index is dropped with it, since an index that has been found no longer needs a key.
  const RtInternalIdentifier gefunden = kopie.withIndex(1, 3);
  EXPECT_EQ(gefunden, intern("Feld", {2, 3}));
  EXPECT_TRUE(gefunden.getSemanticIndex().isEmpty());
  std::unique_ptr<RtInternalIdentifier> klon(kopie.clone());
  EXPECT_EQ(*klon, kopie);
}

TEST(SemanticIndexSpec, KindsOrderAndHash) {
  const SemanticIndexSpec leer;
  const SemanticIndexSpec id(intern("K", {1}));
  const SemanticIndexSpec a(std::string("A"));
  const SemanticIndexSpec ab(std::string("AB"));
  EXPECT_TRUE(leer.isEmpty());
  EXPECT_TRUE(id.isIdentifier());
  EXPECT_TRUE(a.isLiteral());
  // The kind outranks the content: empty, then identifier, then literal. Among literals a prefix
  // comes first.
  EXPECT_TRUE(leer < id);
  EXPECT_TRUE(id < a);
  EXPECT_TRUE(a < ab);
  EXPECT_FALSE(ab < a);
  // Zero is the fixed hash of the empty kind. A literal adds a constant to the hash of its text.
  EXPECT_EQ(leer.hash(), 0u);
  // FNV-1a of "a" is the published test vector 0xaf63dc4c8601ec8c.
  EXPECT_EQ(SemanticIndexSpec(std::string("a")).hash(), 0xaf63dc4c8601ec8cULL + 0x9e3779b9ULL);
  EXPECT_NE(id.hash(), 0u);
  EXPECT_EQ(id.hash(), SemanticIndexSpec(intern("K", {1})).hash());

  // The class promises more than the standard library does for moved-from objects: after move
  // construction and after move assignment the source is empty and hashes to 0, as if newly made.
  SemanticIndexSpec quelle(intern("K", {1}));
  SemanticIndexSpec ziel(std::move(quelle));
  EXPECT_TRUE(quelle.isEmpty());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(ziel, id);
  SemanticIndexSpec zugewiesen;
  zugewiesen = std::move(ziel);
  EXPECT_TRUE(ziel.isEmpty());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(ziel.hash(), 0u);
  SemanticIndexSpec tausch(std::string("x"));
  // Swapping exchanges kind and content together, here an identifier against a literal.
  tausch.swap(zugewiesen);
  EXPECT_EQ(tausch, id);
  EXPECT_EQ(zugewiesen, SemanticIndexSpec(std::string("x")));
}

TEST(IdentifierHelpers, EnclosingContainer) {
  struct Fall {
    const char* name;
    Ids indices;
    std::string pfad;
    std::optional<RtInternalIdentifier> erwartet;
  };
  // The container name is the path up to its last slash, and the last index goes away unless it is
  // the only one: {3, 5} with "/A/B/C" gives "/A/B" with {3}. A path without a slash is kept
  // whole, while "/A" leaves nothing and means no parent. The field name "F" plays no part, and
  // Datensatz 7 is carried over.
  const Fall faelle[] = {
      {"drops the last index", {3, 5}, "/A/B/C", intern("/A/B", {3}, 7)},
      {"keeps a single index", {4}, "/A/B/C", intern("/A/B", {4}, 7)},
      {"path without slash", {1, 2}, "A", intern("A", {1}, 7)},
      {"top level has no parent", {1}, "/A", std::nullopt},
      {"empty path", {1}, "", std::nullopt},
  };
  // Made into one identifier reused over all cases, starting from one with a longer name, more
  // indices, an attribute and a semantic index: nothing of an earlier one may remain, and a
  // case without parent leaves it as it was.
  RtInternalIdentifier wiederverwendet("/Ein/langer/Name/eines/Feldes", {9, 9, 9, 9}, 2, "Alt",
                                       SemanticIndexSpec(std::string("alt")));
  for (const Fall& fall : faelle) {
    EXPECT_EQ(enclosingContainer(intern("F", fall.indices, 7), fall.pfad), fall.erwartet)
        << fall.name;
    // Taken before the call, because a case without parent is judged by whether the target still
    // equals its former value.
    const RtInternalIdentifier vorher = wiederverwendet;
    const bool gefunden =
        enclosingContainer(intern("F", fall.indices, 7), fall.pfad, wiederverwendet);
    EXPECT_EQ(gefunden, fall.erwartet.has_value()) << fall.name;
    EXPECT_EQ(wiederverwendet, gefunden ? *fall.erwartet : vorher) << fall.name;
    if (gefunden) {
      EXPECT_EQ(wiederverwendet.getAttribute(), "") << fall.name;
    }
  }
  // Without any index there is no level to leave. Both forms throw then, in contrast to a missing
  // parent, which is a normal result.
  EXPECT_THROW(enclosingContainer(intern("F", {}), "/A/B"), std::invalid_argument);
  EXPECT_THROW(enclosingContainer(intern("F", {}), "/A/B", wiederverwendet), std::invalid_argument);
}

TEST(IdentifierHelpers, UnifyIdentifier) {
  struct Fall {
    const char* name;
    RtInternalIdentifier muster;
    RtInternalIdentifier konkret;
    std::optional<RtInternalIdentifier> erwartet;
  };
  // 0 is the wildcard on either side, for indices and Datensatz alike. The result has the length
  // of the pattern: {0, 2} with {7, 2, 9} gives {7, 2}, and the surplus 9 is ignored, while too
  // few concrete indices end in no result. Names are not compared, so "F" unifies with "G".
  const Fall faelle[] = {
      {"fills wildcards", intern("F", {0, 2}, 0), intern("F", {7, 2, 9}, 3),
       intern("F", {7, 2}, 3)},
      {"conflicting index", intern("F", {1, 2}), intern("F", {1, 3}), std::nullopt},
      {"conflicting Datensatz", intern("F", {1}, 1), intern("F", {1}, 2), std::nullopt},
      {"concrete wildcard keeps the pattern", intern("F", {1, 2}, 4), intern("F", {0, 2}, 0),
       intern("F", {1, 2}, 4)},
      {"too few concrete indices", intern("F", {0, 0}), intern("F", {1}), std::nullopt},
      {"nothing to fill", intern("F", {1}), intern("G", {1, 5}), intern("F", {1})},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(unifyIdentifier(fall.muster, fall.konkret), fall.erwartet) << fall.name;
  }
  // The pattern's name, attribute and semantic index survive the filling.
  const RtInternalIdentifier muster("F", {0}, -2, "Attr", SemanticIndexSpec(std::string("k")));
  const std::optional<RtInternalIdentifier> ergebnis = unifyIdentifier(muster, intern("X", {5}));
  ASSERT_TRUE(ergebnis);
  EXPECT_EQ(ergebnis->getAttribute(), "Attr");
  EXPECT_EQ(ergebnis->getSemanticIndex().getLiteral(), "k");
  EXPECT_EQ(ergebnis->getIndices(), (Ids{5}));
}

// Meta data that knows the maximum indices of two fields.
struct MaxIndexMeta {
  // at() throws for an unknown name, so a lookup for anything but "F" would end the test. The
  // values mean that the first level of "F" occurs at most once and the second up to nine times.
  const std::vector<long>& getMaxIndices(const std::string& name) const { return maxima.at(name); }
  // Maps a full path to the short name that internal identifiers use.
  const std::string& getUniqueName(const std::string& name) const { return eindeutig.at(name); }
  std::map<std::string, std::vector<long>> maxima{{"F", {1, 9}}};
  std::map<std::string, std::string> eindeutig{{"/A/F", "F"}};
};

TEST(IdentifierHelpers, MatchesPattern) {
  struct Fall {
    const char* name;
    RtInternalIdentifier muster;
    RtInternalIdentifier id;
    bool passt;
    bool passtMitMeta;
  };
  // Unlike unification, matching needs the same name and the same number of indices, and a 0 in
  // the identifier does not count as wildcard by itself. With meta data a 1 in the pattern also
  // accepts 0 where the maximum is 1: {1, 2} matches {0, 2}, but {1, 1} does not match {1, 0},
  // because the second level goes up to 9.
  const Fall faelle[] = {
      {"equal", intern("F", {1, 2}, 1), intern("F", {1, 2}, 1), true, true},
      {"wildcards", intern("F", {0, 2}, 0), intern("F", {5, 2}, 3), true, true},
      {"other name", intern("F", {1, 2}), intern("G", {1, 2}), false, false},
      {"other count", intern("F", {1}), intern("F", {1, 1}), false, false},
      {"other Datensatz", intern("F", {1, 2}, 1), intern("F", {1, 2}, 2), false, false},
      {"other index", intern("F", {1, 2}), intern("F", {1, 3}), false, false},
      {"1 on a level of maximum 1", intern("F", {1, 2}), intern("F", {0, 2}), false, true},
      {"1 on a repeated level", intern("F", {1, 1}), intern("F", {1, 0}), false, false},
  };
  const MaxIndexMeta meta;
  for (const Fall& fall : faelle) {
    EXPECT_EQ(matchesPattern(fall.muster, fall.id), fall.passt) << fall.name;
    EXPECT_EQ(matchesPattern(fall.muster, fall.id, meta), fall.passtMitMeta) << fall.name;
  }
}

TEST(IdentifierHelpers, IndexListsAndPaths) {
  EXPECT_EQ(parseIndexList("1,2,3"), (Ids{1, 2, 3}));
  EXPECT_EQ(parseIndexList("-2,+4"), (Ids{-2, 4}));
  // No part may be empty, padded, fractional or too large for an int, so an empty text is an error
  // and not an empty list.
  for (const char* falsch : {"1,,3", "", "1,", " 1", "1.5", "99999999999"}) {
    EXPECT_THROW(parseIndexList(falsch), boost::bad_lexical_cast) << falsch;
  }
  Ids ziel{9};
  // Appends behind the existing 9 instead of replacing it, with the Datensatz 3 ahead of the
  // indices.
  appendIndexPath(intern("F", {1, 2}, 3), ziel);
  EXPECT_EQ(ziel, (Ids{9, 3, 1, 2}));
  EXPECT_EQ(lastIndex(intern("F", {1, 2})), 2);
  EXPECT_THROW(lastIndex(intern("F", {})), std::out_of_range);
  EXPECT_TRUE(isContainerPath(intern("/A/B", {1})));
  EXPECT_FALSE(isContainerPath(intern("A/B", {1})));
  // The comparison starts at the given position, so the differing first elements do not matter
  // from 1 on. Both lists need the same length, and a start at the end gives false although
  // nothing differs.
  EXPECT_TRUE(sameIndicesFrom({1, 2, 3}, {9, 2, 3}, 1));
  EXPECT_FALSE(sameIndicesFrom({1, 2, 3}, {9, 2, 3}, 0));
  EXPECT_FALSE(sameIndicesFrom({1, 2}, {1, 2}, 2));
  EXPECT_FALSE(sameIndicesFrom({1, 2}, {1, 2, 3}, 0));
  const MaxIndexMeta meta;
  // The name is translated through the meta data, while indices and Datensatz pass through
  // unchanged.
  EXPECT_EQ(toInternalIdentifier(RtExternalIdentifier("/A/F", Ids{1, 2}, 4), meta),
            intern("F", {1, 2}, 4));
}

// A registry with recorded errors, a key field per keyed instance and recorded keys.
class FakeRegistry : public IIdentifierRegistryAbfragen {
 public:
  // Container errors sit in a separate set, so a case can make the two settings of withContainers
  // give different answers.
  bool istFehlerhaft(const RtInternalIdentifier& id, bool withContainers) const override {
    return fehlerhaft.count(id) > 0 || (withContainers && fehlerhafteContainer.count(id) > 0);
  }
  RtInternalIdentifier getSchluesselFeldIdentifier(const RtInternalIdentifier& id) const override {
    return RtInternalIdentifier("Index", {1}, -2, "", id.getSemanticIndex());
  }
  // Replaces the first INDEX_BY_KEY layer by the recorded position of the key, so F with key "k"
  // becomes F with index 2; an unrecorded key leaves INDEX_KEY_NOT_FOUND there. An identifier
  // without a semantic index comes back as it is.
  RtInternalIdentifier resolve(const RtInternalIdentifier& id) const override {
    if (id.getSemanticIndex().isEmpty()) return id;
    const auto gefunden = positionen.find(id.getSemanticIndex().getLiteral());
    const std::vector<int>& indices = id.getIndices();
    for (std::size_t k = 0; k < indices.size(); ++k) {
      if (indices[k] == INDEX_BY_KEY) {
        return id.withIndex(k,
                            gefunden == positionen.end() ? INDEX_KEY_NOT_FOUND : gefunden->second);
      }
    }
    // No layer is open, so index 0 is written back unchanged just to drop the semantic index. This
    // lets the key field equal the plain "Index" identifier that a case records as faulty. At
    // least one index is required.
    return id.withIndex(0, id.getIndices()[0]);
  }
  bool containsRepetition(const RtInternalIdentifier&) const override { return wiederholung; }
  std::vector<std::string> listeSchluesselWerte(const std::vector<std::string>&,
                                                const std::vector<int>&) const override {
    return {};
  }
  std::set<RtInternalIdentifier> fehlerhaft;
  std::set<RtInternalIdentifier> fehlerhafteContainer;
  std::map<std::string, int> positionen{{"k", 2}};
  bool wiederholung = true;
};

TEST(IdentifierHelpers, IsFreeOfErrors) {
  const SemanticIndexSpec schluesselK(std::string("k"));
  const SemanticIndexSpec schluesselX(std::string("x"));
  const RtInternalIdentifier keyed("F", {INDEX_BY_KEY}, -2, "", schluesselK);
  const RtInternalIdentifier unbekannt("F", {INDEX_BY_KEY}, -2, "", schluesselX);
  const RtInternalIdentifier schluesselFeld = intern("Schluessel", {1});
  const RtInternalIdentifier ueberFeld("F", {INDEX_BY_KEY}, -2, "",
                                       SemanticIndexSpec(schluesselFeld));
  struct Fall {
    const char* name;
    RtInternalIdentifier id;
    std::function<void(FakeRegistry&)> aufbau;
    bool frei;
    bool freiMitContainern;
  };
  // A keyed identifier can fail in several ways: its resolved instance F with index 2, its key
  // field or the field that supplies the key is faulty, or the key is missing. A missing key
  // counts as an error when the repetition is recorded and is let pass when it is not.
  const Fall faelle[] = {
      {"plain, nothing recorded", intern("F", {1}), [](FakeRegistry&) {}, true, true},
      {"plain, recorded", intern("F", {1}),
       [](FakeRegistry& r) { r.fehlerhaft.insert(intern("F", {1})); }, false, false},
      {"plain container with a faulty field", intern("/C", {1}),
       [](FakeRegistry& r) { r.fehlerhafteContainer.insert(intern("/C", {1})); }, true, false},
      {"keyed, found and clean", keyed, [](FakeRegistry&) {}, true, true},
      {"keyed, resolved instance faulty", keyed,
       [](FakeRegistry& r) { r.fehlerhaft.insert(intern("F", {2})); }, false, false},
      {"keyed, key field faulty", keyed,
       [](FakeRegistry& r) { r.fehlerhaft.insert(intern("Index", {1})); }, false, false},
      {"key not found in a recorded repetition", unbekannt, [](FakeRegistry&) {}, false, false},
      {"key not found, repetition unknown", unbekannt,
       [](FakeRegistry& r) { r.wiederholung = false; }, true, true},
      {"key taken from a faulty field", ueberFeld,
       [&](FakeRegistry& r) { r.fehlerhaft.insert(schluesselFeld); }, false, false},
  };
  for (const Fall& fall : faelle) {
    // Each case starts with a new registry, so errors recorded by one setup cannot reach the next.
    FakeRegistry registry;
    fall.aufbau(registry);
    EXPECT_EQ(isFreeOfErrors(fall.id, registry, false), fall.frei) << fall.name;
    EXPECT_EQ(isFreeOfErrors(fall.id, registry, true), fall.freiMitContainern) << fall.name;
    // Without a key there is nothing to resolve, and the result must agree with the direct query
    // for recorded errors.
    if (fall.id.getSemanticIndex().isEmpty()) {
      EXPECT_EQ(isFreeOfErrors(fall.id, registry, true),
                hasNoRecordedError(fall.id, registry, true))
          << fall.name;
    }
  }
  // INDEX_BY_KEY marks a lookup still to be done, INDEX_KEY_NOT_FOUND one that failed; just the
  // latter counts as unresolved.
  EXPECT_TRUE(hasUnresolvedKey(intern("F", {1, INDEX_KEY_NOT_FOUND})));
  EXPECT_FALSE(hasUnresolvedKey(intern("F", {1, INDEX_BY_KEY})));
}

}  // namespace
}  // namespace zelvarrules_52_0
