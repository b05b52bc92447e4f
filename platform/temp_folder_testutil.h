// TempFolder is a folder of one test of its own: made new and empty under the temporary
// directory (TMPDIR, else /tmp) with mkdtemp, so no other test and no other run on the same
// machine shares it, and removed with everything in it when the object goes. Every test that
// writes files writes them here.
// An object belongs to the test that made it; make one per test or per thread.
#pragma once

#include <string>

namespace ivra::testutil {

class TempFolder {
 public:
  // The prefix starts the folder's name, which mkdtemp ends with six random characters.
  // Throws std::runtime_error when no folder can be made.
  explicit TempFolder(const std::string& prefix = "ivra_test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, without a final separator.
  const std::string& path() const { return path_; }
  // A name inside the folder: path() + "/" + name.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace ivra::testutil
