/*
 * Answers questions about date patterns and the calendar: which separator a pattern uses, how it
 * looks with or without leading zeros, how long a month is and whether a value fits its pattern.
 * The validity check combines the others, reading digits at the pattern's positions, widening a
 * two-digit year and comparing the day with the month's length. Only the current year comes from
 * outside the arguments.
 */
#include "rules/format/datum_muster.h"

#include <boost/date_time/gregorian/greg_month.hpp>

#include "rules/core/deutsche_ortszeit.h"
#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

namespace {

// The number of the given width at pos, or -1 when it is not all digits.
int zahlAn(const std::string& wert, std::string::size_type pos, std::string::size_type breite) {
  int zahl = 0;
  // There is no bounds check; the caller has made sure that value and pattern are equally long.
  for (std::string::size_type i = pos; i < pos + breite; ++i) {
    const char c = wert[i];
    if (c < '0' || c > '9') return -1;
    zahl = zahl * 10 + (c - '0');
  }
  return zahl;
}

bool enthaelt(const std::string& text, char c) { return text.find(c) != std::string::npos; }

}  // namespace

std::string trennerVonMuster(const std::string& muster) {
  for (char c : muster) {
    // Any other character counts as separator, so "HH:mm" yields "H" and not ":".
    if (c != 'M' && c != 'd' && c != 'y') return std::string(1, c);
  }
  return "";
}

bool enthaeltTagMonatOhneJahr(const std::string& muster) {
  return enthaelt(muster, 'd') && enthaelt(muster, 'M') && !enthaelt(muster, 'y');
}

std::string monatsMuster(bool optionaleNullen) { return optionaleNullen ? "M" : "MM"; }

std::string tagesMuster(bool optionaleNullen) { return optionaleNullen ? "d" : "dd"; }

std::string mitOptionalenNullen(const std::string& muster) {
  return replaceAll(replaceAll(muster, "dd", "d"), "MM", "M");
}

std::string mitNullen(const std::string& muster) {
  std::string ergebnis = muster;
  // Doubles only when no "dd" is there yet, as "dd" would otherwise become "dddd"; the month
  // follows the same rule.
  if (ergebnis.find("dd") == std::string::npos) ergebnis = replaceAll(ergebnis, "d", "dd");
  if (ergebnis.find("MM") == std::string::npos) ergebnis = replaceAll(ergebnis, "M", "MM");
  return ergebnis;
}

bool istSchaltjahr(int jahr) { return jahr % 400 == 0 || (jahr % 4 == 0 && jahr % 100 != 0); }

int tageImMonat(int monat, int jahr) {
  static const int kTage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Also keeps the table index below within 0 to 11.
  if (monat < 1 || monat > 12) throw boost::gregorian::bad_month();
  if (monat == 2 && istSchaltjahr(jahr)) return 29;
  return kTage[monat - 1];
}

bool isGueltigesDatum(const std::string& wert, const std::string& muster) {
  if (wert.size() != muster.size()) return false;
  const auto posTag = muster.find("dd");
  const auto posMonat = muster.find("MM");
  // The long form is tried first because "yy" would also match inside "yyyy".
  auto posJahr = muster.find("yyyy");
  std::string::size_type breiteJahr = 4;
  if (posJahr == std::string::npos) {
    posJahr = muster.find("yy");
    breiteJahr = 2;
  }
  const bool hatTag = posTag != std::string::npos;
  const bool hatMonat = posMonat != std::string::npos;
  const bool hatJahr = posJahr != std::string::npos;
  if (!hatTag && !hatMonat && !hatJahr) return false;

  const int tag = hatTag ? zahlAn(wert, posTag, 2) : 0;
  const int monat = hatMonat ? zahlAn(wert, posMonat, 2) : 0;
  int jahr = hatJahr ? zahlAn(wert, posJahr, breiteJahr) : 0;
  if (tag < 0 || monat < 0 || jahr < 0) return false;
  if (hatJahr && breiteJahr == 2) jahr = vierstelligesJahr(jahr);

  if (hatMonat && (monat < 1 || monat > 12)) return false;
  // Month or year may stand without a day, but a day needs a month to be checked against.
  if (!hatTag) return true;
  if (!hatMonat) return false;
  // Without a year February has 28 days.
  const int laenge = hatJahr ? tageImMonat(monat, jahr) : tageImMonat(monat, 1900);
  return tag >= 1 && tag <= laenge;
}

int vierstelligesJahr(int zweistelligesJahr) {
  const int aktuell = aktuellesJahr();
  int jahr = zweistelligesJahr + (aktuell / 100) * 100;
  // Keeps the result from lying in the future: if the current year were 2024, 24 would give 2024
  // and 25 would give 1925.
  if (jahr > aktuell) jahr -= 100;
  return jahr;
}

int aktuellesJahr() { return static_cast<int>(getAktuellesDatum().year()); }

}  // namespace zelvarrules_52_0
