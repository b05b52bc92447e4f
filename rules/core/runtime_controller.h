// RuntimeController is the object through which a generated rule body reads the data of one
// validation run: every built-in a rule evaluates is an operation of this class (existence,
// emptiness and count tests, field values as text, number and date, the dates of the run,
// date arithmetic, rounding, comparisons, aggregates, value sets, structure checks, the
// timing of rules). The built-ins answer in three-valued logic (ValidType) or in rule values
// (TVXString, TVXDate, TVXRationalNumber); findings about the data are never exceptions:
// a field with a recorded error gives FALSCH or a faulty value, an absent one an empty value.
// Errors of the generated code (unknown operators, invalid patterns, templates that do not fit
// the state) raise std::runtime_error or std::invalid_argument for the rule body to record.
//
// The controller borrows everything it points to (result sink, registry, logger, mode, meta
// data) and owns nothing. One controller serves one run on the thread of that run; it keeps
// no state between calls, so the same call answers the same throughout the run.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/core/iteration_state.h"
#include "rules/core/rt_identifier_template.h"
#include "rules/core/rt_internal_identifier.h"
#include "rules/core/tvx_date.h"
#include "rules/core/tvx_rational_number.h"
#include "rules/core/tvx_string.h"
#include "rules/core/tvx_value.h"
#include "rules/core/valid_type.h"

namespace zelvarrules_52_0 {

class BoundFieldReference;
class DarstellungsOptionen;
class IErgebnis;
class IFormatDefinition;
class IMetaDataValidierung;
class IdentifierRegistry;
class Pattern;
class ValidationLogger;
class ValidierungsModus;

// How a built-in reads one field instance.
enum Feldstatus : int { MitWert = 0, OhneWert = 1, Fehlerhaft = 2 };

// The groups of anzahlGefuellterGruppen: an outer reference and the fields of each of its
// instances.
using RtIdentifierTemplateGruppen = std::map<RtIdentifierTemplate, RtIdentifierTemplateList>;

class RuntimeController {
 public:
  // Copies the mode's reference time; every pointer is borrowed.
  RuntimeController(IErgebnis* ergebnis, IdentifierRegistry* registry, ValidationLogger* logger,
                    const ValidierungsModus* modus, const IMetaDataValidierung* meta);
  virtual ~RuntimeController();
  RuntimeController(const RuntimeController&) = delete;
  RuntimeController& operator=(const RuntimeController&) = delete;

  // Writes why the current rule was not evaluated.
  virtual void logRegelNichtAusgewertet(const std::string& grund) = 0;

  // ---- Primitives ----------------------------------------------------------------------
  // No recorded error for the instance; with mitEnthaltenen, for a data kind carrying
  // "K47DV", also none inside a container instance.
  bool istFehlerfrei(const RtInternalIdentifier& identifier, bool mitEnthaltenen) const;
  Feldstatus getFeldstatus(const RtInternalIdentifier& identifier, bool mitEnthaltenen) const;
  // Cuts every layer of the reference to the indices the run recorded; true when any layer
  // was cut.
  bool begrenzeAufVorhandeneIndizes(BoundFieldReference& reference) const;

  // ---- Timing and access ---------------------------------------------------------------
  // The start token of the rule about to run (0 unless tracing).
  std::int64_t startZeitmessung();
  // The rule's duration line, when tracing.
  void logRegelLaufzeit(const std::string& regel, int datensatzIndex, std::int64_t token);
  ValidationLogger* getValidationLogger() const { return logger_; }
  IdentifierRegistry* getIdentifierRegistry() const { return registry_; }
  // The reference time of the run (the mode's bezugszeit when the controller was built).
  const boost::posix_time::ptime& getBezugszeit() const { return bezugszeit_; }

