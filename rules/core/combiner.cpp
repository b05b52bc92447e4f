/*
 * Folds rule values one at a time and turns what was seen on the way into the flags of the result.
 * For numbers, add() sorts out inputs that count as missing and hands the others to the subclass's
 * kombiniere(). getErgebnis() changes no state, so it may be called between inputs.
 */
#include "rules/core/combiner.h"

namespace zelvarrules_52_0 {

TVXDate FirstValueCombinerDate::getErgebnis(bool unvollstaendig) const {
  if (fehlerhaftGesehen_) return TVXDate::FEHLERHAFT;
  // A missing instance matters only while no time point was found.
  const bool ohneZeitpunkt = erster_.is_not_a_date_time();
  return TVXDate(erster_, leerGesehen_ || unvollstaendig || (ohneZeitpunkt && fehlend_), false);
}

void FirstValueCombinerDate::add(const TVXDate& wert) {
  // Once a time point is held, later inputs are ignored together with their flags.
  if (!erster_.is_not_a_date_time()) return;
  leerGesehen_ = leerGesehen_ || wert.isLeer();
  fehlerhaftGesehen_ = fehlerhaftGesehen_ || wert.isFehlerhaft();
  if (wert.hasWert()) erster_ = wert.getZeitpunkt();
}

TVXString FirstValueCombinerString::getErgebnis(bool /*unvollstaendig*/) const {
  return ergebnis_;
}

void FirstValueCombinerString::add(const TVXString& wert) {
  if (!sucht_ || wert.getText().empty()) return;
  ergebnis_ = wert;
  sucht_ = false;
}

namespace DateCombiner {

TVXDate DateCombiner::getErgebnis(bool unvollstaendig) const {
  if (unvollstaendig || fehlend_) return akkumulator_.alsLeer();
  return akkumulator_;
}

TVXDate MaxValueCombiner::kombiniere(const TVXDate& wert) const {
  return TVXDate::max(akkumulator(), wert);
}

TVXDate MinValueCombiner::kombiniere(const TVXDate& wert) const {
  return TVXDate::min(akkumulator(), wert);
}

}  // namespace DateCombiner

namespace NumberCombiner {

TVXRationalNumber NumberCombiner::getErgebnis(bool unvollstaendig) const {
  // A filter leaves both directions open: the maximum of 2 and 8 stays 8 but is leer and unsicher.
  if (unvollstaendig) return TVXRationalNumber(akkumulator_.getWert(), false, true, true, false);
  if (!fehlend_) return akkumulator_;
  // If nothing was combined, the value is only the initial 0, so both flags are set.
  return TVXRationalNumber(akkumulator_.getWert(), false, erster_ || isLeerBeiFehlendemWert(),
                           unsicherDurchFehlend_ || erster_, false);
}

void NumberCombiner::add(const TVXRationalNumber& wert, const IFormatDefinition* format,
                         bool pruefeLeer) {
  const bool ohneEingabe = wert.isFehlerhaft() || wert.getLeer() || wert.getUnsicher();
  // A plain 0 is combined, and so is a flagged value other than 0.
  if (pruefeLeer && ohneEingabe && wert.getWert() == RationalNumber(0)) {
    markiereFehlend(format);
    return;
  }
  kombiniereDirekt(wert);
}

void NumberCombiner::markiereFehlend(const IFormatDefinition* format) {
  // Must be set before the subclass is asked, because the first-value combiner reads it through
  // istFehlend().
  fehlend_ = true;
  unsicherDurchFehlend_ = unsicherDurchFehlend_ || isUnsicherBeiFehlendemWert(format);
}

void NumberCombiner::kombiniereDirekt(const TVXRationalNumber& wert) {
  akkumulator_ = kombiniere(wert);
  // Cleared only after kombiniere(), which uses it to recognise the first value.
  erster_ = false;
}

TVXRationalNumber FirstValueCombinerNumber::kombiniere(const TVXRationalNumber& wert) const {
  return istErster() ? wert : akkumulator();
}

TVXRationalNumber MaxWertCombiner::kombiniere(const TVXRationalNumber& wert) const {
  // Without the first-value case the initial 0 would win over negative inputs: the maximum of -3
  // would be 0.
  return istErster() ? wert : TVXRationalNumber::max(akkumulator(), wert);
}

TVXRationalNumber MinWertCombiner::kombiniere(const TVXRationalNumber& wert) const {
  return istErster() ? wert : TVXRationalNumber::min(akkumulator(), wert);
}

TVXRationalNumber SummeCombiner::kombiniere(const TVXRationalNumber& wert) const {
  return akkumulator() + wert;
}

bool SummeCombiner::isUnsicherBeiFehlendemWert(const IFormatDefinition* format) const {
  return erlaubtNegativeWerte(format);
}

}  // namespace NumberCombiner

}  // namespace zelvarrules_52_0
