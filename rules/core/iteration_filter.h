// IterationFilter is a condition every combination of a repeatable field reference or range
// must meet. Owned by its creator, borrowed by templates and ranges, which it must outlive.
#pragma once

#include "rules/core/iteration_state.h"

namespace zelvarrules_52_0 {

class IterationFilter {
 public:
  virtual ~IterationFilter() = default;
  virtual bool accept(const IterationState& state) = 0;
};

}  // namespace zelvarrules_52_0
