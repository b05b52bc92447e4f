/*
 * Adds units to a time point and counts whole units between two, then offers both to the rules'
 * date and number values. Days and smaller units are plain microsecond sums, while years and
 * months go through the Boost calendar. Counting years and months calls addiereEinheiten again, so
 * adding and counting agree on where an anniversary falls. In the value constructors a fehlerhaft
 * input overrides everything else, and the arithmetic runs only on inputs that have a value.
 */
#include "rules/core/datums_arithmetik.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <stdexcept>

#include "rules/core/tvx_date.h"
#include "rules/core/tvx_rational_number.h"

namespace zelvarrules_52_0 {

namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

constexpr std::int64_t kMikrosProSekunde = 1000000;
constexpr std::int64_t kMikrosProMinute = 60 * kMikrosProSekunde;
constexpr std::int64_t kMikrosProStunde = 60 * kMikrosProMinute;
constexpr std::int64_t kMikrosProTag = 24 * kMikrosProStunde;

// Years of the calendar: whole-year and whole-month counts beyond its span always leave it,
// and are kept away from the calendar's own int arithmetic.
constexpr int kErstesJahr = 1400;
constexpr int kLetztesJahr = 9999;
// 8600 years, both ends included; addiereEinheiten uses it as the largest count worth trying, or
// 103200 for months.
constexpr int kJahreImKalender = kLetztesJahr - kErstesJahr + 1;

// Years and months have no fixed length and would fall into the default here, so callers must
// branch them off first.
std::int64_t mikrosJeEinheit(int einheit) {
  switch (einheit) {
    case TAG:
      return kMikrosProTag;
    case STUNDE:
      return kMikrosProStunde;
    case MINUTE:
      return kMikrosProMinute;
    default:
      return kMikrosProSekunde;
  }
}

const ptime& epoche() {
  static const ptime kEpoche(date(1970, 1, 1));
  return kEpoche;
}

std::int64_t mikrosSeitEpoche(const ptime& t) { return (t - epoche()).total_microseconds(); }

// The product needs 128 bits: 2147483647 days are about 1.9e20 microseconds, while 64 bits end
// near 9.2e18. The range check comes before the cast back, so the cast cannot overflow.
ptime addiereMikros(const ptime& t, int n, std::int64_t mikrosJeSchritt) {
  using Int128 = boost::multiprecision::int128_t;
  static const std::int64_t kAnfang = mikrosSeitEpoche(ptime(date(kErstesJahr, 1, 1)));
  // The last microsecond of 31 December 9999, so every time on that day is still a valid result.
  static const std::int64_t kEnde =
      mikrosSeitEpoche(ptime(date(kLetztesJahr, 12, 31))) + kMikrosProTag - 1;
  const Int128 ziel = Int128(mikrosSeitEpoche(t)) + Int128(n) * mikrosJeSchritt;
  if (ziel < kAnfang || ziel > kEnde) return ptime(boost::posix_time::not_a_date_time);
  return epoche() + boost::posix_time::microseconds(static_cast<std::int64_t>(ziel));
}

ptime addiereMonate(const ptime& t, int monate) {
  const date basis = t.date();
  // Boost moves a month's last day to the target month's last day: 30 April plus one month gives
  // 31 May, which the loop takes back to 30 May. A shorter target month is already clipped, so the
  // loop does nothing.
  date ziel = basis + boost::gregorian::months(monate);
  // The calendar keeps the end of a month; months keep the day of the base date instead.
  while (ziel.day() > basis.day()) ziel -= boost::gregorian::days(1);
  return ptime(ziel, t.time_of_day());
}

RationalNumber ungueltig() { return RationalNumber(0, 0); }

// The difference in year numbers is one too many while the anniversary in q's year is still ahead:
// 15 June 1980 to 14 June 2018 gives 38, then 37.
std::int64_t ganzeJahre(const ptime& p, const ptime& q) {
  if (q < p) return -ganzeJahre(q, p);
  const int y = q.date().year() - p.date().year();
  const ptime jahrestag = addiereEinheiten(p, y, JAHR);
  return q < jahrestag ? y - 1 : y;
}

std::int64_t ganzeMonate(const ptime& p, const ptime& q) {
  if (q < p) return -ganzeMonate(q, p);
  // Starting at the whole years keeps the loop short. This first step never lies after q, because
  // 12 months never reach further than one year by the rules of addiereEinheiten.
  std::int64_t a = 12 * ganzeJahre(p, q);
  ptime r;
  // A step beyond the calendar's end has no value and ends the count like any later date.
  do {
    r = addiereEinheiten(p, static_cast<int>(a), MONAT);
    ++a;
  } while (!r.is_not_a_date_time() && q >= r);
  // The loop ends one step past q and has incremented once more. From 31 January 2016 to 30 March
  // 2018, steps 24 and 25 fit, 26 does not, a is 27 and the result 25.
  return a - 2;
}

}  // namespace

