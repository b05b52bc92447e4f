/*
 * Stores pairs of index tuples under both partners, so that a lookup finds the set from either
 * side.
 */
#include "rules/core/repetition_not_unique_error_cache.h"

namespace zelvarrules_52_0 {

void RepetitionNotUniqueErrorCache::add(const std::vector<int>& a, const std::vector<int>& b) {
  for (const std::vector<int>* zeile : {&a, &b}) {
    // Each set also holds its own key; pairs (x, y) and (y, z) leave z out of x's set.
    IndexTupleSet& menge = eintraege_[*zeile];
    menge.insert(a);
    menge.insert(b);
  }
}

const IndexTupleSet* RepetitionNotUniqueErrorCache::get(const std::vector<int>& indices) const {
  const auto it = eintraege_.find(indices);
  // The pointer refers into eintraege_ and must not be used after clear.
  return it == eintraege_.end() ? nullptr : &it->second;
}

void RepetitionNotUniqueErrorCache::clear() {
  eintraege_.clear();
  gefuellt_ = 0;
}

}  // namespace zelvarrules_52_0
