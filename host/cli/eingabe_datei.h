// Reading the transfer document a command was given by name: the whole file as bytes, for
// the commands of ustva-check. No state; any thread.
#pragma once

#include <string>

namespace ivra::plugin2::host::cli {

// The content of the regular file or FIFO of that name; std::runtime_error "die Datei
// <datei> kann nicht gelesen werden: <reason>" for anything else (missing, a directory, a
// device or socket, no permission, a read error). Nothing but a regular file or a FIFO is
// opened.
std::string leseEingabeDatei(const std::string& datei);

}  // namespace ivra::plugin2::host::cli
