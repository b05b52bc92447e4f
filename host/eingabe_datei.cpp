#include "host/eingabe_datei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ivra::plugin2::host {
namespace {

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

bool leseDatei(const std::string& datei, std::string& inhalt, std::string& grund) {
  // The kind is judged before the open, so that no device is opened, and again on what was
  // opened, in case the name was replaced in between.
  struct stat vorher {};
  if (::stat(datei.c_str(), &vorher) != 0) {
    grund = std::strerror(errno);
    return false;
  }
  grund = artGrund(vorher.st_mode);
  if (!grund.empty()) return false;
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    grund = std::strerror(errno);
    return false;
  }
  const Deskriptor offen(fd);
  struct stat geoeffnet {};
  if (::fstat(fd, &geoeffnet) != 0) {
    grund = std::strerror(errno);
    return false;
  }
  grund = artGrund(geoeffnet.st_mode);
  if (!grund.empty()) return false;

  inhalt.clear();
  char puffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      grund = std::strerror(errno);
      return false;
    }
    inhalt.append(puffer, static_cast<std::size_t>(n));
  }
  return true;
}

std::string leseEingabeDatei(const std::string& datei) {
  std::string inhalt;
  std::string grund;
  if (!leseDatei(datei, inhalt, grund)) {
    throw std::runtime_error("die Datei " + datei + " kann nicht gelesen werden: " + grund);
  }
  return inhalt;
}

}  // namespace ivra::plugin2::host
