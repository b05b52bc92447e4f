/*
 * Governs the life of reference-counted objects, builds the texts of the engine's exceptions and
 * splits strings. An object starts at count zero, and the release that takes the count from one to
 * zero deletes it. An exception builds its what() text in the constructor, and copies carry it
 * along.
 */
#include "host/print2/base_object.h"

#include <typeinfo>

namespace ivra::print2 {

BaseObject::BaseObject() : refCount_(0) {}
BaseObject::BaseObject(const BaseObject&) : refCount_(0) {}
// Pointers to the target still hold it after an assignment, so its count must stay as it is.
BaseObject& BaseObject::operator=(const BaseObject&) { return *this; }
BaseObject::~BaseObject() = default;

std::string BaseObject::dump() const { return typeid(*this).name(); }

void BaseObject::addRef() const { refCount_.fetch_add(1, std::memory_order_relaxed); }

void BaseObject::release() const {
  // fetch_sub answers the count before the drop, so 1 means this was the last reference. The
  // acquire-release order lets the deleting thread see what others wrote before they dropped
  // theirs.
  if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

long BaseObject::getRefCount() const { return refCount_.load(std::memory_order_relaxed); }

PrintException::PrintException(const std::string& message, const std::string& sourceFile,
                               int line)
    : message_(message), sourceFile_(sourceFile), line_(line) {
  // Virtual calls do not reach a derived class during construction, so an override of initMessage
  // is not run from here.
  PrintException::initMessage();
}

PrintException::PrintException(const PrintException& other) = default;
PrintException& PrintException::operator=(const PrintException& other) = default;
PrintException::~PrintException() = default;

const char* PrintException::what() const noexcept { return whatText_.c_str(); }

const std::string& PrintException::getMessage() const { return message_; }

std::string PrintException::getExceptionStack() const {
  return message_ + " (" + sourceFile_ + ", line " + std::to_string(line_) + ")";
}

void PrintException::initMessage() { whatText_ = message_; }

AbortPrintException::AbortPrintException(const std::string& message,
                                         const std::string& sourceFile, int line)
    : PrintException(message, sourceFile, line) {}
AbortPrintException::AbortPrintException(const AbortPrintException& other) = default;
AbortPrintException::~AbortPrintException() = default;

void PrintUtil_splitStringX(const std::string& text, const std::string& separator,
                            std::vector<std::string>& pieces) {
  pieces.clear();
  if (separator.empty()) {
    if (!text.empty()) pieces.push_back(text);
    return;
  }
  std::string::size_type start = 0;
  // Walks "a,,b" as start 0 (piece a), 2 (empty, dropped), 3 (piece b), then 5, which is past the
  // size 4 and ends the loop.
  while (start <= text.size()) {
    std::string::size_type end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
}

}  // namespace ivra::print2
