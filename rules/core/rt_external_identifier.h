// RtExternalIdentifier is the runtime's IIdentifier: a field instance as the outside knows it
// (name or path, Datensatz index, one index per repetition level). It names the instance of
// every finding handed to a result sink and keys the runtime's own data containers.
// A plain value; clone hands the caller a new copy it owns.
#pragma once

#include <string>
#include <vector>

#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

class RtExternalIdentifier : public IIdentifier {
 public:
  explicit RtExternalIdentifier(const IIdentifier& other);
  RtExternalIdentifier(const RtExternalIdentifier& other);
  RtExternalIdentifier& operator=(const RtExternalIdentifier& other);
  RtExternalIdentifier(RtExternalIdentifier&& other) noexcept;
  RtExternalIdentifier& operator=(RtExternalIdentifier&& other) noexcept;
  RtExternalIdentifier(std::string name, std::vector<int> indices, int datensatzIndex);
  RtExternalIdentifier(std::string name, int index1, int index2, int datensatzIndex);
  ~RtExternalIdentifier() override;

  const std::string& getName() const override;
  const std::vector<int>& getIndices() const override;
  int getDatensatzIndex() const override;
  IIdentifier* clone() const override;
  virtual void setDatensatzIndex(int datensatzIndex);

  void setIndices(std::vector<int> indices);

 private:
  int datensatzIndex_;
  std::vector<int> indices_;
  std::string name_;
};

// Names byte for byte, the Datensatz index and the indices all equal.
bool operator==(const RtExternalIdentifier& a, const RtExternalIdentifier& b);
bool operator!=(const RtExternalIdentifier& a, const RtExternalIdentifier& b);
// By name text (a proper prefix first), then Datensatz index, then the indices element by
// element (a proper prefix first).
bool operator<(const RtExternalIdentifier& a, const RtExternalIdentifier& b);

}  // namespace zelvarrules_52_0
