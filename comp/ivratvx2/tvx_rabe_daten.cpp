/*
 * Stores and looks up ReferenzIds by identifier, keeping one value for each key.
 */
#include "comp/ivratvx2/tvx_rabe_daten.h"

namespace ivra::tvx2 {

TVXRabeDaten& TVXRabeDaten::operator=(const TVXRabeDaten& other) {
  rabeId_ = other.rabeId_;
  verifikationsId_ = other.verifikationsId_;
  if (this != &other) referenzIds_ = other.referenzIds_;
  return *this;
}

std::string TVXRabeDaten::getReferenzId(const zelvarrules_52_0::IIdentifier* identifier) const {
  if (identifier == nullptr) return std::string();
  // Runs before the lookup, so an identifier without index raises instead of looking like a
  // missing entry.
  pruefeMindestensEinIndex(*identifier);
  const auto found = referenzIds_.find(*identifier);
  return found == referenzIds_.end() ? std::string() : found->second;
}

void TVXRabeDaten::setReferenzId(const zelvarrules_52_0::IIdentifier& identifier,
                                 std::string referenzId) {
  // A second call for the same identifier replaces the earlier value.
  referenzIds_[TVXIdentifier(identifier)] = std::move(referenzId);
}

zelvarrules_52_0::IRabeDatenIterator* TVXRabeDaten::createIterator() const {
  // The caller receives a newly allocated iterator and must delete it.
  return new TVXRabeDatenIterator(referenzIds_);
}

}  // namespace ivra::tvx2
