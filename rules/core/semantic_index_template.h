// SemanticIndexTemplate is the semantic index of a field reference before the rule's state is
// known: empty (kind 0), the reference to the key field (kind 1, resolved in the state) or a
// fixed SemanticIndexSpec (kind 2). Copies are deep. A plain value for one thread at a time.
#pragma once

#include <string>

#include "rules/core/iteration_state.h"
#include "rules/core/rt_identifier_template.h"
#include "rules/core/semantic_index_key.h"

namespace zelvarrules_52_0 {

class SemanticIndexTemplate {
 public:
  SemanticIndexTemplate();
  explicit SemanticIndexTemplate(const RtIdentifierTemplate& keyTemplate);
  explicit SemanticIndexTemplate(const SemanticIndexSpec& spec);
  SemanticIndexTemplate(const SemanticIndexTemplate& other);
  SemanticIndexTemplate& operator=(const SemanticIndexTemplate& other);
  virtual ~SemanticIndexTemplate();
  void swap(SemanticIndexTemplate& other) noexcept;

  static SemanticIndexTemplate fromLiteral(const std::string& literal);
  static SemanticIndexTemplate fromTemplate(const RtIdentifierTemplate& keyTemplate);
  // Reproduces a spec: an identifier becomes the reference to exactly that instance.
  static SemanticIndexTemplate fromSpec(const SemanticIndexSpec& spec);
  // "" gives an empty literal; a leading double quote a literal without the first and last
  // character; anything else the text form of a key-field reference.
  static SemanticIndexTemplate parse(const std::string& text);

  // The key in a state: the fixed key, none, or the key-field instance at the state's
  // indices (none in an empty state).
  SemanticIndexSpec resolve(const IterationState& state) const;

  int getKind() const { return kind_; }
  bool isEmpty() const { return kind_ == 0; }
  const SemanticIndexSpec& getSpec() const { return spec_; }
  const RtIdentifierTemplate& getKeyTemplate() const { return keyTemplate_; }

 private:
  int kind_;
  SemanticIndexSpec spec_;
  RtIdentifierTemplate keyTemplate_;
};

// By kind, then spec, then key template.
bool operator<(const SemanticIndexTemplate& a, const SemanticIndexTemplate& b);

}  // namespace zelvarrules_52_0
