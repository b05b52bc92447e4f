// BoundFieldReference is a field or container reference of a rule bound to the rule's
// IterationState: it owns the IterationRange of the instances the reference designates, can
// cut that range down to what the data of the run holds, and hands the instances out one by
// one as RtInternalIdentifiers through a BoundFieldReferenceIterator.
// DependentIteration walks a main reference and, for every main combination, the instances of
// dependent references that lie inside it (the count of filled groups uses it).
//
// Ownership: a reference owns its range and a copy of its state; copies are deep and point
// their range at their own state. An iterator borrows its reference and that reference's
// range: it must not outlive them, and after a reference is copied the iterators over the
// copy are rebound to it (DependentIteration does this on every copy). The registry handed to
// the narrowing operations is borrowed for the call. Everything here belongs to one
// evaluation on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/core/iteration_range.h"
#include "rules/core/iteration_state.h"
#include "rules/core/repetition_prefix_sets.h"
#include "rules/core/rt_identifier_template.h"
#include "rules/core/rt_internal_identifier.h"
#include "rules/core/semantic_index_template.h"

namespace zelvarrules_52_0 {

class BoundFieldReferenceIterator;

namespace detail {
// The registry's prefix sets as a pointer, whether it hands out a pointer or a reference.
inline RepetitionPrefixSets* prefixSetsPointer(RepetitionPrefixSets* sets) { return sets; }
inline RepetitionPrefixSets* prefixSetsPointer(RepetitionPrefixSets& sets) { return &sets; }
}  // namespace detail

// Number of index combinations from start to end in 64 bits: a layer whose end lies before its
// start contributes 0, and a product beyond the 64-bit range stays at its maximum.
std::int64_t combinationCount64(const std::vector<int>& start, const std::vector<int>& end);

class BoundFieldReference {
 public:
  // The template bound to the state: the template's name, kind, semantic index, attribute
  // and useParentState, the range of the template in the state.
  BoundFieldReference(const RtIdentifierTemplate& reference, const IterationState& state);
  // The same with an empty state.
  explicit BoundFieldReference(const RtIdentifierTemplate& reference);
  // Exactly the instance; a field unless the name starts with "/".
  BoundFieldReference(const RtInternalIdentifier& identifier, const IterationState& state);
  BoundFieldReference(const BoundFieldReference& other);
  BoundFieldReference(BoundFieldReference&& other);
  BoundFieldReference& operator=(const BoundFieldReference& other);
  BoundFieldReference& operator=(BoundFieldReference&& other);
  ~BoundFieldReference();

  const std::string& getName() const { return name_; }
  bool isFeld() const { return isFeld_; }
  const std::string& getAttribute() const { return attribute_; }
  const SemanticIndexTemplate& getSemanticIndex() const { return semanticIndex_; }
  const IterationState& getState() const { return state_; }
  bool getUseParentState() const { return useParentState_; }
  const IterationRange& getRange() const { return *range_; }
  IterationRange& getRange() { return *range_; }

  // Number of index combinations of the range, in 64 bits (see combinationCount64).
  std::int64_t getCombinationCount() const;
  std::size_t getLayerCount() const { return range_->getLayerCount(); }
  // Layer 0 spans more than one index.
  bool hasDatensatzRange() const { return hasRangeAt(0); }
  // The layer spans more than one index; false beyond the range's layers.
  bool hasRangeAt(std::size_t layer) const;

  // The instance of the first combination; std::runtime_error "NoSuchElement" for an empty
  // range.
  RtInternalIdentifier firstIdentifier() const;
  // An iterator standing on the first combination; it borrows this reference.
  BoundFieldReferenceIterator iterator() const;

  // Lowers the end of the layer to the maximum (IterationRange::narrowEnd); true when it did.
  bool narrowLayer(std::size_t layer, int maximum);
  void fixLayer(std::size_t layer, int index) { range_->fixLayer(layer, index); }

