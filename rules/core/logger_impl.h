// LoggerImpl is the logger that does nothing: every line is dropped and every level query
// answers false. For checks that run without a caller's logger. Stateless; any thread.
#pragma once

#include <string>

#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

class LoggerImpl : public ILogger {
 public:
  ~LoggerImpl() override;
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
};

}  // namespace zelvarrules_52_0
