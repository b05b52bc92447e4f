/*
 * Empty bodies ignore the text they are handed, and the constant false from the level queries lets
 * a caller that asks first, as the controller does before its debug lines, skip the logging call
 * altogether.
 */
#include "rules/core/logger_impl.h"

namespace zelvarrules_52_0 {

LoggerImpl::~LoggerImpl() = default;
void LoggerImpl::debug(const std::string&) {}
void LoggerImpl::info(const std::string&) {}
void LoggerImpl::trace(const std::string&) {}
void LoggerImpl::warn(const std::string&) {}
void LoggerImpl::error(const std::string&) {}
void LoggerImpl::fatal(const std::string&) {}
bool LoggerImpl::isDebugEnabled() { return false; }
bool LoggerImpl::isInfoEnabled() { return false; }
bool LoggerImpl::isTraceEnabled() { return false; }
bool LoggerImpl::isWarnEnabled() { return false; }
bool LoggerImpl::isErrorEnabled() { return false; }
bool LoggerImpl::isFatalEnabled() { return false; }

}  // namespace zelvarrules_52_0