  // Layer 0 to the highest Datensatz index of the run.
  template <class Registry>
  bool narrowDatensatzLayer(const Registry& registry) {
    return narrowLayer(0, registry.getMaxIndex(0));
  }
  // The last layer to the highest last index of any repeated field of the run.
  template <class Registry>
  bool narrowLastLayer(const Registry& registry) {
    if (getLayerCount() == 0) return false;
    return narrowLayer(getLayerCount() - 1, registry.getHoechsterLetzterIndex());
  }
  // A field: the last layer first; then every layer from first up to, not including, the
  // last layer (field) or the layer count (container), each to the run's highest index of
  // that layer. True when any step lowered an end.
  template <class Registry>
  bool narrowFrom(const Registry& registry, std::size_t first) {
    bool geschnitten = false;
    if (isFeld_) geschnitten = narrowLastLayer(registry);
    const std::size_t ebenen = getLayerCount();
    const std::size_t bis = isFeld_ && ebenen > 0 ? ebenen - 1 : ebenen;
    for (std::size_t ebene = first; ebene < bis; ++ebene) {
      if (narrowLayer(ebene, registry.getMaxIndex(static_cast<int>(ebene)))) geschnitten = true;
    }
    return geschnitten;
  }
  // Sparse enumeration: a range that is too large visits only index prefixes of the data.
  template <class Registry>
  bool usePrefixSets(Registry& registry) {
    return range_->usePrefixSetsIfTooLarge(detail::prefixSetsPointer(registry.getPrefixSets()));
  }

 private:
  // The state the range and the semantic index are read in.
  const IterationState& effectiveState() const;
  // Points the range at this reference's state where it pointed at the source's.
  void repointRange(const BoundFieldReference& source);

  std::string name_;
  bool isFeld_;
  SemanticIndexTemplate semanticIndex_;
  std::string attribute_;
  IterationState state_;
  bool useParentState_;
  std::unique_ptr<IterationRange> range_;
};

class BoundFieldReferenceIterator {
 public:
  explicit BoundFieldReferenceIterator(const BoundFieldReference& reference);

  bool hasNext() const { return iterator_.hasNext(); }
  // The instance of the next combination; std::runtime_error "NoSuchElement" past the end.
  // The key is read in the same state as for firstIdentifier (the parent state for a
  // reference with useParentState).
  RtInternalIdentifier nextIdentifier();
  // Walks on over another reference (a copy of the one walked so far) from the same
  // position.
  void rebind(const BoundFieldReference& reference);
  const BoundFieldReference& getReference() const { return *reference_; }

 private:
  const BoundFieldReference* reference_;
  IterationRangeIterator iterator_;
};

class DependentIteration {
 public:
  // Stands on the first main combination with the dependents fixed to it;
  // std::runtime_error "NoSuchElement" for an empty main range, std::runtime_error naming
  // the reference for a dependent with fewer layers than the main reference.
  DependentIteration(const RtIdentifierTemplate& main, const RtIdentifierTemplateList& dependents,
                     const IterationState& state);
  DependentIteration(const DependentIteration& other);
  DependentIteration& operator=(const DependentIteration& other);
  ~DependentIteration();

  // Combinations of the main range, in 64 bits.
  std::int64_t getCombinationCount() const;

  // Cuts the main range to the run's highest index per layer and the dependents from the
  // main layers on, installs the prefix sets, and starts again on the first main
  // combination (std::runtime_error "NoSuchElement" when there is none).
  template <class Registry>
  void prepare(Registry& registry) {
    for (std::size_t ebene = 0; ebene < mainRange_->getLayerCount(); ++ebene) {
      mainRange_->narrowEnd(ebene, registry.getMaxIndex(static_cast<int>(ebene)));
    }
    mainRange_->usePrefixSetsIfTooLarge(detail::prefixSetsPointer(registry.getPrefixSets()));
    for (BoundFieldReference& abhaengig : dependents_) {
      abhaengig.narrowFrom(registry, mainRange_->getLayerCount());
      abhaengig.usePrefixSets(registry);
    }
    restart();
  }

  // The next dependent instance; an identifier with an empty name once the main range is
  // exhausted.
  RtInternalIdentifier nextIdentifier();
  // Skips to the next main combination; false when there is none (the iteration is over).
  bool advanceMain();
  bool isRunning() const { return running_; }

 private:
  void restart();
  void bindDependents(const std::vector<int>& mainIndices);
  void copyFrom(const DependentIteration& other);

  IterationState state_;
  std::unique_ptr<IterationRange> mainRange_;
  IterationRangeIterator mainIterator_;
  std::vector<BoundFieldReference> dependents_;
  std::vector<BoundFieldReferenceIterator> dependentIterators_;
  std::size_t position_ = 0;
  bool running_ = true;
};

}  // namespace zelvarrules_52_0
