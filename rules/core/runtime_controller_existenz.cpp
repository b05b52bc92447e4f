// The existence, count, element and structure built-ins of the runtime controller. Each walks
// its references in list order and stops at the first instance that decides its answer;
// ranges are cut to the data and enumerated sparsely where the built-in allows it.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>

#include "rules/core/bound_field_reference.h"
#include "rules/core/identifier_registry.h"
#include "rules/core/index_konstanten.h"
#include "rules/core/runtime_controller.h"
#include "rules/core/semantic_index_template.h"
#include "rules/core/validation_logger.h"

namespace zelvarrules_52_0 {

namespace {

// How a walk treats the range of a repeatable reference.
struct Durchlauf {
  bool schneiden;  // cut to the indices the run recorded
  bool duenn;      // sparse: visit only prefixes present in the data
};

// A filter counts here just for repeatable references, since durchlaufe resolves the others
// directly and runs no iterator for them. The built-ins use the answer to lower WAHR to UNBEKANNT.
bool hatFilter(const RtIdentifierTemplate& referenz) {
  return referenz.isRepeatable() && referenz.getFilter() != nullptr;
}

// Wraps a count or index with the two flags the callers choose. Faulty results do not pass through
// here, they are returned as the constant FEHLERHAFT.
TVXRationalNumber zahl(std::int64_t n, bool leer, bool unsicher) {
  return TVXRationalNumber(RationalNumber(n), false, leer, unsicher, false);
}

// Calling back() on an empty vector is undefined, so an identifier without indices gives 0. That
// value leaves a maximum that starts at 0 unchanged.
int letzterIndexOderNull(const RtInternalIdentifier& identifier) {
  return identifier.getIndices().empty() ? 0 : identifier.getIndices().back();
}

}  // namespace

// Calls besuche(instance, reference) for every instance of every reference until it answers
// true; answers whether it stopped early. A reference without ranges is resolved into the
// identifier puffer holds (taken for the walk and put back, so a nested walk makes its own).
template <class Besucher>
static bool durchlaufe(const RuntimeController& controller, IdentifierRegistry& registry,
                       std::unique_ptr<RtInternalIdentifier>& puffer, const IterationState& state,
                       const RtIdentifierTemplateList& referenzen, Durchlauf art,
                       Besucher besuche) {
  // Moving the buffer out leaves puffer null, which is how a walk started from inside besuche
  // notices that it must allocate. When both have ended, the outer walk overwrites what the inner
  // one put back, so a single identifier is kept.
  std::unique_ptr<RtInternalIdentifier> aufgeloest = std::move(puffer);
  // The destructor gives the buffer back on all exits: the early return, the normal end and an
  // exception from besuche. It has to be declared after aufgeloest, because locals are destroyed
  // in reverse order and the identifier must still exist then.
  struct Zurueck {
    std::unique_ptr<RtInternalIdentifier>& puffer;
    std::unique_ptr<RtInternalIdentifier>& aufgeloest;
    ~Zurueck() {
      // With an empty buffer and a list of purely repeatable references nothing was allocated. The
      // test then keeps whatever a nested walk stored in puffer instead of replacing it with null.
      if (aufgeloest) puffer = std::move(aufgeloest);
    }
  } zurueck{puffer, aufgeloest};
  for (const RtIdentifierTemplate& referenz : referenzen) {
    if (!referenz.isRepeatable()) {
      if (aufgeloest) {
        // Reuses the identifier of the previous reference and overwrites it. A visitor must
        // therefore copy whatever it wants to keep beyond its own call.
        resolveTemplate(referenz, state, *aufgeloest);
      } else {
        aufgeloest = std::make_unique<RtInternalIdentifier>(resolveTemplate(referenz, state));
      }
      if (besuche(*aufgeloest, referenz)) return true;
      continue;
    }
    BoundFieldReference gebunden(referenz, state);
    // The range is adjusted before the iterator is made from it. The result of the cut is dropped
    // here, so a caller that must know whether instances were removed has to bind the reference
    // itself, as zaehleGleiche does.
    if (art.schneiden) controller.begrenzeAufVorhandeneIndizes(gebunden);
    if (art.duenn) gebunden.usePrefixSets(registry);
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      if (besuche(it.nextIdentifier(), referenz)) return true;
    }
  }
  // An empty list ends here too, so the visitor never ran. The caller's answer for "nothing
  // stopped the walk" is also its answer for an empty list.
  return false;
}

