// NamensAuskunft holds what the meta data answer for one name (a field's unique name, a
// field's path or a container path), computed on the name's first request, so that a check
// asks each question with one lookup of the name, or with none where the identifier carries
// the answers. A null pointer means the meta data raise an exception for that question: the
// caller asks them directly and gets it.
// AuskunftsPlatz is where the meta data keep one record: beside the field or container it
// describes, filled once under a once-flag and never changed afterwards. Share the records
// read-only across threads; they live as long as the meta data.
#pragma once

#include <string>
#include <vector>

#include "rules/core/einmal_flag.h"

namespace zelvarrules_52_0 {

class IFormatDefinition;
class IMetaFeld;

struct NamensAuskunft {
  // The name itself.
  const std::string* name = nullptr;
  const std::string* pfadName = nullptr;
  const std::string* uniqueName = nullptr;
  // The record of the unique name (this one when the name is its own unique name); null
  // without a unique name or when the meta data keep no record of it.
  const NamensAuskunft* uniqueNameAuskunft = nullptr;
  const std::vector<long>* maxIndices = nullptr;
  IFormatDefinition* format = nullptr;
  // The format is a text format that ignores the value (it is taken as "X").
  bool wertIgnoriert = false;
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

class AuskunftsPlatz {
 public:
  // The record, filled by fuelle(record) on the first call of any thread.
  template <class Fuelle>
  const NamensAuskunft& get(Fuelle&& fuelle) const {
    flag_.einmal([this, &fuelle] { fuelle(auskunft_); });
    return auskunft_;
  }

 private:
  EinmalFlag flag_;
  mutable NamensAuskunft auskunft_;
};

}  // namespace zelvarrules_52_0
