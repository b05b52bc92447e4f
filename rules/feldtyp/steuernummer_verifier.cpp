/*
 * Validates German tax numbers in the thirteen-digit internal form and converts them to and from
 * the surface form, which carries the Land number after an '@'. Both verifiers share
 * pruefeVollstaendig, which takes lengths, negative patterns and the check-digit procedure from
 * the host's definition data. Bad input is reported as an error id or a message, whereas missing
 * data for a conversion or unusable host patterns and factors in the check throw. Surface patterns
 * are built from the host's format and cached under a mutex.
 */
#include "rules/feldtyp/steuernummer_verifier.h"

#include <stdexcept>
#include <vector>

#include "rules/core/string_utils.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"
#include "rules/feldtyp/defdaten_steuernummer.h"
#include "rules/feldtyp/pruefziffernverfahren.h"
#include "rules/ustid/ustidnr_validator.h"

namespace zelvarrules_52_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;
constexpr int kGueltig = Ids::kGueltig;
constexpr int kFalschesFormat = Ids::kSteuernummerFormat;
constexpr int kBufaUnbekannt = Ids::kSteuernummerFinanzamt;
constexpr int kBezirkNull = Ids::kSteuernummerBezirk;
constexpr int kNegativmuster = Ids::kSteuernummerNegativmuster;
constexpr int kPruefziffer = Ids::kSteuernummerPruefziffer;
constexpr int kUngueltigeBundessteuernummer = Ids::kBundessteuernummerUngueltig;

// The placeholder goes out unfilled; nothing here replaces it.
const char* const kUngueltigeSteuernummer =
    "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";
const char* const kNurGueltigeKonvertieren = "Konvertiere nur gültige Steuernummmern.";
const char* const kOhneDefdaten =
    "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige defdatenSteuernummer! "
    "(IMetafeld::convert)";

// The two groups together form the office number; the fifth digit is a fixed 0 that the surface
// form lacks.
const Pattern& internesMuster() {
  static const Pattern muster("([0-9]{2})([0-9]{2})0[0-9]{8}");
  return muster;
}

const Pattern& landPraefixMuster() {
  static const Pattern muster("([0-9]{2})[0-9]{11}");
  return muster;
}

// Has no groups, unlike internesMuster(), so it names no office to look up.
const Pattern& bundesMuster() {
  static const Pattern muster("91160[0-9]{8}");
  return muster;
}

KonvertierErgebnis fehlschlag(const std::string& wert) { return {wert, kUngueltigeSteuernummer}; }

}  // namespace

const SteuernummerVerifier& SteuernummerVerifier::instanz() {
  static const SteuernummerVerifier verifier;
  return verifier;
}

// Without definition data the format alone decides. The office lookup happens here and its result
// is passed on, so that the shared check can also serve numbers whose office is not looked up.
int SteuernummerVerifier::pruefe(const std::string& wert,
                                 const IDefdatenSteuernummer* defdaten) const {
  PatternMatcher m(wert, internesMuster());
  if (!m.matches()) return kFalschesFormat;
  if (defdaten == nullptr) return kGueltig;
  const bool bekannt = defdaten->istBufaNrBekannt(toInt(m.group(1) + m.group(2)));
  return pruefeVollstaendig(wert, defdaten, internesMuster(), bekannt);
}

