/*
 * Binds references to an iteration state and turns the index combinations of their ranges into
 * identifiers. A range may point at the state its reference owns, so every copy or move has to
 * repoint it, and iterators over a copied DependentIteration have to be rebound.
 * DependentIteration takes one main combination, fixes the leading layers of all dependents to it,
 * exhausts their iterators in order and then takes the next one.
 */
#include "rules/core/bound_field_reference.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "rules/core/index_konstanten.h"

namespace zelvarrules_52_0 {

// Multiplies the widths of the layers that both vectors have: start {1, 1} and end {3, 4} give 3 *
// 4 = 12. Without layers the product stays 1, the single empty combination.
std::int64_t combinationCount64(const std::vector<int>& start, const std::vector<int>& end) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t produkt = 1;
  for (std::size_t i = 0; i < start.size() && i < end.size(); ++i) {
    // Widened before the subtraction, so that an end at the top of the int range cannot overflow
    // when 1 is added.
    const std::int64_t breite = static_cast<std::int64_t>(end[i]) - start[i] + 1;
    // Returns at once, so one empty layer makes the result 0 even when the product has already
    // reached the maximum.
    if (breite <= 0) return 0;
    // Dividing first tests for overflow without causing it. Once at kMax, the product stays there
    // for every further width of 1 or more.
    produkt = produkt > kMax / breite ? kMax : produkt * breite;
  }
  return produkt;
}

// The range is built from the member state_, not from the parameter, because it may keep the
// state's address. This relies on state_ being declared before range_. A template without a
// semantic index gets a default one.
BoundFieldReference::BoundFieldReference(const RtIdentifierTemplate& reference,
                                         const IterationState& state)
    : name_(reference.getName()),
      isFeld_(reference.isFeld()),
      semanticIndex_(reference.getSemanticIndex() != nullptr ? *reference.getSemanticIndex()
                                                             : SemanticIndexTemplate()),
      attribute_(reference.getAttribute()),
      state_(state),
      useParentState_(reference.getUseParentState()),
      range_(reference.range(state_)) {}

// The temporary state may go after this call, since the other constructor copies it and builds the
// range on the copy.
BoundFieldReference::BoundFieldReference(const RtIdentifierTemplate& reference)
    : BoundFieldReference(reference, IterationState({}, std::string())) {}

BoundFieldReference::BoundFieldReference(const RtInternalIdentifier& identifier,
                                         const IterationState& state)
    : name_(identifier.getName()),
      isFeld_(identifier.getName().empty() || identifier.getName()[0] != '/'),
      semanticIndex_(SemanticIndexTemplate::fromSpec(identifier.getSemanticIndex())),
      attribute_(identifier.getAttribute()),
      state_(state),
      useParentState_(false),
      range_(identifier.range(state_)) {}

// Clones the range, so narrowing the copy leaves the source as it was. The source must still own a
// range, which a moved-from reference does not.
BoundFieldReference::BoundFieldReference(const BoundFieldReference& other)
    : name_(other.name_),
      isFeld_(other.isFeld_),
      semanticIndex_(other.semanticIndex_),
      attribute_(other.attribute_),
      state_(other.state_),
      useParentState_(other.useParentState_),
      range_(std::make_unique<IterationRange>(*other.range_)) {
  repointRange(other);
}

// The range object changes hands while the state is copied to a new address, so the range may
// still point at other.state_ until it is repointed.
BoundFieldReference::BoundFieldReference(BoundFieldReference&& other)
    : name_(std::move(other.name_)),
      isFeld_(other.isFeld_),
      semanticIndex_(other.semanticIndex_),
      attribute_(std::move(other.attribute_)),
      state_(other.state_),
      useParentState_(other.useParentState_),
      range_(std::move(other.range_)) {
  repointRange(other);
}

BoundFieldReference& BoundFieldReference::operator=(const BoundFieldReference& other) {
  if (this == &other) return *this;
  // The copy is complete before anything here changes, so an exception while copying leaves this
  // reference as it was. The move then turns the range from the state of kopie to this one's.
  BoundFieldReference kopie(other);
  *this = std::move(kopie);
  return *this;
}

