/*
 * Maps host paths, error numbers and texts onto a POSIX system. The functions that take a path
 * first pass it through toSystemPath, which rejects forms without a counterpart, and then make
 * their system call; a failure goes through one errno table, except where a call gives an errno
 * value a meaning of its own. The lookups of directories and module names grow their buffers or
 * let the library allocate. The two converters translate between UTF-8 and UTF-16 by hand, one
 * strictly, the other with replacement.
 */
#include "platform/files.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace ivra::platform {
namespace {

struct ErrnoMapping {
  int errnoValue;
  unsigned systemError;
};

constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, kErrorFileNotFound},
    {ENOTDIR, kErrorPathNotFound},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {ENOMEM, 8},  // not enough memory
    {EINVAL, kErrorInvalidParameter},
    {ERANGE, kErrorInsufficientBuffer},
    // A name component too long for the file system cannot exist, as an invalid name.
    {ENAMETOOLONG, kErrorInvalidName},
    {EOVERFLOW, 534},  // arithmetic overflow
    {EIO, 1117},       // I/O device error
    {ELOOP, 1921},     // the name cannot be resolved
};

// An errno value missing from the table becomes the general failure, so a caller gets a non-zero
// number for every failure.
unsigned systemErrorOf(int errnoValue) {
  for (const ErrnoMapping& m : kErrnoMappings) {
    if (m.errnoValue == errnoValue) return m.systemError;
  }
  return kErrorGenFailure;
}

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Any function of this library; its address names the module this code is linked into.
void moduleAnchor() {}

}  // namespace

bool toSystemPath(const std::string& path, std::string* out, unsigned* error) {
  std::string rest = path;
  // The two longer prefixes also begin with two backslashes, so they must be tested before the
  // share form. After the long-path prefix is removed the remaining checks still apply: "\\?\C:\x"
  // ends as an invalid drive, and the bare prefix as an empty path.
  if (startsWith(rest, "\\\\?\\")) {
    rest.erase(0, 4);
    if (startsWith(rest, "UNC\\")) {
      *error = kErrorBadNetPath;
      return false;
    }
  } else if (startsWith(rest, "\\\\.\\")) {
    *error = kErrorInvalidName;  // device namespace: no devices are reachable by name here
    return false;
  } else if (startsWith(rest, "\\\\")) {
    *error = kErrorBadNetPath;
    return false;
  }
  if (rest.empty()) {
    *error = kErrorPathNotFound;
    return false;
  }
  if (rest.size() >= 2 && rest[1] == ':' && isAsciiLetter(rest[0])) {
    *error = kErrorInvalidDrive;
    return false;
  }
  // The system calls take the path as a C string and would stop at the NUL, acting on a shorter
  // path than the caller named.
  if (rest.find('\0') != std::string::npos) {
    *error = kErrorInvalidName;
    return false;
  }
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  *out = rest;
  return true;
}

FileAttributes queryFileAttributes(const std::string& path) {
  FileAttributes result{false, false, 0};
  std::string systemPath;
  if (!toSystemPath(path, &systemPath, &result.error)) return result;
  struct stat info {};
  // stat follows symbolic links, so a link to a directory counts as a directory and a dangling
  // link as not found.
  if (stat(systemPath.c_str(), &info) != 0) {
    result.error = systemErrorOf(errno);
    return result;
  }
  result.found = true;
  result.directory = S_ISDIR(info.st_mode);
  return result;
}

unsigned probeExistingFileForWriting(const std::string& path) {
  std::string systemPath;
  unsigned error = 0;
  if (!toSystemPath(path, &systemPath, &error)) return error;
  const int fd = open(systemPath.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return systemErrorOf(errno);
  unsigned result = 0;
  // LOCK_NB makes a held lock fail at once instead of waiting. flock locks are advisory: only
  // holders that use flock themselves are noticed. Closing the descriptor below releases the lock.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    result = errno == EWOULDBLOCK ? kErrorSharingViolation : systemErrorOf(errno);
  }
  close(fd);
  return result;
}

