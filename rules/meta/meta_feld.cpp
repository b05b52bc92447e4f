/*
 * Answers questions about one field of a data kind from its static table row, its format and its
 * container. Construction does little: the values, the format and several derived answers are each
 * made on the first question, behind a flag of their own, and then kept. The container has to be
 * handed over before that first question, because the index limits and the SbKz table are computed
 * from it in the same pass as the other values. Checks and conversions go to the format, with
 * options built from the data kind's decimal separator and year.
 */
#include "rules/meta/meta_feld.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string_view>

#include "rules/core/daten_impl.h"
#include "rules/core/ergebnis_facade.h"
#include "rules/core/logger_impl.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/core/string_utils.h"
#include "rules/core/valid_type.h"
#include "rules/core/validation_logger.h"
#include "rules/fehler/formale_fehler_constants.h"
#include "rules/format/darstellungs_information.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/format_definition.h"
#include "rules/format/format_definition_datum.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_katalog.h"
#include "rules/format/utf8_text.h"
#include "rules/meta/formal_ungueltig_exception.h"
#include "rules/meta/meta_container.h"
#include "rules/meta/meta_data_validierung_intern.h"
#include "rules/meta/meta_datenart_vz_app.h"

namespace zelvarrules_52_0 {

namespace {

// The keys of every field, built once.
const MetaSchluesselMenge& feldSchluessel() {
  // The entities keep a pointer to this set, so it has to outlive them. The constructor of a field
  // calls this function, so the set is complete before any field is and, as a static, is destroyed
  // after a static field.
  static const MetaSchluesselMenge keys(MetaFeldSchluessel::kSchluessel);
  return keys;
}

// The places of the keys a field's constructor stores, looked up once for every field.
struct FeldStellen {
  std::size_t name, uniqueName, pfadName, maxZeile, interneNr, formatKennzeichen,
      eingefuegtKennzeichen, sonderdruck, vordruckZeilennummer, transientField,
      explicitlyMandatory, indexFieldRequired4SbKzQuery, indexField, hierarchyLevel4UsbMapping,
      sbKzRepetition1, annotation, customErrorMessageForRequired, maxIndices, sbKz;
};

const FeldStellen& feldStellen() {
  static const FeldStellen stellen = [] {
    const MetaSchluesselMenge& keys = feldSchluessel();
    const auto platz = [&keys](const char* key) {
      const int stelle = keys.stelle(key);
      // The places index the value vector directly, so a key missing from the declared list must
      // not slip through as -1, which would turn into a huge index.
      if (stelle < 0) throw std::logic_error(std::string("undeclared field key ") + key);
      return static_cast<std::size_t>(stelle);
    };
    using K = MetaFeldSchluessel;
    // The initialisers match the members of FeldStellen by position alone. All members have the
    // same type, so a swapped pair would compile and store values under the wrong keys; a new
    // member needs its entry at the same position in both lists.
    return FeldStellen{platz(K::KEY_Name),
                       platz(K::KEY_UniqueName),
                       platz(K::KEY_PfadName),
                       platz(K::KEY_MaxZeile),
                       platz(K::KEY_InterneNr),
                       platz(K::KEY_FormatKennzeichen),
                       platz(K::KEY_EingefuegtKennzeichen),
                       platz(K::KEY_Sonderdruck),
                       platz(K::KEY_VordruckZeilennummer),
                       platz(K::KEY_TransientField),
                       platz(K::KEY_ExplicitlyMandatory),
                       platz(K::KEY_IndexFieldRequired4SbKzQuery),
                       platz(K::KEY_IndexField),
                       platz(K::KEY_HierarchyLevel4UsbMapping),
                       platz(K::KEY_SbKzRepetition1),
                       platz(K::KEY_Annotation),
                       platz(K::KEY_CustomErrorMessageForRequired),
                       platz(K::KEY_MaxIndices),
                       platz(K::KEY_SbKz)};
  }();
  return stellen;
}

// The factory code of a table enumeration, the only format that reads more than its record
// (codes at or above it are unknown).
constexpr int kTabellenEnumeration = 9;

// Predefined types whose check needs the host's definition data.
constexpr const char* kTypenMitDefdaten[] = {"Steuernummer", "Laenderkuerzel",
                                             "Bundesfinanzamtsnummer", "Bundessteuernummer"};

// The SbKz lookups return references, so the answer for "nothing found" needs an object that lives
// on after the call.
const std::pair<std::string, std::string>& leeresSbKzPaar() {
  static const std::pair<std::string, std::string> kLeer;
  return kLeer;
}

// The int type matters: the lengths end up in a boost::any, and boost::any_cast<int> accepts
// exactly that type.
int codePunktLaenge(const std::string& text) { return static_cast<int>(utf8Length(text)); }

// Gives a pointer to the list inside the field's own value, without copying it, or null when the
// value is empty or of another type.
const std::vector<std::string>* enumerationWerte(const IMetaEntity& feld) {
  return boost::any_cast<std::vector<std::string>>(
      &feld.getWert(MetaFeldSchluessel::KEY_EnumerationWerte));
}

}  // namespace

// Keeps the row's data and derives the name from the last segment of its path. A row without an
// SbKz table counts as having 0 entries, whatever count it carries, so later loops never touch the
// null pointer. The data kind is kept as a pointer and asked again later, so it must outlive the
// field; for some format codes it is already asked during this constructor.
MetaFeld::MetaFeld(const MetaDatenartVZApp* datenart, const MetaFeldZeile& zeile,
                   const std::map<std::string, std::string>& annotationen)
    : datenart_(datenart),
      zeile_(zeile),
      annotationen_(annotationen),
      entity_(feldSchluessel()),
      name_(letztesPfadsegment(zeilenText(zeile.pfad))),
      sbKzAnzahl_(zeile.sbKz == nullptr ? 0 : zeile.sbKzAnzahl),
      sbKz_(zeile.sbKz) {
  // A table enumeration reads its table, and an unknown code has no format: both are made
  // now, so that a faulty table or code fails the build of the data kind. Every other format
  // is made from its record alone, on the field's first question.
  if (zeile.formatTyp < 0 || zeile.formatTyp >= kTabellenEnumeration) format();
}

// Makes the format on the first call and hands out the same object afterwards; the field keeps
// ownership. The other methods use the result without a null test, so the data kind has to deliver
// a format or throw.
IFormatDefinition* MetaFeld::format() const {
  formatFlag_.einmal([this] {
    format_ = datenart_->erzeugeFormatDefinition(zeile_.formatTyp, zeile_.formatBeschreibung,
                                                 zeile_.pfad);
  });
  return format_.get();
}

IFormatDefinition* MetaFeld::getFormat() const { return format(); }

// The other methods read the stored values through here and not from entity_ directly, which would
// look empty until the first question. After the values are made they are not made again, so a
// container set later has no effect on them.
const MetaEntity& MetaFeld::werte() const {
  // Most fields of a data kind are never asked in a run; their values are made when the
  // first question comes (a row of values is some 2,000 instructions and a dozen blocks).
  werteFlag_.einmal([this] { fuelleWerte(); });
  return entity_;
}

void MetaFeld::fuelleWerte() const {
  // Reads only the row and the container, never werte(): this runs inside its once-flag.
  const MetaFeldZeile& zeile = zeile_;
  const FeldStellen& stelle = feldStellen();
  // Each value must be stored with the exact type its readers name in boost::any_cast. Hence the
  // casts to long and int below: a row type of another width would store fine and then fail on
  // reading.
  entity_.setWertAn(stelle.name, name_);
  entity_.setWertAn(stelle.uniqueName, zeilenText(zeile.uniqueName));
  entity_.setWertAn(stelle.pfadName, zeilenText(zeile.pfad));
  entity_.setWertAn(stelle.maxZeile, static_cast<long>(zeile.maxZeile));
  entity_.setWertAn(stelle.interneNr, static_cast<int>(zeile.interneNr));
  entity_.setWertAn(stelle.formatKennzeichen, zeilenText(zeile.formatKennzeichen));
  entity_.setWertAn(stelle.eingefuegtKennzeichen, zeilenText(zeile.eingefuegtKennzeichen));
  entity_.setWertAn(stelle.sonderdruck, zeilenText(zeile.sonderdruck));
  entity_.setWertAn(stelle.vordruckZeilennummer, zeilenText(zeile.vordruckZeilennummer));
  entity_.setWertAn(stelle.transientField, zeile.transientField);
  entity_.setWertAn(stelle.explicitlyMandatory, zeile.explicitlyMandatory);
  entity_.setWertAn(stelle.indexFieldRequired4SbKzQuery,
                    zeilenText(zeile.indexFieldRequired4SbKzQuery));
  // Stored without a cast, so the row's member has to be a bool: istIndexFeld() reads it back as
  // exactly that type.
  entity_.setWertAn(stelle.indexField, zeile.indexField);
  entity_.setWertAn(stelle.hierarchyLevel4UsbMapping,
                    static_cast<int>(zeile.hierarchyLevel4UsbMapping));
  // Without repetitions the key stays empty, which bildeSbKzSchluessel takes as "no level to
  // reset". Otherwise the row's pointer and count are copied into a vector.
  if (zeile.sbKzRepetition1 != nullptr) {
    entity_.setWertAn(stelle.sbKzRepetition1,
                      std::vector<long>(zeile.sbKzRepetition1,
                                        zeile.sbKzRepetition1 + zeile.sbKzRepetition1Anzahl));
  }
  if (!annotationen_.empty()) entity_.setWertAn(stelle.annotation, annotationen_);
  // Only a mandatory field gets a message. The row's own text wins, and an empty one is replaced
  // by the catalogue's text for a missing mandatory field. For other fields the key reads as
  // empty.
  if (zeile.explicitlyMandatory) {
    const std::string text = zeilenText(zeile.customErrorMessageForRequired);
    entity_.setWertAn(stelle.customErrorMessageForRequired,
                      text.empty() ? katalogText(IFormaleFehlerConstants::kPflichtfeldFehlt) : text);
  }
  // A field that has not been given a container leaves both keys empty.
  if (container_ != nullptr) {
    std::vector<long> maxIndices = berechneMaxIndices(*container_);
    // The SbKz table must be built first, since the next line moves maxIndices away.
    entity_.setWertAn(stelle.sbKz, berechneSbKz(maxIndices));
    entity_.setWertAn(stelle.maxIndices, std::move(maxIndices));
  }
}

MetaFeld::~MetaFeld() = default;

// Casting to a reference avoids a copy: the caller sees the text inside the stored value, valid as
// long as the field lives. The getters below work the same way, and a stored value of another type
// raises boost::bad_any_cast.
const std::string& MetaFeld::getEingefuegtKennzeichen() const {
  return boost::any_cast<const std::string&>(
      werte().getWertAn(feldStellen().eingefuegtKennzeichen));
}

const std::string& MetaFeld::getPfadName() const {
  return boost::any_cast<const std::string&>(werte().getWertAn(feldStellen().pfadName));
}

const std::string& MetaFeld::getUniqueName() const {
  return boost::any_cast<const std::string&>(werte().getWertAn(feldStellen().uniqueName));
}

// Needs the container to have been set before the values were made; otherwise the value is empty
// and the cast throws boost::bad_any_cast.
const std::vector<long>& MetaFeld::getMaxIndices() const {
  return boost::any_cast<const std::vector<long>&>(werte().getWertAn(feldStellen().maxIndices));
}

bool MetaFeld::istIndexFeld() const {
  return boost::any_cast<const bool&>(werte().getWertAn(feldStellen().indexField));
}

bool MetaFeld::istFormatSchluessel(const std::string& key) {
  // The keys the field's format answers, in a hashed key table (asked on every value request).
  static const MetaSchluesselMenge kFormatSchluessel = [] {
    // A plain local array is enough, because the set copies the texts. The twelve keys ask for 48
    // slots and get a table of 64.
    const char* const keys[] = {kEigenschaftMinLaenge.c_str(),
                                kEigenschaftMaxLaenge.c_str(),
                                kEigenschaftFeldtyp.c_str(),
                                kEigenschaftFehlertext.c_str(),
                                kEigenschaftNachkommastellen.c_str(),
                                kEigenschaftFormat.c_str(),
                                kEigenschaftWertWahr.c_str(),
                                kEigenschaftWertFalsch.c_str(),
                                kEigenschaftEnumerationWerte.c_str(),
                                kEigenschaftEnumerationOberflaechenwerte.c_str(),
                                kEigenschaftEnumerationCategoryValues.c_str(),
                                kEigenschaftSValue.c_str(),
                                nullptr};
    // Works although the set cannot be copied: the returned temporary is constructed directly in
    // the static variable.
    return MetaSchluesselMenge(keys);
  }();
  return kFormatSchluessel.stelle(key) >= 0;
}

// Asks the format for its type name. A format without a text there gives "", which matches none of
// the type names compared in this class, so such a field takes the general paths.
std::string MetaFeld::getFeldtyp() const {
  const auto* typ = boost::any_cast<std::string>(&format()->getEigenschaft(KEY_Feldtyp));
  return typ == nullptr ? std::string() : *typ;
}

// Tries the sources in a fixed order: the data kind, answers derived here, the format's properties
// and finally the stored values, where an undeclared key raises the exception. The result is a
// reference, so each derived answer is kept in a member, filled once under its own flag, rather
// than returned from a local.
const boost::any& MetaFeld::getWert(const std::string& key) const {
  // Compared as views, so that a key of another length is told apart by its length alone.
  using Text = std::string_view;
  if (key == Text(KEY_DezimalTrenner)) {
    return datenart_->getWert(MetaDatenartVZApp::KEY_Dezimaltrenner);
  }
  if (key == Text(KEY_Name)) {
    nameFlag_.einmal([this] { nameWert_ = getName(); });
    return nameWert_;
  }
  if (key == Text(KEY_IndexFieldRequired4SbKzQuery)) {
    indexFeldFlag_.einmal([this] {
      // The row holds the index field as text. The data kind turns that text into a pointer to the
      // field, so callers of getWert see the pointer, while werte() still holds the text. The
      // first answer is kept, so the question should not come before the data kind knows its
      // fields.
      const std::string& text =
          boost::any_cast<const std::string&>(werte().getWert(KEY_IndexFieldRequired4SbKzQuery));
      indexFeld_ = boost::any_cast<const IMetaFeld*>(datenart_->getWertParams(
          MetaDatenartVZApp::KEY_MetaFeld, std::vector<boost::any>{boost::any(text)}));
    });
    return indexFeld_;
  }
  // Past this line the key is one the format answers, and the field's stored values are no longer
  // consulted.
  if (!istFormatSchluessel(key)) return werte().getWert(key);
  if (key == KEY_EnumerationCategoryValues) {
    kategorienFlag_.einmal([this] {
      if (getFeldtyp() == "Enumeration") {
        kategorien_ = format()->getEigenschaft(KEY_EnumerationCategoryValues);
      } else {
        // A field that is no enumeration answers with an empty map instead of an empty value, so a
        // cast to the map type still succeeds.
        kategorien_ = std::map<std::string, std::map<std::string, std::string>>();
      }
    });
    return kategorien_;
  }
  const std::string typ = getFeldtyp();
  if (key == KEY_Fehlertext && typ == "Enumeration") {
    enumFehlertextFlag_.einmal([this] {
      // A string format is asked through its own method, since its general property is not used
      // for enumerations here. Other formats answer with the property.
      const auto* string = dynamic_cast<const FormatDefinitionString*>(format());
      if (string != nullptr) {
        enumFehlertext_ = string->getFehlertext();
      } else {
        enumFehlertext_ = format()->getEigenschaft(KEY_Fehlertext);
      }
    });
    return enumFehlertext_;
  }
  const bool istMin = key == KEY_MinLaenge;
  // From here on just the two lengths are left; other format properties pass straight through.
  if (!istMin && key != KEY_MaxLaenge) return format()->getEigenschaft(key);
  if (typ != "Enumeration") {
    const auto* string = dynamic_cast<const FormatDefinitionString*>(format());
    // Both conditions count: the type name must be "String" and the object must be a string
    // format. If either fails, the format's general property answers.
    if (typ != "String" || string == nullptr) return format()->getEigenschaft(key);
    if (istMin) {
      stringMinLaengeFlag_.einmal(
          [this, string] { stringMinLaenge_ = string->getMetaMinLaenge(); });
      return stringMinLaenge_;
    }
    stringMaxLaengeFlag_.einmal(
        [this, string] { stringMaxLaenge_ = string->getMetaMaxLaenge(); });
    return stringMaxLaenge_;
  }
  // One pass finds both lengths, so they share a flag and the key decides which is returned. With
  // the values "A" and "BCD" the shortest is 1 and the longest 3. Starting from the first value
  // avoids an artificial start value, which is why an empty list has to leave early.
  enumLaengenFlag_.einmal([this] {
    const auto* werte =
        boost::any_cast<std::vector<std::string>>(&format()->getEigenschaft(KEY_EnumerationWerte));
    // Without values the lengths stay undefined (empty).
    if (werte == nullptr || werte->empty()) return;
    int kleinste = codePunktLaenge(werte->front());
    int groesste = kleinste;
    for (const std::string& wert : *werte) {
      kleinste = std::min(kleinste, codePunktLaenge(wert));
      groesste = std::max(groesste, codePunktLaenge(wert));
    }
    enumMinLaenge_ = kleinste;
    enumMaxLaenge_ = groesste;
  });
  return istMin ? enumMinLaenge_ : enumMaxLaenge_;
}

// Handles the keys for which parameters mean something: validation, the two lengths and
// annotations. For other keys the parameters are ignored and the answer is a copy of what getWert
// gives. Validation reports an invalid value by throwing, not through its result.
boost::any MetaFeld::getWertParams(const std::string& key,
                                   const std::vector<boost::any>& parameters) const {
  if (key == KEY_Validierung) {
    if (parameters.empty()) {
      throw std::runtime_error(
          "Unerwarteter Fehler beim Aufruf des internen Schluessels MetaFeld::KEY_Validierung.");
    }
    const std::string wert = boost::any_cast<std::string>(parameters[0]);
    // The second parameter may be left out, but if present it must hold exactly a const
    // IDefdatenSteuernummer*; a pointer to a derived type raises boost::bad_any_cast. A null
    // pointer counts like a missing one.
    const IDefdatenSteuernummer* defdaten =
        parameters.size() > 1 ? boost::any_cast<const IDefdatenSteuernummer*>(parameters[1])
                              : nullptr;
    const std::string typ = getFeldtyp();
    // Without definition data these types cannot be checked, so the value is let through. The
    // result then holds a ValidType, while a passed check below yields a bool; a caller must
    // expect both types.
    if (defdaten == nullptr && std::find(std::begin(kTypenMitDefdaten), std::end(kTypenMitDefdaten),
                                         typ) != std::end(kTypenMitDefdaten)) {
      return ValidType(WAHR);
    }
    const std::string& pfad = boost::any_cast<const std::string&>(werte().getWert(KEY_PfadName));
    const RtExternalIdentifier identifier(pfad, std::vector<int>{1, 1}, 1);
    // The default DarstellungsInformation means the value is checked in its internal form, as
    // konvertiere does before turning a value into its representation.
    const DarstellungsOptionen optionen(boost::any_cast<char>(getWert(KEY_DezimalTrenner)),
                                        DarstellungsInformation(), getVZJahr());
    // Only the result 1 counts as invalid. The finding's own text is not asked for, because the
    // exception names the value and the path instead.
    if (pruefeMitEigenemSammler(wert, identifier, optionen, defdaten, nullptr) == 1) {
      throw std::runtime_error("Der Wert '" + wert + "' ist fuer das Feld '" + pfad +
                               "' nicht gueltig.");
    }
    return true;
  }
  if (key == KEY_MaxLaenge || key == KEY_MinLaenge) {
    if (parameters.size() > 1) {
      throw std::runtime_error(
          "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
    }
    const std::string typ = getFeldtyp();
    // A representation changes the length of dates and yes/no values alone, so for other types a
    // given parameter is ignored, even one of the wrong type. The prefixes also cover
    // "DatumBereich" and "JaNein".
    if (parameters.size() == 1 && (startsWith(typ, "Datum") || startsWith(typ, "Ja"))) {
      const auto* darstellung = boost::any_cast<DarstellungsInformation>(&parameters[0]);
      if (darstellung == nullptr) {
        throw std::runtime_error(
            "Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).");
      }
      return getLaengeInDarstellung(*darstellung, key);
    }
    return getWert(key);
  }
  // Exactly one parameter is required here. The whole annotation map is available through getWert
  // with the same key.
  if (key == KEY_Annotation) return werte().getAnnotation(key, parameters);
  return getWert(key);
}

// Works out the shortest or longest length of a value once it is written in the given
// representation. A yes/no text that the representation leaves open is taken from the format; the
// remaining types are treated as dates.
int MetaFeld::getLaengeInDarstellung(const DarstellungsInformation& darstellung,
                                     const std::string& key) const {
  const DarstellungsOptionen optionen(boost::any_cast<char>(getWert(KEY_DezimalTrenner)),
                                      darstellung, getVZJahr());
  const std::string typ = getFeldtyp();
  const bool istMax = key == KEY_MaxLaenge;
  // The options mark a text that is not set with the word "null", not with an empty string, so an
  // empty text counts as set and has length 0.
  const auto gesetzt = [](const std::string& text) { return text != "null"; };
  // This type has one possible text, so the shortest and the longest length are the same when the
  // representation sets it.
  if (typ == "Ja") {
    if (gesetzt(optionen.wertWahr())) return codePunktLaenge(optionen.wertWahr());
    return boost::any_cast<int>(getWert(key));
  }
  if (typ == "JaNein") {
    // Each side falls back on its own. If the representation sets "ja" for true and nothing for
    // false, and the format's false text is "nein", the lengths are 2 and 4: the minimum is 2, the
    // maximum 4.
    const int wahr = codePunktLaenge(gesetzt(optionen.wertWahr())
                                         ? optionen.wertWahr()
                                         : boost::any_cast<std::string>(getWert(KEY_WertWahr)));
    const int falsch = codePunktLaenge(gesetzt(optionen.wertFalsch())
                                           ? optionen.wertFalsch()
                                           : boost::any_cast<std::string>(getWert(KEY_WertFalsch)));
    return istMax ? std::max(wahr, falsch) : std::min(wahr, falsch);
  }
  return laengeDatumInDarstellung(optionen, istMax);
}

int MetaFeld::laengeDatumInDarstellung(const DarstellungsOptionen& optionen, bool istMax) const {
  const std::string typ = getFeldtyp();
  const auto* bereich = dynamic_cast<const FormatDefinitionDatumBereich*>(format());
  // A range consists of a pattern and a separator, so it needs its own calculation. It is tested
  // before the single date, which knows just a pattern.
  if (typ == "DatumBereich" && bereich != nullptr) {
    return istMax ? optionen.maxLaengeBereich(bereich->getMuster(), bereich->getTrenner())
                  : optionen.minLaengeBereich(bereich->getMuster(), bereich->getTrenner());
  }
  const auto* datum = dynamic_cast<const FormatDefinitionDatum*>(format());
  if (datum == nullptr) {
    // Reached when the type name announces a date but the format object is not one; no length can
    // be derived from it.
    throw std::logic_error("Feldtyp '" + typ + "' des Feldes '" + name_ +
                           "' hat kein Datumsformat");
  }
  return istMax ? optionen.maxLaengeDatum(datum->getMuster())
                : optionen.minLaengeDatum(datum->getMuster());
}

// A null pointer stands for the default representation. The caller owns the result.
std::unique_ptr<DarstellungsOptionen> MetaFeld::erzeugeDarstellungsOptionen(
    const DarstellungsInformation* darstellung) const {
  return std::make_unique<DarstellungsOptionen>(
      boost::any_cast<char>(datenart_->getWert(MetaDatenartVZApp::KEY_Dezimaltrenner)),
      darstellung != nullptr ? *darstellung : DarstellungsInformation(), getVZJahr());
}

// The year is stored as text. Without a text the year 2000 is assumed; text that does not start
// with a number becomes 0 through std::atoi.
int MetaFeld::getVZJahr() const {
  const auto* vz = boost::any_cast<std::string>(&datenart_->getWert(MetaDatenartVZApp::KEY_VZ));
  return vz == nullptr ? 2000 : std::atoi(vz->c_str());
}

const IMetaContainer* MetaFeld::getOberContainer() const {
  const std::string& pfad = boost::any_cast<const std::string&>(werte().getWert(KEY_PfadName));
  // The search starts at 1 to skip the leading slash. For "/A/B/C" the next slash is at 2, which
  // leaves "/A", the topmost container and not the direct parent. A path such as "/A" has no
  // further slash and is used whole.
  const std::size_t zweiter = pfad.size() > 1 ? pfad.find('/', 1) : std::string::npos;
  const std::string ober = zweiter == std::string::npos ? pfad : pfad.substr(0, zweiter);
  return boost::any_cast<const IMetaContainer*>(datenart_->getWertParams(
      MetaDatenartVZApp::KEY_MetaContainer, std::vector<boost::any>{boost::any(ober)}));
}

int MetaFeld::pruefeMitEigenemSammler(const std::string& wert, const IIdentifier& identifier,
                                      const DarstellungsOptionen& optionen,
                                      const IDefdatenSteuernummer* defdaten,
                                      std::string* ersterText) const {
  // The logger, the data and the collector are locals, so findings of this check do not reach a
  // caller's own collector. The context receives their addresses, so they must be declared before
  // it and live until the check has returned.
  LoggerImpl stumm;
  ValidationLogger logger(&stumm);
  const DatenImpl daten;
  ErgebnisFacade sammler;
  const FormatPruefKontext kontext(wert, &identifier, &sammler, false, &optionen, defdaten, &logger,
                                   &daten);
  const int ergebnis = format()->pruefe(kontext, *datenart_->getMetaDataValidierung());
  // The text is written only for the result 1; otherwise the caller's string keeps its content, so
  // it should start out empty.
  if (ersterText != nullptr && ergebnis == 1) {
    const std::vector<Ergebnis> befunde = sammler.getErgebnisse();
    *ersterText = befunde.empty() ? std::string() : befunde.front().text;
  }
  return ergebnis;
}

// Returns the text of the first finding, or an empty string when there is none. Here the
// identifier carries the bare field name, not the full path used by the validation key.
std::string MetaFeld::pruefeFormal(const std::string& wert, const DarstellungsOptionen& optionen,
                                   const IDefdatenSteuernummer* defdaten) const {
  const RtExternalIdentifier identifier(name_, std::vector<int>{1, 1}, -2);
  std::string text;
  pruefeMitEigenemSammler(wert, identifier, optionen, defdaten, &text);
  return text;
}

// Converts between internal form and representation and throws if the formal check reports a
// finding. Which form is checked, and whether before or after converting, depends on the direction
// and the type.
std::string MetaFeld::konvertiere(const std::string& wert,
                                  const DarstellungsInformation* darstellung, bool zuDarstellung,
                                  const IDefdatenSteuernummer* defdaten) const {
  const auto* string = dynamic_cast<const FormatDefinitionString*>(format());
  // Such a format does not look at the value, so it comes back unchanged and unchecked.
  if (string != nullptr && string->isWertIgnoriert()) return wert;
  const std::unique_ptr<DarstellungsOptionen> optionen = erzeugeDarstellungsOptionen(darstellung);
  std::string fehler;
  std::string ergebnis;
  if (zuDarstellung) {
    // The value must be valid in internal form.
    fehler = pruefeFormal(wert, *erzeugeDarstellungsOptionen(nullptr), defdaten);
    if (fehler.empty()) ergebnis = format()->konvertiere(wert, *optionen, true, defdaten);
  } else if (getFeldtyp() != "Steuernummer") {
    // The incoming value is in the given representation, so it is checked with the same options
    // that the conversion then uses.
    fehler = pruefeFormal(wert, *optionen, defdaten);
    if (fehler.empty()) ergebnis = format()->konvertiere(wert, *optionen, false, defdaten);
  } else {
    // This type is converted before it is checked, so an exception from the conversion comes out
    // ahead of the formal finding. The check still looks at the original value, and its finding
    // discards the converted result.
    ergebnis = format()->konvertiere(wert, *optionen, false, defdaten);
    fehler = pruefeFormal(wert, *optionen, defdaten);
  }
  if (!fehler.empty()) {
    throw FormalUngueltigException("Der Wert '" + wert +
                                   "' ist mit der gegebenen Darstellungsinformation formal "
                                   "ungueltig: " +
                                   fehler);
  }
  return ergebnis;
}

// Must be called before the first question about the field's values, because fuelleWerte reads the
// container once. Only the address is kept, so the container has to live at least until then.
void MetaFeld::setzeMaxIndicesUndSbKz(const MetaContainer& container) {
  container_ = &container;
  // The values are made on the first question; a table whose entries have fewer indices than
  // the field has repeated levels fails the build of the data kind now, as berechneSbKz would.
  if (sbKzAnzahl_ == 0) return;
  const std::vector<long> maxIndices = berechneMaxIndices(container);
  const auto wiederholt = std::count_if(maxIndices.begin(), maxIndices.end(),
                                        [](long maxIndex) { return maxIndex > 1; });
  // Only levels with more than one possible index take an index from a table entry, so their
  // number must not exceed the entry's fixed array. The limits computed here serve this test alone
  // and are computed again when the values are made.
  if (static_cast<std::size_t>(wiederholt) > std::size(SbKzZeile{}.indices)) {
    throw std::invalid_argument("SbKz-Eintrag des Feldes '" + name_ + "' hat zu wenige Indizes");
  }
}

// The result has one limit per declared level and ends with the field's own. A container chain of
// {0, 3, 0} and a maxZeile of 1 give {3, 1}. The list is never empty, even when the container has
// no chain.
std::vector<long> MetaFeld::berechneMaxIndices(const MetaContainer& container) const {
  // The container's "MaxIndices" hold the "MaxIndex" of every container from the top down to
  // it, 0 for one that declares none; the field keeps the declared ones.
  std::vector<long> maxIndices;
  const auto* kette =
      boost::any_cast<std::vector<long>>(&container.getWert(MetaContainerSchluessel::KEY_MaxIndices));
  if (kette != nullptr) {
    maxIndices.reserve(kette->size() + 1);
    for (const long maxIndex : *kette) {
      if (maxIndex != 0) maxIndices.push_back(maxIndex);
    }
  }
  maxIndices.push_back(static_cast<long>(zeile_.maxZeile));
  return maxIndices;
}

// Expands the row's compact entries into full keys with one index per level, the form that
// findeSbKzEintrag searches for. Without entries the map is empty, but it is still stored, so the
// key holds a map.
std::map<std::vector<long>, std::pair<std::string, std::string>> MetaFeld::berechneSbKz(
    const std::vector<long>& maxIndices) const {
  std::map<std::vector<long>, std::pair<std::string, std::string>> sbKz;
  for (std::uint64_t i = 0; i < sbKzAnzahl_; ++i) {
    const SbKzZeile& eintrag = sbKz_[i];
    std::vector<long> schluessel;
    schluessel.reserve(maxIndices.size());
    std::size_t naechster = 0;
    for (const long maxIndex : maxIndices) {
      // A level that cannot repeat has the fixed index 1 and uses up nothing from the entry. With
      // limits {1, 5, 1} and an entry starting with 3 the key becomes {1, 3, 1}.
      if (maxIndex <= 1) {
        schluessel.push_back(1);
      } else {
        if (naechster >= std::size(eintrag.indices)) {
          throw std::invalid_argument("SbKz-Eintrag des Feldes '" + name_ +
                                      "' hat zu wenige Indizes");
        }
        schluessel.push_back(eintrag.indices[naechster++]);
      }
    }
    // If two entries lead to the same key, the later one replaces the earlier.
    sbKz[schluessel] = {zeilenText(eintrag.sbKz), zeilenText(eintrag.sbKzText)};
  }
  return sbKz;
}

// Decides whether a query can be answered at all. bildeSbKzSchluessel relies on a true result: it
// uses the index field's value list without a null test and expects the index value to be in it.
bool MetaFeld::pruefeSbKzIndizes(const std::vector<int>& indices, const std::string& indexWert,
                                 const IMetaFeld* indexFeld) const {
  const auto& maxIndices =
      boost::any_cast<const std::vector<long>&>(werte().getWert(KEY_MaxIndices));
  if (indices.size() != maxIndices.size()) return false;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // Indices count from 1, and the limit itself is allowed. A level with the limit 1 accepts just
    // the index 1.
    if (indices[i] < 1 || indices[i] > maxIndices[i]) return false;
  }
  // Index value and index field belong together: a value without a field is refused, and so is a
  // field without a value.
  if (indexFeld == nullptr) return indexWert.empty();
  if (indexWert.empty()) return false;
  const std::vector<std::string>* werte = enumerationWerte(*indexFeld);
  return werte != nullptr && std::find(werte->begin(), werte->end(), indexWert) != werte->end();
}

// Starts from the caller's indices and adjusts them to the form of the table's keys. First the
// index value replaces the index on its level, then the repetition levels are set to 1. The order
// matters, since a level named by both ends up as 1.
std::vector<long> MetaFeld::bildeSbKzSchluessel(const std::vector<int>& indices,
                                                const std::string& indexWert,
                                                const IMetaFeld* indexFeld) const {
  std::vector<long> schluessel(indices.begin(), indices.end());
  if (indexFeld != nullptr) {
    const auto& pfad = boost::any_cast<const std::string&>(indexFeld->getWert(KEY_PfadName));
    // The level comes from the depth of the index field's path: "/A/B/C" has three slashes and
    // gives level 1, counted from 0. A path with a single slash gives -1 and changes nothing.
    const long ebene = static_cast<long>(std::count(pfad.begin(), pfad.end(), '/')) - 2;
    const std::vector<std::string>& werte = *enumerationWerte(*indexFeld);
    const long position = std::find(werte.begin(), werte.end(), indexWert) - werte.begin();
    if (ebene >= 0 && ebene < static_cast<long>(schluessel.size())) {
      // The list position counts from 0, the keys from 1. For the values "X" and "Y" the index
      // value "Y" is at position 1 and is stored as 2.
      schluessel[static_cast<std::size_t>(ebene)] = position + 1;
    }
  }
  const auto* wiederholung =
      boost::any_cast<std::vector<long>>(&werte().getWert(KEY_SbKzRepetition1));
  if (wiederholung != nullptr) {
    for (const long position : *wiederholung) {
      // Positions beyond the index vector name no level of this field.
      if (position >= 0 && position < static_cast<long>(schluessel.size())) {
        schluessel[static_cast<std::size_t>(position)] = 1;
      }
    }
  }
  return schluessel;
}

// Checks the query, builds its key and searches the table. A query that does not fit, an empty
// table and a key without an entry all end in the same empty pair, so a caller cannot tell them
// apart. The reference points into the field's stored values or to the static empty pair.
const std::pair<std::string, std::string>& MetaFeld::findeSbKzEintrag(
    const std::vector<int>& indices, const std::string& indexWert) const {
  const auto* indexFeld =
      boost::any_cast<const IMetaFeld*>(getWert(KEY_IndexFieldRequired4SbKzQuery));
  if (!pruefeSbKzIndizes(indices, indexWert, indexFeld)) return leeresSbKzPaar();
  // fuelleWerte stores this map together with the index limits, so once the check above has read
  // the limits, the map is there too.
  const auto& sbKz =
      boost::any_cast<const std::map<std::vector<long>, std::pair<std::string, std::string>>&>(
          werte().getWert(KEY_SbKz));
  if (sbKz.empty()) return leeresSbKzPaar();
  const auto it = sbKz.find(bildeSbKzSchluessel(indices, indexWert, indexFeld));
  return it == sbKz.end() ? leeresSbKzPaar() : it->second;
}

const std::string& MetaFeld::getSbKz(const std::vector<int>& indices,
                                     const std::string& indexWert) const {
  return findeSbKzEintrag(indices, indexWert).first;
}

// Runs the same search as getSbKz, so for the same arguments both texts come from one entry.
const std::string& MetaFeld::getSbKzText(const std::vector<int>& indices,
                                         const std::string& indexWert) const {
  return findeSbKzEintrag(indices, indexWert).second;
}

}  // namespace zelvarrules_52_0
