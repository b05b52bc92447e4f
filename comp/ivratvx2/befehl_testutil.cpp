/*
 * Runs a shell command through a pipe, reads its standard output until it ends, and only then
 * waits for the exit status, so long output cannot block the command.
 */
#include "comp/ivratvx2/befehl_testutil.h"

#include <sys/wait.h>

#include <cstdio>

namespace ivra::tvx2::test {

Befehlsergebnis fuehreBefehlAus(const std::string& befehl) {
  Befehlsergebnis ergebnis;
  FILE* pipe = popen(befehl.c_str(), "r");
  if (pipe == nullptr) return ergebnis;
  char puffer[4096];
  std::size_t n;
  while ((n = fread(puffer, 1, sizeof puffer, pipe)) > 0) ergebnis.ausgabe.append(puffer, n);
  const int status = pclose(pipe);
  ergebnis.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ergebnis;
}

}  // namespace ivra::tvx2::test
