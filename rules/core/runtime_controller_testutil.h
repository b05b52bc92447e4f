// Test helpers for the runtime controller: a meta-data view of a small data kind (fields by
// unique name with their path and format, containers by path), a controller that records why
// rules were not evaluated, and one run over a data set (mode, logger, registry filled as the
// formal check hands values over, controller). Not thread-safe; one per test.
#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/identifier_registry.h"
#include "rules/core/rt_identifier_template.h"
#include "rules/core/runtime_controller.h"
#include "rules/core/validation_logger.h"
#include "rules/core/validierungs_modus.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/meta/meta_attrappen_testutil.h"
#include "rules/meta/meta_data_validierung.h"

namespace zelvarrules_52_0 {
namespace controllertest {

// Unique names are the field names; every field and container answers its path. Questions a
// small data kind has no answer for give empty or neutral values.
class TestMetaDaten : public IMetaDataValidierung {
 public:
  // The format is borrowed and may be null.
  void feld(const std::string& name, const std::string& pfad,
            const IFormatDefinition* format = nullptr);
  void container(const std::string& pfad);

  bool k47dv = true;
  char dezimaltrenner = ',';
  int vzJahr = 2018;
  boost::posix_time::ptime vzBeginn{boost::gregorian::date(2018, 1, 1)};
  std::vector<std::string> usbIndexFelder;
  std::map<std::string, int> maxUsb;
  // A field whose values are the keys of the lines of its container.
  void indexFeld(const std::string& name, const std::string& pfad);

  void setErlaubteZeichen(ZeichenBereiche) override {}
  void setErlaubteZeichenfolgen(const TrieNode&) override {}
  const ZeichenBereiche& getErlaubteZeichen() const override { return zeichen_; }
  const TrieNode& getErlaubteZeichenfolgen() const override;
  const std::vector<std::string>& getUsbIndexFelder() const override { return usbIndexFelder; }
  const boost::posix_time::ptime& getVZBeginn() const override { return vzBeginn; }
  const std::string& getAnwendung() const override { return leer_; }
  const std::string& getDatenart() const override { return leer_; }
  bool isVZbasiert() const override { return true; }
  const std::string& getVZ() const override { return leer_; }
  const std::string& getAppVersion() const override { return leer_; }
  const std::string& getVersion() const override { return leer_; }
  char getDezimaltrenner() const override { return dezimaltrenner; }
  int getVZJahr() const override { return vzJahr; }
  // std::out_of_range for a name the data kind does not know.
  const std::string& getPfadName(const std::string& name) const override;
  const std::string& getUniqueName(const std::string& name) const override;
  bool istFeld(const std::string& name) const override { return formate_.count(name) != 0; }
  bool istContainer(const std::string& pfad) const override { return container_.count(pfad) != 0; }
  const std::vector<long>& getMaxIndices(const IMetaFeld*) const override { return maxIndices_; }
  const std::vector<long>& getMaxIndices(const std::string&) const override { return maxIndices_; }
  const std::vector<long>& getContainerMaxIndices(const std::string&) const override {
    return maxIndices_;
  }
  int getInterneNr(const std::string&) const override { return 0; }
  bool istFeldEindeutig(const std::string& name) const override { return istFeld(name); }
  bool istKeinK47DV() const override { return !k47dv; }
  const std::vector<const IMetaFeld*>& getIndexFields(const std::string& pfad) const override;
  bool istIndexField(const std::string& name) const override {
    return indexFelder_.count(name) != 0;
  }
  bool hatIndexFields() const override { return false; }
  bool istExplizitPflicht(const std::string&) const override { return false; }
  const IMetaFeld* getMetaFeld(const std::string&) const override { return nullptr; }
  std::set<std::string> getFelderUndContainer(const std::string&) const override { return {}; }
  std::set<std::string> getUnterContainer(const std::string&) const override { return {}; }
  std::set<std::string> getFelder(const std::string&) const override { return {}; }
  int getMaxUSB(const std::string& name) const override;
  IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const override;
  int getFeldMaxZeile(const std::string&) const override { return 0; }
  std::string getPflichtfeldFehlertext(const std::string&) const override { return ""; }
  bool istZeichenpruefungAus() const override { return false; }

 private:
  std::map<std::string, std::string> pfade_;
  std::map<std::string, const IFormatDefinition*> formate_;
  std::set<std::string> container_;
  ZeichenBereiche zeichen_;
  std::vector<long> maxIndices_;
  std::map<std::string, std::shared_ptr<AttrappeMetaFeld>> indexFelder_;
  mutable std::map<std::string, std::vector<const IMetaFeld*>> indexFelderNachContainer_;
  std::string leer_;
};

class TestController : public RuntimeController {
 public:
  using RuntimeController::RuntimeController;
  void logRegelNichtAusgewertet(const std::string& grund) override { gruende.push_back(grund); }
  std::vector<std::string> gruende;
};

// One run: the values are handed to the registry as the formal check does (K47DV ancestors
// included), faulty instances are marked afterwards.
class Lauf {
 public:
  explicit Lauf(const TestMetaDaten& meta,
                boost::posix_time::ptime bezugszeit = boost::posix_time::ptime(
                    boost::gregorian::date(2018, 5, 3), boost::posix_time::hours(10)));
  // Stores the values (identifier, text as given = converted text).
  Lauf& werte(const std::vector<std::pair<RtInternalIdentifier, std::string>>& werte);
  Lauf& fehlerhaft(const RtInternalIdentifier& identifier);

  TestController& controller() { return *controller_; }
  IdentifierRegistry& registry() { return *registry_; }
  AufzeichnenderLogger& logger() { return logger_; }

 private:
  ValidierungsModus modus_;
  AufzeichnenderLogger logger_;
  ValidationLogger validationLogger_;
  std::unique_ptr<DarstellungsOptionen> optionen_;
  std::unique_ptr<IdentifierRegistry> registry_;
  std::unique_ptr<TestController> controller_;
};

// A field (kind 1) or container (kind 2) reference without Datensatz (-2) and one layer spec
// per index.
RtIdentifierTemplate feldRef(const std::string& name, const std::vector<LayerSpec>& indices);
RtIdentifierTemplate containerRef(const std::string& pfad, const std::vector<LayerSpec>& indices);
// The instance without Datensatz (-2).
RtInternalIdentifier instanz(const std::string& name, const std::vector<int>& indices);
// A state [-2, indices...] without key.
IterationState zustand(const std::vector<int>& indices);

}  // namespace controllertest
}  // namespace zelvarrules_52_0
