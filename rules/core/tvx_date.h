// TVXDate is the rule value of a date field: a time point (Boost posix time, microsecond
// ticks) with the flags leer and fehlerhaft. The time point not-a-date-time means the date has
// no value; +/- infinity keep their Boost meaning. Copyable value; the constants are
// immutable and may be read from any thread.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "rules/core/tvx_value.h"

namespace zelvarrules_52_0 {

class TVXRationalNumber;

class TVXDate : public TVXValue {
 public:
  TVXDate(const boost::posix_time::ptime& zeitpunkt, bool leer, bool fehlerhaft);
  // basis plus anzahl units of the Zeiteinheit einheit (date arithmetic): fehlerhaft inputs
  // give FEHLERHAFT; leer when basis is leer or anzahl may differ from its value; no value
  // when basis has none, anzahl is invalid, or the result leaves the calendar's range.
  TVXDate(const TVXDate& basis, const TVXRationalNumber& anzahl, int einheit);
  TVXDate(const TVXDate&) = default;
  TVXDate& operator=(const TVXDate&) = default;

  bool isFehlerhaft() const override { return fehlerhaft_; }
  bool isLeer() const override { return leer_; }
  // The time point is not not-a-date-time.
  bool hasWert() const override { return !zeitpunkt_.is_not_a_date_time(); }

  const boost::posix_time::ptime& getZeitpunkt() const { return zeitpunkt_; }

  // The later (max) or earlier (min) time point; the one with a value when only one has;
  // FEHLERHAFT when either is fehlerhaft; leer when either is leer.
  static TVXDate max(const TVXDate& a, const TVXDate& b);
  static TVXDate min(const TVXDate& a, const TVXDate& b);
  // A copy with leer set (fehlerhaft kept).
  TVXDate alsLeer() const;

  // Not-a-date-time with fehlerhaft, with leer, and without flags.
  static const TVXDate FEHLERHAFT;
  static const TVXDate LEER;
  static const TVXDate OHNE_WERT;

 private:
  boost::posix_time::ptime zeitpunkt_;
  bool leer_;
  bool fehlerhaft_;
};

// All three fields equal.
bool operator==(const TVXDate& a, const TVXDate& b);
// For ordered sets: by time point (tick count), then leer, then fehlerhaft (false first).
bool operator<(const TVXDate& a, const TVXDate& b);

}  // namespace zelvarrules_52_0
