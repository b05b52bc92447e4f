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
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/core/iteration_state.h"
#include "rules/core/repetition_not_unique_error_cache.h"
#include "rules/core/rt_identifier_template.h"
#include "rules/core/rt_internal_identifier.h"
#include "rules/core/tvx_date.h"
#include "rules/core/tvx_rational_number.h"
#include "rules/core/tvx_string.h"
#include "rules/core/tvx_value.h"
#include "rules/core/valid_type.h"
#include "rules/core/vergleich.h"
#include "rules/core/zahlenmenge.h"
#include "rules/core/zeilenwerte.h"

namespace zelvarrules_52_0 {

class BoundFieldReference;
template <class In, class Out>
class Combiner;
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
  // The same for a rule name from the form's tables: the text is made only when tracing.
  void logRegelLaufzeit(const char* regel, int datensatzIndex, std::int64_t token);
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
  // Over the instances of the references: each feeds its combiner through aggregiere. A
  // faulty instance gives the faulty constant; missing instances and filters set the flags
  // the combiner names for them (sums leer, and unsicher for a signed format; maxima leer;
  // minima unsicher; distinct counts leer, and unsicher with a filter).
  TVXRationalNumber summe(const IterationState& state, const RtIdentifierTemplateList& refs) const;
  TVXRationalNumber maximum(const IterationState& state,
                            const RtIdentifierTemplateList& refs) const;
  TVXRationalNumber minimum(const IterationState& state,
                            const RtIdentifierTemplateList& refs) const;
  TVXRationalNumber ersterWertZahl(const IterationState& state,
                                   const RtIdentifierTemplateList& refs) const;
  TVXDate maxDatum(const IterationState& state, const RtIdentifierTemplateList& refs) const;
  TVXDate minDatum(const IterationState& state, const RtIdentifierTemplateList& refs) const;
  TVXDate ersterWertDatum(const IterationState& state, const RtIdentifierTemplateList& refs) const;
  TVXString ersterWertText(const IterationState& state,
                           const RtIdentifierTemplateList& refs) const;
  TVXRationalNumber anzahlVerschiedenerDaten(const IterationState& state,
                                             const RtIdentifierTemplateList& refs) const;
  TVXRationalNumber anzahlVerschiedenerZahlen(const IterationState& state,
                                              const RtIdentifierTemplateList& refs) const;
  TVXRationalNumber anzahlVerschiedenerTexte(const IterationState& state,
                                             const RtIdentifierTemplateList& refs) const;
  // Over given values, in order, without any missing-value test; an empty collection gives 0
  // without flags or a date without value.
  static TVXRationalNumber maximum(const TVXZahlenmenge& werte);
  static TVXRationalNumber minimum(const TVXZahlenmenge& werte);
  static TVXDate maxDatum(const std::vector<TVXDate>& werte);
  static TVXDate minDatum(const std::vector<TVXDate>& werte);
  // The sum of the products of the raw numbers of the first and the last reference, paired
  // instance by instance.
  TVXRationalNumber summeDerProdukte(const IterationState& state,
                                     const RtIdentifierTemplateList& refs) const;
  // The aggregation driver: every reference bound to the state and cut to the data, its
  // instances fed in range order (sparse: only index prefixes present in the data).
  TVXRationalNumber aggregiere(const IterationState& state, const RtIdentifierTemplateList& refs,
                               Combiner<TVXRationalNumber, TVXRationalNumber>& combiner,
                               bool sparse) const;
  TVXDate aggregiere(const IterationState& state, const RtIdentifierTemplateList& refs,
                     Combiner<TVXDate, TVXDate>& combiner, bool sparse) const;
  TVXString aggregiere(const IterationState& state, const RtIdentifierTemplateList& refs,
                       Combiner<TVXString, TVXString>& combiner, bool sparse) const;
  TVXRationalNumber aggregiere(const IterationState& state, const RtIdentifierTemplateList& refs,
                               Combiner<TVXDate, TVXRationalNumber>& combiner,
                               bool sparse) const;
  TVXRationalNumber aggregiere(const IterationState& state, const RtIdentifierTemplateList& refs,
                               Combiner<TVXString, TVXRationalNumber>& combiner,
                               bool sparse) const;

  // Value sets and uniqueness
  // Texts T are ordered sets of stored texts; number sets N hold the numbers parsed from them
  // (for a number field, zahlig). UNBEKANNT where a true answer rests on missing or uncertain
  // input or a filter, FALSCH on faulty input.
  using Textmenge = std::set<std::string>;

  ValidType istZahlInMenge(const IterationState& state, const RtIdentifierTemplate& reference,
                           const TVXZahlenmenge& menge) const;
  ValidType istZahlNichtInMenge(const IterationState& state, const RtIdentifierTemplate& reference,
                                const TVXZahlenmenge& menge) const;
  ValidType istTextInMenge(const IterationState& state, const RtIdentifierTemplate& reference,
                           const std::set<TVXString>& menge) const;
  ValidType istTextNichtInMenge(const IterationState& state, const RtIdentifierTemplate& reference,
                                const std::set<TVXString>& menge) const;

