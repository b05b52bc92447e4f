#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "platform/failing_allocation_testutil.h"

namespace ivra::testutil {
namespace {

// A run of three allocations fails at each of them once, in order, and at nothing else; the
// fourth run has none to fail and ends the sweep.
TEST(FailingAllocation, EachAllocationOfARunFailsOnceInTurn) {
  for (const bool newThread : {false, true}) {
    std::unique_ptr<int> held[3];  // outside the run, so that no allocation is left out
    int made = 0;
    std::vector<std::size_t> failedAt;
    const std::size_t runs = failEachAllocationOnce(
        [&] {
          for (int k = 0; k < 3; ++k) held[k].reset(new int(k + 1));
          ++made;
        },
        [&](std::size_t n, std::exception_ptr ended) {
          EXPECT_TRUE(ended) << n;
          failedAt.push_back(n);
        },
        newThread);
    EXPECT_EQ(runs, 3u);
    EXPECT_EQ(failedAt, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(*held[2], 3);
  }
}

// While one thread is armed, another allocates freely; the armed one's next allocation fails.
TEST(FailingAllocation, OnlyTheArmedThreadFailsAndTheNothrowFormGivesNull) {
  std::atomic<bool> armed{false};
  std::atomic<bool> done{false};
  std::unique_ptr<int> other;
  bool otherFailed = true;
  std::thread thread([&] {
    while (!armed) {
    }
    other.reset(new int(3));
    otherFailed = allocationFailed();
    done = true;
  });
  failAllocation(1);
  armed = true;
  while (!done) {
  }
  std::unique_ptr<int> failed(new (std::nothrow) int(1));
  const bool failedHere = allocationFailed();
  std::unique_ptr<int> after(new int(2));
  failAllocation(0);
  thread.join();
  EXPECT_EQ(failed, nullptr);
  EXPECT_TRUE(failedHere);
  EXPECT_EQ(*after, 2);
  EXPECT_FALSE(otherFailed);
  EXPECT_EQ(*other, 3);
}

}  // namespace
}  // namespace ivra::testutil
