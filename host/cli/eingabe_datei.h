// Reading the transfer document a command was given by name: the whole file as bytes, for
// the commands of ustva-check. No state; any thread.
#pragma once

#include <string>

namespace ivra::plugin2::host::cli {

// The file's content; std::runtime_error "die Datei <datei> kann nicht gelesen werden" when
// it cannot be opened.
std::string leseEingabeDatei(const std::string& datei);

}  // namespace ivra::plugin2::host::cli
