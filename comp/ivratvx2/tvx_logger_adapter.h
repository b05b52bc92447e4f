// TvxLoggerAdapter is the rules runtime's logger on top of the host logger: every runtime
// line reaches the host as "TVX  " + text, at host level 1 (debug, info), 0 (trace),
// 3 (warn) or 4 (error, fatal). Debug and trace lines are enabled by the rules-trace switch
// of the host settings, read afresh on every query; the other levels are always enabled.
//
// Built for one call (one validation, one read, one print run) with the service's host
// context; the settings object it obtains belongs to the host and is not deleted. Without a
// settings factory or settings object the trace switch reads as off.
// An adapter belongs to one call; the process-wide settings-factory lookup is made once.
#pragma once

#include "host/host_services.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::tvx2 {

// Key of the rules-trace switch (boolean) in the host settings.
constexpr char kRegelTraceEinstellung[] = "trace.regeln";

class TvxLoggerAdapter : public zelvarrules_52_0::ILogger {
 public:
  explicit TvxLoggerAdapter(plugin2::iface::IPluginContext* context);

  void debug(const std::string& text) override;
  void info(const std::string& text) override;
  void trace(const std::string& text) override;
  void warn(const std::string& text) override;
  void error(const std::string& text) override;
  void fatal(const std::string& text) override;
  bool isDebugEnabled() override;
  bool isInfoEnabled() override;
  bool isTraceEnabled() override;
  bool isWarnEnabled() override;
  bool isErrorEnabled() override;
  bool isFatalEnabled() override;

 private:
  void write(int level, const std::string& text);

  plugin2::iface::IHostSettings* settings_ = nullptr;
};

}  // namespace ivra::tvx2
