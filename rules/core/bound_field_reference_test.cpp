/*
 * Exercises walks over index ranges: a single reference whose layers each run from a first to a
 * last index, and a main reference whose combinations each drive the walk of dependent references.
 * The tests build templates with referenz, drain a walk with one of the two alle overloads and
 * compare sizes or whole index lists, so that order and end are checked too. Registry supplies the
 * recorded maxima that narrowing and prepare read. The copy tests destroy the original before
 * their last walks, so a copy has to live on its own range, position and state.
 */
#include "rules/core/bound_field_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/core/index_konstanten.h"

namespace zelvarrules_52_0 {
namespace {

// What the narrowing asks of a run's registry.
struct Registry {
  // The level is the position in this list; at() in the getter throws for a level past its end.
  std::vector<int> maxIndex{1, 1, 1, 1};
  int hoechsterLetzterIndex = 1;
  RepetitionPrefixSets sets;

  int getMaxIndex(int level) const { return maxIndex.at(static_cast<std::size_t>(level)); }
  int getHoechsterLetzterIndex() const { return hoechsterLetzterIndex; }
  RepetitionPrefixSets* getPrefixSets() { return &sets; }
};

// A name starting with '/' makes a container, any other name a field. Each spec adds one layer,
// and from greater than to, as in {2, 1}, gives a layer without instances.
RtIdentifierTemplate referenz(const std::string& name, const std::vector<LayerSpec>& indices) {
  RtIdentifierTemplateBuilder builder;
  builder.setName(name).setFeld(name[0] == '/' ? 0 : 1).setErsterIndex(INDEX_NONE);
  for (const LayerSpec& spec : indices) builder.addIndexRange(spec.from, spec.to);
  return builder.build();
}

const IterationState kLeer({}, std::string());

std::vector<std::vector<int>> alle(const BoundFieldReference& r) {
  std::vector<std::vector<int>> indices;
  BoundFieldReferenceIterator it = r.iterator();
  while (it.hasNext()) indices.push_back(it.nextIdentifier().getIndices());
  return indices;
}

// Uses up the iteration it is given: a partly advanced one yields only what is left, and the empty
// name marks the end. The overload above opens a new iterator instead, so a reference can be
// walked again.
std::vector<std::vector<int>> alle(DependentIteration& d) {
  std::vector<std::vector<int>> indices;
  for (RtInternalIdentifier id = d.nextIdentifier(); !id.getName().empty(); id = d.nextIdentifier()) {
    indices.push_back(id.getIndices());
  }
  return indices;
}

TEST(BoundFieldReference, NarrowsTheLastLayerToTheHighestRecordedLine) {
  const RtIdentifierTemplate zeilen = referenz("F", {{1, 1}, {1, 10}});
  Registry registry;
  registry.hoechsterLetzterIndex = 4;
  BoundFieldReference kurz(zeilen, kLeer);
  // The last layer runs from 1 to 10 and the highest recorded line is 4, so it is cut to 1 to 4,
  // leaving 1 * 4 combinations. With 12 recorded, further down, the range is already shorter:
  // nothing is cut and the result is false.
  EXPECT_TRUE(kurz.narrowFrom(registry, 1));
  EXPECT_EQ(kurz.getCombinationCount(), 4);
  EXPECT_EQ(alle(kurz).size(), 4u);

  registry.hoechsterLetzterIndex = 12;
  BoundFieldReference lang(zeilen, kLeer);
  EXPECT_FALSE(lang.narrowFrom(registry, 1));
  EXPECT_EQ(alle(lang).size(), 10u);
  // Layers count from 1 here: layer 2 still runs over ten values, layer 1 is fixed at 1 and there
  // is no layer 3.
  EXPECT_TRUE(lang.hasRangeAt(2));
  EXPECT_FALSE(lang.hasRangeAt(1));
  EXPECT_FALSE(lang.hasRangeAt(3));
  EXPECT_FALSE(lang.hasDatensatzRange());
}

TEST(BoundFieldReference, FirstIdentifierAndItsErrors) {
  BoundFieldReference r(referenz("F", {{2, 3}, {1, 2}}), kLeer);
  const RtInternalIdentifier erster = r.firstIdentifier();
  EXPECT_EQ(erster.getName(), "F");
  EXPECT_EQ(erster.getIndices(), (std::vector<int>{2, 1}));
  EXPECT_EQ(erster.getDatensatzIndex(), INDEX_NONE);

  BoundFieldReference leer(referenz("F", {{2, 1}}), kLeer);
  EXPECT_EQ(leer.getCombinationCount(), 0);
  try {
    leer.firstIdentifier();
    ADD_FAILURE() << "no error for an empty range";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "NoSuchElement");
  }
  // A reference from an identifier is exactly that instance; a path is a container.
  BoundFieldReference instanz(RtInternalIdentifier("/C", {3}, INDEX_NONE), kLeer);
  EXPECT_FALSE(instanz.isFeld());
  EXPECT_EQ(alle(instanz), (std::vector<std::vector<int>>{{3}}));
}

TEST(BoundFieldReference, CombinationCountsIn64Bits) {
  struct Fall {
    std::vector<int> start, end;
    std::int64_t anzahl;
  };
  // 100000 * 100000 no longer fits 32 bits, and the cube of the largest int no longer fits 64, so
  // that count stops at the maximum. From 5 to 2 would be -2 instances by plain subtraction, yet
  // the count must be 0.
  const Fall faelle[] = {
      {{}, {}, 1},
      {{1, 1}, {3, 4}, 12},
      {{1, 1}, {100000, 100000}, 10000000000},
      {{1, 5}, {3, 4}, 0},
      {{1, 5}, {3, 2}, 0},
      {{1, 1, 1}, {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                   std::numeric_limits<int>::max()},
       std::numeric_limits<std::int64_t>::max()},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(combinationCount64(fall.start, fall.end), fall.anzahl) << fall.anzahl;
  }
}

// Accepts every combination and remembers the parent state it was shown, reading it.
class ElternFilter : public IterationFilter {
 public:
  bool accept(const IterationState& state) override {
    eltern = state.getParent();
    // Reading through the pointer matters: a copy still pointing at a destroyed parent state would
    // be caught by more than the address comparison.
    if (eltern != nullptr) gelesen = eltern->getIndices().size();
    return true;
  }
  const IterationState* eltern = nullptr;
  std::size_t gelesen = 0;
};

TEST(BoundFieldReference, CopiesWalkTheirOwnRangeAndState) {
  ElternFilter filter;
  RtIdentifierTemplateBuilder builder;
  const RtIdentifierTemplate gefiltert = builder.setName("F")
                                             .setFeld(1)
                                             .setErsterIndex(INDEX_NONE)
                                             .addIndexRange(1, 3)
                                             .setFilter(&filter)
                                             .build();
  // The parent state has two indices, hence the 2 expected in gelesen.
  auto original = std::make_unique<BoundFieldReference>(gefiltert, IterationState({-2, 1}, ""));
  BoundFieldReference kopie(*original);
  BoundFieldReference zugewiesen(referenz("G", {{1, 1}}), kLeer);
  zugewiesen = *original;
  original.reset();

  EXPECT_EQ(alle(kopie).size(), 3u);
  EXPECT_EQ(filter.eltern, &kopie.getState());
  EXPECT_EQ(filter.gelesen, 2u);
  EXPECT_EQ(alle(zugewiesen).size(), 3u);
  EXPECT_EQ(filter.eltern, &zugewiesen.getState());

  // The parent pointer has to follow the move to the new object; one carried over unchanged would
  // still point into kopie.
  BoundFieldReference verschoben(std::move(kopie));
  EXPECT_EQ(alle(verschoben).size(), 3u);
  EXPECT_EQ(filter.eltern, &verschoben.getState());
}

// The container /C over two instances with three lines of F each.
DependentIteration zweiMalDrei() {
  return DependentIteration(referenz("/C", {{1, 2}}), {referenz("F", {{1, 2}, {1, 3}})}, kLeer);
}

TEST(DependentIteration, YieldsTheDependentsOfEachMainCombinationThenTheEmptyIdentifier) {
  DependentIteration d = zweiMalDrei();
  // Counts the main combinations only, 2, and not the six identifiers they yield.
  EXPECT_EQ(d.getCombinationCount(), 2);
  EXPECT_EQ(alle(d),
            (std::vector<std::vector<int>>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));
  const RtInternalIdentifier ende = d.nextIdentifier();
  EXPECT_TRUE(ende.getName().empty());
  EXPECT_EQ(ende.getDatensatzIndex(), INDEX_NONE);
  EXPECT_TRUE(ende.getIndices().empty());
  EXPECT_FALSE(d.isRunning());
  EXPECT_FALSE(d.advanceMain());
}

TEST(DependentIteration, AdvanceMainSkipsTheRestOfTheMainCombination) {
  DependentIteration d = zweiMalDrei();
  EXPECT_EQ(d.nextIdentifier().getIndices(), (std::vector<int>{1, 1}));
  // Drops (1,2) and (1,3), which were still to come for the first main instance.
  EXPECT_TRUE(d.advanceMain());
  EXPECT_EQ(d.nextIdentifier().getIndices(), (std::vector<int>{2, 1}));
}

TEST(DependentIteration, WithoutDependentsItEndsAtOnce) {
  DependentIteration d(referenz("/C", {{1, 5}}), {}, kLeer);
  EXPECT_TRUE(d.nextIdentifier().getName().empty());
  EXPECT_FALSE(d.isRunning());
}

// A million main combinations whose dependent is empty every time: walked in a loop, the
// stack does not grow with them.
TEST(DependentIteration, LongRunsWithoutDependentInstancesDoNotRecurse) {
  // The dependent's second layer runs from 2 to 1, so a single nextIdentifier call has to pass all
  // main combinations before it can report the end.
  DependentIteration d(referenz("/C", {{1, 1000000}}), {referenz("F", {{1, 1000000}, {2, 1}})},
                       kLeer);
  EXPECT_TRUE(d.nextIdentifier().getName().empty());
}

TEST(DependentIteration, CopiesAdvanceIndependentlyAndOutliveTheOriginal) {
  auto original = std::make_unique<DependentIteration>(zweiMalDrei());
  EXPECT_EQ(original->nextIdentifier().getIndices(), (std::vector<int>{1, 1}));
  DependentIteration kopie(*original);
  EXPECT_TRUE(kopie.advanceMain());
  EXPECT_EQ(kopie.nextIdentifier().getIndices(), (std::vector<int>{2, 1}));
  // The original stands at (1,2) although the copy has moved on to (2,1). The assignment below
  // takes over that position, so its walk resumes at (1,3), while kopie has only (2,2) and (2,3)
  // left.
  EXPECT_EQ(original->nextIdentifier().getIndices(), (std::vector<int>{1, 2}));

  DependentIteration zugewiesen = zweiMalDrei();
  zugewiesen = *original;
  original.reset();
  EXPECT_EQ(alle(zugewiesen), (std::vector<std::vector<int>>{{1, 3}, {2, 1}, {2, 2}, {2, 3}}));
  EXPECT_EQ(alle(kopie), (std::vector<std::vector<int>>{{2, 2}, {2, 3}}));
}

TEST(DependentIteration, ADependentWithFewerLayersIsNamedInTheError) {
  try {
    // The main reference has two layers and the dependent only one, so the constructor itself has
    // to throw; reaching the next line is the failure.
    DependentIteration d(referenz("/C", {{1, 2}, {1, 2}}), {referenz("Kurz", {{1, 2}})}, kLeer);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("'Kurz'"), std::string::npos) << e.what();
  }
}

TEST(DependentIteration, PrepareCutsTheMainRangeAndStartsAgain) {
  Registry registry;
  registry.maxIndex = {1, 1, 1};
  registry.hoechsterLetzterIndex = 2;
  DependentIteration d = zweiMalDrei();
  EXPECT_EQ(d.nextIdentifier().getIndices(), (std::vector<int>{1, 1}));
  d.prepare(registry);
  // One main instance recorded, two lines.
  EXPECT_EQ(alle(d), (std::vector<std::vector<int>>{{1, 1}, {1, 2}}));
}

}  // namespace
}  // namespace zelvarrules_52_0
