/*
 * Fills a FileTable, then moves one StandInFileSystemObject from path to path and checks that its
 * answers follow the table's current content.
 */
#include "host/stand_in_file_system.h"

#include <gtest/gtest.h>

namespace ivra::plugin2::host {
namespace {

TEST(StandInFileSystemTest, AccessFollowsTheFileTable) {
  FileTable files;
  files.put("C:\\a.xml", "<a/>");
  files.put("C:\\fest.pdf", "", true);
  // Mode 6 contains the write bit 2 and is denied on the read-only file, while 0 and 4 are
  // granted. A path without an entry, such as the empty one, is denied even for mode 0.
  const struct {
    const char* path;
    int mode;
    int expected;
  } cases[] = {
      {"C:\\a.xml", 0, 0},     {"C:\\a.xml", 2, 0},      {"C:\\a.xml", 6, 0},
      {"C:\\fest.pdf", 0, 0},  {"C:\\fest.pdf", 4, 0},   {"C:\\fest.pdf", 2, -1},
      {"C:\\fest.pdf", 6, -1}, {"C:\\fehlt.pdf", 0, -1}, {"", 0, -1},
  };
  StandInFileSystemObject object(files);
  for (const auto& c : cases) {
    object.setPath(c.path);
    EXPECT_EQ(object.getPath(), c.path);
    EXPECT_EQ(object.access(c.mode), c.expected) << c.path << " mode " << c.mode;
  }
}

TEST(StandInFileSystemTest, CreateReadAndRemove) {
  FileTable files;
  files.put("vorlage.xml", "<?xml version=\"1.0\"?><ivraprint/>");
  files.put("fest.pdf", "alt", true);
  StandInFileSystemObject object(files);

  std::string content;
  object.setPath("vorlage.xml");
  ASSERT_TRUE(object.readAll(content));
  EXPECT_EQ(content, "<?xml version=\"1.0\"?><ivraprint/>");

  object.setPath("neu.pdf");
  EXPECT_FALSE(object.readAll(content));
  EXPECT_TRUE(object.create());
  EXPECT_EQ(object.access(0), 0);
  EXPECT_EQ(object.remove(0), 0);
  EXPECT_EQ(object.access(0), -1);
  // The entry is already gone, so the second removal reports failure.
  EXPECT_EQ(object.remove(0), -1);

  object.setPath("fest.pdf");
  // A refused create must leave the old content, which the read below confirms.
  EXPECT_FALSE(object.create());
  ASSERT_TRUE(object.readAll(content));
  EXPECT_EQ(content, "alt");
}

}  // namespace
}  // namespace ivra::plugin2::host
