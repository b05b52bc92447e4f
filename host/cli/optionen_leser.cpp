/*
 * Steps through the argument list with one index that weiter and wert share: weiter takes a name
 * and splits off a "=value" part, and wert may then consume the following argument. The other
 * methods judge the current name.
 */
#include "host/cli/optionen_leser.h"

#include <ostream>

namespace ivra::plugin2::host::cli {

bool OptionenLeser::weiter() {
  // Tested once only: after the first "--" a second one is returned as a plain argument.
  if (!nurArgumente_ && naechstes_ < args_.size() && args_[naechstes_] == "--") {
    nurArgumente_ = true;
    ++naechstes_;
  }
  if (naechstes_ >= args_.size()) return false;
  name_ = args_[naechstes_++];
  wert_.reset();
  if (!nurArgumente_ && name_.rfind("--", 0) == 0) {
    const std::size_t gleich = name_.find('=');
    if (gleich != std::string::npos) {
      wert_ = name_.substr(gleich + 1);
      name_ = name_.substr(0, gleich);
    }
  }
  return true;
}

std::string OptionenLeser::wert() {
  // Without '=' each call consumes an argument, so call it once per option; the next argument is
  // taken even if it starts with dashes.
  if (wert_) return *wert_;
  if (naechstes_ >= args_.size()) throw Aufruffehler(name_ + " braucht einen Wert");
  return args_[naechstes_++];
}

bool OptionenLeser::schalter() const {
  if (wert_) throw Aufruffehler(name_ + " nimmt keinen Wert");
  return true;
}

int OptionenLeser::logLevel() {
  const std::string text = wert();
  // Exactly one character is accepted, so "04" is refused as well as "5".
  if (text.size() != 1 || text[0] < '0' || text[0] > '4') {
    throw Aufruffehler(name_ + " erwartet eine Stufe von 0 bis 4, nicht '" + text + "'");
  }
  return text[0] - '0';
}

bool OptionenLeser::istArgument() const {
  return nurArgumente_ || name_ == "-" || name_.empty() || name_[0] != '-';
}

void OptionenLeser::unbekannt() const { throw Aufruffehler("unbekannte Option '" + name_ + "'"); }

void meldeAufruffehler(const std::string& befehl, const std::string& text, std::ostream& err) {
  const std::string werkzeug = befehl.empty() ? "ustva-check" : "ustva-check " + befehl;
  err << werkzeug << ": " << text << " (see " << werkzeug << " --help)\n";
}

}  // namespace ivra::plugin2::host::cli
