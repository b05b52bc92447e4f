#include "rules/format/vorbereitetes_muster.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

// Threads whose first matches meet on one instance (its code not yet taken) all match
// correctly, and so do copies made meanwhile.
TEST(VorbereitetesMuster, ConcurrentFirstMatchesAgree) {
  // A text no other test uses, so the first match takes it from the cache anew.
  const VorbereitetesMuster muster{std::string("[0-9]{2}x[a-c]+")};
  constexpr int kThreads = 8;
  std::vector<int> fehler(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&muster, &fehler, t] {
      for (int i = 0; i < 50; ++i) {
        const VorbereitetesMuster kopie = muster;
        if (!muster.passt("12xab") || muster.passt("1xab") || !kopie.passt("99xc") ||
            kopie.passt("99x")) {
          ++fehler[static_cast<std::size_t>(t)];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(0, fehler[static_cast<std::size_t>(t)]) << t;
}

}  // namespace
}  // namespace zelvarrules_52_0
