/*
 * Forwards file operations on the stored path to platform/ and turns its status, where 0 means
 * success, into 0 or -1 for access and remove and into true or false for create and readAll.
 */
#include "host/real_file_system_object.h"

#include "platform/file_access.h"
#include "platform/files.h"

namespace ivra::plugin2::host {

RealFileSystemObject::~RealFileSystemObject() = default;

int RealFileSystemObject::access(int mode) {
  return platform::testFileAccess(path_, mode) == 0 ? 0 : -1;
}

bool RealFileSystemObject::create() { return platform::createNewFile(path_) == 0; }

int RealFileSystemObject::remove(int /*flags*/) {
  return platform::removeFile(path_) == 0 ? 0 : -1;
}

bool RealFileSystemObject::readAll(std::string& content) {
  return platform::readWholeFile(path_, &content) == 0;
}

}  // namespace ivra::plugin2::host