  ValidType keinWertIn(const IterationState& state, const RtIdentifierTemplateList& a,
                       const RtIdentifierTemplateList& b) const;
  ValidType einWertIn(const IterationState& state, const RtIdentifierTemplateList& a,
                      const RtIdentifierTemplateList& b) const;
  ValidType einWertNichtIn(const IterationState& state, const RtIdentifierTemplateList& a,
                           const RtIdentifierTemplateList& b) const;
  ValidType keinWertInListe(const IterationState& state, const RtIdentifierTemplateList& a,
                            const Textmenge& texte) const;
  ValidType einWertInListe(const IterationState& state, const RtIdentifierTemplateList& a,
                           const Textmenge& texte) const;
  ValidType einWertNichtInListe(const IterationState& state, const RtIdentifierTemplateList& a,
                                const Textmenge& texte) const;
  ValidType keinWertInMengen(const IterationState& state, const RtIdentifierTemplateList& a,
                             const TVXZahlenmenge& zahlen, const Textmenge& texte,
                             bool unvollstaendig, bool abbruch, bool zahlig) const;
  ValidType einWertNichtInMengen(const IterationState& state, const RtIdentifierTemplateList& a,
                                 const TVXZahlenmenge& zahlen, const Textmenge& texte,
                                 bool unvollstaendig, bool abbruch, bool zahlig) const;
  ValidType einWertInMengen(const IterationState& state, const RtIdentifierTemplateList& a,
                            const TVXZahlenmenge& zahlen, const Textmenge& texte,
                            bool unvollstaendig, bool zahlig) const;

  // A value of the references repeats (numbers compared by value for a number field).
  ValidType hatDoppelteWerte(const IterationState& state,
                             const RtIdentifierTemplateList& refs) const;
  // The line of the state repeats another line over the layers in positionen. The cache is
  // filled on the first call and answers every later one; take it from getZeilenCache so that
  // it belongs to this run.
  ValidType isZeileDoppelt(const IterationState& state, const RtIdentifierTemplateList& refs,
                           const std::vector<int>& positionen,
                           RepetitionNotUniqueErrorCache& cache, bool sparse) const;
  // The line cache of the rule for this run, created empty on first request; it lives as long
  // as the controller, so no other run (and no other thread) ever sees it.
  RepetitionNotUniqueErrorCache& getZeilenCache(const std::string& regel) const;
  // The value of the first reference lies outside the enumeration codes of the categories;
  // std::out_of_range for an empty list.
  ValidType istNichtInKategorien(const IterationState& state, const RtIdentifierTemplateList& refs,
                                 const std::vector<TVXString>& kategorien) const;
  ValidType ueberschneidenSichZeitraeume(const IterationState& state,
                                         const RtIdentifierTemplateList& refs) const;
  ValidType ueberschneidetZeitraum(const IterationState& state, const RtIdentifierTemplateList& a,
                                   const RtIdentifierTemplateList& b) const;

  // Helpers of the value-set built-ins.
  bool sammleWerte(const IterationState& state, const RtIdentifierTemplateList& b, Textmenge& texte,
                   bool& unvollstaendig) const;
  bool sammleGefuellteWerte(const IterationState& state, const RtIdentifierTemplateList& b,
                            Textmenge& texte) const;
  // The numbers of the texts (decimal, no format), duplicates by number dropped; empty unless
  // zahlig.
  static TVXZahlenmenge alsZahlenmenge(const Textmenge& texte, bool zahlig);
  bool istWertInMenge(const RtInternalIdentifier& identifier, const TVXZahlenmenge& zahlen,
                      const Textmenge& texte, bool zahlig) const;
  bool istWertNichtInMenge(const RtInternalIdentifier& identifier, const TVXZahlenmenge& zahlen,
                           const Textmenge& texte, bool zahlig) const;
  ValidType keinWertInMenge(const IterationState& state, const RtIdentifierTemplateList& a,
                            const TVXZahlenmenge& zahlen, const Textmenge& texte,
                            bool zahlig) const;
  ValidType einWertInMenge(const IterationState& state, const RtIdentifierTemplateList& a,
                           const TVXZahlenmenge& zahlen, const Textmenge& texte,
                           bool zahlig) const;
  ValidType einWertNichtInMenge(const IterationState& state, const RtIdentifierTemplateList& a,
                                const TVXZahlenmenge& zahlen, const Textmenge& texte,
                                bool zahlig) const;
  // The reference names a field whose format is a number format.
  bool istZahlenfeld(const RtIdentifierTemplate& reference) const;
  // The values of the first instance of every reference; empty when one is faulty or none
  // holds a value.
  Zeilenwerte getZeilenwerte(const IterationState& state,
                             const RtIdentifierTemplateList& refs) const;
  static ValidType vergleicheZeilen(const Zeilenwerte& a, const Zeilenwerte& b);

 private:
  mutable std::map<std::string, RepetitionNotUniqueErrorCache> zeilenCaches_;

 public:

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
  // The identifier the existence built-ins resolve their single references into, kept so its
  // buffers serve the whole run; null while a walk holds it (handed over as a pointer).
  mutable std::unique_ptr<RtInternalIdentifier> aufgeloest_;
};

}  // namespace zelvarrules_52_0
