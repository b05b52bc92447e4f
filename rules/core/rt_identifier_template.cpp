/*
 * Turns field references with open layers into concrete instances. A reference comes from the
 * builder's chained setters or from parseTemplate, which drives the same builder; build copies the
 * collected parts into an independent template. resolveTemplate then reads the template layer by
 * layer against an IterationState, or its parent, and yields one identifier with fixed indices
 * and, for key layers, a semantic index. identifierFromState takes the short way from a state's
 * own path without a template. Layer 0 is the Datensatz layer throughout, kept apart from the
 * index vector, hence the offset of one between template positions and state positions.
 */
#include "rules/core/rt_identifier_template.h"

#include <boost/lexical_cast.hpp>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "rules/core/index_konstanten.h"
#include "rules/core/semantic_index_template.h"
#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

namespace {

// Null stays null, because a default-constructed or moved-from template has no semantic index to
// copy.
std::unique_ptr<SemanticIndexTemplate> kopie(const SemanticIndexTemplate* quelle) {
  return quelle ? std::make_unique<SemanticIndexTemplate>(*quelle) : nullptr;
}

// Any unequal pair counts as a range, {3, 1} as well as {1, 3}; the order of the bounds is not
// checked.
bool umfasstMehrere(const LayerSpec& spec) { return spec.from != spec.to; }

}  // namespace

bool operator==(const LayerSpec& a, const LayerSpec& b) { return a.from == b.from && a.to == b.to; }
bool operator!=(const LayerSpec& a, const LayerSpec& b) { return !(a == b); }
bool operator<(const LayerSpec& a, const LayerSpec& b) {
  if (a.from != b.from) return a.from < b.from;
  return a.to < b.to;
}

// Also the state a moved-from template is left in, since the move constructor starts from here and
// swaps.
RtIdentifierTemplate::RtIdentifierTemplate()
    : ersterIndex_{0, 0}, repeatable_(false), filter_(nullptr), kind_(0), useParentState_(false) {}

// repeatable_ is computed from the members, not from the parameters, which are moved from by then.
// This relies on ersterIndex_ and indices_ being declared before repeatable_ in the class. For
// example, ersterIndex {1, 1} with indices {{2, 2}, {1, 3}} is repeatable because of the last
// layer. The filter is only pointed to, not owned.
RtIdentifierTemplate::RtIdentifierTemplate(std::string name, LayerSpec ersterIndex,
                                           std::vector<LayerSpec> indices,
                                           const SemanticIndexTemplate& semanticIndex,
                                           std::string attribute, IterationFilter* filter, int kind,
                                           bool useParentState)
    : name_(std::move(name)),
      ersterIndex_(ersterIndex),
      indices_(std::move(indices)),
      semanticIndex_(std::make_unique<SemanticIndexTemplate>(semanticIndex)),
      attribute_(std::move(attribute)),
      repeatable_(umfasstMehrere(ersterIndex_) || hasRepeatableIndices()),
      filter_(filter),
      kind_(kind),
      useParentState_(useParentState) {}

// The semantic index is duplicated so that the two templates share nothing they own; the borrowed
// filter pointer is shared by both.
RtIdentifierTemplate::RtIdentifierTemplate(const RtIdentifierTemplate& other)
    : name_(other.name_),
      ersterIndex_(other.ersterIndex_),
      indices_(other.indices_),
      semanticIndex_(kopie(other.semanticIndex_.get())),
      attribute_(other.attribute_),
      repeatable_(other.repeatable_),
      filter_(other.filter_),
      kind_(other.kind_),
      useParentState_(other.useParentState_) {}

RtIdentifierTemplate::RtIdentifierTemplate(RtIdentifierTemplate&& other) noexcept
    : RtIdentifierTemplate() {
  swap(other);
}

// The copy is finished before this object is touched, so an exception while copying leaves the old
// value intact.
RtIdentifierTemplate& RtIdentifierTemplate::operator=(const RtIdentifierTemplate& other) {
  if (this != &other) {
    RtIdentifierTemplate neu(other);
    swap(neu);
  }
  return *this;
}

