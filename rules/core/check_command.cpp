/*
 * Walks all entries of the data set once and sorts each into field, container or unknown name. An
 * entry passes its checks in a fixed order, and the first failure ends it with one finding. Values
 * that pass gather in a local collection that goes to the registry after the walk, while faulty
 * fields are marked there at once and unknown names are reported at the end. The findings raised
 * here run through reportFormalError, which drops them in runs that do not report. The registry
 * must have its data before pruefeAlleFelder is called.
 */
#include "rules/core/check_command.h"

#include <boost/any.hpp>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "rules/core/identifier_helpers.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/core/string_utils.h"
#include "rules/fehler/formale_fehler_constants.h"
#include "rules/format/format_definition.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_katalog.h"
#include "rules/format/pfad_text.h"
#include "rules/format/utf8_text.h"
#include "rules/meta/meta_data_validierung.h"

namespace zelvarrules_52_0 {

namespace {

using F = IFormaleFehlerConstants;

constexpr int kKeinMaxUsb = -2;
// A value of this many code points or more is too long to be checked at all.
constexpr std::size_t kMaxWertLaenge = 100000;

std::string adresseVon(const void* zeiger) {
  std::ostringstream text;
  text << zeiger;
  return text.str();
}

// The classic locale keeps the digits plain; a global locale with grouping could turn 1000 into
// 1.000 in the message texts.
std::string zahl(long wert) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << wert;
  return text.str();
}

}  // namespace

// --- FeldWerteIteratorWrapper ----------------------------------------------------------------

FeldWerteIteratorWrapper::FeldWerteIteratorWrapper(IDatenIterator* iterator, ILogger* logger)
    : iterator_(iterator), logger_(logger) {
  // Trace texts are built only after trace() has agreed, since the calls below run for every entry
  // of the data set.
  if (trace()) logger_->trace("Neuer FeldWerteIteratorWrapper fuer iterator @" + adresse());
}

FeldWerteIteratorWrapper::~FeldWerteIteratorWrapper() = default;

bool FeldWerteIteratorWrapper::trace() const {
  return logger_ != nullptr && logger_->isTraceEnabled();
}

std::string FeldWerteIteratorWrapper::adresse() const { return adresseVon(iterator_.get()); }

// A null iterator counts as exhausted, so a loop over it simply does not run.
bool FeldWerteIteratorWrapper::isValid() const {
  return iterator_ != nullptr && iterator_->hasNext();
}

// Does not advance: repeated calls ask for the same position until next() is called. The error
// text is logged as well as thrown.
const IIdentifier* FeldWerteIteratorWrapper::current() const {
  if (!isValid()) {
    const std::string text = "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @" +
                             adresse() + " abzufragen, aber dieser iterator ist nicht gueltig.";
    if (logger_ != nullptr && logger_->isErrorEnabled()) logger_->error(text);
    throw std::runtime_error(text);
  }
  const IIdentifier* identifier = iterator_->getIdentifier();
  if (trace()) {
    logger_->trace("Aktuelles Element des FeldWerteIterators @" + adresse() + " liefert <" +
                   adresseVon(identifier) + ">.");
  }
  return identifier;
}

// Has no check of its own, unlike current(); the same holds for next(). Callers ask isValid()
// first.
std::string FeldWerteIteratorWrapper::wert() const { return iterator_->getWert(); }

void FeldWerteIteratorWrapper::next() {
  if (trace()) logger_->trace("FeldWerteIterator @" + adresse() + " wird weitergeschaltet.");
  iterator_->next();
}

// --- CheckCommand ----------------------------------------------------------------------------

