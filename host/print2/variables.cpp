/*
 * Stores typed variables by name and resolves them through a chain of nested stores.
 * SimplyTypedMap does the type conversion, FormatStateVariables picks the store in the chain that
 * answers a read and delegates to that store's map, and FormatState builds the chain by linking
 * each newly opened context to the one open before it. Contexts are therefore opened and closed in
 * stack order, with the global store as the root that stays when the stack is empty. Getters
 * report failure by returning false and assign their output only on success.
 */
#include "host/print2/variables.h"

#include <limits>

namespace ivra::print2 {

namespace {

// A whole decimal number, optionally signed, within the 64-bit range.
bool leseGanzzahl(const std::string& text, std::int64_t& zahl) {
  // Parses by hand so that blanks, trailing characters and an empty digit part all fail: "-42"
  // gives -42, while "+", " 42" and "4x" are refused. The output is assigned only after the last
  // character has passed.
  std::size_t i = 0;
  bool negativ = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negativ = text[i] == '-';
    ++i;
  }
  // At most 18 digits are accepted, leading zeros included. The largest result is
  // 999999999999999999, below the 64-bit limit of about 9.22e18, so neither the accumulation below
  // nor the final negation can overflow.
  if (i == text.size() || text.size() - i > 18) return false;
  std::int64_t wert = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    wert = wert * 10 + (text[i] - '0');
  }
  zahl = negativ ? -wert : wert;
  return true;
}

}  // namespace

SimplyTypedMap::SimplyTypedMap() = default;
SimplyTypedMap::SimplyTypedMap(const SimplyTypedMap& other) = default;
SimplyTypedMap& SimplyTypedMap::operator=(const SimplyTypedMap& other) = default;
SimplyTypedMap::~SimplyTypedMap() = default;

bool SimplyTypedMap::hasVariable(const std::string& name) const {
  return werte_.count(name) != 0;
}

bool SimplyTypedMap::getStringVariable(const std::string& name, std::string& value) const {
  auto it = werte_.find(name);
  if (it == werte_.end()) return false;
  // One signed 64-bit field holds both integer types, so the same conversion prints -7 and
  // 4000000000 correctly.
  value = it->second.typ == Typ::Text ? it->second.text : std::to_string(it->second.zahl);
  return true;
}

bool SimplyTypedMap::getIntVariable(const std::string& name, int& value) const {
  auto it = werte_.find(name);
  if (it == werte_.end()) return false;
  // For the integer types this is already the result. For a text it is only a starting value,
  // which the parser overwrites or the next line abandons with false.
  std::int64_t zahl = it->second.zahl;
  if (it->second.typ == Typ::Text && !leseGanzzahl(it->second.text, zahl)) return false;
  // The check comes before the cast because the 64-bit value may not fit: an unsigned 4000000000
  // is above 2147483647 and is refused instead of turning negative.
  if (zahl < std::numeric_limits<int>::min() || zahl > std::numeric_limits<int>::max()) {
    return false;
  }
  value = static_cast<int>(zahl);
  return true;
}

bool SimplyTypedMap::getUnsignedVariable(const std::string& name, unsigned int& value) const {
  auto it = werte_.find(name);
  if (it == werte_.end()) return false;
  std::int64_t zahl = it->second.zahl;
  if (it->second.typ == Typ::Text && !leseGanzzahl(it->second.text, zahl)) return false;
  // The comparison runs in 64 bits, so -7 stays negative here and is refused; casting first would
  // turn it into a large positive number.
  if (zahl < 0 || zahl > std::numeric_limits<unsigned int>::max()) return false;
  value = static_cast<unsigned int>(zahl);
  return true;
}

void SimplyTypedMap::setStringVariable(const std::string& name, const std::string& value) {
  // The subscript creates the entry when the name is new. All three setters then write every field
  // of it, so nothing of an earlier value or type remains.
  Wert& wert = werte_[name];
  wert.typ = Typ::Text;
  wert.text = value;
  wert.zahl = 0;
}

void SimplyTypedMap::setIntVariable(const std::string& name, int value) {
  Wert& wert = werte_[name];
  wert.typ = Typ::Int;
  wert.text.clear();
  wert.zahl = value;
}

