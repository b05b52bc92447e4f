/*
 * Checks that the host made current for a test governs both the factory lookup and what the
 * factories answer. The tests that look up factories put a local StandInHost in place through
 * ScopedCurrentHost, then cast the answer of getFactoryFuncById to the factory type of its id. The
 * host is declared before its scope, so the scope ends first and the host outlives its time as
 * current. The last test needs no host and looks at StandInContext alone.
 */
#include "host/stand_in_host.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/stand_in_context.h"

namespace ivra::plugin2::host {
namespace {

using namespace iface;

TEST(StandInHostTest, OffersTheFactoriesOneThreeFourAndEight) {
  StandInHost host;
  ScopedCurrentHost current(host);
  const struct {
    int id;
    bool offered;
  } cases[] = {{-1, false}, {0, false}, {1, true}, {2, false}, {3, true},
               {4, true},   {5, false}, {8, true}, {9, false}, {100, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(getFactoryFuncById(c.id) != nullptr, c.offered) << c.id;
    // Ids 0 to 8 have a counter, so a lookup of 2 counts once although it answers null; -1, 9 and
    // 100 have none and read 0.
    EXPECT_EQ(host.lookupCount(c.id), c.id >= 0 && c.id < 9 ? 1 : 0) << c.id;
  }
}

TEST(StandInHostTest, FactoriesHandOutTheCurrentHostsObjects) {
  StandInHost host;
  ScopedCurrentHost current(host);
  StandInContext context;
  const auto settings = reinterpret_cast<HostSettingsFactory>(getFactoryFuncById(1));
  const auto fileSystem = reinterpret_cast<FileSystemObjectFactory>(getFactoryFuncById(3));
  const auto progress = reinterpret_cast<ProgressReporterFactory>(getFactoryFuncById(4));
  const auto logger = reinterpret_cast<HostLoggerFactory>(getFactoryFuncById(8));

  EXPECT_EQ(settings(&context), &host.settings());
  EXPECT_EQ(logger(), &host.logger());

  host.files().put("a.txt", "Inhalt");
  // The caller owns file-system objects and reporters, hence the unique_ptr; settings and logger
  // above are the host's own members and must not be deleted.
  std::unique_ptr<IFileSystemObject> file(fileSystem(&context));
  ASSERT_NE(file, nullptr);
  file->setPath("a.txt");
  std::string content;
  ASSERT_TRUE(file->readAll(content));
  EXPECT_EQ(content, "Inhalt");

  std::unique_ptr<IProgressReporter> reporter(progress(&context));
  ASSERT_NE(reporter, nullptr);
  reporter->report(10, 0, 2);
  reporter->report(30, 1, 2);
  EXPECT_EQ(host.progress().reports(), (std::vector<ProgressReport>{{10, 0, 2}, {30, 1, 2}}));
  // While recording is off, reports are dropped; what was recorded stays.
  host.progress().setRecording(false);
  reporter->report(30, 2, 2);
  host.progress().setRecording(true);
  reporter->report(40, 0, 1);
  EXPECT_EQ(host.progress().reports(),
            (std::vector<ProgressReport>{{10, 0, 2}, {30, 1, 2}, {40, 0, 1}}));
}

TEST(StandInHostTest, RememberedFactoriesFollowTheCurrentHost) {
  StandInHost outer;
  StandInHost inner;
  ScopedCurrentHost outerScope(outer);
  const auto logger = reinterpret_cast<HostLoggerFactory>(getFactoryFuncById(8));
  EXPECT_EQ(logger(), &outer.logger());
  {
    ScopedCurrentHost innerScope(inner);
    EXPECT_EQ(logger(), &inner.logger());
    EXPECT_EQ(&currentHost(), &inner);
  }
  // Leaving the block restores outer, the host that was current before, so nested scopes must end
  // in reverse order.
  EXPECT_EQ(logger(), &outer.logger());
  EXPECT_EQ(&currentHost(), &outer);
}

TEST(StandInHostTest, FactoriesCanBeWithdrawnOrAnswerNull) {
  StandInHost host;
  ScopedCurrentHost current(host);
  StandInContext context;
  for (int id : {1, 3, 4, 8}) {
    host.setFactoryOffered(id, false);
    EXPECT_EQ(getFactoryFuncById(id), nullptr) << id;
    host.setFactoryOffered(id, true);
    EXPECT_NE(getFactoryFuncById(id), nullptr) << id;
    // The factory is offered again by now, so the lookups after the loop give a function and the
    // null comes from calling it.
    host.setFactoryAnswersNull(id, true);
  }
  EXPECT_EQ(reinterpret_cast<HostSettingsFactory>(getFactoryFuncById(1))(&context), nullptr);
  EXPECT_EQ(reinterpret_cast<FileSystemObjectFactory>(getFactoryFuncById(3))(&context), nullptr);
  EXPECT_EQ(reinterpret_cast<ProgressReporterFactory>(getFactoryFuncById(4))(&context), nullptr);
  EXPECT_EQ(reinterpret_cast<HostLoggerFactory>(getFactoryFuncById(8))(), nullptr);
  // Ids that are not the host's own stay unavailable.
  host.setFactoryOffered(2, true);
  EXPECT_EQ(getFactoryFuncById(2), nullptr);
}

TEST(StandInHostTest, ContextCountsItsDestruction) {
  std::atomic<int> destroyed{0};
  delete new StandInContext(&destroyed);
  EXPECT_EQ(destroyed, 1);
  // Without a counter the destruction is recorded nowhere, so destroyed stays 1.
  delete new StandInContext();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace ivra::plugin2::host
