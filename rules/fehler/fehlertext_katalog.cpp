/*
 * Both lookups fetch the texts through geladen(), which runs the loader behind a once-flag and
 * then hands out a reference to the stored tables. The document constructor only wraps its source
 * in a loader, so both kinds of catalogue take the same path from there on. A miss becomes an
 * exception, a hit is copied out to the caller.
 */
#include "rules/fehler/fehlertext_katalog.h"

#include <stdexcept>
#include <utility>

#include "rules/fehler/fehlertext_dokument.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"

namespace zelvarrules_52_0 {

// The source is called inside the load, not here, so an exception it throws reaches the first
// caller that needs a text.
FehlertextKatalog::FehlertextKatalog(Quelle quelle)
    : lader_([quelle = std::move(quelle)] { return ladeFehlertexte(quelle()); }) {}

FehlertextKatalog::FehlertextKatalog(Lader lader) : lader_(std::move(lader)) {}

FehlertextKatalog& FehlertextKatalog::eingebaut() {
  static FehlertextKatalog katalog{Lader(&eingebauteFehlertexte)};
  return katalog;
}

const Fehlertexte& FehlertextKatalog::geladen() const {
  // A throwing load leaves the flag unset, so the next caller tries again.
  geladenFlag_.einmal([this] { texte_ = lader_(); });
  return texte_;
}

std::string FehlertextKatalog::getRuntimeFehlertext(int32_t nummer) const {
  if (nummer == 0) {
    return std::string();
  }
  const Fehlertexte& texte = geladen();
  const auto gefunden = texte.runtimeTexte.find(nummer);
  if (gefunden == texte.runtimeTexte.end()) {
    throw std::runtime_error("Unbekannte fehlerId '" + std::to_string(nummer) + "'\n");
  }
  return gefunden->second;
}

std::string FehlertextKatalog::getFehlertext(const std::string& errorKey, int32_t fehlerId) const {
  if (fehlerId == IFeldtypVordefiniertFehlerIds::kGueltig) {
    return std::string();
  }
  const Fehlertexte& texte = geladen();
  const auto schluessel = texte.schluesselTexte.find(errorKey);
  if (schluessel != texte.schluesselTexte.end()) {
    const FehlerIdZuFehlertextMap& ids = schluessel->second;
    // The entry under -1 is tried first. It cannot hide a text for a specific id, because filing
    // refuses -1 beside other ids.
    auto gefunden = ids.find(IFeldtypVordefiniertFehlerIds::ERRORKEY_VERWENDET_KEINE_FEHLERIDS);
    if (gefunden == ids.end()) {
      gefunden = ids.find(fehlerId);
    }
    if (gefunden != ids.end()) {
      return gefunden->second;
    }
  }
  throw std::runtime_error("Unbekannte Kombination aus errorKey '" + errorKey + "' und fehlerId '" +
                           std::to_string(fehlerId) + "'\n");
}

}  // namespace zelvarrules_52_0
