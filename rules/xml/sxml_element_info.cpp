/*
 * Works on the paths of the element table by plain string scanning and keeps no state between
 * calls. A namespace URI may hold "/" itself, so the functions on XPaths take a step's end from
 * its closing brace, while sxmlEbene counts slashes and suits plain paths.
 */
#include "rules/xml/sxml_element_info.h"

#include <algorithm>
#include <cctype>

namespace zelvarrules_52_0 {

namespace {

const std::string kSequenzAnfang = "}:[Sequenz";

// Length of a sequence step starting at pos ("/{" + anything but "}" + "}:[Sequenz" +
// digits + "]"), 0 when none starts there.
std::size_t sequenzSchrittLaenge(const std::string& xpath, std::size_t pos) {
  if (xpath.compare(pos, 2, "/{") != 0) return 0;
  const std::size_t zu = xpath.find('}', pos + 2);
  // The first closing brace ends the URI, so the group name has to follow right there.
  if (zu == std::string::npos || xpath.compare(zu, kSequenzAnfang.size(), kSequenzAnfang) != 0) {
    return 0;
  }
  std::size_t i = zu + kSequenzAnfang.size();
  while (i < xpath.size() && std::isdigit(static_cast<unsigned char>(xpath[i]))) ++i;
  if (i >= xpath.size() || xpath[i] != ']') return 0;
  // "/{}:[Sequenz12]" gives 15: the brace is at 2, the digits start at 12, the bracket is at 14.
  return i + 1 - pos;
}

}  // namespace

int sxmlEbene(const std::string& pfad) {
  return static_cast<int>(std::count(pfad.begin(), pfad.end(), '/')) - 1;
}

std::string sxmlOhneSequenzSchritte(const std::string& xpath) {
  std::string ergebnis;
  std::size_t pos = 0;
  while (pos < xpath.size()) {
    const std::size_t laenge = sequenzSchrittLaenge(xpath, pos);
    if (laenge > 0) {
      pos += laenge;
    } else {
      ergebnis += xpath[pos++];
    }
  }
  return ergebnis;
}

std::string sxmlAnzeigeForm(const std::string& xpath) {
  std::string ergebnis = xpath;
  std::size_t pos = 0;
  while ((pos = ergebnis.find('{', pos)) != std::string::npos) {
    const std::size_t ende = ergebnis.find("}:", pos);
    if (ende == std::string::npos) break;
    // Leaves pos on the local name, so the search goes on behind the removed part.
    ergebnis.erase(pos, ende + 2 - pos);
  }
  return ergebnis;
}

std::vector<std::string> sxmlVorfahrenPfade(const std::string& xpath) {
  std::vector<std::string> pfade;
  std::size_t pos = 0;
  while (true) {
    const std::size_t zu = xpath.find('}', pos);
    if (zu == std::string::npos) break;
    const std::size_t ende = xpath.find('/', zu);
    // Without a further slash this is the last step, which is no ancestor.
    if (ende == std::string::npos) break;
    pfade.push_back(xpath.substr(0, ende));
    pos = ende + 1;
  }
  return pfade;
}

}  // namespace zelvarrules_52_0
