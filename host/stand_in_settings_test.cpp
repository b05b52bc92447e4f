#include "host/stand_in_settings.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ivra::plugin2::host
