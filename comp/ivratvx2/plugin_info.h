// What the plug-in tells its host when it registers: the plug-in name, the export names of
// the four service getters, and the information map of each registration, built from the
// form validator's module properties.
// The names are constants of the library; the functions keep no state.
#pragma once

#include <string>

#include "host/plugin_registry.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::tvx2 {

constexpr char kPluginName[] = "UStVA_2018";
constexpr char kDataProcessingGetterName[] = "ivra_plugin_get_dataprocessing_service_ustva";
constexpr char kProcessingInfoGetterName[] = "ivra_plugin_get_processinginformation_service_ustva";
constexpr char kSchemaResolverGetterName[] = "ivra_plugin_get_schema_resolver_service_ustva";
constexpr char kSelectListGetterName[] = "ivra_plugin_get_selectlistservice_ustva";

constexpr char kTvxRuntimeVersion[] = "52_0";
// The print template's file name and version, as the data-processing registration names them.
constexpr char kDruckvorlageName[] = "2018_ustva.xml";
constexpr char kDruckvorlageVersion[] = "6.0";
constexpr char kDruckvorlageInformation[] = "Druckvorlage-Information";

// a + "*" + b.
std::string joinWithAsterisk(const std::string& a, const std::string& b);

// "Label-Information", "Branch-Information" and "Datenart" from the module properties
// "Version", "BranchUrsprung" and "Datenart"; "Veranlagungszeitraum" from "VZ" when "VZbasiert"
// is true, "Version" from "AppVersion" when it is false; "TVX Runtime-Version" = "52_0".
// A property that is no text or an empty text is left out. Property lookups may throw.
plugin2::iface::PluginInfo buildPluginInfo(const zelvarrules_52_0::IERValidator& validator);

}  // namespace ivra::tvx2
