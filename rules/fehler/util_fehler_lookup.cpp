/*
 * Fetches the keyed text from the base class and cuts it at its first colon by plain text
 * comparison; an exception from the base lookup passes through before the cut.
 */
#include "rules/fehler/util_fehler_lookup.h"

namespace zelvarrules_52_0 {
namespace {

constexpr char kFeldLabel[] = "Feld";
constexpr char kLeerraum[] = " \t\n\v\f\r";

}  // namespace

std::string UtilFehlerLookup::getFehlertext(const std::string& errorKey, int32_t fehlerId) const {
  return ohneFeldLabel(DefaultFehlerLookup::getFehlertext(errorKey, fehlerId));
}

std::string UtilFehlerLookup::ohneFeldLabel(const std::string& text) {
  // sizeof counts the terminating zero, so - 1 leaves 4 characters. compare stops at the end of a
  // shorter text, so "Fel" counts as different and comes back whole.
  if (text.compare(0, sizeof kFeldLabel - 1, kFeldLabel) != 0) {
    return text;
  }
  const std::string::size_type doppelpunkt = text.find(':');
  if (doppelpunkt == std::string::npos) {
    return text;
  }
  const std::string::size_type anfang = text.find_first_not_of(kLeerraum, doppelpunkt + 1);
  return anfang == std::string::npos ? std::string() : text.substr(anfang);
}

}  // namespace zelvarrules_52_0
