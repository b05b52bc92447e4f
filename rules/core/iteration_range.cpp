/*
 * Enumerates index combinations layer by layer and builds the ranges for identifiers and
 * templates. A range holds the bounds; its iterator searches one combination ahead, so hasNext
 * only reads a flag and next hands out the stored position before searching again. The search
 * recurses through advance and step, which picks counting or key values for a layer, and ends at
 * the filter once all layers are set. Narrow, fix or restrict a range before creating its
 * iterator, since the first combination is already searched for in the constructor.
 */
#include "rules/core/iteration_range.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "rules/core/index_konstanten.h"

namespace zelvarrules_52_0 {

namespace {

// Only the first marker makes a key layer; any later one is walked as an ordinary index.
int ersteSchluesselEbene(const std::vector<int>& start) {
  const auto gefunden = std::find(start.begin(), start.end(), INDEX_KEY_LAYER);
  return gefunden == start.end() ? -1 : static_cast<int>(gefunden - start.begin());
}

}  // namespace

// keyLayer_ is computed from the member start_, which is declared earlier and therefore already
// initialised. It is not recomputed when fixLayer changes a start value.
IterationRange::IterationRange(const std::vector<int>& start, std::vector<int> end)
    : start_(start), end_(std::move(end)), keyLayer_(ersteSchluesselEbene(start_)) {}

IterationRange::IterationRange(const std::vector<int>& start, std::vector<int> end,
                               RepetitionPrefixSets* prefixSets, int checkLevel)
    : IterationRange(start, std::move(end)) {
  prefixSets_ = prefixSets;
  checkLevel_ = checkLevel;
}

IterationRange::IterationRange(const std::vector<int>& start, std::vector<int> end,
                               IterationFilter* filter, const IterationState* parentState)
    : IterationRange(start, std::move(end)) {
  filter_ = filter;
  parentState_ = parentState;
}

// checkLevel_ stays -1 here; with a key layer, prefixCheck derives the level from that layer's
// position.
IterationRange::IterationRange(const std::vector<int>& start, std::vector<int> end,
                               RepetitionPrefixSets* prefixSets,
                               std::vector<std::string> keyFieldNames,
                               const IIdentifierRegistryAbfragen* keySource)
    : IterationRange(start, std::move(end), std::move(keyFieldNames), keySource) {
  prefixSets_ = prefixSets;
}

IterationRange::IterationRange(const std::vector<int>& start, std::vector<int> end,
                               std::vector<std::string> keyFieldNames,
                               const IIdentifierRegistryAbfragen* keySource)
    : IterationRange(start, std::move(end)) {
  keyFieldNames_ = std::move(keyFieldNames);
  keySource_ = keySource;
}

IterationRangeIterator IterationRange::iterator() const { return IterationRangeIterator(*this); }

// Each call runs a fresh iterator, so the key source is queried and the filter called again. In
// the fallback the 1 keeps the key layer marker out of the returned indices.
IterationState IterationRange::getStartzustand() const {
  IterationRangeIterator it = iterator();
  if (it.hasNext()) return it.next();
  std::vector<int> indices = start_;
  if (keyLayer_ >= 0) indices[static_cast<std::size_t>(keyLayer_)] = 1;
  return IterationState(std::move(indices), std::string());
}

int IterationRange::getCombinationCount() const {
  // 32-bit arithmetic that wraps instead of overflowing.
  std::uint32_t produkt = 1;
  for (std::size_t i = 0; i < start_.size(); ++i) {
    // Start {1, 1} and end {2, 3} give 2 * 3 = 6. A layer whose end is one below its start has
    // width 0 and makes the whole product 0.
    produkt *= static_cast<std::uint32_t>(end_[i]) - static_cast<std::uint32_t>(start_[i]) + 1u;
  }
  return static_cast<int>(produkt);
}

bool IterationRange::isTooLarge() const {
  std::int64_t produkt = 1;
  for (std::size_t i = 0; i < start_.size(); ++i) {
    const std::int64_t breite = static_cast<std::int64_t>(end_[i]) - start_[i] + 1;
    if (breite <= 0) continue;
    produkt *= breite;
    // Leaving here also prevents overflow: the product is at most 100 before each multiplication,
    // and a width fits in 33 bits. Exactly 100 combinations are not too large.
    if (produkt > 100) return true;
  }
  return false;
}

bool IterationRange::usePrefixSetsIfTooLarge(RepetitionPrefixSets* sets) {
  const bool zuGross = isTooLarge();
  // A range that is small enough keeps the prefix sets it had.
  if (zuGross) prefixSets_ = sets;
  return zuGross;
}

bool IterationRange::narrowEnd(std::size_t layer, int maximum) {
  if (start_.at(layer) == end_.at(layer) || maximum >= end_[layer]) return false;
  // The layer cannot become empty: with start 2 and end 9, a maximum of 5 gives end 5, a maximum
  // of 1 gives end 2.
  end_[layer] = std::max(maximum, start_[layer]);
  return true;
}

void IterationRange::fixLayer(std::size_t layer, int index) {
  start_.at(layer) = index;
  end_.at(layer) = index;
}

bool IterationRange::restrictTo(const std::vector<int>& indices) {
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] == INDEX_ANY) continue;
    // The indices leave out layer 0, the Datensatz layer. {0, 3} leaves layer 1 open and fixes
    // layer 2 to 3.
    const std::size_t layer = i + 1;
    if (layer >= start_.size() || indices[i] < start_[layer] || indices[i] > end_[layer]) {
      return false;
    }
    fixLayer(layer, indices[i]);
  }
  return true;
}

