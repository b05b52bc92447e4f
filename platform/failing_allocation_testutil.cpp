#include "platform/failing_allocation_testutil.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define IVRA_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IVRA_LEAK_CHECK 1
#endif
#endif
#ifdef IVRA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Plain values: usable from the first allocation of a thread on, before any constructor runs.
thread_local std::size_t tVerbleibend = 0;
thread_local bool tFehlgeschlagen = false;
thread_local bool tScharf = false;

// Whether this allocation is the one to fail.
bool trifft() {
  if (tVerbleibend == 0 || --tVerbleibend != 0) return false;
  tFehlgeschlagen = true;
  return true;
}

void* hole(std::size_t groesse) {
  if (trifft()) throw std::bad_alloc();
  void* p = std::malloc(groesse == 0 ? 1 : groesse);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* holeOhneAusnahme(std::size_t groesse) noexcept {
  if (trifft()) return nullptr;
  return std::malloc(groesse == 0 ? 1 : groesse);
}

}  // namespace

namespace ivra::testutil {

void failAllocation(std::size_t n) {
  const bool scharf = n != 0;
#ifdef IVRA_LEAK_CHECK
  // The XML library leaves what it held behind when it runs out of memory, by design; what a
  // thread allocates while armed is not counted as leaked.
  if (scharf && !tScharf) __lsan_disable();
  if (!scharf && tScharf) __lsan_enable();
#endif
  tScharf = scharf;
  tVerbleibend = n;
  tFehlgeschlagen = false;
}

bool allocationFailed() { return tFehlgeschlagen; }

}  // namespace ivra::testutil

// Every form that pairs with free; the aligned ones stay the library's own, which pair with
// each other.
void* operator new(std::size_t groesse) { return hole(groesse); }
void* operator new[](std::size_t groesse) { return hole(groesse); }
void* operator new(std::size_t groesse, const std::nothrow_t&) noexcept {
  return holeOhneAusnahme(groesse);
}
void* operator new[](std::size_t groesse, const std::nothrow_t&) noexcept {
  return holeOhneAusnahme(groesse);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
