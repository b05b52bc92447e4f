// The exceptions of the rules runtime: ZelvarRulesException carries the data kind a failure
// belongs to (Anwendung, version, Datenart; each may be empty) beside its message.
// XMLException is raised by the payload readers for XML that cannot be parsed,
// ValidatorException by the validation controller. Plain copyable values.
#pragma once

#include <stdexcept>
#include <string>

namespace zelvarrules_52_0 {

class ZelvarRulesException : public std::runtime_error {
 public:
  ZelvarRulesException(std::string anwendung, std::string version, std::string datenart,
                       const std::string& message);
  ~ZelvarRulesException() override;

  // The what() text.
  virtual std::string getMessage() const;

  const std::string& getAnwendung() const { return anwendung_; }
  const std::string& getVersion() const { return version_; }
  const std::string& getDatenart() const { return datenart_; }

 private:
  std::string anwendung_;
  std::string version_;
  std::string datenart_;
};

class XMLException : public ZelvarRulesException {
 public:
  using ZelvarRulesException::ZelvarRulesException;
  ~XMLException() override;
};

class ValidatorException : public ZelvarRulesException {
 public:
  using ZelvarRulesException::ZelvarRulesException;
  ~ValidatorException() override;
};

}  // namespace zelvarrules_52_0
