/*
 * Holds an element path and its indices by value and hands both out by reference: a reference
 * taken from a getter stays bound to the object and shows new content after setze, while a clone
 * keeps the old.
 */
#include "rules/xml/exml_identifier_impl.h"

#include <utility>

namespace zelvarrules_52_0 {

EXMLIdentifierImpl::EXMLIdentifierImpl(std::string name, std::vector<int> indices)
    : name_(std::move(name)), indices_(std::move(indices)) {}

EXMLIdentifierImpl::~EXMLIdentifierImpl() = default;

void EXMLIdentifierImpl::setze(const std::string& name, const std::vector<int>& indices) {
  name_.assign(name);
  indices_.assign(indices.begin(), indices.end());
}

const std::string& EXMLIdentifierImpl::getName() const { return name_; }
const std::vector<int>& EXMLIdentifierImpl::getIndices() const { return indices_; }
int EXMLIdentifierImpl::getDatensatzIndex() const { return -2; }
IIdentifier* EXMLIdentifierImpl::clone() const { return new EXMLIdentifierImpl(*this); }

}  // namespace zelvarrules_52_0
