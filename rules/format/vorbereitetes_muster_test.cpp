#include "rules/format/vorbereitetes_muster.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zelvarrules_52_0 {
namespace {

TEST(VorbereitetesMuster, MatchesTheWholeValue) {
  struct Fall {
    const char* muster;
    const char* wert;
    bool passt;
  };
  const Fall faelle[] = {
      {"[-]?[0-9]+\\.[0-9]{2}", "-12.50", true},
      {"[-]?[0-9]+\\.[0-9]{2}", "12.5", false},
      {"[-]?[0-9]+\\.[0-9]{2}", "x12.50", false},
      {"[-]?[0-9]+\\.[0-9]{2}", "12.50x", false},
      {"", "", true},
      {"", "0", false},
  };
  for (const Fall& fall : faelle) {
    const VorbereitetesMuster muster{std::string(fall.muster)};
    EXPECT_EQ(fall.passt, muster.passt(fall.wert)) << fall.muster << " / " << fall.wert;
    // A copy matches alike.
    const VorbereitetesMuster kopie = muster;
    EXPECT_EQ(fall.passt, kopie.passt(fall.wert)) << fall.muster << " / " << fall.wert;
  }
}

// A text that does not compile is accepted when the format is set up and fails at every
// match, as it did when each match compiled the text.
TEST(VorbereitetesMuster, InvalidTextThrowsAtEveryMatch) {
  const VorbereitetesMuster muster{std::string("[0-9")};
  EXPECT_EQ("[0-9", muster.text());
  for (int i = 0; i < 2; ++i) {
    try {
      muster.passt("1");
      FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ("Pattern [0-9 nicht valide", std::string(e.what()));
    }
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
