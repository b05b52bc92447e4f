// IFormatDefinition is the value format of one field: it checks a value text, converts it
// between internal and presentation form, compares two values and answers named properties.
// Formats are created once per field while a data kind is built, owned by the field meta
// data, and immutable afterwards, so all runs share them across threads.
//
// FormatPruefKontext is everything one check needs; it belongs to one call on one thread and
// owns only the value text (everything else is borrowed).
#pragma once

#include <boost/any.hpp>
#include <string>
#include <utility>

namespace zelvarrules_52_0 {

class DarstellungsInformation;
class DarstellungsOptionen;
class IDaten;
class IDefdatenSteuernummer;
class IErgebnis;
class IIdentifier;
class IMetaDataValidierung;
class ValidationLogger;

// Property keys answered by the formats (and used by the field meta data).
extern const std::string kEigenschaftFeldtyp;
extern const std::string kEigenschaftMinLaenge;
extern const std::string kEigenschaftMaxLaenge;
extern const std::string kEigenschaftNachkommastellen;
extern const std::string kEigenschaftFormat;
extern const std::string kEigenschaftWertWahr;
extern const std::string kEigenschaftWertFalsch;
extern const std::string kEigenschaftFehlertext;
extern const std::string kEigenschaftEnumerationWerte;
extern const std::string kEigenschaftEnumerationOberflaechenwerte;
extern const std::string kEigenschaftEnumerationCategoryValues;
extern const std::string kEigenschaftSValue;

class FormatPruefKontext {
 public:
  FormatPruefKontext(std::string wert, const IIdentifier* identifier, IErgebnis* ergebnis,
                     bool meldungUnterdrueckt, const DarstellungsOptionen* darstellung,
                     const IDefdatenSteuernummer* defdaten, ValidationLogger* logger,
                     const IDaten* daten)
      : wert_(std::move(wert)),
        identifier_(identifier),
        ergebnis_(ergebnis),
        meldungUnterdrueckt_(meldungUnterdrueckt),
        darstellung_(darstellung),
        defdaten_(defdaten),
        logger_(logger),
        daten_(daten) {}

  const std::string& getWert() const { return wert_; }
  void setWert(std::string wert) { wert_ = std::move(wert); }
  const IIdentifier* getIdentifier() const { return identifier_; }
  IErgebnis* getErgebnis() const { return ergebnis_; }
  bool isMeldungUnterdrueckt() const { return meldungUnterdrueckt_; }
  const DarstellungsOptionen* getDarstellung() const { return darstellung_; }
  const IDefdatenSteuernummer* getDefdaten() const { return defdaten_; }
  ValidationLogger* getLogger() const { return logger_; }
  const IDaten* getDaten() const { return daten_; }

 private:
  std::string wert_;
  const IIdentifier* identifier_;
  IErgebnis* ergebnis_;
  bool meldungUnterdrueckt_;
  const DarstellungsOptionen* darstellung_;
  const IDefdatenSteuernummer* defdaten_;
  ValidationLogger* logger_;
  const IDaten* daten_;
};

class IFormatDefinition {
 public:
  virtual ~IFormatDefinition() = default;
  // 0 = valid; otherwise the result of the report: 1 a finding, 2 only "testIDNummer".
  virtual int pruefe(const FormatPruefKontext& kontext, const IMetaDataValidierung& meta) const = 0;
  // The property's value; the empty value for keys the format does not answer.
  virtual const boost::any& getEigenschaft(const std::string& key) const = 0;
  // Text of the value zero; only number formats answer a non-empty text.
  virtual std::string getNullDarstellung(const IMetaDataValidierung& meta,
                                         const DarstellungsInformation& darstellung) const = 0;
  // 0 Zahl, 1 String, 2 Datum, 3 DatumBereich, 4 Ja, 5 JaNein, 6 predefined type.
  virtual int getTypCode() const = 0;
  // zuDarstellung true converts internal to presentation form; the default keeps the value.
  virtual std::string konvertiere(const std::string& wert, const DarstellungsOptionen& optionen,
                                  bool zuDarstellung, const IDefdatenSteuernummer* defdaten) const {
    (void)optionen;
    (void)zuDarstellung;
    (void)defdaten;
    return wert;
  }
  // -1 when a sorts before b, 1 when after, 0 otherwise.
  virtual int vergleiche(const std::string& a, const std::string& b) const = 0;

 protected:
  // What getEigenschaft answers for keys a format does not know.
  const boost::any& leereEigenschaft() const { return leer_; }

 private:
  boost::any leer_;
};

// Reports one formal finding: "<fieldName>" in the text becomes the field's data path, the
// finding goes to the sink as rule "formalePruefung" unless the context suppresses it.
// Returns 2 for the key "testIDNummer", else 1.
int reportFormatFehler(const std::string& fehlerSchluessel, const std::string& text,
                       const FormatPruefKontext& kontext);

// The sink step of reportFormatFehler, for texts already filled in.
int addFormatFehler(IErgebnis* ergebnis, const std::string& fehlerSchluessel,
                    const IIdentifier* identifier, const std::string& text,
                    bool meldungUnterdrueckt);

// Every "<fieldName>" replaced by the data path of the identifier.
std::string fillFieldName(const std::string& text, const IDaten* daten,
                          const IIdentifier* identifier);

// Every "$Feld.Wert$" replaced by the value, then every "$Feld$" by "$" + path + "$".
std::string fillFieldPlaceholders(const std::string& text, const IDaten* daten,
                                  const IIdentifier* identifier, const std::string& wert);
std::string fillFieldPlaceholders(const std::string& text, const FormatPruefKontext& kontext);

}  // namespace zelvarrules_52_0
