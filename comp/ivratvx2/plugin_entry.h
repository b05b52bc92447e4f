// The functions the plug-in library exports to its host, with C linkage: the entry function
// that registers the four services, the list of offered service types, and the four service
// getters. A getter returns a new service that the host owns and deletes; the service takes
// ownership of the host context passed in.
// All may be called from several host threads; the entry function is called once.
#pragma once

#include <list>

#include "host/plugin_registry.h"
#include "host/plugin_services.h"
#include "platform/visibility.h"

extern "C" {

// Reports the version texts and registers select lists (1), processing information (4),
// schema resolution (7) and data processing (2), in this order. Returns true.
IVRA_EXPORT bool ivra_plugin2_initialize(ivra::plugin2::iface::IPluginRegistry* registry);

// Appends the service type 2 (data processing) to the host's list.
IVRA_EXPORT void ivra_plugin_get_types(std::list<int>* types);

IVRA_EXPORT ivra::plugin2::iface::IZelvarDataProcessingService*
ivra_plugin_get_dataprocessing_service_ustva(ivra::plugin2::iface::IPluginContext* context);

IVRA_EXPORT ivra::plugin2::iface::IProcessingInfoService*
ivra_plugin_get_processinginformation_service_ustva(ivra::plugin2::iface::IPluginContext* context);

IVRA_EXPORT ivra::plugin2::iface::ISchemaResolverService*
ivra_plugin_get_schema_resolver_service_ustva(ivra::plugin2::iface::IPluginContext* context);

IVRA_EXPORT ivra::plugin2::iface::ISelectListService* ivra_plugin_get_selectlistservice_ustva(
    ivra::plugin2::iface::IPluginContext* context);

}  // extern "C"
