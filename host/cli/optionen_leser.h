// OptionenLeser walks the arguments of one ustva-check command: options as "--name value" or
// "--name=value", switches that take no value, and the plain arguments (file names, "-").
// Every command reads its options with it, so that they report a faulty command line with the
// same words: an Aufruffehler, whose text the command shows before its usage.
// Borrows the argument list for its lifetime; one per call, one thread.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ivra::plugin2::host::cli {

// A command line the command does not accept.
class Aufruffehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OptionenLeser {
 public:
  explicit OptionenLeser(const std::vector<std::string>& args) : args_(args) {}

  // Moves to the next argument; false after the last one.
  bool weiter();
  // The option's name without a "=value" part; a plain argument as it is.
  const std::string& name() const { return name_; }
  // The option's value: the text after '=', else the next argument ("<name> braucht einen
  // Wert" when there is none).
  std::string wert();
  // A switch: true, or "<name> nimmt keinen Wert" when it was given with '='.
  bool schalter() const;
  // The value as a log level from 0 to 4.
  int logLevel();
  // The argument looks like an option ("-" alone is the standard input); the command calls
  // it after its own options, for the "unbekannte Option" error.
  bool istOption() const;
  // Aufruffehler "unbekannte Option '<name>'".
  [[noreturn]] void unbekannt() const;

 private:
  const std::vector<std::string>& args_;
  std::size_t naechstes_ = 0;
  std::string name_;
  std::optional<std::string> wert_;
};

}  // namespace ivra::plugin2::host::cli
