// EinmalFlag runs an initialisation exactly once per flag, on the first call that needs it, for
// any number of threads: one thread runs it while the others wait; an initialisation that
// throws leaves the flag unset, so the next call tries again.
// Beside the Boost.Thread once-flag it keeps an atomic "done" flag, set with release order at
// the end of the initialisation and read with acquire order before every return. The once-flag's
// own fast path lives inside the Boost.Thread library, where a thread sanitizer does not see it;
// the atomic makes the order of initialisation and later reads explicit in this code, and lets
// repeated calls skip the library call.
// Not copyable; share it read-only with the object it guards.
#pragma once

#include <atomic>
#include <boost/thread/once.hpp>
#include <utility>

namespace zelvarrules_52_0 {

class EinmalFlag {
 public:
  EinmalFlag() = default;
  EinmalFlag(const EinmalFlag&) = delete;
  EinmalFlag& operator=(const EinmalFlag&) = delete;

  template <class Initialisierung>
  void einmal(Initialisierung&& initialisierung) const {
    if (fertig_.load(std::memory_order_acquire)) return;
    boost::call_once(flag_, [this, &initialisierung] {
      std::forward<Initialisierung>(initialisierung)();
      fertig_.store(true, std::memory_order_release);
    });
    // Pairs with the release store of whichever thread ran the initialisation.
    fertig_.load(std::memory_order_acquire);
  }

 private:
  mutable boost::once_flag flag_ = BOOST_ONCE_INIT;
  mutable std::atomic<bool> fertig_{false};
};

}  // namespace zelvarrules_52_0
