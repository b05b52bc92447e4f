// IIdentifierRegistryAbfragen is what identifiers and iteration ask of the identifier
// registry of a run: recorded errors, key resolution, recorded repetitions and the key values
// present in the data. The registry of a run implements it; it is read by the one thread of
// that run.
#pragma once

#include <string>
#include <vector>

#include "rules/core/rt_internal_identifier.h"

namespace zelvarrules_52_0 {

class IIdentifierRegistryAbfragen {
 public:
  virtual ~IIdentifierRegistryAbfragen() = default;
  // A formal error is recorded for the instance; with containers also when a faulty field
  // lies inside the container instance.
  virtual bool istFehlerhaft(const RtInternalIdentifier& identifier, bool withContainers) const = 0;
  // The identifier of the key field that selects the keyed position of the instance.
  virtual RtInternalIdentifier getSchluesselFeldIdentifier(
      const RtInternalIdentifier& identifier) const = 0;
  // Unchanged without semantic index; otherwise the INDEX_BY_KEY entry replaced by the
  // position found for the key, INDEX_KEY_NOT_FOUND when none.
  virtual RtInternalIdentifier resolve(const RtInternalIdentifier& identifier) const = 0;
  // The repetition of the key-field identifier was recorded among the index fields.
  virtual bool containsRepetition(const RtInternalIdentifier& keyFieldIdentifier) const = 0;
  // The distinct key values recorded under the names at the combination, ascending.
  virtual std::vector<std::string> listeSchluesselWerte(
      const std::vector<std::string>& keyFieldNames, const std::vector<int>& combination) const = 0;
};

}  // namespace zelvarrules_52_0
