/*
 * Announces the plug-in to its host. The entry function hands over the version texts, builds one
 * information map from the validator instance and registers the services of a constant table with
 * it, then extends the map and registers data processing last. The type list function works on its
 * own and changes nothing but the host's list.
 */
#include "comp/ivratvx2/plugin_entry.h"

#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/plugin_info.h"
#include "util/version.h"

namespace {

using namespace ivra::plugin2::iface;

struct Registration {
  int serviceType;
  const char* getterName;
};

// Registered with the plain information map, in this order; data processing follows last.
constexpr Registration kFirstRegistrations[] = {
    {kServiceTypeSelectList, ivra::tvx2::kSelectListGetterName},
    {kServiceTypeProcessingInfo, ivra::tvx2::kProcessingInfoGetterName},
    {kServiceTypeSchemaResolver, ivra::tvx2::kSchemaResolverGetterName},
};

}  // namespace

extern "C" bool ivra_plugin2_initialize(IPluginRegistry* registry) {
  registry->setVersions(ivra::util::getProductVersion()->toString(),
                        ivra::util::getFileVersion()->toString(),
                        ivra::util::getMajorVersionString());

  PluginInfo info = ivra::tvx2::buildPluginInfo(ivra::ustva::getERValidator());
  for (const Registration& registration : kFirstRegistrations) {
    registry->registerService(registration.serviceType, registration.getterName,
                              ivra::tvx2::kPluginName, info);
  }
  // Added only after the loop, so the first three registrations are made without this entry. Name
  // and version are joined as in 2018_ustva.xml*6.0.
  info[ivra::tvx2::kDruckvorlageInformation] =
      ivra::tvx2::joinWithAsterisk(ivra::tvx2::kDruckvorlageName, ivra::tvx2::kDruckvorlageVersion);
  registry->registerService(kServiceTypeDataProcessing, ivra::tvx2::kDataProcessingGetterName,
                            ivra::tvx2::kPluginName, info);
  return true;
}

extern "C" void ivra_plugin_get_types(std::list<int>* types) {
  // Appends without clearing or looking for duplicates: 7, 1, 2 becomes 7, 1, 2, 2.
  types->push_back(kServiceTypeDataProcessing);
}
