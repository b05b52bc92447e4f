/*
 * Builds, changes and compares plain field instances made of a name, a Datensatz index and a
 * vector of indices. Any IIdentifier can be converted into one through its getters. Equality and
 * order read the same three parts, so instances can serve as keys of ordered containers.
 */
#include "rules/core/rt_external_identifier.h"

#include <utility>

namespace zelvarrules_52_0 {

// Carries over just the name, Datensatz index and indices; whatever else the other implementation
// holds is dropped.
RtExternalIdentifier::RtExternalIdentifier(const IIdentifier& other)
    : datensatzIndex_(other.getDatensatzIndex()),
      indices_(other.getIndices()),
      name_(other.getName()) {}

RtExternalIdentifier::RtExternalIdentifier(const RtExternalIdentifier& other) = default;
RtExternalIdentifier& RtExternalIdentifier::operator=(const RtExternalIdentifier& other) = default;
RtExternalIdentifier::RtExternalIdentifier(RtExternalIdentifier&& other) noexcept = default;
RtExternalIdentifier& RtExternalIdentifier::operator=(RtExternalIdentifier&& other) noexcept =
    default;

RtExternalIdentifier::RtExternalIdentifier(std::string name, std::vector<int> indices,
                                           int datensatzIndex)
    : datensatzIndex_(datensatzIndex), indices_(std::move(indices)), name_(std::move(name)) {}

RtExternalIdentifier::RtExternalIdentifier(std::string name, int index1, int index2,
                                           int datensatzIndex)
    : datensatzIndex_(datensatzIndex), indices_{index1, index2}, name_(std::move(name)) {}

RtExternalIdentifier::~RtExternalIdentifier() = default;

const std::string& RtExternalIdentifier::getName() const { return name_; }
const std::vector<int>& RtExternalIdentifier::getIndices() const { return indices_; }
int RtExternalIdentifier::getDatensatzIndex() const { return datensatzIndex_; }
// Copies as an RtExternalIdentifier, so a subclass that does not override this loses its own part.
IIdentifier* RtExternalIdentifier::clone() const { return new RtExternalIdentifier(*this); }
void RtExternalIdentifier::setDatensatzIndex(int datensatzIndex) {
  datensatzIndex_ = datensatzIndex;
}
void RtExternalIdentifier::setIndices(std::vector<int> indices) { indices_ = std::move(indices); }

bool operator==(const RtExternalIdentifier& a, const RtExternalIdentifier& b) {
  return a.getName() == b.getName() && a.getDatensatzIndex() == b.getDatensatzIndex() &&
         a.getIndices() == b.getIndices();
}

bool operator!=(const RtExternalIdentifier& a, const RtExternalIdentifier& b) { return !(a == b); }

// The Datensatz index decides before the indices: with equal names, Datensatz 1 with {9} sorts
// before Datensatz 2 with {1}. Neither of two instances is less exactly when operator== holds.
bool operator<(const RtExternalIdentifier& a, const RtExternalIdentifier& b) {
  const int name = a.getName().compare(b.getName());
  if (name != 0) return name < 0;
  if (a.getDatensatzIndex() != b.getDatensatzIndex()) {
    return a.getDatensatzIndex() < b.getDatensatzIndex();
  }
  return a.getIndices() < b.getIndices();
}

}  // namespace zelvarrules_52_0
