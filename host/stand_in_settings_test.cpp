#include "host/stand_in_settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace ivra::plugin2::host {
namespace {

TEST(StandInSettingsTest, LooksUpTextsAndBooleansByKey) {
  StandInSettings settings;
  settings.setString("test.datum", "20180115120000");
  settings.setBool("trace.regeln", true);
  settings.setString("leer", "");

  const struct {
    const char* key;
    int stringResult;
    const char* stringValue;
    int boolResult;
    bool boolValue;
  } cases[] = {
      {"test.datum", 0, "20180115120000", 1, false},
      {"trace.regeln", 1, "unveraendert", 0, true},
      {"leer", 0, "", 1, false},
      {"Test.Datum", 1, "unveraendert", 1, false},
      {"", 1, "unveraendert", 1, false},
  };
  for (const auto& c : cases) {
    std::string text = "unveraendert";
    bool flag = false;
    EXPECT_EQ(settings.getString(c.key, text), c.stringResult) << c.key;
    EXPECT_EQ(text, c.stringValue) << c.key;
    EXPECT_EQ(settings.getBool(c.key, flag), c.boolResult) << c.key;
    EXPECT_EQ(flag, c.boolValue) << c.key;
  }
}

TEST(StandInSettingsTest, ReplaceRemoveAndClear) {
  StandInSettings settings;
  bool flag = true;
  settings.setBool("trace.regeln", true);
  settings.setBool("trace.regeln", false);
  ASSERT_EQ(settings.getBool("trace.regeln", flag), 0);
  EXPECT_FALSE(flag);
  settings.setString("trace.regeln", "x");
  settings.remove("trace.regeln");
  std::string text;
  EXPECT_NE(settings.getBool("trace.regeln", flag), 0);
  EXPECT_NE(settings.getString("trace.regeln", text), 0);
  settings.setString("a", "b");
  settings.clear();
  EXPECT_NE(settings.getString("a", text), 0);
}

// Each thread keeps the values it read last; two objects read in turn on one thread, and a
// change made on another thread, must still give each object's present values.
TEST(StandInSettingsTest, ObjectsReadInTurnAndChangesFromAnotherThread) {
  StandInSettings erste;
  StandInSettings zweite;
  erste.setString("k", "eins");
  zweite.setString("k", "zwei");
  std::string text;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(erste.getString("k", text), 0);
    EXPECT_EQ(text, "eins");
    ASSERT_EQ(zweite.getString("k", text), 0);
    EXPECT_EQ(text, "zwei");
  }
  std::thread([&] { erste.setString("k", "drei"); }).join();
  ASSERT_EQ(erste.getString("k", text), 0);
  EXPECT_EQ(text, "drei");
  {
    StandInSettings dritte;
    EXPECT_NE(dritte.getString("k", text), 0);
  }
  StandInSettings vierte;
  EXPECT_NE(vierte.getString("k", text), 0);
}

// Readers on several threads while one thread keeps changing the values: every answer is one
// the writer set, and after the writer ends every reader sees its last value.
TEST(StandInSettingsTest, ConcurrentReadersSeeWholeValues) {
  StandInSettings settings;
  settings.setString("k", "0");
  std::atomic<bool> fertig{false};
  std::atomic<int> falsch{0};
  std::vector<std::thread> leser;
  for (int t = 0; t < 4; ++t) {
    leser.emplace_back([&] {
      std::string text;
      while (!fertig.load()) {
        if (settings.getString("k", text) != 0 || text.empty() || text.size() > 3) ++falsch;
      }
      if (settings.getString("k", text) != 0 || text != "999") ++falsch;
    });
  }
  std::thread schreiber([&] {
    for (int i = 1; i < 1000; ++i) settings.setString("k", std::to_string(i));
  });
  schreiber.join();
  fertig = true;
  for (std::thread& t : leser) t.join();
  EXPECT_EQ(falsch.load(), 0);
}

}  // namespace
}  // namespace ivra::plugin2::host
