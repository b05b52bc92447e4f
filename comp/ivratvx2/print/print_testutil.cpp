/*
 * Fills a field meta from a path and a type, and sets up a format state with an open print context
 * in which the data-set service is registered on request.
 */
#include "comp/ivratvx2/print/print_testutil.h"

namespace ivra::tvx2::test {

void beschreibe(zelvarrules_52_0::AttrappeMetaFeld& feld, const std::string& pfad,
                const std::string& feldtyp) {
  // Without a slash rfind gives npos and the + 1 wraps to 0, so the whole path becomes the name;
  // "/A/Kz83" gives "Kz83".
  feld.name = pfad.substr(pfad.rfind('/') + 1);
  feld.daten.werte["PfadName"] = pfad;
  feld.daten.werte["Feldtyp"] = feldtyp;
}

DruckKontext::DruckKontext(plugin2::iface::IPrintDaten* printDaten, bool mitService) {
  lokaleVariablen = state.openContext(true);
  if (mitService) {
    service.reset(new print2::DataSetServiceIVrADataImpl(printDaten));
    state.registerService(print2::DataSetServiceIVrADataImpl::getDataSetServiceName(),
                          print2::BaseIntrusivePtr<print2::BaseObject>(service.get()));
  }
}

}  // namespace ivra::tvx2::test
