/*
 * Turns what a rule body found into entries of the result sink. setRule stores name, severity and
 * index mode, and later findings use them until the next setRule, so it has to come first. Message
 * texts pass through resolvePlaceholders, which splits at the dollar signs and hands each
 * reference to loese; that picks the kind of placeholder and passes index and field references to
 * their own helpers. Exceptions in this chain travel up to resolvePlaceholder, which puts the
 * reference back as text. Application conditions and formal errors work beside this path on the
 * same registry.
 */
#include "rules/core/main_validator_controller.h"

#include <boost/any.hpp>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "rules/core/check_command.h"
#include "rules/core/identifier_helpers.h"
#include "rules/core/identifier_registry.h"
#include "rules/core/index_konstanten.h"
#include "rules/core/pattern.h"
#include "rules/core/rt_identifier_template.h"
#include "rules/core/string_utils.h"
#include "rules/core/validation_logger.h"
#include "rules/core/validierungs_modus.h"
#include "rules/format/format_definition.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_katalog.h"
#include "rules/meta/formal_ungueltig_exception.h"
#include "rules/meta/meta_data_funktionen.h"
#include "rules/meta/meta_data_validierung.h"
#include "rules/meta/meta_interfaces.h"

namespace zelvarrules_52_0 {

namespace {

// The one message number whose text addFormalResult takes from the field's own meta data; other
// numbers are looked up with katalogText.
constexpr int kPflichtfeldFehlt = 85;
const char* const kPersonA = "steuerpflichtige Person/Ehemann/Person A";
const char* const kPersonB = "Ehefrau/Person B";

// Recognises placeholders such as "#0+1" or "#3-5". The static is built on the first call and
// shared afterwards, so the expression is not compiled again for each placeholder.
const Pattern& offsetMuster() {
  static const Pattern muster("#\\d+[+-]\\d+");
  return muster;
}

// The empty text needs its own test, because find_first_not_of finds nothing in it either and a
// lone "#" would then count as a number.
bool istZiffernfolge(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Decimal digits as a number, saturating at the 64-bit maximum.
std::int64_t saettigendeZahl(const std::string& ziffern) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t wert = 0;
  for (char c : ziffern) {
    const int ziffer = c - '0';
    // Tested before the multiplication, so wert * 10 + ziffer cannot overflow. With wert
    // 922337203685477580 the digit 7 still fits and gives exactly the maximum, while the digit 8
    // lowers the limit to 922337203685477579 and the maximum is returned. The text must hold
    // digits only; an empty one gives 0.
    if (wert > (kMax - ziffer) / 10) return kMax;
    wert = wert * 10 + ziffer;
  }
  return wert;
}

std::string zahlText(std::int64_t wert) { return std::to_string(wert); }

// The text form of the attribute after "->", up to an optional ".Wert".
std::string attributVon(const std::string& platzhalter) {
  // For "index(Art_0)->Gruppe" the two characters of the arrow are skipped and "Gruppe" remains;
  // without an arrow the result is empty, which the caller takes as no attribute asked for.
  const std::size_t pfeil = platzhalter.find("->");
  if (pfeil == std::string::npos) return std::string();
  std::string attribut = platzhalter.substr(pfeil + 2);
  if (endsWith(attribut, ".Wert")) attribut.erase(attribut.size() - 5);
  return attribut;
}

}  // namespace

MainValidatorController::MainValidatorController(IErgebnis* ergebnis,
                                                 IdentifierRegistry* registry,
                                                 ValidationLogger* logger,
                                                 const ValidierungsModus* modus,
                                                 const IMetaDataValidierung* meta,
                                                 CheckCommand* command)
    : RuntimeController(ergebnis, registry, logger, modus, meta), command_(command) {}

MainValidatorController::~MainValidatorController() = default;

void MainValidatorController::logRegelNichtAusgewertet(const std::string& grund) {
  getValidationLogger()->logRegelNichtAusgewertet(regel_, grund);
}

void MainValidatorController::logRegelGeprueft(const std::string& regel) {
  getValidationLogger()->logRegelGeprueft(regel);
}

void MainValidatorController::setRule(std::string regel, const int& schwere,
                                      bool behalteDatensatzIndex) {
  regel_ = std::move(regel);
  schwere_ = schwere;
  behalteDatensatzIndex_ = behalteDatensatzIndex;
}

void MainValidatorController::setRule(const char* regel, const int& schwere,
                                      bool behalteDatensatzIndex) {
  // Unlike the move in the other overload, assign copies the characters, so the caller's text need
  // not outlive the call. The pointer must not be null.
  regel_.assign(regel);
  schwere_ = schwere;
  behalteDatensatzIndex_ = behalteDatensatzIndex;
}

// The registry may give the external form a Datensatz index of its own; unless the rule keeps it,
// layer 0 of the state replaces it. A state without layers has no layer 0 to read, so the
// registry's index stays.
RtExternalIdentifier MainValidatorController::externerIdentifier(
    const RtInternalIdentifier& identifier, const IterationState& state) const {
  RtExternalIdentifier extern_ = getIdentifierRegistry()->toExternal(identifier);
  if (!behalteDatensatzIndex_ && !state.getIndices().empty()) {
    extern_.setDatensatzIndex(state.get(0));
  }
  return extern_;
}

void MainValidatorController::addResult(const std::string& feld, const IterationState& state,
                                        const std::string& fehlerId,
                                        const std::string& meldung) {
  // Resolved before anything is recorded, so the sink receives finished text and the severity
  // branches below differ only in the call they make.
  const std::string text = resolvePlaceholders(meldung, state);
  // A state without layers still records its finding (the handler of a failed rule calls
  // this): on the field without indices.
  const RtInternalIdentifier intern = state.getIndices().empty()
                                          ? RtInternalIdentifier(feld, {}, INDEX_NONE)
                                          : identifierFromState(feld, state);
  const RtExternalIdentifier extern_ = externerIdentifier(intern, state);
  ValidationLogger& logger = *getValidationLogger();
  IErgebnis& ergebnis = *getErgebnis();
  if (schwere_ == 0) {
    if (logger.isDebugEnabled()) logger.debug("Fuege Fehler ein");
    ergebnis.addFehler(regel_, fehlerId, extern_, text);
  } else if (schwere_ == 1) {
    if (logger.isDebugEnabled()) logger.debug("Fuege Hinweis ein");
    ergebnis.addHinweis(regel_, fehlerId, extern_, text);
  } else {
    if (logger.isDebugEnabled()) logger.debug("Fuege Info ein");
    ergebnis.addInfo(regel_, fehlerId, extern_, text);
  }
  const IDaten* daten = getIdentifierRegistry()->getDaten();
  // The log call takes the data by reference, so a run without data records its finding but writes
  // no line about the rule having fired.
  if (daten != nullptr) logger.logRegelFeuert(regel_, extern_, *daten);
}

// The exception's text is joined to the message before addResult expands it, so dollar signs
// inside what() are treated as placeholder signs too.
void MainValidatorController::addExceptionResult(const std::string& feld,
                                                 const IterationState& state,
                                                 const std::string& fehlerId,
                                                 const std::exception& fehler) {
  addResult(feld, state, fehlerId,
            std::string("Es trat ein Fehler beim Auswerten der Datenprüfung auf: ") +
                fehler.what());
}

// result is written only when the condition returns; on each failure it keeps its old value and
// the caller gets the exception. A missing condition or missing data throws at once, whereas a
// condition that throws is first logged as an error.
void MainValidatorController::pruefeApplikationsbedingung(ValidType& result,
                                                          const std::string& name,
                                                          const RtInternalIdentifier& identifier) {
  IdentifierRegistry& registry = *getIdentifierRegistry();
  const RtExternalIdentifier extern_ = registry.toExternal(identifier);
  IApplikationsBed* bedingung = registry.findApplikationsBedingung(name);
  if (bedingung == nullptr) {
    werfeValidatorException(
        "Applikationsbedingung '" + name + "' für Regel '" + regel_ + "' fehlt", *getMeta());
  }
  if (registry.getDaten() == nullptr) {
    werfeValidatorException("Applikationsbedingung '" + name + "' ohne Daten", *getMeta());
  }
  // Both sets are built anew for each call. The registry fills the one with the faulty instances;
  // the other is handed over empty, and whatever the condition puts into it is dropped.
  std::set<const IIdentifier*> fehlerhaft;
  registry.collectFehlerhafte(fehlerhaft);
  std::set<const IIdentifier*> leer;
  ValidationLogger& logger = *getValidationLogger();
  // Declared outside the try because both handlers only compose the text; logging and throwing
  // then happen once, below, for either kind of exception.
  std::string text;
  try {
    result = bedingung->isErfuellt(*registry.getDaten(), extern_, leer, fehlerhaft,
                                   *logger.getLogger())
                 ? WAHR
                 : FALSCH;
    return;
  } catch (const std::exception& e) {
    text = "Applikationsbedingung '" + name + "' in Regel '" + regel_ +
           "' wirft Exception: '" + e.what() + "'.";
  } catch (...) {
    // Conditions may throw something not derived from std::exception, which has no what() to
    // quote, so the message names just the condition and the rule.
    text = "Applikationsbedingung '" + name + "' in Regel '" + regel_ +
           "' wirft unbekannte Exception";
  }
  if (logger.isErrorEnabled()) logger.error(text);
  werfeValidatorException(text, *getMeta());
}

// Works from the field instance to the finished text and then to the mark in the registry. The
// severity of the current rule plays no part here, since the command reports the error under the
// given key.
void MainValidatorController::addFormalResult(const std::string& feld, const IterationState& state,
                                              const std::string& fehlerSchluessel, int nummer) {
  IdentifierRegistry& registry = *getIdentifierRegistry();
  const RtInternalIdentifier intern = identifierFromState(feld, state);
  const RtExternalIdentifier extern_ = registry.toExternal(intern);
  std::string text = nummer == kPflichtfeldFehlt ? getMeta()->getPflichtfeldFehlertext(feld)
                                                 : katalogText(nummer);
  const std::string wert = registry.getWert(intern);
  if (text.find("$<fieldName>.Value$") != std::string::npos) {
    // The value goes in before the general field placeholders are filled, so that this longer form
    // is already gone when fillFieldPlaceholders looks at the text.
    text = replaceAll(text, "$<fieldName>.Value$", wert);
  }
  text = fillFieldPlaceholders(text, registry.getDaten(), &extern_, wert);
  if (command_ != nullptr) {
    command_->reportFormalError(*getErgebnis(), extern_, fehlerSchluessel, text);
  }
  // Outside the test for the command, so the instance becomes faulty even when nobody takes the
  // report.
  registry.markiereFehlerhaftIntern(intern);
}

// --- placeholders ----------------------------------------------------------------------------

std::string MainValidatorController::resolvePlaceholders(const std::string& meldung,
                                                         const IterationState& state) const {
  if (meldung.find('$') == std::string::npos) return meldung;
  std::string ergebnis;
  ergebnis.reserve(meldung.size());
  std::size_t beginn = 0;
  // Flips at every "$", so text and placeholders alternate. "Usb $ #Usb $." splits into "Usb ", "
  // #Usb " and "."; only the middle part is resolved. Resolved text is appended and not scanned
  // again, which lets a result carry dollar signs of its own. After an odd number of signs the
  // last part counts as a placeholder as well.
  bool platzhalter = false;
  while (true) {
    const std::size_t dollar = meldung.find('$', beginn);
    const std::string teil = meldung.substr(
        beginn, dollar == std::string::npos ? std::string::npos : dollar - beginn);
    ergebnis += platzhalter ? resolvePlaceholder(teil, state) : teil;
    if (dollar == std::string::npos) break;
    beginn = dollar + 1;
    platzhalter = !platzhalter;
  }
  return ergebnis;
}

std::string MainValidatorController::resolvePlaceholder(const std::string& platzhalter,
                                                        const IterationState& state) const {
  try {
    return loese(platzhalter, state);
  } catch (const std::exception&) {
    // Whatever cannot be resolved stays as it was written.
  }
  // Built from the part as it came in, blanks included, because trimming happens on a copy inside
  // loese.
  return "$" + platzhalter + "$";
}

// The order of the cases matters: "#Usb" and "#0+1" also start with "#" and have to be taken out
// before the general "#" branch, which would read them as a layer number or a reference. Whatever
// fits no case is tried as a field reference, and an exception from there tells resolvePlaceholder
// to keep the text.
std::string MainValidatorController::loese(const std::string& roh,
                                           const IterationState& state) const {
  // Asked before trimming, so two adjacent signs give one dollar sign, while a part made of blanks
  // goes on to the cases below.
  if (roh.empty()) return "$";
  const std::string p = trim(roh, " ");
  const std::vector<int>& layers = state.getIndices();
  if (p == "#LfdNr.AnlageNBez") {
    // Layer 0 is the Datensatz index, so the number that selects the person is in layer 1 and at
    // least two layers are needed.
    if (layers.size() < 2) return std::string();
    if (layers[1] == 1) return kPersonA;
    if (layers[1] == 2) return kPersonB;
    return std::string();
  }
  if (p == "#Usb") {
    return getIdentifierRegistry()->getUsbNummerText(layers.empty() ? 0 : layers[0]);
  }
  if (PatternMatcher(p, offsetMuster()).matches()) {
    if (layers.empty()) return std::string();
    // The number after the sign is applied to the innermost layer; the digits before the sign must
    // be there for the match but are not read. For "#3-5" an innermost index of 9 gives 4, and 2
    // gives -3, which is shown as "0".
    const std::size_t zeichen = p.find_first_of("+-");
    const std::int64_t offset = saettigendeZahl(p.substr(zeichen + 1));
    const std::int64_t innen = layers.back();
    const std::int64_t wert = p.find('-') == std::string::npos
                                  ? (offset > std::numeric_limits<std::int64_t>::max() - innen
                                         ? std::numeric_limits<std::int64_t>::max()
                                         : innen + offset)
                                  : innen - offset;
    return wert < 0 ? "0" : zahlText(wert);
  }
  if (startsWith(p, "#")) {
    const std::string rest = p.substr(1);
    if (istZiffernfolge(rest)) {
      const std::int64_t layer = saettigendeZahl(rest);
      // The size is made signed before 1 is taken off, so an empty state gives -1 instead of a
      // huge unsigned number and ends here. "#0" means layer 1: with layers -2, 4, 5 the results
      // are "4" for "#0", "5" for "#1" and nothing for "#2".
      if (layer >= static_cast<std::int64_t>(layers.size()) - 1) return std::string();
      return intToString(layers[static_cast<std::size_t>(layer) + 1]);
    }
    // A reference after "#" asks for a position, not a value: keys in it are looked up, and the
    // innermost index found is the answer. A key without a match gives "?", so the reader sees
    // that no repetition has it.
    const RtInternalIdentifier aufgeloest =
        getIdentifierRegistry()->resolve(resolveTemplate(parseTemplate(rest), state));
    if (hasUnresolvedKey(aufgeloest)) return "?";
    if (aufgeloest.getIndices().empty()) return std::string();
    return intToString(aufgeloest.getIndices().back());
  }
  if (startsWith(p, "index(")) return loeseIndexPlatzhalter(p, state);
  return loeseFeldPlatzhalter(p, state);
}

std::string MainValidatorController::loeseIndexPlatzhalter(const std::string& p,
                                                           const IterationState& state) const {
  const std::size_t klammer = p.find(')');
  if (klammer == std::string::npos) throw std::invalid_argument("index( ohne )");
  // The prefix "index(" is 6 characters long. In "index(Art_0)->Gruppe" the bracket closes at
  // position 11, so the 5 characters "Art_0" are the field.
  const std::string basis = p.substr(6, klammer - 6);
  IdentifierRegistry& registry = *getIdentifierRegistry();
  std::string schluessel = state.getKey();
  if (schluessel.empty()) {
    const std::vector<int>& layers = state.getIndices();
    const std::size_t m = getMeta()->getMaxIndices(basis).size();
    // The key field's indices come from layers 1 to m of the state.
    if (m == 0 || layers.size() < m + 1) return std::string();
    std::vector<int> indices(layers.begin() + 1,
                             layers.begin() + static_cast<std::ptrdiff_t>(m) + 1);
    // The key field is read at its first instance, whatever layer m holds. With m = 4 and layers
    // -2, 1, 1, 2, 1 the indices are 1, 1, 2, 1 in Datensatz -2. The test for m == 0 above keeps
    // back() away from an empty vector.
    indices.back() = 1;
    schluessel = registry.getAnzeigeWert(RtInternalIdentifier(basis, indices, layers[0]));
  }
  if (schluessel.empty()) return std::string();
  if (endsWith(p, ".Wert")) {
    try {
      return getMeta()->getMetaFeld(basis)->konvertiere(
          schluessel, &getModus()->darstellungsInformation, true,
          getModus()->defdatenSteuernummer);
    } catch (const FormalUngueltigException&) {
      // A key that does not fit the field's format has no presentation form. Caught here, it gives
      // empty text instead of leaving the whole placeholder unresolved.
      return std::string();
    }
  }
  const std::string attribut = attributVon(p);
  if (attribut.empty()) return std::string();
  // Only string formats can translate a key into an attribute. The cast gives null for other
  // formats and for a missing one, and both end as empty text.
  const auto* format =
      dynamic_cast<const FormatDefinitionString*>(registry.formatDefinition(basis));
  return format == nullptr ? std::string() : format->getOberflaechenwert(schluessel, attribut);
}

std::string MainValidatorController::loeseFeldPlatzhalter(const std::string& p,
                                                          const IterationState& state) const {
  const bool wert = endsWith(p, ".Wert");
  // The suffix is cut off before parsing because it belongs to the placeholder and not to the
  // reference; it decides which of the results below is wanted.
  const std::string basis = wert ? p.substr(0, p.size() - 5) : p;
  const RtIdentifierTemplate vorlage = parseTemplate(basis);
  const RtInternalIdentifier intern = resolveTemplate(vorlage, state);
  IdentifierRegistry& registry = *getIdentifierRegistry();
  if (wert) {
    if (registry.hatWert(intern)) return registry.getWert(intern);
    // An instance without a value is shown as its format presents null, which depends on the
    // presentation settings of the run.
    const IFormatDefinition* format = registry.formatDefinition(vorlage.getName());
    if (format == nullptr) return std::string();
    return format->getNullDarstellung(*getMeta(), getModus()->darstellungsInformation);
  }
  if (!vorlage.getAttribute().empty()) return registry.getAnzeigeWert(intern);
  RtExternalIdentifier extern_ = registry.toExternal(intern);
  if (!behalteDatensatzIndex_) extern_.setDatensatzIndex(intern.getDatensatzIndex());
  const IDaten* daten = registry.getDaten();
  if (daten == nullptr) throw std::runtime_error("Lauf ohne Daten");
  // Without suffix or attribute the reference becomes the path of the field, again between dollar
  // signs. A run without data cannot name a path, and the exception above makes the placeholder
  // stay as written.
  return "$" + daten->getPfad(&extern_) + "$";
}

}  // namespace zelvarrules_52_0
