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

// Matchers of one thread reuse each other's match data: groups of a failed match never show
// the offsets of an earlier, longer subject, and matchers alive at the same time stay apart.
TEST(Pattern, ReusedMatchDataKeepsNoEarlierOffsets) {
  const Pattern wort("([a-z]+)-([a-z]+)");
  const std::string lang = "abcdefghij-klmnopqrstuvwxyz";
  {
    PatternMatcher m(lang, wort);
    ASSERT_TRUE(m.matches());
    EXPECT_EQ(m.group(2), "klmnopqrstuvwxyz");
  }
  const Pattern ziffern("([0-9])([0-9])?");
  const std::string kurz = "x";
  PatternMatcher fehlschlag(kurz, ziffern);
  EXPECT_FALSE(fehlschlag.matches());
  EXPECT_EQ(fehlschlag.group(1), "");
  EXPECT_EQ(fehlschlag.group(2), "");

  const std::string eins = "7";
  const std::string zwei = "42";
  PatternMatcher a(eins, ziffern);
  PatternMatcher b(zwei, ziffern);
  ASSERT_TRUE(b.matches());
  ASSERT_TRUE(a.matches());
  EXPECT_EQ(a.group(1), "7");
  EXPECT_EQ(a.group(2), "");  // optional group unset although b set its pair
  EXPECT_EQ(b.group(2), "2");
  EXPECT_EQ(a.groupCount(), 3u);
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

// Patterns whose cost grows linearly with the text match values up to the longest a field may
// hold (99,999 code points), also with multi-byte characters and capture groups per repeat.
TEST(Pattern, LinearPatternsMatchLongValues) {
  std::string ab;
  std::string buchstabenZiffern;
  std::string umlaute;
  for (int i = 0; i < 99999; ++i) {
    ab += (i % 2 == 0) ? 'a' : 'b';
    buchstabenZiffern += (i % 3 == 0) ? '7' : 'q';
    umlaute += "\xC3\xA4";
  }
  struct Row { const char* pattern; const std::string* subject; std::size_t laenge; };
  const Row rows[] = {
      {"(a|b)*", &ab, 4999},
      {"(a|b)*", &ab, 5000},
      {"(a|b)*", &ab, 99999},
      {"(?:a|b)*", &ab, 99999},
      {"((a)|(b))*", &ab, 99999},
      {"([a-z]|[0-9])*", &buchstabenZiffern, 4999},
      {"([a-z]|[0-9])*", &buchstabenZiffern, 99999},
      {"(\xC3\xA4|\xC3\xB6)*", &umlaute, 2 * 99999},
  };
  for (const Row& r : rows) {
    const std::string subject = r.subject->substr(0, r.laenge);
    EXPECT_TRUE(passt(r.pattern, subject)) << r.pattern << " over " << r.laenge << " bytes";
    EXPECT_FALSE(passt(r.pattern, subject + "!")) << r.pattern << " over " << r.laenge << "+1";
  }
}

// Exponential backtracking over a long value is still cut off: no match instead of a hang.
TEST(Pattern, BacktrackingOverLongValuesFails) {
  const std::string sterne = "12345" + std::string(99990, '*') + "\n";
  EXPECT_FALSE(passt(
      "([0-9]{5})|([0-9]{5}\\*.{0,85}\\*.{0,85}\\*.{0,85}\\*.{0,85}\\*.{0,85})", sterne));
  EXPECT_FALSE(passt("(a|a)*", std::string(99990, 'a') + "!"));
  EXPECT_FALSE(passt("(a+)+", std::string(99990, 'a') + "!"));
}

}  // namespace
}  // namespace zelvarrules_52_0