unsigned createNewFile(const std::string& path) {
  std::string systemPath;
  unsigned error = 0;
  if (!toSystemPath(path, &systemPath, &error)) return error;
  // O_EXCL makes the test for an existing name and the creation one step, so of two callers racing
  // for a name only one succeeds. The mode 0666 is still reduced by the umask.
  const int fd = open(systemPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  // EEXIST is not in the table and would otherwise come out as the general failure.
  if (fd < 0) return errno == EEXIST ? kErrorFileExists : systemErrorOf(errno);
  close(fd);
  return 0;
}

bool currentDirectory(std::string* directory, unsigned* error) {
  std::vector<char> buffer(PATH_MAX, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE only means that the buffer is too small, so the loop doubles it and asks again; other
    // errors end the search.
    if (errno != ERANGE) {
      *error = systemErrorOf(errno);
      return false;
    }
    buffer.assign(buffer.size() * 2, '\0');
  }
  *directory = buffer.data();
  return true;
}

std::string temporaryDirectory() {
  const char* fromEnvironment = getenv("TMPDIR");
  std::string directory =
      (fromEnvironment != nullptr && *fromEnvironment != '\0') ? fromEnvironment : "/tmp";
  // back() needs a non-empty text, which the choice above ensures by treating an empty TMPDIR like
  // a missing one.
  if (directory.back() != '/') directory += '/';
  return directory;
}

std::string moduleFileName(const void* address) {
  if (address == nullptr) address = reinterpret_cast<const void*>(&moduleAnchor);
  Dl_info info{};
  struct link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
      map == nullptr) {
    return std::string();
  }
  // The program itself has an empty name in the link map.
  if (map->l_name == nullptr || map->l_name[0] == '\0') return executableFileName();
  char* resolved = realpath(map->l_name, nullptr);
  // When the path cannot be resolved, the name the loader recorded is still returned, which may be
  // relative.
  if (resolved == nullptr) return std::string(map->l_name);
  std::string name(resolved);
  // realpath allocated this buffer with malloc, so it goes back through free, after the copy is
  // made.
  free(resolved);
  return name;
}

std::string executableFileName() {
  constexpr std::size_t kMaxBuffer = 5 * 1024 * 1024;
  std::vector<char> buffer(260);
  for (;;) {
    // readlink adds no terminating NUL and cuts a long name without an error. Only a count below
    // the buffer size therefore proves that the name is whole.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
    // Filled completely: the name may have been cut off.
    if (buffer.size() >= kMaxBuffer) return std::string();
    // The sizes run 260, 520, 1040 and so on; the limit is tested before doubling, so the last
    // size tried is 8519680 bytes.
    buffer.resize(buffer.size() * 2);
  }
}

bool fileApiTextToUtf16(const std::string& text, std::u16string* out, unsigned* error) {
  std::u16string result;
  // Enough for any input: sequences of one to three bytes give one unit, and four bytes give two.
  result.reserve(text.size());
  // char may be signed; without the cast a byte from 0x80 on would be sign-extended and match none
  // of the lead patterns.
  const auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned lead = byteAt(i);
    std::size_t length = 1;
    std::uint32_t cp = lead;
    std::uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      cp = lead & 0x1F;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      cp = lead & 0x0F;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      cp = lead & 0x07;
      minimum = 0x10000;
    } else if (lead >= 0x80) {
      *error = kErrorNoUnicodeTranslation;
      return false;
    }
    // Checked before the following bytes are read, so a sequence cut off by the end of the text is
    // refused, not read past.
    if (i + length > text.size()) {
      *error = kErrorNoUnicodeTranslation;
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned next = byteAt(i + k);
      if ((next & 0xC0) != 0x80) {
        *error = kErrorNoUnicodeTranslation;
        return false;
      }
      // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (next & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values
    // beyond 0x10FFFF are not valid in UTF-8 either.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      *error = kErrorNoUnicodeTranslation;
      return false;
    }
    if (cp >= 0x10000) {
      // The remaining 20 bits are split into two halves of ten: 0x1F600 becomes 0xF600 and then
      // D83D DE00.
      cp -= 0x10000;
      result += static_cast<char16_t>(0xD800 + (cp >> 10));
      result += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      result += static_cast<char16_t>(cp);
    }
    i += length;
  }
  *out = std::move(result);
  return true;
}

std::string utf16ToFileApiText(const char16_t* text, bool* substituted) {
  std::string result;
  *substituted = false;
  for (const char16_t* p = text; *p != 0; ++p) {
    std::uint32_t cp = *p;
    // *p is not the terminator here, so p[1] can be read; at worst it is the terminator, which is
    // no low surrogate.
    if (cp >= 0xD800 && cp <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(p[1]) - 0xDC00);
      ++p;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      *substituted = true;
      // Only the unpaired unit is replaced; the unit after it is looked at afresh in the next
      // round.
      result += '?';
      continue;
    }
    if (cp < 0x80) {
      result += static_cast<char>(cp);
    } else if (cp < 0x800) {
      result += static_cast<char>(0xC0 | (cp >> 6));
      result += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      // The lead byte carries the top four bits and the others six each: 0x20AC becomes E2 82 AC.
      result += static_cast<char>(0xE0 | (cp >> 12));
      result += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      result += static_cast<char>(0xF0 | (cp >> 18));
      result += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      result += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return result;
}

}  // namespace ivra::platform
