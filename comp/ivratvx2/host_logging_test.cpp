#include "comp/ivratvx2/host_logging.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "host/stand_in_host.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;
using plugin2::iface::kFactoryHostLogger;

TEST(HostLoggingTest, LogsToTheLoggerOfTheCurrentHost) {
  StandInHost host;
  {
    ScopedCurrentHost current(host);
    getLogger().log(4, "Fehler");
    getLogger().log(0, "");
  }
  EXPECT_EQ(host.logger().lines(), (std::vector<LogLine>{{4, "Fehler"}, {0, ""}}));
}

TEST(HostLoggingTest, EnabledQueryAnswersFromTheHost) {
  StandInHost host;
  ScopedCurrentHost current(host);
  host.logger().setEnabled(1, false);
  EXPECT_FALSE(getLogger().isEnabled(1));
  EXPECT_TRUE(getLogger().isEnabled(2));
}

TEST(HostLoggingTest, FactoryAnsweringNullGivesADiscardingLogger) {
  StandInHost host;
  ScopedCurrentHost current(host);
  // The cached factory pointer is unaffected by this switch; getLogger calls the factory anew each
  // time, so switching back takes effect on the very next call.
  host.setFactoryAnswersNull(kFactoryHostLogger, true);
  getLogger().log(4, "verloren");
  EXPECT_FALSE(getLogger().isEnabled(4));
  host.setFactoryAnswersNull(kFactoryHostLogger, false);
  getLogger().log(4, "angekommen");
  EXPECT_EQ(host.logger().lines(), (std::vector<LogLine>{{4, "angekommen"}}));
}

// The factory lookup is made once per process, so the host without a logger factory and the
// first lookup are each shown in a fresh process.
class HostLoggingProcessTest : public ::testing::Test {
 protected:
  // The threadsafe style runs the test binary again for the child, so the static factory pointer
  // is not yet set there.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

void logWithoutLoggerFactory() {
  StandInHost host;
  ScopedCurrentHost current(host);
  host.setFactoryOffered(kFactoryHostLogger, false);
  plugin2::iface::IHostLogger& logger = getLogger();
  logger.log(4, "verloren");
  TraceScope scope(2, "ivra::tvx2::ohneLogger");
  const bool discarded = !logger.isEnabled(4) && host.logger().lines().empty();
  // std::exit does not unwind the stack, so the exit line of scope is never written; the check
  // above covers "verloren" and the entry line.
  std::exit(discarded ? 0 : 1);
}

TEST_F(HostLoggingProcessTest, HostWithoutLoggerFactoryGetsADiscardingLogger) {
  EXPECT_EXIT(logWithoutLoggerFactory(), ::testing::ExitedWithCode(0), "");
}

void firstUseFromSeveralThreads() {
  StandInHost host;
  ScopedCurrentHost current(host);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([] { getLogger().log(1, "Zeile"); });
  }
  for (std::thread& thread : threads) thread.join();
  // All threads are joined by now, so the count is final: eight lines, one per thread, from a
  // single lookup.
  const bool ok = host.lookupCount(kFactoryHostLogger) == 1 && host.logger().lines().size() == 8;
  std::exit(ok ? 0 : 1);
}

TEST_F(HostLoggingProcessTest, ConcurrentFirstUseLooksTheFactoryUpOnce) {
  EXPECT_EXIT(firstUseFromSeveralThreads(), ::testing::ExitedWithCode(0), "");
}

TEST(TraceScopeTest, WritesEntryAndExitLinesAtItsLevel) {
  StandInHost host;
  {
    ScopedCurrentHost current(host);
    TraceScope scope(1, "ivra::tvx2::readXml");
    getLogger().log(3, "mittendrin");
  }
  // The exit line exists only once the block has ended, so the comparison has to stand after it.
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{{1, "{{ Einstieg >>ivra::tvx2::readXml<<"},
                                  {3, "mittendrin"},
                                  {1, "}} Ausstieg >>ivra::tvx2::readXml<<"}}));
}

void failingOperation() {
  TraceScope scope(2, "ivra::tvx2::readNutzdaten");
  throw std::runtime_error("kaputt");
}

TEST(TraceScopeTest, WritesTheExitLineWhenTheOperationThrows) {
  StandInHost host;
  ScopedCurrentHost current(host);
  // Unwinding destroys the scope before the exception is caught here, so both lines are present
  // below.
  EXPECT_THROW(failingOperation(), std::runtime_error);
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{{2, "{{ Einstieg >>ivra::tvx2::readNutzdaten<<"},
                                  {2, "}} Ausstieg >>ivra::tvx2::readNutzdaten<<"}}));
}

TEST(TraceScopeTest, ExitLineGoesToTheLoggerOfTheEntry) {
  StandInHost entryHost;
  StandInHost laterHost;
  ScopedCurrentHost entry(entryHost);
  {
    TraceScope scope(2, "ivra::tvx2::SelectListService::getSelectList");
    ScopedCurrentHost later(laterHost);
  }
  // The scope took its logger before laterHost became current; the two lines are entry and exit.
  EXPECT_EQ(entryHost.logger().lines().size(), 2u);
  EXPECT_TRUE(laterHost.logger().lines().empty());
}

}  // namespace
}  // namespace ivra::tvx2
