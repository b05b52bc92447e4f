// SelectListService gives the host the select lists of the form's fields as XML. It refers to
// the process-wide form validator and owns its host context.
// This library does not carry the form's meta data the lists come from: getSelectList raises
// std::logic_error naming itself, and the constructor does not ask the validator for meta
// data.
// A service object is used by one host thread at a time.
#pragma once

#include "comp/ivratvx2/base_plugin_service.h"
#include "host/plugin_services.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::tvx2 {

class SelectListService : public BasePluginService<plugin2::iface::ISelectListService> {
 public:
  // The validator is borrowed; the context is owned.
  SelectListService(const zelvarrules_52_0::IERValidator& validator,
                    plugin2::iface::IPluginContext* context);

  int getSelectList(const std::string& feldId, std::string& output) override;

  const zelvarrules_52_0::IERValidator& getValidator() const { return validator_; }

 private:
  const zelvarrules_52_0::IERValidator& validator_;
};

}  // namespace ivra::tvx2
