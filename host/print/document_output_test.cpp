#include "host/print/document_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/print/print_engine_testutil.h"

namespace ivra::print2::host {
namespace {

TEST(OutputPath, AcceptsOnlyFilesDirectlyInTheDirectory) {
  struct Fall {
    const char* name;
    const char* verzeichnis;
    bool ok;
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
  ASSERT_TRUE(writeFileAtomically(ziel, std::string("neu\0mit Null", 12), fehler)) << fehler;
  EXPECT_EQ(lies(ziel), std::string("neu\0mit Null", 12));
  std::size_t dateien = 0;
  for (const auto& e : std::filesystem::directory_iterator(ordner.path())) {
    (void)e;
    ++dateien;
  }
  EXPECT_EQ(dateien, 1u);
}

TEST(WriteFileAtomically, FailureLeavesNothingBehind) {
  testing::TempDir ordner;
  std::string fehler;
  EXPECT_FALSE(writeFileAtomically(ordner.path() + "/fehlt/d.pdf", "x", fehler));
  EXPECT_FALSE(fehler.empty());
  // A directory in the way of the rename: the temporary file is removed again.
  std::filesystem::create_directories(ordner.path() + "/im_weg/voll");
  fehler.clear();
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

}  // namespace
}  // namespace ivra::print2::host
