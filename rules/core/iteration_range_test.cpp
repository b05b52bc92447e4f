// Tests of iteration ranges: enumeration order, filters, key layers, size, narrowing and
// pruning against the index prefixes the data holds.
#include "rules/core/iteration_range.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rules/core/index_konstanten.h"

namespace zelvarrules_52_0 {
namespace {

using Ids = std::vector<int>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Leaves out the parent so that the tables can list expected states as plain braces; alle() checks
// the parent on its own.
struct Zustand {
  Ids indices;
  std::string key;
  bool operator==(const Zustand& o) const { return indices == o.indices && key == o.key; }
};

// Lets gtest print a readable state when a comparison fails: indices {1, -6} with key "a" come out
// as "[1 -6 ] 'a'".
std::ostream& operator<<(std::ostream& os, const Zustand& z) {
  os << "[";
  for (int i : z.indices) os << i << ' ';
  return os << "] '" << z.key << "'";
}

// Drains a fresh iterator through hasNext() and next() and copies every state, so the tests
// compare whole sequences, order included.
std::vector<Zustand> alle(const IterationRange& range) {
  std::vector<Zustand> zustaende;
  IterationRangeIterator it = range.iterator();
  while (it.hasNext()) {
    const IterationState s = it.next();
    // Enumerated states carry no parent, even when the range was built with one; only the filter
    // gets to see it.
    EXPECT_EQ(s.getParent(), nullptr);
    zustaende.push_back({s.getIndices(), s.getKey()});
    // Stops at 1001 states, so an iterator that never ends fails the comparison instead of hanging
    // the test.
    if (zustaende.size() > 1000) break;
  }
  return zustaende;
}

// Turns a lambda into a filter. The ranges take its address, so the tests keep the filter alive
// until the range has been drained.
class FunktionsFilter : public IterationFilter {
 public:
  explicit FunktionsFilter(std::function<bool(const IterationState&)> f) : f_(std::move(f)) {}
  bool accept(const IterationState& state) override { return f_(state); }

