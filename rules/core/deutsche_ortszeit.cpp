#include "rules/core/deutsche_ortszeit.h"

#include <boost/date_time/local_time/local_time.hpp>
#include <ctime>
#include <stdexcept>

#include "platform/clock.h"

namespace zelvarrules_52_0 {

namespace {

namespace lt = boost::local_time;

const lt::time_zone_ptr& utcZone() {
  static const lt::time_zone_ptr zone(new lt::custom_time_zone(
      lt::time_zone_names("UTC", "UTC", "", ""), boost::posix_time::hours(0),
      lt::dst_adjustment_offsets(boost::posix_time::hours(0), boost::posix_time::hours(0),
                                 boost::posix_time::hours(0)),
      boost::shared_ptr<lt::dst_calc_rule>()));
  return zone;
}

// The legal time of Germany: CET one hour ahead of UTC, CEST one hour more from the last
// Sunday of March 02:00 to the last Sunday of October 03:00 local time. Built from its parts
// (the rule "CET+01CEST+01,M3.5.0/02:00,M10.5.0/03:00" spelt out) rather than parsed from the
// text, which costs more than every later conversion of a check.
const lt::time_zone_ptr& deutscheZone() {
  using boost::gregorian::nth_day_of_the_week_in_month;
  static const lt::time_zone_ptr zone(new lt::custom_time_zone(
      lt::time_zone_names("CET", "CET", "CEST", "CEST"), boost::posix_time::hours(1),
      lt::dst_adjustment_offsets(boost::posix_time::hours(1), boost::posix_time::hours(2),
                                 boost::posix_time::hours(3)),
      boost::shared_ptr<lt::dst_calc_rule>(new lt::nth_kday_dst_rule(
          nth_day_of_the_week_in_month(nth_day_of_the_week_in_month::fifth,
                                       boost::date_time::Sunday, boost::gregorian::Mar),
          nth_day_of_the_week_in_month(nth_day_of_the_week_in_month::fifth,
                                       boost::date_time::Sunday, boost::gregorian::Oct)))));
  return zone;
}

}  // namespace

boost::posix_time::ptime zuDeutscherOrtszeit(const boost::posix_time::ptime& utc) {
  if (utc.is_special()) return utc;
  const boost::local_time::local_date_time inUtc(utc, utcZone());
  return inUtc.local_time_in(deutscheZone()).local_time();
}

boost::gregorian::date getDatumInDeutscherOrtszeit(const boost::posix_time::ptime& utc) {
  return zuDeutscherOrtszeit(utc).date();
}

boost::posix_time::ptime getAktuelleZeit() {
  const std::time_t now = static_cast<std::time_t>(ivra::platform::currentTimeSeconds());
  std::tm parts{};
  if (gmtime_r(&now, &parts) == nullptr) {
    throw std::runtime_error("could not convert calendar time to UTC time");
  }
  const boost::posix_time::ptime utc(
      boost::gregorian::date(static_cast<unsigned short>(parts.tm_year + 1900),
                             static_cast<unsigned short>(parts.tm_mon + 1),
                             static_cast<unsigned short>(parts.tm_mday)),
      boost::posix_time::time_duration(parts.tm_hour, parts.tm_min, parts.tm_sec));
  return zuDeutscherOrtszeit(utc);
}

boost::gregorian::date getAktuellesDatum() { return getAktuelleZeit().date(); }

}  // namespace zelvarrules_52_0
