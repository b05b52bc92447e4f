// RtInternalIdentifier is the runtime's own key of a field instance: the field's unique name
// (or a container path beginning with "/"), Datensatz index and indices, a semantic index
// that may give a position by key value, and the attribute read through the value. The
// identifier registry keys values, errors and repetitions by it; its order and hash are
// plain member comparisons. It may carry the shared record of its name's meta data answers,
// which takes no part in order, hash or equality. Copies are deep (the record is shared).
// A plain value for one thread at a time.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/core/semantic_index_key.h"

namespace zelvarrules_52_0 {

class IterationRange;
class IterationState;
struct NamensAuskunft;

class RtInternalIdentifier {
 public:
  RtInternalIdentifier(std::string name, std::vector<int> indices, int datensatzIndex);
  RtInternalIdentifier(std::string name, std::vector<int> indices, int datensatzIndex,
                       std::string attribute, const SemanticIndexSpec& semanticIndex);
  // indexPath is [Datensatz index, index 1, ..., index n] and must not be empty.
  RtInternalIdentifier(std::string name, const std::vector<int>& indexPath, std::string attribute,
                       const SemanticIndexSpec& semanticIndex);
  RtInternalIdentifier(const RtInternalIdentifier& other);
  RtInternalIdentifier(RtInternalIdentifier&& other) noexcept;
  RtInternalIdentifier& operator=(const RtInternalIdentifier& other);
  RtInternalIdentifier& operator=(RtInternalIdentifier&& other) noexcept;
  virtual ~RtInternalIdentifier();

  const std::string& getName() const { return name_; }
  const std::vector<int>& getIndices() const { return indices_; }
  int getDatensatzIndex() const { return datensatzIndex_; }
  const std::string& getAttribute() const { return attribute_; }
  const SemanticIndexSpec& getSemanticIndex() const { return semanticIndex_; }
  void setDatensatzIndex(int datensatzIndex) { datensatzIndex_ = datensatzIndex; }
  void setIndices(std::vector<int> indices);
  // Every part anew, as the five-part constructor gives them, without a record; the name and
  // attribute buffers are reused.
  void belegeNeu(const std::string& name, std::vector<int> indices, int datensatzIndex,
                 const std::string& attribute, SemanticIndexSpec&& semanticIndex);
  // Hand the index and name buffers over for reuse; they are empty afterwards.
  std::vector<int> takeIndices() { return std::move(indices_); }
  std::string takeName() { return std::move(name_); }
  // The record of the name's meta data answers, or null; borrowed from the meta data.
  const NamensAuskunft* getAuskunft() const { return auskunft_; }
  void setAuskunft(const NamensAuskunft* auskunft) { auskunft_ = auskunft; }

  // [Datensatz index, index 1, ..., index n].
  std::vector<int> getIndexPath() const;
  // Heap copy; the caller owns it.
  RtInternalIdentifier* clone() const;
  // A copy with the index at position replaced by value and without semantic index.
  RtInternalIdentifier withIndex(std::size_t position, int value) const;

  // Over name, indices, Datensatz index and semantic index; the attribute takes no part.
  std::uint64_t hash() const;
  // The name's share of hash (FNV-1a over its bytes).
  static std::uint64_t nameHash(const std::string& name);

  // The range of exactly this instance, its layers taken from the state where the identifier
  // says INDEX_FROM_STATE; owned by the caller.
  std::unique_ptr<IterationRange> range(const IterationState& state) const;

 private:
  int datensatzIndex_;
  std::vector<int> indices_;
  std::string name_;
  SemanticIndexSpec semanticIndex_;
  std::string attribute_;
  const NamensAuskunft* auskunft_ = nullptr;
};

// Name, indices, Datensatz index and semantic index equal; the attribute is not compared.
bool operator==(const RtInternalIdentifier& a, const RtInternalIdentifier& b);
bool operator!=(const RtInternalIdentifier& a, const RtInternalIdentifier& b);
// Name length, index count, Datensatz index, indices, name bytes, semantic index; the cheap
// tests first, so the order is not alphabetical. Inline: the registry's ordered maps compare
// on every lookup.
inline bool operator<(const RtInternalIdentifier& a, const RtInternalIdentifier& b) {
  const std::string& na = a.getName();
  const std::string& nb = b.getName();
  if (na.size() != nb.size()) return na.size() < nb.size();
  const std::vector<int>& ia = a.getIndices();
  const std::vector<int>& ib = b.getIndices();
  if (ia.size() != ib.size()) return ia.size() < ib.size();
  if (a.getDatensatzIndex() != b.getDatensatzIndex()) {
    return a.getDatensatzIndex() < b.getDatensatzIndex();
  }
  for (std::size_t i = 0; i < ia.size(); ++i) {
    if (ia[i] != ib[i]) return ia[i] < ib[i];
  }
  const int bytes = std::memcmp(na.data(), nb.data(), na.size());
  if (bytes != 0) return bytes < 0;
  return a.getSemanticIndex() < b.getSemanticIndex();
}

}  // namespace zelvarrules_52_0
