/*
 * Fixes the text rules of Path with tables of input and expected result, then checks canonical
 * forms and file queries against real directories. The tables for splitting, joining and roots
 * need no files. raised runs a call that must fail and hands the exception back, so that code and
 * message can be compared. PathFilesTest gives the file queries a folder of their own, and its
 * TearDown resets the current directory, which the test for long paths changes.
 */
#include "util/path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/temp_folder_testutil.h"
#include "util/ivra_exception.h"
#include "util/system_paths.h"

namespace ivra::util {
namespace {

using exception::IvraException;
namespace fs = std::filesystem;

// Runs `action`, which must raise IvraException, and returns it.
template <typename Action>
IvraException raised(Action action) {
  try {
    action();
  } catch (const IvraException& e) {
    return e;
  }
  // Records the failure and lets the test go on; the code 0 returned next matches none of the
  // expected codes.
  ADD_FAILURE() << "no IvraException raised";
  return IvraException(0, "");
}

TEST(Path, TextsAreStoredWithBackslashes) {
  struct Row {
    const char* input;
    const char* stored;
  };
  const Row rows[] = {
      {"a/b", "a\\b"},
      {"C:/x/y.txt", "C:\\x\\y.txt"},
      {"\\\\srv/share", "\\\\srv\\share"},
      {"", ""},
      {" a b ", " a b "},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Path(r.input).toString(), r.stored) << r.input;
    EXPECT_EQ(Path(std::string(r.input)).getString(), r.stored) << r.input;
    // Starts with a text of its own, so the row with the empty input shows that assignment
    // replaces rather than appends.
    Path assigned("x");
    assigned = r.input;
    EXPECT_EQ(assigned.toString(), r.stored) << r.input;
    assigned = std::string("x");
    assigned.assign(std::string(r.input));
    EXPECT_STREQ(assigned.c_str(), r.stored) << r.input;
    std::ostringstream out;
    out << Path(r.input);
    EXPECT_EQ(out.str(), r.stored) << r.input;
  }
  // Stands outside the table because the loop also builds a std::string from each input, which a
  // null pointer does not allow.
  EXPECT_EQ(Path(static_cast<const char*>(nullptr)).toString(), "");
}

TEST(Path, ComparisonIsByteWiseWithoutConvertingTheOtherText) {
  // Stored as "a\b". A plain "a/b" on the right is compared as it stands and differs, while
  // Path("a/b") was converted when it was built and is equal.
  const Path p("a/b");
  EXPECT_TRUE(p == "a\\b");
  EXPECT_FALSE(p == "a/b");
  EXPECT_TRUE(p != "a/b");
  EXPECT_TRUE(p == std::string("a\\b"));
  EXPECT_TRUE(p != std::string("a/b"));
  EXPECT_TRUE(p == Path("a/b"));
  EXPECT_TRUE(p != Path("a/c"));
  EXPECT_TRUE(Path() == static_cast<const char*>(nullptr));
}

TEST(Path, JoiningPutsOneSeparatorBetween) {
  struct Row {
    const char* left;
    const char* right;
    const char* joined;
  };
  const Row rows[] = {
      {"a", "b", "a\\b"},   {"a\\", "b", "a\\b"}, {"a", "\\b", "a\\b"}, {"a\\", "\\b", "a\\\\b"},
      {"", "b", "b"},       {"a", "", "a"},       {"", "", ""},         {"a", "c/d", "a\\c\\d"},
      {"C:", "x", "C:\\x"},
  };
  for (const Row& r : rows) {
    // The Path, std::string and const char* overloads must agree on each row. The row "a\" with
    // "\b" keeps both separators, since joining adds but never removes one.
    const Path left(r.left);
    EXPECT_EQ((left / Path(r.right)).toString(), r.joined) << r.left << " / " << r.right;
    EXPECT_EQ((left / std::string(r.right)).toString(), r.joined) << r.left << " / " << r.right;
    EXPECT_EQ((left / r.right).toString(), r.joined) << r.left << " / " << r.right;
    Path inPlace(r.left);
    inPlace /= r.right;
    EXPECT_EQ(inPlace.toString(), r.joined) << r.left << " /= " << r.right;
  }
}

TEST(Path, AppendingAddsNoSeparator) {
  Path p("C:/out/datei");
  p += "_1";
  p += std::string("/x");
  // The single character is converted too, which is why the expected text has "\" before "y".
  p += '/';
  p += Path("y");
  EXPECT_EQ(p.toString(), "C:\\out\\datei_1\\x\\y");
  // Chains the const char*, std::string, char and Path overloads in one expression.
  EXPECT_EQ((Path("a") + "b" + std::string("c") + 'd' + Path("e")).toString(), "abcde");
  EXPECT_EQ((Path("a") + '/').toString(), "a\\");
}

TEST(Path, Split) {
  struct Row {
    const char* path;
    const char* directory;
    const char* stem;
    const char* extension;
  };
  const Row rows[] = {
      {"C:\\a\\b.txt", "C:\\a", "b", ".txt"},
      {"C:\\a\\", "C:\\a", ".", ""},
      {"C:\\", "C:\\", "", ""},
      {"C:\\x.txt", "C:\\", "x", ".txt"},
      {"C:x", "C:", "x", ""},
      {"\\x", "\\", "x", ""},
      {"x.tar.gz", "", "x.tar", ".gz"},
      {"archiv.tar.gz", "", "archiv.tar", ".gz"},
      {"C:\\x.y\\datei", "C:\\x.y", "datei", ""},
      {".profile", "", "", ".profile"},
      {"..", "", "..", ""},
      {"a\\..", "a", "..", ""},
      {"a\\.", "a", ".", ""},
      {"\\\\srv\\share\\f.txt", "\\\\srv\\share", "f", ".txt"},
      {"a\\b\\", "a\\b", ".", ""},
      {"", "", "", ""},
  };
  for (const Row& r : rows) {
    // Filled beforehand, so a result that should be empty shows whether split really clears its
    // outputs.
    Path directory("old"), stem("old"), extension("old");
    Path(r.path).split(directory, stem, extension);
    EXPECT_EQ(directory, r.directory) << r.path;
    EXPECT_EQ(stem, r.stem) << r.path;
    EXPECT_EQ(extension, r.extension) << r.path;
    EXPECT_EQ(Path(r.path).getStem(), r.stem) << r.path;
    EXPECT_EQ(Path(r.path).getExtension(), r.extension) << r.path;
    // The file name is stem plus extension, so "C:\a\" has the file name "." and "C:\" has none.
    EXPECT_EQ(Path(r.path).getFileName(), std::string(r.stem) + r.extension) << r.path;
  }
}

TEST(Path, SplitAndRebuildInsertsTextBeforeTheExtension) {
  // How output files get a number: directory / (stem + text) + extension.
  Path directory, stem, extension;
  // Gives "C:\druck", "ustva" and ".pdf"; the "/" is already converted when the text is split.
  Path("C:/druck/ustva.pdf").split(directory, stem, extension);
  Path rebuilt;
  rebuilt = directory;
  rebuilt /= stem + "_2";
  // Has to be += because /= would put a separator before the dot and give "ustva_2\.pdf".
  rebuilt += extension;
  EXPECT_EQ(rebuilt, "C:\\druck\\ustva_2.pdf");
}

TEST(Path, GetDirectoryRemovesTheLastComponent) {
  struct Row {
    const char* path;
    const char* directory;
  };
  // A drive or share root keeps its last separator, as "C:\b" and "\\srv\share\f" show, while
  // "a\b\c" loses it. A root given by itself comes back unchanged, so walking upwards must stop
  // when the result no longer changes.
  const Row rows[] = {
      {"C:\\a\\b", "C:\\a"},
      {"C:\\b", "C:\\"},
      {"C:\\", "C:\\"},
      {"a\\", "a"},
      {"a\\b\\c", "a\\b"},
      {"datei", ""},
      {"", ""},
      {"\\x", "\\"},
      {"\\", "\\"},
      {"\\\\srv\\share\\f", "\\\\srv\\share\\"},
      {"\\\\srv\\share", "\\\\srv\\share"},
  };
  for (const Row& r : rows) EXPECT_EQ(Path(r.path).getDirectory(), r.directory) << r.path;
}

TEST(Path, ReplaceExtension) {
  struct Row {
    const char* path;
    const char* extension;
    const char* result;
  };
  // "C:\x.y\datei" has its only dot in a directory name, so the extension is added. ".." and "."
  // are names of their own and keep their dots: ".." plus ".txt" gives "...txt".
  const Row rows[] = {
      {"C:\\x\\datei.xml", "pdf", "C:\\x\\datei.pdf"},
      {"C:\\x.y\\datei", "pdf", "C:\\x.y\\datei.pdf"},
      {"a.txt", ".pdf", "a.pdf"},
      {"a.b.c", "d", "a.b.d"},
      {"a.txt", "", "a"},
      {"datei", "", "datei"},
      {"..", "txt", "...txt"},
      {"C:\\a\\.", "x", "C:\\a\\..x"},
  };
  for (const Row& r : rows) {
    Path p(r.path);
    p.replaceExtension(r.extension);
    EXPECT_EQ(p, r.result) << r.path << " with " << r.extension;
  }
}

TEST(Path, RootKinds) {
  struct Row {
    const char* path;
    int kind;
  };
  // "C:" is too short for a root, "1:\x" has no letter as its drive, and "\x" names no drive, so
  // these three are not absolute in the sense of getRootKind.
  const Row rows[] = {
      {"", Path::kNoRoot},
      {"C:", Path::kNoRoot},
      {"C:\\", Path::kDriveRoot},
      {"c:\\x", Path::kDriveRoot},
      {"1:\\x", Path::kNoRoot},
      {"\\\\?\\C:\\x", Path::kDeviceRoot},
      {"\\\\.\\COM1", Path::kDeviceRoot},
      {"\\\\srv\\share", Path::kShareRoot},
      {"\\x", Path::kNoRoot},
      {"a\\b", Path::kNoRoot},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Path(r.path).getRootKind(), r.kind) << r.path;
    EXPECT_EQ(Path(r.path).isAbsolute(), r.kind != Path::kNoRoot) << r.path;
  }
}

