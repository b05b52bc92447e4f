// Reading a whole file the stand-in was given by name (a transfer document, the definition
// data): its bytes, from a regular file or a FIFO only. No state; any thread.
#pragma once

#include <string>

#include "platform/visibility.h"

namespace ivra::plugin2::host {

// The content of the regular file or FIFO of that name (true), or false with the reason in
// grund: the system's text (missing, a directory, no permission, a read error) or that it is
// neither a regular file nor a FIFO (a device, a socket). Nothing else is opened.
IVRA_EXPORT bool leseDatei(const std::string& datei, std::string& inhalt, std::string& grund);

// The same for the commands of ustva-check: the content, or std::runtime_error "die Datei
// <datei> kann nicht gelesen werden: <reason>".
IVRA_EXPORT std::string leseEingabeDatei(const std::string& datei);

}  // namespace ivra::plugin2::host
