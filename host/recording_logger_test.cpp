#include "host/recording_logger.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace ivra::plugin2::host {
namespace {

TEST(RecordingLoggerTest, RecordsEnabledLevelsInOrder) {
  RecordingLogger logger;
  for (int level = 0; level < RecordingLogger::kLevelCount; ++level) {
    EXPECT_TRUE(logger.isEnabled(level)) << level;
  }
  logger.log(2, "a");
  logger.log(0, "b");
  logger.log(4, "");
  EXPECT_EQ(logger.lines(), (std::vector<LogLine>{{2, "a"}, {0, "b"}, {4, ""}}));
  logger.clear();
  EXPECT_TRUE(logger.lines().empty());
}

TEST(RecordingLoggerTest, SwitchedOffLevelsAndUnknownLevelsAreDropped) {
  RecordingLogger logger;
  logger.setEnabled(1, false);
  logger.setEnabled(7, true);
  const struct {
    int level;
    bool enabled;
  } cases[] = {{-1, false}, {0, true}, {1, false}, {4, true}, {5, false}, {7, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(logger.isEnabled(c.level), c.enabled) << c.level;
    logger.clear();
    logger.log(c.level, "x");
    EXPECT_EQ(logger.lines().size(), c.enabled ? 1u : 0u) << c.level;
  }
  logger.setEnabled(1, true);
  EXPECT_TRUE(logger.isEnabled(1));
}

TEST(RecordingLoggerTest, KeepsEveryLineFromSeveralThreads) {
  RecordingLogger logger;
  constexpr int kThreads = 8;
  constexpr int kLinesEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&logger, t] {
      for (int i = 0; i < kLinesEach; ++i) logger.log(t % 5, "Zeile");
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(logger.lines().size(), static_cast<std::size_t>(kThreads * kLinesEach));
}

}  // namespace
}  // namespace ivra::plugin2::host