TEST(Path, NormalizeSeparatorsAndRemoveTrailingSeparator) {
  struct Row {
    const char* path;
    const char* without;
  };
  // Only one separator goes, even when two stand at the end, and "\" becomes the empty path.
  const Row rows[] = {{"a\\", "a"}, {"a", "a"}, {"", ""}, {"\\", ""}, {"C:\\a\\\\", "C:\\a\\"}};
  for (const Row& r : rows) {
    Path p(r.path);
    EXPECT_EQ(p.removeTrailingSeparator(), r.without) << r.path;
  }
  Path p("a");
  p += Path("b");
  // The text holds no "/", so it has to come out unchanged.
  p.normalizeSeparators();
  EXPECT_EQ(p, "ab");
}

TEST(Path, CanonicalFormsOfAbsolutePaths) {
  struct Row {
    const char* path;
    const char* canonical;
  };
  // ".." stops at the root: "C:\..\.." gives "C:\", and the share name survives two steps up from
  // one directory. The "\\?\" row keeps its ".." because that form is returned before the parts
  // are resolved.
  const Row rows[] = {
      {"C:\\a\\..\\b", "C:\\b"},
      {"C:\\a\\.\\b\\", "C:\\a\\b\\"},
      {"C:\\..\\..", "C:\\"},
      {"C:/a//b", "C:\\a\\b"},
      {"C:x\\y", "C:\\x\\y"},
      {"\\\\srv\\share\\a\\..\\..\\x", "\\\\srv\\share\\x"},
      {"\\\\?\\C:\\a\\..", "\\\\?\\C:\\a\\.."},
      {"\\tmp\\\\x\\.", "\\tmp\\x"},
  };
  for (const Row& r : rows) EXPECT_EQ(Path(r.path).getCanonical(), r.canonical) << r.path;
}

