/*
 * Converts names between their external and internal spelling and keeps one translated identifier
 * per field instance. A lookup turns the given identifier into its external form, uses that as the
 * map key and builds the internal form on the first request. The ordering and equality below
 * decide what counts as the same instance.
 */
#include "rules/meta/ebilanz_identifier.h"

#include <algorithm>

#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

// For example bs.ass:fix becomes bs.ass__cofix and then bs__ptass__cofix.
std::string internerName(const std::string& name) {
  return replaceAll(replaceAll(name, ":", "__co"), ".", "__pt");
}

// A name without these marks comes back unchanged, so the constructor below takes either spelling
// and ends at the same external name.
std::string externerName(const std::string& name) {
  return replaceAll(replaceAll(name, "__co", ":"), "__pt", ".");
}

EBilanzExternalIdentifier::EBilanzExternalIdentifier(const IIdentifier& quelle)
    : name_(externerName(quelle.getName())),
      indices_(quelle.getIndices()),
      datensatzIndex_(quelle.getDatensatzIndex()) {}

EBilanzExternalIdentifier::EBilanzExternalIdentifier(const EBilanzExternalIdentifier& other) =
    default;
EBilanzExternalIdentifier& EBilanzExternalIdentifier::operator=(
    const EBilanzExternalIdentifier& other) = default;
EBilanzExternalIdentifier::~EBilanzExternalIdentifier() = default;

IIdentifier* EBilanzExternalIdentifier::clone() const {
  return new EBilanzExternalIdentifier(*this);
}

// The order of the map's keys. It must look at the same three parts as gleich: with one left out,
// different instances would share an entry.
bool operator<(const EBilanzExternalIdentifier& a, const EBilanzExternalIdentifier& b) {
  if (a.getName() != b.getName()) return a.getName() < b.getName();
  if (a.getIndices() != b.getIndices()) return a.getIndices() < b.getIndices();
  return a.getDatensatzIndex() < b.getDatensatzIndex();
}

namespace {
bool gleich(const IIdentifier& a, const IIdentifier& b) {
  return a.getName() == b.getName() && a.getIndices() == b.getIndices() &&
         a.getDatensatzIndex() == b.getDatensatzIndex();
}
}  // namespace

bool operator==(const EBilanzExternalIdentifier& a, const IIdentifier& b) { return gleich(a, b); }
bool operator==(const IIdentifier& a, const EBilanzExternalIdentifier& b) { return gleich(a, b); }
// Needed beside the two mixed overloads, which would be equally good for two external identifiers
// and make the call ambiguous.
bool operator==(const EBilanzExternalIdentifier& a, const EBilanzExternalIdentifier& b) {
  return gleich(a, b);
}

// The source may carry either spelling: internerName leaves an internal name alone, and extern_
// converts it back.
EBilanzIdentifier::EBilanzIdentifier(const IIdentifier& quelle)
    : name_(internerName(quelle.getName())), extern_(quelle) {}

EBilanzIdentifier::EBilanzIdentifier(const EBilanzIdentifier& other) = default;
EBilanzIdentifier::~EBilanzIdentifier() = default;

IIdentifier* EBilanzIdentifier::clone() const { return new EBilanzIdentifier(*this); }

std::unique_ptr<EBilanzIdentifierMap> initEBilanzIdentifierMap() {
  return std::make_unique<EBilanzIdentifierMap>();
}

const EBilanzIdentifier& uebersetze(EBilanzIdentifierMap& map, const IIdentifier& identifier) {
  // Answered without a lookup, so the reference is to the argument itself and lives as long as
  // that does, whether or not this map holds it.
  if (const auto* intern = dynamic_cast<const EBilanzIdentifier*>(&identifier)) return *intern;
  EBilanzExternalIdentifier schluessel(identifier);
  auto gefunden = map.find(schluessel);
  if (gefunden == map.end()) {
    // Built once per instance; later calls find this entry and return the same address.
    gefunden = map.emplace(std::move(schluessel), EBilanzIdentifier(identifier)).first;
  }
  return gefunden->second;
}

const EBilanzExternalIdentifier& uebersetzeExtern(EBilanzIdentifierMap& map,
                                                  const IIdentifier& identifier) {
  return uebersetze(map, identifier).getExtern();
}

// The set must not contain null, as its members are dereferenced. The result can be smaller than
// the input: two identifiers that spell bs.ass:fix differently but share indices and Datensatz
// index give one map entry.
std::set<const EBilanzIdentifier*> uebersetzeMenge(EBilanzIdentifierMap& map,
                                                   const std::set<const IIdentifier*>& menge) {
  std::set<const EBilanzIdentifier*> ergebnis;
  for (const IIdentifier* identifier : menge) ergebnis.insert(&uebersetze(map, *identifier));
  return ergebnis;
}

}  // namespace zelvarrules_52_0
