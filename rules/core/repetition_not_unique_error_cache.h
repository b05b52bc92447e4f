// RepetitionNotUniqueErrorCache records the lines a uniqueness built-in found repeated: under
// the index vector of every line that repeats another, the set of the index vectors of the
// lines it repeats (itself included). It is filled once on the first state a rule evaluates
// and answers every later state of the same run by one lookup.
// A cache belongs to one validation run (the run's controller hands it out per rule) and to
// that run's thread; it is never shared between runs.
#pragma once

#include <map>
#include <vector>

#include "rules/core/index_tuple_set.h"

namespace zelvarrules_52_0 {

class RepetitionNotUniqueErrorCache {
 public:
  virtual ~RepetitionNotUniqueErrorCache() = default;

  // Both lines receive both index vectors.
  void add(const std::vector<int>& a, const std::vector<int>& b);
  // The set recorded under the index vector; null when the line repeats no other.
  const IndexTupleSet* get(const std::vector<int>& indices) const;
  // Empties the entries and the filled mark.
  void clear();

  bool isGefuellt() const { return gefuellt_ != 0; }
  void setGefuellt() { gefuellt_ = 1; }

 private:
  std::map<std::vector<int>, IndexTupleSet> eintraege_;
  int gefuellt_ = 0;
};

}  // namespace zelvarrules_52_0