ValidType RuntimeController::isVorhanden(const IterationState& state,
                                         const RtIdentifierTemplateList& refs) const {
  bool gefiltert = false;
  const bool fehlt =
      durchlaufe(*this, *registry_, aufgeloest_, state, refs, {false, false},
                 [&](const RtInternalIdentifier& id, const RtIdentifierTemplate& referenz) {
                   if (hatFilter(referenz)) gefiltert = true;
                   // Fehlerhaft differs from MitWert as well, so a faulty field makes the answer
                   // FALSCH just as a missing one does.
                   return getFeldstatus(id, false) != MitWert;
                 });
  if (fehlt) return FALSCH;
  return gefiltert ? UNBEKANNT : WAHR;
}

// Shares the answer of isVorhanden, including its treatment of faults: a field that was entered
// but is faulty counts as not given.
ValidType RuntimeController::isAngegeben(const IterationState& state,
                                         const RtIdentifierTemplateList& refs) const {
  return isVorhanden(state, refs);
}

// Looks for one instance with a value. Unrecorded instances cannot supply it, so the range may be
// cut and walked sparsely without changing the answer. An empty list gives FALSCH.
ValidType RuntimeController::isEinerVorhanden(const IterationState& state,
                                              const RtIdentifierTemplateList& refs) const {
  bool gefiltert = false;
  const bool gefunden =
      durchlaufe(*this, *registry_, aufgeloest_, state, refs, {true, true},
                 [&](const RtInternalIdentifier& id, const RtIdentifierTemplate& referenz) {
                   if (getFeldstatus(id, false) != MitWert) return false;
                   // Assigned by the instance that ends the walk, so the filter of the first hit
                   // decides. A filtered reference that yielded no value leaves a later WAHR
                   // untouched.
                   gefiltert = hatFilter(referenz);
                   return true;
                 });
  if (!gefunden) return FALSCH;
  return gefiltert ? UNBEKANNT : WAHR;
}

// The answer is UNBEKANNT, not WAHR, when everything is empty. Cutting is harmless because
// unrecorded instances are empty and could not end the walk. An empty list counts as empty.
ValidType RuntimeController::isLeer(const IterationState& state,
                                    const RtIdentifierTemplateList& refs) const {
  const bool nichtLeer =
      durchlaufe(*this, *registry_, aufgeloest_, state, refs, {true, false},
                 [&](const RtInternalIdentifier& id, const RtIdentifierTemplate&) {
                   // Passing true makes faults inside a container visible, and Fehlerhaft is not
                   // OhneWert. A faulty field therefore counts as not empty, although isVorhanden
                   // does not count it as present.
                   return getFeldstatus(id, true) != OhneWert;
                 });
  return nichtLeer ? FALSCH : UNBEKANNT;
}

ValidType RuntimeController::isEinerLeer(const IterationState& state,
                                         const RtIdentifierTemplateList& refs) const {
  const bool leer = durchlaufe(*this, *registry_, aufgeloest_, state, refs, {false, false},
                               [&](const RtInternalIdentifier& id, const RtIdentifierTemplate&) {
                                 return getFeldstatus(id, true) == OhneWert;
                               });
  return leer ? UNBEKANNT : FALSCH;
}

