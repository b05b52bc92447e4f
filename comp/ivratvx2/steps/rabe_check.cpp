/*
 * Checks the reference data of one block in stages, from cheap and general to specific: permission
 * for the whole block, then the two block-level ids, then each ReferenzId in iterator order. The
 * free functions judge plain strings and know nothing of the block; run feeds them and turns their
 * answers into return codes. Each refusal logs its line before returning, so a later stage can
 * rely on what the earlier ones have accepted. The sets that find duplicates and remember accepted
 * forms live inside one run, so nothing carries over to the next block.
 */
#include "comp/ivratvx2/steps/rabe_check.h"

#include <algorithm>
#include <boost/any.hpp>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/steps/block_checks.h"
#include "util/unicode_case.h"
#include "util/utf8_string.h"

namespace ivra::tvx2 {
namespace {

constexpr int kLevelFehler = 4;
// The letter l is absent, which leaves 10 digits and 25 letters. A character's position is its
// value in the check sum: '9' is 9, 'a' is 10, 'k' is 20, 'm' is 21 and 'z' is 34. Reordering the
// string changes which ids are valid.
constexpr char kRabeAlphabet[] = "0123456789abcdefghijkmnopqrstuvwxyz";
// 35, without the terminating null that sizeof counts; it is also the modulus of the check sum.
constexpr std::size_t kAlphabetGroesse = sizeof(kRabeAlphabet) - 1;
constexpr std::size_t kLaengeRabeId = 32;
constexpr std::size_t kMaxLaengeVerifikationsId = 250;
constexpr char kKeineReferenzIds[] = "KEINE_RABE_NUTZDATEN_FELDER";

void fehler(const std::string& text) { getLogger().log(kLevelFehler, text); }

// Only the presence of a value counts, not its content: an annotation holding any text or even
// false is taken as set.
bool hatAnnotation(const boost::any& antwort) { return !antwort.empty(); }

// Returns -1 for a character outside the alphabet. The null character needs its own test because
// strchr also finds the terminator and would give it the value 35.
int wertImAlphabet(char c) {
  const char* stelle = std::strchr(kRabeAlphabet, c);
  return (c == '\0' || stelle == nullptr) ? -1 : static_cast<int>(stelle - kRabeAlphabet);
}

}  // namespace

bool istInListe(const std::string& wert, const std::string& liste) {
  if (wert.empty()) return false;
  if (liste.empty()) return true;
  // Pieces are compared whole and exactly, so for "A|B" the value "A" matches, while "A|B" itself
  // does not.
  const std::vector<std::string> teile = util::utf8str::split(liste, "|");
  return std::find(teile.begin(), teile.end(), wert) != teile.end();
}

bool istGueltigeRabeId(const std::string& rabeId) {
  if (rabeId.size() != kLaengeRabeId || rabeId.compare(0, 2, "rc") != 0) return false;
  int tag = 0;
  // The length test above makes the fixed positions readable. Characters 2 to 4 are the three
  // digits of the day, so "rc123" gives 1, 12, then 123.
  for (std::size_t i = 2; i < 5; ++i) {
    if (rabeId[i] < '0' || rabeId[i] > '9') return false;
    tag = tag * 10 + (rabeId[i] - '0');
  }
  if (tag < 1 || tag > 366) return false;
  int summe = 0;
  // Even positions weigh 4 and odd ones 9, counted from 0; the last character is left out because
  // it is the result. For "rc001" followed by 26 zeros the sum is 26*4 + 12*9 + 1*4 = 216, and 216
  // % 35 = 6, so the id must end in '6'.
  for (std::size_t i = 0; i + 1 < kLaengeRabeId; ++i) {
    const int wert = wertImAlphabet(rabeId[i]);
    if (wert < 0) return false;
    summe += wert * (i % 2 == 0 ? 4 : 9);
  }
  // A last character outside the alphabet yields -1, which no remainder from 0 to 34 can equal, so
  // it needs no test of its own.
  return wertImAlphabet(rabeId.back()) == summe % static_cast<int>(kAlphabetGroesse);
}

// The length is tested first because the later tests read fixed positions. The first failed test
// sets grund; on success grund is left as the caller passed it.
bool istUuidV4(const std::string& text, std::string& grund) {
  if (text.size() != 36) {
    grund = "Falsche Laenge";
    return false;
  }
  for (std::size_t strich : {8, 13, 18, 23}) {
    if (text[strich] != '-') {
      grund = "Bindestriche \"-\" nicht richtig gesetzt";
      return false;
    }
  }
  if (text[14] != '4') {
    grund = "Falsche UUID-Version";
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) continue;
    // strchr matches the terminator too, so an embedded null character has to be refused
    // separately.
    if (std::strchr("0123456789abcdefABCDEF", text[i]) == nullptr || text[i] == '\0') {
      grund = "Unerlaubte Zeichen";
      return false;
    }
  }
  // Position 19 opens the fourth group, such as the 'a' in "-a456-". The loop above has already
  // refused a null character there, so strchr alone is enough.
  if (std::strchr("89abAB", text[19]) == nullptr) {
    grund = "Falsche Variant-Bits";
    return false;
  }
  return true;
}

