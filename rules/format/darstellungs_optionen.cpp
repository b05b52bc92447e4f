/*
 * Evaluates the option texts once, in the constructor, so that later calls only read finished
 * members. Date work is passed on to the DatumsOptionen member. The pattern and the four
 * conversions first ask ohneAngaben() and hand back their input when the caller supplied nothing.
 */
#include "rules/format/darstellungs_optionen.h"

#include "rules/format/ungueltige_darstellungs_information_exception.h"

namespace zelvarrules_52_0 {

// The date options are built from the member copy, so information_ must stay declared before
// datumsOptionen_. Their errors therefore surface before one about the decimal separator.
DarstellungsOptionen::DarstellungsOptionen(char standardDezimalTrenner,
                                           const DarstellungsInformation& information, int vzJahr)
    : information_(information),
      datumsOptionen_(information_, vzJahr),
      konvertiereSteuernummer_(false),
      konvertiereEnumerationen_(false),
      dezimalTrennerGesetzt_(false),
      standardDezimalTrenner_(standardDezimalTrenner),
      dezimalTrenner_(standardDezimalTrenner) {
  const std::string trenner = information_.get("DezimalTrenner");
  // An entry whose text is "null" counts as not set and leaves the data kind's separator in
  // effect.
  if (trenner != "null") {
    // An empty text is refused here too, which guarantees that trenner[0] below is a point or a
    // comma.
    if (trenner != "." && trenner != ",") {
      throw UngueltigeDarstellungsInformationException("Ungueltiger Dezimaltrenner '" + trenner +
                                                       "' in Darstellungsinformation.");
    }
    dezimalTrenner_ = trenner[0];
    dezimalTrennerGesetzt_ = true;
  }
  wertWahr_ = information_.get("WertWahr");
  wertFalsch_ = information_.get("WertFalsch");
  // Only the exact text "j" switches a conversion on; "n", "J" or an absent entry leave it off
  // without an error.
  konvertiereSteuernummer_ = information_.get("KonvertiereSteuernummer") == "j";
  konvertiereEnumerationen_ = information_.get("KonvertiereEnumerationen") == "j";
}

std::string DarstellungsOptionen::dezimalTrennerMuster(int index) {
  // A bare point would match any character in a regular expression. Each index other than 0 gives
  // the comma.
  return index == 0 ? "\\." : ",";
}

std::string DarstellungsOptionen::darstellungsMuster(const std::string& internesMuster) const {
  // One unrelated entry, even one with a qualifier, is enough to pass this gate; the date options
  // then decide whether the pattern changes.
  return ohneAngaben() ? internesMuster : datumsOptionen_.darstellungsMuster(internesMuster);
}

std::string DarstellungsOptionen::zuDarstellung(const std::string& wert,
                                                const std::string& internesMuster,
                                                bool teilbekannt) const {
  // Without entries the value is not parsed, so text that is no date comes back as it is.
  return ohneAngaben() ? wert : datumsOptionen_.zuDarstellung(wert, internesMuster, teilbekannt);
}

std::string DarstellungsOptionen::vonDarstellung(const std::string& wert,
                                                 const std::string& internesMuster,
                                                 bool teilbekannt) const {
  return ohneAngaben() ? wert : datumsOptionen_.vonDarstellung(wert, internesMuster, teilbekannt);
}

std::string DarstellungsOptionen::zuDarstellungBereich(const std::string& wert,
                                                       const std::string& internesMuster,
                                                       const std::string& internerTrenner,
                                                       int bereichsModus) const {
  return ohneAngaben() ? wert
                       : datumsOptionen_.zuDarstellungBereich(wert, internesMuster, internerTrenner,
                                                              bereichsModus);
}

std::string DarstellungsOptionen::vonDarstellungBereich(const std::string& wert,
                                                        const std::string& internesMuster,
                                                        const std::string& internerTrenner,
                                                        int bereichsModus) const {
  return ohneAngaben() ? wert
                       : datumsOptionen_.vonDarstellungBereich(wert, internesMuster,
                                                               internerTrenner, bereichsModus);
}

}  // namespace zelvarrules_52_0
