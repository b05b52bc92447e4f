#include "rules/core/semantic_index_template.h"

#include <utility>

#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

SemanticIndexTemplate::SemanticIndexTemplate() : kind_(0) {}

SemanticIndexTemplate::SemanticIndexTemplate(const RtIdentifierTemplate& keyTemplate)
    : kind_(1), keyTemplate_(keyTemplate) {}

SemanticIndexTemplate::SemanticIndexTemplate(const SemanticIndexSpec& spec)
    : kind_(2), spec_(spec) {}

SemanticIndexTemplate::SemanticIndexTemplate(const SemanticIndexTemplate& other) = default;

SemanticIndexTemplate& SemanticIndexTemplate::operator=(const SemanticIndexTemplate& other) {
  if (this != &other) {
    SemanticIndexTemplate neu(other);
    swap(neu);
  }
  return *this;
}

SemanticIndexTemplate::~SemanticIndexTemplate() = default;

void SemanticIndexTemplate::swap(SemanticIndexTemplate& other) noexcept {
  std::swap(kind_, other.kind_);
  spec_.swap(other.spec_);
  keyTemplate_.swap(other.keyTemplate_);
}

SemanticIndexTemplate SemanticIndexTemplate::fromLiteral(const std::string& literal) {
  return SemanticIndexTemplate(SemanticIndexSpec(literal));
}

SemanticIndexTemplate SemanticIndexTemplate::fromTemplate(const RtIdentifierTemplate& keyTemplate) {
  return SemanticIndexTemplate(keyTemplate);
}

SemanticIndexTemplate SemanticIndexTemplate::fromSpec(const SemanticIndexSpec& spec) {
  if (spec.isLiteral()) return SemanticIndexTemplate(spec);
  if (spec.isIdentifier() && spec.getIdentifier() != nullptr) {
    return SemanticIndexTemplate(templateOfIdentifier(*spec.getIdentifier()));
  }
  return SemanticIndexTemplate();
}

SemanticIndexTemplate SemanticIndexTemplate::parse(const std::string& text) {
  if (text.empty()) return fromLiteral(std::string());
  if (text[0] == '"') return fromLiteral(withoutFirstAndLast(text));
  return fromTemplate(parseTemplate(text));
}

SemanticIndexSpec SemanticIndexTemplate::resolve(const IterationState& state) const {
  if (kind_ == 2) return spec_;
  if (kind_ == 0 || state.isEmpty()) return SemanticIndexSpec();
  return SemanticIndexSpec(resolveTemplate(keyTemplate_, state));
}

bool operator<(const SemanticIndexTemplate& a, const SemanticIndexTemplate& b) {
  if (a.getKind() != b.getKind()) return a.getKind() < b.getKind();
  if (a.getSpec() < b.getSpec()) return true;
  if (b.getSpec() < a.getSpec()) return false;
  return a.getKeyTemplate() < b.getKeyTemplate();
}

}  // namespace zelvarrules_52_0
