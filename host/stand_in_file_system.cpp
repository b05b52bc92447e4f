/*
 * Keeps files as entries of a map behind one mutex and answers a file-system object's calls from
 * it. The object stores just a path and looks it up anew on each call, so objects over the same
 * table see each other's changes at once.
 */
#include "host/stand_in_file_system.h"

namespace ivra::plugin2::host {
namespace {

constexpr int kGranted = 0;
constexpr int kDenied = -1;
// Tested as a bit: mode 6 (4 + 2) asks for writing, mode 4 does not.
constexpr int kWriteBit = 2;

}  // namespace

void FileTable::put(const std::string& path, const std::string& content, bool readOnly) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces an existing entry whole, a read-only one included.
  files_[path] = File{content, readOnly};
}

bool FileTable::exists(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return files_.count(path) != 0;
}

bool FileTable::isReadOnly(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = files_.find(path);
  return it != files_.end() && it->second.readOnly;
}

bool FileTable::read(const std::string& path, std::string& content) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = files_.find(path);
  if (it == files_.end()) return false;
  content = it->second.content;
  return true;
}

bool FileTable::create(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A missing path gets an empty, writable entry here and so passes the check below. An existing
  // writable file is emptied.
  File& file = files_[path];
  if (file.readOnly) return false;
  file.content.clear();
  return true;
}

bool FileTable::erase(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  return files_.erase(path) != 0;
}

int StandInFileSystemObject::access(int mode) {
  if (!files_.exists(path_)) return kDenied;
  if ((mode & kWriteBit) != 0 && files_.isReadOnly(path_)) return kDenied;
  return kGranted;
}

bool StandInFileSystemObject::create() { return files_.create(path_); }

int StandInFileSystemObject::remove(int /*flags*/) {
  return files_.erase(path_) ? kGranted : kDenied;
}

bool StandInFileSystemObject::readAll(std::string& content) { return files_.read(path_, content); }

}  // namespace ivra::plugin2::host
