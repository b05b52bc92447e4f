// Free helpers over field-instance identifiers: the enclosing container instance, pattern
// unification and matching with INDEX_ANY wildcards, index paths and lists, the conversion of
// an outside identifier to the internal form, and the error test of an instance whose
// position may be given by a semantic key. Stateless; safe from any thread for distinct data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/core/identifier_registry_abfragen.h"
#include "rules/core/index_konstanten.h"
#include "rules/core/rt_internal_identifier.h"
#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

using OptionalIdentifier = std::optional<RtInternalIdentifier>;

// The container instance one level up: named by containerPath without its last segment (the
// whole path when it has no "/"), with the first max(n - 1, 1) indices. Nothing for an empty
// parent path; std::invalid_argument for an identifier without indices.
OptionalIdentifier enclosingContainer(const RtInternalIdentifier& identifier,
                                      const std::string& containerPath);
// The same into container, whose name and index buffers are reused (a walk over many
// instances allocates then once); false, container unchanged, for an empty parent path.
// container is another object than identifier, and containerPath is not its name.
bool enclosingContainer(const RtInternalIdentifier& identifier, const std::string& containerPath,
                        RtInternalIdentifier& container);

// The pattern with its INDEX_ANY entries (Datensatz index and indices) filled from the
// concrete identifier; nothing on a conflict or when the concrete one has fewer indices.
OptionalIdentifier unifyIdentifier(const RtInternalIdentifier& pattern,
                                   const RtInternalIdentifier& concrete);

// Same name and index count; every INDEX_ANY of the pattern matches anything.
bool matchesPattern(const RtInternalIdentifier& pattern, const RtInternalIdentifier& identifier);

// As matchesPattern, but at a level whose maximum index in the meta data is 1 a pattern
// index 1 also matches an identifier index INDEX_ANY. Meta provides
// getMaxIndices(unique name) -> vector of integers.
template <class Meta>
bool matchesPattern(const RtInternalIdentifier& pattern, const RtInternalIdentifier& identifier,
                    const Meta& metaData) {
  if (pattern.getName() != identifier.getName()) return false;
  const std::vector<int>& p = pattern.getIndices();
  const std::vector<int>& i = identifier.getIndices();
  if (p.size() != i.size()) return false;
  if (pattern.getDatensatzIndex() != INDEX_ANY &&
      pattern.getDatensatzIndex() != identifier.getDatensatzIndex()) {
    return false;
  }
  for (std::size_t k = 0; k < p.size(); ++k) {
    if (p[k] == INDEX_ANY || p[k] == i[k]) continue;
    if (p[k] == 1 && i[k] == INDEX_ANY) {
      // Only this case needs the meta data, which knows fields but not containers.
      const auto& maxIndices = metaData.getMaxIndices(pattern.getName());
      if (k < maxIndices.size() && maxIndices[k] == 1) continue;
    }
    return false;
  }
  return true;
}

// Appends the Datensatz index and then every index.
void appendIndexPath(const RtInternalIdentifier& identifier, std::vector<int>& ziel);
// The last index; std::out_of_range without indices.
int lastIndex(const RtInternalIdentifier& identifier);
// The name starts with "/".
bool isContainerPath(const RtInternalIdentifier& identifier);
// Same size, position below it, equal at every position from position on.
bool sameIndicesFrom(const std::vector<int>& a, const std::vector<int>& b, std::size_t position);
// "1,2,3" -> [1, 2, 3]; boost::bad_lexical_cast for a part that is no int32 (also "" parts).
std::vector<int> parseIndexList(const std::string& text);

// The internal form of an outside identifier: the unique name from the meta data
// (getUniqueName(name) -> text), indices and Datensatz index unchanged.
template <class Meta>
RtInternalIdentifier toInternalIdentifier(const IIdentifier& identifier, const Meta& metaData) {
  return RtInternalIdentifier(metaData.getUniqueName(identifier.getName()), identifier.getIndices(),
                              identifier.getDatensatzIndex());
}

// No formal error recorded for the instance.
bool hasNoRecordedError(const RtInternalIdentifier& identifier,
                        const IIdentifierRegistryAbfragen& registry, bool withContainers);
// Some index is INDEX_KEY_NOT_FOUND.
bool hasUnresolvedKey(const RtInternalIdentifier& identifier);
// Neither the instance nor, for a keyed instance, its key field carries an error, and a keyed
// position that cannot be found in a recorded repetition counts as an error.
bool isFreeOfErrors(const RtInternalIdentifier& identifier,
                    const IIdentifierRegistryAbfragen& registry, bool withContainers);

}  // namespace zelvarrules_52_0
