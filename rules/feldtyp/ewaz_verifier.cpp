/*
 * Checks file numbers in their internal digit form and converts them to and from the surface form,
 * which ends in "@" and a Land abbreviation. One row of kLaender per Land supplies office digits,
 * fifth digit, length, check procedure and surface pattern to both directions. The check stops at
 * the first failing step and returns its code. Conversion to the surface runs this check first;
 * conversion from the surface tests the pattern and the Land digits but not the check digit. The
 * check and both conversions need definition data and throw std::invalid_argument without them.
 */
#include "rules/feldtyp/ewaz_verifier.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "rules/core/pattern.h"
#include "rules/core/string_utils.h"
#include "rules/fehler/fehler_schluessel.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"
#include "rules/fehler/util_fehler_lookup.h"
#include "rules/feldtyp/defdaten_steuernummer.h"
#include "rules/feldtyp/steuernummer_verifier.h"

namespace zelvarrules_52_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

const char* const kOhneDefdaten = "Der Parameter IDefdatenSteuernummer ist nullptr.";
const char* const kUngueltigesAktenzeichen = "Sie haben ein ungültiges Aktenzeichen angegeben.";
const char* const kNurGueltigeKonvertieren = "Konvertiere nur gültige Aktenzeichen. ";
// The same four characters that '-' stands for in a pseudo-pattern. The two sets must agree, or a
// separator accepted by the pattern would stay among the digits.
const char* const kTrenner = " /.-";

// Pieces of the surface pseudo-patterns.
const char* const kMusterA = "ZZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZZ-ZZZ-9ZZ-ZZZZ-ZZZ-Z@BB";
const char* const kMusterNI = "ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZ-ZZZ-9ZZ-ZZZZ-ZZZ-Z@BB";
const char* const kMusterHE = "ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZ-ZZZ-7-ZZZZZ-ZZZZ-Z@BB";
const char* const kMusterD = "ZZ-ZZZ-ZZZZZ@BB";
const char* const kMusterNW = "ZZZ-ZZZ-Z-ZZZZZ-Z@BB";
const char* const kMusterBW =
    "ZZ-ZZZ-9-ZZZZZZ-ZZZ-Z@BB|ZZ-ZZZ-ZZZZ-ZZZ-ZZZ-Z@BB|ZZ-ZZZ-7-ZZZZZ-ZZZZ-Z@BB";

// The fields of a row depend on each other: laenge must equal the four office digits, the fifth
// digit and the surface digits after the office part. For NW that is 4 + 1 + 10 = 15.
struct EwLand {
  const char* kuerzel;
  int landNummer;
  int stellenFinanzamt;  // office digits in the surface form
  char fuenfteStelle;    // digit at the fifth position of the internal form
  std::size_t laenge;    // digits of the internal form
  int verfahren;         // check-digit procedure
  const char* muster;    // surface pseudo-pattern
};

// For procedures 0, 1, 2 and 4, laenge must also be the number of weights plus 2, for the check
// digit and the removed fifth digit: 17 + 2 = 19, and 13 + 2 = 15 for NW.
const EwLand kLaender[] = {
    {"BW", 28, 2, '4', 19, 1, kMusterBW}, {"BY", 9, 3, '4', 19, 0, kMusterA},
    {"BE", 11, 2, '0', 13, 3, kMusterD},  {"BB", 30, 3, '4', 19, 0, kMusterA},
    {"HB", 24, 2, '0', 13, 3, kMusterD},  {"HH", 22, 2, '0', 13, 3, kMusterD},
    {"HE", 26, 2, '4', 19, 1, kMusterHE}, {"MV", 40, 3, '4', 19, 0, kMusterA},
    {"NI", 23, 2, '4', 19, 2, kMusterNI}, {"NW", 5, 3, '5', 15, 4, kMusterNW},
    {"RP", 27, 3, '4', 19, 0, kMusterA},  {"SL", 10, 3, '4', 19, 0, kMusterA},
    {"SN", 32, 3, '4', 19, 0, kMusterA},  {"ST", 31, 3, '4', 19, 0, kMusterA},
    {"SH", 21, 2, '0', 13, 3, kMusterD},  {"TH", 41, 3, '4', 19, 0, kMusterA},
};

// Known office numbers (inclusive ranges), grouped by their first two digits.
struct Bereich {
  int von;
  int bis;
};

