#include "platform/failing_allocation_testutil.h"

#include <cstdlib>
#include <new>

namespace {

// Plain values: usable from the first allocation of a thread on, before any constructor runs.
thread_local std::size_t tVerbleibend = 0;
thread_local bool tFehlgeschlagen = false;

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
