// IndexTupleSet is a hashed set of index vectors, as the identifier registry and the
// repetition-prefix sets keep them. A plain container for one thread at a time.
#pragma once

#include <unordered_set>
#include <vector>

#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

using IndexTupleSet = std::unordered_set<std::vector<int>, IndizesHash>;

}  // namespace zelvarrules_52_0
