/*
 * Forwards log texts to the plug-in's logger under a fixed prefix and answers which levels are
 * enabled. Six methods share four levels: info is written like debug, and fatal like error. Only
 * the debug and trace answers depend on the host settings obtained at construction; write itself
 * does not test them, so filtering is left to the caller or the logger.
 */
#include "comp/ivratvx2/tvx_logger_adapter.h"

#include <string>

#include "comp/ivratvx2/host_logging.h"

namespace ivra::tvx2 {
namespace {

constexpr char kPrefix[] = "TVX  ";
constexpr int kLevelTrace = 0;
constexpr int kLevelDetail = 1;
constexpr int kLevelWarning = 3;
constexpr int kLevelError = 4;

plugin2::iface::HostSettingsFactory hostSettingsFactory() {
  // Looked up once, on the first call, and then kept, a null result included.
  static const auto kFactory = reinterpret_cast<plugin2::iface::HostSettingsFactory>(
      plugin2::iface::getFactoryFuncById(plugin2::iface::kFactoryHostSettings));
  return kFactory;
}

}  // namespace

TvxLoggerAdapter::TvxLoggerAdapter(plugin2::iface::IPluginContext* context) {
  const plugin2::iface::HostSettingsFactory factory = hostSettingsFactory();
  // Without a factory no settings are fetched, and isDebugEnabled answers false for null settings.
  if (factory != nullptr) settings_ = factory(context);
}

void TvxLoggerAdapter::write(int level, const std::string& text) {
  getLogger().log(level, kPrefix + text);
}

void TvxLoggerAdapter::debug(const std::string& text) { write(kLevelDetail, text); }
void TvxLoggerAdapter::info(const std::string& text) { write(kLevelDetail, text); }
void TvxLoggerAdapter::trace(const std::string& text) { write(kLevelTrace, text); }
void TvxLoggerAdapter::warn(const std::string& text) { write(kLevelWarning, text); }
void TvxLoggerAdapter::error(const std::string& text) { write(kLevelError, text); }
void TvxLoggerAdapter::fatal(const std::string& text) { write(kLevelError, text); }

bool TvxLoggerAdapter::isDebugEnabled() {
  if (settings_ == nullptr) return false;
  bool enabled = false;
  // The value counts only when getBool returns 0; with any other result debug stays off, whatever
  // was written to enabled.
  return settings_->getBool(kRegelTraceEinstellung, enabled) == 0 && enabled;
}

bool TvxLoggerAdapter::isInfoEnabled() { return true; }
bool TvxLoggerAdapter::isTraceEnabled() { return isDebugEnabled(); }
bool TvxLoggerAdapter::isWarnEnabled() { return true; }
bool TvxLoggerAdapter::isErrorEnabled() { return true; }
bool TvxLoggerAdapter::isFatalEnabled() { return true; }

}  // namespace ivra::tvx2