CheckCommand::CheckCommand(IValidatorIntern& rules, const ValidierungsModus& modus,
                           const IMetaDataValidierung& meta, ILogger& logger)
    : logger_(&logger),
      modus_(modus),
      optionen_(meta.getDezimaltrenner(), modus_.darstellungsInformation, meta.getVZJahr()),
      rules_(&rules),
      meta_(&meta),
      registry_(&meta, &modus_, &optionen_),
      zeichen_(meta.getErlaubteZeichen(), meta.getErlaubteZeichenfolgen(),
               meta.istZeichenpruefungAus()),
      melden_(modus_.regelart == 0 || modus_.regelart == 3),
      defdaten_(modus_.defdatenSteuernummer) {}

CheckCommand::~CheckCommand() = default;

void CheckCommand::reportFormalError(IErgebnis& ergebnis, const IIdentifier& identifier,
                                     const std::string& fehlerSchluessel, const std::string& text,
                                     bool leise) {
  // Set only for regelart 0 and 3. In other runs the checks still run and return their results, so
  // faulty fields are marked all the same; just the findings are left out.
  if (!melden_) return;
  const IDaten* daten = registry_.getDaten();
  // Without data there is no path, and the placeholder is then replaced by an empty text.
  const std::string pfad = daten == nullptr ? std::string() : daten->getPfad(&identifier);
  if (!leise && logger_.isInfoEnabled()) {
    logger_.info("Feld <" + pfad + "> hat formalen Fehler " + fehlerSchluessel + ": " + text);
  }
  ergebnis.addFehler("formalePruefung", fehlerSchluessel, identifier,
                     replaceAll(text, "<fieldName>", pfad));
}

void CheckCommand::melde(IErgebnis& ergebnis, const IIdentifier& identifier, int nummer,
                         const std::string& fehlerSchluessel, bool leise) {
  reportFormalError(ergebnis, identifier, fehlerSchluessel, katalogText(nummer), leise);
}

// Checks the count, then the lower limit of every level, then the upper limits, and stops at the
// first failure. With limits {1, 3, 10} the indices {1, 4, 0} are therefore reported as
// zuKleineZeile, although the 4 is too great as well.
bool CheckCommand::pruefeIndices(IErgebnis& ergebnis, const IIdentifier& identifier,
                                 const std::vector<long>& maxIndices) {
  const std::string& name = identifier.getName();
  const std::vector<int>& indices = identifier.getIndices();
  // Has to come first: the loops below use one position for both lists and rely on equal sizes.
  if (indices.size() != maxIndices.size()) {
    std::string text = katalogText(F::kFalscheAnzahlIndices);
    text = replaceAll(text, "<fieldPathName>", name);
    text = replaceAll(text, "<numberOfIndicesSpecified>", zahl(static_cast<long>(indices.size())));
    text = replaceAll(text, "<numberOfIndicesExpected>", zahl(static_cast<long>(maxIndices.size())));
    reportFormalError(ergebnis, identifier, "falscheAnzahlIndices", text);
    return false;
  }
  // Nothing to check for an entry without levels.
  if (indices.empty()) return true;
  const std::size_t letzte = indices.size() - 1;
  // The first level has its own finding, also when it is the only one: {0} gives zuKleineLfdNummer
  // and not zuKleineZeile, because the loop starts at 1.
  if (indices[0] < 1) {
    melde(ergebnis, identifier, F::kZuKleineLfdNummer, "zuKleineLfdNummer", true);
    return false;
  }
  for (std::size_t j = 1; j < indices.size(); ++j) {
    if (indices[j] >= 1) continue;
    // The last level is reported as a line, the levels between first and last as a group whose
    // name is cut from the path. Findings for values below 1 are quiet, meaning they skip the info
    // line but are still added.
    if (j == letzte) {
      melde(ergebnis, identifier, F::kZuKleineZeile, "zuKleineZeile", true);
    } else {
      std::string text = katalogText(F::kZuKleineKontextnummer);
      text = replaceAll(text, "<groupName>", pathPrefix(name, j));
      text = replaceAll(text, "<groupIndexSpecified>", zahl(indices[j]));
      reportFormalError(ergebnis, identifier, "zuKleineKontextnummer", text, true);
    }
    return false;
  }
  if (indices[0] > maxIndices[0]) {
    melde(ergebnis, identifier, F::kZuGrosseLfdNummer, "zuGrosseLfdNummer");
    return false;
  }
  for (std::size_t j = 1; j < indices.size(); ++j) {
    // With limits {1, 3, 10} the indices {1, 4, 10} fail at j = 1, which is not the last level, so
    // the group finding names 4 as given and 3 as the maximum.
    if (indices[j] <= maxIndices[j]) continue;
    if (j == letzte) {
      melde(ergebnis, identifier, F::kZuGrosseZeile, "zuGrosseZeile");
    } else {
      std::string text = katalogText(F::kZuGrosseKontextnummer);
      text = replaceAll(text, "<groupName>", pathPrefix(name, j));
      text = replaceAll(text, "<groupIndexSpecified>", zahl(indices[j]));
      text = replaceAll(text, "<maxGroupIndex>", zahl(maxIndices[j]));
      reportFormalError(ergebnis, identifier, "zuGrosseKontextnummer", text);
    }
    return false;
  }
  return true;
}

