/*
 * Pins segment count, depth and prefix, including texts without a slash.
 */
#include "rules/format/pfad_text.h"

#include <gtest/gtest.h>

namespace zelvarrules_52_0 {
namespace {

TEST(PfadText, SegmentsAndDepth) {
  EXPECT_EQ(countPathSegments("/A/B/C"), 3u);
  EXPECT_EQ(pathDepth("/A/B/C"), 2);
  EXPECT_EQ(countPathSegments("A"), 0u);
  EXPECT_EQ(pathDepth("A"), -1);
}

// n counts from zero, so 0 keeps one segment. For "/A/B/C", 2 already returns the whole text, and
// 7 gives the same instead of failing.
TEST(PfadText, PrefixTakesFirstSegments) {
  const struct {
    const char* pfad;
    std::size_t n;
    const char* erwartet;
  } kFaelle[] = {
      {"/A/B/C", 0, "/A"},     {"/A/B/C", 1, "/A/B"}, {"/A/B/C", 2, "/A/B/C"},
      {"/A/B/C", 7, "/A/B/C"}, {"/A", 3, "/A"},       {"", 0, ""},
  };
  for (const auto& fall : kFaelle) {
    EXPECT_EQ(pathPrefix(fall.pfad, fall.n), fall.erwartet) << fall.pfad << " " << fall.n;
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
