// The value-set and uniqueness built-ins of the runtime controller: membership of values in
// given sets or in the values of other references, repeated values and lines, categories of
// enumerations and overlapping date ranges.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "rules/core/bound_field_reference.h"
#include "rules/core/identifier_registry.h"
#include "rules/core/iteration_range.h"
#include "rules/core/runtime_controller.h"
#include "rules/format/datum_bereich.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_definition_zahl.h"

namespace zelvarrules_52_0 {

namespace {

// Callers look at no more than the presence of a filter. It turns an otherwise true answer into
// UNBEKANNT.
bool hatFilter(const RtIdentifierTemplate& referenz) { return referenz.getFilter() != nullptr; }

// UNBEKANNT in place of a true answer that rests on incomplete input.
ValidType unsicherWenn(bool unvollstaendig, ValidType antwort) {
  // FALSCH passes through even for incomplete input: (true, WAHR) becomes UNBEKANNT, (true,
  // FALSCH) stays FALSCH, and with false as the first argument the answer is returned as it is.
  return unvollstaendig && antwort != FALSCH ? UNBEKANNT : antwort;
}

// Every layer but a field's last one cut to the run's highest index of that layer; true when
// any was cut.
bool schneideEbenen(BoundFieldReference& gebunden, const IdentifierRegistry& registry) {
  bool geschnitten = false;
  const std::size_t ebenen = gebunden.getLayerCount();
  // A field with 3 layers has layers 0 and 1 cut, anything else has all 3. The test for more than
  // 0 layers keeps the unsigned subtraction from wrapping around.
  const std::size_t bis = gebunden.isFeld() && ebenen > 0 ? ebenen - 1 : ebenen;
  for (std::size_t ebene = 0; ebene < bis; ++ebene) {
    // The loop runs on after the first cut, because the call does the narrowing as well as
    // reporting it and each layer needs it.
    if (gebunden.narrowLayer(ebene, registry.getMaxIndex(static_cast<int>(ebene)))) {
      geschnitten = true;
    }
  }
  return geschnitten;
}

// Looks at the numbers alone and ignores the flags, so callers have to sort out empty and faulty
// operands themselves.
bool gleicheZahl(const TVXRationalNumber& a, const TVXRationalNumber& b) {
  return a.getWert() == b.getWert();
}

}  // namespace

// ---- One instance against a given set ------------------------------------------------------

ValidType RuntimeController::istZahlInMenge(const IterationState& state,
                                            const RtIdentifierTemplate& reference,
                                            const TVXZahlenmenge& menge) const {
  const std::string text = getRohwert(resolveTemplate(reference, state));
  // Without a raw value the answer is FALSCH here and in istZahlNichtInMenge alike, so a missing
  // value is reported by neither form of the rule.
  if (text.empty()) return FALSCH;
  const TVXRationalNumber wert(text);
  for (const TVXRationalNumber& m : menge) {
    // Members that are empty or faulty cannot produce a hit. The flags must be tested because such
    // a member may still carry a number such as 0. With the set {5, empty}, the value 5 gives WAHR
    // and 7 gives FALSCH.
    if (gleicheZahl(m, wert) && !m.isFehlerhaft() && !m.isLeer()) return WAHR;
  }
  return FALSCH;
}

ValidType RuntimeController::istZahlNichtInMenge(const IterationState& state,
                                                 const RtIdentifierTemplate& reference,
                                                 const TVXZahlenmenge& menge) const {
  const std::string text = getRohwert(resolveTemplate(reference, state));
  if (text.empty()) return FALSCH;
  const TVXRationalNumber wert(text);
  // Set by an empty member, which could stand for the very number sought. A definite match later
  // in the set still wins: with {empty, 5}, the value 5 gives FALSCH and 7 gives UNBEKANNT.
  bool unsicher = false;
  for (const TVXRationalNumber& m : menge) {
    // One faulty member makes the whole statement "not in the set" unusable, so no finding is
    // raised.
    if (m.isFehlerhaft()) return FALSCH;
    if (m.isLeer()) {
      unsicher = true;
      // Skips the comparison, as the number held by an empty member says nothing.
      continue;
    }
    if (gleicheZahl(m, wert)) return FALSCH;
  }
  return unsicher ? UNBEKANNT : WAHR;
}

ValidType RuntimeController::istTextInMenge(const IterationState& state,
                                            const RtIdentifierTemplate& reference,
                                            const std::set<TVXString>& menge) const {
  const TVXString wert = getWertAlsString(state, reference);
  // A text that is empty or faulty is not looked up at all, so it cannot match a member that has
  // the same flags.
  if (!wert.hasWert()) return FALSCH;
  return menge.count(wert) > 0 ? WAHR : FALSCH;
}

ValidType RuntimeController::istTextNichtInMenge(const IterationState& state,
                                                 const RtIdentifierTemplate& reference,
                                                 const std::set<TVXString>& menge) const {
  const TVXString wert = getWertAlsString(state, reference);
  // The lookup comes first: a definite hit settles the question, whatever other members the set
  // holds.
  if (!wert.hasWert() || menge.count(wert) > 0) return FALSCH;
  // The value was not found, but that counts only if the members are known. A faulty one
  // suppresses the finding and an empty one leaves the answer open.
  for (const TVXString& m : menge) {
    if (m.isFehlerhaft()) return FALSCH;
    if (m.isLeer()) return UNBEKANNT;
  }
  return WAHR;
}

// ---- Collecting the values of group B ------------------------------------------------------

bool RuntimeController::sammleWerte(const IterationState& state, const RtIdentifierTemplateList& b,
                                    Textmenge& texte, bool& unvollstaendig) const {
  // Gathers the raw values of B for statements that need all of B, such as "no value is in".
  // Returning false means that a faulty instance was met; keinWertIn and einWertNichtIn then
  // answer FALSCH. On that path texte may already hold part of the values and must not be used.
  unvollstaendig = false;
  for (const RtIdentifierTemplate& referenz : b) {
    if (hatFilter(referenz)) unvollstaendig = true;
    BoundFieldReference gebunden(referenz, state);
    // Cutting layers means that some requested instances are not visited, so the collected set
    // counts as incomplete. It has to happen before the iterator is created, which walks the
    // narrowed range.
    if (schneideEbenen(gebunden, *registry_)) unvollstaendig = true;
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      const RtInternalIdentifier id = it.nextIdentifier();
      switch (getFeldstatus(id, false)) {
        case OhneWert:
          // An instance without value might have held the value in question, which weakens a later
          // WAHR to UNBEKANNT.
          unvollstaendig = true;
          break;
        case Fehlerhaft:
          return false;
        case MitWert:
          texte.insert(getRohwert(id));
          break;
      }
    }
  }
  return true;
}