// Combines two walks: something must be filled and something must be empty. Faulty instances
// satisfy neither side, so two filled fields and one faulty field give FALSCH. A positive answer
// is UNBEKANNT even if the first walk said WAHR.
ValidType RuntimeController::isTeilweiseGefuellt(const IterationState& state,
                                                 const RtIdentifierTemplateList& refs) const {
  if (isEinerVorhanden(state, refs) == FALSCH) return FALSCH;
  return isEinerLeer(state, refs) == FALSCH ? FALSCH : UNBEKANNT;
}

// Counts instances with a value across all references together, so two lines of one list serve as
// well as two different fields.
ValidType RuntimeController::isMehrAlsEinerVorhanden(const IterationState& state,
                                                     const RtIdentifierTemplateList& refs) const {
  int gezaehlt = 0;
  bool gefiltert = false;
  const bool zweiter =
      durchlaufe(*this, *registry_, aufgeloest_, state, refs, {true, false},
                 [&](const RtInternalIdentifier& id, const RtIdentifierTemplate& referenz) {
                   if (getFeldstatus(id, false) != MitWert) return false;
                   if (hatFilter(referenz)) gefiltert = true;
                   // Incrementing before the comparison ends the walk at the second hit. A filter
                   // on either of the two hits has been noted by then; instances after them are
                   // not visited.
                   return ++gezaehlt == 2;
                 });
  if (!zweiter) return FALSCH;
  return gefiltert ? UNBEKANNT : WAHR;
}

// Joins the cases "none" and "several". With one filled field isLeer and isMehrAlsEinerVorhanden
// both give FALSCH, and so does this. Fields that are faulty without any value also end in FALSCH,
// since they are neither empty nor counted.
ValidType RuntimeController::isNichtGenauEinerVorhanden(
    const IterationState& state, const RtIdentifierTemplateList& refs) const {
  if (isLeer(state, refs) != FALSCH) return UNBEKANNT;
  return isMehrAlsEinerVorhanden(state, refs);
}

// Answers with a plain bool, so filters cannot express uncertainty here. Faulty fields are not
// values: a list with nothing but faults gives true, while isLeer gives FALSCH for it.
bool RuntimeController::isKeinerVorhanden(const IterationState& state,
                                          const RtIdentifierTemplateList& refs) const {
  const bool einer = durchlaufe(*this, *registry_, aufgeloest_, state, refs, {true, false},
                                [&](const RtInternalIdentifier& id, const RtIdentifierTemplate&) {
                                  return getFeldstatus(id, false) == MitWert;
                                });
  return !einer;
}

// Counts instances with a value and compares the count with the number of instances the references
// describe. The first fault met makes the whole count faulty, whatever was counted before.
TVXRationalNumber RuntimeController::anzahl(const IterationState& state,
                                            const RtIdentifierTemplateList& refs) const {
  std::int64_t erwartet = 0;
  std::int64_t gezaehlt = 0;
  bool unsicher = false;
  for (const RtIdentifierTemplate& referenz : refs) {
    BoundFieldReference gebunden(referenz, state);
    const std::int64_t kombinationen = gebunden.getCombinationCount();
    // Adds with saturation, because signed overflow is undefined. The comparison subtracts instead
    // of adding, so it cannot overflow itself for a count that is not negative.
    erwartet = erwartet > INT64_MAX - kombinationen ? INT64_MAX : erwartet + kombinationen;
    begrenzeAufVorhandeneIndizes(gebunden);
    gebunden.usePrefixSets(*registry_);
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      const RtInternalIdentifier id = it.nextIdentifier();
      Feldstatus status = getFeldstatus(id, false);
      // An instance without a value is asked again with true, and this second answer decides. A
      // fault that the first question did not report can thus still make the count faulty.
      if (status == OhneWert) status = getFeldstatus(id, true);
      if (status == Fehlerhaft) return TVXRationalNumber::FEHLERHAFT;
      if (status == MitWert) {
        ++gezaehlt;
        if (referenz.getFilter() != nullptr) unsicher = true;
      }
    }
  }
  // One counted value from a filtered reference is enough to mark the number leer and unsicher,
  // even if the expected count was reached.
  if (unsicher) return zahl(gezaehlt, true, true);
  // Three values out of five expected give a 3 that is leer, three out of three one that is not.
  // For an empty list 0 < 0 is false, so the 0 is not leer.
  return zahl(gezaehlt, gezaehlt < erwartet, false);
}

