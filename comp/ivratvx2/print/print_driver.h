// The print operation of the data-processing service: the page description (external or
// embedded template), the object factory with the plug-in's five print classes registered by
// class name, and the print loop, which wraps each data block as PrintDaten and hands it to the
// host's PDF creation object, one call per block, stopping at the first failing block.
// Everything lives for one call: factory, page description and one PrintDaten at a time.
// Constructing the print data changes its block for good, so one request is printed by one
// call at a time; calls on different requests share only the validator's read-only meta data.
#pragma once

#include <cstdint>
#include <string>

#include "comp/ivratvx2/processing_info_pairs.h"
#include "host/plugin_registry.h"
#include "host/print2/object_factory.h"
#include "host/print2/pdf_erstellung.h"
#include "host/processing_interfaces.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::print2 {

// Makes default-constructed objects of one print class for the engine.
template <typename T>
class ObjectAllocator : public ObjectAllocatorBase {
 public:
  ~ObjectAllocator() override = default;
  BaseObject* newInstance() override { return new T(); }
};

// Registers a new ObjectAllocator<T> under the class name.
template <typename T>
void registerClass(ObjectFactory& factory, const std::string& className) {
  factory.registerAllocator(className, new ObjectAllocator<T>());
}

// "UStVAVorbereitung", "BasicIteratorAttendant", "PropertyPublisherAttendant",
// "Bedingung_nichtFuerFABestimmt", "Bedingung_istVorschau", in this order.
void registriereDruckklassen(ObjectFactory& factory);

}  // namespace ivra::print2

namespace ivra::tvx2 {

// Result code of a failed print.
constexpr int kDruckFehler = 610001001;

// The print loop over the request's blocks: 0 when every block was printed, otherwise the
// code of the first failing block (610001001 for an exception, also one of the print data's
// constructor, and for a request without the plug-in's own block list).
int createPdfPerDataBlock(plugin2::iface::IPluginContext* context,
                          plugin2::iface::IProcessingRequest* request,
                          print2::IPdfErstellung* pdfErstellung, print2::ObjectFactory& factory,
                          plugin2::iface::IDefdaten* defdaten,
                          const ProcessingInfoPairs& processingInfo,
                          const std::string& seitenbeschreibung,
                          const zelvarrules_52_0::IERValidator* validator);

// The whole print operation. A template that cannot be inflated, and an exception while the
// page description is chosen, end it with 610001001 before any PDF call.
int druckeAnfrage(plugin2::iface::IPluginContext* context,
                  plugin2::iface::IProcessingRequest* request, plugin2::iface::IDefdaten* defdaten,
                  print2::IPdfErstellung* pdfErstellung, const unsigned char* vorlage,
                  std::uint64_t komprimiert, std::uint64_t entpackt,
                  const ProcessingInfoPairs& processingInfo,
                  const zelvarrules_52_0::IERValidator* validator);

}  // namespace ivra::tvx2
