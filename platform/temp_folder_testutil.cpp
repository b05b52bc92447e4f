/*
 * Makes a uniquely named folder in the constructor and deletes it with its contents in the
 * destructor; path_ is all that links the two.
 */
#include "platform/temp_folder_testutil.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace ivra::testutil {

TempFolder::TempFolder(const std::string& prefix) {
  std::error_code fehler;
  std::filesystem::path basis = std::filesystem::temp_directory_path(fehler);
  if (fehler) basis = "/tmp";
  const std::string muster = (basis / (prefix + "_XXXXXX")).string();
  // mkdtemp writes the final name over the six X characters, so it needs a writable buffer that
  // ends in a null.
  std::vector<char> name(muster.begin(), muster.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    throw std::runtime_error("no temporary folder " + muster + ": " + std::strerror(errno));
  }
  path_ = name.data();
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failed deletion there instead of throwing it out of
  // the destructor.
  std::error_code fehler;
  std::filesystem::remove_all(path_, fehler);
}

}  // namespace ivra::testutil