// Shared by both anzahlGleich overloads. The comparison gleich is called after the status is known
// to be MitWert, so it may read the value. Completeness is tracked by a flag here instead of an
// expected count.
template <class Gleich>
static TVXRationalNumber zaehleGleiche(const RuntimeController& controller,
                                       const IterationState& state,
                                       const RtIdentifierTemplateList& refs, Gleich gleich) {
  std::int64_t gezaehlt = 0;
  bool unvollstaendig = false;
  bool unsicher = false;
  for (const RtIdentifierTemplate& referenz : refs) {
    BoundFieldReference gebunden(referenz, state);
    // The cut must stand on the left of the "or". On the right it would be skipped for references
    // with a filter, and their full range would be walked.
    if (controller.begrenzeAufVorhandeneIndizes(gebunden) || referenz.getFilter() != nullptr) {
      unvollstaendig = true;
    }
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      const RtInternalIdentifier id = it.nextIdentifier();
      const Feldstatus status = controller.getFeldstatus(id, false);
      if (status == Fehlerhaft) return TVXRationalNumber::FEHLERHAFT;
      if (status == OhneWert) {
        // An empty instance might still turn out equal, so the count may be too low and becomes
        // leer. A filled instance with a different value is settled and leaves the flag alone.
        unvollstaendig = true;
      } else if (gleich(id)) {
        ++gezaehlt;
        if (referenz.getFilter() != nullptr) unsicher = true;
      }
    }
  }
  if (unsicher) return zahl(gezaehlt, true, true);
  return zahl(gezaehlt, unvollstaendig, false);
}

// Compares the registry's value as text. The overload below compares as rational numbers, so the
// type of the first argument decides which notion of equality applies.
TVXRationalNumber RuntimeController::anzahlGleich(const std::string& text,
                                                  const IterationState& state,
                                                  const RtIdentifierTemplateList& refs) const {
  return zaehleGleiche(*this, state, refs, [&](const RtInternalIdentifier& id) {
    return registry_->getWert(id) == text;
  });
}

TVXRationalNumber RuntimeController::anzahlGleich(const TVXRationalNumber& zahlWert,
                                                  const IterationState& state,
                                                  const RtIdentifierTemplateList& refs) const {
  return zaehleGleiche(*this, state, refs, [&](const RtInternalIdentifier& id) {
    return getWertAlsZahl(id).getWert() == zahlWert.getWert();
  });
}

// Counts outer instances that have at least one filled inner field. As in anzahl, the expected
// count is read before the iteration is prepared, and the sum saturates.
TVXRationalNumber RuntimeController::anzahlGefuellterGruppen(
    const IterationState& state, const RtIdentifierTemplateGruppen& gruppen) const {
  std::int64_t erwartet = 0;
  std::int64_t gezaehlt = 0;
  for (const auto& gruppe : gruppen) {
    DependentIteration iteration(gruppe.first, gruppe.second, state);
    const std::int64_t kombinationen = iteration.getCombinationCount();
    erwartet = erwartet > INT64_MAX - kombinationen ? INT64_MAX : erwartet + kombinationen;
    iteration.prepare(*registry_);
    // The iteration signals its end with an identifier whose name is empty, so the name has to be
    // tested before the identifier is used.
    for (RtInternalIdentifier id = iteration.nextIdentifier(); !id.getName().empty();
         id = iteration.nextIdentifier()) {
      const Feldstatus status = getFeldstatus(id, false);
      if (status == Fehlerhaft) return TVXRationalNumber::FEHLERHAFT;
      if (status == MitWert) {
        ++gezaehlt;
        // Moves on to the next outer instance, so a group with two filled fields counts once. The
        // fields behind the first filled one are not visited and do not influence the result.
        iteration.advanceMain();
      }
    }
  }
  return zahl(gezaehlt, gezaehlt < erwartet, false);
}

