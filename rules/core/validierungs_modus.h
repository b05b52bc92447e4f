// ValidierungsModus is the caller's validation mode: which rules run after the formal check,
// the presentation options, the tax-number definition data for the field-type checks and the
// reference time of the run. The caller owns it; a run copies it.
// Plain value: copy freely, share read-only across threads.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "rules/format/darstellungs_information.h"

namespace zelvarrules_52_0 {

class IDefdatenSteuernummer;

class ValidierungsModus {
 public:
  // No definition data, empty presentation options, formalePruefungsart 2, regelart 3 and
  // the current German local time as reference time.
  ValidierungsModus();
  virtual ~ValidierungsModus() = default;
  ValidierungsModus(const ValidierungsModus&) = default;
  ValidierungsModus& operator=(const ValidierungsModus&) = default;

  int getRegelart() const { return regelart; }
  int getFormalePruefungsart() const { return formalePruefungsart; }
  const boost::posix_time::ptime& getBezugszeit() const { return bezugszeit; }
  const DarstellungsInformation& getDarstellungsInformation() const {
    return darstellungsInformation;
  }
  const IDefdatenSteuernummer* getDefdatenSteuernummer() const { return defdatenSteuernummer; }

  // Borrowed, may be null: handed on to the predefined field-type checks.
  const IDefdatenSteuernummer* defdatenSteuernummer = nullptr;
  DarstellungsInformation darstellungsInformation;
  // 0 only the formal check; 1 the rules run only while the sink holds no more errors than
  // the formal check's "testIDNummer" findings; any other value: the rules always run.
  int formalePruefungsart = 2;
  // Rule groups: 0 without the period rules, 1 only the period rules, 2 none, 3 all.
  int regelart = 3;
  // Reference time of the run (German local time).
  boost::posix_time::ptime bezugszeit;
};

}  // namespace zelvarrules_52_0
