// Test helper: an ILogger that records every line with its level and answers the level
// queries from switches the test sets. Not thread-safe; one per test.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

class AufzeichnenderLogger : public ILogger {
 public:
  struct Zeile {
    std::string level;
    std::string text;
    bool operator==(const Zeile& other) const { return level == other.level && text == other.text; }
  };

  void debug(const std::string& text) override { zeilen.push_back({"debug", text}); }
  void info(const std::string& text) override { zeilen.push_back({"info", text}); }
  void trace(const std::string& text) override { zeilen.push_back({"trace", text}); }
  void warn(const std::string& text) override { zeilen.push_back({"warn", text}); }
  void error(const std::string& text) override { zeilen.push_back({"error", text}); }
  void fatal(const std::string& text) override { zeilen.push_back({"fatal", text}); }
  bool isDebugEnabled() override { return debugAn; }
  bool isInfoEnabled() override { return infoAn; }
  bool isTraceEnabled() override { return traceAn; }
  bool isWarnEnabled() override { return warnAn; }
  bool isErrorEnabled() override { return errorAn; }
  bool isFatalEnabled() override { return fatalAn; }

  // Texts of the lines written at one level, in order.
  std::vector<std::string> texte(const std::string& level) const {
    std::vector<std::string> result;
    for (const Zeile& z : zeilen) {
      if (z.level == level) result.push_back(z.text);
    }
    return result;
  }

  std::vector<Zeile> zeilen;
  bool debugAn = false;
  bool infoAn = false;
  bool traceAn = false;
  bool warnAn = false;
  bool errorAn = false;
  bool fatalAn = false;
};

}  // namespace zelvarrules_52_0
