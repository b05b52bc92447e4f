// Test helper: checks all six comparison operators of two values against their expected
// order, so a table of (a, b, order) rows tests a whole ordering.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace ivra::util::testutil {

// order: negative when a is less than b, 0 when equal, positive when greater.
template <typename T>
void expectOrder(const T& a, const T& b, int order, const std::string& what) {
  EXPECT_EQ(a == b, order == 0) << what << ": ==";
  EXPECT_EQ(a != b, order != 0) << what << ": !=";
  EXPECT_EQ(a < b, order < 0) << what << ": <";
  EXPECT_EQ(a <= b, order <= 0) << what << ": <=";
  EXPECT_EQ(a > b, order > 0) << what << ": >";
  EXPECT_EQ(a >= b, order >= 0) << what << ": >=";
}

}  // namespace ivra::util::testutil