  // ---- Field values --------------------------------------------------------------------
  TVXString getWertAlsString(const IterationState& state,
                             const RtIdentifierTemplate& reference) const;
  TVXString getWertAlsString(const RtInternalIdentifier& identifier) const;
  static TVXString zuText(const std::string& text);
  static ValidType isWertVorhanden(const TVXValue& wert);
  static ValidType isWertLeer(const TVXValue& wert);
  TVXDate getWertAlsDatum(const IterationState& state, const RtIdentifierTemplate& reference) const;
  TVXDate getWertAlsDatum(const RtInternalIdentifier& identifier) const;
  TVXRationalNumber getWertAlsZahl(const IterationState& state,
                                   const RtIdentifierTemplate& reference) const;
  TVXRationalNumber getWertAlsZahl(const RtInternalIdentifier& identifier) const;
  // Code points of the value text, with its leer and fehlerhaft flags.
  TVXRationalNumber getLaenge(const IterationState& state,
                              const RtIdentifierTemplate& reference) const;
  TVXRationalNumber getLaenge(const RtInternalIdentifier& identifier) const;
  // Code points von to bis - 1 (0-based); the empty text when the value is shorter than bis,
  // bis lies before von or a position is negative.
  TVXString getTeilstring(const RtInternalIdentifier& identifier, int von, int bis) const;
  TVXRationalNumber getTeilstringAlsZahl(const RtInternalIdentifier& identifier, int von,
                                         int bis) const;
  TVXDate getDatumsbereichBeginn(const RtInternalIdentifier& identifier) const;
  TVXDate getDatumsbereichEnde(const RtInternalIdentifier& identifier) const;
  TVXDate getWertAlsDatumMitMuster(const RtInternalIdentifier& identifier, bool fruehestens,
                                   const std::string& muster) const;
  TVXDate zuDatum(const std::string& text, const std::string& muster) const;
  // The stored text when the instance is free of errors, else "".
  std::string getRohwert(const RtInternalIdentifier& identifier) const;
  // The number of the stored text with the field's format, without any fault test.
  TVXRationalNumber getRohwertAlsZahl(const RtInternalIdentifier& identifier) const;

  // ---- Dates of the run and parts of dates ---------------------------------------------
  TVXDate getHeute() const;
  TVXDate getJetzt() const;
  TVXDate getVeranlagungszeitraum() const;
  static TVXRationalNumber getJahr(const TVXDate& datum);
  static TVXRationalNumber getMonat(const TVXDate& datum);
  static TVXRationalNumber getTag(const TVXDate& datum);
  static TVXRationalNumber getStunde(const TVXDate& datum);
  static TVXRationalNumber getMinute(const TVXDate& datum);
  static TVXRationalNumber getSekunde(const TVXDate& datum);
  static TVXRationalNumber getQuartal(const TVXDate& datum);
  static TVXDate getDatumOhneUhrzeit(const TVXDate& datum);
  static TVXDate getUhrzeit(const TVXDate& datum);

  // ---- Building dates and date arithmetic ----------------------------------------------
  static TVXDate erzeugeDatum(const TVXRationalNumber& tag, const TVXRationalNumber& monat,
                              const TVXRationalNumber& jahr);
  static TVXDate erzeugeDatumAusJahrhundert(const TVXRationalNumber& tag,
                                            const TVXRationalNumber& monat,
                                            const TVXRationalNumber& jahrhundert,
                                            const TVXRationalNumber& jahrImJahrhundert);
  static TVXDate erzeugeUhrzeit(const TVXRationalNumber& stunde, const TVXRationalNumber& minute,
                                const TVXRationalNumber& sekunde);
  static TVXDate kombiniereDatumUndUhrzeit(const TVXDate& datum, const TVXDate& uhrzeit);
  static TVXDate addiereJahre(const TVXDate& basis, const TVXRationalNumber& anzahl);
  static TVXDate addiereMonate(const TVXDate& basis, const TVXRationalNumber& anzahl);
  static TVXDate addiereTage(const TVXDate& basis, const TVXRationalNumber& anzahl);
  static TVXDate addiereStunden(const TVXDate& basis, const TVXRationalNumber& anzahl);
  static TVXDate addiereMinuten(const TVXDate& basis, const TVXRationalNumber& anzahl);
  static TVXDate addiereSekunden(const TVXDate& basis, const TVXRationalNumber& anzahl);
  static TVXRationalNumber differenzInJahren(const TVXDate& von, const TVXDate& bis);
  static TVXRationalNumber differenzInMonaten(const TVXDate& von, const TVXDate& bis);
  static TVXRationalNumber differenzInTagen(const TVXDate& von, const TVXDate& bis);
  static TVXRationalNumber differenzInStunden(const TVXDate& von, const TVXDate& bis);
  static TVXRationalNumber differenzInMinuten(const TVXDate& von, const TVXDate& bis);
  static TVXRationalNumber differenzInSekunden(const TVXDate& von, const TVXDate& bis);

