// A format's pattern text together with its code, compiled once when the format is set up,
// so that checking a value does not compile the pattern again. A text that does not compile
// is kept without code: every match then compiles it anew and throws as it always did.
// Matching only reads the code, so one instance may be used from several threads at once.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "rules/core/pattern.h"

namespace zelvarrules_52_0 {

class VorbereitetesMuster {
 public:
  VorbereitetesMuster() = default;
  explicit VorbereitetesMuster(std::string text) : text_(std::move(text)) {
    try {
      code_.emplace(text_);
    } catch (const std::runtime_error&) {
      code_.reset();
    }
  }

  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }

  // The whole value matches the pattern.
  bool passt(const std::string& wert) const {
    if (code_) {
      PatternMatcher matcher(wert, *code_);
      return matcher.matches();
    }
    const Pattern pattern(text_);
    PatternMatcher matcher(wert, pattern);
    return matcher.matches();
  }

 private:
  std::string text_;
  std::optional<Pattern> code_;
};

}  // namespace zelvarrules_52_0
