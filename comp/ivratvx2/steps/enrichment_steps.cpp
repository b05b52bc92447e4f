/*
 * Carries values from the data blocks to the places where they are needed later. One step splits
 * the Kennzahl 09 text of a block, fills empty Berater and Mandant fields from it and compares the
 * manufacturer id with the transfer header. The other step takes the receiver of the first block
 * and writes it as a Land code into the transfer header, through a function that can also be
 * called on its own.
 */
#include "comp/ivratvx2/steps/enrichment_steps.h"

#include <vector>

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/tvx_nutzdaten_liste.h"
#include "util/conversion.h"
#include "util/utf8_string.h"

namespace ivra::tvx2 {
namespace {

constexpr int kLevelDetail = 1;
constexpr int kLevelFehler = 4;
constexpr int kRegelHerstellerId = 89;
constexpr std::size_t kLaengeHerstellerId = 5;
constexpr std::size_t kTeileKennzahl09 = 6;

TVXIdentifier zielfeld(const char* pfad) { return TVXIdentifier(pfad, {1, 1, 1, 1}); }

// The Land code of a receiver as the transfer header takes it.
std::string landeskuerzel(const std::string& empfaenger, const std::string& empfaengerId,
                          const plugin2::iface::IDefdaten& defdaten) {
  // Only an office number is translated, by its first two digits: "9198" asks for Land 91. Text
  // that is no number asks for Land 0, and an empty result tells the caller that no code was
  // found.
  if (empfaengerId != "F") return empfaenger;
  std::string kuerzel;
  defdaten.getLaenderkuerzel(kuerzel, util::toIntOrDefault(empfaenger.substr(0, 2), 0));
  return kuerzel;
}

}  // namespace

int AnreichernKennzahl09::run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
                              const ProcessingContext& /*context*/,
                              plugin2::iface::IFehlerliste& fehlerliste) {
  if (!daten.hasWert(feld_)) {
    getLogger().log(kLevelDetail,
                    "Feld fuer Kennzahl 09 existiert nicht, es wird davon ausgegangen, dass dies "
                    "bereits in ZelvarRules geprueft worden ist");
    return kErfolg;
  }
  // Reading through a const reference picks the const access to the header, as this step changes
  // only the block.
  const plugin2::iface::ITransferDaten& lesend = transferDaten;
  const std::string& herstellerId = lesend.getTransferHeader().getHerstellerId();
  const std::string kennzahl = daten.getWert(&feld_);
  std::string hersteller = kennzahl;
  // A value of exactly five bytes is the manufacturer id itself. Anything else must split at "*"
  // into six parts: "12345*A*B*030*99*C" gives the id 12345, the name A, the Bezeichnung B, the
  // telephone 03099 and the Mandant C.
  if (kennzahl.size() != kLaengeHerstellerId) {
    const std::vector<std::string> teile = util::utf8str::split(kennzahl, "*");
    if (teile.size() != kTeileKennzahl09) {
      getLogger().log(kLevelFehler, "Feld fuer Kennzahl 09 ist nicht korrekt formatiert");
      // With another number of parts nothing is filled in and the id is not compared; the log line
      // is the only trace.
      return kErfolg;
    }
    hersteller = teile[0];
    const TVXIdentifier beraterName = zielfeld("/Anmeldungssteuern/Steuerfall/Berater/Name");
    const TVXIdentifier beraterBezeichnung =
        zielfeld("/Anmeldungssteuern/Steuerfall/Berater/Bezeichnung");
    const TVXIdentifier beraterTelefon = zielfeld("/Anmeldungssteuern/Steuerfall/Berater/Telefon");
    const TVXIdentifier mandantName = zielfeld("/Anmeldungssteuern/Steuerfall/Mandant/Name");
    // Values already in the block take precedence, and empty parts are not added as empty fields.
    if (!daten.hasWert(beraterName) && !teile[1].empty()) daten.addWert(beraterName, teile[1]);
    if (!daten.hasWert(beraterBezeichnung) && !teile[2].empty()) {
      daten.addWert(beraterBezeichnung, teile[2]);
    }
    // The telephone number is spread over two parts, and one of them is enough.
    if (!daten.hasWert(beraterTelefon) && (!teile[3].empty() || !teile[4].empty())) {
      daten.addWert(beraterTelefon, teile[3] + teile[4]);
    }
    // A Mandant name that is present but empty counts as missing here, whereas the Berater fields
    // are kept as soon as they exist.
    if ((!daten.hasWert(mandantName) || daten.getWert(&mandantName).empty()) && !teile[5].empty()) {
      daten.addWert(mandantName, teile[5]);
    }
  }
  // Compared after the filling, so the block keeps the added fields even when the ids differ.
  if (herstellerId != hersteller) {
    getLogger().log(kLevelFehler, "Die Hersteller-ID " + hersteller +
                                      " in Kennzahl 09 ist nicht die des Transferheaders (" +
                                      herstellerId + ")");
    fehlerliste.addRegelFehler(daten.getNutzdatenTicket(), kRegelHerstellerId,
                               "Die angegebenen Identifikationsnummern des Softwareherstellers in "
                               "Vorsatz und Kz 09 (Satz2) unterscheiden sich.");
    return kPlausibilitaetsfehler;
  }
  return kErfolg;
}

int AnreichernEmpfaenger::run(plugin2::iface::IProcessingRequest& request,
                              const ProcessingContext& context,
                              plugin2::iface::IFehlerliste& /*fehlerliste*/) {
  // The cast gives null both for a missing list and for one of another type, and both end in the
  // same error.
  auto* liste = dynamic_cast<TVXNutzdatenListe*>(request.getNutzdaten());
  if (liste == nullptr || liste->size() == 0) {
    getLogger().log(kLevelFehler, "Es liegen keine Nutzdaten vor");
    return kInternerFehler;
  }
  // The first block alone decides the receiver in the header; the size check above guarantees that
  // it exists.
  const TVXDaten& erster = liste->at(0);
  return setEmpfaengerInTransferHeader(request, erster.getEmpfaenger(), erster.getEmpfaengerId(),
                                       *context.getDefdaten());
}

int setEmpfaengerInTransferHeader(plugin2::iface::IProcessingRequest& request,
                                  const std::string& empfaenger, const std::string& empfaengerId,
                                  const plugin2::iface::IDefdaten& defdaten) {
  const std::string kuerzel = landeskuerzel(empfaenger, empfaengerId, defdaten);
  // Checked before the header is touched, so a receiver without a Land code leaves the header
  // unchanged.
  if (kuerzel.empty()) {
    getLogger().log(kLevelFehler, "Fuer den Empfaenger \"" + empfaenger +
                                      "\" ist kein Landeskuerzel bekannt, der Transferheader "
                                      "wird nicht angereichert");
    return kUngueltigeBufaNummer;
  }
  plugin2::iface::ITransferHeader& header = request.getTransferDaten().getTransferHeader();
  header.setEmpfaenger(kuerzel);
  // The id has to change together with the receiver, since a former office number is a Land code
  // by now.
  header.setEmpfaengerId("L");
  return kErfolg;
}

}  // namespace ivra::tvx2
