/*
 * Rewrites finding texts in one pass from left to right: each '$' is paired with the next one, and
 * the text between them is either a path, which gives way to the field's name, or is copied as it
 * was. The path check is strict, so that prose between two dollar signs passes through. The
 * functions share no state.
 */
#include "host/feld_referenzen.h"

namespace ivra::plugin2::host {
namespace {

// The cast matters where char is signed: the bytes of a UTF-8 umlaut, such as 0xC3 0xBC, would be
// negative there and fail the comparison with 0x20.
bool istNamenszeichen(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return b > 0x20 && b != 0x7f && c != '/' && c != '[' && c != ']' && c != '$';
}

// Whether the text is a path "/Step/Step[n]/...": every step a non-empty name, optionally
// followed by one index of digits.
bool istPfad(const std::string& text) {
  if (text.empty() || text[0] != '/') return false;
  std::size_t i = 0;
  while (i < text.size()) {
    // Each round starts on a '/', ensured by the check before the loop and then by the one at its
    // end. A trailing '/' therefore leads to an empty name and is refused.
    ++i;  // the '/'
    const std::size_t nameAnfang = i;
    while (i < text.size() && istNamenszeichen(text[i])) ++i;
    if (i == nameAnfang) return false;
    if (i < text.size() && text[i] == '[') {
      const std::size_t zifferAnfang = ++i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      if (i == zifferAnfang || i == text.size() || text[i] != ']') return false;
      ++i;
    }
    if (i < text.size() && text[i] != '/') return false;
  }
  return true;
}

bool endetMit(const std::string& text, const std::string& ende) {
  // The size comparison comes first, since the subtraction would wrap around for a text shorter
  // than the ending.
  return text.size() >= ende.size() &&
         text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

}  // namespace

std::string feldName(const std::string& pfad) {
  const std::size_t schnitt = pfad.rfind('/');
  std::string name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
  // The bracket is part of the ending, so "Kz86[11]" keeps its index.
  if (endetMit(name, "[1]")) name.resize(name.size() - 3);
  return name;
}

std::string feldBezeichnung(const std::string& name, const std::string& zeile) {
  return zeile.empty() ? name : name + " (Zeile " + zeile + ")";
}

std::string zeigeFeldReferenzen(const std::string& text, const std::string& eigenerPfad,
                                const std::string& eigeneZeile) {
  std::string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t anfang = text.find('$', i);
    if (anfang == std::string::npos) break;
    const std::size_t ende = text.find('$', anfang + 1);
    if (ende == std::string::npos) break;
    const std::string inhalt = text.substr(anfang + 1, ende - anfang - 1);
    if (!istPfad(inhalt)) {
      // The closing '$' may open the next reference.
      result.append(text, i, ende - i);
      // The scan still advances, because ende lies past i. In "$5 und $/A[1]/B[1]$" the first pair
      // holds "5 und ", and its second '$' then opens the path.
      i = ende;
      continue;
    }
    result.append(text, i, anfang - i);
    // The own path starts with '/', so a match ends on a step boundary.
    const bool eigenes =
        !eigenerPfad.empty() && eigenerPfad[0] == '/' && endetMit(inhalt, eigenerPfad);
    result += feldBezeichnung(feldName(inhalt), eigenes ? eigeneZeile : "");
    i = ende + 1;
  }
  // The rest includes a last '$' that has no partner.
  result.append(text, i, std::string::npos);
  return result;
}

}  // namespace ivra::plugin2::host