// With a maxUsb of 3, the indices 1 to 3 pass, 4 is zuGrosserUsb and 0 is zuKleinerUsb. A missing
// index is asked for before the range, so it gets its own finding.
bool CheckCommand::pruefeUsb(IErgebnis& ergebnis, const IIdentifier& identifier, int maxUsb) {
  const int datensatz = identifier.getDatensatzIndex();
  if (maxUsb == kKeinMaxUsb) {
    if (datensatz == INDEX_NONE) return true;
    melde(ergebnis, identifier, F::kUsbAngegebenBeiMaxUsbNull, "usbAngegebenBeiMaxUsbNull");
    return false;
  }
  if (datensatz == INDEX_NONE) {
    melde(ergebnis, identifier, F::kKeinUsbAngegeben, "keinUsbAngegeben");
    return false;
  }
  if (datensatz > 0) {
    if (datensatz <= maxUsb) return true;
    melde(ergebnis, identifier, F::kZuGrosserUsb, "zuGrosserUsb");
    return false;
  }
  melde(ergebnis, identifier, F::kZuKleinerUsb, "zuKleinerUsb", true);
  return false;
}

int CheckCommand::pruefeWert(IErgebnis& ergebnis, const IIdentifier& identifier,
                             const std::string& wert, const IFormatDefinition& format) {
  // Comes first because front() and back() below need at least one character.
  if (wert.empty()) {
    melde(ergebnis, identifier, F::kFeldLeer, "feldLeer");
    return 1;
  }
  // The pointer form of any_cast gives null for a property of another type instead of throwing,
  // and such a format counts as no enumeration.
  const std::string* feldtyp = boost::any_cast<std::string>(&format.getEigenschaft(kEigenschaftFeldtyp));
  // Enumerations that the options convert skip only the character set test; the blank tests and
  // the format's own check still apply to them.
  const bool enumerationOhneZeichentest =
      feldtyp != nullptr && *feldtyp == "Enumeration" && optionen_.konvertiereEnumerationen();
  if (!enumerationOhneZeichentest && !zeichen_.test(wert)) {
    melde(ergebnis, identifier, F::kZeichenNichtImZeichensatz, "ZeichenNichtImZeichensatz");
    return 1;
  }
  if (wert.front() == ' ' || wert.front() == '\t') {
    melde(ergebnis, identifier, F::kFuehrendesBlank, "fuehrendesBlank");
    return 1;
  }
  if (wert.back() == ' ' || wert.back() == '\t') {
    melde(ergebnis, identifier, F::kNachfolgendesBlank, "nachfolgendesBlank");
    return 1;
  }
  // The format check receives the negated reporting flag, so it can follow the same rule as
  // reportFormalError. Its result code goes back to pruefeFeld unchanged.
  const FormatPruefKontext kontext(wert, &identifier, &ergebnis, !melden_, &optionen_, defdaten_,
                                   &logger_, registry_.getDaten());
  return format.pruefe(kontext, *meta_);
}

