// ValidationLogger is the log object every part of a validation run writes to. It wraps the
// caller's ILogger, forwards the six log levels and the six level queries unchanged, and adds
// the rule-level trace lines and run-time measurements of the rules engine. Rule-level output
// is built and written only while the wrapped logger answers isTraceEnabled with true.
// The wrapped logger is borrowed and must outlive the wrapper. One instance per run, used
// from the thread that runs the validation.
#pragma once

#include <cstdint>
#include <string>

#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

class ValidationLogger {
 public:
  explicit ValidationLogger(ILogger* logger);
  virtual ~ValidationLogger() = default;

  // info "Regel <rule> wird nicht ausgewertet. " + reason, when tracing.
  virtual void logRegelNichtAusgewertet(const std::string& regel, const std::string& grund);
  // info "Regel 'rule' feuert fuer '" + daten.getPfad(identifier) + "'", when tracing.
  virtual void logRegelFeuert(const std::string& regel, const IIdentifier& identifier,
                              const IDaten& daten);
  // trace "Regel 'rule' wird geprueft.", when tracing.
  virtual void logRegelGeprueft(const std::string& regel);

  virtual void info(const std::string& text);
  virtual void trace(const std::string& text);
  virtual void debug(const std::string& text);
  virtual void error(const std::string& text);
  virtual void fatal(const std::string& text);
  virtual void warn(const std::string& text);
  virtual bool isDebugEnabled();
  virtual bool isTraceEnabled();
  virtual bool isInfoEnabled();
  virtual bool isWarnEnabled();
  virtual bool isErrorEnabled();
  virtual bool isFatalEnabled();

  // Monotonic nanoseconds when tracing, otherwise 0 without reading the clock.
  virtual std::int64_t startZeitmessung();
  // trace text + ": " + microseconds since start + " microsec", when tracing.
  virtual void logLaufzeit(const std::string& text, std::int64_t start);
  // As logLaufzeit with the rule name, followed by "(" + n + ")" unless n is 1.
  virtual void logRegelLaufzeit(const std::string& regel, int n, std::int64_t start);

  ILogger* getLogger() const { return logger_; }

 private:
  ILogger* logger_;
};

}  // namespace zelvarrules_52_0
