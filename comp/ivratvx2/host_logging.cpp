/*
 * Each getLogger call asks a cached factory pointer for the logger and falls back to one static
 * discarding object; a TraceScope asks only in its constructor and keeps the reference, so both
 * its lines go to the same logger.
 */
#include "comp/ivratvx2/host_logging.h"

#include <string>

namespace ivra::tvx2 {
namespace {

using plugin2::iface::IHostLogger;

class DiscardingLogger : public IHostLogger {
 public:
  void log(int /*level*/, const std::string& /*text*/) override {}
  bool isEnabled(int /*level*/) override { return false; }
};

plugin2::iface::HostLoggerFactory hostLoggerFactory() {
  // Initialisation of a function-local static runs once even under concurrent first calls. A null
  // answer is kept as well.
  static const auto kFactory = reinterpret_cast<plugin2::iface::HostLoggerFactory>(
      plugin2::iface::getFactoryFuncById(plugin2::iface::kFactoryHostLogger));
  return kFactory;
}

}  // namespace

IHostLogger& getLogger() {
  const plugin2::iface::HostLoggerFactory factory = hostLoggerFactory();
  if (factory != nullptr) {
    if (IHostLogger* logger = factory()) return *logger;
  }
  static DiscardingLogger discarding;
  return discarding;
}

TraceScope::TraceScope(int level, const char* name)
    : logger_(getLogger()), level_(level), name_(name) {
  logger_.log(level_, std::string("{{ Einstieg >>") + name_ + "<<");
}

TraceScope::~TraceScope() { logger_.log(level_, std::string("}} Ausstieg >>") + name_ + "<<"); }

}  // namespace ivra::tvx2
