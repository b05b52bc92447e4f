/*
 * Builds the quoted JSON literal in one pass over the bytes: ASCII goes through the escape switch,
 * while anything from 0x80 up is measured by util::utf8Folge and either copied as a whole sequence
 * or replaced.
 */
#include "host/cli/json_text.h"

#include <cstdio>

#include "util/utf8_folge.h"

namespace ivra::plugin2::host::cli {
namespace {

constexpr char kErsatzzeichen[] = "\xEF\xBF\xBD";

}  // namespace

std::string jsonText(std::string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      // Starts at 1 so that the loop still advances if the call leaves it untouched.
      std::size_t kaputt = 1;
      const std::size_t laenge = util::utf8Folge(
          reinterpret_cast<const unsigned char*>(text.data()), text.size(), i, kaputt);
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
