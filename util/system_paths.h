// The directories and module file names of the running process, asked of the operating
// system on every call (nothing is cached), and the conversion of UTF-16 paths into the
// file-API code page (UTF-8). Returned paths are Path values (backslash separators).
// All functions may be called from any thread; the current directory is process-wide state.
#pragma once

#include <string>

#include "util/path.h"

namespace ivra::util {

// The current directory. Raises IvraException 610001014 when it is not available.
Path getCurrentDirectory();

// The user's directory for temporary files, with its final backslash.
Path getTempDirectory();

// Full file name of the module (program or shared library) whose code or data holds the
// address; a null address stands for the module this library is linked into. The empty
// path when there is no such module or its name cannot be read.
Path getModuleFileName(const void* address = nullptr);

// Full file name of the process's program; the empty path when the system reports an error.
Path getExecutableFileName();

// getModuleFileName(address) without its last component.
Path getModuleDirectory(const void* address = nullptr);

// The name followed by ".dll".
std::string getLibraryFileName(const std::string& name);

// A null-terminated UTF-16 text in the file-API code page; a null pointer gives the empty
// text. Raises IvraException 610001014 for a text with a character that the code page cannot
// represent (an unpaired surrogate).
std::string toMultiByte(const char16_t* wideText);

}  // namespace ivra::util
