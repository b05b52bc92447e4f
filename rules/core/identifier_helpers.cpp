/*
 * Calculates with identifiers as plain values: climbs one level in a container path, fills or
 * compares index lists position by position, and decides whether an instance counts as free of
 * errors. The enclosingContainer overloads share one calculation, which callers repeat to walk up
 * to the top container. isFreeOfErrors combines the small tests with registry queries, following a
 * semantic key to its key field and to the resolved position. The registry is only read, and no
 * state is kept between calls.
 */
#include "rules/core/identifier_helpers.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

OptionalIdentifier enclosingContainer(const RtInternalIdentifier& identifier,
                                      const std::string& containerPath) {
  // A throwaway target for the overload that reuses buffers; it is returned only when there is a
  // parent.
  RtInternalIdentifier container("", {}, 0);
  if (!enclosingContainer(identifier, containerPath, container)) return std::nullopt;
  return container;
}

bool enclosingContainer(const RtInternalIdentifier& identifier, const std::string& containerPath,
                        RtInternalIdentifier& container) {
  const std::vector<int>& indices = identifier.getIndices();
  // Tested before the path, so an identifier without indices throws even if the parent path would
  // be empty. It also keeps size() - 1 below from wrapping around.
  if (indices.empty()) {
    throw std::invalid_argument("enclosingContainer needs an identifier with indices");
  }
  // "/A/B" has the parent "/A", while "/A" leaves length 0 and so ends a walk upwards.
  const std::size_t strich = containerPath.rfind('/');
  const std::size_t laenge = strich == std::string::npos ? containerPath.size() : strich;
  if (laenge == 0) return false;
  // [1, 2, 3] keeps [1, 2], but a single index [4] stays [4], so a container is never left without
  // an index.
  const std::size_t behalten = std::max<std::size_t>(indices.size() - 1, 1);
  // The buffers are taken out of container, filled and moved back, which preserves their capacity.
  // If container were the identifier itself, taking its indices would pull away the list still
  // being read.
  std::string eltern = container.takeName();
  eltern.assign(containerPath, 0, laenge);
  std::vector<int> vorne = container.takeIndices();
  vorne.assign(indices.begin(), indices.begin() + behalten);
  container =
      RtInternalIdentifier(std::move(eltern), std::move(vorne), identifier.getDatensatzIndex());
  return true;
}

OptionalIdentifier unifyIdentifier(const RtInternalIdentifier& pattern,
                                   const RtInternalIdentifier& concrete) {
  const std::vector<int>& p = pattern.getIndices();
  const std::vector<int>& c = concrete.getIndices();
  // Surplus indices of the concrete identifier are ignored: pattern [INDEX_ANY, 2] with [5, 2, 9]
  // gives [5, 2]. The names are not compared, so the caller has to pair identifiers that belong
  // together.
  if (c.size() < p.size()) return std::nullopt;
  bool uebernommen = false;
  int datensatz = pattern.getDatensatzIndex();
  // INDEX_ANY on the concrete side is no conflict either; the pattern's own value then stays.
  if (datensatz != concrete.getDatensatzIndex() && concrete.getDatensatzIndex() != INDEX_ANY) {
    if (datensatz != INDEX_ANY) return std::nullopt;
    datensatz = concrete.getDatensatzIndex();
    uebernommen = true;
  }
  std::vector<int> indices = p;
  for (std::size_t k = 0; k < p.size(); ++k) {
    if (p[k] == c[k] || c[k] == INDEX_ANY) continue;
    if (p[k] != INDEX_ANY) return std::nullopt;
    indices[k] = c[k];
    uebernommen = true;
  }
  if (!uebernommen) return pattern;
  return RtInternalIdentifier(pattern.getName(), std::move(indices), datensatz,
                              pattern.getAttribute(), pattern.getSemanticIndex());
}