BoundFieldReference& BoundFieldReference::operator=(BoundFieldReference&& other) {
  if (this == &other) return *this;
  name_ = std::move(other.name_);
  isFeld_ = other.isFeld_;
  semanticIndex_ = other.semanticIndex_;
  attribute_ = std::move(other.attribute_);
  state_ = other.state_;
  useParentState_ = other.useParentState_;
  range_ = std::move(other.range_);
  repointRange(other);
  return *this;
}

BoundFieldReference::~BoundFieldReference() = default;

// Changes the pointer only when it is the address of the source's own state; a range with no
// parent state or another one keeps it. range_ is null when the source had been moved from.
void BoundFieldReference::repointRange(const BoundFieldReference& source) {
  if (range_ != nullptr && range_->getParentState() == &source.state_) {
    range_->setParentState(&state_);
  }
}

std::int64_t BoundFieldReference::getCombinationCount() const {
  return combinationCount64(range_->getStart(), range_->getEnd());
}

// A layer whose start equals its end holds one index and does not count as a range.
bool BoundFieldReference::hasRangeAt(std::size_t layer) const {
  if (layer >= range_->getLayerCount()) return false;
  return range_->getStart()[layer] < range_->getEnd()[layer];
}

// An empty state has no parent to step up to, so it is used itself even when the parent is asked
// for.
const IterationState& BoundFieldReference::effectiveState() const {
  return useParentState_ && !state_.isEmpty() ? parentStateOf(state_) : state_;
}

// Uses an iterator of its own, so iterators already under way keep their position.
RtInternalIdentifier BoundFieldReference::firstIdentifier() const {
  const SemanticIndexSpec spec = semanticIndex_.resolve(effectiveState());
  IterationRangeIterator it = range_->iterator();
  const IterationState erster = it.next();
  return identifierFromState(name_, erster, attribute_, spec);
}

BoundFieldReferenceIterator BoundFieldReference::iterator() const {
  return BoundFieldReferenceIterator(*this);
}

bool BoundFieldReference::narrowLayer(std::size_t layer, int maximum) {
  return range_->narrowEnd(layer, maximum);
}

BoundFieldReferenceIterator::BoundFieldReferenceIterator(const BoundFieldReference& reference)
    : reference_(&reference), iterator_(reference.getRange().iterator()) {}

RtInternalIdentifier BoundFieldReferenceIterator::nextIdentifier() {
  // The combination supplies the indices only; the key below comes from the reference's state and
  // so does not follow the walk.
  const IterationState t = iterator_.next();
  // The key is read in the same state as for the first instance, so that both agree for a
  // reference that reads its key in the parent state.
  const IterationState& zustand =
      reference_->getUseParentState() && !reference_->getState().isEmpty()
          ? parentStateOf(reference_->getState())
          : reference_->getState();
  const SemanticIndexSpec spec = reference_->getSemanticIndex().resolve(zustand);
  return identifierFromState(reference_->getName(), t, reference_->getAttribute(), spec);
}

// Both pointers change together: the name and key are read through the reference, the indices
// through its range.
void BoundFieldReferenceIterator::rebind(const BoundFieldReference& reference) {
  reference_ = &reference;
  iterator_.rebind(reference.getRange());
}

DependentIteration::DependentIteration(const RtIdentifierTemplate& main,
                                       const RtIdentifierTemplateList& dependents,
                                       const IterationState& state)
    : state_(state), mainRange_(main.range(state_)), mainIterator_(mainRange_->iterator()) {
  // dependents_ gets its final size here. Adding to it later could move its elements and leave the
  // iterators pointing at their old places.
  dependents_.reserve(dependents.size());
  for (const RtIdentifierTemplate& abhaengig : dependents) dependents_.emplace_back(abhaengig, state_);
  // Every reference is in place before any iterator points into it.
  const IterationState erster = mainIterator_.next();
  bindDependents(erster.getIndices());
}

// The copied main iterator still borrows the other object's range until copyFrom rebinds it.
DependentIteration::DependentIteration(const DependentIteration& other)
    : state_(other.state_),
      mainRange_(std::make_unique<IterationRange>(*other.mainRange_)),
      mainIterator_(other.mainIterator_) {
  copyFrom(other);
}

