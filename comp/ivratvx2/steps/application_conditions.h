// The application conditions the generated rules consult by name: the base class that holds
// the four objects of the current validator call, the registry TvxValidator keeps (it owns
// every condition registered and hands the rules runtime its name-to-condition map), and the
// plug-in's one condition, CheckFreigabedatumPruefen ("IVRA_DV_Freigabedatum_pruefen"), which
// decides whether the release-date rules apply.
// The conditions are re-initialised before every validator call and hold their four objects
// only for that call; a registry belongs to one TvxValidator, which runs one block at a time.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "comp/ivratvx2/steps/processing_step.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::tvx2 {

class TvxErgebnisAdapter;

// The manufacturer ids for which the release-date rules are switched off even when the switch
// is limited to exceptions: the two ids under which the tax administration's own test and
// reference software delivers.
constexpr int kAusgenommeneHerstellerIds[] = {10000, 10001};

class TvxApplikationsbedingung : public zelvarrules_52_0::IApplikationsBed {
 public:
  void init(const plugin2::iface::ITransferDaten* transferDaten, const TVXDaten* daten,
            const ProcessingContext* context, const TvxErgebnisAdapter* ergebnisAdapter);
  // Null until the first init.
  const plugin2::iface::ITransferDaten* getTransferDaten() const { return transferDaten_; }
  const TVXDaten* getDaten() const { return daten_; }
  const ProcessingContext* getProcessingContext() const { return context_; }
  const TvxErgebnisAdapter* getErgebnisAdapter() const { return ergebnisAdapter_; }

 private:
  const plugin2::iface::ITransferDaten* transferDaten_ = nullptr;
  const TVXDaten* daten_ = nullptr;
  const ProcessingContext* context_ = nullptr;
  const TvxErgebnisAdapter* ergebnisAdapter_ = nullptr;
};

class TvxApplikationsbedingungen {
 public:
  // Takes ownership; a later registration under the same name takes over the name, the
  // earlier condition stays owned (and initialised) until the registry is destroyed.
  void registerApplikationsbedingung(const std::string& name, TvxApplikationsbedingung* bedingung);
  // Initialises every registered condition in registration order.
  void initApplikationsbedingungen(const plugin2::iface::ITransferDaten& transferDaten,
                                   const TVXDaten& daten, const ProcessingContext& context,
                                   const TvxErgebnisAdapter& ergebnisAdapter);
  const zelvarrules_52_0::ApplikationsBedingungen& getBedingungen() const { return karte_; }

 private:
  zelvarrules_52_0::ApplikationsBedingungen karte_;
  std::vector<std::unique_ptr<TvxApplikationsbedingung>> bedingungen_;
};

// True when the release-date rules apply: always unless the transfer data permit switching
// them off; then off, unless the switch-off is limited to exempt manufacturers and the
// header's manufacturer id is none of kAusgenommeneHerstellerIds. Logs its decision each time.
class CheckFreigabedatumPruefen : public TvxApplikationsbedingung {
 public:
  bool isErfuellt(const zelvarrules_52_0::IDaten& daten,
                  const zelvarrules_52_0::IIdentifier& identifier,
                  std::set<const zelvarrules_52_0::IIdentifier*>& leer,
                  const std::set<const zelvarrules_52_0::IIdentifier*>& fehlerhaft,
                  zelvarrules_52_0::ILogger& logger) override;
};

// Whether the id, read as std::stoi reads it, is one of kAusgenommeneHerstellerIds; an id that
// is no number is logged at level 4 and not exempt.
bool istHerstellerIdAusgenommen(const std::string& herstellerId);

}  // namespace ivra::tvx2