// Going through a temporary empties other and destroys the old contents of this object at the end
// of the block; a direct swap would hand them to other instead.
RtIdentifierTemplate& RtIdentifierTemplate::operator=(RtIdentifierTemplate&& other) noexcept {
  if (this != &other) {
    RtIdentifierTemplate uebernommen(std::move(other));
    swap(uebernommen);
  }
  return *this;
}

// Defined here because the header only forward-declares SemanticIndexTemplate, and the unique_ptr
// needs the complete type to delete it.
RtIdentifierTemplate::~RtIdentifierTemplate() = default;

// Must exchange every member: the move constructor and both assignments rest on it, so a new field
// left out here would be lost in them.
void RtIdentifierTemplate::swap(RtIdentifierTemplate& other) noexcept {
  name_.swap(other.name_);
  std::swap(ersterIndex_, other.ersterIndex_);
  indices_.swap(other.indices_);
  semanticIndex_.swap(other.semanticIndex_);
  attribute_.swap(other.attribute_);
  std::swap(repeatable_, other.repeatable_);
  std::swap(filter_, other.filter_);
  std::swap(kind_, other.kind_);
  std::swap(useParentState_, other.useParentState_);
}

const LayerSpec& RtIdentifierTemplate::getIndex(std::size_t position) const {
  if (position >= indices_.size()) throw std::out_of_range("invalid vector subscript");
  return indices_[position];
}

// The result lines up with the positions of a state: entry 0 is the Datensatz layer, entry i the
// spec at indices_[i - 1].
std::vector<LayerSpec> RtIdentifierTemplate::getLayerSpecs() const {
  std::vector<LayerSpec> specs;
  specs.reserve(indices_.size() + 1);
  specs.push_back(ersterIndex_);
  specs.insert(specs.end(), indices_.begin(), indices_.end());
  return specs;
}

// The constructor calls this while members are still being initialized, so it may read nothing
// declared after indices_.
bool RtIdentifierTemplate::hasRepeatableIndices() const {
  for (const LayerSpec& spec : indices_) {
    if (umfasstMehrere(spec)) return true;
  }
  return false;
}

// The filter takes no part: two templates that differ only in it are equivalent, and an ordered
// set would keep just one of them. repeatable_ needs no comparison because it follows from the
// layers.
bool operator<(const RtIdentifierTemplate& a, const RtIdentifierTemplate& b) {
  const int name = a.getName().compare(b.getName());
  if (name != 0) return name < 0;
  if (a.getErsterIndex() != b.getErsterIndex()) return a.getErsterIndex() < b.getErsterIndex();
  if (a.getIndices() != b.getIndices()) return a.getIndices() < b.getIndices();
  const SemanticIndexTemplate* sa = a.getSemanticIndex();
  const SemanticIndexTemplate* sb = b.getSemanticIndex();
  // Both directions are tested, since only when neither index is less may the later criteria
  // decide. Two absent indices count as equal and fall through as well.
  if (sa != nullptr && sb != nullptr) {
    if (*sa < *sb) return true;
    if (*sb < *sa) return false;
  } else if ((sa == nullptr) != (sb == nullptr)) {
    return sa == nullptr;
  }
  const int attribut = a.getAttribute().compare(b.getAttribute());
  if (attribut != 0) return attribut < 0;
  if (a.getKind() != b.getKind()) return a.getKind() < b.getKind();
  return !a.getUseParentState() && b.getUseParentState();
}

// semanticIndex_ is never null in a builder: the setters, the copy operations and build
// dereference it unchecked. Copying is the only transfer, as the declared copy operations suppress
// the implicit moves, so no builder is left with a null pointer.
RtIdentifierTemplateBuilder::RtIdentifierTemplateBuilder()
    : ersterIndex_{0, 0},
      semanticIndex_(std::make_unique<SemanticIndexTemplate>()),
      feld_(0),
      filter_(nullptr),
      useParentState_(false) {}

