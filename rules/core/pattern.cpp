#include "rules/core/pattern.h"

#include <mutex>
#include <shared_mutex>

#include <pcre2.h>

#include <stdexcept>
#include <unordered_map>

namespace zelvarrules_52_0 {
namespace {

constexpr std::uint32_t kImmerGesetzt = PCRE2_ANCHORED | PCRE2_ENDANCHORED | PCRE2_UTF;

// Bounds one match attempt; the context is only read while matching, so one serves all
// threads. Field values are short; legitimate matches need a few thousand
// steps at most, while a crafted subject against a pattern with nested bounded repeats
// could otherwise keep a host thread busy for seconds.
constexpr std::uint32_t kMatchLimit = 200000;
constexpr std::uint32_t kDepthLimit = 10000;

pcre2_match_context* matchContext() {
  struct Context {
    Context() : ctx(pcre2_match_context_create(nullptr)) {
      if (ctx == nullptr) throw std::bad_alloc();
      pcre2_set_match_limit(ctx, kMatchLimit);
      pcre2_set_depth_limit(ctx, kDepthLimit);
    }
    ~Context() { pcre2_match_context_free(ctx); }
    pcre2_match_context* ctx;
  };
  static const Context context;
  return context.ctx;
}

}  // namespace

Pattern::Pattern(const std::string& text, std::uint32_t options) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.c_str()), PCRE2_ZERO_TERMINATED,
                        options | kImmerGesetzt, &errorCode, &errorOffset, nullptr);
  if (code_ == nullptr) {
    PCRE2_UCHAR message[512];
    pcre2_get_error_message(errorCode, message, sizeof message);
    throw std::runtime_error("Pattern " + text + " nicht valide");
  }
}

Pattern::Pattern(const Pattern& other)
    : code_(other.code_ == nullptr ? nullptr : pcre2_code_copy(other.code_)) {
  if (other.code_ != nullptr && code_ == nullptr) throw std::bad_alloc();
}

Pattern::Pattern(Pattern&& other) noexcept : code_(other.code_) { other.code_ = nullptr; }

Pattern& Pattern::operator=(Pattern other) noexcept {
  std::swap(code_, other.code_);
  return *this;
}

Pattern::~Pattern() {
  if (code_ != nullptr) pcre2_code_free(code_);
}

PatternMatcher::PatternMatcher(const std::string& subject, const Pattern& pattern)
    : subject_(subject),
      pattern_(pattern),
      matchData_(pcre2_match_data_create_from_pattern(pattern.code(), nullptr)) {
  if (matchData_ == nullptr) throw std::bad_alloc();
}

PatternMatcher::~PatternMatcher() { pcre2_match_data_free(matchData_); }

bool PatternMatcher::find() {
  if (pattern_.code() == nullptr || offset_ > subject_.size()) return false;
  const int rc = pcre2_match(pattern_.code(), reinterpret_cast<PCRE2_SPTR>(subject_.data()),
                             subject_.size(), offset_, 0, matchData_, matchContext());
  if (rc < 1) return false;
  offset_ = pcre2_get_ovector_pointer(matchData_)[1];
  return true;
}

bool PatternMatcher::matches() {
  offset_ = 0;
  if (!find()) return false;
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(matchData_);
  return ov[0] == 0 && ov[1] == subject_.size();
}

std::pair<std::size_t, std::size_t> PatternMatcher::groupRange(std::size_t n) const {
  if (n >= groupCount()) return {0, 0};
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(matchData_);
  return {ov[2 * n], ov[2 * n + 1]};
}

std::string PatternMatcher::group(std::size_t n) const {
  const auto range = groupRange(n);
  if (range.first == PCRE2_UNSET) return std::string();
  return subject_.substr(range.first, range.second - range.first);
}

std::uint32_t PatternMatcher::groupCount() const { return pcre2_get_ovector_count(matchData_); }

const Pattern& getCachedPattern(const std::string& text) {
  // Lookups of patterns compiled before share the lock; only a new pattern takes it alone.
  // Elements of the map keep their address when it grows, so the references handed out stay
  // valid.
  static std::shared_mutex mutex;
  static std::unordered_map<std::string, Pattern> cache(8);
  {
    const std::shared_lock<std::shared_mutex> lesen(mutex);
    const auto it = cache.find(text);
    if (it != cache.end()) return it->second;
  }
  const std::unique_lock<std::shared_mutex> schreiben(mutex);
  auto it = cache.find(text);
  if (it == cache.end()) {
    Pattern compiled(text, 0);
    it = cache.emplace(text, std::move(compiled)).first;
  }
  return it->second;
}

}  // namespace zelvarrules_52_0
