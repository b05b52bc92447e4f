// The built-ins of the runtime controller that compute on rule values alone: the dates of the
// run, parts of dates, building dates from numbers, date arithmetic, rounding and the
// comparisons.
#include <boost/date_time/posix_time/posix_time.hpp>
#include <cstdint>
#include <limits>
#include <optional>

#include "rules/core/datums_arithmetik.h"
#include "rules/core/pattern.h"
#include "rules/core/rational_number.h"
#include "rules/core/runtime_controller.h"
#include "rules/core/vergleich.h"
#include "rules/format/kalender.h"
#include "rules/meta/meta_data_validierung.h"

namespace zelvarrules_52_0 {

namespace {

using boost::posix_time::ptime;

const ptime kOhneWert(boost::posix_time::not_a_date_time);

// The integer part as an int; nothing for an invalid value or one beyond 32 bits, which no
// calendar component can be (so such an input gives a date without value, never an
// exception).
std::optional<int> ganzerTeil(const TVXRationalNumber& zahl) {
  // An invalid value is sorted out before ganzzahl() is asked, and the bounds are compared in 64
  // bits before the cast, because an int cannot hold a number such as 3000000000.
  if (zahl.getWert().isWertUngueltig()) return std::nullopt;
  const std::int64_t n = zahl.getWert().ganzzahl();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(n);
}

// The dates built here take just a leer and a faulty flag, so an uncertain number has to count as
// leer or its doubt would be lost.
bool leerOderUnsicher(const TVXRationalNumber& zahl) {
  return zahl.getLeer() || zahl.getUnsicher();
}

}  // namespace

// Derived from bezugszeit_, the same field getJetzt returns, so both rest on one reference time. A
// special time has no calendar day to cut off and is passed on unchanged.
TVXDate RuntimeController::getHeute() const {
  if (bezugszeit_.is_special()) return TVXDate(bezugszeit_, false, false);
  return TVXDate(ptime(bezugszeit_.date()), false, false);
}

TVXDate RuntimeController::getJetzt() const { return TVXDate(bezugszeit_, false, false); }

TVXDate RuntimeController::getVeranlagungszeitraum() const {
  return TVXDate(meta_->getVZBeginn(), false, false);
}

// The TVXRationalNumber constructor extracts the part named by the unit; it also settles dates
// without a value, which these wrappers do not check.
TVXRationalNumber RuntimeController::getJahr(const TVXDate& datum) {
  return TVXRationalNumber(datum, JAHR);
}
TVXRationalNumber RuntimeController::getMonat(const TVXDate& datum) {
  return TVXRationalNumber(datum, MONAT);
}
TVXRationalNumber RuntimeController::getTag(const TVXDate& datum) {
  return TVXRationalNumber(datum, TAG);
}
TVXRationalNumber RuntimeController::getStunde(const TVXDate& datum) {
  return TVXRationalNumber(datum, STUNDE);
}
TVXRationalNumber RuntimeController::getMinute(const TVXDate& datum) {
  return TVXRationalNumber(datum, MINUTE);
}
TVXRationalNumber RuntimeController::getSekunde(const TVXDate& datum) {
  return TVXRationalNumber(datum, SEKUNDE);
}

// The formula (m - 1) / 3 + 1 maps month 3 to 1, 4 to 2 and 12 to 4. Month 0 needs its own branch,
// since integer division would turn it into quarter 1. A month that gives no int keeps its value,
// and the month's flags carry over.
TVXRationalNumber RuntimeController::getQuartal(const TVXDate& datum) {
  const TVXRationalNumber monat = getMonat(datum);
  RationalNumber quartal = monat.getWert();
  if (const std::optional<int> m = ganzerTeil(monat)) {
    quartal = RationalNumber(*m == 0 ? 0 : (*m - 1) / 3 + 1);
  }
  return TVXRationalNumber(quartal, monat.isFehlerhaft(), monat.getLeer(), monat.getUnsicher(),
                           false);
}

// Without a real point in time there is nothing to split, so the date goes back with its flags
// untouched; otherwise the day is kept at midnight.
TVXDate RuntimeController::getDatumOhneUhrzeit(const TVXDate& datum) {
  if (!datum.hasWert() || datum.getZeitpunkt().is_special()) return datum;
  return TVXDate(ptime(datum.getZeitpunkt().date()), datum.isLeer(), datum.isFehlerhaft());
}

TVXDate RuntimeController::getUhrzeit(const TVXDate& datum) {
  if (!datum.hasWert() || datum.getZeitpunkt().is_special()) return datum;
  const boost::posix_time::time_duration zeit = datum.getZeitpunkt().time_of_day();
  return TVXDate(makeTime(static_cast<int>(zeit.hours()), static_cast<int>(zeit.minutes()),
                          static_cast<int>(zeit.seconds())),
                 datum.isLeer(), datum.isFehlerhaft());
}

TVXDate RuntimeController::erzeugeDatum(const TVXRationalNumber& tag,
                                        const TVXRationalNumber& monat,
                                        const TVXRationalNumber& jahr) {
  // A faulty part decides before leer is even looked at, so a faulty date is returned rather than
  // an empty one.
  if (tag.isFehlerhaft() || monat.isFehlerhaft() || jahr.isFehlerhaft()) {
    return TVXDate::FEHLERHAFT;
  }
  const bool leer = leerOderUnsicher(tag) || leerOderUnsicher(monat) || leerOderUnsicher(jahr);
  const std::optional<int> t = ganzerTeil(tag);
  const std::optional<int> m = ganzerTeil(monat);
  const std::optional<int> j = ganzerTeil(jahr);
  // Zero is treated as no day, month or year and leads to a date without value, as an unusable
  // number does. The order matters: the optionals are tested before they are dereferenced.
  if (!t || !m || !j || *t == 0 || *m == 0 || *j == 0) return TVXDate(kOhneWert, leer, false);
  return TVXDate(makeDate(*t, *m, *j), leer, false);
}

TVXDate RuntimeController::erzeugeDatumAusJahrhundert(const TVXRationalNumber& tag,
                                                      const TVXRationalNumber& monat,
                                                      const TVXRationalNumber& jahrhundert,
                                                      const TVXRationalNumber& jahrImJahrhundert) {
  if (tag.isFehlerhaft() || monat.isFehlerhaft() || jahrhundert.isFehlerhaft() ||
      jahrImJahrhundert.isFehlerhaft()) {
    return TVXDate::FEHLERHAFT;
  }
  const bool leer = leerOderUnsicher(tag) || leerOderUnsicher(monat) ||
                    leerOderUnsicher(jahrhundert) || leerOderUnsicher(jahrImJahrhundert);
  const std::optional<int> t = ganzerTeil(tag);
  const std::optional<int> m = ganzerTeil(monat);
  const std::optional<int> c = ganzerTeil(jahrhundert);
  const std::optional<int> y = ganzerTeil(jahrImJahrhundert);
  // Unlike the other parts, the year within the century may be 0, as in 20 and 0 for 2000. A 0
  // that comes from an absent entry can be recognised just by its flags, so they are tested
  // instead.
  if (!t || !m || !c || !y || *t == 0 || *m == 0 || *c == 0 ||
      leerOderUnsicher(jahrImJahrhundert)) {
    return TVXDate(kOhneWert, leer, false);
  }
  // Computed in 64 bits because a century near the int limit would overflow when multiplied by
  // 100. 20 and 18 give 2018; results outside 1 to 9999 give a date without value.
  const std::int64_t jahr = static_cast<std::int64_t>(*c) * 100 + *y;
  if (jahr < 1 || jahr > 9999) return TVXDate(kOhneWert, leer, false);
  return TVXDate(makeDate(*t, *m, static_cast<int>(jahr)), leer, false);
}

TVXDate RuntimeController::erzeugeUhrzeit(const TVXRationalNumber& stunde,
                                          const TVXRationalNumber& minute,
                                          const TVXRationalNumber& sekunde) {
  if (stunde.isFehlerhaft() || minute.isFehlerhaft() || sekunde.isFehlerhaft()) {
    return TVXDate::FEHLERHAFT;
  }
  const bool leer = leerOderUnsicher(stunde) || leerOderUnsicher(minute) || leerOderUnsicher(sekunde);
  const std::optional<int> h = ganzerTeil(stunde);
  const std::optional<int> m = ganzerTeil(minute);
  const std::optional<int> s = ganzerTeil(sekunde);
  // Zero is a valid hour, minute or second, so there is no zero test; a leer part leaves the time
  // without value instead, and past this line leer is false.
  if (leer || !h || !m || !s) return TVXDate(kOhneWert, leer, false);
  return TVXDate(makeTime(*h, *m, *s), false, false);
}

TVXDate RuntimeController::kombiniereDatumUndUhrzeit(const TVXDate& datum, const TVXDate& uhrzeit) {
  if (datum.isFehlerhaft() || uhrzeit.isFehlerhaft()) return TVXDate::FEHLERHAFT;
  return TVXDate(combineDateAndTime(datum.getZeitpunkt(), uhrzeit.getZeitpunkt()),
                 datum.isLeer() || uhrzeit.isLeer(), false);
}

// The additions share one TVXDate constructor and differ in the unit they pass; flags and missing
// values of both arguments are settled there.
TVXDate RuntimeController::addiereJahre(const TVXDate& basis, const TVXRationalNumber& anzahl) {
  return TVXDate(basis, anzahl, JAHR);
}
TVXDate RuntimeController::addiereMonate(const TVXDate& basis, const TVXRationalNumber& anzahl) {
  return TVXDate(basis, anzahl, MONAT);
}
TVXDate RuntimeController::addiereTage(const TVXDate& basis, const TVXRationalNumber& anzahl) {
  return TVXDate(basis, anzahl, TAG);
}
TVXDate RuntimeController::addiereStunden(const TVXDate& basis, const TVXRationalNumber& anzahl) {
  return TVXDate(basis, anzahl, STUNDE);
}
TVXDate RuntimeController::addiereMinuten(const TVXDate& basis, const TVXRationalNumber& anzahl) {
  return TVXDate(basis, anzahl, MINUTE);
}
TVXDate RuntimeController::addiereSekunden(const TVXDate& basis, const TVXRationalNumber& anzahl) {
  return TVXDate(basis, anzahl, SEKUNDE);
}

TVXRationalNumber RuntimeController::differenzInJahren(const TVXDate& von, const TVXDate& bis) {
  return TVXRationalNumber(von, bis, JAHR);
}
TVXRationalNumber RuntimeController::differenzInMonaten(const TVXDate& von, const TVXDate& bis) {
  return TVXRationalNumber(von, bis, MONAT);
}
TVXRationalNumber RuntimeController::differenzInTagen(const TVXDate& von, const TVXDate& bis) {
  return TVXRationalNumber(von, bis, TAG);
}
TVXRationalNumber RuntimeController::differenzInStunden(const TVXDate& von, const TVXDate& bis) {
  return TVXRationalNumber(von, bis, STUNDE);
}
TVXRationalNumber RuntimeController::differenzInMinuten(const TVXDate& von, const TVXDate& bis) {
  return TVXRationalNumber(von, bis, MINUTE);
}
TVXRationalNumber RuntimeController::differenzInSekunden(const TVXDate& von, const TVXDate& bis) {
  return TVXRationalNumber(von, bis, SEKUNDE);
}

TVXRationalNumber RuntimeController::abrunden(const TVXRationalNumber& zahl, int kommastellen) {
  return zahl.runde(kommastellen, ABRUNDEN);
}
TVXRationalNumber RuntimeController::aufrunden(const TVXRationalNumber& zahl, int kommastellen) {
  return zahl.runde(kommastellen, AUFRUNDEN);
}
TVXRationalNumber RuntimeController::rundeKaufmaennisch(const TVXRationalNumber& zahl,
                                                        int kommastellen) {
  return zahl.runde(kommastellen, KAUFMAENNISCH);
}
TVXRationalNumber RuntimeController::betrag(const TVXRationalNumber& zahl) { return zahl.abs(); }

ValidType RuntimeController::vergleicheZahlen(int op, const TVXRationalNumber& a,
                                              const TVXRationalNumber& b) {
  return vergleicheZahl(op, a, b);
}

// A comparison that does not hold gives FALSCH even for leer dates; leer softens just a comparison
// that holds, to UNBEKANNT. A fault gives FALSCH whatever the comparison says.
ValidType RuntimeController::vergleicheDaten(int op, const TVXDate& a, const TVXDate& b) {
  const bool fehlerhaft = a.isFehlerhaft() || b.isFehlerhaft();
  const bool leer = a.isLeer() || b.isLeer();
  if (!vergleicheDatum(op, a.getZeitpunkt(), b.getZeitpunkt()) || fehlerhaft) return FALSCH;
  return leer ? UNBEKANNT : WAHR;
}

ValidType RuntimeController::vergleicheTexte(int op, const std::string& a, const std::string& b) {
  return vergleicheText(op, a, b) ? WAHR : FALSCH;
}

// A leer or faulty text gives FALSCH for every operator, so even an inequality does not hold, and
// unlike with dates UNBEKANNT is never returned.
ValidType RuntimeController::vergleicheString(int op, const TVXString& a, const std::string& b) {
  if (a.isLeer() || a.isFehlerhaft()) return FALSCH;
  return vergleicheTexte(op, a.getText(), b);
}

ValidType RuntimeController::vergleicheStrings(int op, const TVXString& a, const TVXString& b) {
  if (a.isLeer() || a.isFehlerhaft() || b.isLeer() || b.isFehlerhaft()) return FALSCH;
  return vergleicheTexte(op, a.getText(), b.getText());
}

// Kept apart from vergleicheString because the operand order matters: swapping the sides would
// reverse an ordering comparison.
ValidType RuntimeController::vergleicheTextMitString(int op, const std::string& a,
                                                     const TVXString& b) {
  if (b.isLeer() || b.isFehlerhaft()) return FALSCH;
  return vergleicheTexte(op, a, b.getText());
}

ValidType RuntimeController::passtZuMuster(int op, const TVXString& wert,
                                           const std::string& muster) const {
  // Decided before op is looked at, so a missing text also fails the negated match.
  if (!wert.hasWert()) return FALSCH;
  // The run keeps the patterns it has used, so the process-wide cache is asked once per
  // pattern and run rather than once per instance.
  auto gefunden = muster_.find(muster);
  if (gefunden == muster_.end()) {
    // The map stores the address of the cached pattern, so cache entries must stay in place while
    // the controller uses them.
    gefunden = muster_.emplace(muster, &getCachedPattern(muster)).first;
  }
  PatternMatcher matcher(wert.getText(), *gefunden->second);
  const bool passt = matcher.matches();
  // Operator 12 asks for texts that do not match; each other operator is treated as a match.
  return (op == 12 ? !passt : passt) ? WAHR : FALSCH;
}

TVXString RuntimeController::zuText(const std::string& text) { return TVXString(text, false, false); }

ValidType RuntimeController::isWertVorhanden(const TVXValue& wert) {
  return wert.hasWert() && !wert.isFehlerhaft() && !wert.isLeer() ? WAHR : FALSCH;
}

// Not the opposite of isWertVorhanden: a value that is present but leer gives FALSCH in both. With
// no value, the leer flag means the emptiness is not certain, hence UNBEKANNT.
ValidType RuntimeController::isWertLeer(const TVXValue& wert) {
  if (wert.hasWert() || wert.isFehlerhaft()) return FALSCH;
  return wert.isLeer() ? UNBEKANNT : WAHR;
}

}  // namespace zelvarrules_52_0
