/*
 * Keeps text values in a map ordered by identifier and builds a field's path from its name and
 * indices. Lookups and inserts first turn the given identifier into the map's own key type, so any
 * IIdentifier implementation can be used. An iterator walks that same map and reads its values
 * back through getWert.
 */
#include "rules/core/daten_impl.h"

#include <stdexcept>
#include <utility>

#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

DatenImpl::DatenImpl() = default;
DatenImpl::~DatenImpl() = default;

std::string DatenImpl::getWert(const IIdentifier* identifier) const {
  if (identifier == nullptr) return std::string();
  const auto gefunden = werte_.find(RtExternalIdentifier(*identifier));
  return gefunden == werte_.end() ? std::string() : gefunden->second;
}

std::string DatenImpl::getPfad(const IIdentifier* identifier) const {
  if (identifier == nullptr) return std::string();
  const std::vector<int>& indices = identifier->getIndices();
  if (indices.empty()) throw std::invalid_argument("Pfad eines Feldes ohne Index");
  const std::vector<std::string> teile = split(identifier->getName(), '/');
  const int datensatz = identifier->getDatensatzIndex();
  std::string pfad = "/[" + (datensatz == -2 ? std::string() : intToString(datensatz)) + "]/";
  pfad += teile[0] + "[" + intToString(indices[0]) + "]";
  if (teile.size() > 1) {
    pfad += "/";
    // Middle parts get an index only when there is one per part: A/B/C with 1, 2, 3 gives
    // A[1]/B[2]/C[3], but with 1, 3 it gives A[1]/B[]/C[3].
    const bool jedesTeilMitIndex = indices.size() == teile.size();
    for (std::size_t i = 1; i + 1 < teile.size(); ++i) {
      pfad += teile[i] + "[" + (jedesTeilMitIndex ? intToString(indices[i]) : std::string()) + "]/";
    }
    pfad += teile.back() + "[" + intToString(indices.back()) + "]";
  }
  return pfad;
}

IDatenIterator* DatenImpl::createIterator() const { return new DatenIteratorImpl(*this); }

void DatenImpl::addWert(const IIdentifier* identifier, std::string wert) {
  if (identifier == nullptr) throw std::invalid_argument("Wert ohne Identifier");
  // Values mostly arrive in ascending order; the hint makes those inserts cheap and costs
  // one comparison otherwise.
  werte_.emplace_hint(werte_.end(), RtExternalIdentifier(*identifier), std::move(wert));
}

// Inserts leave both map iterators valid, but an iterator created on an empty data set stays at
// its end even if values follow.
DatenIteratorImpl::DatenIteratorImpl(const DatenImpl& daten)
    : aktuell_(daten.getWerte().begin()), ende_(daten.getWerte().end()), daten_(daten) {}

DatenIteratorImpl::~DatenIteratorImpl() = default;

bool DatenIteratorImpl::hasNext() { return aktuell_ != ende_; }
void DatenIteratorImpl::next() { ++aktuell_; }
// Needs a preceding hasNext() that returned true, since the end position has no entry to read.
const IIdentifier* DatenIteratorImpl::getIdentifier() { return &aktuell_->first; }
std::string DatenIteratorImpl::getWert() { return daten_.getWert(&aktuell_->first); }

}  // namespace zelvarrules_52_0
