// IPdfErstellung is the host's PDF creation object: one call prints one data block from the
// page description (the XML print template) and writes one PDF document. The plug-in's print
// loop calls it once per block with the objects of that call; all of them are borrowed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/print2/object_factory.h"
#include "host/print2/print_daten.h"
#include "host/processing_interfaces.h"
#include "platform/visibility.h"

namespace ivra::print2 {

// The key of the host setting that names the external print template: either the template's
// XML text or the path of a template file. The plug-in reads it; the host sets it.
constexpr char kDruckvorlageEinstellung[] = "druck.vorlage";

// The processing-information pairs (name, value) of the plug-in.
using ProcessingInfoPairs = std::vector<std::pair<std::string, std::string>>;

class IVRA_EXPORT IPdfErstellung {
 public:
  virtual ~IPdfErstellung();
  // Prints the block of the print data with the classes of the factory from the page
  // description; several tells that the request holds more than one block. The last two
  // arguments are reserved: callers pass null and false. Returns 0 when the document was
  // written, otherwise an error code (and writes no document).
  virtual int createPdf(plugin2::iface::IProcessingRequest* request,
                        plugin2::iface::IPrintDaten* printDaten, ObjectFactory& factory,
                        const ProcessingInfoPairs& processingInfo,
                        const std::string& pageDescription, bool several, void* reserved,
                        bool reservedFlag) = 0;
};

}  // namespace ivra::print2
