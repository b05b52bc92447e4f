#include "host/cli/json_text.h"

#include <cstdio>

namespace ivra::plugin2::host::cli {
namespace {

constexpr char kErsatzzeichen[] = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at position i of a non-ASCII byte, or 0 with
// the length of the ill-formed part to replace in kaputt (at least 1). The second byte's
// range depends on the first, which excludes overlong forms, surrogates and code points
// beyond U+10FFFF.
std::size_t sequenzLaenge(const std::string& text, std::size_t i, std::size_t& kaputt) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char erstes = byte(i);
  std::size_t laenge = 0;
  unsigned char von = 0x80;
  unsigned char bis = 0xBF;
  if (erstes >= 0xC2 && erstes <= 0xDF) {
    laenge = 2;
  } else if (erstes >= 0xE0 && erstes <= 0xEF) {
    laenge = 3;
    if (erstes == 0xE0) von = 0xA0;
    if (erstes == 0xED) bis = 0x9F;
  } else if (erstes >= 0xF0 && erstes <= 0xF4) {
    laenge = 4;
    if (erstes == 0xF0) von = 0x90;
    if (erstes == 0xF4) bis = 0x8F;
  }
  kaputt = 1;
  if (laenge == 0) return 0;
  for (std::size_t k = 1; k < laenge; ++k) {
    if (i + k >= text.size()) return 0;
    const unsigned char b = byte(i + k);
    if (b < von || b > bis) return 0;
    von = 0x80;
    bis = 0xBF;
    kaputt = k + 1;
  }
  return laenge;
}

}  // namespace

std::string jsonText(const std::string& text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      std::size_t kaputt = 1;
      const std::size_t laenge = sequenzLaenge(text, i, kaputt);
      if (laenge > 0) {
        out.append(text, i, laenge);
        i += laenge;
      } else {
        out += kErsatzzeichen;
        i += kaputt;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", byte);
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace ivra::plugin2::host::cli
