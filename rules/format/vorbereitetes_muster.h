// A format's pattern text together with its code, taken when the format is set up from the
// process-wide cache of compiled patterns (so the many formats with the same pattern share one
// compilation, and checking a value compiles nothing). A text that does not compile is kept
// without code: every match then compiles it anew and throws as it always did.
// Matching only reads the code, so one instance may be used from several threads at once.
#pragma once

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
      code_ = &getCachedPattern(text_);
    } catch (const std::runtime_error&) {
      code_ = nullptr;
    }
  }

  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }

  // The whole value matches the pattern.
  bool passt(const std::string& wert) const {
    if (code_ != nullptr) {
      PatternMatcher matcher(wert, *code_);
      return matcher.matches();
    }
    const Pattern pattern(text_);
    PatternMatcher matcher(wert, pattern);
    return matcher.matches();
  }

 private:
  std::string text_;
  // Owned by the cache, which lives as long as the library.
  const Pattern* code_ = nullptr;
};

}  // namespace zelvarrules_52_0
