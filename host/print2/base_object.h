// The root of the print engine's objects and the engine's exceptions.
// BaseObject carries an intrusive reference count; BaseIntrusivePtr holds a counted reference
// and deletes the object when the last one goes. An object made on the stack or as a member
// is never handed to a BaseIntrusivePtr; one made with new belongs to its pointers from the
// first one on. The count is atomic, so references may be taken and dropped on several
// threads; the objects themselves say whether they may be used so.
// PrintException is what print classes throw for a failed precondition (message, source file,
// line); AbortPrintException ends the print of a block on purpose. The engine catches both
// (and every other exception out of a print class) and reports them as a failed print.
// The type information of all of them lives in the host library, so type tests and catching
// work across the library boundary.
#pragma once

#include <atomic>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/visibility.h"

namespace ivra::print2 {

class IVRA_EXPORT BaseObject {
 public:
  BaseObject();
  // A copy starts without references of its own.
  BaseObject(const BaseObject& other);
  BaseObject& operator=(const BaseObject& other);
  virtual ~BaseObject();

  // A one-line description of the object for diagnostics.
  virtual std::string dump() const;

  void addRef() const;
  // Drops one reference and deletes the object when it was the last.
  void release() const;
  long getRefCount() const;

 private:
  mutable std::atomic<long> refCount_;
};

// A counted reference to a BaseObject or a class derived from it.
template <typename T>
class BaseIntrusivePtr {
 public:
  BaseIntrusivePtr() = default;
  BaseIntrusivePtr(std::nullptr_t) {}
  // Takes a reference of the object (which may be null).
  explicit BaseIntrusivePtr(T* object) : object_(object) {
    if (object_ != nullptr) object_->addRef();
  }
  BaseIntrusivePtr(const BaseIntrusivePtr& other) : BaseIntrusivePtr(other.object_) {}
  BaseIntrusivePtr(BaseIntrusivePtr&& other) noexcept : object_(other.object_) {
    other.object_ = nullptr;
  }
  template <typename U>
  BaseIntrusivePtr(const BaseIntrusivePtr<U>& other) : BaseIntrusivePtr(other.get()) {}
  ~BaseIntrusivePtr() { reset(); }

  BaseIntrusivePtr& operator=(BaseIntrusivePtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  void reset() {
    T* object = object_;
    object_ = nullptr;
    if (object != nullptr) object->release();
  }
  void reset(T* object) { *this = BaseIntrusivePtr(object); }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

template <typename T, typename U>
bool operator==(const BaseIntrusivePtr<T>& a, const BaseIntrusivePtr<U>& b) {
  return a.get() == b.get();
}

// A reference of the same object as T when it is one (dynamic type test), else null.
template <typename T, typename U>
BaseIntrusivePtr<T> dynamicPointerCast(const BaseIntrusivePtr<U>& pointer) {
  return BaseIntrusivePtr<T>(dynamic_cast<T*>(pointer.get()));
}

class IVRA_EXPORT PrintException : public std::exception {
 public:
  PrintException(const std::string& message, const std::string& sourceFile, int line);
  PrintException(const PrintException& other);
  PrintException& operator=(const PrintException& other);
  ~PrintException() override;

  // The message alone.
  const char* what() const noexcept override;
  virtual const std::string& getMessage() const;
  // The message with its origin: message + " (" + source file + ", line " + line + ")".
  virtual std::string getExceptionStack() const;

  const std::string& getSourceFile() const { return sourceFile_; }
  int getLine() const { return line_; }

 protected:
  // Builds the text what() answers.
  virtual void initMessage();

 private:
  std::string message_;
  std::string sourceFile_;
  int line_;
  std::string whatText_;
};

// Ends the print of a block because a value it needs cannot be determined.
class IVRA_EXPORT AbortPrintException : public PrintException {
 public:
  AbortPrintException(const std::string& message, const std::string& sourceFile, int line);
  AbortPrintException(const AbortPrintException& other);
  ~AbortPrintException() override;
};

// Splits the text at every occurrence of the separator text into the list (cleared first).
// Empty pieces are dropped, so "a,,b" gives a and b, and the empty text no piece at all; an
// empty separator gives the whole text as the one piece. Pieces are not trimmed.
IVRA_EXPORT void PrintUtil_splitStringX(const std::string& text, const std::string& separator,
                                        std::vector<std::string>& pieces);

}  // namespace ivra::print2
