#include "comp/ivratvx2/select_list_service.h"

#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/not_built.h"
#include "comp/ivratvx2/plugin_entry.h"

namespace ivra::tvx2 {

SelectListService::SelectListService(const zelvarrules_52_0::IERValidator& validator,
                                     plugin2::iface::IPluginContext* context)
    : BasePluginService(context), validator_(validator) {}

int SelectListService::getSelectList(const std::string& /*feldId*/, std::string& /*output*/) {
  throwNotBuilt("SelectListService::getSelectList");
}

}  // namespace ivra::tvx2

extern "C" ivra::plugin2::iface::ISelectListService* ivra_plugin_get_selectlistservice_ustva(
    ivra::plugin2::iface::IPluginContext* context) {
  return new ivra::tvx2::SelectListService(ivra::ustva::getERValidator(), context);
}
