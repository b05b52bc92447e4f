// IterationState is one combination of a rule's iteration: the index of every layer
// ([Datensatz index, index 1, ..., index n]; a key layer keeps INDEX_KEY_LAYER), the current
// semantic key value ("" = none) and a borrowed parent state (set only in states handed to an
// iteration filter; it must outlive this state). A plain value for one thread at a time.
#pragma once

#include <string>
#include <vector>

namespace zelvarrules_52_0 {

class IterationState {
 public:
  IterationState(std::vector<int> indices, std::string key, const IterationState* parent);
  IterationState(std::vector<int> indices, std::string key);
  IterationState(const IterationState& other);
  IterationState& operator=(const IterationState& other);
  virtual ~IterationState();

  // The index of a layer; std::out_of_range beyond the state's layers.
  int get(std::size_t layer) const { return indices_.at(layer); }
  const std::vector<int>& getIndices() const { return indices_; }
  const std::string& getKey() const { return key_; }
  const IterationState* getParent() const { return parent_; }
  // The last layer's index; std::out_of_range for a state without layers.
  int getLastIndex() const;
  // No indices and an empty key.
  bool isEmpty() const { return indices_.empty() && key_.empty(); }
  void swap(IterationState& other) noexcept;

 private:
  std::vector<int> indices_;
  std::string key_;
  const IterationState* parent_;
};

}  // namespace zelvarrules_52_0