void SimplyTypedMap::setUnsignedVariable(const std::string& name, unsigned int value) {
  Wert& wert = werte_[name];
  wert.typ = Typ::Unsigned;
  wert.text.clear();
  // Widening to 64 bits keeps the full unsigned range without a sign change.
  wert.zahl = value;
}

bool SimplyTypedMap::removeVariable(const std::string& name) { return werte_.erase(name) != 0; }

bool SimplyTypedMap::getTyp(const std::string& name, Typ& typ) const {
  auto it = werte_.find(name);
  if (it == werte_.end()) return false;
  typ = it->second.typ;
  return true;
}

std::vector<std::string> SimplyTypedMap::getNames() const {
  std::vector<std::string> namen;
  namen.reserve(werte_.size());
  for (const auto& eintrag : werte_) namen.push_back(eintrag.first);
  return namen;
}

void SimplyTypedMap::setAll(const SimplyTypedMap& other) {
  // Names found only in this map stay, and a replaced entry takes over the type as well as the
  // value. Passing the map itself changes nothing, since no key is inserted during the loop.
  for (const auto& eintrag : other.werte_) werte_[eintrag.first] = eintrag.second;
}

EntryMap::EntryMap() = default;
EntryMap::EntryMap(const EntryMap& other) = default;
EntryMap& EntryMap::operator=(const EntryMap& other) = default;
EntryMap::~EntryMap() = default;

bool EntryMap::hasEntry(const std::string& key) const { return entries_.count(key) != 0; }

bool EntryMap::getEntry(const std::string& key, std::string& value) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  value = it->second;
  return true;
}

void EntryMap::setEntry(const std::string& key, const std::string& value) {
  entries_[key] = value;
}

FormatStateVariables::FormatStateVariables(unsigned int contextId,
                                           BaseIntrusivePtr<FormatStateVariables> parent)
    : contextId_(contextId), parent_(std::move(parent)) {}

FormatStateVariables::~FormatStateVariables() = default;

std::string FormatStateVariables::dump() const {
  // Counts only the variables set in this store, not those visible through the enclosing ones.
  return "FormatStateVariables " + std::to_string(contextId_) + " (" +
         std::to_string(eigene_.size()) + " variables)";
}

// Walks from this store outwards and stops at the first one that has the name, whatever its type.
// The result is a borrowed pointer into the chain, null when even the outermost store lacks the
// name.
const FormatStateVariables* FormatStateVariables::finde(const std::string& name) const {
  for (const FormatStateVariables* store = this; store != nullptr; store = store->parent_.get()) {
    if (store->eigene_.hasVariable(name)) return store;
  }
  return nullptr;
}

bool FormatStateVariables::hasVariable(const std::string& name) const {
  return finde(name) != nullptr;
}

bool FormatStateVariables::getStringVariable(const std::string& name, std::string& value) const {
  const FormatStateVariables* store = finde(name);
  return store != nullptr && store->eigene_.getStringVariable(name, value);
}

bool FormatStateVariables::getIntVariable(const std::string& name, int& value) const {
  const FormatStateVariables* store = finde(name);
  // The nearest store decides alone: if it holds the text "abc" and an enclosing store holds the
  // integer 5 under the same name, the read fails and does not go on to the 5.
  return store != nullptr && store->eigene_.getIntVariable(name, value);
}

bool FormatStateVariables::getUnsignedVariable(const std::string& name,
                                               unsigned int& value) const {
  const FormatStateVariables* store = finde(name);
  return store != nullptr && store->eigene_.getUnsignedVariable(name, value);
}

void FormatStateVariables::setStringVariable(const std::string& name, const std::string& value) {
  // A name that also exists further out is hidden from here inwards, while the outer value stays
  // as it was.
  eigene_.setStringVariable(name, value);
}

void FormatStateVariables::setIntVariable(const std::string& name, int value) {
  eigene_.setIntVariable(name, value);
}

void FormatStateVariables::setUnsignedVariable(const std::string& name, unsigned int value) {
  eigene_.setUnsignedVariable(name, value);
}