void IterationRange::setOuterKey(std::string key) { outerKey_ = std::move(key); }

IterationRangeIterator::IterationRangeIterator(const IterationRange& range)
    : range_(&range), current_(range.start_) {
  // Members must be at their initial values by now, because this call already reads keys and runs
  // the filter.
  hasMore_ = advance(0, true);
}

IterationState IterationRangeIterator::next() {
  if (!hasMore_) throw std::runtime_error("NoSuchElement");
  // The copy has to be taken before advance, which overwrites current_ and currentKey_.
  IterationState zustand(current_, currentKey_);
  hasMore_ = advance(0, false);
  return zustand;
}

bool IterationRangeIterator::advance(std::size_t layer, bool first) {
  const std::size_t ebenen = current_.size();
  if (layer < ebenen) {
    // With first set, this layer and those below start afresh. Otherwise the inner layers move on
    // first, and this one steps only when they are exhausted: start {1, 1} and end {2, 2} give {1,
    // 1}, {1, 2}, {2, 1}, {2, 2}.
    if (first || layer == ebenen - 1 || !advance(layer + 1, false)) return step(layer, first);
    return true;
  }
  // All layers set. Only a range without layers gets here without first: its one combination
  // has been handed out already.
  if (!first) return false;
  if (range_->filter_ == nullptr) return true;
  // A rejected combination returns false, which makes the innermost loop try its next value. The
  // parent state is visible to the filter only; next returns states without it.
  return range_->filter_->accept(IterationState(current_, currentKey_, range_->parentState_));
}

bool IterationRangeIterator::step(std::size_t layer, bool first) {
  if (static_cast<int>(layer) == range_->keyLayer_) return keyStep(layer, first);
  return positionalStep(layer, first);
}

bool IterationRangeIterator::positionalStep(std::size_t layer, bool first) {
  // 64-bit so that an end of INT_MAX cannot overflow the counter.
  std::int64_t i = first ? range_->start_[layer] : static_cast<std::int64_t>(current_[layer]) + 1;
  for (; i <= range_->end_[layer]; ++i) {
    current_[layer] = static_cast<int>(i);
    // Prefixes are checked when a layer moves on, not while it is being started. A failed check
    // skips everything below this index, but the loop goes on, so gaps in the data do not end the
    // layer.
    if ((first || prefixCheck(layer)) && advance(layer + 1, true)) return true;
  }
  return false;
}

bool IterationRangeIterator::keyStep(std::size_t layer, bool first) {
  // The keys are fetched anew whenever an outer layer has moved, since they are asked for with the
  // current indices. An outer key takes precedence and is then the only value; with neither outer
  // key nor source the layer yields nothing.
  if (first) {
    keys_.clear();
    if (!range_->outerKey_.empty()) {
      keys_.push_back(range_->outerKey_);
    } else if (range_->keySource_ != nullptr) {
      keys_ = range_->keySource_->listeSchluesselWerte(range_->keyFieldNames_, current_);
    }
    currentKey_.clear();
    currentKeyPos_ = -1;
  }
  if (currentKeyPos_ >= static_cast<int>(keys_.size())) {
    throw std::runtime_error("Current value not in iteration interval?!?");
  }
  // Resuming by position rather than by value lets duplicate and empty keys pass correctly.
  // current_ keeps its entry for this layer; the key travels in currentKey_.
  for (std::size_t k = static_cast<std::size_t>(currentKeyPos_ + 1); k < keys_.size(); ++k) {
    currentKey_ = keys_[k];
    currentKeyPos_ = static_cast<int>(k);
    if (advance(layer + 1, true)) return true;
  }
  return false;
}