TVXRationalNumber RuntimeController::getHoechstenIndexMitWert(
    const IterationState& state, const RtIdentifierTemplateList& refs) const {
  int hoechster = 0;
  int erwartet = 0;
  for (const RtIdentifierTemplate& referenz : refs) {
    BoundFieldReference gebunden(referenz, state);
    BoundFieldReferenceIterator it = gebunden.iterator();
    int letzter = 0;
    while (it.hasNext()) {
      const RtInternalIdentifier id = it.nextIdentifier();
      const Feldstatus status = getFeldstatus(id, false);
      if (status == Fehlerhaft) return TVXRationalNumber::FEHLERHAFT;
      letzter = letzterIndexOderNull(id);
      if (status == MitWert) hoechster = std::max(hoechster, letzter);
    }
    // After the loop letzter holds the last index of the last instance visited, filled or not. A
    // reference without instances contributes 0.
    erwartet = std::max(erwartet, letzter);
  }
  return zahl(hoechster, hoechster < erwartet, false);
}

TVXRationalNumber RuntimeController::getIndex(const IterationState& state,
                                              const RtIdentifierTemplate& reference) const {
  const RtInternalIdentifier id = resolveTemplate(reference, state);
  // The check for an empty index list has to precede front(), which is undefined on an empty
  // vector. Without a value there is no index to report, so the answer is faulty rather than 0.
  if (getFeldstatus(id, false) != MitWert || id.getIndices().empty()) {
    return TVXRationalNumber::FEHLERHAFT;
  }
  return zahl(id.getIndices().front(), false, false);
}

// Unlike getIndex this needs no value: it resolves the position through the registry and returns
// the last index, not the first. A key that was not found becomes a faulty number instead of
// leaking its marker as an index.
TVXRationalNumber RuntimeController::getAufgeloesterIndex(
    const IterationState& state, const RtIdentifierTemplate& reference) const {
  const RtInternalIdentifier id = registry_->resolve(resolveTemplate(reference, state));
  if (id.getIndices().empty() || id.getIndices().back() == INDEX_KEY_NOT_FOUND) {
    return TVXRationalNumber::FEHLERHAFT;
  }
  return zahl(id.getIndices().back(), false, false);
}

// The registry's level 0 holds the Datensatz index, as getMaxDatensatzIndex shows. Callers count
// from the first layer below it, hence the shift by one.
int RuntimeController::getMaxIndex(int level) const { return registry_->getMaxIndex(level + 1); }

int RuntimeController::getMaxDatensatzIndex() const { return registry_->getMaxIndex(0); }

int RuntimeController::getMaxZeile() const { return registry_->getHoechsterLetzterIndex(); }

// Gives the number of distinct first indices, not the highest: indices 1 and 3 give 2. An unknown
// element or Datensatz gives 0 and no fault. The result is leer in all cases.
TVXRationalNumber RuntimeController::anzahlElemente(const std::string& elementName,
                                                    int datensatzIndex) const {
  const IdentifierRegistry::ErsteIndizes* eintraege = registry_->getErsteIndizes(elementName);
  std::int64_t anzahlIndizes = 0;
  if (eintraege != nullptr) {
    const auto gefunden = eintraege->find(datensatzIndex);
    if (gefunden != eintraege->end())
      anzahlIndizes = static_cast<std::int64_t>(gefunden->second.size());
  }
  return zahl(anzahlIndizes, true, false);
}

TVXRationalNumber RuntimeController::anzahlDatensaetze() const {
  return zahl(registry_->anzahlDatensaetze(), true, false);
}