  // ---- Rounding ------------------------------------------------------------------------
  static TVXRationalNumber abrunden(const TVXRationalNumber& zahl, int kommastellen);
  static TVXRationalNumber aufrunden(const TVXRationalNumber& zahl, int kommastellen);
  static TVXRationalNumber rundeKaufmaennisch(const TVXRationalNumber& zahl, int kommastellen);
  TVXRationalNumber abrunden(const RtInternalIdentifier& identifier, int kommastellen) const;
  TVXRationalNumber aufrunden(const RtInternalIdentifier& identifier, int kommastellen) const;
  TVXRationalNumber rundeKaufmaennisch(const RtInternalIdentifier& identifier,
                                       int kommastellen) const;
  static TVXRationalNumber betrag(const TVXRationalNumber& zahl);
  TVXRationalNumber betrag(const IterationState& state,
                           const RtIdentifierTemplate& reference) const;

  // ---- Comparisons ---------------------------------------------------------------------
  static ValidType vergleicheZahlen(int op, const TVXRationalNumber& a,
                                    const TVXRationalNumber& b);
  static ValidType vergleicheDaten(int op, const TVXDate& a, const TVXDate& b);
  static ValidType vergleicheString(int op, const TVXString& a, const std::string& b);
  static ValidType vergleicheStrings(int op, const TVXString& a, const TVXString& b);
  static ValidType vergleicheTextMitString(int op, const std::string& a, const TVXString& b);
  static ValidType vergleicheTexte(int op, const std::string& a, const std::string& b);
  // Operator 12 asks for no match; an empty value is FALSCH.
  ValidType passtZuMuster(int op, const TVXString& wert, const std::string& muster) const;
  ValidType istFeldtyp(const IterationState& state, const RtIdentifierTemplate& reference,
                       const std::string& typName) const;
  ValidType istNichtFeldtyp(const IterationState& state, const RtIdentifierTemplate& reference,
                            const std::string& typName) const;

  // ---- Existence, emptiness and counts -------------------------------------------------
  ValidType isVorhanden(const IterationState& state, const RtIdentifierTemplateList& refs) const;
  ValidType isAngegeben(const IterationState& state, const RtIdentifierTemplateList& refs) const;
  ValidType isEinerVorhanden(const IterationState& state,
                             const RtIdentifierTemplateList& refs) const;
  ValidType isLeer(const IterationState& state, const RtIdentifierTemplateList& refs) const;
  ValidType isEinerLeer(const IterationState& state, const RtIdentifierTemplateList& refs) const;
  ValidType isTeilweiseGefuellt(const IterationState& state,
                                const RtIdentifierTemplateList& refs) const;
  ValidType isMehrAlsEinerVorhanden(const IterationState& state,
                                    const RtIdentifierTemplateList& refs) const;
  ValidType isNichtGenauEinerVorhanden(const IterationState& state,
                                       const RtIdentifierTemplateList& refs) const;
  bool isKeinerVorhanden(const IterationState& state, const RtIdentifierTemplateList& refs) const;

