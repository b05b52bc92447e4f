/*
 * Takes one file in a temporary folder through its life: missing, written, tested, read, removed
 * and missing again.
 */
#include "platform/file_access.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::platform {
namespace {

TEST(FileAccessTest, AccessRemoveAndRead) {
  const testutil::TempFolder ordner("file_access_test");
  const std::string pfad = ordner.file("datei.txt");
  EXPECT_EQ(testFileAccess(pfad, kAccessExists), kErrorFileNotFound);
  // A recognisable text shows that a failed read leaves the target alone.
  std::string inhalt = "unveraendert";
  EXPECT_EQ(readWholeFile(pfad, &inhalt), kErrorFileNotFound);
  EXPECT_EQ(inhalt, "unveraendert");
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the checks. The NUL in the middle shows that reading goes by length.
  std::ofstream(pfad, std::ios::binary) << std::string("a\0b", 3);
  for (const int mode : {kAccessExists, kAccessWrite, kAccessRead, kAccessReadWrite}) {
    EXPECT_EQ(testFileAccess(pfad, mode), 0u) << mode;
  }
  EXPECT_EQ(testFileAccess(pfad, 1), kErrorInvalidParameter);
  EXPECT_EQ(readWholeFile(pfad, &inhalt), 0u);
  EXPECT_EQ(inhalt, std::string("a\0b", 3));
  EXPECT_EQ(removeFile(pfad), 0u);
  EXPECT_EQ(removeFile(pfad), kErrorFileNotFound);
  EXPECT_EQ(testFileAccess("", kAccessExists) != 0, true) << "the empty path names no file";
}

}  // namespace
}  // namespace ivra::platform
