/*
 * Collects the value lists of fields with an open enumeration from the validator's meta data and
 * writes them to the caller's string. getSelectList looks up one field when given an id, and with
 * an empty id walks the fields of all containers. Both ways pass through addWennOffen into one
 * SelectListWriter, and whether the output is empty after write() decides between success and the
 * "no data" code.
 */
#include "comp/ivratvx2/select_list_service.h"

#include <boost/any.hpp>
#include <stdexcept>
#include <vector>

#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/plugin_entry.h"
#include "comp/ivratvx2/select_list_writer.h"

namespace ivra::tvx2 {
namespace {

using zelvarrules_52_0::IMetaContainer;
using zelvarrules_52_0::IMetaDatenartVZApp;
using zelvarrules_52_0::IMetaFeld;

constexpr int kKeineDaten = 610001008;
constexpr int kFeldOhneKennung = 610001032;
constexpr char kOffeneEnumeration[] = "NichtAbgeschlosseneEnumeration";

// The constructor calls this, so a service without meta data never comes into being: the exception
// leaves the constructor.
const IMetaDatenartVZApp& metaOf(const zelvarrules_52_0::IERValidator& validator) {
  const IMetaDatenartVZApp* meta = validator.getMeta();
  if (meta == nullptr) throw std::logic_error("Der Validator liefert keine Meta-Daten.");
  return *meta;
}

// A text value; a value that holds nothing reads as the empty text.
std::string text(const boost::any& wert) {
  // Only an empty value is tolerated; one of another type than std::string makes any_cast throw.
  return wert.empty() ? std::string() : boost::any_cast<std::string>(wert);
}

// The container's own fields in list order, then those of its sub-containers, depth first.
void collectFelder(const IMetaContainer& container, std::vector<const IMetaFeld*>& felder) {
  const boost::any& eigene = container.getWert("FelderListe");
  if (!eigene.empty()) {
    for (const IMetaFeld* feld : boost::any_cast<const std::vector<const IMetaFeld*>&>(eigene)) {
      if (feld != nullptr) felder.push_back(feld);
    }
  }
  const boost::any& unter = container.getWert("ContainerListe");
  if (!unter.empty()) {
    for (const IMetaContainer* kind :
         boost::any_cast<const std::vector<const IMetaContainer*>&>(unter)) {
      if (kind != nullptr) collectFelder(*kind, felder);
    }
  }
}

void addWennOffen(const IMetaFeld& feld, const std::string& feldId, SelectListWriter& writer) {
  if (text(feld.getWert("Feldtyp")) != kOffeneEnumeration) return;
  const boost::any& werte = feld.getWert("EnumerationWerte");
  // An open enumeration without values is still added, with an empty list.
  writer.add(feldId, werte.empty() ? std::vector<std::string>()
                                   : boost::any_cast<const std::vector<std::string>&>(werte));
}

}  // namespace

SelectListService::SelectListService(const zelvarrules_52_0::IERValidator& validator,
                                     plugin2::iface::IPluginContext* context)
    : BasePluginService(context), validator_(validator), meta_(metaOf(validator)) {}

int SelectListService::getSelectList(const std::string& feldId, std::string& output) {
  TraceScope scope(2, "ivra::tvx2::SelectListService::getSelectList");
  SelectListWriter writer(output);
  if (!feldId.empty()) {
    const boost::any gefunden = meta_.getWertParams("MetaFeld", {boost::any(feldId)});
    const IMetaFeld* feld =
        gefunden.empty() ? nullptr : boost::any_cast<const IMetaFeld*>(gefunden);
    // An empty result and a stored null pointer both count as an unknown field. This path returns
    // without calling write().
    if (feld == nullptr) {
      getLogger().log(1, "Keine Informationen zu Feld " + feldId + " gefunden.");
      return kKeineDaten;
    }
    addWennOffen(*feld, feldId, writer);
  } else {
    const boost::any& k47dv = meta_.getWert("K47DV");
    // Without a K47DV value the fields are identified by PfadName.
    const bool nachName = !k47dv.empty() && boost::any_cast<bool>(k47dv);
    const char* const kennungSchluessel = nachName ? "Name" : "PfadName";
    const boost::any& container = meta_.getWert("ContainerListe");
    // A named empty vector makes both arms of the conditional lvalues of one type, so the loop
    // runs over the stored list without copying it.
    const std::vector<const IMetaContainer*> keine;
    for (const IMetaContainer* oben :
         container.empty()
             ? keine
             : boost::any_cast<const std::vector<const IMetaContainer*>&>(container)) {
      if (oben == nullptr) continue;
      std::vector<const IMetaFeld*> felder;
      collectFelder(*oben, felder);
      for (const IMetaFeld* feld : felder) {
        const boost::any& kennung = feld->getWert(kennungSchluessel);
        // Checked before the field type, so a field without its identifying value ends the walk
        // even if it is no open enumeration. Lists added before it still go through write().
        if (kennung.empty()) {
          getLogger().log(
              4, std::string("Keine Informationen zu Feld ") + "Feldkennung" + " gefunden.");
          writer.write();
          return kFeldOhneKennung;
        }
        addWennOffen(*feld, boost::any_cast<const std::string&>(kennung), writer);
      }
    }
  }
  writer.write();
  // A known field that is no open enumeration adds nothing; the output alone decides the result.
  if (!output.empty()) return 0;
  getLogger().log(2, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden.");
  return kKeineDaten;
}

}  // namespace ivra::tvx2

extern "C" ivra::plugin2::iface::ISelectListService* ivra_plugin_get_selectlistservice_ustva(
    ivra::plugin2::iface::IPluginContext* context) {
  return new ivra::tvx2::SelectListService(ivra::ustva::getERValidator(), context);
}