// The order of the tests decides which id is reported: format, office, district, negative pattern,
// check digit. The null test comes first, so without definition data even a malformed value is
// valid here.
int SteuernummerVerifier::pruefeVollstaendig(const std::string& wert,
                                             const IDefdatenSteuernummer* defdaten,
                                             const Pattern& muster, bool bufaBekannt) const {
  if (defdaten == nullptr) return kGueltig;
  PatternMatcher m(wert, muster);
  if (!m.matches()) return kFalschesFormat;
  const std::string bufaText = m.group(1) + m.group(2);
  const int bufaNummer = bufaText.empty() ? -1 : toInt(bufaText);
  if (!bufaBekannt) return kBufaUnbekannt;

  PatternMatcher land(wert, landPraefixMuster());
  if (!land.matches()) return kBufaUnbekannt;
  const int landNummer = toInt(land.group(1));

  const int stellenBezirk = defdaten->getFormatierung(landNummer).getStellenBezirk();
  // A negative length converted to size_t would become huge and take the whole rest of the value.
  const std::size_t anzahl = stellenBezirk > 0 ? static_cast<std::size_t>(stellenBezirk) : 0;
  // Index 5 skips the office number and the fixed 0: with three district digits, 2893081508152
  // gives 815.
  const int bezirk = toInt(wert.substr(5, anzahl));
  if (bezirk == 0) return kBezirkNull;

  for (const std::string& negativ : defdaten->getNegativmuster(landNummer)) {
    const Pattern* p = nullptr;
    try {
      p = &getCachedPattern(negativ);
    } catch (const std::runtime_error&) {
      // Rethrown with the pattern text, so that the host can tell which of its entries is broken.
      // Patterns after the first match are not compiled.
      throw std::runtime_error("Das Negativmuster \"" + negativ + "\" hat eine ungueltige Syntax.");
    }
    PatternMatcher n(wert, *p);
    if (n.matches()) return kNegativmuster;
  }

  const IPruefziffernverfahrenDefinition& verfahren =
      defdaten->getPruefziffernverfahren(landNummer, bufaNummer, bezirk);
  const std::vector<int> faktoren = verfahren.getFaktoren();
  // istPruefzifferGueltig would answer a short list with false and blame the number; throwing
  // separates bad host data from a wrong check digit.
  if (faktoren.size() != 12) {
    throw std::runtime_error(
        "Der Array mit den im Pruefziffernverfahren notwendigen Faktoren hat nicht die erwartete "
        "Laenge 12.");
  }
  const bool ok =
      istPruefzifferGueltig(verfahren.getName(), wert, faktoren, verfahren.getSummanden());
  return ok ? kGueltig : kPruefziffer;
}

// Groups 1 to 5 are office, district, distinguishing number, check digit and Land. Lengths 2, 3
// and 4 with "/" after the district give ([0-9]{2})([0-9]{3})/([0-9]{4})([0-9]{1})@([0-9]{2}).
std::string SteuernummerVerifier::oberflaechenmusterText(const IFormatierung& format) {
  return format.getPraefix() + "([0-9]{" + intToString(format.getStellenFinanzamt()) + "})" +
         format.getTrennerNachFinanzamt() + "([0-9]{" + intToString(format.getStellenBezirk()) +
         "})" + format.getTrennerNachBezirk() + "([0-9]{" +
         intToString(format.getStellenUnterscheidungsnummer()) + "})" +
         format.getTrennerVorPruefziffer() + "([0-9]{1})@([0-9]{2})";
}

// The reference is used after the lock is released, so entries must not be moved or erased. A text
// that fails to compile throws before the insertion and leaves no entry.
const Pattern& SteuernummerVerifier::oberflaechenmuster(const std::string& text) const {
  std::lock_guard<std::mutex> lock(cacheMutex_);
  auto it = cache_.find(text);
  if (it == cache_.end()) it = cache_.emplace(text, Pattern(text)).first;
  return it->second;
}

