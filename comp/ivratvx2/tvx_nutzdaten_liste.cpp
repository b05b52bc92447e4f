/*
 * Stores the data blocks in the order they were added and hands them out by checked index. Both
 * at() overloads share one range check, and dump() lets each block write itself.
 */
#include "comp/ivratvx2/tvx_nutzdaten_liste.h"

#include <stdexcept>

#include "comp/ivratvx2/host_logging.h"
#include "util/conversion.h"

namespace ivra::tvx2 {

TVXNutzdatenListe::~TVXNutzdatenListe() = default;

void TVXNutzdatenListe::add(std::unique_ptr<TVXDaten> daten) {
  bloecke_.push_back(std::move(daten));
}

const TVXDaten& TVXNutzdatenListe::at(std::size_t index) const {
  if (index >= bloecke_.size()) {
    throw std::out_of_range("TVXNutzdatenListe: Index " + util::toString(index) +
                            " ausserhalb der Liste");
  }
  return *bloecke_[index];
}

TVXDaten& TVXNutzdatenListe::at(std::size_t index) {
  // Casting const away is legitimate because this overload runs on a non-const list.
  return const_cast<TVXDaten&>(static_cast<const TVXNutzdatenListe&>(*this).at(index));
}

void TVXNutzdatenListe::dump() const {
  plugin2::iface::IHostLogger& logger = getLogger();
  logger.log(2, "TVXNutzdatenListe  Nutzdatenliste mit " + util::toString(bloecke_.size()) +
                    " Nutzdatensaetzen");
  // Skips the loop, and with it the building of texts, when level 1 is off.
  if (!logger.isEnabled(1)) return;
  for (std::size_t i = 0; i < bloecke_.size(); ++i) {
    logger.log(1, "TVXNutzdatenListe  - " + util::toString(i + 1) + ". Nutzdatensatz:");
    bloecke_[i]->dump();
  }
}

}  // namespace ivra::tvx2
