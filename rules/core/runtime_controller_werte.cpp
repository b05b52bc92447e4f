// The value built-ins of the runtime controller: a field instance as text, number and date,
// lengths and parts of texts, date ranges, and the predefined-type test. Findings about the
// data never raise here: a faulty instance gives the faulty constants, an absent one the empty
// ones, a text that does not read as a date a date without value.
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "rules/core/identifier_registry.h"
#include "rules/core/runtime_controller.h"
#include "rules/core/validierungs_modus.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/datum_bereich.h"
#include "rules/format/datum_mit_muster.h"
#include "rules/format/datum_parser.h"
#include "rules/format/format_definition_datum.h"
#include "rules/format/format_definition_vordefiniert.h"
#include "rules/format/utf8_text.h"
#include "rules/meta/meta_data_validierung.h"

namespace zelvarrules_52_0 {

namespace {

using boost::posix_time::ptime;

TVXDate ohneWert(bool leer, bool fehlerhaft) {
  return TVXDate(ptime(boost::posix_time::not_a_date_time), leer, fehlerhaft);
}

// The year part is the unknown placeholder. A text too short for the pattern has no year part
// to look at: it is not unknown, and reading it later gives no value or the lenient default.
bool jahrUnbekannt(const DatumMitMuster& p) {
  try {
    return istJahrUnbekannt(p);
  } catch (const std::exception&) {
    return false;
  }
}

// The lenient reading of a date after the completion of its year (and, with a mode, of its
// month and day). A text in which the pattern finds no parts is no date: without value, as is
// a date the calendar cannot hold.
ptime leseDatum(DatumMitMuster p, int jahr, const TeilbekanntModus* modus) {
  try {
    ergaenzeJahr(p, jahr);
    if (modus != nullptr) ergaenzeMonatUndTag(p, *modus);
    // Taken apart once: no parts, no date; else the lenient reading of those parts.
    const datumPartsList parts = baueDatumPartsList(p);
    if (parts.empty()) return ptime(boost::posix_time::not_a_date_time);
    return zeitpunktAusParts(parts);
  } catch (const std::exception&) {
    return ptime(boost::posix_time::not_a_date_time);
  }
}

bool istKalenderfehler(const std::out_of_range& e) {
  return dynamic_cast<const boost::gregorian::bad_day_of_month*>(&e) != nullptr ||
         dynamic_cast<const boost::gregorian::bad_month*>(&e) != nullptr ||
         dynamic_cast<const boost::gregorian::bad_year*>(&e) != nullptr;
}

bool nurZiffern(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value passes the check of the predefined field type of that name.
bool hatFeldtyp(const std::string& wert, const std::string& typName,
                const IDefdatenSteuernummer* defdaten) {
  return FormatDefinitionVordefiniert(-1, -1, typName).pruefeWert(wert, defdaten) == 0;
}

}  // namespace

TVXString RuntimeController::getWertAlsString(const IterationState& state,
                                              const RtIdentifierTemplate& reference) const {
  return getWertAlsString(resolveTemplate(reference, state));
}

TVXString RuntimeController::getWertAlsString(const RtInternalIdentifier& identifier) const {
  if (!istFehlerfrei(identifier, false)) return TVXString::FEHLERHAFT;
  std::string text = registry_->getWert(identifier);
  if (text.empty()) return TVXString::LEER;
  return TVXString(std::move(text), false, false);
}

std::string RuntimeController::getRohwert(const RtInternalIdentifier& identifier) const {
  if (!istFehlerfrei(identifier, false)) return std::string();
  return registry_->getWert(identifier);
}

TVXRationalNumber RuntimeController::getWertAlsZahl(const IterationState& state,
                                                    const RtIdentifierTemplate& reference) const {
  return getWertAlsZahl(resolveTemplate(reference, state));
}

TVXRationalNumber RuntimeController::getWertAlsZahl(const RtInternalIdentifier& identifier) const {
  return TVXRationalNumber(getWertAlsString(identifier),
                           findeFormatDefinition(identifier.getName()));
}

TVXRationalNumber RuntimeController::getRohwertAlsZahl(
    const RtInternalIdentifier& identifier) const {
  const IFormatDefinition* format = findeFormatDefinition(identifier.getName());
  std::string text = registry_->getWert(identifier);
  if (text.empty()) return TVXRationalNumber(TVXString::LEER, format);
  return TVXRationalNumber(TVXString(std::move(text), false, false), format);
}

TVXDate RuntimeController::getWertAlsDatum(const IterationState& state,
                                           const RtIdentifierTemplate& reference) const {
  return getWertAlsDatum(resolveTemplate(reference, state));
}

TVXDate RuntimeController::getWertAlsDatum(const RtInternalIdentifier& identifier) const {
  const auto* format =
      dynamic_cast<const FormatDefinitionDatum*>(findeFormatDefinition(identifier.getName()));
  const TVXString text = getWertAlsString(identifier);
  if (format == nullptr) return TVXDate::OHNE_WERT;
  if (text.isLeer() || text.isFehlerhaft()) return ohneWert(text.isLeer(), text.isFehlerhaft());
  DatumMitMuster p{text.getText(), format->getMuster()};
  if (jahrUnbekannt(p)) return TVXDate::FEHLERHAFT;
  if (format->istTeilbekannt()) {
    try {
      ersetzeUnbekannteTeile(p, TeilbekanntModus::FRUEHESTENS);
    } catch (const std::exception&) {
      // A text whose parts cannot be replaced does not read as a date either.
      return TVXDate::OHNE_WERT;
    }
  }
  return TVXDate(leseDatum(p, meta_->getVZJahr(), nullptr), false, false);
}

TVXRationalNumber RuntimeController::getLaenge(const IterationState& state,
                                               const RtIdentifierTemplate& reference) const {
  return getLaenge(resolveTemplate(reference, state));
}

TVXRationalNumber RuntimeController::getLaenge(const RtInternalIdentifier& identifier) const {
  const TVXString text = getWertAlsString(identifier);
  const auto laenge = static_cast<std::int64_t>(utf8Length(text.getText()));
  return TVXRationalNumber(RationalNumber(laenge), text.isFehlerhaft(), text.isLeer(), false,
                           false);
}

TVXString RuntimeController::getTeilstring(const RtInternalIdentifier& identifier, int von,
                                           int bis) const {
  const TVXString text = getWertAlsString(identifier);
  std::string teil;
  // Positions before the text, and an end before the start, give the empty part instead of
  // reading outside the text.
  if (!text.getText().empty() && von >= 0 && bis >= von &&
      utf8Length(text.getText()) >= static_cast<std::size_t>(bis)) {
    teil = utf8Substring(text.getText(), static_cast<std::size_t>(von),
                         static_cast<std::size_t>(bis - von));
  }
  return TVXString(std::move(teil), text.isLeer(), text.isFehlerhaft());
}

TVXRationalNumber RuntimeController::getTeilstringAlsZahl(const RtInternalIdentifier& identifier,
                                                          int von, int bis) const {
  const TVXString teil = getTeilstring(identifier, von, bis);
  RationalNumber wert(0);
  if (!teil.getText().empty() && nurZiffern(teil.getText())) wert = RationalNumber(teil.getText());
  return TVXRationalNumber(wert, teil.isFehlerhaft(), teil.isLeer(), false, false);
}

TVXDate RuntimeController::getDatumsbereichBeginn(const RtInternalIdentifier& identifier) const {
  return datumsbereichTeil(identifier, true);
}

TVXDate RuntimeController::getDatumsbereichEnde(const RtInternalIdentifier& identifier) const {
  return datumsbereichTeil(identifier, false);
}

TVXDate RuntimeController::datumsbereichTeil(const RtInternalIdentifier& identifier,
                                             bool beginn) const {
  const TVXString text = getWertAlsString(identifier);
  if (!text.hasWert()) return ohneWert(text.isLeer(), text.isFehlerhaft());
  const IFormatDefinition* format = findeFormatDefinition(identifier.getName());
  if (format == nullptr) return TVXDate::OHNE_WERT;
  const DarstellungsOptionen& optionen = darstellungsOptionen();
  // A field whose format is no date range has no range to read.
  const auto* bereich = dynamic_cast<const FormatDefinitionDatumBereich*>(format);
  if (bereich == nullptr) return TVXDate::OHNE_WERT;
  const std::string muster = bereich->getMuster();
  const int jahr = meta_->getVZJahr();
  try {
    const std::pair<DatumMitMuster, DatumMitMuster> teile =
        splitDatumBereich(text.getText(), bereich->getTrenner(), muster,
                          optionen.erlaubtSchlusspunkt(muster), jahr, bereich->getBereichsModus());
    const TeilbekanntModus modus =
        beginn ? TeilbekanntModus::FRUEHESTENS : TeilbekanntModus::SPAETESTENS;
    return TVXDate(leseDatum(beginn ? teile.first : teile.second, jahr, &modus), false, false);
  } catch (const std::exception&) {
    return TVXDate::OHNE_WERT;
  }
}

TVXDate RuntimeController::getWertAlsDatumMitMuster(const RtInternalIdentifier& identifier,
                                                    bool fruehestens,
                                                    const std::string& muster) const {
  const TVXString text = getWertAlsString(identifier);
  if (text.isLeer() || text.isFehlerhaft()) return ohneWert(text.isLeer(), text.isFehlerhaft());
  DatumMitMuster p{text.getText(), muster};
  if (jahrUnbekannt(p)) return TVXDate::FEHLERHAFT;
  // The calendar's range errors on a day, month or year of the data reach the rule as runtime
  // errors with the calendar's text: the rule records those as its finding.
  try {
    ersetzeUnbekannteTeile(p, getTeilbekanntModus(fruehestens));
  } catch (const std::out_of_range& e) {
    if (istKalenderfehler(e)) throw std::runtime_error(e.what());
    // A text too short for the pattern's parts has nothing to replace; it is read as it is.
  }
  try {
    return TVXDate(buildDateTime(p), false, false);
  } catch (const std::out_of_range& e) {
    throw std::runtime_error(e.what());
  }
}

TVXDate RuntimeController::zuDatum(const std::string& text, const std::string& muster) const {
  if (text.empty()) return TVXDate::OHNE_WERT;
  return TVXDate(leseDatum(DatumMitMuster{text, muster}, meta_->getVZJahr(), nullptr), false,
                 false);
}

TVXRationalNumber RuntimeController::abrunden(const RtInternalIdentifier& identifier,
                                              int kommastellen) const {
  return abrunden(getWertAlsZahl(identifier), kommastellen);
}

TVXRationalNumber RuntimeController::aufrunden(const RtInternalIdentifier& identifier,
                                               int kommastellen) const {
  return aufrunden(getWertAlsZahl(identifier), kommastellen);
}

TVXRationalNumber RuntimeController::rundeKaufmaennisch(const RtInternalIdentifier& identifier,
                                                        int kommastellen) const {
  return rundeKaufmaennisch(getWertAlsZahl(identifier), kommastellen);
}

TVXRationalNumber RuntimeController::betrag(const IterationState& state,
                                            const RtIdentifierTemplate& reference) const {
  return betrag(getWertAlsZahl(resolveTemplate(reference, state)));
}

ValidType RuntimeController::istFeldtyp(const IterationState& state,
                                        const RtIdentifierTemplate& reference,
                                        const std::string& typName) const {
  const RtInternalIdentifier id = resolveTemplate(reference, state);
  if (getFeldstatus(id, false) != MitWert) return FALSCH;
  return hatFeldtyp(registry_->getWert(id), typName, modus_->getDefdatenSteuernummer()) ? WAHR
                                                                                        : FALSCH;
}

ValidType RuntimeController::istNichtFeldtyp(const IterationState& state,
                                             const RtIdentifierTemplate& reference,
                                             const std::string& typName) const {
  const RtInternalIdentifier id = resolveTemplate(reference, state);
  if (getFeldstatus(id, false) != MitWert) return FALSCH;
  return hatFeldtyp(registry_->getWert(id), typName, modus_->getDefdatenSteuernummer()) ? FALSCH
                                                                                        : WAHR;
}

}  // namespace zelvarrules_52_0
