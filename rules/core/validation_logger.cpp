/*
 * Builds the rule-level messages and durations and hands them to the wrapped logger. Each
 * rule-level method asks isTraceEnabled before it concatenates anything, while the plain level
 * methods pass their text on without a query of their own. A measurement is a pair of calls: the
 * value from startZeitmessung goes back in as the start of logLaufzeit or logRegelLaufzeit.
 */
#include "rules/core/validation_logger.h"

#include <chrono>

#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {
namespace {

// The steady clock never runs backwards, so a later reading is not smaller than an earlier one.
// Only differences between two readings carry meaning.
std::int64_t steadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Expects a start taken from steadyNanos. The integer division drops the remainder, so 1999 ns
// gives "1" and 999 ns gives "0".
std::string mikrosekundenSeit(std::int64_t start) {
  return intToString(static_cast<int>((steadyNanos() - start) / 1000));
}

}  // namespace

ValidationLogger::ValidationLogger(ILogger* logger) : logger_(logger) {}

void ValidationLogger::logRegelNichtAusgewertet(const std::string& regel,
                                                const std::string& grund) {
  if (!logger_->isTraceEnabled()) return;
  // The line goes out at info level although the gate above is the trace level.
  logger_->info("Regel <" + regel + "> wird nicht ausgewertet. " + grund);
}

void ValidationLogger::logRegelFeuert(const std::string& regel, const IIdentifier& identifier,
                                      const IDaten& daten) {
  // Returning here also spares the getPfad call, not just the string building.
  if (!logger_->isTraceEnabled()) return;
  logger_->info("Regel '" + regel + "' feuert fuer '" + daten.getPfad(&identifier) + "'");
}

void ValidationLogger::logRegelGeprueft(const std::string& regel) {
  if (!logger_->isTraceEnabled()) return;
  logger_->trace("Regel '" + regel + "' wird geprueft.");
}

void ValidationLogger::info(const std::string& text) { logger_->info(text); }
void ValidationLogger::trace(const std::string& text) { logger_->trace(text); }
void ValidationLogger::debug(const std::string& text) { logger_->debug(text); }
void ValidationLogger::error(const std::string& text) { logger_->error(text); }
void ValidationLogger::fatal(const std::string& text) { logger_->fatal(text); }
void ValidationLogger::warn(const std::string& text) { logger_->warn(text); }
bool ValidationLogger::isDebugEnabled() { return logger_->isDebugEnabled(); }
bool ValidationLogger::isTraceEnabled() { return logger_->isTraceEnabled(); }
bool ValidationLogger::isInfoEnabled() { return logger_->isInfoEnabled(); }
bool ValidationLogger::isWarnEnabled() { return logger_->isWarnEnabled(); }
bool ValidationLogger::isErrorEnabled() { return logger_->isErrorEnabled(); }
bool ValidationLogger::isFatalEnabled() { return logger_->isFatalEnabled(); }

std::int64_t ValidationLogger::startZeitmessung() {
  if (!logger_->isTraceEnabled()) return 0;
  return steadyNanos();
}

void ValidationLogger::logLaufzeit(const std::string& text, std::int64_t start) {
  if (!logger_->isTraceEnabled()) return;
  logger_->trace(text + ": " + mikrosekundenSeit(start) + " microsec");
}

void ValidationLogger::logRegelLaufzeit(const std::string& regel, int n, std::int64_t start) {
  if (!logger_->isTraceEnabled()) return;
  // For the rule "R" the label is "R" with n = 1, "R(2)" with n = 2 and "R(-2)" with n = -2.
  const std::string suffix = n == 1 ? std::string() : "(" + intToString(n) + ")";
  logger_->trace(regel + suffix + ": " + mikrosekundenSeit(start) + " microsec");
}

}  // namespace zelvarrules_52_0
