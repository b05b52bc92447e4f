// The four service getters: every service owns the host context it is given, hands it back
// and deletes it exactly once; the operations this library does not carry fail loudly.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

#include "comp/ivratvx2/data_processing_service.h"
#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/plugin_entry.h"
#include "comp/ivratvx2/select_list_service.h"
#include "host/stand_in_context.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::StandInContext;
using plugin2::iface::IPluginContext;

// Creates a service with the context, checks it hands the context back, deletes it.
struct GetterCase {
  const char* name;
  std::function<void(IPluginContext*)> createCheckAndDelete;
};

template <typename Getter>
std::function<void(IPluginContext*)> lifeCycle(Getter getter) {
  return [getter](IPluginContext* context) {
    auto* service = getter(context);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->getContext(), context);
    EXPECT_EQ(service->getContextConst(), context);
    delete service;
  };
}

std::vector<GetterCase> getterCases() {
  return {
      {"data processing", lifeCycle(&ivra_plugin_get_dataprocessing_service_ustva)},
      {"processing information", lifeCycle(&ivra_plugin_get_processinginformation_service_ustva)},
      {"schema resolver", lifeCycle(&ivra_plugin_get_schema_resolver_service_ustva)},
      {"select list", lifeCycle(&ivra_plugin_get_selectlistservice_ustva)},
  };
}

TEST(PluginServicesTest, EachServiceDestroysItsContextExactlyOnce) {
  for (const GetterCase& c : getterCases()) {
    std::atomic<int> destroyed{0};
    c.createCheckAndDelete(new StandInContext(&destroyed));
    EXPECT_EQ(destroyed, 1) << c.name;
  }
}

TEST(PluginServicesTest, ServiceWithoutContextDeletesNothing) {
  for (const GetterCase& c : getterCases()) {
    c.createCheckAndDelete(nullptr);
  }
}

TEST(PluginServicesTest, ServicesReferToTheOneValidator) {
  const std::unique_ptr<ustva::UStVADataProcessingService> data(
      static_cast<ustva::UStVADataProcessingService*>(
          ivra_plugin_get_dataprocessing_service_ustva(nullptr)));
  const std::unique_ptr<SelectListService> selectList(
      static_cast<SelectListService*>(ivra_plugin_get_selectlistservice_ustva(nullptr)));
  EXPECT_EQ(&data->getValidator(), &ustva::getERValidator());
  EXPECT_EQ(&selectList->getValidator(), &ustva::getERValidator());
}

TEST(PluginServicesTest, ReservedOperationsAreNotSupported) {
  const std::unique_ptr<plugin2::iface::IZelvarDataProcessingService> service(
      ivra_plugin_get_dataprocessing_service_ustva(nullptr));
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(service->reserved2(nullptr), 610001018);
    EXPECT_EQ(service->reserved3(nullptr), 610001018);
  }
}

// Print is carried now; without a PDF creation object it answers the failed-print code.
TEST(PluginServicesTest, PrintWithoutPdfObjectIsAFailedPrint) {
  const std::unique_ptr<plugin2::iface::IZelvarDataProcessingService> data(
      ivra_plugin_get_dataprocessing_service_ustva(nullptr));
  EXPECT_EQ(data->print(nullptr, nullptr, nullptr), 610001001);
}

}  // namespace
}  // namespace ivra::tvx2
