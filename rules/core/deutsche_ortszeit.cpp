#include "rules/core/deutsche_ortszeit.h"

#include <boost/date_time/local_time/local_time.hpp>
#include <ctime>
#include <stdexcept>

#include "platform/clock.h"

namespace zelvarrules_52_0 {

const char* const kDeutscheZeitzone = "CET+01CEST+01,M3.5.0/02:00,M10.5.0/03:00";

namespace {

const boost::local_time::time_zone_ptr& utcZone() {
  static const boost::local_time::time_zone_ptr zone(new boost::local_time::posix_time_zone("UTC"));
  return zone;
}

const boost::local_time::time_zone_ptr& deutscheZone() {
  static const boost::local_time::time_zone_ptr zone(
      new boost::local_time::posix_time_zone(kDeutscheZeitzone));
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