ValidType RuntimeController::isElementVorhanden(const std::string& elementName, int index,
                                                int datensatzIndex) const {
  return isElementVorhanden(elementName, index, datensatzIndex, IterationState({}, std::string()),
                            RtIdentifierTemplate());
}

// The value 0 acts as a wildcard for both numbers: Datensatz 0 means any Datensatz, index 0 any
// occurrence.
ValidType RuntimeController::isElementVorhanden(const std::string& elementName, int index,
                                                int datensatzIndex, const IterationState& state,
                                                const RtIdentifierTemplate& reference) const {
  const IdentifierRegistry::ErsteIndizes* eintraege = registry_->getErsteIndizes(elementName);
  if (eintraege == nullptr || eintraege->empty()) return FALSCH;
  if (datensatzIndex == 0) {
    if (index == 0) return WAHR;
    for (const auto& datensatz : *eintraege) {
      if (datensatz.second.count(index) != 0) return WAHR;
    }
    return FALSCH;
  }
  const auto datensatz = eintraege->find(datensatzIndex);
  if (datensatz == eintraege->end()) return FALSCH;
  if (index == 0) return WAHR;
  // Resolved after the wildcard test, so the registry is not asked when any occurrence will do.
  const int aufgeloest = loeseSonderindexAuf(elementName, index, state, reference);
  return datensatz->second.count(aufgeloest) != 0 ? WAHR : FALSCH;
}

ValidType RuntimeController::isElementNichtVorhanden(const std::string& elementName, int index,
                                                     int datensatzIndex) const {
  return isElementNichtVorhanden(elementName, index, datensatzIndex,
                                 IterationState({}, std::string()), RtIdentifierTemplate());
}

// Not the plain negation of isElementVorhanden: an absent element must also be free of faults, and
// even then the answer is UNBEKANNT. For a faulty element both functions can answer FALSCH.
ValidType RuntimeController::isElementNichtVorhanden(const std::string& elementName, int index,
                                                     int datensatzIndex,
                                                     const IterationState& state,
                                                     const RtIdentifierTemplate& reference) const {
  if (isElementVorhanden(elementName, index, datensatzIndex, state, reference) != FALSCH) {
    return FALSCH;
  }
  const RtInternalIdentifier element("/" + elementName,
                                     {loeseSonderindexAuf(elementName, index, state, reference)},
                                     datensatzIndex);
  return istFehlerfrei(element, true) ? UNBEKANNT : FALSCH;
}

// Translates the two special index values into recorded positions and passes ordinary numbers
// through, so 7 stays 7. If the key is missing the special value itself comes back, whereas a key
// without a match gives the registry's result, INDEX_KEY_NOT_FOUND.
int RuntimeController::loeseSonderindexAuf(const std::string& elementName, int index,
                                           const IterationState& state,
                                           const RtIdentifierTemplate& reference) const {
  if (index == INDEX_KEY_LAYER) {
    if (state.isEmpty()) return index;
    return registry_->resolveIndex("/" + elementName, {}, state.getKey());
  }
  if (index == INDEX_BY_KEY) {
    // The semantic index is dereferenced on the next line, so a reference without one must leave
    // here.
    if (reference.getKind() == 0 || reference.getSemanticIndex() == nullptr) return index;
    const SemanticIndexSpec spec = reference.getSemanticIndex()->resolve(state);
    if (spec.isEmpty()) return index;
    const std::string schluessel = registry_->getSchluesselText(spec);
    return registry_->resolveIndex("/" + elementName, {}, schluessel);
  }
  return index;
}

// A conflict is logged as the reason why the rule is not evaluated, and false tells the caller to
// stop.
bool RuntimeController::sindUsbIndexFelderKorrekt() {
  if (!registry_->getUsbMapper().hatKonflikt()) return true;
  logRegelNichtAusgewertet(
      "Regel wird nicht ausgewertet, da nicht alle USB Index Felder korrekt angegeben sind.");
  return false;
}