bool RuntimeController::sammleGefuellteWerte(const IterationState& state,
                                             const RtIdentifierTemplateList& b,
                                             Textmenge& texte) const {
  // Counterpart of sammleWerte for questions that one hit can answer. Instances that are absent or
  // faulty are skipped without a trace, because they cannot undo a hit found elsewhere. For the
  // same reason the narrowing to existing indices is not reported.
  bool gefiltert = false;
  for (const RtIdentifierTemplate& referenz : b) {
    BoundFieldReference gebunden(referenz, state);
    begrenzeAufVorhandeneIndizes(gebunden);
    gebunden.usePrefixSets(*registry_);
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      const RtInternalIdentifier id = it.nextIdentifier();
      if (getFeldstatus(id, false) != MitWert) continue;
      texte.insert(getRohwert(id));
      // Set after a value was taken: a filtered reference that contributes nothing leaves the
      // answer definite, whereas sammleWerte counts the filter in any case.
      if (hatFilter(referenz)) gefiltert = true;
    }
  }
  return gefiltert;
}

TVXZahlenmenge RuntimeController::alsZahlenmenge(const Textmenge& texte, bool zahlig) {
  // As texts "12.5" and "12.50" are two different entries; as numbers they have the same value.
  // Numeric fields are therefore compared through this second set.
  TVXZahlenmenge zahlen;
  // For text fields the set stays empty, and istWertInMenge does not read it in that case.
  if (!zahlig) return zahlen;
  for (const std::string& text : texte) zahlen.insert(TVXRationalNumber(text));
  return zahlen;
}

