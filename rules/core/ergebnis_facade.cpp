/*
 * Funnels the three report calls into one append: each passes its fixed kind number to add, which
 * copies the texts and rebuilds the identifier as a new record at the end of the vector. The
 * caller's identifier therefore need not outlive the call. Both counts are the vector's size, and
 * getErgebnisse returns a copy that later reports leave unchanged.
 */
#include "rules/core/ergebnis_facade.h"

namespace zelvarrules_52_0 {

ErgebnisFacade::ErgebnisFacade() = default;
ErgebnisFacade::~ErgebnisFacade() = default;

void ErgebnisFacade::add(int art, const std::string& regelname, const std::string& fehlerkennung,
                         const IIdentifier& identifier, const std::string& text) {
  // The braces fill Ergebnis by position, so this order must follow the struct: fehlerkennung
  // comes first although it is the third argument here.
  ergebnisse_.push_back(Ergebnis{fehlerkennung, art, regelname, text,
                                 RtInternalIdentifier(identifier.getName(), identifier.getIndices(),
                                                      identifier.getDatensatzIndex())});
}

void ErgebnisFacade::addInfo(const std::string& regelname, const std::string& fehlerkennung,
                             const IIdentifier& identifier, const std::string& text) {
  add(2, regelname, fehlerkennung, identifier, text);
}

void ErgebnisFacade::addHinweis(const std::string& regelname, const std::string& fehlerkennung,
                                const IIdentifier& identifier, const std::string& text) {
  add(1, regelname, fehlerkennung, identifier, text);
}

void ErgebnisFacade::addFehler(const std::string& regelname, const std::string& fehlerkennung,
                               const IIdentifier& identifier, const std::string& text) {
  add(0, regelname, fehlerkennung, identifier, text);
}

// Goes through the virtual getAnzahlFuer, so a subclass that overrides it changes this total too.
int ErgebnisFacade::getAnzahl() const { return getAnzahlFuer(std::string()); }

int ErgebnisFacade::getAnzahlFuer(const std::string&) const {
  return static_cast<int>(ergebnisse_.size());
}

std::vector<Ergebnis> ErgebnisFacade::getErgebnisse() const { return ergebnisse_; }

}  // namespace zelvarrules_52_0