  TVXRationalNumber anzahl(const IterationState& state, const RtIdentifierTemplateList& refs) const;
  TVXRationalNumber anzahlGleich(const std::string& text, const IterationState& state,
                                 const RtIdentifierTemplateList& refs) const;
  TVXRationalNumber anzahlGleich(const TVXRationalNumber& zahl, const IterationState& state,
                                 const RtIdentifierTemplateList& refs) const;
  TVXRationalNumber anzahlGefuellterGruppen(const IterationState& state,
                                            const RtIdentifierTemplateGruppen& gruppen) const;
  TVXRationalNumber getHoechstenIndexMitWert(const IterationState& state,
                                             const RtIdentifierTemplateList& refs) const;
  TVXRationalNumber getIndex(const IterationState& state,
                             const RtIdentifierTemplate& reference) const;
  TVXRationalNumber getAufgeloesterIndex(const IterationState& state,
                                         const RtIdentifierTemplate& reference) const;
  // The highest index of repetition level `level` (0 = the first level after the Datensatz
  // level), 1 when none was recorded.
  int getMaxIndex(int level) const;
  int getMaxDatensatzIndex() const;
  int getMaxZeile() const;
  TVXRationalNumber anzahlElemente(const std::string& elementName, int datensatzIndex) const;
  TVXRationalNumber anzahlDatensaetze() const;

  // ---- Elements and structure ----------------------------------------------------------
  ValidType isElementVorhanden(const std::string& elementName, int index,
                               int datensatzIndex) const;
  ValidType isElementVorhanden(const std::string& elementName, int index, int datensatzIndex,
                               const IterationState& state,
                               const RtIdentifierTemplate& reference) const;
  ValidType isElementNichtVorhanden(const std::string& elementName, int index,
                                    int datensatzIndex) const;
  ValidType isElementNichtVorhanden(const std::string& elementName, int index, int datensatzIndex,
                                    const IterationState& state,
                                    const RtIdentifierTemplate& reference) const;
  // The positional index behind INDEX_KEY_LAYER and INDEX_BY_KEY; other indices unchanged.
  int loeseSonderindexAuf(const std::string& elementName, int index, const IterationState& state,
                          const RtIdentifierTemplate& reference) const;
  bool sindUsbIndexFelderKorrekt();
  ValidType zeilenNichtAufsteigend(const IterationState& state,
                                   const RtIdentifierTemplateList& refs) const;
  ValidType isUsbNummernfolgeLueckenhaft(const std::string& elementName) const;
  ValidType isIndexfolgeLueckenhaft(const std::string& elementName, int datensatzIndex) const;
  ValidType isIndexfolgeLueckenlos(const IterationState& state,
                                   const RtIdentifierTemplateList& refs) const;

  // Aggregates and combiners

  // Value sets and uniqueness

 protected:
  IErgebnis* getErgebnis() const { return ergebnis_; }
  const ValidierungsModus* getModus() const { return modus_; }
  const IMetaDataValidierung* getMeta() const { return meta_; }
  // The field's format definition; null for an unknown name or a field without one.
  const IFormatDefinition* findeFormatDefinition(const std::string& uniqueName) const;

 private:
  // The start (beginn) or end date of a date-range value.
  TVXDate datumsbereichTeil(const RtInternalIdentifier& identifier, bool beginn) const;
  // The presentation options of the run, built on first use.
  const DarstellungsOptionen& darstellungsOptionen() const;

  IErgebnis* ergebnis_;
  IdentifierRegistry* registry_;
  ValidationLogger* logger_;
  const ValidierungsModus* modus_;
  const IMetaDataValidierung* meta_;
  boost::posix_time::ptime bezugszeit_;
  // Caches of this run only (the controller serves one thread): the presentation options of
  // the date-range built-ins and the compiled patterns of passtZuMuster by text.
  mutable std::unique_ptr<DarstellungsOptionen> darstellungsOptionen_;
  mutable std::unordered_map<std::string, const Pattern*> muster_;
};

}  // namespace zelvarrules_52_0
