// DarstellungsOptionen is a caller's DarstellungsInformation evaluated for one use: the
// decimal separator in effect, the display texts of yes and no, the two conversion switches
// and the date options (DatumsOptionen). The constructor validates every option and throws
// UngueltigeDarstellungsInformationException for the first invalid one; afterwards the object
// is immutable. The date operations that are "gated" return their input unchanged when the
// information holds no entry at all.
// Built per use and owned by its creator; an object may be read from several threads.
#pragma once

#include <string>

#include "rules/format/darstellungs_information.h"
#include "rules/format/datums_optionen.h"

namespace zelvarrules_52_0 {

class DarstellungsOptionen {
 public:
  // standardDezimalTrenner is the data kind's separator, vzJahr its assessment year (2000 for
  // data kinds that are not period-based).
  DarstellungsOptionen(char standardDezimalTrenner, const DarstellungsInformation& information,
                       int vzJahr);

  bool konvertiereSteuernummer() const { return konvertiereSteuernummer_; }
  bool konvertiereEnumerationen() const { return konvertiereEnumerationen_; }
  bool dezimalTrennerGesetzt() const { return dezimalTrennerGesetzt_; }
  char dezimalTrenner() const { return dezimalTrenner_; }
  char standardDezimalTrenner() const { return standardDezimalTrenner_; }
  bool istDezimalKomma() const { return dezimalTrenner_ != '.'; }
  // "null" when not set.
  const std::string& wertWahr() const { return wertWahr_; }
  const std::string& wertFalsch() const { return wertFalsch_; }
  // The held information's value (empty qualifier); "null" when absent.
  std::string getInfo(const std::string& key) const { return information_.get(key); }
  const DatumsOptionen& datumsOptionen() const { return datumsOptionen_; }

  // The separator as a piece of a regular expression: index 0 the escaped point, 1 the comma.
  static std::string dezimalTrennerMuster(int index);

  // Date operations, delegated to the date options. Gated: the presentation pattern and the
  // four conversions.
  std::string darstellungsMuster(const std::string& internesMuster) const;
  std::string zuDarstellung(const std::string& wert, const std::string& internesMuster,
                            bool teilbekannt) const;
  std::string vonDarstellung(const std::string& wert, const std::string& internesMuster,
                             bool teilbekannt) const;
  std::string zuDarstellungBereich(const std::string& wert, const std::string& internesMuster,
                                   const std::string& internerTrenner, int bereichsModus) const;
  std::string vonDarstellungBereich(const std::string& wert, const std::string& internesMuster,
                                    const std::string& internerTrenner, int bereichsModus) const;
  std::string bereichTrenner(const std::string& internerTrenner) const {
    return datumsOptionen_.bereichTrenner(internerTrenner);
  }
  bool erlaubtSchlusspunkt(const std::string& muster) const {
    return datumsOptionen_.erlaubtSchlusspunkt(muster);
  }
  // Lengths in bytes in presentation form (not gated).
  int minLaengeDatum(const std::string& internesMuster) const {
    return datumsOptionen_.minLaengeDatum(internesMuster);
  }
  int maxLaengeDatum(const std::string& internesMuster) const {
    return datumsOptionen_.maxLaengeDatum(internesMuster);
  }
  int minLaengeBereich(const std::string& internesMuster,
                       const std::string& internerTrenner) const {
    return datumsOptionen_.minLaengeBereich(internesMuster, internerTrenner);
  }
  int maxLaengeBereich(const std::string& internesMuster,
                       const std::string& internerTrenner) const {
    return datumsOptionen_.maxLaengeBereich(internesMuster, internerTrenner);
  }

 private:
  bool ohneAngaben() const { return information_ == DarstellungsInformation(); }

  DarstellungsInformation information_;
  DatumsOptionen datumsOptionen_;
  bool konvertiereSteuernummer_;
  bool konvertiereEnumerationen_;
  bool dezimalTrennerGesetzt_;
  std::string wertWahr_;
  std::string wertFalsch_;
  char standardDezimalTrenner_;
  char dezimalTrenner_;
};

}  // namespace zelvarrules_52_0