CheckRabeDaten::CheckRabeDaten(const zelvarrules_52_0::IMetaDatenartVZApp& meta, bool rabeErlaubt,
                               bool testmerkerPruefen, std::string testmerkerListe)
    : meta_(meta),
      rabeErlaubt_(rabeErlaubt),
      testmerkerPruefen_(testmerkerPruefen),
      testmerkerListe_(std::move(testmerkerListe)) {}

int CheckRabeDaten::run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
                        const ProcessingContext& /*context*/,
                        plugin2::iface::IFehlerliste& /*fehlerliste*/) {
  const TVXRabeDaten& rabe = daten.getRabeDaten();
  // A block without reference data succeeds before any permission is looked at, so data kinds that
  // forbid such data still pass when there is none.
  if (rabe.isLeer()) return kErfolg;
  const plugin2::iface::ITransferDaten& lesend = transferDaten;
  // The Testmerker is read only when its test is switched on. An empty list then admits any
  // non-empty Testmerker, but an empty Testmerker is refused whatever the list holds.
  if (!rabeErlaubt_ ||
      (testmerkerPruefen_ &&
       !istInListe(lesend.getTransferHeader().getTestmerker(), testmerkerListe_))) {
    fehler(
        "Fuer diese Kombination von Datenart und Testmerker duerfen keine RABE-bezogenen "
        "Angaben gemacht werden");
    return kRabeNichtErlaubt;
  }
  if (!hatAnnotation(meta_.getWertParams("Annotation", {boost::any(std::string("RABE_DV"))}))) {
    fehler("Fuer diese Datenart duerfen keine RABE-bezogenen Angaben gemacht werden");
    return kRabeNichtErlaubt;
  }
  const std::string& ticket = daten.getNutzdatenTicket();
  const std::string rabeId = rabe.getRabeId();
  if (rabeId.empty()) {
    fehler("RabeDaten: Nutzdatenblock \"" + ticket +
           "\" enthaelt RABE-bezogene Angaben, aber keine RabeId");
    return kRabeIdFehlt;
  }
  if (!istGueltigeRabeId(rabeId)) {
    fehler("RabeDaten: Ungueltig formatierte RabeId in Nutzdatenblock \"" + ticket + "\"");
    return kRabeIdUngueltig;
  }
  const std::string verifikationsId = rabe.getVerifikationsId();
  if (!verifikationsId.empty()) {
    const std::string anfang = "RabeDaten: VerifikationsId in Nutzdatenblock \"" + ticket + "\"";
    if (verifikationsId.size() > kMaxLaengeVerifikationsId) {
      fehler(anfang + " enthaelt zu viele Zeichen");
      return kVerifikationsIdUngueltig;
    }
    for (const char c : verifikationsId) {
      // Accepts visible ASCII without the space. The cast matters where char is signed: bytes from
      // 0x80 up would otherwise be negative.
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x21 || b > 0x7E) {
        fehler(anfang + " enthaelt unerlaubte Zeichen");
        return kVerifikationsIdUngueltig;
      }
    }
  }
  // Holds the forms whose container has already passed, so the container is looked up once per
  // form and not once per field.
  std::set<std::string> formulare;
  std::set<std::string> referenzIds;
  // createIterator hands over ownership; the unique_ptr frees the iterator on each of the early
  // returns below.
  const std::unique_ptr<zelvarrules_52_0::IRabeDatenIterator> it(rabe.createIterator());
  for (; it->hasNext(); it->next()) {
    const zelvarrules_52_0::IIdentifier& identifier = *it->getIdentifier();
    const std::string referenzId = it->getReferenzId();
    std::string grund;
    if (!istUuidV4(referenzId, grund)) {
      fehler("RabeDaten: Nutzdatenblock \"" + ticket + "\", ReferenzID von Feld \"" +
             getIndiziertenPfad(identifier) + "\" ist nicht im UUID-Format: " + grund);
      return kReferenzIdUngueltig;
    }
    if (daten.getWert(&identifier).empty()) {
      fehler("RabeDaten: Nutzdatenblock \"" + ticket + "\", fuer das Feld \"" +
             getIndiziertenPfad(identifier) + "\" wurde eine ReferenzId aber kein Wert angegeben.");
      return kReferenzIdUngueltig;
    }
    // For a field "/A/F" this is "/A", the key of the form's container. An empty root name leaves
    // just "/", which is reported as an internal error.
    const std::string formular = "/" + getWurzelname(identifier);
    if (formular == "/") {
      fehler("Name des Vordrucks konnte nicht bestimmt werden");
      return kInternerFehler;
    }
    const std::string nichtErlaubt = "RabeDaten: Fuer das Feld \"" + identifier.getName() +
                                     "\" darf keine ReferenzId angegeben werden.";
    const std::vector<boost::any> annotation = {boost::any(std::string(kKeineReferenzIds))};
    if (formulare.count(formular) == 0) {
      const zelvarrules_52_0::IMetaContainer* container = nullptr;
      // A meta value of an unexpected type ends up like a missing container: the pointer stays
      // null and the step returns kInternerFehler.
      try {
        container = metaContainer(meta_, formular);
      } catch (const boost::bad_any_cast&) {
      }
      if (container == nullptr) {
        fehler("Kann nicht auf Metacontainer zugreifen");
        return kInternerFehler;
      }
      if (hatAnnotation(container->getWertParams("Annotation", annotation))) {
        fehler(nichtErlaubt);
        return kReferenzIdNichtErlaubt;
      }
      // Entered only after the annotation test, so a form in the set is known to permit
      // ReferenzIds.
      formulare.insert(formular);
    }
    // Unlike the container, the field is looked up for each entry, since an annotation on a single
    // field can forbid the ReferenzId even where the form permits it.
    const zelvarrules_52_0::IMetaFeld* feld = nullptr;
    try {
      feld = metaFeld(meta_, identifier.getName());
    } catch (const boost::bad_any_cast&) {
    }
    if (feld == nullptr) {
      fehler("Kann nicht auf Metafeld zugreifen");
      return kInternerFehler;
    }
    if (hatAnnotation(feld->getWertParams("Annotation", annotation))) {
      fehler(nichtErlaubt);
      return kReferenzIdNichtErlaubt;
    }
    // Hex digits may come in either case, so ids differing only in case count as the same. insert
    // reports false in second when the id is already there.
    if (!referenzIds.insert(util::utf8str::toLower(referenzId)).second) {
      fehler("RabeDaten: Der Nutzdatenblock \"" + ticket +
             "\" enthaelt mehrfach vorkommende ReferenzIDs");
      return kReferenzIdDoppelt;
    }
  }
  return kErfolg;
}

}  // namespace ivra::tvx2
