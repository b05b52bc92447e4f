/*
 * Catches an expected failure as text for comparison, and lines threads up at a counting barrier
 * so that they enter their work together.
 */
#include "rules/fehler/fehler_testutil.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zelvarrules_52_0 {
namespace fehlertest {

std::string meldungVon(const std::function<void()>& aufruf) {
  try {
    aufruf();
  } catch (const std::runtime_error& fehler) {
    return fehler.what();
  }
  return "(no failure)";
}

void gleichzeitig(int anzahl, const std::function<void(int)>& arbeit) {
  std::mutex mutex;
  std::condition_variable start;
  int bereit = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < anzahl; ++i) {
    threads.emplace_back([&, i] {
      {
        std::unique_lock<std::mutex> lock(mutex);
        ++bereit;
        start.notify_all();
        // With three threads the first two wait at counts 1 and 2; the predicate also sends
        // spurious wakeups back to waiting.
        start.wait(lock, [&] { return bereit == anzahl; });
      }
      arbeit(i);
    });
  }
  for (std::thread& t : threads) t.join();
}

}  // namespace fehlertest
}  // namespace zelvarrules_52_0
