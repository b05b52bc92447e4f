/*
 * Checks that each constructor delivers its code and text through getCode, getMessage and what,
 * and that assignment and a catch by the base class keep them.
 */
#include "util/ivra_exception.h"

#include <gtest/gtest.h>

namespace ivra::exception {
namespace {

TEST(IvraException, CodesAndMessages) {
  struct Row {
    const char* what;
    IvraException e;
    int code;
    const char* message;
  };
  const Row rows[] = {
      {"text only", IvraException(std::string("Fehler")), 610001001, "Fehler"},
      {"c text only", IvraException("Fehler"), 610001001, "Fehler"},
      {"null text", IvraException(static_cast<const char*>(nullptr)), 610001001, ""},
      {"code and text", IvraException(610001053, std::string("kaputt")), 610001053, "kaputt"},
      {"code and null text", IvraException(610001014, static_cast<const char*>(nullptr)), 610001014,
       ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.e.getCode(), r.code) << r.what;
    EXPECT_EQ(r.e.getMessage(), r.message) << r.what;
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(r.e.what(), r.message) << r.what;
  }
}

TEST(IvraException, CopiesBothFieldsAndIsCaughtAsStdException) {
  IvraException a(610001053, "erste");
  const IvraException b(610001014, "zweite");
  // Code and text differ before the assignment, so a field left behind would show.
  a = b;
  EXPECT_EQ(a.getCode(), 610001014);
  EXPECT_STREQ(a.what(), "zweite");
  try {
    // The handler takes a base reference, so what() reaches the override; a catch by value would
    // slice the message away.
    throw IvraException(610001053, "geworfen");
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "geworfen");
  }
}

}  // namespace
}  // namespace ivra::exception