// Containers get the index check only, with no Usb or format check. An empty value is passed over
// without a finding, unlike a field's, and any other value is stored unconverted in both halves of
// the pair.
void CheckCommand::pruefeContainer(IErgebnis& ergebnis, const IIdentifier& identifier,
                                   GesammelteWerte& werte) {
  if (!pruefeIndices(ergebnis, identifier, meta_->getContainerMaxIndices(identifier.getName()))) {
    return;
  }
  const std::string wert = registry_.getDaten()->getWert(&identifier);
  if (wert.empty()) return;
  werte.emplace(RtInternalIdentifier(identifier.getName(), identifier.getIndices(),
                                     identifier.getDatensatzIndex()),
                WertPaar(wert, wert));
}

void CheckCommand::pruefeFeld(IErgebnis& ergebnis, const IIdentifier& identifier,
                              const NamensAuskunft* namensAuskunft, GesammelteWerte& werte) {
  const IDaten& daten = *registry_.getDaten();
  // An entry may use a name other than the field's unique name. If its record knows the unique
  // name, that saves the registry lookup; otherwise the registry is asked, here and for each
  // detail below that no record supplies.
  const bool mitUniqueName = namensAuskunft != nullptr && namensAuskunft->uniqueName != nullptr;
  const std::string& uniqueName = mitUniqueName ? *namensAuskunft->uniqueName
                                                : registry_.uniqueName(identifier.getName());
  // The unique name's record answers every further question about the field.
  const NamensAuskunft* auskunft = mitUniqueName && namensAuskunft->uniqueNameAuskunft != nullptr
                                       ? namensAuskunft->uniqueNameAuskunft
                                       : registry_.auskunft(uniqueName);
  const std::vector<long>& maxIndices = auskunft != nullptr && auskunft->maxIndices != nullptr
                                            ? *auskunft->maxIndices
                                            : registry_.maxIndices(uniqueName);
  // The limits belong to the unique name, but findings carry the identifier as the data set gave
  // it. Failing here or at the Usb check ends the field without marking it faulty in the registry;
  // the value checks further down do mark it.
  if (!pruefeIndices(ergebnis, identifier, maxIndices)) return;
  const int maxUsb = auskunft != nullptr ? auskunft->maxUsb : registry_.maxUsb(uniqueName);
  if (!pruefeUsb(ergebnis, identifier, maxUsb)) return;
  if (logger_.isTraceEnabled()) logger_.trace("Field == " + daten.getPfad(&identifier));

  // Values are stored under the unique name, whichever name the entry used.
  RtInternalIdentifier intern(uniqueName, identifier.getIndices(), identifier.getDatensatzIndex());
  intern.setAuskunft(auskunft);
  const IFormatDefinition* format =
      auskunft != nullptr ? auskunft->format : registry_.formatDefinition(uniqueName);
  // A field without a format is an error in the meta data and not in the value, so it ends the
  // whole check with an exception instead of a finding.
  if (format == nullptr) {
    throw std::runtime_error("Feld <" + uniqueName + "> hat keine Formatdefinition");
  }
  bool wertIgnoriert = auskunft != nullptr && auskunft->wertIgnoriert;
  if (auskunft == nullptr) {
    const auto* text = dynamic_cast<const FormatDefinitionString*>(format);
    wertIgnoriert = text != nullptr && text->isWertIgnoriert();
  }
  // An ignored value is neither read nor checked, so even an empty one passes. The fixed text
  // takes the place of both the value and its converted form.
  if (wertIgnoriert) {
    werte.emplace(std::move(intern), WertPaar("X", "X"));
    return;
  }
  std::string wert = daten.getWert(&identifier);
  // A text has no more code points than bytes.
  if (wert.size() >= kMaxWertLaenge && utf8Length(wert) >= kMaxWertLaenge) {
    melde(ergebnis, identifier, F::kWertZuLang, "wertZuLang");
    registry_.markiereFehlerhaft(RtExternalIdentifier(identifier));
    return;
  }
  // Done before the checks and the conversion, so both of them and the stored value see the same
  // line breaks. The length test above still counted the carriage returns.
  if (wert.find("\r\n") != std::string::npos) wert = replaceAll(wert, "\r\n", "\n");
  const int ergebnisCode = pruefeWert(ergebnis, identifier, wert, *format);
  if (ergebnisCode == 1) {
    registry_.markiereFehlerhaft(RtExternalIdentifier(identifier));
    return;
  }
  // Code 2 does not reject the value: it is counted here, then converted and stored like a valid
  // one.
  if (ergebnisCode == 2) ++testIdNummer_;
  std::string konvertiert = format->konvertiere(wert, optionen_, false, defdaten_);
  // Must stay ahead of the next statement, which moves both intern and wert away.
  if (maxUsb != kKeinMaxUsb) registry_.registriereUsb(intern, wert);
  werte.emplace(std::move(intern), WertPaar(std::move(wert), std::move(konvertiert)));
}