bool RuntimeController::istWertInMenge(const RtInternalIdentifier& identifier,
                                       const TVXZahlenmenge& zahlen, const Textmenge& texte,
                                       bool zahlig) const {
  // Absent and faulty instances count as not contained. zahlig selects which of the two sets is
  // asked, so both must come from the same values.
  if (getFeldstatus(identifier, false) != MitWert) return false;
  if (zahlig) return zahlen.count(getWertAlsZahl(identifier)) > 0;
  return texte.count(getRohwert(identifier)) > 0;
}

bool RuntimeController::istWertNichtInMenge(const RtInternalIdentifier& identifier,
                                            const TVXZahlenmenge& zahlen, const Textmenge& texte,
                                            bool zahlig) const {
  // Needs its own check of the status: istWertInMenge also answers false for an absent or faulty
  // instance, and negating that would report it as a value outside the set.
  if (getFeldstatus(identifier, false) != MitWert) return false;
  return !istWertInMenge(identifier, zahlen, texte, zahlig);
}

bool RuntimeController::istZahlenfeld(const RtIdentifierTemplate& reference) const {
  // dynamic_cast turns a null pointer into null, so a lookup that finds no format simply means
  // "not numeric".
  return dynamic_cast<const FormatDefinitionZahl*>(findeFormatDefinition(reference.getName())) !=
         nullptr;
}

// ---- Group A against group B or a list -----------------------------------------------------

ValidType RuntimeController::keinWertInMenge(const IterationState& state,
                                             const RtIdentifierTemplateList& a,
                                             const TVXZahlenmenge& zahlen, const Textmenge& texte,
                                             bool zahlig) const {
  // Goes through the whole of A, since one hit refutes the statement. An empty list A has nothing
  // to refute it and yields WAHR.
  bool unsicher = false;
  for (const RtIdentifierTemplate& referenz : a) {
    BoundFieldReference gebunden(referenz, state);
    // schneideEbenen must stand to the left of the ||. It narrows the range as a side effect, and
    // short-circuit evaluation would skip it for filtered references if the two were swapped.
    if (schneideEbenen(gebunden, *registry_) || hatFilter(referenz)) unsicher = true;
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      const RtInternalIdentifier id = it.nextIdentifier();
      const Feldstatus status = getFeldstatus(id, false);
      // Does not return, because a later instance can still decide. An absent value followed by
      // one in the set gives FALSCH; followed by one outside the set it gives UNBEKANNT.
      if (status == OhneWert) unsicher = true;
      if (status == Fehlerhaft) return FALSCH;
      if (status == MitWert && istWertInMenge(id, zahlen, texte, zahlig)) return FALSCH;
    }
  }
  return unsicher ? UNBEKANNT : WAHR;
}

ValidType RuntimeController::keinWertIn(const IterationState& state,
                                        const RtIdentifierTemplateList& a,
                                        const RtIdentifierTemplateList& b) const {
  Textmenge texte;
  bool unvollstaendig = false;
  if (!sammleWerte(state, b, texte, unvollstaendig)) return FALSCH;
  // The first reference of A decides for all of A and B whether values are compared as numbers or
  // as texts. The check for an empty list protects front().
  const bool zahlig = !a.empty() && istZahlenfeld(a.front());
  // If B holds 5 and one absent value, a 7 in A gives UNBEKANNT, because the absent value could be
  // 7. A 5 in A remains a definite FALSCH.
  return unsicherWenn(unvollstaendig, keinWertInMenge(state, a, alsZahlenmenge(texte, zahlig),
                                                      texte, zahlig));
}