bool IterationRangeIterator::prefixCheck(std::size_t layer) const {
  if (range_->prefixSets_ == nullptr) return true;
  std::vector<int> prefix(current_.begin(), current_.begin() + static_cast<long>(layer) + 1);
  int level = range_->checkLevel_;
  if (range_->keyLayer_ >= 0) {
    level = range_->keyLayer_ - 1;
    if (static_cast<int>(layer) >= range_->keyLayer_) {
      // The sets are asked with the by-key marker in place of the layer marker. With key layer 1,
      // current indices {1, -6, 3} and layer 2, the prefix is {1, -4, 3} and the level 0.
      prefix[static_cast<std::size_t>(range_->keyLayer_)] = INDEX_BY_KEY;
    }
  }
  return range_->prefixSets_->contains(prefix, level);
}

std::pair<std::vector<int>, std::vector<int>> layerSpecsToStartEnd(
    const std::vector<LayerSpec>& specs) {
  std::pair<std::vector<int>, std::vector<int>> startEnde;
  startEnde.first.reserve(specs.size());
  startEnde.second.reserve(specs.size());
  for (const LayerSpec& spec : specs) {
    startEnde.first.push_back(spec.from);
    startEnde.second.push_back(spec.to);
  }
  return startEnde;
}

std::vector<LayerSpec> startEndIndicesToLayerSpecs(const std::vector<int>& start,
                                                   const std::vector<int>& end) {
  if (start.size() != end.size()) {
    throw std::invalid_argument(
        "Internal error: the method startEndIndicesToLayerSpecs() must not be called with "
        "indices with different sizes!");
  }
  std::vector<LayerSpec> specs;
  specs.reserve(start.size());
  for (std::size_t i = 0; i < start.size(); ++i) specs.push_back({start[i], end[i]});
  return specs;
}

std::vector<LayerSpec> resolveLayerSpecs(const std::vector<LayerSpec>& specs,
                                         const std::vector<int>& stateIndices) {
  std::vector<LayerSpec> aufgeloest = specs;
  for (std::size_t i = 0; i < aufgeloest.size(); ++i) {
    if (aufgeloest[i].from != INDEX_FROM_STATE) continue;
    if (i >= stateIndices.size()) {
      throw std::invalid_argument(
          "given iteration state is insufficient to resolve all iterations in given layer spec");
    }
    // Both bounds are replaced, so the layer shrinks to one index: {-1, -1}, {1, 4} with state {2,
    // 7} becomes {2, 2}, {1, 4}.
    aufgeloest[i] = {stateIndices[i], stateIndices[i]};
  }
  return aufgeloest;
}

std::unique_ptr<IterationRange> makeRange(const std::vector<LayerSpec>& specs,
                                          IterationFilter* filter, const IterationState& state) {
  std::pair<std::vector<int>, std::vector<int>> startEnde = layerSpecsToStartEnd(specs);
  // The range keeps the address of the state, so the state must outlive it.
  auto range = std::make_unique<IterationRange>(startEnde.first, std::move(startEnde.second),
                                                filter, &state);
  range->setOuterKey(state.isEmpty() ? std::string() : state.getKey());
  return range;
}

std::unique_ptr<IterationRange> RtIdentifierTemplate::range(const IterationState& state) const {
  // Indices, key and filter parent must all come from the same state, hence the choice is made
  // once, before resolving.
  const IterationState* zustand =
      useParentState_ && !state.isEmpty() ? &parentStateOf(state) : &state;
  return makeRange(resolveLayerSpecs(getLayerSpecs(), zustand->getIndices()), filter_, *zustand);
}

std::unique_ptr<IterationRange> RtInternalIdentifier::range(const IterationState& state) const {
  const std::vector<int> pfad = getIndexPath();
  // The path serves as start and end, so each layer is one index wide and the range holds at most
  // one combination.
  return makeRange(resolveLayerSpecs(startEndIndicesToLayerSpecs(pfad, pfad), state.getIndices()),
                   nullptr, state);
}

}  // namespace zelvarrules_52_0