unsigned int FormatStateVariables::getContextId() const { return contextId_; }

FormatState::FormatState()
    : global_(new FormatStateVariables(1, BaseIntrusivePtr<FormatStateVariables>())),
      naechsteContextId_(2) {}

FormatState::~FormatState() = default;

bool FormatState::getScopedVariables(int scope,
                                     BaseIntrusivePtr<FormatStateVariables>& out) const {
  if (scope == kScopeGlobal) {
    out = global_;
    return true;
  }
  if (scope == kScopeLocal && !contexts_.empty()) {
    out = contexts_.back().variablen;
    return true;
  }
  return false;
}

// Differs from getScopedVariables in scope 2 by skipping inner contexts that are not blocks. With
// document, block and field line open in that order, this returns the block's store and
// getScopedVariables the field line's.
BaseIntrusivePtr<FormatStateVariables> FormatState::getScopeVariableStore(int scope) const {
  if (scope == kScopeGlobal) return global_;
  if (scope != kScopeLocal || contexts_.empty()) return BaseIntrusivePtr<FormatStateVariables>();
  // Searches from the innermost context outwards, so of nested blocks the inner one is found.
  for (auto it = contexts_.rbegin(); it != contexts_.rend(); ++it) {
    if (it->block) return it->variablen;
  }
  return contexts_.back().variablen;
}

bool FormatState::getService(const std::string& name, BaseIntrusivePtr<BaseObject>& out) const {
  auto it = services_.find(name);
  // A name registered with a null pointer counts as absent, so a true result comes with a non-null
  // service.
  if (it == services_.end() || !it->second) return false;
  out = it->second;
  return true;
}

void FormatState::registerService(const std::string& name, BaseIntrusivePtr<BaseObject> service) {
  services_[name] = std::move(service);
}

BaseIntrusivePtr<FormatStateVariables> FormatState::openContext(bool blockContext) {
  // The parent is taken before the push, while the back of the stack is still the enclosing
  // context.
  BaseIntrusivePtr<FormatStateVariables> parent =
      contexts_.empty() ? global_ : contexts_.back().variablen;
  BaseIntrusivePtr<FormatStateVariables> store(
      new FormatStateVariables(naechsteContextId_++, parent));
  // The stack and the caller share one store, so what the caller writes is visible through the
  // scope lookups.
  contexts_.push_back(Kontext{store, blockContext});
  return store;
}

void FormatState::closeContext() {
  // The check is needed because pop_back on an empty vector is undefined behaviour.
  if (!contexts_.empty()) contexts_.pop_back();
}

// Each expansion defines a function with its own static string, built on the first call. Callers
// can keep the returned reference, and the name is usable even while other static objects are
// being initialised.
#define IVRA_PRINT_NAME(function, text)  \
  const std::string& function() {        \
    static const std::string kName(text); \
    return kName;                          \
  }

IVRA_PRINT_NAME(getIVRAPRINT2_CONTEXT_PRINT_MODE, "ivraprint.context.druckmodus")
IVRA_PRINT_NAME(getContext_KEY_LETZTER_SB, "ivraprint.context.letzterSachbereich")
IVRA_PRINT_NAME(getPrintOutput_VAR_FIELD_VALUE, "ivraprint.feld.wert")
IVRA_PRINT_NAME(getPrintOutput_VAR_FIELD_SBKEY, "ivraprint.feld.sachbereichSchluessel")
IVRA_PRINT_NAME(getPrintOutput_VAR_FIELD_SB, "ivraprint.feld.sachbereich")
IVRA_PRINT_NAME(getPrintOutput_VAR_FIELD_RABEMARKIERUNG, "ivraprint.feld.rabeMarkierung")
IVRA_PRINT_NAME(getPrintOutput_VAR_FIELD_KZ, "ivraprint.feld.kennzahl")
IVRA_PRINT_NAME(getPrintOutput_VAR_FIELD_KZVALUE, "ivraprint.feld.kennzahlWert")

#undef IVRA_PRINT_NAME

}  // namespace ivra::print2