ValidType RuntimeController::keinWertInMengen(const IterationState& state,
                                              const RtIdentifierTemplateList& a,
                                              const TVXZahlenmenge& zahlen, const Textmenge& texte,
                                              bool unvollstaendig, bool abbruch,
                                              bool zahlig) const {
  // Same question as keinWertIn, but over sets handed in by the caller. abbruch takes the place of
  // the false result of sammleWerte and is tested first, since the sets are then not meaningful.
  if (abbruch) return FALSCH;
  return unsicherWenn(unvollstaendig, keinWertInMenge(state, a, zahlen, texte, zahlig));
}

ValidType RuntimeController::keinWertInListe(const IterationState& state,
                                             const RtIdentifierTemplateList& a,
                                             const Textmenge& texte) const {
  // A given list is complete by nature, so what may still lead to UNBEKANNT is the state of A.
  const bool zahlig = !a.empty() && istZahlenfeld(a.front());
  return keinWertInMenge(state, a, alsZahlenmenge(texte, zahlig), texte, zahlig);
}

ValidType RuntimeController::einWertInMenge(const IterationState& state,
                                            const RtIdentifierTemplateList& a,
                                            const TVXZahlenmenge& zahlen, const Textmenge& texte,
                                            bool zahlig) const {
  // Saves the walk through A when nothing can match. It also means that texte has to be filled for
  // numeric fields too, although the comparison then uses zahlen.
  if (texte.empty()) return FALSCH;
  for (const RtIdentifierTemplate& referenz : a) {
    if (!referenz.isRepeatable()) {
      // A reference that cannot repeat stands for one instance, so it is resolved directly and
      // needs neither range nor iterator.
      if (istWertInMenge(resolveTemplate(referenz, state), zahlen, texte, zahlig)) return WAHR;
      continue;
    }
    BoundFieldReference gebunden(referenz, state);
    // Indices without data cannot contribute a hit, so the range is reduced first. Unlike the cut
    // in keinWertInMenge this does not make the answer uncertain.
    begrenzeAufVorhandeneIndizes(gebunden);
    gebunden.usePrefixSets(*registry_);
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      if (istWertInMenge(it.nextIdentifier(), zahlen, texte, zahlig)) {
        // The first hit ends the search. With a filter on the reference it is unclear whether the
        // instance belongs to the group, so the hit counts as UNBEKANNT.
        return hatFilter(referenz) ? UNBEKANNT : WAHR;
      }
    }
  }
  return FALSCH;
}

ValidType RuntimeController::einWertIn(const IterationState& state,
                                       const RtIdentifierTemplateList& a,
                                       const RtIdentifierTemplateList& b) const {
  Textmenge texte;
  // Uses the lenient collection: an absent or faulty value in B does not change the fact that some
  // other value matches.
  const bool gefiltert = sammleGefuellteWerte(state, b, texte);
  const bool zahlig = !a.empty() && istZahlenfeld(a.front());
  // FALSCH stays FALSCH even when filtered values were collected; only a hit among them is
  // weakened.
  return unsicherWenn(gefiltert,
                      einWertInMenge(state, a, alsZahlenmenge(texte, zahlig), texte, zahlig));
}

ValidType RuntimeController::einWertInMengen(const IterationState& state,
                                             const RtIdentifierTemplateList& a,
                                             const TVXZahlenmenge& zahlen, const Textmenge& texte,
                                             bool unvollstaendig, bool zahlig) const {
  // Takes no abbruch flag, in contrast to the negative forms, because faulty values in B do not
  // stop this question.
  return unsicherWenn(unvollstaendig, einWertInMenge(state, a, zahlen, texte, zahlig));
}

ValidType RuntimeController::einWertInListe(const IterationState& state,
                                            const RtIdentifierTemplateList& a,
                                            const Textmenge& texte) const {
  const bool zahlig = !a.empty() && istZahlenfeld(a.front());
  return einWertInMenge(state, a, alsZahlenmenge(texte, zahlig), texte, zahlig);
}