 private:
  std::function<bool(const IterationState&)> f_;
};

// Key values per combination prefix (the Datensatz index).
class SchluesselQuelle : public IIdentifierRegistryAbfragen {
 public:
  bool istFehlerhaft(const RtInternalIdentifier&, bool) const override { return false; }
  RtInternalIdentifier getSchluesselFeldIdentifier(const RtInternalIdentifier& id) const override {
    return id;
  }
  RtInternalIdentifier resolve(const RtInternalIdentifier& id) const override { return id; }
  bool containsRepetition(const RtInternalIdentifier&) const override { return false; }
  // Looks the values up by the first index of the combination alone. An index without an entry
  // gives an empty list, just like an entry that holds no values, and an empty combination throws
  // from at(0).
  std::vector<std::string> listeSchluesselWerte(
      const std::vector<std::string>& namen, const std::vector<int>& kombination) const override {
    EXPECT_EQ(namen, std::vector<std::string>{"/A/Gruppe"});
    const auto gefunden = schluessel.find(kombination.at(0));
    return gefunden == schluessel.end() ? std::vector<std::string>() : gefunden->second;
  }
  std::map<int, std::vector<std::string>> schluessel;
};

TEST(IterationRange, EnumeratesLastLayerFastest) {
  struct Fall {
    const char* name;
    Ids start;
    Ids ende;
    std::vector<Zustand> zustaende;
    int anzahl;
  };
  // The count is the product of the layer sizes: the odometer row has 2 * 3 = 6, and in the
  // empty-layer row 3..2 holds nothing, so 2 * 0 * 5 = 0. Without layers the product is 1, hence
  // one state with no indices.
  const Fall faelle[] = {
      {"one combination", {-2, 1, 1, 1, 1}, {-2, 1, 1, 1, 1}, {{{-2, 1, 1, 1, 1}, ""}}, 1},
      {"odometer",
       {1, 1},
       {2, 3},
       {{{1, 1}, ""}, {{1, 2}, ""}, {{1, 3}, ""}, {{2, 1}, ""}, {{2, 2}, ""}, {{2, 3}, ""}},
       6},
      {"empty layer", {1, 3, 1}, {2, 2, 5}, {}, 0},
      {"no layers", {}, {}, {{{}, ""}}, 1},
  };
  for (const Fall& fall : faelle) {
    const IterationRange range(fall.start, fall.ende);
    EXPECT_EQ(alle(range), fall.zustaende) << fall.name;
    EXPECT_EQ(range.getCombinationCount(), fall.anzahl) << fall.name;
    EXPECT_EQ(range.getLayerCount(), fall.start.size()) << fall.name;
  }
  // next() has to work without a hasNext() before it, and a further call after the single
  // combination must throw instead of repeating it.
  const IterationRange einmal({-2, 1}, {-2, 1});
  IterationRangeIterator it = einmal.iterator();
  it.next();
  EXPECT_FALSE(it.hasNext());
  try {
    it.next();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "NoSuchElement");
  }
}

// The start vector is returned even where nothing can be enumerated: 3..2 is empty, yet {1, 3}
// comes back. In the third range layer 0 is empty as well (1..0), and the -6 of the key layer is
// replaced by 1.
TEST(IterationRange, StartzustandFallsBackToTheStartVector) {
  EXPECT_EQ(IterationRange({1, 2}, {1, 3}).getStartzustand().getIndices(), (Ids{1, 2}));
  EXPECT_EQ(IterationRange({1, 3}, {1, 2}).getStartzustand().getIndices(), (Ids{1, 3}));
  const IterationRange schluessel({1, -6, 4}, {0, -6, 4});
  EXPECT_EQ(schluessel.getStartzustand().getIndices(), (Ids{1, 1, 4}));
  EXPECT_TRUE(schluessel.hasKeyLayer());
}

TEST(IterationRange, FilterSkipsCombinationsAndSeesTheParent) {
  const IterationState eltern({-2, 9}, "E");
  // Records one pointer per filter call. Five entries show that each of the combinations 1 to 5 is
  // asked about once, rejected ones included, and equal addresses show that the parent is handed
  // on itself, not as a copy.
  std::vector<const IterationState*> gesehen;
  FunktionsFilter ungerade([&](const IterationState& s) {
    gesehen.push_back(s.getParent());
    return s.getLastIndex() % 2 == 1;
  });
  const IterationRange range({1, 1}, {1, 5}, &ungerade, &eltern);
  EXPECT_EQ(alle(range), (std::vector<Zustand>{{{1, 1}, ""}, {{1, 3}, ""}, {{1, 5}, ""}}));
  EXPECT_EQ(gesehen.size(), 5u);
  for (const IterationState* p : gesehen) EXPECT_EQ(p, &eltern);

  // The single state of a range without layers also goes through the filter. Such a filter must
  // not call getLastIndex(), which throws for a state without indices.
  FunktionsFilter nein([](const IterationState&) { return false; });
  EXPECT_THAT(alle(IterationRange({}, {}, &nein, nullptr)), IsEmpty());
  FunktionsFilter ja([](const IterationState&) { return true; });
  EXPECT_EQ(alle(IterationRange({}, {}, &ja, nullptr)), (std::vector<Zustand>{{{}, ""}}));
}

TEST(IterationRange, KeyLayerRunsOverKeyValues) {
  // With an outer key the key layer counts as one step: only layer 0 moves, the -6 stays in the
  // indices and every state carries "K".
  IterationRange aussen({1, -6}, {2, -6});
  aussen.setOuterKey("K");
  EXPECT_EQ(alle(aussen), (std::vector<Zustand>{{{1, -6}, "K"}, {{2, -6}, "K"}}));

  SchluesselQuelle quelle;
  // Index 1 has two key values, index 2 none and index 3 two. With two positions in the last layer
  // that makes 4 + 0 + 4 = 8 states, the last layer running faster than the key.
  quelle.schluessel = {{1, {"a", "b"}}, {2, {}}, {3, {"", "c"}}};
  const IterationRange ausDaten({1, -6, 1}, {3, -6, 2}, {"/A/Gruppe"}, &quelle);
  EXPECT_EQ(alle(ausDaten), (std::vector<Zustand>{{{1, -6, 1}, "a"},
                                                  {{1, -6, 2}, "a"},
                                                  {{1, -6, 1}, "b"},
                                                  {{1, -6, 2}, "b"},
                                                  {{3, -6, 1}, ""},
                                                  {{3, -6, 2}, ""},
                                                  {{3, -6, 1}, "c"},
                                                  {{3, -6, 2}, "c"}}));
  // A key layer with neither an outer key nor a source of values has nothing to run over, so the
  // range is empty.
  EXPECT_THAT(alle(IterationRange({1, -6}, {1, -6})), IsEmpty());
}

TEST(IterationRange, SizeLimitAndPrefixPruning) {
  // The limit lies between 100 and 101 combinations: 10 * 10 still fits, 101 * 1 does not. In the
  // third range the empty middle layer 5..1 brings the product to 0, however long layer 0 is.
  EXPECT_FALSE(IterationRange({1, 1}, {10, 10}).isTooLarge());
  EXPECT_TRUE(IterationRange({1, 1}, {101, 1}).isTooLarge());
  EXPECT_FALSE(IterationRange({1, 5, 1}, {100, 1, 1}).isTooLarge());

  RepetitionPrefixSets daten;
  daten.add(RtInternalIdentifier("F", {2}, 1));
  // Nine combinations are under the limit, so the prefix sets are refused and all nine stay,
  // although the data holds an entry for Datensatz 1 only.
  IterationRange klein({1, 1}, {3, 3});
  EXPECT_FALSE(klein.usePrefixSetsIfTooLarge(&daten));
  EXPECT_EQ(alle(klein).size(), 9u);
  // 3 * 50 = 150 combinations are over the limit, so pruning applies. Datensatz 2 and 3 have no
  // entry and drop out; in Datensatz 1 index 1 is expected beside the recorded index 2.
  IterationRange gross({1, 1}, {3, 50});
  EXPECT_TRUE(gross.usePrefixSetsIfTooLarge(&daten));
  EXPECT_EQ(alle(gross), (std::vector<Zustand>{{{1, 1}, ""}, {{1, 2}, ""}}));

  // At a key layer any recorded position of the keyed level passes.
  RepetitionPrefixSets gruppen;
  gruppen.add(RtInternalIdentifier("G", {5, 3}, 1));
  // The end of 200 lifts the range over the limit, without which no pruning would take place. The
  // recorded entry is {1, 5, 3}: the key layer's -6 stands in for the 5, and of the last layer 1
  // and 3 remain.
  IterationRange schluessel({1, -6, 1}, {1, -6, 200});
  schluessel.setOuterKey("K");
  EXPECT_TRUE(schluessel.usePrefixSetsIfTooLarge(&gruppen));
  EXPECT_EQ(alle(schluessel), (std::vector<Zustand>{{{1, -6, 1}, "K"}, {{1, -6, 3}, "K"}}));
}

TEST(IterationRange, NarrowFixAndRestrict) {
  struct Fall {
    const char* name;
    int maximum;
    bool geaendert;
    int ende;
  };
  // All rows narrow layer 1 of 1..10. The result tells whether the end moved, and the end stops at
  // the start: a maximum of 0 gives 1, so the layer keeps one index.
  const Fall faelle[] = {{"lowered", 4, true, 4},
                         {"above the end", 12, false, 10},
                         {"at the end", 10, false, 10},
                         {"not below the start", 0, true, 1}};
  for (const Fall& fall : faelle) {
    IterationRange range({-2, 1}, {-2, 10});
    EXPECT_EQ(range.narrowEnd(1, fall.maximum), fall.geaendert) << fall.name;
    EXPECT_EQ(range.getEnd()[1], fall.ende) << fall.name;
  }
  // The end already equals the start, so a smaller maximum changes nothing and the answer is
  // false.
  IterationRange einzeln({-2, 3}, {-2, 3});
  EXPECT_FALSE(einzeln.narrowEnd(1, 1));

  IterationRange range({-2, 1, 1, 1}, {-2, 5, 5, 5});
  // The list begins at layer 1 and leaves the Datensatz layer alone: 2 fixes layer 1, INDEX_ANY
  // keeps 1..5 in layer 2, and 4 fixes layer 3.
  EXPECT_TRUE(range.restrictTo({2, INDEX_ANY, 4}));
  EXPECT_EQ(range.getStart(), (Ids{-2, 2, 1, 4}));
  EXPECT_EQ(range.getEnd(), (Ids{-2, 2, 5, 4}));
  // The 9 does not fit layer 3, already fixed to 4, so the call fails. The 3 for layer 2 has been
  // applied by then, so after false the range must not be taken as unchanged.
  EXPECT_FALSE(range.restrictTo({2, 3, 9}));
  EXPECT_EQ(range.getStart(), (Ids{-2, 2, 3, 4}));
  // Sets both ends without regard to the old bounds: 7 lies outside -2..-2.
  range.fixLayer(0, 7);
  EXPECT_EQ(range.getFirstStart(), 7);
  EXPECT_EQ(range.getFirstEnd(), 7);
}

TEST(RepetitionPrefixSets, ExactAndWidenedLookups) {
  RepetitionPrefixSets sets;
  sets.add(RtInternalIdentifier("F", {2, 3}, 1));
  struct Fall {
    Ids prefix;
    int level;
    bool enthalten;
  };
  // The entry {1, 2, 3} makes its leading parts {1} and {1, 2} known too, but nothing longer.
  // Level 0 frees position 1, behind the Datensatz index: {1, 7, 3} then matches through its 3,
  // while {1, 7} ends at the freed position and fails.
  const Fall faelle[] = {
      {{1}, -1, true},           {{1, 2}, -1, true},  {{1, 2, 3}, -1, true}, {{1, 3}, -1, false},
      {{1, 2, 3, 4}, -1, false}, {{}, -1, false},     {{1, 7, 3}, 0, true},  {{1, 7}, 0, false},
      {{1, 2}, 0, true},         {{1, -4}, -1, true},
  };
  // In table order: the level-0 lookups widen position 1, which the last row then sees.
  for (const Fall& fall : faelle) {
    EXPECT_EQ(sets.contains(fall.prefix, fall.level), fall.enthalten)
        << fall.prefix.size() << " level " << fall.level;
  }
  // Prefixes added after the widening are not widened.
  sets.add(RtInternalIdentifier("F", {5, 6}, 2));
  // Entries are stored with the Datensatz index first, so {5, 6} in Datensatz 2 is {2, 5, 6}. Data
  // has to be added in full before the first widened lookup, or {2, 9, 6} is not found.
  EXPECT_TRUE(sets.containsExact({2, 5, 6}));
  EXPECT_FALSE(sets.contains({2, 9, 6}, 0));
}

TEST(LayerSpecs, ConversionsAndResolution) {
  const std::vector<LayerSpec> specs{{-2, -2}, {-1, -1}, {1, 3}};
  const auto startEnde = layerSpecsToStartEnd(specs);
  EXPECT_EQ(startEnde.first, (Ids{-2, -1, 1}));
  EXPECT_EQ(startEnde.second, (Ids{-2, -1, 3}));
  EXPECT_EQ(startEndIndicesToLayerSpecs(startEnde.first, startEnde.second), specs);
  try {
    startEndIndicesToLayerSpecs({1}, {1, 2});
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "Internal error: the method startEndIndicesToLayerSpecs() must not be called "
                 "with indices with different sizes!");
  }
  // The {-1, -1} layer takes the state's index at the same position, 4, while the fixed layer and
  // 1..3 stay. The state may be shorter than the specs as long as it reaches every layer that
  // needs it; {-2} does not reach layer 1 and throws.
  EXPECT_EQ(resolveLayerSpecs(specs, {-2, 4}), (std::vector<LayerSpec>{{-2, -2}, {4, 4}, {1, 3}}));
  try {
    resolveLayerSpecs(specs, {-2});
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "given iteration state is insufficient to resolve all iterations in given layer "
                 "spec");
  }
  // The state's key becomes the outer key of the range, so the -6 layer yields one state with "K"
  // and needs no source of values.
  const IterationState mitSchluessel({-2, 1}, "K");
  const std::unique_ptr<IterationRange> range =
      makeRange({{-2, -2}, {1, 1}, {-6, -6}}, nullptr, mitSchluessel);
  EXPECT_EQ(alle(*range), (std::vector<Zustand>{{{-2, 1, -6}, "K"}}));
}

