// Adapters between the caller's data and result sink, which use the external names of an
// E-Bilanz data kind, and the runtime, which works on internal names. EBilanzDaten answers
// reads of internal identifiers from the caller's data under the external names and hands out
// internal identifiers when iterated; EBilanzErgebnis passes findings on under the external
// names. Both borrow the caller's object and the identifier map of the check call; they and
// the identifiers they answer belong to that call and its thread.
#pragma once

#include <memory>
#include <string>

#include "rules/core/runtime_interfaces.h"
#include "rules/meta/ebilanz_identifier.h"

namespace zelvarrules_52_0 {

class EBilanzDaten : public IDaten {
 public:
  EBilanzDaten(const IDaten& daten, EBilanzIdentifierMap& map);
  ~EBilanzDaten() override;

  std::string getWert(const IIdentifier* identifier) const override;
  std::string getPfad(const IIdentifier* identifier) const override;
  // A new EBilanzDatenIterator over the caller's iterator; the caller owns it.
  IDatenIterator* createIterator() const override;
  // The caller's data are read-only here: always std::runtime_error.
  void addWert(const IIdentifier* identifier, std::string wert) override;

  EBilanzIdentifierMap& getMap() const { return map_; }

 private:
  const IDaten& daten_;
  EBilanzIdentifierMap& map_;
};

class EBilanzDatenIterator : public IDatenIterator {
 public:
  // Takes over the caller's iterator.
  EBilanzDatenIterator(const EBilanzDaten& daten, IDatenIterator* iterator);
  ~EBilanzDatenIterator() override;

  bool hasNext() override;
  void next() override;
  // The internal form of the caller's current identifier; it belongs to the map.
  const IIdentifier* getIdentifier() override;
  std::string getWert() override;

 private:
  const EBilanzDaten& daten_;
  std::unique_ptr<IDatenIterator> iterator_;
};

class EBilanzErgebnis : public IErgebnis {
 public:
  EBilanzErgebnis(IErgebnis& ergebnis, EBilanzIdentifierMap& map);
  ~EBilanzErgebnis() override;

  void addInfo(const std::string& regel, const std::string& fehlerId, const IIdentifier& identifier,
               const std::string& text) override;
  void addHinweis(const std::string& regel, const std::string& fehlerId,
                  const IIdentifier& identifier, const std::string& text) override;
  void addFehler(const std::string& regel, const std::string& fehlerId,
                 const IIdentifier& identifier, const std::string& text) override;
  int getAnzahl() const override;

 private:
  IErgebnis& ergebnis_;
  EBilanzIdentifierMap& map_;
};

}  // namespace zelvarrules_52_0
