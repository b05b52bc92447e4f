/*
 * Exercises the two steps that bring a document to disk: turning a file name into an accepted
 * path, and putting the bytes there through a temporary file. Path checks run over a table of
 * names without touching the file system. The write tests work in a temporary directory and look
 * at the target's content, mode and kind as well as at the directory's entries, since a forgotten
 * temporary file would show up there. Small helpers describe a path without following links, list
 * a directory in sorted order and set the umask for one scope.
 */
#include "host/print/document_output.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "host/print/print_engine_testutil.h"

namespace ivra::print2::host {
namespace {

// The folder part is compared as text after trailing slashes are dropped and "." is taken as
// empty; nothing is normalised. So "out/" matches "out", but "out/../usta.pdf" has the folder part
// "out/.." and is refused.
TEST(OutputPath, AcceptsOnlyFilesDirectlyInTheDirectory) {
  struct Fall {
    const char* name;
    const char* verzeichnis;
    bool ok;
    // The expected path, with forward slashes; refused names leave it empty and it is not
    // compared.
    const char* pfad;
  };
  const Fall faelle[] = {
      {"out\\usta.pdf", "out", true, "out/usta.pdf"},
      {"out/usta_T42.pdf", "out/", true, "out/usta_T42.pdf"},
      {"/tmp/x/usta.pdf", "/tmp/x", true, "/tmp/x/usta.pdf"},
      {"usta.pdf", "", true, "usta.pdf"},
      {"usta.pdf", ".", true, "usta.pdf"},
      {"/usta.pdf", "/", true, "/usta.pdf"},
      // A ticket that brings separators of its own leaves the directory.
      {"out\\usta_..\\..\\etc.pdf", "out", false, ""},
      {"out/usta_a/b.pdf", "out", false, ""},
      {"out/../usta.pdf", "out", false, ""},
      {"anders/usta.pdf", "out", false, ""},
      {"usta.pdf", "out", false, ""},
      {"out/", "out", false, ""},
      {"out/..", "out", false, ""},
      {"", "", false, ""},
  };
  for (const Fall& fall : faelle) {
    // A marker value, to show that a refusal leaves the caller's path unchanged.
    std::string pfad = "unberuehrt";
    std::string fehler;
    EXPECT_EQ(outputPath(fall.name, fall.verzeichnis, pfad, fehler), fall.ok)
        << fall.name << " in " << fall.verzeichnis;
    if (fall.ok) {
      EXPECT_EQ(pfad, fall.pfad) << fall.name;
    } else {
      EXPECT_EQ(pfad, "unberuehrt") << fall.name;
      EXPECT_FALSE(fehler.empty()) << fall.name;
    }
  }
}

// Returns the whole content as bytes; a file that cannot be opened gives an empty string.
std::string lies(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::ostringstream inhalt;
  inhalt << in.rdbuf();
  return inhalt.str();
}

TEST(WriteFileAtomically, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  testing::TempDir ordner;
  const std::string ziel = ordner.path() + "/d.pdf";
  { std::ofstream(ziel) << "alt"; }
  std::string fehler;
  // The length is given because the text holds a zero byte, at which a constructor without it
  // would stop: 3 + 1 + 8 = 12 bytes.
  ASSERT_TRUE(writeFileAtomically(ziel, std::string("neu\0mit Null", 12), fehler)) << fehler;
  EXPECT_EQ(lies(ziel), std::string("neu\0mit Null", 12));
  std::size_t dateien = 0;
  for (const auto& e : std::filesystem::directory_iterator(ordner.path())) {
    (void)e;
    ++dateien;
  }
  // Just the target is left; a temporary file beside it would make this 2.
  EXPECT_EQ(dateien, 1u);
}

// The process's umask for the time of a test, restored at its end.
class UmaskFuerDenTest {
 public:
  // umask returns the previous mask while setting the new one. The mask belongs to the whole
  // process, so files created by other threads in that time would be affected too.
  explicit UmaskFuerDenTest(mode_t maske) : vorher_(umask(maske)) {}
  ~UmaskFuerDenTest() { umask(vorher_); }

