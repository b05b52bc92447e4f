// RepetitionPrefixSets holds, per level, the index prefixes the data of a run really has:
// level k holds [Datensatz index, index 1, ..., index k]. Large iteration ranges consult it to
// skip combinations that cannot exist. A level may be widened once with INDEX_BY_KEY copies
// at a position, so that a key layer matches any of its positions. Owned by the identifier
// registry of one run; filled during the formal check, read and widened during the rules.
#pragma once

#include <set>
#include <vector>

#include "rules/core/index_tuple_set.h"
#include "rules/core/rt_internal_identifier.h"

namespace zelvarrules_52_0 {

class RepetitionPrefixSets {
 public:
  // Inserts every prefix [Datensatz index, index 1, ..., index k], k = 0..n, into level k.
  void add(const RtInternalIdentifier& identifier);
  // level < 0: containsExact. Otherwise the entry at level + 1 counts as INDEX_BY_KEY (when the
  // prefix is longer than level + 2) and the levels are widened at level + 1 first.
  bool contains(const std::vector<int>& prefix, int level);
  // The level of the prefix's length holds it.
  bool containsExact(const std::vector<int>& prefix) const;
  // Every prefix of every level from position on is also inserted with its entry at position
  // replaced by INDEX_BY_KEY.
  void widenLevel(int position);

 private:
  std::vector<IndexTupleSet> levels_;
  std::set<int> widenedLevels_;
  std::vector<int> prefix_;  // add's scratch prefix; the last value's whole prefix after add
};

}  // namespace zelvarrules_52_0
