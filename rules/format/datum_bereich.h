// Date ranges: two dates joined by a separator in one field text. teileBereich splits the
// text, jahreFuerBereich decides the years of a range given without year (a range that wraps
// around the turn of the year), splitDatumBereich prepares both halves for reading, and
// DatumBereich is the range of two time points that the range built-ins test for overlaps.
// Plain values and functions; any thread.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <string>
#include <utility>
#include <vector>

#include "rules/format/datum_mit_muster.h"

namespace zelvarrules_52_0 {

class ValidationLogger;

// With a separator: the texts before and after its first occurrence (both the whole text
// when it does not occur); without: the first half (rounded down) and the rest.
std::pair<std::string, std::string> teileBereich(const std::string& text,
                                                 const std::string& trenner);

// Both years jahr; when the range wraps (the end, completed and read strictly, lies before
// the start), bereichsModus 2 makes the first year jahr - 1 and 1 the second jahr + 1.
std::pair<int, int> jahreFuerBereich(const std::string& muster, const std::string& a,
                                     const std::string& b, int bereichsModus, int jahr,
                                     bool schlusspunktErlaubt);

// The two halves of the text with the pattern, each completed with its own year.
std::pair<DatumMitMuster, DatumMitMuster> splitDatumBereich(const std::string& text,
                                                            const std::string& trenner,
                                                            const std::string& muster,
                                                            bool schlusspunktErlaubt, int jahr,
                                                            int bereichsModus);

class DatumBereich {
 public:
  // Raises std::runtime_error when start or ende has no value. The logger is borrowed (may be
  // null) and must outlive the range.
  DatumBereich(const boost::posix_time::ptime& start, const boost::posix_time::ptime& ende,
               ValidationLogger* logger);

  const boost::posix_time::ptime& getStart() const { return start_; }
  const boost::posix_time::ptime& getEnde() const { return ende_; }
  ValidationLogger* getLogger() const { return logger_; }

  // The start is not after the end.
  bool istGueltig() const;
  // Both valid and neither ends before the other starts.
  bool ueberschneidet(const DatumBereich& andere) const;
  // Overlaps any range of the list.
  bool ueberschneidetEinen(const std::vector<DatumBereich>& liste) const;

 private:
  boost::posix_time::ptime start_;
  boost::posix_time::ptime ende_;
  ValidationLogger* logger_;
};

}  // namespace zelvarrules_52_0
