#include "host/print/document_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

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
// it names: a rename would replace the link).
bool zielErsetzbar(const std::string& pfad, std::string& fehler) {
  struct stat info;
  if (lstat(pfad.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    fehler = "Das Ziel " + pfad + " ist nicht pruefbar: " + systemFehler();
    return false;
  }
  if (S_ISREG(info.st_mode)) return true;
  fehler = "Das Ziel " + pfad + " ist " + dateiArt(info.st_mode) + " und wird nicht ersetzt";
  return false;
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
  if (!zielErsetzbar(pfad, fehler)) return false;
  std::vector<char> vorlage(pfad.begin(), pfad.end());
  const std::string endung = ".tmp-XXXXXX";
  vorlage.insert(vorlage.end(), endung.begin(), endung.end());
  vorlage.push_back('\0');
  const int fd = mkstemp(vorlage.data());
  if (fd < 0) {
    fehler = "Temporaere Datei fuer " + pfad + " nicht anlegbar: " + systemFehler();
    return false;
  }
  const std::string temporaer(vorlage.data());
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
  // The document is readable like any other file the user writes.
  if (ok && fchmod(fd, 0644) != 0) {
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
