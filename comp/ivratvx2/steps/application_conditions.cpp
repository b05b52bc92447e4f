/*
 * Gives the rules' named conditions the data of the current validator call and decides whether the
 * release-date rules run. Conditions are registered first, then get their four pointers anew
 * through the registry, and are asked through the name map after that. Of the four, the
 * release-date condition reads just the transfer data, and without them it lets the rules apply.
 */
#include "comp/ivratvx2/steps/application_conditions.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "comp/ivratvx2/host_logging.h"

namespace ivra::tvx2 {
namespace {

constexpr int kLevelFortschritt = 2;
constexpr int kLevelWarnung = 3;
constexpr int kLevelFehler = 4;

}  // namespace

void TvxApplikationsbedingung::init(const plugin2::iface::ITransferDaten* transferDaten,
                                    const TVXDaten* daten, const ProcessingContext* context,
                                    const TvxErgebnisAdapter* ergebnisAdapter) {
  transferDaten_ = transferDaten;
  daten_ = daten;
  context_ = context;
  ergebnisAdapter_ = ergebnisAdapter;
}

void TvxApplikationsbedingungen::registerApplikationsbedingung(
    const std::string& name, TvxApplikationsbedingung* bedingung) {
  // The vector owns the condition, the map merely points to it; replacing a name therefore
  // destroys nothing that is still in use.
  bedingungen_.emplace_back(bedingung);
  karte_[name] = bedingung;
}

void TvxApplikationsbedingungen::initApplikationsbedingungen(
    const plugin2::iface::ITransferDaten& transferDaten, const TVXDaten& daten,
    const ProcessingContext& context, const TvxErgebnisAdapter& ergebnisAdapter) {
  for (const auto& bedingung : bedingungen_) {
    bedingung->init(&transferDaten, &daten, &context, &ergebnisAdapter);
  }
}

bool istHerstellerIdAusgenommen(const std::string& herstellerId) {
  int nummer = 0;
  try {
    // Text without a leading number raises std::invalid_argument and a number too large for int
    // std::out_of_range; both derive from std::logic_error, so one handler covers them.
    nummer = std::stoi(herstellerId);
  } catch (const std::logic_error&) {
    getLogger().log(kLevelFehler, "Die Hersteller-ID " + herstellerId + " ist nicht numerisch");
    return false;
  }
  return std::find(std::begin(kAusgenommeneHerstellerIds), std::end(kAusgenommeneHerstellerIds),
                   nummer) != std::end(kAusgenommeneHerstellerIds);
}

bool CheckFreigabedatumPruefen::isErfuellt(
    const zelvarrules_52_0::IDaten& /*daten*/, const zelvarrules_52_0::IIdentifier& /*identifier*/,
    std::set<const zelvarrules_52_0::IIdentifier*>& /*leer*/,
    const std::set<const zelvarrules_52_0::IIdentifier*>& /*fehlerhaft*/,
    zelvarrules_52_0::ILogger& /*logger*/) {
  const plugin2::iface::ITransferDaten* transferDaten = getTransferDaten();
  if (transferDaten == nullptr) {
    getLogger().log(kLevelFehler, "Kontrolldaten nicht verfuegbar");
    return true;
  }
  if (!transferDaten->isFreigabeAbschaltungErlaubt()) return true;
  // The id is read just when the switch-off is limited to exceptions. Without that limit a
  // non-numeric id causes no error line and the rules are off for each manufacturer.
  if (!transferDaten->isAbschaltungNurFuerAusnahmen() ||
      istHerstellerIdAusgenommen(transferDaten->getTransferHeader().getHerstellerId())) {
    getLogger().log(kLevelFortschritt, "Pruefungen zum Freigabedatum werden deaktiviert");
    return false;
  }
  getLogger().log(kLevelWarnung, "Pruefungen zum Freigabedatum werden nicht deaktiviert");
  return true;
}

}  // namespace ivra::tvx2
