// The file system as the utilities see it. Callers hand over paths in the form the host's
// paths take (backslash separators, long-path prefix "\\?\"); this layer turns them into the
// system's own paths and reports failures with the host's system error numbers (2 file not
// found, 3 path not found, 5 access denied, 15 invalid drive, 53 bad network path,
// 87 invalid parameter, 123 invalid name, ...), so the callers read the same everywhere.
// Texts of the file API are UTF-8. Every function asks the system on each call and caches
// nothing; all may be called from any thread.
#pragma once

#include <string>

namespace ivra::platform {

// Host system error numbers used by the file functions.
constexpr unsigned kErrorFileNotFound = 2;
constexpr unsigned kErrorPathNotFound = 3;
constexpr unsigned kErrorAccessDenied = 5;
constexpr unsigned kErrorInvalidDrive = 15;
constexpr unsigned kErrorGenFailure = 31;
constexpr unsigned kErrorBadNetPath = 53;
constexpr unsigned kErrorInvalidParameter = 87;
constexpr unsigned kErrorInsufficientBuffer = 122;
constexpr unsigned kErrorInvalidName = 123;
constexpr unsigned kErrorNoUnicodeTranslation = 1113;

// The attributes of a path: found, and if so whether it is a directory; otherwise the system
// error number. A drive-letter path ("C:\...") has no counterpart here and reports an invalid
// drive, a share path ("\\server\share") a bad network path.
struct FileAttributes {
  bool found;
  bool directory;
  unsigned error;
};
FileAttributes queryFileAttributes(const std::string& path);

// The system's own path of a host path (every backslash turned to "/"), or false with the
// system error number why it has none (drive letters, shares, devices, the empty path, NUL).
bool toSystemPath(const std::string& path, std::string* out, unsigned* error);

// System error numbers of the two probes below.
constexpr unsigned kErrorSharingViolation = 32;
constexpr unsigned kErrorFileExists = 80;

// Opens an existing file for reading and writing, never creating or truncating it, takes an
// exclusive lock that fails while another process holds one, and closes it again at once.
// 0, or the system error number (kErrorSharingViolation for a file locked elsewhere).
unsigned probeExistingFileForWriting(const std::string& path);

// Creates the file empty only when nothing of that name exists yet, and closes it.
// 0, or the system error number (kErrorFileExists when the name exists).
unsigned createNewFile(const std::string& path);

// The process's current directory (true), or false with the system error number.
// The text is the system's own path ("/home/user").
bool currentDirectory(std::string* directory, unsigned* error);

// The user's directory for temporary files with its final separator: TMPDIR, else "/tmp/".
std::string temporaryDirectory();

// Full file name of the module (program or shared library) whose code or data holds the
// address; a null address stands for the module this code is linked into. Empty when the
// address lies in no module or the name cannot be read.
std::string moduleFileName(const void* address);

// Full file name of the process's program; empty when the system reports an error.
std::string executableFileName();

// Converts a text of the file-API code page (UTF-8) to UTF-16. Returns false with
// kErrorNoUnicodeTranslation for a text that is not valid UTF-8.
bool fileApiTextToUtf16(const std::string& text, std::u16string* out, unsigned* error);

// Converts a null-terminated UTF-16 text to the file-API code page. Every code point has a
// UTF-8 form, so only a code unit without a counterpart (an unpaired surrogate) is a problem:
// it is replaced by "?" and *substituted is set.
std::string utf16ToFileApiText(const char16_t* text, bool* substituted);

}  // namespace ivra::platform
