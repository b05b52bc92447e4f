// EXMLIdentifierImpl is the field instance the E-XML reader stores values under: the element
// path and the occurrence index of every element along it; it never has a Datensatz index.
// A plain value; clone hands the caller a new copy it owns. The reader reuses one for every
// leaf it stores (setze keeps the capacity), so a leaf costs no copy of its path.
#pragma once

#include <string>
#include <vector>

#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

class EXMLIdentifierImpl : public IIdentifier {
 public:
  EXMLIdentifierImpl(std::string name, std::vector<int> indices);
  EXMLIdentifierImpl(const EXMLIdentifierImpl&) = default;
  ~EXMLIdentifierImpl() override;

  // Takes over name and indices, in the storage already held.
  void setze(const std::string& name, const std::vector<int>& indices);

  const std::string& getName() const override;
  const std::vector<int>& getIndices() const override;
  // Always -2 (none).
  int getDatensatzIndex() const override;
  IIdentifier* clone() const override;

 private:
  std::string name_;
  std::vector<int> indices_;
};

}  // namespace zelvarrules_52_0
