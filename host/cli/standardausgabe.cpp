/*
 * Keeps descriptors 0 to 2 occupied and turns stream failures into a message and a yes or no.
 */
#include "host/cli/standardausgabe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

namespace ivra::plugin2::host::cli {

void halteStandardkanaele() {
  for (int kanal = 0; kanal <= 2; ++kanal) {
    // F_GETFD merely probes the descriptor; EBADF means it is closed.
    if (fcntl(kanal, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower ones are open by now, so the lowest free number is this one.
    const int neu = open("/dev/null", kanal == 0 ? O_WRONLY : O_RDONLY);
    // Usually open returns kanal itself and nothing is left to do; a higher number is moved down
    // and its duplicate closed.
    if (neu > kanal) {
      dup2(neu, kanal);
      close(neu);
    }
  }
}

std::string schreibfehler(std::ostream& out) {
  if (out.good()) out.flush();
  if (out.good()) return "";
  const int fehler = errno;
  return fehler != 0 ? std::strerror(fehler) : "write error";
}

bool ausgabeGeschrieben(std::ostream& out, std::ostream& err, const std::string& befehl) {
  const std::string fehler = schreibfehler(out);
  if (fehler.empty()) return true;
  err << "ustva-check " << befehl << ": " << kAusgabefehler << fehler << "\n";
  return false;
}

}  // namespace ivra::plugin2::host::cli