ptime addiereEinheiten(const ptime& t, int n, int einheit) {
  if (t.is_special()) return t;
  if (einheit != JAHR && einheit != MONAT) return addiereMikros(t, n, mikrosJeEinheit(einheit));
  const int grenze = einheit == JAHR ? kJahreImKalender : 12 * kJahreImKalender;
  // Must come before the Boost calls, and also keeps the multiplication of years into months
  // within int.
  if (n > grenze || n < -grenze) return ptime(boost::posix_time::not_a_date_time);
  try {
    if (einheit == JAHR) {
      const date ziel = t.date() + boost::gregorian::years(n);
      return ptime(ziel, t.time_of_day());
    }
    return addiereMonate(t, n);
  } catch (const std::out_of_range&) {
    // The calendar's year, month and day range errors: the sum has no date.
    return ptime(boost::posix_time::not_a_date_time);
  }
}

RationalNumber ganzeEinheitenZwischen(const ptime& p, const ptime& q, int einheit) {
  if (p.is_special() || q.is_special()) return ungueltig();
  switch (einheit) {
    case JAHR:
      return RationalNumber(ganzeJahre(p, q));
    case MONAT:
      return RationalNumber(ganzeMonate(p, q));
    default:
      // Integer division drops the fraction on both sides of zero: minus 36 hours are minus 1 day.
      return RationalNumber((q - p).total_microseconds() / mikrosJeEinheit(einheit));
  }
}

TVXDate::TVXDate(const TVXDate& basis, const TVXRationalNumber& anzahl, int einheit)
    : zeitpunkt_(boost::posix_time::not_a_date_time), leer_(false), fehlerhaft_(false) {
  if (basis.isFehlerhaft() || anzahl.isFehlerhaft()) {
    *this = FEHLERHAFT;
    return;
  }
  // Set before the early returns, so a result without a value still carries the doubt of its
  // inputs.
  leer_ = basis.isLeer() || anzahl.getLeer() || anzahl.getUnsicher();
  if (!basis.hasWert() || anzahl.getWert().isWertUngueltig()) return;
  // The fraction of the count is dropped: -1,9 days move the date back by one day.
  const std::int64_t n = anzahl.getWert().ganzzahl();
  // A count beyond 32 bits leaves the calendar in every unit.
  if (n < INT32_MIN || n > INT32_MAX) return;
  zeitpunkt_ = addiereEinheiten(basis.getZeitpunkt(), static_cast<int>(n), einheit);
}

TVXRationalNumber::TVXRationalNumber(const TVXDate& von, const TVXDate& bis, int einheit)
    : wert_(), fehlerhaft_(false), leer_(false), unsicher_(false), keinWert_(false) {
  if (von.isFehlerhaft() || bis.isFehlerhaft()) {
    *this = FEHLERHAFT;
    return;
  }
  // When a date has no value the count stays at the default 0 and is not marked invalid; only the
  // flags can show the gap.
  if (von.hasWert() && bis.hasWert()) {
    wert_ = ganzeEinheitenZwischen(von.getZeitpunkt(), bis.getZeitpunkt(), einheit);
  }
  leer_ = unsicher_ = von.isLeer() || bis.isLeer();
}

TVXRationalNumber::TVXRationalNumber(const TVXDate& datum, int einheit)
    : wert_(),
      fehlerhaft_(false),
      leer_(datum.isLeer()),
      unsicher_(datum.isLeer()),
      keinWert_(false) {
  if (datum.isFehlerhaft()) {
    *this = FEHLERHAFT;
    return;
  }
  if (!datum.hasWert()) return;
  const ptime& t = datum.getZeitpunkt();
  if (t.is_special()) {
    // +/- infinity has no calendar components.
    wert_ = ungueltig();
    return;
  }
  const time_duration tag = t.time_of_day();
  switch (einheit) {
    case JAHR:
      wert_ = RationalNumber(static_cast<int>(t.date().year()));
      break;
    case MONAT:
      wert_ = RationalNumber(static_cast<int>(t.date().month()));
      break;
    case TAG:
      wert_ = RationalNumber(static_cast<int>(t.date().day()));
      break;
    case STUNDE:
      wert_ = RationalNumber(static_cast<int>(tag.hours()));
      break;
    case MINUTE:
      wert_ = RationalNumber(static_cast<int>(tag.minutes()));
      break;
    default:
      wert_ = RationalNumber(static_cast<int>(tag.seconds()));
      break;
  }
}

}  // namespace zelvarrules_52_0
