// Standard output and error of ustva-check as a place that can fail: a closed stream must not
// be taken over by a file the tool opens, and a failed write (a full disk, a closed pipe or
// descriptor) must be noticed, not lost in the stream's buffer. No state of its own; the
// calling thread.
#pragma once

#include <iosfwd>
#include <string>

namespace ivra::plugin2::host::cli {

// Holds each of the descriptors 0, 1 and 2 the process was started without by /dev/null,
// opened for the other direction (standard input for writing, the outputs for reading), so
// that no file the tool opens gets the number and a write to a closed output still fails as
// on the closed descriptor. Called first thing in main.
void halteStandardkanaele();

// Flushes the stream and answers why a write to it failed: the system's reason (strerror)
// when errno tells it, else a general text; empty when every write so far went through.
std::string schreibfehler(std::ostream& out);

// The text of a failed write to standard output, before the reason.
inline constexpr char kAusgabefehler[] = "die Standardausgabe kann nicht geschrieben werden: ";

// Flushes out and answers whether every write to it went through; if not, says so in one line
// "ustva-check <befehl>: die Standardausgabe kann nicht geschrieben werden: <reason>" on err.
bool ausgabeGeschrieben(std::ostream& out, std::ostream& err, const std::string& befehl);

}  // namespace ivra::plugin2::host::cli
