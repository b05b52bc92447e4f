/*
 * Turns the platform layer's answers about directories and modules into Path values, and its
 * failure flags into IvraException where the caller must not go on with a wrong text.
 */
#include "util/system_paths.h"

#include "platform/files.h"
#include "util/ivra_exception.h"

namespace ivra::util {
namespace {

using exception::IvraException;

// Shared by both exceptions raised here, so callers can tell them apart only by the message.
constexpr int kResultNotAvailable = 610001014;

}  // namespace

Path getCurrentDirectory() {
  std::string directory;
  unsigned error = 0;
  if (!platform::currentDirectory(&directory, &error)) {
    throw IvraException(
        kResultNotAvailable,
        "Konnte das aktuelle Arbeitsverzeichnis nicht ermitteln, Systemfehlercode " +
            std::to_string(error));
  }
  return Path(directory);
}

Path getTempDirectory() { return Path(platform::temporaryDirectory()); }

Path getModuleFileName(const void* address) { return Path(platform::moduleFileName(address)); }

Path getExecutableFileName() { return Path(platform::executableFileName()); }

// An address outside any module gives an empty path, whose directory is empty again.
Path getModuleDirectory(const void* address) { return getModuleFileName(address).getDirectory(); }

std::string getLibraryFileName(const std::string& name) { return name + ".dll"; }

std::string toMultiByte(const char16_t* wideText) {
  if (wideText == nullptr) return std::string();
  bool substituted = false;
  std::string text = platform::utf16ToFileApiText(wideText, &substituted);
  // A substituted character would make the text name a different file, so the converted text is
  // dropped and the call raises.
  if (substituted) {
    throw IvraException(kResultNotAvailable,
                        "Unicode-Pfad enthaelt Zeichen, die in der FileAPI-Codepage nicht "
                        "vorhanden sind");
  }
  return text;
}

}  // namespace ivra::util
