// DatumsOptionen is the date part of the evaluated presentation options: the separator of
// date components and of date ranges, the order of year, month and day, whether leading
// zeros of day and month are optional, and the assessment year that completes dates whose
// pattern has no year. The constructor reads and validates the options of a
// DarstellungsInformation and throws UngueltigeDarstellungsInformationException for invalid
// values; afterwards the object is immutable.
// Plain value: copy freely, share read-only across threads.
#pragma once

#include <string>
#include <vector>

#include "rules/format/datum_mit_muster.h"

namespace zelvarrules_52_0 {

class DarstellungsInformation;

class DatumsOptionen {
 public:
  DatumsOptionen(const DarstellungsInformation& information, int vzJahr);

  // "null" when the option is absent.
  const std::string& datumTrenner() const { return datumTrenner_; }
  const std::string& datumBereichTrenner() const { return datumBereichTrenner_; }
  // The components in presentation order; empty when no order is given.
  const std::vector<DatumsBestandteil>& reihenfolge() const { return reihenfolge_; }
  bool nullenOptional() const { return nullenOptional_; }
  int vzJahr() const { return vzJahr_; }

  // The presentation pattern of an internal pattern.
  std::string darstellungsMuster(const std::string& internesMuster) const;
  // "DatumBereichTrenner" when given, else the internal separator.
  std::string bereichTrenner(const std::string& internerTrenner) const;
  // Dates of the pattern may end with the separator ('24.12.'): the separator is ".", the
  // pattern has day and month but no year, and the order starts with the day or ends with
  // the month.
  bool erlaubtSchlusspunkt(const std::string& muster) const;

  // One date between internal and presentation form; a partially known date keeps its
  // unknown parts. The value is expected to fit its pattern.
  std::string zuDarstellung(const std::string& wert, const std::string& internesMuster,
                            bool teilbekannt) const;
  std::string vonDarstellung(const std::string& wert, const std::string& internesMuster,
                             bool teilbekannt) const;
  // A date range; a range without year that wraps takes its years by bereichsModus.
  std::string zuDarstellungBereich(const std::string& wert, const std::string& internesMuster,
                                   const std::string& internerTrenner, int bereichsModus) const;
  std::string vonDarstellungBereich(const std::string& wert, const std::string& internesMuster,
                                    const std::string& internerTrenner, int bereichsModus) const;

  // Lengths in bytes of dates and ranges in presentation form.
  int minLaengeDatum(const std::string& internesMuster) const;
  int maxLaengeDatum(const std::string& internesMuster) const;
  int minLaengeBereich(const std::string& internesMuster, const std::string& internerTrenner) const;
  int maxLaengeBereich(const std::string& internesMuster, const std::string& internerTrenner) const;

 private:
  void pruefe(const std::string& nullenOptionalText) const;
  // The value read with pattern von and written with pattern nach.
  std::string konvertiere(const std::string& wert, const std::string& von, const std::string& nach,
                          bool teilbekannt, int jahr) const;

  std::string datumTrenner_;
  std::string datumBereichTrenner_;
  std::vector<DatumsBestandteil> reihenfolge_;
  bool nullenOptional_;
  int vzJahr_;
};

}  // namespace zelvarrules_52_0