// A missing '@' or missing definition data throws; an unusable Land number, an unusable format or
// a mismatch returns the value unchanged with a message.
KonvertierErgebnis SteuernummerVerifier::konvertiereVonOberflaeche(
    const std::string& wert, const IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) throw std::runtime_error(kOhneDefdaten);
  const std::size_t at = wert.find('@');
  if (at == std::string::npos) {
    throw std::runtime_error(
        "Der uebergebene String \"" + wert +
        "\" muss neben der Steuernummer in Oberflaechendarstellung, "
        "getrennt durch das Zeichen '@', auch die Bundeslandnummer enthalten.");
  }
  const std::string landText = wert.substr(at + 1);
  if (landText.empty()) return fehlschlag(wert);
  int landNummer = 0;
  try {
    landNummer = UstIdNrValidatorBase::alsInt(landText);
  } catch (const std::exception&) {
    return fehlschlag(wert);
  }

  const Pattern* muster = nullptr;
  int stellenFinanzamt = 0;
  try {
    const IFormatierung& format = defdaten->getFormatierung(landNummer);
    stellenFinanzamt = format.getStellenFinanzamt();
    muster = &oberflaechenmuster(oberflaechenmusterText(format));
  } catch (const std::runtime_error&) {
    return fehlschlag(wert);
  }
  PatternMatcher m(wert, *muster);
  if (!m.matches()) return fehlschlag(wert);

  // The office number takes its leading digits from the Land number; an office part longer
  // than the four digits of an office number has no such digits to take.
  if (stellenFinanzamt < 0 || stellenFinanzamt > 4) return fehlschlag(wert);
  // Land 28 with a two-digit office "93" gives "2893". With a three-digit office just the first
  // Land digit is taken: 5 and "133" give "5133".
  const std::string bufa =
      intToString(landNummer).substr(0, static_cast<std::size_t>(4 - stellenFinanzamt)) +
      m.group(1);
  // Needed for that three-digit case: "5133" belongs to Land 51, so an input ending in "@52" is
  // refused.
  if (bufa.size() < 2 || bufa.compare(0, 2, landText) != 0) return fehlschlag(wert);
  // With those lengths "93815/08152@28" becomes 2893 + 0 + 815 + 0815 + 2.
  return {bufa + "0" + m.group(2) + m.group(3) + m.group(4), ""};
}

KonvertierErgebnis SteuernummerVerifier::konvertiereZuOberflaeche(
    const std::string& wert, const IDefdatenSteuernummer* defdaten) const {
  if (defdaten == nullptr) throw std::runtime_error(kOhneDefdaten);
  // The slicing below relies on thirteen digits, which this check guarantees.
  if (pruefe(wert, defdaten) != kGueltig) return {wert, kNurGueltigeKonvertieren};
  const std::string landText = wert.substr(0, 2);
  const IFormatierung& format = defdaten->getFormatierung(toInt(landText));
  const int b = format.getStellenBezirk();
  const int u = format.getStellenUnterscheidungsnummer();
  const int o = format.getStellenFinanzamt();
  // Host lengths that do not fit a thirteen-digit value cannot describe it.
  if (o < 0 || o > 4 || b < 0 || u < 0 || 5 + b + u > static_cast<int>(wert.size())) {
    return fehlschlag(wert);
  }
  // Drops the leading office digits, which the Land number after the '@' stands for: "2893" with
  // length 2 leaves "93".
  const std::string amt = wert.substr(static_cast<std::size_t>(4 - o), static_cast<std::size_t>(o));
  const std::string bezirk = wert.substr(5, static_cast<std::size_t>(b));
  const std::string unterscheidung =
      wert.substr(static_cast<std::size_t>(5 + b), static_cast<std::size_t>(u));
  const std::string pruefziffer = wert.substr(static_cast<std::size_t>(5 + b + u));
  return {format.getPraefix() + amt + format.getTrennerNachFinanzamt() + bezirk +
              format.getTrennerNachBezirk() + unterscheidung + format.getTrennerVorPruefziffer() +
              pruefziffer + "@" + landText,
          ""};
}

const BundessteuernummerVerifier& BundessteuernummerVerifier::instanz() {
  static const BundessteuernummerVerifier verifier;
  return verifier;
}

// Passes true for the office, as the prefix is fixed by the pattern, and folds each failure into
// one id. Exceptions caused by host data still reach the caller.
int BundessteuernummerVerifier::pruefe(const std::string& wert,
                                       const IDefdatenSteuernummer* defdaten) const {
  const int ergebnis =
      SteuernummerVerifier::instanz().pruefeVollstaendig(wert, defdaten, bundesMuster(), true);
  return ergebnis == kGueltig ? kGueltig : kUngueltigeBundessteuernummer;
}

}  // namespace zelvarrules_52_0