ValidType RuntimeController::einWertNichtInMenge(const IterationState& state,
                                                 const RtIdentifierTemplateList& a,
                                                 const TVXZahlenmenge& zahlen,
                                                 const Textmenge& texte, bool zahlig) const {
  // Has no shortcut for an empty set: with nothing to compare against, the first filled value of A
  // already lies outside and gives WAHR.
  for (const RtIdentifierTemplate& referenz : a) {
    if (!referenz.isRepeatable()) {
      // Absent and faulty values are passed over here, so an unfilled field is not reported as
      // lying outside the set.
      if (istWertNichtInMenge(resolveTemplate(referenz, state), zahlen, texte, zahlig)) {
        return WAHR;
      }
      continue;
    }
    BoundFieldReference gebunden(referenz, state);
    begrenzeAufVorhandeneIndizes(gebunden);
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      if (istWertNichtInMenge(it.nextIdentifier(), zahlen, texte, zahlig)) {
        return hatFilter(referenz) ? UNBEKANNT : WAHR;
      }
    }
  }
  return FALSCH;
}

ValidType RuntimeController::einWertNichtIn(const IterationState& state,
                                            const RtIdentifierTemplateList& a,
                                            const RtIdentifierTemplateList& b) const {
  if (isKeinerVorhanden(state, a)) return FALSCH;
  Textmenge texte;
  bool unvollstaendig = false;
  // Needs the strict collection, since "not in B" can be claimed only if B is fully known. With 5
  // and an absent value in B, a 7 in A gives UNBEKANNT.
  if (!sammleWerte(state, b, texte, unvollstaendig)) return FALSCH;
  const bool zahlig = !a.empty() && istZahlenfeld(a.front());
  return unsicherWenn(unvollstaendig, einWertNichtInMenge(state, a, alsZahlenmenge(texte, zahlig),
                                                          texte, zahlig));
}

ValidType RuntimeController::einWertNichtInMengen(const IterationState& state,
                                                  const RtIdentifierTemplateList& a,
                                                  const TVXZahlenmenge& zahlen,
                                                  const Textmenge& texte, bool unvollstaendig,
                                                  bool abbruch, bool zahlig) const {
  // Like einWertNichtIn with prepared sets; a faulty value met while they were collected rules out
  // a finding.
  if (abbruch) return FALSCH;
  return unsicherWenn(unvollstaendig, einWertNichtInMenge(state, a, zahlen, texte, zahlig));
}

ValidType RuntimeController::einWertNichtInListe(const IterationState& state,
                                                 const RtIdentifierTemplateList& a,
                                                 const Textmenge& texte) const {
  // The list is converted on each call, and as in the other list forms the first reference of A
  // sets the kind of comparison.
  const bool zahlig = !a.empty() && istZahlenfeld(a.front());
  return einWertNichtInMenge(state, a, alsZahlenmenge(texte, zahlig), texte, zahlig);
}

// ---- Repeated values and lines -------------------------------------------------------------

ValidType RuntimeController::hatDoppelteWerte(const IterationState& state,
                                              const RtIdentifierTemplateList& refs) const {
  // Also protects the front() on the next line, which is undefined for an empty list.
  if (refs.empty()) return FALSCH;
  const bool zahlig = istZahlenfeld(refs.front());
  // Both sets span all references, so the same value in two different fields counts as repeated
  // and not just within one field. The kind of the first field applies to all of them.
  TVXZahlenmenge zahlen;
  Textmenge texte;
  bool unsicher = false;
  // Answers whether the instance's value was seen before.
  const auto wiederholt = [&](const RtInternalIdentifier& id, const RtIdentifierTemplate& ref) {
    // Absent and faulty instances are not entered, so two empty fields do not count as equal.
    if (getFeldstatus(id, false) != MitWert) return false;
    // Stays set once a filtered value has been entered. A repetition found later is then
    // UNBEKANNT, even if that value is not part of the pair.
    if (hatFilter(ref)) unsicher = true;
    // insert reports false in second when the element was there already. For 5, 7, 5 the third
    // insertion fails and ends the search.
    return zahlig ? !zahlen.insert(getWertAlsZahl(id)).second
                  : !texte.insert(getRohwert(id)).second;
  };
  for (const RtIdentifierTemplate& referenz : refs) {
    if (!referenz.isRepeatable()) {
      if (wiederholt(resolveTemplate(referenz, state), referenz)) return unsicher ? UNBEKANNT : WAHR;
      continue;
    }
    BoundFieldReference gebunden(referenz, state);
    begrenzeAufVorhandeneIndizes(gebunden);
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      if (wiederholt(it.nextIdentifier(), referenz)) return unsicher ? UNBEKANNT : WAHR;
    }
  }
  return FALSCH;
}

