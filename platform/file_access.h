// The file operations of the host's file-system object: access test, removal and reading of a
// whole file, on host paths (as toSystemPath takes them). Failures are host system error
// numbers, as in files.h. Every call asks the system anew; safe from any thread.
#pragma once

#include <string>

namespace ivra::platform {

// Access modes of testFileAccess, as the host numbers them.
constexpr int kAccessExists = 0;
constexpr int kAccessWrite = 2;
constexpr int kAccessRead = 4;
constexpr int kAccessReadWrite = 6;

// 0 when the file exists and grants the mode, otherwise the system error number
// (kErrorInvalidParameter for a mode not listed above).
unsigned testFileAccess(const std::string& path, int mode);

// Removes the file; 0 or the system error number.
unsigned removeFile(const std::string& path);

// The whole content of the file; 0 or the system error number (content untouched then).
unsigned readWholeFile(const std::string& path, std::string* content);

}  // namespace ivra::platform
