// Name forms and field-instance identifiers of data kinds whose element names contain '.'
// and ':' (E-Bilanz). Generated form code cannot use such names, so it writes every '.' as
// "__pt" and every ':' as "__co" (internal names); the caller's data and findings keep the
// external names. EBilanzExternalIdentifier is a field instance under its external name,
// EBilanzIdentifier the same instance under its internal name with its external twin inside.
// EBilanzIdentifierMap holds one EBilanzIdentifier per field instance for one check call and
// its thread; entries are only added, so references to them stay valid while the map lives.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

// Every ':' as "__co", then every '.' as "__pt".
std::string internerName(const std::string& name);
// Every "__co" as ':', then every "__pt" as '.'.
std::string externerName(const std::string& name);

class EBilanzExternalIdentifier : public IIdentifier {
 public:
  // Name through externerName, indices and Datensatz index copied.
  explicit EBilanzExternalIdentifier(const IIdentifier& quelle);
  EBilanzExternalIdentifier(const EBilanzExternalIdentifier& other);
  EBilanzExternalIdentifier& operator=(const EBilanzExternalIdentifier& other);
  ~EBilanzExternalIdentifier() override;

  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndices() const override { return indices_; }
  int getDatensatzIndex() const override { return datensatzIndex_; }
  IIdentifier* clone() const override;

 private:
  std::string name_;
  std::vector<int> indices_;
  int datensatzIndex_;
};

// By name (byte-wise, a proper prefix first), then indices (element-wise, a proper prefix
// first), then Datensatz index.
bool operator<(const EBilanzExternalIdentifier& a, const EBilanzExternalIdentifier& b);
// Equal name, indices and Datensatz index, whatever the identifiers' types.
bool operator==(const EBilanzExternalIdentifier& a, const IIdentifier& b);
bool operator==(const IIdentifier& a, const EBilanzExternalIdentifier& b);
bool operator==(const EBilanzExternalIdentifier& a, const EBilanzExternalIdentifier& b);

class EBilanzIdentifier : public IIdentifier {
 public:
  // Name through internerName; the external twin built from the same source.
  explicit EBilanzIdentifier(const IIdentifier& quelle);
  EBilanzIdentifier(const EBilanzIdentifier& other);
  ~EBilanzIdentifier() override;

  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndices() const override { return extern_.getIndices(); }
  int getDatensatzIndex() const override { return extern_.getDatensatzIndex(); }
  IIdentifier* clone() const override;

  const EBilanzExternalIdentifier& getExtern() const { return extern_; }

 private:
  std::string name_;
  EBilanzExternalIdentifier extern_;
};

using EBilanzIdentifierMap = std::map<EBilanzExternalIdentifier, EBilanzIdentifier>;

// A new, empty map for one check call.
std::unique_ptr<EBilanzIdentifierMap> initEBilanzIdentifierMap();

// The internal form of the instance: an EBilanzIdentifier answers itself; any other
// identifier the map's entry for its external form, added when absent. Internal and external
// spellings of one instance reach one entry.
const EBilanzIdentifier& uebersetze(EBilanzIdentifierMap& map, const IIdentifier& identifier);
// The external twin of uebersetze(map, identifier).
const EBilanzExternalIdentifier& uebersetzeExtern(EBilanzIdentifierMap& map,
                                                  const IIdentifier& identifier);
// Every identifier of the set through uebersetze.
std::set<const EBilanzIdentifier*> uebersetzeMenge(EBilanzIdentifierMap& map,
                                                   const std::set<const IIdentifier*>& menge);

}  // namespace zelvarrules_52_0
