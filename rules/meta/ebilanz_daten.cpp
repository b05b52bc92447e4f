/*
 * Translates identifiers on the border between the caller's objects and the runtime. Reads and
 * findings go out through uebersetzeExtern, iterated identifiers come in through uebersetze, while
 * values and texts pass unchanged. The adapters of one check share one map, and a lookup may add
 * an entry to it.
 */
#include "rules/meta/ebilanz_daten.h"

#include <stdexcept>

namespace zelvarrules_52_0 {

EBilanzDaten::EBilanzDaten(const IDaten& daten, EBilanzIdentifierMap& map)
    : daten_(daten), map_(map) {}

EBilanzDaten::~EBilanzDaten() = default;

// Null is passed on as null, since the translation needs an object to refer to. The method is
// const, yet the map may grow, because map_ is a reference.
std::string EBilanzDaten::getWert(const IIdentifier* identifier) const {
  return daten_.getWert(identifier == nullptr ? nullptr : &uebersetzeExtern(map_, *identifier));
}

std::string EBilanzDaten::getPfad(const IIdentifier* identifier) const {
  return daten_.getPfad(identifier == nullptr ? nullptr : &uebersetzeExtern(map_, *identifier));
}

// The new iterator keeps a reference to this object, which must therefore outlive it.
IDatenIterator* EBilanzDaten::createIterator() const {
  return new EBilanzDatenIterator(*this, daten_.createIterator());
}

void EBilanzDaten::addWert(const IIdentifier*, std::string) {
  throw std::runtime_error("EBilanzDaten::addWert(): not allowed");
}

EBilanzDatenIterator::EBilanzDatenIterator(const EBilanzDaten& daten, IDatenIterator* iterator)
    : daten_(daten), iterator_(iterator) {}

EBilanzDatenIterator::~EBilanzDatenIterator() = default;

bool EBilanzDatenIterator::hasNext() { return iterator_->hasNext(); }
void EBilanzDatenIterator::next() { iterator_->next(); }
std::string EBilanzDatenIterator::getWert() { return iterator_->getWert(); }

// An answer taken from the map stays valid after next() and after the iterator is gone.
const IIdentifier* EBilanzDatenIterator::getIdentifier() {
  const IIdentifier* identifier = iterator_->getIdentifier();
  return identifier == nullptr ? nullptr : &uebersetze(daten_.getMap(), *identifier);
}

EBilanzErgebnis::EBilanzErgebnis(IErgebnis& ergebnis, EBilanzIdentifierMap& map)
    : ergebnis_(ergebnis), map_(map) {}

EBilanzErgebnis::~EBilanzErgebnis() = default;

// A finding on bs__ptass__cofix reaches the sink as bs.ass:fix; the other arguments are handed on
// as they are.
void EBilanzErgebnis::addInfo(const std::string& regel, const std::string& fehlerId,
                              const IIdentifier& identifier, const std::string& text) {
  ergebnis_.addInfo(regel, fehlerId, uebersetzeExtern(map_, identifier), text);
}

void EBilanzErgebnis::addHinweis(const std::string& regel, const std::string& fehlerId,
                                 const IIdentifier& identifier, const std::string& text) {
  ergebnis_.addHinweis(regel, fehlerId, uebersetzeExtern(map_, identifier), text);
}

void EBilanzErgebnis::addFehler(const std::string& regel, const std::string& fehlerId,
                                const IIdentifier& identifier, const std::string& text) {
  ergebnis_.addFehler(regel, fehlerId, uebersetzeExtern(map_, identifier), text);
}

// No count is kept here; the sink's own is answered.
int EBilanzErgebnis::getAnzahl() const { return ergebnis_.getAnzahl(); }

}  // namespace zelvarrules_52_0
