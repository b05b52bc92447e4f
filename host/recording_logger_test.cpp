/*
 * Checks the recording logger and the line store it returns from protokoll(). The tests log
 * through a RecordingLogger or add to a LogProtokoll directly, and compare what comes back with a
 * plain vector of LogLine built alongside. Copies, moves and clears are mixed in to show that each
 * store stands on its own, and a last test logs from several threads at once.
 */
#include "host/recording_logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace ivra::plugin2::host {
namespace {

TEST(RecordingLoggerTest, RecordsEnabledLevelsInOrder) {
  RecordingLogger logger;
  for (int level = 0; level < RecordingLogger::kLevelCount; ++level) {
    EXPECT_TRUE(logger.isEnabled(level)) << level;
  }
  // The levels are deliberately unsorted, so that order of arrival cannot be confused with order
  // by level; the empty text must be kept as a line too.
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
  // Level 7 is outside the range: switching it on must have no effect, as the case {7, false}
  // below expects.
  logger.setEnabled(7, true);
  const struct {
    int level;
    bool enabled;
  } cases[] = {{-1, false}, {0, true}, {1, false}, {4, true}, {5, false}, {7, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(logger.isEnabled(c.level), c.enabled) << c.level;
    // Emptied per case, so that the size afterwards is 1 or 0 for this one line.
    logger.clear();
    logger.log(c.level, "x");
    EXPECT_EQ(logger.lines().size(), c.enabled ? 1u : 0u) << c.level;
  }
  logger.setEnabled(1, true);
  EXPECT_TRUE(logger.isEnabled(1));
}

// Texts are kept once each; repeated, interleaved and differently levelled lines still come
// back one by one in order, also from a copy that goes on by itself and after the original
// is gone.
TEST(RecordingLoggerTest, ProtocolKeepsRepeatedTextsOnceAndEveryLineInOrder) {
  RecordingLogger logger;
  const std::vector<LogLine> erwartet{{2, "a"}, {2, "b"}, {3, "a"}, {2, "a"}, {0, ""}, {2, "b"}};
  for (const LogLine& zeile : erwartet) logger.log(zeile.first, zeile.second);
  EXPECT_EQ(logger.lines(), erwartet);

  std::vector<LogLine> gelesen;
  std::vector<LogLine> ergaenzt = erwartet;
  ergaenzt.emplace_back(4, "a");
  ergaenzt.emplace_back(1, "c");
  {
    std::unique_ptr<LogProtokoll> original = std::make_unique<LogProtokoll>(logger.protokoll());
    LogProtokoll kopie = *original;
    // The copy is extended and read only after its source is destroyed, so it cannot lean on the
    // source's storage.
    original.reset();
    kopie.add(4, "a");
    kopie.add(1, "c");
    for (const auto& zeile : kopie) gelesen.emplace_back(zeile.first, zeile.second);
    EXPECT_EQ(kopie.zeilen(), ergaenzt);
    LogProtokoll verschoben = std::move(kopie);
    verschoben.add(2, "b");
    ergaenzt.emplace_back(2, "b");
    ASSERT_EQ(verschoben.size(), ergaenzt.size());
    EXPECT_EQ(verschoben[ergaenzt.size() - 1].second, "b");
    EXPECT_EQ(verschoben.zeilen(), ergaenzt);
  }
  // The lines in gelesen were read before the move and the last add, so that last "b" is taken off
  // again before comparing.
  ergaenzt.pop_back();
  EXPECT_EQ(gelesen, ergaenzt);
  EXPECT_EQ(logger.lines(), erwartet);
}

// Enough distinct lines to fill several packed blocks, and texts that come again after many
// others: every line comes back, in order and by index.
TEST(RecordingLoggerTest, ProtocolOfManyDistinctAndReturningLinesGivesEveryLineBack) {
  LogProtokoll protokoll;
  std::vector<LogLine> erwartet;
  for (int i = 0; i < 30000; ++i) {
    // Every tenth line repeats one text: 3000 of the 30000 lines share it, and the other 27000 are
    // distinct.
    const std::string text = i % 10 == 0 ? std::string("wiederkehrend")
                                         : "Unbekanntes Feld \"/A/u" + std::to_string(i) + "\"";
    erwartet.emplace_back(i % 5, text);
    protokoll.add(i % 5, text);
  }
  EXPECT_EQ(protokoll.zeilen(), erwartet);
  std::size_t k = 0;
  for (const auto& [level, text] : protokoll) {
    ASSERT_LT(k, erwartet.size());
    EXPECT_EQ(level, erwartet[k].first) << k;
    EXPECT_EQ(text, erwartet[k].second) << k;
    ++k;
  }
  EXPECT_EQ(k, erwartet.size());
  EXPECT_EQ(protokoll[12345].second, erwartet[12345].second);
  EXPECT_EQ(protokoll[10].second, "wiederkehrend");
  const LogProtokoll kopie = protokoll;
  protokoll.clear();
  EXPECT_EQ(kopie[29999].second, erwartet[29999].second);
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
  // The order between threads is not fixed, so only the total is checked: 8 * 500 = 4000.
  EXPECT_EQ(logger.lines().size(), static_cast<std::size_t>(kThreads * kLinesEach));
}

}  // namespace
}  // namespace ivra::plugin2::host
