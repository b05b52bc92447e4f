// EinmaligeEinrichtung runs a set-up step once per object: the first call that completes it
// without an exception marks it done, and every later call returns at once. A step that
// throws leaves the object not done, so the next call tries again. Of several threads that
// call at the same time, one runs the step and the others wait for it to finish; what the step
// wrote is visible to every thread that returns.
#pragma once

#include <atomic>
#include <mutex>

namespace ivra_ustva_2018 {

class EinmaligeEinrichtung {
 public:
  EinmaligeEinrichtung() = default;
  EinmaligeEinrichtung(const EinmaligeEinrichtung&) = delete;
  EinmaligeEinrichtung& operator=(const EinmaligeEinrichtung&) = delete;

  // Runs schritt unless a call has completed it; its exception reaches the caller.
  template <typename Schritt>
  void ausfuehren(Schritt&& schritt) {
    if (fertig_.load(std::memory_order_acquire)) return;
    const std::lock_guard<std::mutex> sperre(mutex_);
    if (fertig_.load(std::memory_order_relaxed)) return;
    schritt();
    fertig_.store(true, std::memory_order_release);
  }

  bool istFertig() const { return fertig_.load(std::memory_order_acquire); }

 private:
  std::mutex mutex_;
  std::atomic<bool> fertig_{false};
};

}  // namespace ivra_ustva_2018
