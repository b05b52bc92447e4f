/*
 * Builds date values and picks the later or earlier of two. max and min both go through waehle,
 * which settles fehlerhaft first, then merges leer, and only then compares time points. The
 * comparison operators look at the time point and both flags, so dates that differ in one flag
 * stay distinct in an ordered set.
 */
#include "rules/core/tvx_date.h"

#include <tuple>

namespace zelvarrules_52_0 {

using boost::posix_time::not_a_date_time;
using boost::posix_time::ptime;

const TVXDate TVXDate::FEHLERHAFT(ptime(not_a_date_time), false, true);
const TVXDate TVXDate::LEER(ptime(not_a_date_time), true, false);
const TVXDate TVXDate::OHNE_WERT(ptime(not_a_date_time), false, false);

TVXDate::TVXDate(const ptime& zeitpunkt, bool leer, bool fehlerhaft)
    : zeitpunkt_(zeitpunkt), leer_(leer), fehlerhaft_(fehlerhaft) {}

namespace {

// Boost compares posix times by their tick counts, special values included.
TVXDate waehle(const TVXDate& a, const TVXDate& b, bool spaeter) {
  if (a.isFehlerhaft() || b.isFehlerhaft()) return TVXDate::FEHLERHAFT;
  const bool leer = a.isLeer() || b.isLeer();
  ptime zeitpunkt(not_a_date_time);
  // Both values must be present before comparing: not-a-date-time has a larger tick count than an
  // ordinary date, so a plain comparison would let max return the date without value.
  if (a.hasWert() && b.hasWert()) {
    const bool aSpaeter = a.getZeitpunkt() > b.getZeitpunkt();
    // For equal time points max takes b and min takes a, which makes no difference because leer
    // was merged from both above.
    zeitpunkt = (aSpaeter == spaeter) ? a.getZeitpunkt() : b.getZeitpunkt();
  } else if (a.hasWert()) {
    zeitpunkt = a.getZeitpunkt();
  } else if (b.hasWert()) {
    zeitpunkt = b.getZeitpunkt();
  }
  return TVXDate(zeitpunkt, leer, false);
}

}  // namespace

TVXDate TVXDate::max(const TVXDate& a, const TVXDate& b) { return waehle(a, b, true); }

TVXDate TVXDate::min(const TVXDate& a, const TVXDate& b) { return waehle(a, b, false); }

TVXDate TVXDate::alsLeer() const { return TVXDate(zeitpunkt_, true, fehlerhaft_); }

bool operator==(const TVXDate& a, const TVXDate& b) {
  return a.getZeitpunkt() == b.getZeitpunkt() && a.isLeer() == b.isLeer() &&
         a.isFehlerhaft() == b.isFehlerhaft();
}

bool operator<(const TVXDate& a, const TVXDate& b) {
  return std::make_tuple(a.getZeitpunkt(), a.isLeer(), a.isFehlerhaft()) <
         std::make_tuple(b.getZeitpunkt(), b.isLeer(), b.isFehlerhaft());
}

}  // namespace zelvarrules_52_0
