#include "host/host_services.h"

namespace ivra::plugin2::iface {

// Out of line, so that the type information of the interfaces lives in the host library only.
IHostSettings::~IHostSettings() = default;
IHostLogger::~IHostLogger() = default;
IFileSystemObject::~IFileSystemObject() = default;
IProgressReporter::~IProgressReporter() = default;

}  // namespace ivra::plugin2::iface
