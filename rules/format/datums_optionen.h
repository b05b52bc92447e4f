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

namespace zelvarrules_52_0 {

class DarstellungsInformation;

class DatumsOptionen {
 public:
  DatumsOptionen(const DarstellungsInformation& information, int vzJahr);

  // "null" when the option is absent.
  const std::string& datumTrenner() const { return datumTrenner_; }
  const std::string& datumBereichTrenner() const { return datumBereichTrenner_; }
  // The pattern letters 'y', 'M' and 'd' in presentation order; empty when no order is given.
  const std::vector<char>& reihenfolge() const { return reihenfolge_; }
  bool nullenOptional() const { return nullenOptional_; }
  int vzJahr() const { return vzJahr_; }

  // The presentation pattern of an internal pattern.
  std::string darstellungsMuster(const std::string& internesMuster) const;

 private:
  void pruefe(const std::string& nullenOptionalText) const;

  std::string datumTrenner_;
  std::string datumBereichTrenner_;
  std::vector<char> reihenfolge_;
  bool nullenOptional_;
  int vzJahr_;
};

}  // namespace zelvarrules_52_0