 private:
  mode_t vorher_;
};

mode_t rechte(const std::string& pfad) {
  struct stat info;
  // A failed stat gives 07777, a mode no case expects, so a missing file fails the comparison.
  if (stat(pfad.c_str(), &info) != 0) return 07777;
  return info.st_mode & 07777;
}

// A new file gets 0666 less the mask: under 027 that is 0640. A replaced file must keep its mode
// whatever the mask, as with 0640 under 077. The 0444 case works because rename needs write
// permission on the directory, not on the old file.
TEST(WriteFileAtomically, ANewDocumentFollowsTheUmaskAReplacedFileKeepsItsMode) {
  testing::TempDir ordner;
  struct Fall {
    const char* name;
    mode_t umask;
    int vorhanden;  // mode of the file already there; -1: none
    mode_t erwartet;
  };
  const Fall faelle[] = {
      {"neu_077", 077, -1, 0600},
      {"neu_022", 022, -1, 0644},
      {"neu_027", 027, -1, 0640},
      {"neu_000", 000, -1, 0666},
      {"ersetzt_0600_unter_022", 022, 0600, 0600},
      {"ersetzt_0640_unter_077", 077, 0640, 0640},
      {"ersetzt_0444_unter_022", 022, 0444, 0444},
  };
  for (const Fall& fall : faelle) {
    const std::string ziel = ordner.path() + "/" + fall.name + ".pdf";
    if (fall.vorhanden >= 0) {
      { std::ofstream(ziel) << "alt"; }
      // Set with chmod, since the mode the stream gives a new file depends on the umask in force.
      ASSERT_EQ(chmod(ziel.c_str(), static_cast<mode_t>(fall.vorhanden)), 0) << fall.name;
    }
    std::string fehler;
    {
      // The inner block limits the mask to the write itself, so the checks and the next case run
      // under the old one.
      UmaskFuerDenTest maske(fall.umask);
      ASSERT_TRUE(writeFileAtomically(ziel, "%PDF-neu", fehler)) << fall.name << ": " << fehler;
    }
    EXPECT_EQ(lies(ziel), "%PDF-neu") << fall.name;
    EXPECT_EQ(rechte(ziel), fall.erwartet) << fall.name << ": mode " << std::oct << rechte(ziel);
  }
}

TEST(WriteFileAtomically, FailureLeavesNothingBehind) {
  testing::TempDir ordner;
  std::string fehler;
  // The missing folder makes lstat report ENOENT, which counts as a free target; the failure comes
  // from creating the temporary file.
  EXPECT_FALSE(writeFileAtomically(ordner.path() + "/fehlt/d.pdf", "x", fehler));
  EXPECT_FALSE(fehler.empty());
  // A directory in the way of the rename: the temporary file is removed again.
  std::filesystem::create_directories(ordner.path() + "/im_weg/voll");
  // Cleared so that the next check cannot pass on the message of the first failure.
  fehler.clear();
  // The first look at the target already refuses a directory, so the call ends before a temporary
  // file is created.
  EXPECT_FALSE(writeFileAtomically(ordner.path() + "/im_weg", "x", fehler));
  EXPECT_FALSE(fehler.empty());
  std::size_t dateien = 0;
  for (const auto& e : std::filesystem::directory_iterator(ordner.path())) {
    (void)e;
    ++dateien;
  }
  EXPECT_EQ(dateien, 1u);
  EXPECT_TRUE(std::filesystem::is_directory(ordner.path() + "/im_weg/voll"));
}

// Sorted, because a directory iterator gives its entries in no fixed order and the lists are
// compared whole.
std::vector<std::string> eintraege(const std::string& ordner) {
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(ordner)) {
    namen.push_back(e.path().filename().string());
  }
  std::sort(namen.begin(), namen.end());
  return namen;
}

// What lstat sees at the path: its kind and, for a link, where it points.
std::string art(const std::string& pfad) {
  namespace fs = std::filesystem;
  // symlink_status looks at the link itself, so a link to nothing is still reported as a link.
  const fs::file_status s = fs::symlink_status(pfad);
  switch (s.type()) {
    case fs::file_type::regular:
      // The content is part of the answer, so a comparison notices an overwritten file as well as
      // a changed kind.
      return "Datei " + lies(pfad);
    case fs::file_type::directory:
      return "Verzeichnis";
    case fs::file_type::fifo:
      return "FIFO";
    case fs::file_type::socket:
      return "Socket";
    case fs::file_type::symlink:
      return "Verknuepfung auf " + fs::read_symlink(pfad).string();
    default:
      return "anderes";
  }
}

// Binds a Unix socket at the path; -1 when the path is too long for one.
int socketAn(const std::string& pfad) {
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  // A path as long as the array is refused too, as the copy below includes the terminating zero.
  if (pfad.size() >= sizeof adresse.sun_path) return -1;
  std::memcpy(adresse.sun_path, pfad.c_str(), pfad.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0) {
    close(fd);
    return -1;
  }
  // The caller closes the descriptor; the socket's entry in the directory stays after that.
  return fd;
}

// Each unsuitable target must be refused with a message naming both path and kind, and must look
// the same afterwards. The links cover a file, a directory and a missing name, as the refusal must
// not depend on what a link points to.
TEST(WriteFileAtomically, ReplacesOnlyARegularFile) {
  testing::TempDir ordner;
  const std::string p = ordner.path();
  { std::ofstream(p + "/datei") << "Datei bleibt"; }
  ASSERT_EQ(mkfifo((p + "/fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(p + "/verzeichnis");
  std::filesystem::create_symlink("datei", p + "/link");
  std::filesystem::create_symlink("fehlt", p + "/link_ins_leere");
  std::filesystem::create_directory_symlink("verzeichnis", p + "/link_verzeichnis");
  const int sock = socketAn(p + "/sock");
  struct Fall {
    const char* name;
    const char* art;
    const char* grund;
  };
  std::vector<Fall> faelle = {
      {"fifo", "FIFO", "eine benannte Pipe (FIFO)"},
      {"verzeichnis", "Verzeichnis", "ein Verzeichnis"},
      {"link", "Verknuepfung auf datei", "eine symbolische Verknuepfung"},
      {"link_ins_leere", "Verknuepfung auf fehlt", "eine symbolische Verknuepfung"},
      {"link_verzeichnis", "Verknuepfung auf verzeichnis", "eine symbolische Verknuepfung"},
  };
  // The socket case is left out where no socket could be bound, for example because the temporary
  // path is too long.
  if (sock >= 0) faelle.push_back({"sock", "Socket", "ein Socket"});
  // Taken after all targets exist, so any later difference comes from the writes.
  const std::vector<std::string> vorher = eintraege(p);
  for (const Fall& fall : faelle) {
    const std::string ziel = p + "/" + fall.name;
    std::string fehler;
    EXPECT_FALSE(writeFileAtomically(ziel, "%PDF-neu", fehler)) << fall.name;
    EXPECT_NE(fehler.find(ziel), std::string::npos) << fall.name << ": " << fehler;
    EXPECT_NE(fehler.find(fall.grund), std::string::npos) << fall.name << ": " << fehler;
    EXPECT_EQ(art(ziel), fall.art) << fall.name;
  }
  EXPECT_EQ(eintraege(p), vorher) << "no temporary file is left";
  // The first word comes from art, the rest is the content: the file behind the link was not
  // written through it.
  EXPECT_EQ(art(p + "/datei"), "Datei Datei bleibt");
  EXPECT_TRUE(std::filesystem::is_empty(p + "/verzeichnis"));
  if (sock >= 0) close(sock);

  std::string fehler;
  // The counterpart in the same directory: a regular file is replaced, so the refusals above are
  // due to the kind of target.
  EXPECT_TRUE(writeFileAtomically(p + "/datei", "neu", fehler)) << fehler;
  EXPECT_EQ(art(p + "/datei"), "Datei neu");
}

// The path is free at the first look, so writing starts. The callback then creates something there
// once the temporary file is complete, and the second look before the rename must refuse it.
TEST(WriteFileAtomically, ATargetThatChangesKindWhileWritingIsNotReplaced) {
  testing::TempDir ordner;
  const std::string p = ordner.path();
  struct Fall {
    const char* name;
    std::function<void(const std::string&)> anlegen;
    const char* art;
  };
  const Fall faelle[] = {
      {"fifo", [](const std::string& z) { ASSERT_EQ(mkfifo(z.c_str(), 0600), 0); }, "FIFO"},
      {"verzeichnis", [](const std::string& z) { std::filesystem::create_directory(z); },
       "Verzeichnis"},
      {"link", [](const std::string& z) { std::filesystem::create_symlink("anderswo", z); },
       "Verknuepfung auf anderswo"},
  };
  for (const Fall& fall : faelle) {
    const std::string ziel = p + "/" + fall.name;
    std::string temporaer;
    std::string fehler;
    EXPECT_FALSE(writeFileAtomically(ziel, "%PDF-neu", fehler, [&](const std::string& t) {
      temporaer = t;
      // At this moment the temporary file must already hold the full content.
      EXPECT_EQ(art(t), "Datei %PDF-neu") << fall.name;
      fall.anlegen(ziel);
    })) << fall.name;
    EXPECT_FALSE(temporaer.empty()) << fall.name;
    EXPECT_NE(fehler.find(ziel), std::string::npos) << fall.name << ": " << fehler;
    EXPECT_EQ(art(ziel), fall.art) << fall.name;
    // Checked without following links, so that even a dangling link under that name would count as
    // left over.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporaer)))
        << fall.name << ": the temporary file is removed";
  }
  // Only the three planted targets remain, in the sorted order eintraege returns.
  EXPECT_EQ(eintraege(p), (std::vector<std::string>{"fifo", "link", "verzeichnis"}));
}

}  // namespace
}  // namespace ivra::print2::host
