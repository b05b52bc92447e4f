// OptionenLeser walks the arguments of one ustva-check command: options as "--name value" or
// "--name=value", switches that take no value, and the plain arguments (file names, "-");
// "--" ends the options, every argument after it is a plain one. Every command reads its
// options with it, so that they report a faulty command line with the same words: an
// Aufruffehler, whose text the command shows with meldeAufruffehler.
// Borrows the argument list for its lifetime; one per call, one thread.
#pragma once

#include <cstddef>
#include <iosfwd>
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
  // A plain argument: one after "--", "-" alone (the standard input), or one that does not
  // start with '-'. The command asks this before it compares the name with its options.
  bool istArgument() const;
  // Aufruffehler "unbekannte Option '<name>'".
  [[noreturn]] void unbekannt() const;

 private:
  const std::vector<std::string>& args_;
  std::size_t naechstes_ = 0;
  std::string name_;
  std::optional<std::string> wert_;
  // "--" was passed.
  bool nurArgumente_ = false;
};

// The one line of a usage error on err: "ustva-check <befehl>: <text> (see ustva-check
// <befehl> --help)"; befehl empty for the tool's own command line.
void meldeAufruffehler(const std::string& befehl, const std::string& text, std::ostream& err);

}  // namespace ivra::plugin2::host::cli
