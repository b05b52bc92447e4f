#include "host/cli/eingabe_datei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ivra::plugin2::host::cli {
namespace {

[[noreturn]] void nichtLesbar(const std::string& datei, const std::string& grund) {
  throw std::runtime_error("die Datei " + datei + " kann nicht gelesen werden: " + grund);
}

// Why a file of this kind is not read; empty for a regular file or a FIFO.
std::string artGrund(mode_t art) {
  if (S_ISREG(art) || S_ISFIFO(art)) return "";
  if (S_ISDIR(art)) return std::strerror(EISDIR);
  return "weder eine regulaere Datei noch ein FIFO";
}

class Deskriptor {
 public:
  explicit Deskriptor(int fd) : fd_(fd) {}
  ~Deskriptor() { ::close(fd_); }
  Deskriptor(const Deskriptor&) = delete;
  Deskriptor& operator=(const Deskriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string leseEingabeDatei(const std::string& datei) {
  // The kind is judged before the open, so that no device is opened, and again on what was
  // opened, in case the name was replaced in between.
  struct stat vorher {};
  if (::stat(datei.c_str(), &vorher) != 0) nichtLesbar(datei, std::strerror(errno));
  std::string grund = artGrund(vorher.st_mode);
  if (!grund.empty()) nichtLesbar(datei, grund);
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) nichtLesbar(datei, std::strerror(errno));
  const Deskriptor offen(fd);
  struct stat geoeffnet {};
  if (::fstat(fd, &geoeffnet) != 0) nichtLesbar(datei, std::strerror(errno));
  grund = artGrund(geoeffnet.st_mode);
  if (!grund.empty()) nichtLesbar(datei, grund);

  std::string inhalt;
  char puffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      nichtLesbar(datei, std::strerror(errno));
    }
    inhalt.append(puffer, static_cast<std::size_t>(n));
  }
  return inhalt;
}

}  // namespace ivra::plugin2::host::cli