Zeilenwerte RuntimeController::getZeilenwerte(const IterationState& state,
                                              const RtIdentifierTemplateList& refs) const {
  // Builds the comparison key of one line: one entry per reference, numbers and texts in separate
  // lists. An emptied result means that the line does not take part in the comparison.
  Zeilenwerte zeile;
  bool mitWert = false;
  for (const RtIdentifierTemplate& referenz : refs) {
    const bool zahl = istZahlenfeld(referenz);
    const BoundFieldReference gebunden(referenz, state);
    // A reference whose range holds no instance counts as one without value.
    std::optional<RtInternalIdentifier> id;
    // The count is checked first, so that an identifier is asked for only where the range has one.
    // Further instances of the reference are not considered.
    if (gebunden.getCombinationCount() > 0) id = gebunden.firstIdentifier();
    const Feldstatus status = id ? getFeldstatus(*id, false) : OhneWert;
    if (status == Fehlerhaft) {
      // One faulty field takes the whole line out, and entries collected before it are dropped as
      // well.
      zeile.leeren();
      return zeile;
    }
    const bool vorhanden = status == MitWert;
    mitWert = mitWert || vorhanden;
    if (zahl) {
      // An absent value gets a placeholder together with the mark false. The entry keeps the
      // positions of two lines aligned, and the mark keeps a missing number apart from a real 0.
      zeile.zahlen.emplace_back(vorhanden ? getWertAlsZahl(*id) : TVXRationalNumber(0, false, false,
                                                                                    false, false),
                                vorhanden);
    } else {
      zeile.texte.emplace_back(vorhanden ? getRohwert(*id) : std::string(), vorhanden);
    }
  }
  // A line in which no field is filled would otherwise equal any other blank line.
  if (!mitWert) zeile.leeren();
  return zeile;
}

// WAHR means that all entries are filled and equal. UNBEKANNT means that the filled ones agree
// while some are missing in both lines. Any difference gives FALSCH.
ValidType RuntimeController::vergleicheZeilen(const Zeilenwerte& a, const Zeilenwerte& b) {
  if (a.istLeer() || b.istLeer()) return FALSCH;
  // The loops below index both lines with the sizes of a, so equal sizes are a precondition for
  // them.
  if (a.texte.size() != b.texte.size() || a.zahlen.size() != b.zahlen.size()) return FALSCH;
  std::size_t beideOhne = 0;
  for (std::size_t i = 0; i < a.texte.size(); ++i) {
    // Filled on one side only is a difference: ("A", absent) against ("A", 5) is FALSCH.
    if (a.texte[i].second != b.texte[i].second) return FALSCH;
    if (!a.texte[i].second) {
      ++beideOhne;
    } else if (a.texte[i].first != b.texte[i].first) {
      return FALSCH;
    }
  }
  for (std::size_t i = 0; i < a.zahlen.size(); ++i) {
    if (a.zahlen[i].second != b.zahlen[i].second) return FALSCH;
    if (!a.zahlen[i].second) {
      ++beideOhne;
    } else if (!gleicheZahl(a.zahlen[i].first, b.zahlen[i].first)) {
      return FALSCH;
    }
  }
  // Nothing was actually compared: with 2 texts and 1 number all missing on both sides, the count
  // is 3 and equals the total.
  if (beideOhne == a.texte.size() + a.zahlen.size()) return FALSCH;
  // ("A", absent) twice gives UNBEKANNT, ("A", 5) twice gives WAHR.
  return beideOhne > 0 ? UNBEKANNT : WAHR;
}

