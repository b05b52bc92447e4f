#include "host/cli/eingabe_datei.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ivra::plugin2::host::cli {

std::string leseEingabeDatei(const std::string& datei) {
  std::ifstream f(datei, std::ios::binary);
  if (!f) throw std::runtime_error("die Datei " + datei + " kann nicht gelesen werden");
  std::ostringstream text;
  text << f.rdbuf();
  return text.str();
}

}  // namespace ivra::plugin2::host::cli