void CheckCommand::meldeUnbekannte(IErgebnis& ergebnis) {
  for (const auto& eintrag : registry_.getUnbekannteElemente()) {
    const RtExternalIdentifier& element = eintrag.second;
    // The finding is about the name and not about one instance, so the indices are set to zero but
    // keep their number: {3, 2} with Datensatz 5 becomes {0, 0} with Datensatz 0. A missing
    // Datensatz stays missing.
    const RtExternalIdentifier unbekannt(
        eintrag.first, std::vector<int>(element.getIndices().size(), 0),
        element.getDatensatzIndex() == INDEX_NONE ? INDEX_NONE : 0);
    melde(ergebnis, unbekannt, F::kFeldUnbekannt, "feldUnbekannt");
  }
}

void CheckCommand::pruefeAlleFelder(IErgebnis& ergebnis) {
  if (logger_.isDebugEnabled()) logger_.debug("Starte die formale Pruefung");
  const std::int64_t start = logger_.startZeitmessung();
  const IDaten* daten = registry_.getDaten();
  if (daten == nullptr) throw std::invalid_argument("Formale Pruefung ohne Daten");

  GesammelteWerte werte;
  // When the meta data switches this off, container entries take the unknown branch below and end
  // up as feldUnbekannt.
  const bool k47dv = !meta_->istKeinK47DV();
  // The wrapper owns the iterator for just this loop, so it is deleted at the end of the walk and
  // also when a check throws.
  for (FeldWerteIteratorWrapper eintraege(daten->createIterator(), logger_.getLogger());
       eintraege.isValid(); eintraege.next()) {
    const IIdentifier* identifier = eintraege.current();
    if (identifier == nullptr) throw std::runtime_error("Eintrag der Daten ohne Identifier");
    const std::string& name = identifier->getName();
    const NamensAuskunft* auskunft = registry_.auskunft(name);
    // The record answers if there is one; the meta data is asked only for names without a record.
    if (!(auskunft != nullptr ? auskunft->istFeld : meta_->istFeld(name))) {
      if (k47dv && meta_->istContainer(name)) {
        pruefeContainer(ergebnis, *identifier, werte);
      } else {
        // Only noted here; the findings for unknown names follow after the walk, in
        // meldeUnbekannte.
        registry_.registerUnknown(*identifier);
      }
      continue;
    }
    pruefeFeld(ergebnis, *identifier, auskunft, werte);
  }

  // The values are handed over in one go, so an exception during the walk leaves none of them in
  // the registry. The collection is moved from and must not be used afterwards.
  registry_.uebernimmWerte(std::move(werte));
  registry_.verarbeiteFehlerhafte();
  meldeUnbekannte(ergebnis);
  if (logger_.isTraceEnabled()) logger_.logLaufzeit("Die formale Pruefung benoetigt ", start);
}

}  // namespace zelvarrules_52_0