DependentIteration& DependentIteration::operator=(const DependentIteration& other) {
  if (this == &other) return *this;
  state_ = other.state_;
  mainRange_ = std::make_unique<IterationRange>(*other.mainRange_);
  mainIterator_ = other.mainIterator_;
  copyFrom(other);
  return *this;
}

DependentIteration::~DependentIteration() = default;

// Expects state_, mainRange_ and mainIterator_ to have been copied already; finishes the copy by
// turning everything that still points into other towards this object.
void DependentIteration::copyFrom(const DependentIteration& other) {
  if (mainRange_->getParentState() == &other.state_) mainRange_->setParentState(&state_);
  mainIterator_.rebind(*mainRange_);
  // The old iterators go before the references they point at are replaced.
  dependentIterators_.clear();
  dependents_ = other.dependents_;
  dependentIterators_ = other.dependentIterators_;
  for (std::size_t i = 0; i < dependentIterators_.size(); ++i) {
    // The copied iterator keeps its position but still points at other's reference; the same index
    // pairs it with the copy here.
    dependentIterators_[i].rebind(dependents_[i]);
  }
  position_ = other.position_;
  running_ = other.running_;
}

std::int64_t DependentIteration::getCombinationCount() const {
  return combinationCount64(mainRange_->getStart(), mainRange_->getEnd());
}

// Needed after the ranges were cut, because the iterators so far were made for the uncut ones.
void DependentIteration::restart() {
  mainIterator_ = mainRange_->iterator();
  running_ = true;
  const IterationState erster = mainIterator_.next();
  bindDependents(erster.getIndices());
}

// Main indices {2, 1} fix layers 0 and 1 of each dependent to 2 and 1, and a third layer is left
// to run. The old iterators are dropped first, since they were made for the previous combination.
void DependentIteration::bindDependents(const std::vector<int>& mainIndices) {
  dependentIterators_.clear();
  for (BoundFieldReference& abhaengig : dependents_) {
    // Each main layer needs a counterpart to be fixed; further layers of the dependent are
    // allowed.
    if (abhaengig.getLayerCount() < mainIndices.size()) {
      throw std::runtime_error("Abhaengige Feldreferenz '" + abhaengig.getName() + "' hat " +
                               std::to_string(abhaengig.getLayerCount()) +
                               " Ebenen, die Hauptreferenz " +
                               std::to_string(mainIndices.size()));
    }
    for (std::size_t ebene = 0; ebene < mainIndices.size(); ++ebene) {
      abhaengig.fixLayer(ebene, mainIndices[ebene]);
    }
  }
  // Iterators are made in a second pass, once every dependent is fixed, so that they start on the
  // fixed ranges.
  dependentIterators_.reserve(dependents_.size());
  for (const BoundFieldReference& abhaengig : dependents_) {
    dependentIterators_.emplace_back(abhaengig);
  }
  position_ = 0;
}

// Drops whatever the dependents have left for the current combination. After the last one running_
// stays false until restart sets it again.
bool DependentIteration::advanceMain() {
  if (!running_) return false;
  if (!mainIterator_.hasNext()) {
    running_ = false;
    return false;
  }
  const IterationState naechster = mainIterator_.next();
  bindDependents(naechster.getIndices());
  return true;
}

RtInternalIdentifier DependentIteration::nextIdentifier() {
  // A loop, not a recursion: a long run of main combinations without dependent instances
  // must not grow the stack.
  while (running_) {
    // Also true from the start when there are no dependents: the loop then runs through the main
    // combinations and returns the empty identifier.
    if (position_ >= dependentIterators_.size()) {
      // The result is not needed, as the loop condition sees running_ turn false.
      advanceMain();
      continue;
    }
    BoundFieldReferenceIterator& it = dependentIterators_[position_];
    // With two dependents holding two and no instances, two calls return the first one's; the
    // third finds both exhausted and goes on to the next main combination.
    if (it.hasNext()) return it.nextIdentifier();
    ++position_;
  }
  return RtInternalIdentifier(std::string(), std::vector<int>(), INDEX_NONE);
}

}  // namespace zelvarrules_52_0
