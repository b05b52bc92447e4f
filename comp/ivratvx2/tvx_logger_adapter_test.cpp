#include "comp/ivratvx2/tvx_logger_adapter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "host/stand_in_context.h"
#include "host/stand_in_host.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInContext;
using plugin2::host::StandInHost;

class TvxLoggerAdapterTest : public ::testing::Test {
 protected:
  StandInHost host_;
  // Declared after host_ because it is built from it; members are destroyed in reverse order, so
  // this scope ends while the host still exists.
  ScopedCurrentHost current_{host_};
  StandInContext context_;
};

TEST_F(TvxLoggerAdapterTest, ForwardsEachLevelWithThePrefix) {
  struct Case {
    const char* name;
    std::function<void(TvxLoggerAdapter&, const std::string&)> write;
    const char* text;
    LogLine expected;
  };
  const Case cases[] = {
      {"debug", [](TvxLoggerAdapter& a, const std::string& t) { a.debug(t); }, "d", {1, "TVX  d"}},
      {"info", [](TvxLoggerAdapter& a, const std::string& t) { a.info(t); }, "i", {1, "TVX  i"}},
      {"trace", [](TvxLoggerAdapter& a, const std::string& t) { a.trace(t); }, "t", {0, "TVX  t"}},
      {"warn", [](TvxLoggerAdapter& a, const std::string& t) { a.warn(t); }, "w", {3, "TVX  w"}},
      {"empty warn",
       [](TvxLoggerAdapter& a, const std::string& t) { a.warn(t); },
       "",
       {3, "TVX  "}},
      {"error", [](TvxLoggerAdapter& a, const std::string& t) { a.error(t); }, "e", {4, "TVX  e"}},
      {"fatal", [](TvxLoggerAdapter& a, const std::string& t) { a.fatal(t); }, "f", {4, "TVX  f"}},
      {"text unchanged",
       [](TvxLoggerAdapter& a, const std::string& t) { a.info(t); },
       "  Regel 'x' 1.5 ",
       {1, "TVX    Regel 'x' 1.5 "}},
  };
  TvxLoggerAdapter adapter(&context_);
  for (const Case& c : cases) {
    // Starts each row with an empty log, so comparing the whole vector proves that the call wrote
    // exactly one line, not just that the expected one is among several.
    host_.logger().clear();
    c.write(adapter, c.text);
    EXPECT_EQ(host_.logger().lines(), std::vector<LogLine>{c.expected}) << c.name;
  }
}

// The enabled queries are advice to the caller and no filter: trace() still forwards its text
// although isTraceEnabled() answers false.
TEST_F(TvxLoggerAdapterTest, WritesEvenWhenTheTraceSwitchIsOff) {
  TvxLoggerAdapter adapter(&context_);
  ASSERT_FALSE(adapter.isTraceEnabled());
  adapter.trace("Regel 'mvk_x' wird geprueft.");
  EXPECT_EQ(host_.logger().lines().size(), 1u);
}

// Bundles the six answers so that a row compares them in one step. The initialisers are
// positional, so ask() and the two constants below must keep this member order.
struct EnabledAnswers {
  bool debug, info, trace, warn, error, fatal;
  bool operator==(const EnabledAnswers& o) const {
    return debug == o.debug && info == o.info && trace == o.trace && warn == o.warn &&
           error == o.error && fatal == o.fatal;
  }
};

EnabledAnswers ask(TvxLoggerAdapter& adapter) {
  return {adapter.isDebugEnabled(), adapter.isInfoEnabled(),  adapter.isTraceEnabled(),
          adapter.isWarnEnabled(),  adapter.isErrorEnabled(), adapter.isFatalEnabled()};
}

constexpr EnabledAnswers kTraceOff = {false, true, false, true, true, true};
constexpr EnabledAnswers kTraceOn = {true, true, true, true, true, true};

TEST_F(TvxLoggerAdapterTest, TraceSwitchComesFromTheHostSettings) {
  struct Case {
    const char* name;
    std::function<void(plugin2::host::StandInSettings&)> configure;
    EnabledAnswers expected;
  };
  const Case cases[] = {
      {"key unknown", [](auto& s) { s.clear(); }, kTraceOff},
      {"key true", [](auto& s) { s.setBool(kRegelTraceEinstellung, true); }, kTraceOn},
      {"key false", [](auto& s) { s.setBool(kRegelTraceEinstellung, false); }, kTraceOff},
      {"key only known as text",
       [](auto& s) {
         // The rows share one host, so the boolean stored by an earlier row has to go first;
         // otherwise that value, not the text entry, would decide the answer.
         s.clear();
         s.setString(kRegelTraceEinstellung, "true");
       },
       kTraceOff},
      {"other key true",
       [](auto& s) {
         s.clear();
         s.setBool("trace.andere", true);
       },
       kTraceOff},
  };
  // One adapter serves the whole table, so a changed answer can only come from the changed
  // settings, not from building a new adapter.
  TvxLoggerAdapter adapter(&context_);
  for (const Case& c : cases) {
    c.configure(host_.settings());
    EXPECT_TRUE(ask(adapter) == c.expected) << c.name;
  }
}

TEST_F(TvxLoggerAdapterTest, SwitchIsReadAfreshOnEveryQuery) {
  TvxLoggerAdapter adapter(&context_);
  host_.settings().setBool(kRegelTraceEinstellung, true);
  EXPECT_TRUE(adapter.isDebugEnabled());
  EXPECT_TRUE(adapter.isTraceEnabled());
  host_.settings().setBool(kRegelTraceEinstellung, false);
  EXPECT_FALSE(adapter.isDebugEnabled());
  EXPECT_FALSE(adapter.isTraceEnabled());
}

TEST_F(TvxLoggerAdapterTest, SettingsFactoryAnsweringNullMeansTraceOff) {
  // The switch is on, so an answer of kTraceOff shows that the adapter never reached the settings.
  // Writing is independent of them, as the error line below proves.
  host_.settings().setBool(kRegelTraceEinstellung, true);
  host_.setFactoryAnswersNull(plugin2::iface::kFactoryHostSettings, true);
  TvxLoggerAdapter adapter(&context_);
  EXPECT_TRUE(ask(adapter) == kTraceOff);
  adapter.error("trotzdem");
  EXPECT_EQ(host_.logger().lines(), (std::vector<LogLine>{{4, "TVX  trotzdem"}}));
}

// The settings-factory lookup is made once per process; the host without one is shown in a
// fresh process.
void adapterWithoutSettingsFactory() {
  StandInHost host;
  ScopedCurrentHost current(host);
  host.setFactoryOffered(plugin2::iface::kFactoryHostSettings, false);
  host.settings().setBool(kRegelTraceEinstellung, true);
  StandInContext context;
  TvxLoggerAdapter first(&context);
  // A second adapter shows that the missing factory is remembered: both read the switch as off,
  // yet the host counts a single lookup.
  TvxLoggerAdapter second(&context);
  const bool ok = !first.isDebugEnabled() && !second.isTraceEnabled() && first.isWarnEnabled() &&
                  host.lookupCount(plugin2::iface::kFactoryHostSettings) == 1;
  std::exit(ok ? 0 : 1);
}

TEST(TvxLoggerAdapterProcessTest, HostWithoutSettingsFactoryMeansTraceOff) {
  // The threadsafe style starts the test binary again for the child instead of only forking, so
  // process-wide state left by earlier tests is not inherited.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(adapterWithoutSettingsFactory(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace ivra::tvx2
