#include "rules/core/repetition_prefix_sets.h"

#include "rules/core/index_konstanten.h"

namespace zelvarrules_52_0 {

void RepetitionPrefixSets::add(const RtInternalIdentifier& identifier) {
  const std::vector<int>& indices = identifier.getIndices();
  if (levels_.size() < indices.size() + 1) levels_.resize(indices.size() + 1);
  std::vector<int> prefix{identifier.getDatensatzIndex()};
  levels_[0].insert(prefix);
  for (std::size_t k = 0; k < indices.size(); ++k) {
    prefix.push_back(indices[k]);
    levels_[k + 1].insert(prefix);
  }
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
