// RtIdentifierTemplate is a rule's reference to a field or container: a name, one LayerSpec
// per layer (the Datensatz layer first), an optional semantic index, an attribute read through
// the value and flags. Generated rule bodies build references with RtIdentifierTemplateBuilder
// and pass RtIdentifierTemplateLists to the built-ins, which resolve them against the rule's
// IterationState; message placeholders use the text form parsed by parseTemplate:
// NAME "@" LAYER { "@" LAYER } [ "->" ATTRIBUTE ] [ "#" KEY ].
// Templates and builders are values (copies are deep); a borrowed filter must outlive every
// template that points to it. One thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/core/iteration_filter.h"
#include "rules/core/iteration_state.h"
#include "rules/core/rt_internal_identifier.h"
#include "rules/core/semantic_index_key.h"

namespace zelvarrules_52_0 {

class IterationRange;
class SemanticIndexTemplate;

// The indices of one layer, from to to inclusive; a single index has from == to.
struct LayerSpec {
  int from;
  int to;
};

bool operator==(const LayerSpec& a, const LayerSpec& b);
bool operator!=(const LayerSpec& a, const LayerSpec& b);
// By from, then by to.
bool operator<(const LayerSpec& a, const LayerSpec& b);

class RtIdentifierTemplate {
 public:
  // Empty texts, ersterIndex {0, 0}, no indices, no semantic index, kind 0.
  RtIdentifierTemplate();
  RtIdentifierTemplate(std::string name, LayerSpec ersterIndex, std::vector<LayerSpec> indices,
                       const SemanticIndexTemplate& semanticIndex, std::string attribute,
                       IterationFilter* filter, int kind, bool useParentState);
  RtIdentifierTemplate(const RtIdentifierTemplate& other);
  RtIdentifierTemplate(RtIdentifierTemplate&& other) noexcept;
  RtIdentifierTemplate& operator=(const RtIdentifierTemplate& other);
  RtIdentifierTemplate& operator=(RtIdentifierTemplate&& other) noexcept;
  ~RtIdentifierTemplate();
  void swap(RtIdentifierTemplate& other) noexcept;

  const std::string& getName() const { return name_; }
  const LayerSpec& getErsterIndex() const { return ersterIndex_; }
  const std::vector<LayerSpec>& getIndices() const { return indices_; }
  // The LayerSpec of layer position + 1; std::out_of_range "invalid vector subscript" beyond.
  const LayerSpec& getIndex(std::size_t position) const;
  // Null only in a default-constructed template.
  const SemanticIndexTemplate* getSemanticIndex() const { return semanticIndex_.get(); }
  const std::string& getAttribute() const { return attribute_; }
  bool isRepeatable() const { return repeatable_; }
  IterationFilter* getFilter() const { return filter_; }
  int getKind() const { return kind_; }
  bool isFeld() const { return kind_ == 1; }
  bool getUseParentState() const { return useParentState_; }
  // ersterIndex followed by every entry of indices.
  std::vector<LayerSpec> getLayerSpecs() const;
  // Some entry of indices (not ersterIndex) spans several indices.
  bool hasRepeatableIndices() const;

  // The range of combinations the reference runs over in a state; owned by the caller.
  std::unique_ptr<IterationRange> range(const IterationState& state) const;

 private:
  std::string name_;
  LayerSpec ersterIndex_;
  std::vector<LayerSpec> indices_;
  std::unique_ptr<SemanticIndexTemplate> semanticIndex_;
  std::string attribute_;
  bool repeatable_;
  IterationFilter* filter_;
  int kind_;
  bool useParentState_;
};

// Name, ersterIndex, indices, semantic index (an absent one first), attribute, kind,
// useParentState.
bool operator<(const RtIdentifierTemplate& a, const RtIdentifierTemplate& b);

// The argument type of the built-ins.
using RtIdentifierTemplateList = std::vector<RtIdentifierTemplate>;

class RtIdentifierTemplateBuilder {
 public:
  RtIdentifierTemplateBuilder();
  RtIdentifierTemplateBuilder(const RtIdentifierTemplateBuilder& other);
  RtIdentifierTemplateBuilder& operator=(const RtIdentifierTemplateBuilder& other);
  ~RtIdentifierTemplateBuilder();

