/*
 * Keeps the children of a node unique and sorted by index and occurrence, and works out names from
 * the XPath text whenever they are asked for. The comparator takes owning and raw pointers in
 * either position, which lets addChild search the set before it gives up ownership.
 */
#include "rules/xml/instance_node.h"

#include <stdexcept>
#include <utility>

namespace zelvarrules_52_0 {

bool InstanceNodeVergleich::operator()(const InstanceNode* a, const InstanceNode* b) const {
  if (a == nullptr || b == nullptr) {
    throw std::invalid_argument("A passed pointer to InstanceNode is NULL.");
  }
  // Occurrence decides only within one index: (2,1) comes before (2,3), and both before (3,1).
  if (a->getIndex() != b->getIndex()) return a->getIndex() < b->getIndex();
  return a->getOccurrence() < b->getOccurrence();
}

bool InstanceNodeVergleich::operator()(const std::unique_ptr<InstanceNode>& a,
                                       const std::unique_ptr<InstanceNode>& b) const {
  return (*this)(a.get(), b.get());
}

bool InstanceNodeVergleich::operator()(const std::unique_ptr<InstanceNode>& a,
                                       const InstanceNode* b) const {
  return (*this)(a.get(), b);
}

bool InstanceNodeVergleich::operator()(const InstanceNode* a,
                                       const std::unique_ptr<InstanceNode>& b) const {
  return (*this)(a, b.get());
}

InstanceNode::InstanceNode(bool isSequence, int index, int occurrence, std::string xpath)
    : isSequence_(isSequence), index_(index), occurrence_(occurrence), xpath_(std::move(xpath)) {}

// An existing child is returned unchanged, so the XPath, value and children of the passed node are
// lost. The reference stays valid while further children are added.
InstanceNode& InstanceNode::addChild(std::unique_ptr<InstanceNode> kind) {
  const auto vorhanden = children_.find(kind.get());
  if (vorhanden != children_.end()) return **vorhanden;
  return **children_.insert(std::move(kind)).first;
}

std::string InstanceNode::getLocalName() const {
  const std::size_t doppelpunkt = xpath_.rfind(':');
  if (doppelpunkt == std::string::npos) return std::string();
  std::string name = xpath_.substr(doppelpunkt + 1);
  if (!name.empty() && name[0] == '@') name.erase(0, 1);
  return name;
}

// For "{urn:a}:@b" this gives "urn:a", getLocalName gives "b" and isAttribute is true; the last
// colon counts, not the one inside the braces.
std::string InstanceNode::getNamespaceURI() const {
  const std::size_t auf = xpath_.rfind('{');
  const std::size_t zu = xpath_.rfind('}');
  if (auf == std::string::npos || zu == std::string::npos || zu < auf) return std::string();
  return xpath_.substr(auf + 1, zu - auf - 1);
}

bool InstanceNode::isAttribute() const {
  const std::size_t doppelpunkt = xpath_.rfind(':');
  return doppelpunkt != std::string::npos && doppelpunkt + 1 < xpath_.size() &&
         xpath_[doppelpunkt + 1] == '@';
}

}  // namespace zelvarrules_52_0
