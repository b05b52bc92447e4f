#include "host/check_jobs.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ivra::plugin2::host {

unsigned standardJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

void runInOrder(std::size_t count, unsigned jobs,
                const std::function<CheckErgebnis(std::size_t)>& run,
                const std::function<void(std::size_t, CheckErgebnis&)>& deliver) {
  if (count == 0) return;
  std::size_t threads = jobs == 0 ? 1 : jobs;
  if (threads > count) threads = count;

  std::mutex mutex;
  std::condition_variable ready;
  std::vector<std::optional<CheckErgebnis>> results(count);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};

  auto worker = [&] {
    for (;;) {
      if (stop) return;
      const std::size_t i = next++;
      if (i >= count) return;
      CheckErgebnis result;
      try {
        result = run(i);
      } catch (const std::exception& e) {
        result = CheckErgebnis();
        result.werkzeugFehler = e.what();
      } catch (...) {
        result = CheckErgebnis();
        result.werkzeugFehler = "unbekannte Ausnahme";
      }
      {
        const std::lock_guard<std::mutex> lock(mutex);
        results[i] = std::move(result);
      }
      ready.notify_all();
    }
  };

  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(worker);

  std::exception_ptr failure;
  try {
    for (std::size_t i = 0; i < count; ++i) {
      CheckErgebnis result;
      {
        std::unique_lock<std::mutex> lock(mutex);
        ready.wait(lock, [&] { return results[i].has_value(); });
        result = std::move(*results[i]);
        results[i].reset();
      }
      deliver(i, result);
    }
  } catch (...) {
    failure = std::current_exception();
    stop = true;
  }
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace ivra::plugin2::host
