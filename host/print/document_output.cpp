#include "host/print/document_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

namespace ivra::print2::host {

namespace {

std::string ohneSchlussStrich(std::string verzeichnis) {
  while (verzeichnis.size() > 1 && verzeichnis.back() == '/') verzeichnis.pop_back();
  if (verzeichnis == ".") verzeichnis.clear();
  return verzeichnis;
}

std::string systemFehler() { return std::strerror(errno); }

// The kind of a file that is not a regular file, as the refusal names it.
const char* dateiArt(mode_t modus) {
  if (S_ISDIR(modus)) return "ein Verzeichnis";
  if (S_ISLNK(modus)) return "eine symbolische Verknuepfung";
  if (S_ISFIFO(modus)) return "eine benannte Pipe (FIFO)";
  if (S_ISSOCK(modus)) return "ein Socket";
  if (S_ISCHR(modus) || S_ISBLK(modus)) return "eine Geraetedatei";
  return "keine regulaere Datei";
}

// True when nothing is at the path or a regular file (the link itself is looked at, not what
// it names: a rename would replace the link). rechte, when given, is set to the permission
// bits of the regular file, or to -1 when there is none.
bool zielErsetzbar(const std::string& pfad, std::string& fehler, int* rechte = nullptr) {
  if (rechte != nullptr) *rechte = -1;
  struct stat info;
  if (lstat(pfad.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    fehler = "Das Ziel " + pfad + " ist nicht pruefbar: " + systemFehler();
    return false;
  }
  if (S_ISREG(info.st_mode)) {
    if (rechte != nullptr) *rechte = static_cast<int>(info.st_mode & 07777);
    return true;
  }
  fehler = "Das Ziel " + pfad + " ist " + dateiArt(info.st_mode) + " und wird nicht ersetzt";
  return false;
}

// Creates a new file beside the path, named after it with ".tmp-" and six random letters, with
// the mode given (the process's umask applies, as to any file the user creates). The name is
// set; -1 and errno when no such file can be created.
int neueTemporaereDatei(const std::string& pfad, mode_t modus, std::string& name) {
  static const char kZeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 zufall(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      std::hash<std::thread::id>{}(std::this_thread::get_id()));
  std::uniform_int_distribution<std::size_t> wahl(0, sizeof kZeichen - 2);
  for (int versuch = 0; versuch < 100; ++versuch) {
    name = pfad + ".tmp-";
    for (int i = 0; i < 6; ++i) name += kZeichen[wahl(zufall)];
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modus);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool outputPath(const std::string& dateiname, const std::string& verzeichnis, std::string& pfad,
                std::string& fehler) {
  std::string name = dateiname;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  const std::string::size_type strich = name.rfind('/');
  const std::string datei = strich == std::string::npos ? name : name.substr(strich + 1);
  const std::string ordner =
      strich == std::string::npos ? std::string() : name.substr(0, strich == 0 ? 1 : strich);
  if (datei.empty() || datei == "." || datei == "..") {
    fehler = "Der Dateiname \"" + name + "\" nennt keine Datei";
    return false;
  }
  if (name.find('\0') != std::string::npos) {
    fehler = "Der Dateiname enthaelt ein Nullzeichen";
    return false;
  }
  if (ohneSchlussStrich(ordner) != ohneSchlussStrich(verzeichnis)) {
    fehler = "Der Dateiname \"" + name + "\" liegt nicht im Ausgabeverzeichnis \"" +
             verzeichnis + "\"";
    return false;
  }
  pfad = name;
  return true;
}

bool writeFileAtomically(const std::string& pfad, const std::string& inhalt, std::string& fehler,
                         const std::function<void(const std::string&)>& nachDemSchreiben) {
  int alteRechte = -1;
  if (!zielErsetzbar(pfad, fehler, &alteRechte)) return false;
  // A new document gets the mode of any file the user creates (0666 less the umask); one that
  // replaces a file keeps that file's mode, and until it has it, only the user may read it.
  std::string temporaer;
  const int fd = neueTemporaereDatei(pfad, alteRechte < 0 ? 0666 : 0600, temporaer);
  if (fd < 0) {
    fehler = "Temporaere Datei fuer " + pfad + " nicht anlegbar: " + systemFehler();
    return false;
  }
  std::size_t geschrieben = 0;
  bool ok = true;
  while (geschrieben < inhalt.size()) {
    const ssize_t n = write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fehler = "Schreiben von " + temporaer + " gescheitert: " + systemFehler();
      ok = false;
      break;
    }
    geschrieben += static_cast<std::size_t>(n);
  }
  if (ok && alteRechte >= 0 && fchmod(fd, static_cast<mode_t>(alteRechte)) != 0) {
    fehler = "Rechte von " + temporaer + " nicht setzbar: " + systemFehler();
    ok = false;
  }
  if (ok && fsync(fd) != 0) {
    fehler = "Schreiben von " + temporaer + " gescheitert: " + systemFehler();
    ok = false;
  }
  if (close(fd) != 0 && ok) {
    fehler = "Schliessen von " + temporaer + " gescheitert: " + systemFehler();
    ok = false;
  }
  if (ok && nachDemSchreiben) nachDemSchreiben(temporaer);
  if (ok && !zielErsetzbar(pfad, fehler)) ok = false;
  if (ok && std::rename(temporaer.c_str(), pfad.c_str()) != 0) {
    fehler = "Umbenennen von " + temporaer + " in " + pfad + " gescheitert: " + systemFehler();
    ok = false;
  }
  if (!ok) unlink(temporaer.c_str());
  return ok;
}

}  // namespace ivra::print2::host