RtIdentifierTemplateBuilder::RtIdentifierTemplateBuilder(const RtIdentifierTemplateBuilder& other)
    : name_(other.name_),
      ersterIndex_(other.ersterIndex_),
      indices_(other.indices_),
      semanticIndex_(std::make_unique<SemanticIndexTemplate>(*other.semanticIndex_)),
      feld_(other.feld_),
      attribute_(other.attribute_),
      filter_(other.filter_),
      useParentState_(other.useParentState_) {}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::operator=(
    const RtIdentifierTemplateBuilder& other) {
  if (this != &other) {
    name_ = other.name_;
    ersterIndex_ = other.ersterIndex_;
    indices_ = other.indices_;
    *semanticIndex_ = *other.semanticIndex_;
    feld_ = other.feld_;
    attribute_ = other.attribute_;
    filter_ = other.filter_;
    useParentState_ = other.useParentState_;
  }
  return *this;
}

RtIdentifierTemplateBuilder::~RtIdentifierTemplateBuilder() = default;

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::setName(const std::string& name) {
  name_ = name;
  return *this;
}

// Only the value 1 marks a field; build turns it into kind 1 and every other value into kind 2.
RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::setFeld(int feld) {
  feld_ = feld;
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::setErsterIndex(int index) {
  ersterIndex_ = {index, index};
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::setErsterIndexRange(int from, int to) {
  ersterIndex_ = {from, to};
  return *this;
}

// Layers are appended from the outermost inwards, so the order of the calls fixes their positions.
// build does not empty the list, and a reused builder goes on appending to it.
RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::addIndex(int index) {
  indices_.push_back({index, index});
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::addIndexRange(int from, int to) {
  indices_.push_back({from, to});
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::setAttribute(
    const std::string& attribute) {
  attribute_ = attribute;
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::setFilter(IterationFilter* filter) {
  filter_ = filter;
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::setUseParentState(bool useParentState) {
  useParentState_ = useParentState;
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::setSemanticIndexLiteral(
    const std::string& literal) {
  *semanticIndex_ = SemanticIndexTemplate::fromLiteral(literal);
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::setSemanticIndexTemplate(
    const RtIdentifierTemplate& keyTemplate) {
  *semanticIndex_ = SemanticIndexTemplate::fromTemplate(keyTemplate);
  return *this;
}

RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::setSemanticIndex(
    const SemanticIndexTemplate& semanticIndex) {
  *semanticIndex_ = semanticIndex;
  return *this;
}

// Reaches only the layers added so far, so it belongs after the addIndex calls. With the layers
// INDEX_FROM_STATE and {1, 3}, the index 2 gives {2, 2} and {1, 3}.
RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::fixCurrentIndices(int index) {
  for (LayerSpec& spec : indices_) {
    if (spec.from == INDEX_FROM_STATE) spec = {index, index};
  }
  return *this;
}

// Replaces the layers rather than appending to them. A caller that also needs the key or the
// filter of other has to set them separately. A default-constructed template of kind 0 comes out
// of build as kind 2.
RtIdentifierTemplateBuilder& RtIdentifierTemplateBuilder::fromTemplate(
    const RtIdentifierTemplate& other) {
  name_ = other.getName();
  ersterIndex_ = other.getErsterIndex();
  indices_ = other.getIndices();
  feld_ = other.getKind() == 1 ? 1 : 0;
  attribute_ = other.getAttribute();
  useParentState_ = other.getUseParentState();
  return *this;
}

// Passes a semantic index even when none was set, so a built template has a non-null one, though
// possibly with the builder's default content.
RtIdentifierTemplate RtIdentifierTemplateBuilder::build() const {
  return RtIdentifierTemplate(name_, ersterIndex_, indices_, *semanticIndex_, attribute_, filter_,
                              feld_ == 1 ? 1 : 2, useParentState_);
}

// The negative texts are compared first because the split at '-' would tear off their sign. After
// it, "5" gives {5, 5}, "1-3" gives {1, 3} and "1-2-4" gives {1, 4}, the middle number being
// ignored.
LayerSpec parseLayerSpec(const std::string& text) {
  if (text == "e") return {INDEX_FROM_STATE, INDEX_FROM_STATE};
  if (text == "-2") return {INDEX_NONE, INDEX_NONE};
  if (text == "-4") return {INDEX_BY_KEY, INDEX_BY_KEY};
  if (text == "-6") return {INDEX_KEY_LAYER, INDEX_KEY_LAYER};
  const std::vector<std::string> teile = split(text, '-');
  return {boost::lexical_cast<std::int32_t>(teile.front()),
          boost::lexical_cast<std::int32_t>(teile.back())};
}

// Cuts the text from the back. "F@1@1-3->A#K" yields the key "K", then the attribute "A", and the
// rest "F@1@1-3" gives the name "F", the Datensatz layer {1, 1} and one index layer {1, 3}.
// setFeld is not called, so a parsed template has kind 2 whatever its name.
RtIdentifierTemplate parseTemplate(const std::string& text) {
  RtIdentifierTemplateBuilder builder;
  std::string haupt = text;
  // The key goes first, so that a "->" or '@' inside it is not taken for a separator of the
  // reference.
  const std::size_t raute = text.find('#');
  if (raute != std::string::npos) {
    builder.setSemanticIndex(SemanticIndexTemplate::parse(text.substr(raute + 1)));
    haupt = text.substr(0, raute);
  }
  // Has to precede the split at '@', otherwise the attribute would end up in the last layer's text
  // and fail to parse as a number.
  const std::size_t pfeil = haupt.find("->");
  if (pfeil != std::string::npos) {
    builder.setAttribute(haupt.substr(pfeil + 2));
    haupt = haupt.substr(0, pfeil);
  }
  const std::vector<std::string> teile = split(trim(haupt, " "), '@');
  if (teile.size() < 2) {
    throw std::invalid_argument("Feldreferenz ohne Datensatz-Ebene: '" + text + "'");
  }
  builder.setName(teile[0]);
  const LayerSpec erster = parseLayerSpec(teile[1]);
  builder.setErsterIndexRange(erster.from, erster.to);
  for (std::size_t i = 2; i < teile.size(); ++i) {
    const LayerSpec spec = parseLayerSpec(teile[i]);
    builder.addIndexRange(spec.from, spec.to);
  }
  return builder.build();
}

// A leading "/" marks a container path, any other name a field. Every layer gets equal bounds, so
// the result is never repeatable and can go straight to resolveTemplate.
RtIdentifierTemplate templateOfIdentifier(const RtInternalIdentifier& identifier) {
  RtIdentifierTemplateBuilder builder;
  builder.setName(identifier.getName())
      .setFeld(startsWith(identifier.getName(), "/") ? 0 : 1)
      .setAttribute(identifier.getAttribute())
      .setErsterIndex(identifier.getDatensatzIndex());
  for (int index : identifier.getIndices()) builder.addIndex(index);
  return builder.build();
}

// Goes up exactly one level. The result refers to the parent itself, so it must not be used after
// that state is gone.
const IterationState& parentStateOf(const IterationState& state) {
  if (state.getParent() == nullptr) {
    throw std::invalid_argument("Feldreferenz auf den uebergeordneten Zustand ohne einen solchen");
  }
  return *state.getParent();
}

// Reads only from, so the caller has to rule out ranges. The state keeps the Datensatz index at
// entry 0, hence the shift: position -1 reads entry 0, position 0 reads entry 1. A fixed index is
// passed through unchanged.
int resolveLayerValue(const LayerSpec& spec, const IterationState& state, int position) {
  if (spec.from == INDEX_KEY_LAYER) return INDEX_BY_KEY;
  if (spec.from == INDEX_FROM_STATE) return state.get(static_cast<std::size_t>(position + 1));
  return spec.from;
}

namespace {

// The parts of the instance the template names in the state: the indices go into the buffer,
// the semantic index into semantisch (empty when called); the Datensatz index is returned.
int resolveTeile(const RtIdentifierTemplate& identifierTemplate, const IterationState& state,
                 std::vector<int>& indices, SemanticIndexSpec& semantisch) {
  // With useParentState everything below comes from the parent, the key included, not just the
  // indices.
  const IterationState* zustand =
      identifierTemplate.getUseParentState() ? &parentStateOf(state) : &state;
  // clear keeps the capacity, which is what makes the buffer handed in by the reusing overload
  // worth passing.
  indices.clear();
  indices.reserve(identifierTemplate.getIndices().size());
  bool perSchluessel = false;
  int position = 0;
  for (const LayerSpec& spec : identifierTemplate.getIndices()) {
    // Only the index layers are checked. A range in ersterIndex passes, and its from is taken: {1,
    // 3} designates Datensatz 1.
    if (spec.from != spec.to) {
      throw std::invalid_argument(
          "Internal error: the method must not be called for repeatable templates!");
    }
    indices.push_back(resolveLayerValue(spec, *zustand, position++));
    perSchluessel = perSchluessel || indices.back() == INDEX_BY_KEY;
  }
  const int datensatz = resolveLayerValue(identifierTemplate.getErsterIndex(), *zustand, -1);
  const SemanticIndexTemplate* vorlage = identifierTemplate.getSemanticIndex();
  if (vorlage != nullptr) semantisch = vorlage->resolve(*zustand);
  // A semantic index given by the template wins. The state's key steps in only when some layer
  // resolved to INDEX_BY_KEY and the template supplied none, since such a layer needs a key to
  // designate an instance.
  if (perSchluessel && semantisch.isEmpty()) semantisch = SemanticIndexSpec(zustand->getKey());
  return datensatz;
}

}  // namespace

RtInternalIdentifier resolveTemplate(const RtIdentifierTemplate& identifierTemplate,
                                     const IterationState& state) {
  std::vector<int> indices;
  SemanticIndexSpec semantisch;
  const int datensatz = resolveTeile(identifierTemplate, state, indices, semantisch);
  RtInternalIdentifier identifier(identifierTemplate.getName(), std::move(indices), datensatz,
                                  identifierTemplate.getAttribute(), semantisch);
  return identifier;
}

void resolveTemplate(const RtIdentifierTemplate& identifierTemplate, const IterationState& state,
                     RtInternalIdentifier& identifier) {
  // The buffer leaves identifier here and returns only with belegeNeu, so an exception in between
  // leaves identifier incomplete.
  std::vector<int> indices = identifier.takeIndices();
  SemanticIndexSpec semantisch;
  const int datensatz = resolveTeile(identifierTemplate, state, indices, semantisch);
  identifier.belegeNeu(identifierTemplate.getName(), std::move(indices), datensatz,
                       identifierTemplate.getAttribute(), std::move(semantisch));
}

RtInternalIdentifier identifierFromState(const std::string& name, const IterationState& state,
                                         const std::string& attribute,
                                         const SemanticIndexSpec& semanticIndex) {
  // The state needs at least its Datensatz entry, because the copy below starts one past the
  // beginning. A path [1, 2, 3] gives Datensatz 1 and the indices {2, 3}.
  const std::vector<int>& pfad = state.getIndices();
  const int datensatz = state.get(0);
  std::vector<int> indices(pfad.begin() + 1, pfad.end());
  SemanticIndexSpec vorbereitet;
  for (int& index : indices) {
    // In a state the layer is marked INDEX_KEY_LAYER, in an identifier INDEX_BY_KEY together with
    // the key; the same translation as in resolveLayerValue.
    if (index == INDEX_KEY_LAYER) {
      index = INDEX_BY_KEY;
      vorbereitet = SemanticIndexSpec(state.getKey());
      break;
    }
  }
  // The caller's semantic index takes precedence over the state's key, which was only prepared as
  // a fallback.
  return RtInternalIdentifier(name, std::move(indices), datensatz, attribute,
                              semanticIndex.isEmpty() ? vorbereitet : semanticIndex);
}

// The empty semantic index lets the state's key apply when its path contains a key layer.
RtInternalIdentifier identifierFromState(const std::string& name, const IterationState& state) {
  return identifierFromState(name, state, std::string(), SemanticIndexSpec());
}

}  // namespace zelvarrules_52_0
