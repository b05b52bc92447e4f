/*
 * Implements the data block as a thin layer over its field store: lookups, inserts and walks all
 * go to werte_, and new entries take their names from the pool that is set at that moment. The
 * cursors refer to the store without owning it, and the caller owns each cursor it gets. Paths for
 * messages are the block's base path plus the indexed path of the identifier.
 */
#include "comp/ivratvx2/tvx_daten.h"

#include <optional>
#include <string_view>
#include <utility>

#include "comp/ivratvx2/host_logging.h"
#include "util/conversion.h"

namespace ivra::tvx2 {

using zelvarrules_52_0::IIdentifier;

TVXDaten::TVXDaten(std::string basisPfad) : basisPfad_(std::move(basisPfad)) {}

// Memberwise copying is enough because the pool reference and the cursor switch have copy
// constructors of their own that reset them.
TVXDaten::TVXDaten(const TVXDaten& other) = default;

TVXDaten::~TVXDaten() = default;

std::string TVXDaten::getWert(const IIdentifier* identifier) const {
  if (identifier == nullptr) return std::string();
  const std::optional<std::string_view> wert = werte_.wert(*identifier);
  // A missing value and a stored empty one both give an empty string; hasWert tells them apart.
  return wert ? std::string(*wert) : std::string();
}

std::string TVXDaten::getPfad(const IIdentifier* identifier) const {
  if (identifier == nullptr) return std::string();
  return basisPfad_ + getIndiziertenPfad(*identifier);
}

zelvarrules_52_0::IDatenIterator* TVXDaten::createIterator() const {
  // The switch is read only here, so a cursor keeps its kind even when the scope that set the
  // switch ends first.
  return new TVXDatenIterator(werte_, fluechtig_.an ? TVXDatenIterator::Identifier::eigen
                                                    : TVXDatenIterator::Identifier::gehalten);
}

void TVXDaten::addWert(const IIdentifier* identifier, std::string wert) {
  if (identifier != nullptr) addWert(*identifier, std::move(wert));
}

void TVXDaten::addWert(const IIdentifier& identifier, std::string wert) {
  // Replaces an existing value, whereas insertWert leaves it and returns false.
  werte_.setze(identifier, wert, namenVorrat_.vorrat);
}

bool TVXDaten::insertWert(const IIdentifier& identifier, std::string wert) {
  return werte_.fuegeEin(identifier, wert, namenVorrat_.vorrat);
}

bool TVXDaten::hasWert(const IIdentifier& identifier) const {
  return werte_.wert(identifier).has_value();
}

plugin2::iface::IPrintDatenIterator* TVXDaten::createPrintIterator() const {
  return new TVXDatenIterator(werte_);
}

zelvarrules_52_0::IDatenIterator* TVXDaten::createLaufIterator() const {
  // Shows its own identifier whatever the switch says.
  return new TVXDatenIterator(werte_, TVXDatenIterator::Identifier::eigen);
}

const std::vector<std::string>& TVXDaten::getZusatzInfos() const { return zusatzInfos_; }

void TVXDaten::addZusatzInfo(const std::string& info) { zusatzInfos_.push_back(info); }

bool TVXDaten::hatWurzelelement(const std::string& wurzel) const {
  // The store's own walk: the identifiers are read once, so none is kept for it.
  for (const auto& eintrag : werte_) {
    if (getWurzelname(eintrag.identifier) == wurzel) return true;
  }
  return false;
}

bool TVXDaten::operator==(const TVXDaten& other) const {
  return werte_ == other.werte_ && basisPfad_ == other.basisPfad_ &&
         nutzdatenTicket_ == other.nutzdatenTicket_ &&
         nutzdatenHeaderVersion_ == other.nutzdatenHeaderVersion_ &&
         nutzdatenVersion_ == other.nutzdatenVersion_ && nutzdatenArt_ == other.nutzdatenArt_ &&
         empfaengerId_ == other.empfaengerId_ && empfaenger_ == other.empfaenger_ &&
         herstellerProduktName_ == other.herstellerProduktName_ &&
         herstellerProduktVersion_ == other.herstellerProduktVersion_ &&
         datenLieferant_ == other.datenLieferant_;
}

void TVXDaten::dump() const { dumpWerte(); }

void TVXDaten::dumpWerte() const {
  plugin2::iface::IHostLogger& logger = getLogger();
  // Leaves before any line is built, so a disabled level 1 costs no walk over the fields.
  if (!logger.isEnabled(1)) return;
  logger.log(1, "TVXDaten  Nutzdaten mit " + util::toString(werte_.size()) + " Feldern.");
  for (const auto& eintrag : werte_) {
    const TVXIdentifier& id = eintrag.identifier;
    std::string zeile = "TVXDaten  " + id.getName() + " (";
    const std::vector<int>& indices = id.getIndices();
    for (std::size_t i = 0; i < indices.size(); ++i) {
      // Indices 1 and 2 are written as (1, 2), an identifier without index as ().
      if (i > 0) zeile += ", ";
      zeile += util::toString(indices[i]);
    }
    zeile += "), Usb: " + util::toString(id.getDatensatzIndex()) +
             ", Index Lieferung: " + id.getIndexLieferung();
    logger.log(1, zeile);
  }
}

}  // namespace ivra::tvx2