TEST(FieldReferenceRanges, TemplateAndIdentifierRanges) {
  const IterationState zustand({-2, 4}, "");
  // The "e" takes 4 from the state at its own position, and "1-3" runs as the last layer.
  const std::unique_ptr<IterationRange> zeilen = parseTemplate("A@-2@e@1-3").range(zustand);
  EXPECT_EQ(alle(*zeilen),
            (std::vector<Zustand>{{{-2, 4, 1}, ""}, {{-2, 4, 2}, ""}, {{-2, 4, 3}, ""}}));

  const IterationState eltern({-2, 7}, "");
  // kind only borrows eltern, which therefore has to be declared first and outlive it.
  const IterationState kind({-2, 1}, "", &eltern);
  RtIdentifierTemplateBuilder builder;
  builder.setName("A").setErsterIndex(INDEX_NONE).addIndex(INDEX_FROM_STATE).addIndexRange(1, 2);
  EXPECT_EQ(alle(*builder.build().range(kind)),
            (std::vector<Zustand>{{{-2, 1, 1}, ""}, {{-2, 1, 2}, ""}}));
  // The same builder is built again with one setting changed: the index of layer 1 now comes from
  // the parent, 7 instead of 1.
  builder.setUseParentState(true);
  EXPECT_EQ(alle(*builder.build().range(kind)),
            (std::vector<Zustand>{{{-2, 7, 1}, ""}, {{-2, 7, 2}, ""}}));

  // An identifier gives a single combination: Datensatz 3, the fixed 2, and 5 read from position 2
  // of the state. The state {3} has no such position, so range() throws.
  const RtInternalIdentifier id("F", {2, INDEX_FROM_STATE}, 3);
  EXPECT_EQ(alle(*id.range(IterationState({3, 2, 5}, ""))),
            (std::vector<Zustand>{{{3, 2, 5}, ""}}));
  EXPECT_THROW(id.range(IterationState({3}, "")), std::invalid_argument);
}

}  // namespace
}  // namespace zelvarrules_52_0
