// IvraException is the utilities' failure: a host result code and a German message.
// Copyable and assignable; an instance is not changed after construction, so it may be read
// from several threads.
#pragma once

#include <exception>
#include <string>

namespace ivra::exception {

class IvraException : public std::exception {
 public:
  // The code of the constructors without one.
  static constexpr int kDefaultCode = 610001001;

  // A null message counts as the empty text.
  explicit IvraException(const std::string& message);
  explicit IvraException(const char* message);
  IvraException(int code, const std::string& message);
  IvraException(int code, const char* message);

  int getCode() const noexcept { return code_; }
  const std::string& getMessage() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int code_;
  std::string message_;
};

}  // namespace ivra::exception