// A number outside these ranges is not refused yet: pruefe then asks the definition data through
// pruefeZahlenpaar.
const Bereich kBekannteFinanzaemter[] = {
    {1010, 1010}, {1055, 1055}, {1060, 1060}, {1100, 1114}, {1116, 1127}, {1129, 1137},
    {1139, 1190}, {1192, 1199}, {2171, 2192}, {2216, 2216}, {2313, 2323}, {2326, 2331},
    {2333, 2336}, {2338, 2338}, {2340, 2341}, {2343, 2361}, {2363, 2370}, {2375, 2376},
    {2378, 2379}, {2388, 2388}, {2457, 2457}, {2477, 2477}, {2601, 2647}, {2701, 2702},
    {2706, 2706}, {2708, 2710}, {2719, 2719}, {2722, 2724}, {2726, 2727}, {2729, 2732},
    {2735, 2735}, {2740, 2744}, {2801, 2801}, {2804, 2812}, {2814, 2816}, {2818, 2823},
    {2830, 2859}, {2861, 2865}, {2869, 2871}, {2874, 2874}, {2876, 2891}, {2899, 2899},
    {3046, 3046}, {3048, 3053}, {3056, 3057}, {3061, 3062}, {3064, 3065}, {3102, 3103},
    {3105, 3108}, {3110, 3110}, {3112, 3112}, {3114, 3119}, {3202, 3202}, {3204, 3204},
    {3207, 3210}, {3213, 3214}, {3217, 3218}, {3220, 3220}, {3222, 3224}, {3227, 3228},
    {3232, 3232}, {3236, 3239}, {4072, 4072}, {4075, 4075}, {4079, 4082}, {4084, 4084},
    {4086, 4087}, {4090, 4090}, {4151, 4151}, {4154, 4157}, {4159, 4159}, {4161, 4162},
    {4165, 4166}, {4171, 4171}, {5101, 5183}, {5201, 5283}, {5301, 5384}, {9102, 9115},
    {9117, 9117}, {9119, 9119}, {9121, 9121}, {9123, 9127}, {9131, 9132}, {9134, 9134},
    {9138, 9142}, {9151, 9154}, {9156, 9157}, {9159, 9159}, {9161, 9163}, {9168, 9171},
    {9201, 9208}, {9211, 9212}, {9216, 9218}, {9220, 9223}, {9227, 9231}, {9235, 9235},
    {9241, 9241}, {9244, 9244}, {9247, 9249}, {9252, 9252}, {9254, 9255}, {9257, 9259},
};

