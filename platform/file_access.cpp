/*
 * Turns a host path into a system path, works on it with plain system calls and translates errno
 * into the host's error number. When the path has no system counterpart, each function returns the
 * error of toSystemPath at once and does not touch the file system. No state is kept between
 * calls.
 */
#include "platform/file_access.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/files.h"

namespace ivra::platform {
namespace {

unsigned fehler(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return kErrorFileNotFound;
    case ENOTDIR:
      return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    // On Linux a directory opens for reading without error and only read fails with EISDIR, so
    // readWholeFile reports a directory as access denied.
    case EISDIR:
      return kErrorAccessDenied;
    case ENAMETOOLONG:
      return kErrorInvalidName;
    default:
      return kErrorGenFailure;
  }
}

}  // namespace

unsigned testFileAccess(const std::string& path, int mode) {
  int how = 0;
  switch (mode) {
    case kAccessExists:
      how = F_OK;
      break;
    case kAccessWrite:
      how = W_OK;
      break;
    case kAccessRead:
      how = R_OK;
      break;
    case kAccessReadWrite:
      how = R_OK | W_OK;
      break;
    default:
      return kErrorInvalidParameter;
  }
  std::string systemPath;
  unsigned error = 0;
  if (!toSystemPath(path, &systemPath, &error)) return error;
  return access(systemPath.c_str(), how) == 0 ? 0 : fehler(errno);
}

unsigned removeFile(const std::string& path) {
  std::string systemPath;
  unsigned error = 0;
  if (!toSystemPath(path, &systemPath, &error)) return error;
  return unlink(systemPath.c_str()) == 0 ? 0 : fehler(errno);
}

unsigned readWholeFile(const std::string& path, std::string* content) {
  std::string systemPath;
  unsigned error = 0;
  if (!toSystemPath(path, &systemPath, &error)) return error;
  const int fd = open(systemPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fehler(errno);
  // Collected apart from *content, so a read that fails halfway leaves the caller's text as it
  // was.
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // errno is translated before close, which may overwrite it.
      const unsigned e = fehler(errno);
      close(fd);
      return e;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  *content = std::move(text);
  return 0;
}

}  // namespace ivra::platform
