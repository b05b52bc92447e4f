// ZelvarDataProcessingService is the form-independent part of a data-processing service: it
// owns the host context (through BasePluginService) and its own copy of the
// processing-information pairs, which the processing steps read. The copy is made once at
// construction and never changed. A service object is used by one host thread at a time.
#pragma once

#include "comp/ivratvx2/base_plugin_service.h"
#include "comp/ivratvx2/data_processing_info.h"
#include "host/plugin_services.h"

namespace ivra::tvx2 {

class ZelvarDataProcessingService
    : public BasePluginService<plugin2::iface::IZelvarDataProcessingService> {
 public:
  // Copies the pairs; takes ownership of the context.
  ZelvarDataProcessingService(const ProcessingInfoPairs& pairs,
                              plugin2::iface::IPluginContext* context);

  virtual const DataProcessingInfo& getDataProcessingInfoConst() const { return info_; }
  virtual DataProcessingInfo& getDataProcessingInfo() { return info_; }

 private:
  DataProcessingInfo info_;
};

}  // namespace ivra::tvx2
