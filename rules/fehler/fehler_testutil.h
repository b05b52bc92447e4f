// Helpers of the error-catalogue tests: the message of an expected std::runtime_error, and
// running one function on several threads that are released together, so their first calls
// race.
#pragma once

#include <functional>
#include <string>

namespace zelvarrules_52_0 {
namespace fehlertest {

// The what() of the std::runtime_error that `aufruf` throws, or "(no failure)".
std::string meldungVon(const std::function<void()>& aufruf);

// Runs `arbeit(i)` for i = 0 .. anzahl - 1, each on a thread of its own; no thread starts its
// work before all have been created. Returns when all have finished.
void gleichzeitig(int anzahl, const std::function<void(int)>& arbeit);

}  // namespace fehlertest
}  // namespace zelvarrules_52_0
