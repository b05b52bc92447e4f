// The aggregate built-ins of the runtime controller: each creates its combiner on the stack,
// feeds it through the one aggregation driver over the referenced instances and returns the
// combiner's result.
#include <cstdint>
#include <vector>

#include "rules/core/bound_field_reference.h"
#include "rules/core/combiner.h"
#include "rules/core/identifier_registry.h"
#include "rules/core/runtime_controller.h"

namespace zelvarrules_52_0 {

namespace {

bool hatFilter(const RtIdentifierTemplate& referenz) { return referenz.getFilter() != nullptr; }

// The walk shared by every aggregation over references. fehlend(format) records a missing
// instance, fuettere(instance, format) feeds one instance, formatVon(reference) gives the
// format the number combiners need (null for the others). Answers false at the first faulty
// instance; unvollstaendig tells whether a reference has a filter.
template <class Fehlend, class Fuettere, class FormatVon>
bool treibe(const RuntimeController& controller, IdentifierRegistry& registry,
            const IterationState& state, const RtIdentifierTemplateList& referenzen, bool duenn,
            bool& unvollstaendig, Fehlend fehlend, Fuettere fuettere, FormatVon formatVon) {
  // Set once before the loop, so one filtered reference among several marks the whole result.
  // After an early false return the callers do not read the flag.
  unvollstaendig = false;
  for (const RtIdentifierTemplate& referenz : referenzen) {
    BoundFieldReference gebunden(referenz, state);
    const std::int64_t erwartet = gebunden.getCombinationCount();
    const IFormatDefinition* format = formatVon(referenz);
    // Narrowing changes the bound reference and answers whether something was cut away. Both cuts
    // and the count after the loop can report, so a combiner must accept being marked up to three
    // times per reference.
    if (gebunden.hasDatensatzRange() && gebunden.narrowDatensatzLayer(registry)) fehlend(format);
    if (controller.begrenzeAufVorhandeneIndizes(gebunden)) fehlend(format);
    // With prefix sets the walk may pass over combinations without an entry, so their absence
    // shows in the count after the loop. Without them each remaining instance is fed, empty ones
    // included, which the first-value built-ins need: an empty line ahead of the first value must
    // reach the combiner.
    if (duenn) gebunden.usePrefixSets(registry);
    std::int64_t gefuettert = 0;
    BoundFieldReferenceIterator it = gebunden.iterator();
    while (it.hasNext()) {
      const RtInternalIdentifier instanz = it.nextIdentifier();
      // Checked before the value is read. One faulty instance settles the whole aggregation, so
      // the walk stops and the caller drops whatever the combiner has collected.
      if (!controller.istFehlerfrei(instanz, false)) return false;
      fuettere(instanz, format);
      ++gefuettert;
    }
    if (duenn && gefuettert < erwartet) fehlend(format);
    if (hatFilter(referenz)) unvollstaendig = true;
  }
  return true;
}

// Serves as formatVon for dates and texts, whose callbacks ignore the format argument; this lets
// all overloads share one driver.
const IFormatDefinition* keinFormat(const RtIdentifierTemplate&) { return nullptr; }

}  // namespace

// The combiner's input and result types choose the overload. This one handles numbers and looks up
// a format once per reference, handing the same pointer to both callbacks, so a gap can be judged
// by the column's format, for example whether it allows a sign.
TVXRationalNumber RuntimeController::aggregiere(
    const IterationState& state, const RtIdentifierTemplateList& refs,
    Combiner<TVXRationalNumber, TVXRationalNumber>& combiner, bool sparse) const {
  bool unvollstaendig = false;
  const bool fehlerfrei = treibe(
      *this, *registry_, state, refs, sparse, unvollstaendig,
      [&](const IFormatDefinition* format) { combiner.markiereFehlend(format); },
      [&](const RtInternalIdentifier& id, const IFormatDefinition* format) {
        combiner.add(getWertAlsZahl(id), format, true);
      },
      [&](const RtIdentifierTemplate& r) { return findeFormatDefinition(r.getName()); });
  if (!fehlerfrei) return TVXRationalNumber::FEHLERHAFT;
  return combiner.getErgebnis(unvollstaendig);
}

TVXDate RuntimeController::aggregiere(const IterationState& state,
                                      const RtIdentifierTemplateList& refs,
                                      Combiner<TVXDate, TVXDate>& combiner, bool sparse) const {
  bool unvollstaendig = false;
  const bool fehlerfrei = treibe(
      *this, *registry_, state, refs, sparse, unvollstaendig,
      [&](const IFormatDefinition*) { combiner.markiereFehlend(); },
      [&](const RtInternalIdentifier& id, const IFormatDefinition*) {
        combiner.add(getWertAlsDatum(id));
      },
      keinFormat);
  if (!fehlerfrei) return TVXDate::FEHLERHAFT;
  return combiner.getErgebnis(unvollstaendig);
}

TVXString RuntimeController::aggregiere(const IterationState& state,
                                        const RtIdentifierTemplateList& refs,
                                        Combiner<TVXString, TVXString>& combiner,
                                        bool sparse) const {
  bool unvollstaendig = false;
  const bool fehlerfrei = treibe(
      *this, *registry_, state, refs, sparse, unvollstaendig,
      [&](const IFormatDefinition*) { combiner.markiereFehlend(); },
      [&](const RtInternalIdentifier& id, const IFormatDefinition*) {
        combiner.add(getWertAlsString(id));
      },
      keinFormat);
  // The combiner supplies the faulty text itself, where the other overloads return a constant of
  // their result type.
  if (!fehlerfrei) return combiner.fehlerhaftesErgebnis();
  return combiner.getErgebnis(unvollstaendig);
}

// Dates go in and a number comes out, as when distinct dates are counted; a faulty instance
// therefore yields the faulty number, not the faulty date.
TVXRationalNumber RuntimeController::aggregiere(const IterationState& state,
                                                const RtIdentifierTemplateList& refs,
                                                Combiner<TVXDate, TVXRationalNumber>& combiner,
                                                bool sparse) const {
  bool unvollstaendig = false;
  const bool fehlerfrei = treibe(
      *this, *registry_, state, refs, sparse, unvollstaendig,
      [&](const IFormatDefinition*) { combiner.markiereFehlend(); },
      [&](const RtInternalIdentifier& id, const IFormatDefinition*) {
        combiner.add(getWertAlsDatum(id));
      },
      keinFormat);
  if (!fehlerfrei) return TVXRationalNumber::FEHLERHAFT;
  return combiner.getErgebnis(unvollstaendig);
}

TVXRationalNumber RuntimeController::aggregiere(const IterationState& state,
                                                const RtIdentifierTemplateList& refs,
                                                Combiner<TVXString, TVXRationalNumber>& combiner,
                                                bool sparse) const {
  bool unvollstaendig = false;
  const bool fehlerfrei = treibe(
      *this, *registry_, state, refs, sparse, unvollstaendig,
      [&](const IFormatDefinition*) { combiner.markiereFehlend(); },
      [&](const RtInternalIdentifier& id, const IFormatDefinition*) {
        combiner.add(getWertAlsString(id));
      },
      keinFormat);
  if (!fehlerfrei) return TVXRationalNumber::FEHLERHAFT;
  return combiner.getErgebnis(unvollstaendig);
}

TVXRationalNumber RuntimeController::summe(const IterationState& state,
                                           const RtIdentifierTemplateList& refs) const {
  NumberCombiner::SummeCombiner combiner;
  return aggregiere(state, refs, combiner, true);
}

TVXRationalNumber RuntimeController::maximum(const IterationState& state,
                                             const RtIdentifierTemplateList& refs) const {
  NumberCombiner::MaxWertCombiner combiner;
  return aggregiere(state, refs, combiner, true);
}

// A missing instance could still lie below the smallest value found, so a gap makes this result
// unsicher, where maximum reports leer.
TVXRationalNumber RuntimeController::minimum(const IterationState& state,
                                             const RtIdentifierTemplateList& refs) const {
  NumberCombiner::MinWertCombiner combiner;
  return aggregiere(state, refs, combiner, true);
}

// Walks densely, since position matters: if an empty line precedes a 7, the empty line must be fed
// first so that the 7 comes back as unsicher.
TVXRationalNumber RuntimeController::ersterWertZahl(const IterationState& state,
                                                    const RtIdentifierTemplateList& refs) const {
  NumberCombiner::FirstValueCombinerNumber combiner;
  return aggregiere(state, refs, combiner, false);
}

TVXDate RuntimeController::maxDatum(const IterationState& state,
                                    const RtIdentifierTemplateList& refs) const {
  DateCombiner::MaxValueCombiner combiner;
  return aggregiere(state, refs, combiner, true);
}

TVXDate RuntimeController::minDatum(const IterationState& state,
                                    const RtIdentifierTemplateList& refs) const {
  DateCombiner::MinValueCombiner combiner;
  return aggregiere(state, refs, combiner, true);
}

TVXDate RuntimeController::ersterWertDatum(const IterationState& state,
                                           const RtIdentifierTemplateList& refs) const {
  FirstValueCombinerDate combiner;
  return aggregiere(state, refs, combiner, false);
}

TVXString RuntimeController::ersterWertText(const IterationState& state,
                                            const RtIdentifierTemplateList& refs) const {
  FirstValueCombinerString combiner;
  return aggregiere(state, refs, combiner, false);
}

TVXRationalNumber RuntimeController::anzahlVerschiedenerDaten(
    const IterationState& state, const RtIdentifierTemplateList& refs) const {
  NumberOfDifferentValuesCombiner<TVXDate> combiner;
  return aggregiere(state, refs, combiner, true);
}

// The combiner type selects the number overload, so values are compared as numbers: 007 and 7
// count once.
TVXRationalNumber RuntimeController::anzahlVerschiedenerZahlen(
    const IterationState& state, const RtIdentifierTemplateList& refs) const {
  NumberOfDifferentValuesCombiner<TVXRationalNumber> combiner;
  return aggregiere(state, refs, combiner, true);
}

TVXRationalNumber RuntimeController::anzahlVerschiedenerTexte(
    const IterationState& state, const RtIdentifierTemplateList& refs) const {
  NumberOfDifferentValuesCombiner<TVXString> combiner;
  return aggregiere(state, refs, combiner, true);
}

// The values are given directly, with no instances behind them, so there is no walk, no format and
// nothing that could be missing; hence getErgebnis(false). An empty set gives 0.
TVXRationalNumber RuntimeController::maximum(const TVXZahlenmenge& werte) {
  NumberCombiner::MaxWertCombiner combiner;
  for (const TVXRationalNumber& wert : werte) combiner.kombiniereDirekt(wert);
  return combiner.getErgebnis(false);
}

TVXRationalNumber RuntimeController::minimum(const TVXZahlenmenge& werte) {
  NumberCombiner::MinWertCombiner combiner;
  for (const TVXRationalNumber& wert : werte) combiner.kombiniereDirekt(wert);
  return combiner.getErgebnis(false);
}

TVXDate RuntimeController::maxDatum(const std::vector<TVXDate>& werte) {
  DateCombiner::MaxValueCombiner combiner;
  for (const TVXDate& wert : werte) combiner.add(wert);
  return combiner.getErgebnis(false);
}

// An empty vector leaves the combiner unfed, and the result is then TVXDate::OHNE_WERT.
TVXDate RuntimeController::minDatum(const std::vector<TVXDate>& werte) {
  DateCombiner::MinValueCombiner combiner;
  for (const TVXDate& wert : werte) combiner.add(wert);
  return combiner.getErgebnis(false);
}

// Pairs the instances of the first reference with those of the last and adds up the products;
// references in between affect just the incomplete flag. It has its own loop because treibe cannot
// walk two references side by side.
TVXRationalNumber RuntimeController::summeDerProdukte(const IterationState& state,
                                                      const RtIdentifierTemplateList& refs) const {
  TVXRationalNumber summe(0, false, false, false, false);
  if (refs.empty()) return summe;
  bool unvollstaendig = false;
  // Reserved up front: the iterators below borrow the references, which must not move.
  std::vector<BoundFieldReference> gebunden;
  gebunden.reserve(refs.size());
  for (const RtIdentifierTemplate& referenz : refs) {
    gebunden.emplace_back(referenz, state);
    // The cut must stand first in the condition: it changes the reference as well as answering,
    // and with the filter test in front, short-circuiting would leave filtered references uncut.
    if (begrenzeAufVorhandeneIndizes(gebunden.back()) || hatFilter(referenz)) {
      unvollstaendig = true;
    }
  }
  // With one reference both factors come from the same walk: successive instances pair up.
  BoundFieldReferenceIterator erster = gebunden.front().iterator();
  BoundFieldReferenceIterator letzterEigener = gebunden.back().iterator();
  // Sharing erster lets each round take two instances: 3 and 4 give 3 * 4 = 12, where two separate
  // iterators would give 9 + 16 = 25.
  BoundFieldReferenceIterator& letzter = gebunden.size() == 1 ? erster : letzterEigener;
  while (erster.hasNext()) {
    const RtInternalIdentifier a = erster.nextIdentifier();
    // The walk ends with the shorter side. With one reference of odd length the last instance has
    // no partner and adds nothing.
    if (!letzter.hasNext()) break;
    const RtInternalIdentifier b = letzter.nextIdentifier();
    if (!istFehlerfrei(a, false) || !istFehlerfrei(b, false)) return TVXRationalNumber::FEHLERHAFT;
    summe = summe + getRohwertAlsZahl(a) * getRohwertAlsZahl(b);
  }
  // No format is consulted here, so a lost product could move the sum either way, and both leer
  // and unsicher are set.
  if (unvollstaendig) return TVXRationalNumber(summe.getWert(), false, true, true, false);
  return summe;
}

}  // namespace zelvarrules_52_0
