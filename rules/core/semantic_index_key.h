// SemanticIndexSpec says which key value selects the position of an identifier whose index at
// some level is INDEX_BY_KEY: a literal text (kind 2), the field instance whose value is the
// key (kind 1, owned), or nothing (kind 0). Copies are deep; a moved-from value is kind 0.
// A plain value for one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zelvarrules_52_0 {

class RtInternalIdentifier;

class SemanticIndexSpec {
 public:
  SemanticIndexSpec();
  SemanticIndexSpec(const SemanticIndexSpec& other);
  SemanticIndexSpec(SemanticIndexSpec&& other) noexcept;
  // Kind 1 with a copy of the identifier.
  explicit SemanticIndexSpec(const RtInternalIdentifier& identifier);
  // Kind 2.
  explicit SemanticIndexSpec(std::string literal);
  virtual ~SemanticIndexSpec();

  SemanticIndexSpec& operator=(const SemanticIndexSpec& other);
  SemanticIndexSpec& operator=(SemanticIndexSpec&& other) noexcept;
  void swap(SemanticIndexSpec& other) noexcept;

  bool isEmpty() const { return kind_ == 0; }
  bool isIdentifier() const { return kind_ == 1; }
  bool isLiteral() const { return kind_ == 2; }
  int getKind() const { return kind_; }
  // Null unless kind 1.
  const RtInternalIdentifier* getIdentifier() const { return identifier_.get(); }
  const std::string& getLiteral() const { return literal_; }

  std::uint64_t hash() const;

 private:
  int kind_ = 0;
  std::unique_ptr<RtInternalIdentifier> identifier_;
  std::string literal_;
};

bool operator==(const SemanticIndexSpec& a, const SemanticIndexSpec& b);
bool operator!=(const SemanticIndexSpec& a, const SemanticIndexSpec& b);
// By kind, then identifier (an absent one first), then literal bytes.
bool operator<(const SemanticIndexSpec& a, const SemanticIndexSpec& b);

}  // namespace zelvarrules_52_0
