// IterationRange is the space of index combinations a rule runs over: a first and a last
// index per layer (layer 0 the Datensatz layer), optionally one key layer that runs over the
// semantic key values present in the data, an optional filter every combination must pass,
// and optional pruning against the index prefixes the data really holds.
// IterationRangeIterator enumerates a range as an odometer, last layer fastest.
// Ranges copy their index vectors and borrow everything else (key source, prefix sets,
// filter, parent state), which must outlive the range and its iterators; one thread.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/core/identifier_registry_abfragen.h"
#include "rules/core/iteration_filter.h"
#include "rules/core/iteration_state.h"
#include "rules/core/repetition_prefix_sets.h"
#include "rules/core/rt_identifier_template.h"

namespace zelvarrules_52_0 {

class IterationRangeIterator;

class IterationRange {
 public:
  IterationRange(const std::vector<int>& start, std::vector<int> end);
  IterationRange(const std::vector<int>& start, std::vector<int> end,
                 RepetitionPrefixSets* prefixSets, int checkLevel);
  IterationRange(const std::vector<int>& start, std::vector<int> end, IterationFilter* filter,
                 const IterationState* parentState);
  IterationRange(const std::vector<int>& start, std::vector<int> end,
                 RepetitionPrefixSets* prefixSets, std::vector<std::string> keyFieldNames,
                 const IIdentifierRegistryAbfragen* keySource);
  IterationRange(const std::vector<int>& start, std::vector<int> end,
                 std::vector<std::string> keyFieldNames,
                 const IIdentifierRegistryAbfragen* keySource);

  // An iterator standing on the first combination.
  IterationRangeIterator iterator() const;
  // The first combination, or the start vector (key layer set to 1) when there is none.
  IterationState getStartzustand() const;
  std::size_t getLayerCount() const { return start_.size(); }
  // Product of the layer widths; 1 without layers.
  int getCombinationCount() const;
  // More than 100 combinations, layers of width 0 or less skipped.
  bool isTooLarge() const;
  // Takes the prefix sets when the range is too large; answers isTooLarge.
  bool usePrefixSetsIfTooLarge(RepetitionPrefixSets* sets);
  // Lowers the end of a layer to the maximum (not below its start); false when nothing
  // changed.
  bool narrowEnd(std::size_t layer, int maximum);
  void fixLayer(std::size_t layer, int index);
  // Fixes layer i + 1 to indices[i] unless that is INDEX_ANY; false at the first value
  // outside its layer (earlier layers stay fixed).
  bool restrictTo(const std::vector<int>& indices);
  void setOuterKey(std::string key);
  // The state handed to the filter as parent; an owner that copies a range together with the
  // state it was built from points the copy at its own state.
  const IterationState* getParentState() const { return parentState_; }
  void setParentState(const IterationState* parentState) { parentState_ = parentState; }

  const std::vector<int>& getStart() const { return start_; }
  const std::vector<int>& getEnd() const { return end_; }
  int getFirstStart() const { return start_.at(0); }
  int getFirstEnd() const { return end_.at(0); }
  int getCheckLevel() const { return checkLevel_; }
  bool hasKeyLayer() const { return keyLayer_ >= 0; }

 private:
  friend class IterationRangeIterator;

  std::vector<int> start_;
  std::vector<int> end_;
  int checkLevel_ = -1;
  int keyLayer_ = -1;
  std::vector<std::string> keyFieldNames_;
  const IIdentifierRegistryAbfragen* keySource_ = nullptr;
  RepetitionPrefixSets* prefixSets_ = nullptr;
  std::string outerKey_;
  IterationFilter* filter_ = nullptr;
  const IterationState* parentState_ = nullptr;
};

class IterationRangeIterator {
 public:
  explicit IterationRangeIterator(const IterationRange& range);

  bool hasNext() const { return hasMore_; }
  // Walks on over another range with the same layers (a copy of the one walked so far),
  // keeping the position; used when the owner of a range is copied.
  void rebind(const IterationRange& range) { range_ = &range; }
  // The current combination as a new state without parent; std::runtime_error
  // "NoSuchElement" past the end.
  IterationState next();

 private:
  bool advance(std::size_t layer, bool first);
  bool step(std::size_t layer, bool first);
  bool positionalStep(std::size_t layer, bool first);
  bool keyStep(std::size_t layer, bool first);
  bool prefixCheck(std::size_t layer) const;

  const IterationRange* range_;
  bool hasMore_ = false;
  std::vector<std::string> keys_;
  std::vector<int> current_;
  std::string currentKey_;
  // Position of currentKey_ in keys_, -1 for none; an empty key value stays distinguishable.
  int currentKeyPos_ = -1;
};

// start[i] = from, end[i] = to.
std::pair<std::vector<int>, std::vector<int>> layerSpecsToStartEnd(
    const std::vector<LayerSpec>& specs);
// {start[i], end[i]}; std::invalid_argument for vectors of different sizes.
std::vector<LayerSpec> startEndIndicesToLayerSpecs(const std::vector<int>& start,
                                                   const std::vector<int>& end);
// Every INDEX_FROM_STATE layer becomes the state's index at that layer;
// std::invalid_argument when the state has no such layer.
std::vector<LayerSpec> resolveLayerSpecs(const std::vector<LayerSpec>& specs,
                                         const std::vector<int>& stateIndices);
// The range of the specs with the filter, the state as parent state and the state's key as
// outer key.
std::unique_ptr<IterationRange> makeRange(const std::vector<LayerSpec>& specs,
                                          IterationFilter* filter, const IterationState& state);

}  // namespace zelvarrules_52_0