  RtIdentifierTemplateBuilder& setName(const std::string& name);
  // 1 for a field name, 0 for a container path.
  RtIdentifierTemplateBuilder& setFeld(int feld);
  RtIdentifierTemplateBuilder& setErsterIndex(int index);
  RtIdentifierTemplateBuilder& setErsterIndexRange(int from, int to);
  RtIdentifierTemplateBuilder& addIndex(int index);
  RtIdentifierTemplateBuilder& addIndexRange(int from, int to);
  RtIdentifierTemplateBuilder& setAttribute(const std::string& attribute);
  RtIdentifierTemplateBuilder& setFilter(IterationFilter* filter);
  RtIdentifierTemplateBuilder& setUseParentState(bool useParentState);
  // The text is the key itself; it is not parsed.
  RtIdentifierTemplateBuilder& setSemanticIndexLiteral(const std::string& literal);
  // The key is the value of the referenced field.
  RtIdentifierTemplateBuilder& setSemanticIndexTemplate(const RtIdentifierTemplate& keyTemplate);
  RtIdentifierTemplateBuilder& setSemanticIndex(const SemanticIndexTemplate& semanticIndex);
  // Every index layer taken from the state becomes the fixed index; ersterIndex stays.
  RtIdentifierTemplateBuilder& fixCurrentIndices(int index);
  // Loads name, layers, field flag, attribute and useParentState; semantic index and filter
  // stay.
  RtIdentifierTemplateBuilder& fromTemplate(const RtIdentifierTemplate& other);
  // A new template; the builder is unchanged and can build again.
  RtIdentifierTemplate build() const;

 private:
  std::string name_;
  LayerSpec ersterIndex_;
  std::vector<LayerSpec> indices_;
  std::unique_ptr<SemanticIndexTemplate> semanticIndex_;
  int feld_;
  std::string attribute_;
  IterationFilter* filter_;
  bool useParentState_;
};

// The text form; boost::bad_lexical_cast for an unparseable layer, std::invalid_argument for
// a reference without the Datensatz layer.
RtIdentifierTemplate parseTemplate(const std::string& text);
// "e", "-2", "-4", "-6", an integer, or integers joined by '-' (first and last count).
LayerSpec parseLayerSpec(const std::string& text);
// The reference that designates exactly that instance (its semantic index is not carried).
RtIdentifierTemplate templateOfIdentifier(const RtInternalIdentifier& identifier);
// The parent of a state for a reference with useParentState; std::invalid_argument when the
// state has none.
const IterationState& parentStateOf(const IterationState& state);
// The index one layer designates in a state; position -1 is the Datensatz layer.
int resolveLayerValue(const LayerSpec& spec, const IterationState& state, int position);
// The instance a reference without ranges among its indices designates in a state;
// std::invalid_argument for a range there.
RtInternalIdentifier resolveTemplate(const RtIdentifierTemplate& identifierTemplate,
                                     const IterationState& state);
// The same into identifier, whose index buffer is reused (a walk over many references
// allocates then once); identifier is unspecified when it throws.
void resolveTemplate(const RtIdentifierTemplate& identifierTemplate, const IterationState& state,
                     RtInternalIdentifier& identifier);
// The instance of a name at the indices of a state.
RtInternalIdentifier identifierFromState(const std::string& name, const IterationState& state,
                                         const std::string& attribute,
                                         const SemanticIndexSpec& semanticIndex);
RtInternalIdentifier identifierFromState(const std::string& name, const IterationState& state);

}  // namespace zelvarrules_52_0
