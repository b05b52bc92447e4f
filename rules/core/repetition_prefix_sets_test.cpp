#include "rules/core/repetition_prefix_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/core/index_konstanten.h"
#include "rules/core/rt_internal_identifier.h"

namespace zelvarrules_52_0 {
namespace {

RtInternalIdentifier id(std::vector<int> indices, int datensatz) {
  return RtInternalIdentifier("Feld", std::move(indices), datensatz);
}

// Every prefix of every instance added must be found at its level, whatever was added before
// (a longer instance, a shorter one, one sharing a prefix) and after a level was widened.
TEST(RepetitionPrefixSets, EveryPrefixOfEveryAddedInstanceIsFound) {
  RepetitionPrefixSets sets;
  sets.add(id({2, 3, 4}, 1));
  sets.add(id({2, 3}, 1));     // its prefixes are all there already
  sets.add(id({2, 5, 1}, 1));  // shares [1, 2]
  sets.add(id({7}, 1));
  sets.widenLevel(1);
  sets.add(id({2, 6, 2}, 1));  // after widening: shares [1, 2] and [1, K]
  sets.add(id({1}, 3));        // a new Datensatz index
  struct Fall {
    std::vector<int> prefix;
    bool gefunden;
  };
  const int k = INDEX_BY_KEY;
  const Fall faelle[] = {
      {{1}, true},          {{1, 2}, true},         {{1, 2, 3}, true},    {{1, 2, 3, 4}, true},
      {{1, 2, 5}, true},    {{1, 2, 5, 1}, true},   {{1, 7}, true},       {{1, 2, 6}, true},
      {{1, 2, 6, 2}, true}, {{3}, true},            {{3, 1}, true},       {{1, k}, true},
      {{1, k, 3, 4}, true}, {{1, k, 5, 1}, true},   {{1, k, 6, 2}, false}, {{1, 2, 6, 3}, false},
      {{2}, false},         {{1, 2, 4}, false},     {{3, 2}, false},      {{}, false},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.gefunden, sets.containsExact(fall.prefix))
        << testing::PrintToString(fall.prefix);
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
