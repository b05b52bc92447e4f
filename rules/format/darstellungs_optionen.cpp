#include "rules/format/darstellungs_optionen.h"

#include "rules/core/string_utils.h"
#include "rules/format/ungueltige_darstellungs_information_exception.h"

namespace zelvarrules_52_0 {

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
  if (trenner != "null") {
    if (trenner != "." && trenner != ",") {
      throw UngueltigeDarstellungsInformationException("Ungueltiger Dezimaltrenner '" + trenner +
                                                       "' in Darstellungsinformation.");
    }
    dezimalTrenner_ = trenner[0];
    dezimalTrennerGesetzt_ = true;
  }
  wertWahr_ = information_.get("WertWahr");
  wertFalsch_ = information_.get("WertFalsch");
  konvertiereSteuernummer_ = information_.get("KonvertiereSteuernummer") == "j";
  konvertiereEnumerationen_ = information_.get("KonvertiereEnumerationen") == "j";
}

std::string DarstellungsOptionen::dezimalTrennerMuster(int index) {
  return index == 0 ? "\\." : ",";
}

std::string DarstellungsOptionen::darstellungsMuster(const std::string& internesMuster) const {
  if (ohneAngaben()) return internesMuster;
  return datumsOptionen_.darstellungsMuster(internesMuster);
}

std::string DarstellungsOptionen::bereichTrenner(const std::string& internerTrenner) const {
  const std::string& trenner = datumsOptionen_.datumBereichTrenner();
  return trenner == "null" ? internerTrenner : trenner;
}

int DarstellungsOptionen::minLaengeDatum(const std::string& internesMuster) const {
  return static_cast<int>(
      replaceAll(datumsOptionen_.darstellungsMuster(internesMuster), "'", "").size());
}

}  // namespace zelvarrules_52_0
