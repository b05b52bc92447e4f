// Running a shell command from a test, as the end-to-end tests run the built tool: the
// command's standard output and its exit status. Callers redirect the error output in the
// command itself ("2>&1", "2>/dev/null") as the test needs. One call per command; any thread.
#pragma once

#include <string>

namespace ivra::tvx2::test {

struct Befehlsergebnis {
  // The exit status; -1 when the command could not be started or did not end normally.
  int exitStatus = -1;
  std::string ausgabe;
};

// The command is run by /bin/sh: callers quote the paths they put into it.
Befehlsergebnis fuehreBefehlAus(const std::string& befehl);

}  // namespace ivra::tvx2::test