TEST(Path, CanonicalFormsOfRelativePathsStartAtTheCurrentDirectory) {
  // Wrapped in Path so that the separators match those of getCanonical.
  const Path current(fs::current_path().string());
  EXPECT_EQ(Path().getCanonical(), current);
  EXPECT_EQ(Path("a/../b").getCanonical(), current / "b");
  // The separator at the end must survive the join with the current directory.
  EXPECT_EQ(Path("x\\y\\").getCanonical(), current / "x\\y\\");
}

TEST(Path, CanonicalFailures) {
  struct Row {
    const char* what;
    std::string path;
  };
  // The length 6 keeps the byte behind the null; without it the string would end after "C:\a". The
  // second row has 40003 characters, above the limit of 32767.
  const Row rows[] = {
      {"embedded null", std::string("C:\\a\0b", 6)},
      {"longer than the system allows", "C:\\" + std::string(40000, 'x')},
  };
  for (const Row& r : rows) {
    const IvraException e = raised([&] { Path(r.path).getCanonical(); });
    EXPECT_EQ(e.getCode(), 610001053) << r.what;
    EXPECT_EQ(e.getMessage(), "Der Dateipfad von \"" + Path(r.path).toString() +
                                  "\" konnte nicht kanonisiert werden")
        << r.what;
  }
}

