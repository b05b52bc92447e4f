/*
 * Checks the properties of random output rather than fixed values, since the seed differs from run
 * to run. Codes are tested for length, alphabet and absent words, integers for range and coverage,
 * and invalid ranges for the exception. The repetitions are high enough that a missing value
 * points to an error and not to chance.
 */
#include "digest/random_code_generator.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <stdexcept>

namespace ivra::util {
namespace {

const std::string kAlphabet = RandomCodeGenerator::kAlphabet;

TEST(RandomCodeGenerator, CodesHaveTheLengthAndOnlyAlphabetCharacters) {
  EXPECT_EQ(kAlphabet.size(), 34u);
  EXPECT_EQ(kAlphabet.find('0'), std::string::npos);
  EXPECT_EQ(kAlphabet.find('O'), std::string::npos);
  RandomCodeGenerator generator;
  std::map<char, int> seen;
  for (int length = 1; length <= 20; ++length) {
    for (int i = 0; i < 50; ++i) {
      const std::string code = generator.generate(length);
      // ASSERT ends the test at the first bad code, where EXPECT would repeat the failure for many
      // draws.
      ASSERT_EQ(code.size(), static_cast<std::size_t>(length)) << code;
      for (char c : code) {
        ASSERT_NE(kAlphabet.find(c), std::string::npos) << code;
        ++seen[c];
      }
    }
  }
  // 10,500 characters: every character of the alphabet turns up.
  EXPECT_EQ(seen.size(), kAlphabet.size());
}

TEST(RandomCodeGenerator, LengthsBelowOneGiveTheEmptyCodeAtOnce) {
  RandomCodeGenerator generator;
  EXPECT_EQ(generator.generate(0), "");
  EXPECT_EQ(generator.generate(-3), "");
  // The length check comes before the word handling, so a forbidden word changes nothing here.
  EXPECT_EQ(generator.generate(0, {"A"}), "");
}

TEST(RandomCodeGenerator, ForbiddenWordsNeverAppear) {
  struct Row {
    const char* what;
    int length;
    std::set<std::string> forbidden;
    // The words searched for in the result. Where "B" is absent "AB" is too, so a row need not
    // list each forbidden word.
    std::vector<std::string> absent;
  };
  const std::vector<Row> rows = {
      {"a word and its part", 3, {"AB", "B"}, {"B"}},
      {"single characters", 4, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, {"1", "5", "9"}},
      {"pairs", 6, {"12", "21", "XY"}, {"12", "21", "XY"}},
      {"an empty word is ignored", 5, {"", "Z"}, {"Z"}},
  };
  RandomCodeGenerator generator;
  for (const Row& r : rows) {
    for (int i = 0; i < 2000; ++i) {
      // The length must hold even though removals shorten the code on the way, so this also covers
      // the drawing on afterwards.
      const std::string code = generator.generate(r.length, r.forbidden);
      ASSERT_EQ(code.size(), static_cast<std::size_t>(r.length)) << r.what << ": " << code;
      for (const std::string& word : r.absent) {
        ASSERT_EQ(code.find(word), std::string::npos) << r.what << ": " << code;
      }
    }
  }
}

TEST(RandomCodeGenerator, NextIntStaysInItsRange) {
  struct Row {
    std::int32_t min;
    std::int32_t max;
    bool everyValue;  // small ranges: every value is drawn at least once
  };
  // The rows cover a single possible value, a range across zero and both ends of the 32-bit type.
  // The widest has 4,294,967,295 values, which 5000 draws cannot cover, so only its bounds are
  // checked.
  const Row rows[] = {
      {5, 6, true},
      {-3, 4, true},
      {0, 34, true},
      {INT_MIN, INT_MAX, false},
      {INT_MIN, INT_MIN + 2, true},
      {INT_MAX - 1, INT_MAX, true},
  };
  RandomCodeGenerator generator;
  for (const Row& r : rows) {
    std::map<std::int32_t, int> seen;
    for (int i = 0; i < 5000; ++i) {
      const std::int32_t value = generator.nextInt(r.min, r.max);
      ASSERT_GE(value, r.min) << r.min << ".." << r.max;
      ASSERT_LT(value, r.max) << r.min << ".." << r.max;
      ++seen[value];
    }
    if (r.everyValue) {
      // The difference is taken in 64 bits, as max - min can exceed a 32-bit int. For -3 and 4 it
      // is 7, the values -3 to 3.
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<std::int64_t>(r.max) - r.min))
          << r.min << ".." << r.max;
    }
  }
}

TEST(RandomCodeGenerator, NextIntRefusesAnEmptyRange) {
  RandomCodeGenerator generator;
  // Equal bounds are refused as well, because max itself is excluded and no value would remain.
  const std::pair<std::int32_t, std::int32_t> ranges[] = {{6, 6}, {7, 6}, {INT_MAX, INT_MIN}};
  for (const auto& range : ranges) {
    try {
      generator.nextInt(range.first, range.second);
      // Records the failure without leaving the loop, so the remaining ranges are still tried.
      ADD_FAILURE() << "no exception for " << range.first << ".." << range.second;
    } catch (const std::range_error& e) {
      EXPECT_STREQ(e.what(),
                   "Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
    }
  }
}

TEST(RandomCodeGenerator, NonNegativeIntsUseThirtyOneBits) {
  RandomCodeGenerator generator;
  bool high = false;
  for (int i = 0; i < 1000; ++i) {
    const std::int32_t value = generator.nextNonNegativeInt();
    ASSERT_GE(value, 0);
    // 2^30 is the middle of the range, so about half of the values should reach it; a result with
    // fewer bits never would.
    high = high || value >= (1 << 30);
  }
  EXPECT_TRUE(high);
}

}  // namespace
}  // namespace ivra::util
