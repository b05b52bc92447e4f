#include "rules/core/pattern.h"

#include <pcre2.h>

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace zelvarrules_52_0 {
namespace {

constexpr std::uint32_t kImmerGesetzt = PCRE2_ANCHORED | PCRE2_ENDANCHORED | PCRE2_UTF;

// Bounds one match attempt. A crafted subject against a pattern with nested bounded repeats
// could otherwise keep a host thread busy for seconds. The step budget grows with the
// subject: a pattern whose cost grows linearly with the text, such as (a|b)*, needs a few
// steps per code point, and values of up to 100,000 code points must still match, while
// exponential backtracking exhausts any such budget within a fraction of a second.
// Backtracking memory is bounded by the heap limit (KiB) rather than by a depth limit: a
// linear pattern records one backtracking frame per repetition, a few tens of MiB for the
// longest value a field may hold.
constexpr std::uint32_t kGrundSchritte = 200000;
constexpr std::uint32_t kSchritteJeZeichen = 10;
constexpr std::uint32_t kHeapLimitKiB = 256 * 1024;

std::uint32_t schrittLimit(const std::string& subject) {
  std::uint64_t zeichen = 0;
  for (const char c : subject) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++zeichen;
  }
  const std::uint64_t limit = kGrundSchritte + kSchritteJeZeichen * zeichen;
  return limit > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(limit);
}

// One context per thread: its step limit is set for each subject, so it cannot be shared.
pcre2_match_context* matchContext(const std::string& subject) {
  struct Context {
    Context() : ctx(pcre2_match_context_create(nullptr)) {
      if (ctx == nullptr) throw std::bad_alloc();
      pcre2_set_heap_limit(ctx, kHeapLimitKiB);
    }
    ~Context() { pcre2_match_context_free(ctx); }
    pcre2_match_context* ctx;
  };
  thread_local const Context context;
  pcre2_set_match_limit(context.ctx, schrittLimit(subject));
  return context.ctx;
}

// Match data of finished matchers, kept per thread for the next matcher: a match keeps its
// backtracking frames in its match data, so a fresh block would allocate them again for every
// value. Blocks that served long subjects are freed instead, so a thread does not hold on to
// the frames of its longest value.
constexpr std::uint32_t kMindestPaare = 16;
constexpr std::size_t kPoolGroesse = 8;
constexpr std::size_t kLaengsteGemerkteSubjektlaenge = 1024;

thread_local bool poolBeendet = false;  // trivially destructible: readable after the pool

struct MatchDataPool {
  std::vector<pcre2_match_data*> frei;
  ~MatchDataPool() {
    for (pcre2_match_data* m : frei) pcre2_match_data_free(m);
    frei.clear();
    poolBeendet = true;
  }
};

MatchDataPool* pool() {
  if (poolBeendet) return nullptr;
  thread_local MatchDataPool p;
  return &p;
}

}  // namespace

pcre2_match_data* PatternMatcher::leiheMatchData(std::uint32_t paare) {
  if (MatchDataPool* p = pool()) {
    for (auto it = p->frei.begin(); it != p->frei.end(); ++it) {
      if (pcre2_get_ovector_count(*it) >= paare) {
        pcre2_match_data* m = *it;
        p->frei.erase(it);
        return m;
      }
    }
  }
  pcre2_match_data* m = pcre2_match_data_create(std::max(paare, kMindestPaare), nullptr);
  if (m == nullptr) throw std::bad_alloc();
  return m;
}

void PatternMatcher::gibMatchDataZurueck(pcre2_match_data* m, std::size_t subjektlaenge) {
  MatchDataPool* p = pool();
  if (p != nullptr && subjektlaenge <= kLaengsteGemerkteSubjektlaenge &&
      p->frei.size() < kPoolGroesse) {
    p->frei.push_back(m);
  } else {
    pcre2_match_data_free(m);
  }
}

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
    : subject_(subject), pattern_(pattern) {
  std::uint32_t gruppen = 0;
  if (pattern.code() != nullptr) {
    pcre2_pattern_info(pattern.code(), PCRE2_INFO_CAPTURECOUNT, &gruppen);
  }
  offsetPairs_ = gruppen + 1;
  matchData_ = leiheMatchData(offsetPairs_);
  // A block from the pool still holds the offsets of an earlier subject.
  PCRE2_SIZE* ov = pcre2_get_ovector_pointer(matchData_);
  std::fill(ov, ov + 2 * offsetPairs_, PCRE2_UNSET);
}

PatternMatcher::~PatternMatcher() { gibMatchDataZurueck(matchData_, subject_.size()); }

bool PatternMatcher::find() {
  if (pattern_.code() == nullptr || offset_ > subject_.size()) return false;
  const int rc = pcre2_match(pattern_.code(), reinterpret_cast<PCRE2_SPTR>(subject_.data()),
                             subject_.size(), offset_, 0, matchData_, matchContext(subject_));
  if (rc < 1) return false;
  PCRE2_SIZE* ov = pcre2_get_ovector_pointer(matchData_);
  std::fill(ov + 2 * static_cast<std::uint32_t>(rc), ov + 2 * offsetPairs_, PCRE2_UNSET);
  offset_ = ov[1];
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

std::uint32_t PatternMatcher::groupCount() const { return offsetPairs_; }

const Pattern& getCachedPattern(const std::string& text) {
  // Lookups share the mutex; only compiling and inserting a missing text takes it alone. The
  // map is node-based and never shrinks, so a reference handed out stays valid, and each
  // thread remembers the entries it has found: a repeated lookup touches no shared state, not
  // even the reader count of the mutex, which would otherwise bounce between the cores.
  static std::shared_mutex mutex;
  static std::unordered_map<std::string, Pattern> cache(8);
  thread_local std::unordered_map<std::string, const Pattern*> gemerkt;
  const auto bekannt = gemerkt.find(text);
  if (bekannt != gemerkt.end()) return *bekannt->second;
  {
    std::shared_lock<std::shared_mutex> lesen(mutex);
    const auto it = cache.find(text);
    if (it != cache.end()) {
      gemerkt.emplace(text, &it->second);
      return it->second;
    }
  }
  std::unique_lock<std::shared_mutex> schreiben(mutex);
  auto it = cache.find(text);
  if (it == cache.end()) {
    Pattern compiled(text, 0);
    it = cache.emplace(text, std::move(compiled)).first;
  }
  return it->second;
}

}  // namespace zelvarrules_52_0
