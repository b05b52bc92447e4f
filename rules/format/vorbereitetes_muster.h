// A format's pattern text together with its code, taken on the first match from the
// process-wide cache of compiled patterns (so the many formats with the same pattern share one
// compilation, and a pattern no checked value needs, such as that of the other decimal
// separator, is never compiled). A text that does not compile gets no code: every match then
// compiles it anew and throws as it always did.
// Matching only reads the text and sets the code once (every thread finds the same code in the
// cache), so one instance may be used from several threads at once.
#pragma once

#include <atomic>
#include <stdexcept>
#include <string>
#include <utility>

#include "rules/core/pattern.h"

namespace zelvarrules_52_0 {

class VorbereitetesMuster {
 public:
  VorbereitetesMuster() = default;
  explicit VorbereitetesMuster(std::string text) : text_(std::move(text)) {}
  VorbereitetesMuster(const VorbereitetesMuster& other)
      : text_(other.text_), code_(other.code_.load(std::memory_order_acquire)) {}
  VorbereitetesMuster(VorbereitetesMuster&& other) noexcept
      : text_(std::move(other.text_)), code_(other.code_.load(std::memory_order_acquire)) {}
  VorbereitetesMuster& operator=(VorbereitetesMuster other) noexcept {
    text_ = std::move(other.text_);
    code_.store(other.code_.load(std::memory_order_acquire), std::memory_order_release);
    return *this;
  }

  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }

  // The whole value matches the pattern.
  bool passt(const std::string& wert) const {
    const Pattern* code = code_.load(std::memory_order_acquire);
    if (code == nullptr) {
      // Throws for a text that does not compile, as compiling it here would.
      code = &getCachedPattern(text_);
      code_.store(code, std::memory_order_release);
    }
    PatternMatcher matcher(wert, *code);
    return matcher.matches();
  }

 private:
  std::string text_;
  // Owned by the cache, which lives as long as the library; null until the first match.
  mutable std::atomic<const Pattern*> code_{nullptr};
};

}  // namespace zelvarrules_52_0
