// SelectListService gives the host, as an XML document (see SelectListWriter), the value
// lists of the form's fields whose field type is "NichtAbgeschlosseneEnumeration" (open
// enumerations), for one field by its id or for all fields. The lists come from the form's
// meta data, which the constructor asks of the validator; that triggers the validator's
// one-time set-up. The service refers to the process-wide validator and its meta data (both
// borrowed) and owns its host context.
// The meta data is read-only: several threads may call one service at once, each call works
// on its own writer.
#pragma once

#include <string>

#include "comp/ivratvx2/base_plugin_service.h"
#include "host/plugin_services.h"
#include "rules/core/runtime_interfaces.h"
#include "rules/meta/meta_interfaces.h"

namespace ivra::tvx2 {

class SelectListService : public BasePluginService<plugin2::iface::ISelectListService> {
 public:
  // The validator is borrowed and must answer getMeta with meta data; the context is owned.
  SelectListService(const zelvarrules_52_0::IERValidator& validator,
                    plugin2::iface::IPluginContext* context);

  // Appends the lists of the field (empty id: of every field) to the output. Result 0 when
  // the output is not empty afterwards; 610001008 when the field is unknown or nothing was
  // written; 610001032 when a field has no id while all fields are listed (what was gathered
  // before is still written). Values of a type the meta data should not hold raise
  // boost::bad_any_cast, undeclared keys the meta data's exception; neither is caught.
  int getSelectList(const std::string& feldId, std::string& output) override;

  const zelvarrules_52_0::IERValidator& getValidator() const { return validator_; }

 private:
  const zelvarrules_52_0::IERValidator& validator_;
  const zelvarrules_52_0::IMetaDatenartVZApp& meta_;
};

}  // namespace ivra::tvx2
