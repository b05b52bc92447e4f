#include "rules/core/semantic_index_key.h"

#include <utility>

#include "rules/core/identifier_hash.h"
#include "rules/core/rt_internal_identifier.h"

namespace zelvarrules_52_0 {

SemanticIndexSpec::SemanticIndexSpec() = default;

SemanticIndexSpec::SemanticIndexSpec(const SemanticIndexSpec& other)
    : kind_(other.kind_),
      identifier_(other.identifier_ ? std::make_unique<RtInternalIdentifier>(*other.identifier_)
                                    : nullptr),
      literal_(other.literal_) {}

SemanticIndexSpec::SemanticIndexSpec(SemanticIndexSpec&& other) noexcept
    : kind_(other.kind_),
      identifier_(std::move(other.identifier_)),
      literal_(std::move(other.literal_)) {
  other.kind_ = 0;
  other.literal_.clear();
}

SemanticIndexSpec::SemanticIndexSpec(const RtInternalIdentifier& identifier)
    : kind_(1), identifier_(std::make_unique<RtInternalIdentifier>(identifier)) {}

SemanticIndexSpec::SemanticIndexSpec(std::string literal)
    : kind_(2), literal_(std::move(literal)) {}

SemanticIndexSpec::~SemanticIndexSpec() = default;

SemanticIndexSpec& SemanticIndexSpec::operator=(const SemanticIndexSpec& other) {
  if (this != &other) {
    SemanticIndexSpec kopie(other);
    swap(kopie);
  }
  return *this;
}

SemanticIndexSpec& SemanticIndexSpec::operator=(SemanticIndexSpec&& other) noexcept {
  if (this != &other) {
    kind_ = other.kind_;
    identifier_ = std::move(other.identifier_);
    literal_ = std::move(other.literal_);
    other.kind_ = 0;
    other.literal_.clear();
  }
  return *this;
}

void SemanticIndexSpec::swap(SemanticIndexSpec& other) noexcept {
  std::swap(kind_, other.kind_);
  identifier_.swap(other.identifier_);
  literal_.swap(other.literal_);
}

std::uint64_t SemanticIndexSpec::hash() const {
  if (kind_ == 2) return fnv1a64(literal_) + kHashGoldenRatio;
  if (kind_ == 0 || !identifier_) return 0;
  return fnv1a64LittleEndian(identifier_->hash(), 8) + kHashGoldenRatio;
}

bool operator==(const SemanticIndexSpec& a, const SemanticIndexSpec& b) {
  if (a.getKind() != b.getKind()) return false;
  const RtInternalIdentifier* ia = a.getIdentifier();
  const RtInternalIdentifier* ib = b.getIdentifier();
  if ((ia == nullptr) != (ib == nullptr)) return false;
  if (ia != nullptr && !(*ia == *ib)) return false;
  return a.getLiteral() == b.getLiteral();
}

bool operator!=(const SemanticIndexSpec& a, const SemanticIndexSpec& b) { return !(a == b); }

bool operator<(const SemanticIndexSpec& a, const SemanticIndexSpec& b) {
  if (a.getKind() != b.getKind()) return a.getKind() < b.getKind();
  const RtInternalIdentifier* ia = a.getIdentifier();
  const RtInternalIdentifier* ib = b.getIdentifier();
  if (ia != nullptr && ib != nullptr) {
    if (*ia < *ib) return true;
    if (*ib < *ia) return false;
  } else if ((ia == nullptr) != (ib == nullptr)) {
    return ia == nullptr;
  }
  return a.getLiteral() < b.getLiteral();
}

}  // namespace zelvarrules_52_0