ValidType RuntimeController::isZeileDoppelt(const IterationState& state,
                                            const RtIdentifierTemplateList& refs,
                                            const std::vector<int>& positionen,
                                            RepetitionNotUniqueErrorCache& cache,
                                            bool sparse) const {
  // The first call compares all lines with each other and stores the repeated ones; later calls
  // with the same cache just look up their own line. Without this, each line of the rule would
  // repeat the full comparison.
  if (!cache.isGefuellt()) {
    std::vector<int> start = state.getIndices();
    std::vector<int> ende = state.getIndices();
    // A state without indices has no lines to compare, and back() would be undefined on it. The
    // cache is still marked as filled further down.
    if (!start.empty()) {
      // The listed positions run over all their indices from 1 on. Positions not listed, other
      // than the last, keep the index of the call that fills the cache. at() throws for a position
      // outside the state.
      for (const int p : positionen) {
        start.at(static_cast<std::size_t>(p)) = 1;
        ende.at(static_cast<std::size_t>(p)) = registry_->getMaxIndex(p);
      }
      // The last index is opened whether or not it is listed, since it tells the lines of a group
      // apart.
      start.back() = 1;
      ende.back() = registry_->getHoechsterLetzterIndex();
      IterationRange zeilen(start, ende);
      // Applied before the iterator is created, so that the walk below sees the reduced range.
      if (sparse) zeilen.usePrefixSetsIfTooLarge(registry_->getPrefixSets());
      std::vector<std::pair<std::vector<int>, Zeilenwerte>> behalten;
      for (IterationRangeIterator it = zeilen.iterator(); it.hasNext();) {
        const IterationState zeilenstand = it.next();
        Zeilenwerte zeile = getZeilenwerte(zeilenstand, refs);
        if (zeile.istLeer()) continue;
        // Each line meets all lines kept before it, so the effort grows with the square of their
        // number: 100 lines need up to 4950 comparisons.
        for (const auto& frueher : behalten) {
          // UNBEKANNT counts as a repetition too, so lines that agree in their filled fields and
          // share a gap are stored as well.
          if (vergleicheZeilen(frueher.second, zeile) != FALSCH) {
            cache.add(frueher.first, zeilenstand.getIndices());
          }
        }
        // Follows the comparison, since a line entered earlier would meet itself, and the move
        // leaves zeile unusable.
        behalten.emplace_back(zeilenstand.getIndices(), std::move(zeile));
      }
    }
    // Set even if no repetition was found; otherwise each later call would compare everything
    // again.
    cache.setGefuellt();
  }
  // The lookup knows just two answers. Whether a stored pair was certain or UNBEKANNT is no longer
  // visible here.
  return cache.get(state.getIndices()) != nullptr ? WAHR : FALSCH;
}

RepetitionNotUniqueErrorCache& RuntimeController::getZeilenCache(const std::string& regel) const {
  // The subscript creates the entry at the first request for a rule name, so each rule works on a
  // cache of its own.
  return zeilenCaches_[regel];
}

// ---- Categories and date ranges ------------------------------------------------------------

ValidType RuntimeController::istNichtInKategorien(const IterationState& state,
                                                  const RtIdentifierTemplateList& refs,
                                                  const std::vector<TVXString>& kategorien) const {
  // The categories are checked before the field is read. A single empty or faulty one makes the
  // statement "in none of them" unprovable, and the answer is FALSCH.
  std::vector<std::string> texte;
  texte.reserve(kategorien.size());
  for (const TVXString& kategorie : kategorien) {
    if (kategorie.isLeer() || kategorie.isFehlerhaft() || kategorie.getText().empty()) {
      return FALSCH;
    }
    texte.push_back(kategorie.getText());
  }
  // Only the first reference is examined. at() throws for an empty list, where front() would be
  // undefined.
  const RtIdentifierTemplate& referenz = refs.at(0);
  const TVXString wert = getWertAlsString(state, referenz);
  if (wert.isLeer() || wert.isFehlerhaft() || wert.getText().empty()) return FALSCH;
  // A field whose format is no string format has no enumeration codes to be outside of.
  const auto* format =
      dynamic_cast<const FormatDefinitionString*>(findeFormatDefinition(referenz.getName()));
  if (format == nullptr) return FALSCH;
  // The codes of all given categories form one set, so belonging to any of them is enough for
  // FALSCH. This built-in has no UNBEKANNT answer.
  return format->getWerteFuerKategorien(texte).count(wert.getText()) > 0 ? FALSCH : WAHR;
}

