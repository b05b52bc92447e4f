/*
 * Fills, copies, hashes and compares the keys of field instances. The constructors and belegeNeu
 * set the same parts, and getIndexPath joins Datensatz index and indices back into the path form
 * that one constructor splits. Equality and hash both leave out the attribute and the meta data
 * record, so neither can separate two otherwise equal keys.
 */
#include "rules/core/rt_internal_identifier.h"

#include <stdexcept>
#include <utility>

#include "rules/core/identifier_hash.h"
#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

RtInternalIdentifier::RtInternalIdentifier(std::string name, std::vector<int> indices,
                                           int datensatzIndex)
    : datensatzIndex_(datensatzIndex), indices_(std::move(indices)), name_(std::move(name)) {}

RtInternalIdentifier::RtInternalIdentifier(std::string name, std::vector<int> indices,
                                           int datensatzIndex, std::string attribute,
                                           const SemanticIndexSpec& semanticIndex)
    : datensatzIndex_(datensatzIndex),
      indices_(std::move(indices)),
      name_(std::move(name)),
      semanticIndex_(semanticIndex),
      attribute_(std::move(attribute)) {}

// at(0) raises std::out_of_range for an empty path before begin() + 1 is formed, because
// datensatzIndex_ is declared ahead of indices_ and members are initialised in declaration order.
// The path {3, 1, 2} gives Datensatz index 3 and indices {1, 2}.
RtInternalIdentifier::RtInternalIdentifier(std::string name, const std::vector<int>& indexPath,
                                           std::string attribute,
                                           const SemanticIndexSpec& semanticIndex)
    : datensatzIndex_(indexPath.at(0)),
      indices_(indexPath.begin() + 1, indexPath.end()),
      name_(std::move(name)),
      semanticIndex_(semanticIndex),
      attribute_(std::move(attribute)) {}

RtInternalIdentifier::RtInternalIdentifier(const RtInternalIdentifier& other) = default;
RtInternalIdentifier::RtInternalIdentifier(RtInternalIdentifier&& other) noexcept = default;
RtInternalIdentifier& RtInternalIdentifier::operator=(const RtInternalIdentifier& other) = default;
RtInternalIdentifier& RtInternalIdentifier::operator=(RtInternalIdentifier&& other) noexcept =
    default;
RtInternalIdentifier::~RtInternalIdentifier() = default;

void RtInternalIdentifier::setIndices(std::vector<int> indices) { indices_ = std::move(indices); }

void RtInternalIdentifier::belegeNeu(const std::string& name, std::vector<int> indices,
                                     int datensatzIndex, const std::string& attribute,
                                     SemanticIndexSpec&& semanticIndex) {
  datensatzIndex_ = datensatzIndex;
  indices_ = std::move(indices);
  name_.assign(name);
  semanticIndex_ = std::move(semanticIndex);
  attribute_.assign(attribute);
  // The record belongs to the previous name; kept, it would answer for the wrong field.
  auskunft_ = nullptr;
}

std::vector<int> RtInternalIdentifier::getIndexPath() const {
  std::vector<int> pfad;
  pfad.reserve(indices_.size() + 1);
  pfad.push_back(datensatzIndex_);
  pfad.insert(pfad.end(), indices_.begin(), indices_.end());
  return pfad;
}

RtInternalIdentifier* RtInternalIdentifier::clone() const {
  return new RtInternalIdentifier(*this);
}

// A position outside the indices raises std::out_of_range, so the list never grows here. The
// record is carried over because the name stays the same.
RtInternalIdentifier RtInternalIdentifier::withIndex(std::size_t position, int value) const {
  RtInternalIdentifier kopie(name_, indices_, datensatzIndex_, attribute_, SemanticIndexSpec());
  kopie.indices_.at(position) = value;
  kopie.auskunft_ = auskunft_;
  return kopie;
}

std::uint64_t RtInternalIdentifier::nameHash(const std::string& name) { return fnv1a64(name); }

std::uint64_t RtInternalIdentifier::hash() const {
  std::uint64_t h = 0;
  h = hashKombiniere(h, nameHash(name_));
  h = hashKombiniere(h, hashIndizes(indices_));
  // The cast keeps a negative index well defined: -1 enters as 4294967295.
  h = hashKombiniere(h, fnv1a64LittleEndian(static_cast<std::uint32_t>(datensatzIndex_), 4));
  h = hashKombiniere(h, fnv1a64LittleEndian(semanticIndex_.hash(), 8));
  return h;
}

// For two identifiers that differ only in attribute, operator< finds neither smaller, so an
// ordered map holds one entry for both.
bool operator==(const RtInternalIdentifier& a, const RtInternalIdentifier& b) {
  return a.getName() == b.getName() && a.getIndices() == b.getIndices() &&
         a.getDatensatzIndex() == b.getDatensatzIndex() &&
         a.getSemanticIndex() == b.getSemanticIndex();
}

bool operator!=(const RtInternalIdentifier& a, const RtInternalIdentifier& b) { return !(a == b); }

}  // namespace zelvarrules_52_0
