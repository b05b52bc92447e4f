// The functions a plug-in exports with C linkage, as the host calls them: the entry function,
// the list of offered service types, and one getter per service, whose export name the
// plug-in reports with each registration. A getter returns a new service owned by the host
// and takes ownership of the host context it is given.
#pragma once

#include <list>

#include "host/plugin_registry.h"
#include "host/plugin_services.h"

namespace ivra::plugin2::iface {

constexpr char kInitializeExportName[] = "ivra_plugin2_initialize";
constexpr char kGetTypesExportName[] = "ivra_plugin_get_types";

using InitializeFunc = bool (*)(IPluginRegistry* registry);
using GetTypesFunc = void (*)(std::list<int>* types);
using DataProcessingGetter = IZelvarDataProcessingService* (*)(IPluginContext* context);
using ProcessingInfoGetter = IProcessingInfoService* (*)(IPluginContext* context);
using SchemaResolverGetter = ISchemaResolverService* (*)(IPluginContext* context);
using SelectListGetter = ISelectListService* (*)(IPluginContext* context);

}  // namespace ivra::plugin2::iface