// Weights of the procedures on the reduced number (the internal form without its fifth
// digit); procedure 3 is the tax-number check.
const std::vector<int> kGewichte0 = {0, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
// A weight of 0 keeps a position out of the sum; here these are the first two digits, the Land
// number.
const std::vector<int> kGewichte1 = {0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
const std::vector<int> kGewichte2 = {0, 0, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7};
const std::vector<int> kGewichte4 = {0, 1, 2, 3, 4, 7, 8, 9, 2, 3, 4, 7, 8};

bool istBekanntesFinanzamt(int bufa) {
  for (const Bereich& b : kBekannteFinanzaemter) {
    if (bufa >= b.von && bufa <= b.bis) return true;
  }
  return false;
}

// The result points into kLaender and stays valid for the whole run; an unknown number gives
// nullptr.
const EwLand* landNachNummer(int nummer) {
  for (const EwLand& l : kLaender) {
    if (l.landNummer == nummer) return &l;
  }
  return nullptr;
}

const EwLand* landNachKuerzel(const std::string& kuerzel) {
  for (const EwLand& l : kLaender) {
    if (kuerzel == l.kuerzel) return &l;
  }
  return nullptr;
}

// Compiled surface patterns, in the order of kLaender.
const std::vector<Pattern>& oberflaechenmuster() {
  static const std::vector<Pattern> muster = [] {
    std::vector<Pattern> v;
    for (const EwLand& l : kLaender) v.emplace_back(EWAzVerifier::uebersetzePseudoMuster(l.muster));
    return v;
  }();
  return muster;
}

// The position in the table is the index of the pattern, so land must refer to an element of
// kLaender itself, not to a copy.
const Pattern& oberflaechenmusterVon(const EwLand& land) {
  return oberflaechenmuster()[static_cast<std::size_t>(&land - kLaender)];
}

// Admits 13 to 19 digits for all Länder together; pruefe compares the exact length with the row of
// the Land.
const Pattern& internesMuster() {
  static const Pattern muster("([0-9]{2})([0-9]{2})([045])[0-9]{8,14}");
  return muster;
}

const Pattern& steuernummerMuster() {
  static const Pattern muster("([0-9]{2})([0-9]{2})0[0-9]{8}");
  return muster;
}

// Land number of an internal value: one digit for values starting with 5 or 9, else the first
// two characters, read as the standard conversion reads them. False when no number leads.
bool leseLandNummer(const std::string& wert, int& nummer) {
  // "5101..." is read as 5 and "9102..." as 9, while "2801..." gives 28. An empty value leaves an
  // empty text, for which strtol finds no number.
  const std::string teil =
      (!wert.empty() && (wert[0] == '5' || wert[0] == '9')) ? wert.substr(0, 1) : wert.substr(0, 2);
  const char* anfang = teil.c_str();
  char* ende = nullptr;
  const long zahl = std::strtol(anfang, &ende, 10);
  if (ende == anfang) return false;
  nummer = static_cast<int>(zahl);
  return true;
}

// Expects digits only and at least five of them, which pruefe has ensured by its pattern. The
// fifth digit is taken out before weighting, and the last digit is the check digit, which has no
// weight.
bool pruefeReduziert(const std::string& wert, int verfahren) {
  const std::string reduziert = wert.substr(0, 4) + wert.substr(5);
  const std::vector<int>& gewichte = verfahren == 0   ? kGewichte0
                                     : verfahren == 1 ? kGewichte1
                                     : verfahren == 2 ? kGewichte2
                                                      : kGewichte4;
  // Keeps the loop within the number and makes sure that the last digit really is the one after
  // the weighted positions.
  if (reduziert.size() != gewichte.size() + 1) return false;
  int summe = 0;
  for (std::size_t i = 0; i < gewichte.size(); ++i) {
    int produkt = (reduziert[i] - '0') * gewichte[i];
    // Procedure 1 adds the digits of each product instead of the product itself: 7 * 2 = 14 counts
    // as 1 + 4 = 5.
    if (verfahren == 1) {
      int quersumme = 0;
      for (; produkt > 0; produkt /= 10) quersumme += produkt % 10;
      produkt = quersumme;
    }
    summe += produkt;
  }
  const int pruefziffer = reduziert.back() - '0';
  // Here the check digit fills the sum up to the next multiple of ten: 23 needs 7, and 20 needs 0
  // rather than 10. The other procedures take the last digit of the sum as it is, so 23 gives 3.
  if (verfahren == 1) return pruefziffer == (summe % 10 == 0 ? 0 : 10 - summe % 10);
  return pruefziffer == summe % 10;
}

// Called before the value is looked at, so a missing object raises an exception even for an empty
// or malformed value.
void verlangeDefdaten(const IDefdatenSteuernummer* defdaten) {
  if (defdaten == nullptr) throw std::invalid_argument(kOhneDefdaten);
}

}  // namespace

const EWAzVerifier& EWAzVerifier::instanz() {
  static const EWAzVerifier verifier;
  return verifier;
}

// Translates character by character: 'Z' becomes a digit, 'B' a capital letter and '-' an optional
// single separator, while digits, '@' and '|' stand for themselves. The alternatives around '|'
// are not grouped, so each must be a complete pattern with its own "@BB". Another character throws
// std::domain_error.
std::string EWAzVerifier::uebersetzePseudoMuster(const std::string& pseudo) {
  std::string ergebnis;
  for (char c : pseudo) {
    if (c == 'Z') {
      ergebnis += "\\d";
    } else if (c == 'B') {
      ergebnis += "[A-Z]";
    } else if (c == '-') {
      ergebnis += "[ \\/\\.-]{0,1}";
    } else if ((c >= '0' && c <= '9') || c == '@' || c == '|') {
      ergebnis += c;
    } else {
      throw std::domain_error(std::string("Unhandled character in pseudo-regex encountered: '") +
                              c + "'");
    }
  }
  return ergebnis;
}

int EWAzVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const {
  verlangeDefdaten(defdaten);
  int landNummer = 0;
  if (!leseLandNummer(wert, landNummer)) return Ids::kEWAzFormat;
  const EwLand* land = landNachNummer(landNummer);
  if (land == nullptr) return Ids::kEWAzFormat;
  PatternMatcher m(wert, internesMuster());
  // From here on the value consists of digits and has the length of its Land, which the fixed
  // positions and toInt calls below rely on.
  if (!m.matches() || wert.size() != land->laenge) return Ids::kEWAzFormat;

  const std::string kuerzel = land->kuerzel;
  // For SH the three digits after the fifth must lie between 001 and 898.
  if (kuerzel == "SH") {
    const int nummer = toInt(wert.substr(5, 3));
    if (nummer < 1 || nummer > 898) return Ids::kEWAzFormat;
  }
  // Index 8 is the single digit that stands alone between separators in the surface pattern of NW.
  if (kuerzel == "NW" && wert[8] != '1' && wert[8] != '3') return Ids::kEWAzFormat;

  const int bufa = toInt(wert.substr(0, 4));
  // The definition data are asked just for offices that the built-in table does not know; either
  // source is enough.
  if (!istBekanntesFinanzamt(bufa) && !defdaten->pruefeZahlenpaar(bufa, 0)) {
    return Ids::kEWAzFinanzamt;
  }
  // The pattern has already limited this digit to 0, 4 or 5; now it must be the one of the Land. A
  // 28 number with 0 here ends with this code, one with 7 was already a format error.
  if (wert[4] != land->fuenfteStelle) return Ids::kEWAzFuenfteStelle;

  // The thirteen digits are checked as a tax number. Whatever code that check returns on failure,
  // the caller sees kEWAzPruefziffer.
  if (land->verfahren == 3) {
    const int ergebnis = SteuernummerVerifier::instanz().pruefeVollstaendig(
        wert, defdaten, steuernummerMuster(), true);
    return ergebnis == Ids::kGueltig ? Ids::kGueltig : Ids::kEWAzPruefziffer;
  }
  return pruefeReduziert(wert, land->verfahren) ? Ids::kGueltig : Ids::kEWAzPruefziffer;
}

KonvertierErgebnis EWAzVerifier::konvertiereVonOberflaeche(
    const std::string& wert, const IDefdatenSteuernummer* defdaten) const {
  verlangeDefdaten(defdaten);
  // Each refusal returns the input unchanged together with the same text; an empty text in the
  // result marks success.
  const KonvertierErgebnis fehlschlag{wert, kUngueltigesAktenzeichen};
  const std::size_t at = wert.find('@');
  if (at == std::string::npos || at + 1 == wert.size()) return fehlschlag;
  const std::string kuerzel = wert.substr(at + 1);
  if (!defdaten->istLaenderkuerzelBekannt(kuerzel)) return fehlschlag;
  const EwLand* land = landNachKuerzel(kuerzel);
  if (land == nullptr) return fehlschlag;
  PatternMatcher m(wert, oberflaechenmusterVon(*land));
  if (!m.matches()) return fehlschlag;

  // The pattern has matched, so only digits remain once the separators are gone.
  const std::string ziffern = replaceChars(wert.substr(0, at), kTrenner, "");
  const std::size_t k = static_cast<std::size_t>(land->stellenFinanzamt);
  const std::string landText = intToString(land->landNummer);
  // The office number always gets four digits: the k from the surface, preceded by the first 4 - k
  // digits of the Land number. BW with "01" gives "28" + "01" = "2801", BB with "046" gives "3" +
  // "046" = "3046".
  const std::string bufa = landText.substr(0, 4 - k) + ziffern.substr(0, k);
  // With three office digits the second Land digit comes from the input. "146..." with BB would
  // give "3146", which belongs to Land 31, and is refused.
  if (bufa.compare(0, landText.size(), landText) != 0) return fehlschlag;
  return {bufa + land->fuenfteStelle + ziffern.substr(k), ""};
}

KonvertierErgebnis EWAzVerifier::konvertiereZuOberflaeche(
    const std::string& wert, const IDefdatenSteuernummer* defdaten) const {
  verlangeDefdaten(defdaten);
  const int fehlerId = pruefe(wert, defdaten);
  const std::string text =
      fehlerId == Ids::kGueltig
          ? std::string()
          : UtilFehlerLookup().getFehlertext(fehlerschluessel::kUngueltigesEinheitswertAktenzeichen,
                                             fehlerId);
  // The empty text of a valid number decides here; otherwise the value goes back unchanged with
  // the reason appended to the fixed sentence.
  if (!text.empty()) return {wert, kNurGueltigeKonvertieren + text};
  int landNummer = 0;
  const EwLand* land = leseLandNummer(wert, landNummer) ? landNachNummer(landNummer) : nullptr;
  if (land == nullptr) return {wert, kNurGueltigeKonvertieren};
  const std::size_t k = static_cast<std::size_t>(land->stellenFinanzamt);
  // Drops the leading 4 - k digits and the fifth digit, which the way back restores from the Land.
  // For BB, "30464..." becomes "046..." followed by "@BB". No separators are inserted, so a number
  // that had them does not regain them.
  return {wert.substr(4 - k, k) + wert.substr(5) + "@" + land->kuerzel, ""};
}

}  // namespace zelvarrules_52_0