TEST(Path, ToWideGivesTheLongPathFormInUtf16) {
  struct Row {
    const char* path;
    std::u16string wide;
  };
  const Row rows[] = {
      {"C:\\a", u"\\\\?\\C:\\a"},
      {"C:\\a\\..\\\xC3\xA4", u"\\\\?\\C:\\\u00E4"},
      {"\\\\srv\\share\\x", u"\\\\srv\\share\\x"},
      {"\\\\?\\C:\\x", u"\\\\?\\C:\\x"},
  };
  for (const Row& r : rows) {
    const std::vector<char16_t> wide = Path(r.path).toWide();
    const std::string canonical = Path(r.path).getCanonical().toString();
    // The prefix adds 4 characters unless the canonical text already starts with two separators.
    // For "C:\a" that makes 4 + 4 bytes and, with the final null, 9 elements.
    const std::size_t bytes = canonical.size() + (canonical.compare(0, 2, "\\\\") == 0 ? 0 : 4);
    ASSERT_EQ(wide.size(), bytes + 1) << r.path;
    // Built from the pointer, so it ends at the first null. The umlaut row needs this: 9 bytes
    // give 10 elements, but only 8 are filled with text.
    EXPECT_EQ(std::u16string(wide.data()), r.wide) << r.path;
    EXPECT_EQ(wide.back(), u'\0') << r.path;
  }
  // The byte 0xFF occurs in no valid UTF-8 text, so the conversion fails after the canonical form
  // has succeeded.
  const IvraException e = raised([] { Path("C:\\\xFF").toWide(); });
  EXPECT_EQ(e.getCode(), 610001001);
  EXPECT_EQ(e.getMessage(),
            "Fehler bei der Pfadkonvertierung von C:\\\xFF nach UTF-16, Systemfehlercode 1113");
}

TEST(Path, KindConstructors) {
  // Numbers that name no kind leave the path empty and raise nothing.
  EXPECT_EQ(Path(7), "");
  EXPECT_EQ(Path(-1), "");
  const Path temp(Path::kTempDirectory);
  // Ends the test on an empty text, because back() on an empty string is undefined.
  ASSERT_FALSE(temp.toString().empty());
  EXPECT_EQ(temp.toString().back(), '\\');
  EXPECT_EQ(temp, getTempDirectory());
  EXPECT_EQ(temp.getFileType(), Path::kDirectory);
  EXPECT_EQ(Path(Path::kCurrentDirectory), Path(fs::current_path().string()));
}

