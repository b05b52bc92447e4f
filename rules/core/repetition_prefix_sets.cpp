#include "rules/core/repetition_prefix_sets.h"

#include <algorithm>

#include "rules/core/index_konstanten.h"

namespace zelvarrules_52_0 {

void RepetitionPrefixSets::add(const RtInternalIdentifier& identifier) {
  const std::vector<int>& indices = identifier.getIndices();
  const int datensatz = identifier.getDatensatzIndex();
  // The scratch vector holds the whole prefix of the last value added between calls.
  // Neighbouring values share their prefixes, and the levels only grow: that value's prefixes
  // are all there still.
  std::vector<int>& prefix = prefix_;
  if (!prefix.empty() && prefix[0] == datensatz && prefix.size() == indices.size() + 1 &&
      std::equal(indices.begin(), indices.end(), prefix.begin() + 1)) {
    return;
  }
  if (levels_.size() < indices.size() + 1) levels_.resize(indices.size() + 1);
  // Nearly every value's prefixes are present already: the scratch vector spares a copy each.
  const auto ganz = [&prefix, &indices, datensatz] {
    prefix.clear();
    prefix.push_back(datensatz);
    prefix.insert(prefix.end(), indices.begin(), indices.end());
  };
  ganz();
  // Every level holds the prefixes of what the next level holds (widening keeps that too), so
  // the walk from the longest prefix down ends at the first one already present.
  for (std::size_t level = indices.size() + 1; level-- > 0;) {
    if (!levels_[level].insert(prefix).second) break;
    prefix.pop_back();
  }
  ganz();
}

bool RepetitionPrefixSets::contains(const std::vector<int>& prefix, int level) {
  if (level < 0) return containsExact(prefix);
  std::vector<int> kopie = prefix;
  const std::size_t position = static_cast<std::size_t>(level) + 1;
  if (position + 1 < kopie.size()) kopie[position] = INDEX_BY_KEY;
  if (widenedLevels_.insert(static_cast<int>(position)).second) {
    widenLevel(static_cast<int>(position));
  }
  return containsExact(kopie);
}

bool RepetitionPrefixSets::containsExact(const std::vector<int>& prefix) const {
  if (prefix.empty() || levels_.size() < prefix.size()) return false;
  return levels_[prefix.size() - 1].count(prefix) > 0;
}

void RepetitionPrefixSets::widenLevel(int position) {
  if (position < 0) return;
  for (std::size_t i = static_cast<std::size_t>(position); i < levels_.size(); ++i) {
    std::vector<std::vector<int>> neu;
    for (const std::vector<int>& prefix : levels_[i]) {
      std::vector<int> breit = prefix;
      breit[static_cast<std::size_t>(position)] = INDEX_BY_KEY;
      neu.push_back(std::move(breit));
    }
    levels_[i].insert(neu.begin(), neu.end());
  }
}

}  // namespace zelvarrules_52_0
