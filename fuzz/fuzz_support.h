// Helpers of the fuzz targets: a sink for results, and stand-ins they read into: a logger with
// every level switched on (so that the readers build every line they would log) that drops the
// lines, and control information that keeps what it is given, reference data likewise. One instance
// per input; not shared between threads.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "rules/core/runtime_interfaces.h"
#include "rules/xml/exml_lesen_testutil.h"

namespace ivra::fuzz {

// Keeps the compiler from dropping work whose result a target does not otherwise use.
inline void behalte(std::size_t wert) {
  static volatile std::size_t senke = 0;
  senke = senke + wert;
}

class OffenerLogger : public zelvarrules_52_0::ILogger {
 public:
  void debug(const std::string& text) override { zeichen_ += text.size(); }
  void info(const std::string& text) override { zeichen_ += text.size(); }
  void trace(const std::string& text) override { zeichen_ += text.size(); }
  void warn(const std::string& text) override { zeichen_ += text.size(); }
  void error(const std::string& text) override { zeichen_ += text.size(); }
  void fatal(const std::string& text) override { zeichen_ += text.size(); }
  bool isDebugEnabled() override { return true; }
  bool isInfoEnabled() override { return true; }
  bool isTraceEnabled() override { return true; }
  bool isWarnEnabled() override { return true; }
  bool isErrorEnabled() override { return true; }
  bool isFatalEnabled() override { return true; }

 private:
  std::size_t zeichen_ = 0;
};

// The kind, version and attachment version as the reader sets them.
using Steuerung = zelvarrules_52_0::exmltest::Steuerung;

// Keeps the reference data of one read; iteration answers nothing.
class RabeDaten : public zelvarrules_52_0::IRabeDaten {
 public:
  std::string getReferenzId(const zelvarrules_52_0::IIdentifier*) const override { return ""; }
  void setReferenzId(const zelvarrules_52_0::IIdentifier& id, std::string r) override {
    referenzIds_ += id.getName().size() + r.size();
  }
  std::string getRabeId() const override { return rabeId_; }
  void setRabeId(std::string r) override { rabeId_ = std::move(r); }
  std::string getVerifikationsId() const override { return verifikationsId_; }
  void setVerifikationsId(std::string v) override { verifikationsId_ = std::move(v); }
  zelvarrules_52_0::IRabeDatenIterator* createIterator() const override { return nullptr; }

 private:
  std::string rabeId_;
  std::string verifikationsId_;
  std::size_t referenzIds_ = 0;
};

}  // namespace ivra::fuzz
