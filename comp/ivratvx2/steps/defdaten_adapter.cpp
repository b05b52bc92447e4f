/*
 * Answers the questions of the tax number verifiers from the host's definition data. Formats and
 * check-digit procedures arrive as host objects, which are copied into members and released before
 * the call returns, so callers get references to the adapter's own copies. The remaining questions
 * are forwarded and answered by value.
 */
#include "comp/ivratvx2/steps/defdaten_adapter.h"

#include <memory>
#include <stdexcept>

namespace ivra::tvx2 {

void FormatierungImpl::fuelle(const plugin2::iface::IDefdaten& defdaten, int landNummer) {
  // The pointer owns the host object from here on, so it is destroyed even if one of the getters
  // below throws.
  const std::unique_ptr<plugin2::iface::IFormatierung> host(defdaten.getFormatierung(landNummer));
  if (!host) {
    throw std::runtime_error("Die Definitionsdaten liefern keine Formatierung fuer das Land " +
                             std::to_string(landNummer));
  }
  // The positions must match the getters in the header, which read the arrays by index; changing
  // the order here swaps the answers there.
  zahlen_[0] = host->getStellenBezirk();
  zahlen_[1] = host->getStellenFinanzamt();
  zahlen_[2] = host->getStellenWeitere();
  zahlen_[3] = host->getStellenUnterscheidungsnummer();
  texte_[0] = host->getPraefix();
  texte_[1] = host->getTrennerNachFinanzamt();
  texte_[2] = host->getTrennerNachBezirk();
  texte_[3] = host->getTrennerVorPruefziffer();
}

void PruefziffernverfahrenDefinitionImpl::fuelle(const plugin2::iface::IDefdaten& defdaten,
                                                 int landNummer, int bufaNummer,
                                                 int bezirksNummer) {
  const std::unique_ptr<plugin2::iface::IPruefziffernverfahren> host(
      defdaten.getPruefziffernverfahren(landNummer, bufaNummer, bezirksNummer));
  if (!host) {
    // Thrown before the first assignment, so the values of the previous procedure stay as they
    // were.
    throw std::runtime_error(
        "Die Definitionsdaten liefern kein Pruefziffernverfahren fuer das Land " +
        std::to_string(landNummer));
  }
  name_ = host->getName();
  faktoren_ = host->getFaktoren();
  summanden_ = host->getSummanden();
}

const zelvarrules_52_0::IFormatierung& DefdatenSteuernummerImpl::getFormatierung(
    int landNummer) const {
  // The same member is refilled each time: a reference obtained for Land 9 shows the values of
  // Land 11 after a call for 11.
  formatierung_.fuelle(defdaten_, landNummer);
  return formatierung_;
}

bool DefdatenSteuernummerImpl::istBufaNrBekannt(int bufaNummer) const {
  return defdaten_.istBufaNrBekannt(bufaNummer);
}

const zelvarrules_52_0::IPruefziffernverfahrenDefinition&
DefdatenSteuernummerImpl::getPruefziffernverfahren(int landNummer, int bufaNummer,
                                                   int bezirksNummer) const {
  verfahren_.fuelle(defdaten_, landNummer, bufaNummer, bezirksNummer);
  return verfahren_;
}

std::string DefdatenSteuernummerImpl::getLaenderkuerzel(int landNummer) const {
  // Stays empty unless the host writes a code into it.
  std::string kuerzel;
  defdaten_.getLaenderkuerzel(kuerzel, landNummer);
  return kuerzel;
}

std::vector<std::string> DefdatenSteuernummerImpl::getNegativmuster(int landNummer) const {
  plugin2::iface::Negativmuster frisch;
  defdaten_.getNegativmuster(frisch, landNummer);
  // Replaced only after the host call has returned, so a host that throws leaves the earlier pairs
  // in place.
  negativmuster_ = std::move(frisch);
  std::vector<std::string> muster;
  muster.reserve(negativmuster_.size());
  for (const auto& paar : negativmuster_) muster.push_back(paar.first);
  return muster;
}

bool DefdatenSteuernummerImpl::istLaenderkuerzelBekannt(const std::string& kuerzel) const {
  return defdaten_.istLaenderkuerzelBekannt(kuerzel);
}

bool DefdatenSteuernummerImpl::pruefeZahlenpaar(int erste, int zweite) const {
  return defdaten_.pruefeZahlenpaar(erste, zweite);
}

}  // namespace ivra::tvx2
