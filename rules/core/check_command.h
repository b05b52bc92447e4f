// CheckCommand is the formal check of one data set, run before any rule: per entry that the
// name is a known field, that its indices and its Usb (Datensatz) index fit the meta data,
// and that its value is non-empty, short enough, made of allowed characters, free of blanks
// at either end and valid for the field's format. Each violation is a finding under the rule
// name "formalePruefung"; valid values are converted and handed to the run's identifier
// registry, faulty ones are marked there, so rule values built from them are faulty.
// FeldWerteIteratorWrapper walks the data set's entries for it.
// One command per run, on the calling thread; it borrows the rule set, the meta data and the
// logger, and owns its copy of the mode, the presentation options and the registry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rules/core/identifier_registry.h"
#include "rules/core/legal_char_tester.h"
#include "rules/core/runtime_interfaces.h"
#include "rules/core/validation_logger.h"
#include "rules/core/validierungs_modus.h"
#include "rules/format/darstellungs_optionen.h"

namespace zelvarrules_52_0 {

class IFormatDefinition;
class IMetaDataValidierung;

class FeldWerteIteratorWrapper {
 public:
  // Takes the iterator (and deletes it); the logger is borrowed.
  FeldWerteIteratorWrapper(IDatenIterator* iterator, ILogger* logger);
  ~FeldWerteIteratorWrapper();
  FeldWerteIteratorWrapper(const FeldWerteIteratorWrapper&) = delete;
  FeldWerteIteratorWrapper& operator=(const FeldWerteIteratorWrapper&) = delete;

  bool isValid() const;
  // std::runtime_error when the iterator is not valid.
  const IIdentifier* current() const;
  std::string wert() const;
  void next();

 private:
  std::string adresse() const;
  bool trace() const;

  std::unique_ptr<IDatenIterator> iterator_;
  ILogger* logger_;
};

class CheckCommand {
 public:
  // The presentation options are evaluated from the mode with the data kind's decimal
  // separator and year (UngueltigeDarstellungsInformationException for invalid options).
  CheckCommand(IValidatorIntern& rules, const ValidierungsModus& modus,
               const IMetaDataValidierung& meta, ILogger& logger);
  virtual ~CheckCommand();
  CheckCommand(const CheckCommand&) = delete;
  CheckCommand& operator=(const CheckCommand&) = delete;

  // The formal check of every entry of the registry's data set; findings to the sink.
  void pruefeAlleFelder(IErgebnis& ergebnis);
  // One formal finding: info line (unless quiet), "<fieldName>" replaced by the data path,
  // then IErgebnis::addFehler. Nothing at all unless the run reports formal findings.
  void reportFormalError(IErgebnis& ergebnis, const IIdentifier& identifier,
                         const std::string& fehlerSchluessel, const std::string& text,
                         bool leise = false);

  bool isMeldungAktiv() const { return melden_; }
  int getTestIdNummerAnzahl() const { return testIdNummer_; }
  IdentifierRegistry& getRegistry() { return registry_; }
  ValidationLogger& getValidationLogger() { return logger_; }
  const ValidierungsModus& getModus() const { return modus_; }
  const DarstellungsOptionen& getDarstellungsOptionen() const { return optionen_; }
  const IMetaDataValidierung& getMeta() const { return *meta_; }
  IValidatorIntern& getRules() const { return *rules_; }

 private:
  // Index count and limits of a field or container entry; false (reported) when they fail.
  bool pruefeIndices(IErgebnis& ergebnis, const IIdentifier& identifier,
                     const std::vector<long>& maxIndices);
  // maxUsb: the field's "MaxUSB", -2 when it has none.
  bool pruefeUsb(IErgebnis& ergebnis, const IIdentifier& identifier, int maxUsb);
  // namensAuskunft: the record of the entry's name, or null.
  void pruefeFeld(IErgebnis& ergebnis, const IIdentifier& identifier,
                  const NamensAuskunft* namensAuskunft, GesammelteWerte& werte);
  void pruefeContainer(IErgebnis& ergebnis, const IIdentifier& identifier, GesammelteWerte& werte);
  // 0 valid, 1 reported, 2 reported as "testIDNummer" only.
  int pruefeWert(IErgebnis& ergebnis, const IIdentifier& identifier, const std::string& wert,
                 const IFormatDefinition& format);
  void melde(IErgebnis& ergebnis, const IIdentifier& identifier, int nummer,
             const std::string& fehlerSchluessel, bool leise = false);
  void meldeUnbekannte(IErgebnis& ergebnis);

  ValidationLogger logger_;
  ValidierungsModus modus_;
  DarstellungsOptionen optionen_;
  IValidatorIntern* rules_;
  const IMetaDataValidierung* meta_;
  IdentifierRegistry registry_;
  LegalCharTester zeichen_;
  bool melden_;
  int testIdNummer_ = 0;
  const IDefdatenSteuernummer* defdaten_;
};

}  // namespace zelvarrules_52_0