// Answers UNBEKANNT when the state's line is filled and the line before it is completely empty.
// The state must carry Datensatz, outer index and line in this order.
ValidType RuntimeController::zeilenNichtAufsteigend(const IterationState& state,
                                                    const RtIdentifierTemplateList& refs) const {
  if (logger_->isDebugEnabled()) logger_->debug("zeilenNichtAufsteigend");
  if (state.getIndices().size() < 3) {
    throw std::invalid_argument(
        "given iteration state is insufficient to resolve all iterations in given layer spec");
  }
  const int zeile = state.get(2);
  if (zeile == 1) return FALSCH;
  if (isEinerVorhanden(state, refs) == FALSCH) return FALSCH;
  const IterationState vorzeile({state.get(0), state.get(1), zeile - 1}, std::string());
  for (const RtIdentifierTemplate& referenz : refs) {
    const RtInternalIdentifier id = BoundFieldReference(referenz, vorzeile).firstIdentifier();
    if (getFeldstatus(id, true) != OhneWert) return FALSCH;
  }
  return UNBEKANNT;
}

// A non-empty set of positive indices is without gaps when its largest member is its size.
static bool hatLuecke(const std::set<int>& indizes) {
  // {1, 2, 3} has maximum 3 and size 3, so no gap. {1, 3} has 3 against 2, and {2} has 2 against
  // 1, so a missing start counts as a gap as well. The emptiness test must come first because
  // rbegin() of an empty set may not be dereferenced.
  return !indizes.empty() && *indizes.rbegin() != static_cast<int>(indizes.size());
}

ValidType RuntimeController::isUsbNummernfolgeLueckenhaft(const std::string& elementName) const {
  const IdentifierRegistry::ErsteIndizes* eintraege = registry_->getErsteIndizes(elementName);
  if (eintraege == nullptr) return FALSCH;
  std::set<int> nummern;
  for (const auto& datensatz : *eintraege) {
    // Datensätze without a USB number are left out of the sequence, and a number that occurs twice
    // enters the set once.
    const std::optional<int> nummer = registry_->getUsbMapper().usbNummer(datensatz.first);
    if (nummer) nummern.insert(*nummer);
  }
  return hatLuecke(nummern) ? UNBEKANNT : FALSCH;
}

ValidType RuntimeController::isIndexfolgeLueckenhaft(const std::string& elementName,
                                                     int datensatzIndex) const {
  const IdentifierRegistry::ErsteIndizes* eintraege = registry_->getErsteIndizes(elementName);
  if (eintraege == nullptr) return FALSCH;
  const auto datensatz = eintraege->find(datensatzIndex);
  if (datensatz == eintraege->end()) return FALSCH;
  return hatLuecke(datensatz->second) ? UNBEKANNT : FALSCH;
}

// Checks the second index of the filled instances, while isIndexfolgeLueckenhaft checks the first
// index of an element. The two are not opposites, and both can answer FALSCH for the same data.
ValidType RuntimeController::isIndexfolgeLueckenlos(const IterationState& state,
                                                    const RtIdentifierTemplateList& refs) const {
  std::set<int> zweiteIndizes;
  const bool fehlerhaft =
      durchlaufe(*this, *registry_, aufgeloest_, state, refs, {false, false},
                 [&](const RtInternalIdentifier& id, const RtIdentifierTemplate&) {
                   const Feldstatus status = getFeldstatus(id, false);
                   if (status == Fehlerhaft) return true;
                   // An instance without a second level has no place in the sequence.
                   if (status == MitWert && id.getIndices().size() > 1)
                     zweiteIndizes.insert(id.getIndices()[1]);
                   return false;
                 });
  // Without this test an empty set would pass as free of gaps, since hatLuecke answers false for
  // it.
  if (fehlerhaft || zweiteIndizes.empty()) return FALSCH;
  return hatLuecke(zweiteIndizes) ? FALSCH : UNBEKANNT;
}

}  // namespace zelvarrules_52_0
