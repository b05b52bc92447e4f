/*
 * Checks that a set-up step which throws leaves the guard open for another try, and that callers
 * arriving together return only after the single run has finished. The first test does so in one
 * thread with a counted step, the second with eight threads released by a common flag.
 */
#include "forms/ustva_2018/einmalige_einrichtung.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ivra_ustva_2018 {
namespace {

TEST(EinmaligeEinrichtung, RunsOnceAndRetriesAfterAFailure) {
  EinmaligeEinrichtung einrichtung;
  int versuche = 0;
  const auto schritt = [&] {
    ++versuche;
    // Calls 1 and 2 throw and call 3 completes, so the two further calls at the end must leave
    // versuche at 3.
    if (versuche < 3) throw std::runtime_error("Versuch " + std::to_string(versuche));
  };
  for (const char* erwartet : {"Versuch 1", "Versuch 2"}) {
    try {
      einrichtung.ausfuehren(schritt);
      ADD_FAILURE() << "no exception, expected " << erwartet;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), erwartet);
    }
    EXPECT_FALSE(einrichtung.istFertig());
  }
  einrichtung.ausfuehren(schritt);
  EXPECT_TRUE(einrichtung.istFertig());
  einrichtung.ausfuehren(schritt);
  einrichtung.ausfuehren(schritt);
  EXPECT_EQ(versuche, 3);
}

TEST(EinmaligeEinrichtung, ConcurrentFirstCallersWaitForTheOneThatRuns) {
  EinmaligeEinrichtung einrichtung;
  std::atomic<int> laeufe{0};
  int wert = 0;  // written by the step only, read by every thread after its call
  std::atomic<bool> los{false};
  std::vector<int> gesehen(8, -1);
  std::vector<std::thread> threads;
  for (int& g : gesehen) {
    threads.emplace_back([&] {
      while (!los.load()) std::this_thread::yield();
      einrichtung.ausfuehren([&] {
        ++laeufe;
        // Keeps the step busy while other threads reach the guard; one let through early would
        // read 0 instead of 42.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wert = 42;
      });
      g = wert;
    });
  }
  los = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(laeufe.load(), 1);
  for (int g : gesehen) EXPECT_EQ(g, 42);
}

}  // namespace
}  // namespace ivra_ustva_2018
