/*
 * Compares the path functions with what std::filesystem and the test program itself report. Two
 * tests change the current directory, which belongs to the whole process, so they save it first
 * and put it back before their checks.
 */
#include "util/system_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/temp_folder_testutil.h"
#include "util/ivra_exception.h"

namespace ivra::util {
namespace {

using exception::IvraException;
namespace fs = std::filesystem;

TEST(SystemPaths, CurrentDirectoryFollowsTheProcess) {
  const ivra::testutil::TempFolder ordner("ivra_cwd_test");
  const fs::path before = fs::current_path();
  fs::current_path(ordner.path());
  const Path current = getCurrentDirectory();
  fs::current_path(before);
  // The system reports the directory with symbolic links resolved, so the expected path is made
  // canonical too. Path also brings both sides to backslashes, which the next check relies on.
  EXPECT_EQ(current, Path(fs::canonical(ordner.path()).string()));
  EXPECT_EQ(current.toString().find('/'), std::string::npos);
}

TEST(SystemPaths, RemovedCurrentDirectoryRaises) {
  const ivra::testutil::TempFolder ordner("ivra_cwd_gone");
  const fs::path before = fs::current_path();
  const fs::path dir = ordner.file("weg");
  fs::create_directories(dir);
  fs::current_path(dir);
  // The process still stands in the directory when it is removed, so asking for its name fails
  // with error 2, no such file or directory.
  fs::remove(dir);
  // Stays 0 if nothing is thrown, so the check of the code then fails.
  int code = 0;
  std::string message;
  try {
    getCurrentDirectory();
  } catch (const IvraException& e) {
    code = e.getCode();
    message = e.getMessage();
  }
  fs::current_path(before);
  EXPECT_EQ(code, 610001014);
  EXPECT_EQ(message, "Konnte das aktuelle Arbeitsverzeichnis nicht ermitteln, Systemfehlercode 2");
}

TEST(SystemPaths, ModuleAndExecutableNames) {
  const Path exe = getExecutableFileName();
  EXPECT_EQ(exe.getFileName(), "ivra_util_tests");
  EXPECT_EQ(exe.getFileType(), Path::kRegularFile);
  // The utilities are linked into the test program, so their module is the program.
  EXPECT_EQ(getModuleFileName(), exe);
  EXPECT_EQ(getModuleFileName(reinterpret_cast<const void*>(&getCurrentDirectory)), exe);
  EXPECT_EQ(getModuleDirectory(), exe.getDirectory());
  EXPECT_EQ(getModuleDirectory().getFileType(), Path::kDirectory);
  // Address 16 belongs to no loaded module, which gives the empty path rather than an exception.
  EXPECT_EQ(getModuleFileName(reinterpret_cast<const void*>(16)), "");
  EXPECT_EQ(getModuleDirectory(reinterpret_cast<const void*>(16)), "");
}

TEST(SystemPaths, LibraryFileName) {
  EXPECT_EQ(getLibraryFileName("ivratvx2"), "ivratvx2.dll");
  EXPECT_EQ(getLibraryFileName(""), ".dll");
}

TEST(SystemPaths, ToMultiByte) {
  EXPECT_EQ(toMultiByte(nullptr), "");
  // U+00E4 becomes the bytes C3 A4 and U+20AC the bytes E2 82 AC.
  EXPECT_EQ(toMultiByte(u"C:\\\u00E4\u20AC"), "C:\\\xC3\xA4\xE2\x82\xAC");
  // D800 is the first half of a surrogate pair; followed by the terminator instead of a second
  // half, it has no UTF-8 form.
  const char16_t lone[] = {u'C', 0xD800, 0};
  int code = 0;
  std::string message;
  try {
    toMultiByte(lone);
  } catch (const IvraException& e) {
    code = e.getCode();
    message = e.getMessage();
  }
  EXPECT_EQ(code, 610001014);
  EXPECT_EQ(message,
            "Unicode-Pfad enthaelt Zeichen, die in der FileAPI-Codepage nicht vorhanden sind");
}

}  // namespace
}  // namespace ivra::util
