#include "rules/core/pattern.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace zelvarrules_52_0 {
namespace {

bool passt(const std::string& pattern, const std::string& subject) {
  const Pattern p(pattern);
  PatternMatcher m(subject, p);
  return m.matches();
}

TEST(Pattern, MatchesOnlyTheWholeText) {
  struct Row { const char* pattern; const char* subject; bool matches; };
  const Row rows[] = {
      {"[0-9]+", "123", true},
      {"[0-9]+", "123x", false},
      {"[0-9]+", "x123", false},
      {"", "", true},
      {"", "a", false},
      {"a|ab", "ab", true},  // end-anchoring forces the longer alternative
      {".", "\xC3\xA4", true},  // one UTF-8 code point
      {".*", "ab\xFF", false},  // invalid UTF-8 never matches
      {".*", "\xC3", false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(passt(r.pattern, r.subject), r.matches) << r.pattern << " / " << r.subject;
  }
}

TEST(Pattern, GroupsOfTheLastMatch) {
  const Pattern p("([0-9]{2})(x)?([a-z]*)");
  const std::string subject = "42abc";
  PatternMatcher m(subject, p);
  ASSERT_TRUE(m.matches());
  EXPECT_EQ(m.groupCount(), 4u);
  EXPECT_EQ(m.group(0), "42abc");
  EXPECT_EQ(m.group(1), "42");
  EXPECT_EQ(m.group(2), "");  // optional group that did not take part
  EXPECT_EQ(m.group(3), "abc");
  EXPECT_EQ(m.group(4), "");  // beyond the pattern's groups
  EXPECT_EQ(m.groupRange(3), (std::pair<std::size_t, std::size_t>(2, 5)));
}

TEST(Pattern, InvalidPatternThrowsAndIsNotCached) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      getCachedPattern("(");
      FAIL() << "invalid pattern accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Pattern ( nicht valide");
    }
  }
}

TEST(Pattern, CopiesAreIndependent) {
  std::vector<Pattern> patterns;
  {
    Pattern original("[A-Z]{2}");
    patterns.push_back(original);
  }
  Pattern assigned("x");
  assigned = patterns.front();
  const std::string subject = "DE";
  PatternMatcher m(subject, assigned);
  EXPECT_TRUE(m.matches());
}

TEST(Pattern, CacheReturnsOneObjectPerTextAlsoUnderConcurrentFirstUse) {
  const std::string text = "[0-9]{5}-cache-test";
  std::vector<const Pattern*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, &text, i] { seen[i] = &getCachedPattern(text); });
  }
  for (auto& t : threads) t.join();
  for (const Pattern* p : seen) EXPECT_EQ(p, seen.front());
  EXPECT_EQ(&getCachedPattern(text), seen.front());
}

// The Kz09 field's pattern backtracks catastrophically on a long run of asterisks that
// cannot end the match; the bounded match gives up and reports no match.
TEST(Pattern, BacktrackingSubjectFailsInsteadOfRunningForSeconds) {
  const Pattern kz09(
      "([0-9]{5})|([0-9]{5}\\*.{0,85}\\*.{0,85}\\*.{0,85}\\*.{0,85}\\*.{0,85})");
  const std::string boese = "12345" + std::string(100, '*') + "\n";
  PatternMatcher m(boese, kz09);
  EXPECT_FALSE(m.matches());

  const std::string gut = "12345*Name*Strasse*Ort*Telefon*Mail";
  PatternMatcher ok(gut, kz09);
  EXPECT_TRUE(ok.matches());
}

}  // namespace
}  // namespace zelvarrules_52_0
