/*
 * Constructs, copies and swaps one combination of indices together with its key and parent link.
 * The parent pointer is passed on as it is, so a copy refers to the same parent as its source and
 * owns nothing of it.
 */
#include "rules/core/iteration_state.h"

#include <stdexcept>
#include <utility>

namespace zelvarrules_52_0 {

IterationState::IterationState(std::vector<int> indices, std::string key,
                               const IterationState* parent)
    : indices_(std::move(indices)), key_(std::move(key)), parent_(parent) {}

IterationState::IterationState(std::vector<int> indices, std::string key)
    : IterationState(std::move(indices), std::move(key), nullptr) {}

IterationState::IterationState(const IterationState& other) = default;
IterationState& IterationState::operator=(const IterationState& other) = default;
IterationState::~IterationState() = default;

int IterationState::getLastIndex() const {
  // back() on an empty vector is undefined behaviour, so a state without layers must throw first.
  if (indices_.empty()) throw std::out_of_range("iteration state without layers");
  return indices_.back();
}

void IterationState::swap(IterationState& other) noexcept {
  indices_.swap(other.indices_);
  key_.swap(other.key_);
  std::swap(parent_, other.parent_);
}

}  // namespace zelvarrules_52_0
