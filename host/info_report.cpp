/*
 * Takes a plug-in through one round of registration and turns what it reports into text. The entry
 * function fills a recording registry; each recorded registration is then tried out by creating
 * its service, looking at it and releasing it again. Services come in the order of registration
 * while the report has fixed sections, so properties and schemas are gathered in streams of their
 * own and joined at the end. Failures are thrown, and the caller's stream is touched only by the
 * last statement.
 */
#include "host/info_report.h"

#include <atomic>
#include <list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "host/plugin_exports.h"
#include "host/plugin_schemas.h"
#include "host/recording_registry.h"
#include "host/stand_in_context.h"

namespace ivra::plugin2::host {
namespace {

// The processing properties a host asks a plug-in for, in the order the report lists them.
constexpr const char* kProcessingPropertyNames[] = {
    "isBetaVersion",
    "verfahren",
    "datenArt",
    "allowNonAuthenticatedTransmission",
    "allowAuthenticatedTransmission",
    "allowPrinting",
    "allowMultipleData",
};

std::string describe(const RecordedRegistration& registration) {
  std::ostringstream text;
  text << "service type " << registration.serviceType << " ('" << registration.getterName << "')";
  return text.str();
}

// Creates the service through its getter with a new host context, lets the caller look at
// it, deletes it and checks that the deletion took the context with it, once.
template <typename Getter, typename Inspect>
void createAndRelease(const PluginLibrary& library, const RecordedRegistration& registration,
                      Inspect inspect) {
  // The type is the caller's claim: the symbol's address is cast to it unchecked, so it has to fit
  // the registration's service type.
  const Getter getter = library.function<Getter>(registration.getterName);
  // Declared before the service's owner and so destroyed after it: if inspect throws, the service
  // is still deleted while the counter exists.
  std::atomic<int> contextsDestroyed{0};
  auto* context = new StandInContext(&contextsDestroyed);
  auto* service = getter(context);
  if (service == nullptr) {
    // With no service there is nobody to take over the context, so it is deleted here.
    delete context;
    throw std::runtime_error("the getter of " + describe(registration) + " returned no service");
  }
  std::unique_ptr<std::remove_pointer_t<decltype(service)>> owned(service);
  // Both accessors are compared by address, so a service that answers with another context or a
  // null pointer is refused.
  if (service->getContext() != context || service->getContextConst() != context) {
    throw std::runtime_error(describe(registration) + " does not hand back its host context");
  }
  inspect(*service);
  // Released by hand rather than at the end of the scope, because the count can be checked only
  // after the deletion. A count of 0 means that the service left its context alive.
  owned.reset();
  if (contextsDestroyed != 1) {
    throw std::runtime_error("releasing " + describe(registration) + " destroyed its context " +
                             std::to_string(contextsDestroyed.load()) + " times");
  }
}

// Sizes and names are written as the plug-in's resolver gave them; the host's schemas appear by
// location only, without a size.
void writeSchemaLines(const PluginSchemas& schemas, std::ostream& out) {
  out << "  root schema: " << schemas.rootSchemaName << '\n'
      << "  second schema: " << (schemas.hasSecondSchema ? schemas.secondSchemaName : "(none)")
      << '\n'
      << "  version label: " << schemas.versionLabel << '\n';
  for (const ResolvedSchema& schema : schemas.schemas) {
    out << "  " << schema.name << ": " << schema.plainSize << " bytes, compressed "
        << schema.compressedSize << " bytes\n";
  }
  for (const std::string& location : schemas.hostSchemaLocations) {
    out << "  from the host: " << location << '\n';
  }
}

}  // namespace

void writeInfoReport(const PluginLibrary& library, std::ostream& out) {
  // Both exports are looked up before either is called, so a library lacking one of them fails
  // before any of its code is run through them.
  const auto initialize = library.function<iface::InitializeFunc>(iface::kInitializeExportName);
  const auto getTypes = library.function<iface::GetTypesFunc>(iface::kGetTypesExportName);

  RecordingRegistry registry;
  if (!initialize(&registry)) {
    throw std::runtime_error(std::string(iface::kInitializeExportName) + " returned false");
  }
  std::list<int> types;
  getTypes(&types);

  // Collected here first, so that a failure at a later registration leaves no partial report in
  // the output.
  std::ostringstream report;
  for (const RecordedVersions& versions : registry.versions()) {
    report << "product version: " << versions.productVersion << '\n'
           << "file version: " << versions.fileVersion << '\n'
           << "major version: " << versions.majorVersion << '\n';
  }

  std::ostringstream properties;
  std::ostringstream schemaLines;
  int index = 0;
  for (const RecordedRegistration& registration : registry.registrations()) {
    // Numbered from 1 in the order of registration.
    report << "registration " << ++index << ": type " << registration.serviceType << ", getter "
           << registration.getterName << ", plug-in " << registration.pluginName << '\n';
    for (const auto& [key, value] : registration.info)
      report << "  " << key << '=' << value << '\n';

    // The case picks the getter's function pointer type, which must match the interface the
    // plug-in returns for this service type. A new service type needs its own case here, or the
    // whole report fails in the default branch.
    switch (registration.serviceType) {
      case iface::kServiceTypeSelectList:
        createAndRelease<iface::SelectListGetter>(library, registration,
                                                  [](const auto& /*service*/) {});
        break;
      case iface::kServiceTypeDataProcessing:
        createAndRelease<iface::DataProcessingGetter>(library, registration,
                                                      [](const auto& /*service*/) {});
        break;
      case iface::kServiceTypeSchemaResolver:
        createAndRelease<iface::SchemaResolverGetter>(
            library, registration, [&schemaLines](iface::ISchemaResolverService& service) {
              // The lines are written while the service is alive, as it is deleted right after
              // this call.
              writeSchemaLines(readPluginSchemas(service), schemaLines);
            });
        break;
      case iface::kServiceTypeProcessingInfo:
        createAndRelease<iface::ProcessingInfoGetter>(
            library, registration, [&properties](iface::IProcessingInfoService& service) {
              for (const char* name : kProcessingPropertyNames) {
                std::string value;
                // A property the service does not know gets a line as well, e.g. "  allowPrinting
                // (not set)", so the list has the same length for every plug-in.
                if (service.getProperty(name, value)) {
                  properties << "  " << name << '=' << value << '\n';
                } else {
                  properties << "  " << name << " (not set)\n";
                }
              }
            });
        break;
      default:
        throw std::runtime_error("unknown " + describe(registration));
    }
  }

  report << "types:";
  for (int type : types) report << ' ' << type;
  report << '\n';
  // The headings are written even if no service of that kind was registered.
  report << "processing properties:\n" << properties.str();
  report << "schemas:\n" << schemaLines.str();
  out << report.str();
}

}  // namespace ivra::plugin2::host
