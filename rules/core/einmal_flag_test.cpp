#include "rules/core/einmal_flag.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zelvarrules_52_0 {
namespace {

// Several threads asking for a lazily built value at once: the value is built once, and every
// thread reads it complete (a thread sanitizer run of this test checks the order of the
// initialisation's writes and the later reads).
TEST(EinmalFlagTest, ConcurrentFirstCallsRunTheInitialisationOnce) {
  for (int runde = 0; runde < 20; ++runde) {
    EinmalFlag flag;
    std::string wert;
    std::atomic<int> laeufe{0};
    std::atomic<bool> los{false};
    std::vector<std::string> gelesen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < gelesen.size(); ++i) {
      threads.emplace_back([&, i] {
        while (!los.load()) std::this_thread::yield();
        flag.einmal([&] {
          ++laeufe;
          wert = "aufgebaut";
        });
        gelesen[i] = wert;
      });
    }
    los = true;
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(laeufe.load(), 1) << "round " << runde;
    for (const std::string& text : gelesen) EXPECT_EQ(text, "aufgebaut") << "round " << runde;
  }
}

TEST(EinmalFlagTest, AThrowingInitialisationIsTriedAgainAndThenKept) {
  EinmalFlag flag;
  int laeufe = 0;
  EXPECT_THROW(flag.einmal([&] {
    ++laeufe;
    throw std::runtime_error("Tabelle nicht lesbar");
  }),
               std::runtime_error);
  flag.einmal([&] { ++laeufe; });
  flag.einmal([&] { ++laeufe; });
  EXPECT_EQ(laeufe, 2);
}

}  // namespace
}  // namespace zelvarrules_52_0
