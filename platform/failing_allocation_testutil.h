// A test program that links this helper replaces the global operator new and delete with ones
// that can be told to fail once: failAllocation(n) makes the n-th allocation of the calling
// thread from then on throw std::bad_alloc (the nothrow forms give null), as when memory runs
// out. The XML library allocates through operator new as well and reports such a failure as
// its own out-of-memory exception. Other threads and allocations before and after are not
// touched; unarmed, every allocation is a plain malloc. Under the leak checker, what a thread
// allocates while armed is not reported: the XML library leaves what it held behind when it
// runs out of memory.
// Only for tests: the replacement is for the whole program that links it.
#pragma once

#include <cstddef>
#include <exception>
#include <thread>

namespace ivra::testutil {

// Arms the calling thread: its n-th allocation from now fails; 0 disarms it.
void failAllocation(std::size_t n);

// Whether the armed allocation has failed since the last failAllocation of this thread.
bool allocationFailed();

// Runs run once for every allocation it makes, with that allocation failing: n = 1, 2, ...
// until a run in which none failed. After each run that had a failure, and on its thread, after
// gets n and the exception the run ended in (null when it ended without one). With a new thread
// for each run, what a thread makes once (kept readers, caches) is made, and failed, every time.
// Returns the number of runs that had a failure; an exception of the last run, which had
// none, is thrown on.
template <typename Run, typename After>
std::size_t failEachAllocationOnce(Run run, After after, bool newThreadEachRun = false) {
  for (std::size_t n = 1;; ++n) {
    bool failed = false;
    std::exception_ptr ended;
    auto one = [&] {
      failAllocation(n);
      try {
        run();
      } catch (...) {
        ended = std::current_exception();
      }
      failed = allocationFailed();
      failAllocation(0);
      if (failed) after(n, ended);
    };
    if (newThreadEachRun) {
      std::thread thread(one);
      thread.join();
    } else {
      one();
    }
    if (failed) continue;
    if (ended) std::rethrow_exception(ended);
    return n - 1;
  }
}

}  // namespace ivra::testutil