ValidType RuntimeController::ueberschneidenSichZeitraeume(
    const IterationState& state, const RtIdentifierTemplateList& refs) const {
  // Ranges of all references gather here, so an overlap between two different fields is found as
  // well as one within a repeated field.
  std::vector<DatumBereich> behalten;
  bool gefiltert = false;
  for (const RtIdentifierTemplate& referenz : refs) {
    BoundFieldReference gebunden(referenz, state);
    begrenzeAufVorhandeneIndizes(gebunden);
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      const RtInternalIdentifier id = it.nextIdentifier();
      if (getFeldstatus(id, false) != MitWert) continue;
      DatumBereich bereich(getDatumsbereichBeginn(id).getZeitpunkt(),
                           getDatumsbereichEnde(id).getZeitpunkt(), logger_);
      // The range is tested before it is kept, because it would otherwise overlap itself. For
      // January, March and 20 January to 10 February the third one meets the first.
      if (bereich.ueberschneidetEinen(behalten)) {
        // The condition covers both sides of a possible pair: the current range through its own
        // filter, and the kept ones through gefiltert, which is set by any filtered range among
        // them.
        return hatFilter(referenz) || gefiltert ? UNBEKANNT : WAHR;
      }
      behalten.push_back(bereich);
      if (hatFilter(referenz)) gefiltert = true;
    }
  }
  return FALSCH;
}

ValidType RuntimeController::ueberschneidetZeitraum(const IterationState& state,
                                                    const RtIdentifierTemplateList& a,
                                                    const RtIdentifierTemplateList& b) const {
  // Protects front() below.
  if (a.empty()) return FALSCH;
  const BoundFieldReference erster(a.front(), state);
  // A range without instances has no first identifier, so the answer is given before one is
  // requested.
  if (erster.getCombinationCount() <= 0) return FALSCH;
  // A is represented by the first instance of its first reference; other references or repetitions
  // in A have no influence.
  const RtInternalIdentifier idA = erster.firstIdentifier();
  if (getFeldstatus(idA, false) != MitWert) return FALSCH;
  const DatumBereich bereichA(getDatumsbereichBeginn(idA).getZeitpunkt(),
                              getDatumsbereichEnde(idA).getZeitpunkt(), logger_);
  for (const RtIdentifierTemplate& referenz : b) {
    BoundFieldReference gebunden(referenz, state);
    begrenzeAufVorhandeneIndizes(gebunden);
    gebunden.usePrefixSets(*registry_);
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      const RtInternalIdentifier id = it.nextIdentifier();
      // Ranges without a value or with an error are passed over, as they have no dependable begin
      // and end.
      if (getFeldstatus(id, false) != MitWert) continue;
      const DatumBereich bereich(getDatumsbereichBeginn(id).getZeitpunkt(),
                                 getDatumsbereichEnde(id).getZeitpunkt(), logger_);
      // The first overlap decides, and the filter of its own reference alone determines whether it
      // is certain. If A covers January, a range in B from 15 January to 15 February is enough.
      if (bereich.ueberschneidet(bereichA)) return hatFilter(referenz) ? UNBEKANNT : WAHR;
    }
  }
  // Also the answer when B is empty or none of its ranges is filled.
  return FALSCH;
}

}  // namespace zelvarrules_52_0