// A folder of the test's own with a file, a subdirectory and a symbolic link that points at
// itself.
class PathFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "sub");
    std::ofstream(dir_ / "datei.xml") << "<x/>";
    // The target is relative and therefore looked up beside the link, where it finds the link
    // itself.
    fs::create_symlink("schleife", dir_ / "schleife");
  }
  // Out of the folder before it goes.
  void TearDown() override { fs::current_path(fs::temp_directory_path()); }
  Path in(const std::string& name) const { return Path(dir_.string()) / name; }
  // Must be declared before dir_: members are initialised in the order of declaration, and dir_
  // reads the path from this one.
  const ivra::testutil::TempFolder folder_{"ivra_path"};
  const fs::path dir_ = folder_.path();
};

TEST_F(PathFilesTest, FileTypes) {
  struct Row {
    const char* what;
    Path path;
    int type;
  };
  // "below a file" uses a regular file as if it were a directory, and that too counts as missing.
  // The name of 300 characters takes the text over 260, so this row also runs through toWide.
  const Row rows[] = {
      {"directory", Path(dir_.string()), Path::kDirectory},
      {"subdirectory with separator", in("sub\\"), Path::kDirectory},
      {"regular file", in("datei.xml"), Path::kRegularFile},
      {"missing file", in("fehlt.xml"), Path::kMissing},
      {"in a missing directory", in("fehlt\\datei.xml"), Path::kMissing},
      {"below a file", in("datei.xml\\x"), Path::kMissing},
      {"empty", Path(), Path::kMissing},
      {"drive", Path("C:\\Windows"), Path::kMissing},
      {"share", Path("\\\\server\\share\\datei"), Path::kMissing},
      {"name too long", in(std::string(300, 'n')), Path::kMissing},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.path.getFileType(), r.type) << r.what;
    EXPECT_EQ(r.path.exists(), r.type != Path::kMissing) << r.what;
  }
}

TEST_F(PathFilesTest, UnreadableAttributesRaise) {
  const Path loop = in("schleife");
  // Following the link never reaches a file, and the resulting error is not among those that mean
  // missing, so getFileType raises instead of returning kMissing.
  const IvraException e = raised([&] { loop.getFileType(); });
  EXPECT_EQ(e.getCode(), 610001053);
  EXPECT_EQ(e.getMessage(), "Die Dateiattribute von " + loop.toString() +
                                " konnten nicht gelesen werden, Systemfehlercode 1921");
}

TEST_F(PathFilesTest, LongPathsGoThroughTheLongPathForm) {
  // Six levels of 50 characters: well over 260 characters in all.
  fs::path deep = dir_;
  std::string relative;
  for (int i = 0; i < 6; ++i) {
    const std::string name = std::string(49, static_cast<char>('a' + i)) + std::to_string(i);
    deep /= name;
    // No separator goes in front, so the text stays relative: 6 names of 50 characters and 5
    // separators make 305, over 260 even without the folder.
    relative += (i ? "\\" : "") + name;
  }
  fs::create_directories(deep);
  std::ofstream(deep / "datei.txt") << "x";
  const Path file = Path(deep.string()) / "datei.txt";
  // Makes sure the query below really takes the long-path branch.
  ASSERT_GT(file.toString().size(), 260u);
  EXPECT_EQ(file.getFileType(), Path::kRegularFile);
  // The long form has to arrive with ".." resolved, and the two results show that it does: a
  // missing file and an existing directory one level up.
  EXPECT_EQ((Path(deep.string()) / "..\\fehlt.txt").getFileType(), Path::kMissing);
  EXPECT_EQ((Path(deep.string()) / "..").getFileType(), Path::kDirectory);

  // The relative path starts in dir_, so the current directory must point there before the query;
  // TearDown leaves it again.
  fs::current_path(dir_);
  const Path relativeFile = Path(relative) / "datei.txt";
  ASSERT_GT(relativeFile.toString().size(), 260u);
  EXPECT_EQ(relativeFile.getFileType(), Path::kRegularFile);

  // Not valid in the file-API code page: the conversion of the long form fails.
  const Path broken = Path(deep.string()) / "\xFF";
  // The code is that of the conversion, not the 610001053 of unreadable attributes, since toWide
  // fails before the system is asked.
  EXPECT_EQ(raised([&] { broken.getFileType(); }).getCode(), 610001001);
}

}  // namespace
}  // namespace ivra::util