bool matchesPattern(const RtInternalIdentifier& pattern, const RtInternalIdentifier& identifier) {
  if (pattern.getDatensatzIndex() != INDEX_ANY &&
      pattern.getDatensatzIndex() != identifier.getDatensatzIndex()) {
    return false;
  }
  if (pattern.getName() != identifier.getName()) return false;
  const std::vector<int>& p = pattern.getIndices();
  const std::vector<int>& i = identifier.getIndices();
  if (p.size() != i.size()) return false;
  for (std::size_t k = 0; k < p.size(); ++k) {
    // The wildcard works on the pattern's side only: an INDEX_ANY in the identifier does not match
    // a pattern index 3.
    if (p[k] != INDEX_ANY && p[k] != i[k]) return false;
  }
  return true;
}

void appendIndexPath(const RtInternalIdentifier& identifier, std::vector<int>& ziel) {
  ziel.reserve(ziel.size() + identifier.getIndices().size() + 1);
  ziel.push_back(identifier.getDatensatzIndex());
  ziel.insert(ziel.end(), identifier.getIndices().begin(), identifier.getIndices().end());
}

int lastIndex(const RtInternalIdentifier& identifier) {
  const std::vector<int>& indices = identifier.getIndices();
  if (indices.empty()) throw std::out_of_range("identifier without indices");
  return indices.back();
}

bool isContainerPath(const RtInternalIdentifier& identifier) {
  return startsWith(identifier.getName(), "/");
}

bool sameIndicesFrom(const std::vector<int>& a, const std::vector<int>& b, std::size_t position) {
  // The sizes are compared first so that b can be read as far as a. A position equal to the size
  // gives false, although no differing element is left.
  return a.size() == b.size() && position < a.size() &&
         std::equal(a.begin() + position, a.end(), b.begin() + position);
}

std::vector<int> parseIndexList(const std::string& text) {
  std::vector<int> indices;
  for (const std::string& teil : split(text, ',')) {
    indices.push_back(boost::lexical_cast<std::int32_t>(teil));
  }
  return indices;
}

bool hasNoRecordedError(const RtInternalIdentifier& identifier,
                        const IIdentifierRegistryAbfragen& registry, bool withContainers) {
  return !registry.istFehlerhaft(identifier, withContainers);
}

bool hasUnresolvedKey(const RtInternalIdentifier& identifier) {
  const std::vector<int>& indices = identifier.getIndices();
  return std::find(indices.begin(), indices.end(), INDEX_KEY_NOT_FOUND) != indices.end();
}

bool isFreeOfErrors(const RtInternalIdentifier& identifier,
                    const IIdentifierRegistryAbfragen& registry, bool withContainers) {
  const SemanticIndexSpec& spec = identifier.getSemanticIndex();
  if (spec.isEmpty()) return hasNoRecordedError(identifier, registry, withContainers);
  // When the key comes from another field, an error on that field makes the keyed position
  // unreliable, so it is tested before anything is resolved.
  if (spec.isIdentifier() && spec.getIdentifier() != nullptr &&
      !hasNoRecordedError(*spec.getIdentifier(), registry, withContainers)) {
    return false;
  }
  // The key field identifier still holds INDEX_BY_KEY and the semantic index, so it has to be
  // resolved before its errors can be looked up.
  const RtInternalIdentifier schluesselFeld =
      registry.resolve(registry.getSchluesselFeldIdentifier(identifier));
  if (!hasNoRecordedError(schluesselFeld, registry, withContainers)) return false;
  const RtInternalIdentifier aufgeloest = registry.resolve(identifier);
  // Without a recorded repetition a missing key is not an error in itself; the lookup below then
  // runs with INDEX_KEY_NOT_FOUND among the indices.
  if (hasUnresolvedKey(aufgeloest) && registry.containsRepetition(schluesselFeld)) return false;
  return hasNoRecordedError(aufgeloest, registry, withContainers);
}

}  // namespace zelvarrules_52_0
