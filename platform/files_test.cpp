/*
 * Runs the platform file functions against the real file system: attribute queries, write probes
 * and file creation with their error numbers, the current and temporary directory, module names,
 * and conversion between UTF-8 and UTF-16. Tests that need files share a fixture that gives each
 * of them a new folder. Several tests are tables of rows whose what text labels a failure. The
 * current directory and TMPDIR belong to the whole process, so the tests that change them put the
 * old value back.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/temp_folder_testutil.h"

namespace ivra::platform {
namespace {

// Works on its own copy of the path: "/tmp/a/f" becomes "\tmp\a\f", an absolute path without a
// drive letter.
std::string toHostPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// A folder of the test's own with one file "f" in it, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  // The temporary stream is flushed and closed at the end of the statement, so the "x" is in the
  // file before the test body starts.
  void SetUp() override { std::ofstream(dir_ + "/f") << "x"; }
  const testutil::TempFolder folder_{"ivra_files"};
  // Built from folder_, so it has to stay declared after it.
  const std::string dir_ = folder_.path();
};

// A successful query must report error 0; a failed one must leave both flags false and carry its
// number.
TEST_F(FilesTest, AttributesAndErrorNumbers) {
  struct Row {
    const char* what;
    std::string path;
    bool found;
    bool directory;
    unsigned error;
  };
  // A missing folder on the way gives the same number as a missing file, as POSIX reports ENOENT
  // for both, while a file in a folder's place has a number of its own. The embedded-null row
  // passes the length 6 explicitly; without it the string would end after the four characters
  // before the null. The 300 characters exceed the 255-byte name limit of the usual Linux file
  // systems.
  const Row rows[] = {
      {"directory", toHostPath(dir_), true, true, 0},
      {"regular file", toHostPath(dir_ + "/f"), true, false, 0},
      {"long-path form", "\\\\?\\" + toHostPath(dir_ + "/f"), true, false, 0},
      {"forward slashes work too", dir_ + "/f", true, false, 0},
      {"missing file", toHostPath(dir_ + "/missing"), false, false, kErrorFileNotFound},
      {"missing directory on the way", toHostPath(dir_ + "/no/f"), false, false,
       kErrorFileNotFound},
      {"file used as directory", toHostPath(dir_ + "/f/x"), false, false, kErrorPathNotFound},
      {"drive letter", "C:\\Windows", false, false, kErrorInvalidDrive},
      {"long-path drive", "\\\\?\\C:\\Windows", false, false, kErrorInvalidDrive},
      {"share", "\\\\server\\share\\f", false, false, kErrorBadNetPath},
      {"long-path share", "\\\\?\\UNC\\server\\share", false, false, kErrorBadNetPath},
      {"device", "\\\\.\\PhysicalDrive0", false, false, kErrorInvalidName},
      {"empty", "", false, false, kErrorPathNotFound},
      {"embedded null", std::string("\\tmp\0x", 6), false, false, kErrorInvalidName},
      {"name component too long", toHostPath(dir_ + "/" + std::string(300, 'n')), false, false,
       kErrorInvalidName},
  };
  for (const Row& r : rows) {
    const FileAttributes a = queryFileAttributes(r.path);
    EXPECT_EQ(a.found, r.found) << r.what;
    EXPECT_EQ(a.directory, r.directory) << r.what;
    EXPECT_EQ(a.error, r.error) << r.what;
  }
}

// The steps build on each other: neu is probed while missing, then created, then created again to
// meet the existing file.
TEST_F(FilesTest, ProbesOfAPrintTargetNeverTruncateOrReplace) {
  const std::string f = toHostPath(dir_ + "/f");
  const std::string neu = toHostPath(dir_ + "/neu");
  EXPECT_EQ(probeExistingFileForWriting(f), 0u);
  EXPECT_EQ(probeExistingFileForWriting(neu), kErrorFileNotFound);
  // A lock held on another open of the file makes the probe fail as a sharing violation.
  const int fd = open((dir_ + "/f").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  // flock ties the lock to this open of the file, not to the process, so a second open within the
  // same process still conflicts with it.
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_EQ(probeExistingFileForWriting(f), kErrorSharingViolation);
  // Closing the only descriptor releases the lock, so the next probe is decided by the file's
  // permissions alone.
  close(fd);
  chmod((dir_ + "/f").c_str(), 0444);
  // Root passes the permission check even on a read-only file, so the expectation holds for other
  // users only.
  if (geteuid() != 0) {
    EXPECT_EQ(probeExistingFileForWriting(f), kErrorAccessDenied);
  }
  // Writable again, so the creation below fails because the file exists and not because of its
  // mode.
  chmod((dir_ + "/f").c_str(), 0644);

  EXPECT_EQ(createNewFile(f), kErrorFileExists);
  std::string inhalt;
  // Reading the content back shows a truncation, which the error number alone would not: inhalt
  // would then be empty.
  std::getline(std::ifstream(dir_ + "/f"), inhalt);
  EXPECT_EQ(inhalt, "x") << "an existing file keeps its content";
  // Success here also proves that the earlier probe of neu did not leave a file behind.
  EXPECT_EQ(createNewFile(neu), 0u);
  EXPECT_TRUE(queryFileAttributes(neu).found);
  EXPECT_EQ(createNewFile(neu), kErrorFileExists);
  unlink((dir_ + "/neu").c_str());
  EXPECT_EQ(createNewFile(toHostPath(dir_ + "/fehlt/neu")), kErrorFileNotFound);
  EXPECT_EQ(createNewFile("C:\\x.pdf"), kErrorInvalidDrive);
}

TEST_F(FilesTest, CurrentDirectoryFollowsChdir) {
  std::string before;
  unsigned error = 0;
  ASSERT_TRUE(currentDirectory(&before, &error));
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  std::string now;
  const bool ok = currentDirectory(&now, &error);
  // Goes back before the result is asserted: a failed ASSERT leaves the test at once, and later
  // tests would run in a folder that the fixture has removed.
  ASSERT_EQ(chdir(before.c_str()), 0);
  ASSERT_TRUE(ok);
  // The expected text has symbolic links resolved, so the test also holds where the temporary
  // directory is reached through a link. With a null second argument realpath allocates the
  // result, hence the free.
  char* real = realpath(dir_.c_str(), nullptr);
  EXPECT_EQ(now, real);
  free(real);
}

// The result ends in exactly one slash whether or not TMPDIR does, and an empty TMPDIR counts as
// unset.
TEST(Files, TemporaryDirectoryFromTmpdir) {
  struct Row {
    const char* tmpdir;  // null: unset
    const char* expected;
  };
  const Row rows[] = {
      {"/var/tmp/x", "/var/tmp/x/"},
      {"/var/tmp/x/", "/var/tmp/x/"},
      {"", "/tmp/"},
      {nullptr, "/tmp/"},
  };
  const char* old = getenv("TMPDIR");
  // The text is copied because setenv may invalidate what getenv returned; afterwards old only
  // tells a variable that was unset from one that was empty.
  const std::string saved = old ? old : "";
  for (const Row& r : rows) {
    if (r.tmpdir) {
      setenv("TMPDIR", r.tmpdir, 1);
    } else {
      unsetenv("TMPDIR");
    }
    EXPECT_EQ(temporaryDirectory(), r.expected) << (r.tmpdir ? r.tmpdir : "(unset)");
  }
  if (old) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST(Files, ModuleAndExecutableNames) {
  const std::string exe = executableFileName();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe[0], '/');
  // Ties the test to the name of its program: renaming the test binary means changing this text.
  EXPECT_NE(exe.find("ivra_platform_tests"), std::string::npos) << exe;
  // This code is linked into the test program, so its own module is the program.
  EXPECT_EQ(moduleFileName(nullptr), exe);
  EXPECT_EQ(moduleFileName(reinterpret_cast<const void*>(&executableFileName)), exe);
  // The address of a C library function leads to the library's own file, which requires that libc
  // is linked dynamically.
  const std::string libc = moduleFileName(reinterpret_cast<const void*>(&::getpid));
  EXPECT_NE(libc.find("libc"), std::string::npos) << libc;
  EXPECT_EQ(libc[0], '/');
  // Address 16 belongs to no loaded module, and the answer is an empty name, not the program's.
  EXPECT_EQ(moduleFileName(reinterpret_cast<const void*>(16)), "");
}

TEST(Files, Utf8ToUtf16) {
  struct Row {
    const char* what;
    std::string utf8;
    bool ok;
    std::u16string utf16;
  };
  // U+1F600 less 0x10000 is 0xF600; its upper ten bits 0x3D give 0xD83D and its lower ten 0x200
  // give 0xDE00. Three failing rows have plausible bit patterns but forbidden values: C0 80 would
  // be U+0000 in two bytes, ED A0 80 the surrogate U+D800, F4 90 80 80 U+110000.
  const Row rows[] = {
      {"ascii", "C:\\a", true, u"C:\\a"},
      {"two bytes", "\xC3\xA4", true, u"\u00E4"},
      {"three bytes", "\xE2\x82\xAC", true, u"\u20AC"},
      {"four bytes become a pair", "\xF0\x9F\x98\x80", true, u"\U0001F600"},
      {"empty", "", true, u""},
      {"cut off", "a\xC3", false, u""},
      {"lone continuation", "\x80", false, u""},
      {"overlong", "\xC0\x80", false, u""},
      {"surrogate", "\xED\xA0\x80", false, u""},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, u""},
      {"bad continuation", "\xE2\x28\xA1", false, u""},
  };
  for (const Row& r : rows) {
    // The marker text shows whether out was written: a failure must leave it alone even after a
    // good first character, as in "a\xC3", and the empty input must replace it with an empty
    // string.
    std::u16string out = u"unchanged";
    unsigned error = 0;
    EXPECT_EQ(fileApiTextToUtf16(r.utf8, &out, &error), r.ok) << r.what;
    if (r.ok) {
      EXPECT_EQ(out, r.utf16) << r.what;
    } else {
      EXPECT_EQ(out, u"unchanged") << r.what;
      EXPECT_EQ(error, kErrorNoUnicodeTranslation) << r.what;
    }
  }
}

// This direction does not fail: a surrogate without its partner becomes "?" and sets the flag, and
// the text after it is kept, so 0xD83D followed by x gives "?x".
TEST(Files, Utf16ToUtf8) {
  struct Row {
    const char* what;
    std::u16string utf16;
    std::string utf8;
    bool substituted;
  };
  const Row rows[] = {
      {"ascii", u"a\\b", "a\\b", false},
      {"two and three bytes", u"\u00E4\u20AC", "\xC3\xA4\xE2\x82\xAC", false},
      {"pair", u"\U0001F600", "\xF0\x9F\x98\x80", false},
      {"lone high surrogate", std::u16string{0xD83D, u'x'}, "?x", true},
      {"lone low surrogate", std::u16string{0xDE00}, "?", true},
      {"empty", u"", "", false},
  };
  for (const Row& r : rows) {
    // Starts as the opposite of the expected value, so the function has to write the flag in both
    // cases.
    bool substituted = !r.substituted;
    EXPECT_EQ(utf16ToFileApiText(r.utf16.c_str(), &substituted), r.utf8) << r.what;
    EXPECT_EQ(substituted, r.substituted) << r.what;
  }
}

}  // namespace
}  // namespace ivra::platform
