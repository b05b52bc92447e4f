// Pattern is a compiled regular expression (PCRE2, 8-bit) that always describes the whole
// text: it is compiled anchored at both ends and in UTF-8 mode. PatternMatcher applies one
// Pattern to one subject and gives access to the capture groups.
//
// A Pattern owns its compiled code; copies are independent. Matching only reads the code,
// so one Pattern may be matched from several threads at once, each with its own
// PatternMatcher. A matcher borrows its subject and pattern, which must outlive it; its match
// data comes from a small pool of the calling thread and goes back there when it ends, so a
// matcher belongs to the thread that created it.
//
// One match attempt is bounded by a step limit that grows with the subject's length and by a
// limit on backtracking memory: a pattern whose cost grows linearly with the text matches
// values of up to 100,000 code points, while a subject that would make the expression
// backtrack for a long time fails to match instead, like any other matching error.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace zelvarrules_52_0 {

class Pattern {
 public:
  // Compiles the text (up to its first NUL byte) with the caller's option bits plus
  // anchored, end-anchored and UTF. Throws std::runtime_error
  // "Pattern " + text + " nicht valide" when it does not compile.
  explicit Pattern(const std::string& text, std::uint32_t options = 0);
  Pattern(const Pattern& other);
  Pattern(Pattern&& other) noexcept;
  Pattern& operator=(Pattern other) noexcept;
  ~Pattern();

  const pcre2_real_code_8* code() const { return code_; }

 private:
  pcre2_real_code_8* code_ = nullptr;
};

class PatternMatcher {
 public:
  PatternMatcher(const std::string& subject, const Pattern& pattern);
  ~PatternMatcher();
  PatternMatcher(const PatternMatcher&) = delete;
  PatternMatcher& operator=(const PatternMatcher&) = delete;

  // The whole subject matches. A subject that is not valid UTF-8 never matches.
  bool matches();
  // One match attempt from the current start offset; on success the offset moves to the
  // end of the match.
  bool find();
  // Text of group n of the last successful match (0 = whole match); "" for a group that
  // did not take part or an n beyond the pattern's groups.
  std::string group(std::size_t n) const;
  // Start and end offsets of group n ((0, 0) beyond the pattern's groups).
  std::pair<std::size_t, std::size_t> groupRange(std::size_t n) const;
  // Number of offset pairs: capture groups plus one.
  std::uint32_t groupCount() const;

 private:
  static pcre2_real_match_data_8* leiheMatchData(std::uint32_t offsetPairs);
  static void gibMatchDataZurueck(pcre2_real_match_data_8* matchData, std::size_t subjectLength);

  const std::string& subject_;
  const Pattern& pattern_;
  std::uint32_t offsetPairs_ = 1;
  pcre2_real_match_data_8* matchData_ = nullptr;
  std::size_t offset_ = 0;
};

// The compiled pattern for the text from the process-wide cache (compiled on first request,
// at most once per text); valid until the library is unloaded. A thread's first lookup of a
// cached text takes the cache's mutex shared, later ones are answered from what the thread
// remembers; only a missing text takes the mutex exclusively while it is compiled and
// inserted. Safe from any thread. A text that
// does not compile throws every time and is not cached.
const Pattern& getCachedPattern(const std::string& text);

}  // namespace zelvarrules_52_0
