// NamensAuskunft holds what the meta data answer for one name (a field's unique name, a
// field's path or a container path), computed once when the data kind's table of names is
// built, so that a check asks each question with one lookup of the name, or with none where
// the identifier carries the answers. A null pointer means the meta data raise an exception
// for that question: the caller asks them directly and gets it.
// Owned by the meta data, which build the records once and never change them afterwards:
// share them read-only across threads; they live as long as the meta data.
#pragma once

#include <string>
#include <vector>

namespace zelvarrules_52_0 {

class IFormatDefinition;
class IMetaFeld;

struct NamensAuskunft {
  // The name itself.
  const std::string* name = nullptr;
  const std::string* pfadName = nullptr;
  const std::string* uniqueName = nullptr;
  const std::vector<long>* maxIndices = nullptr;
  IFormatDefinition* format = nullptr;
  // "MaxUSB", asked by the unique name for the path of a field; -2 when there is none.
  int maxUsb = -2;
  // Of the path name (empty without one): its first segment, the path without its last
  // segment, and the index fields of the container there (null when the path has no parent
  // or it is no container).
  std::string erstesPfadsegment;
  std::string elternPfad;
  const std::vector<const IMetaFeld*>* elternIndexFelder = nullptr;
  bool istFeld = false;
  bool istIndexFeld = false;
  bool istFeldEindeutig = false;
};

}  // namespace zelvarrules_52_0
