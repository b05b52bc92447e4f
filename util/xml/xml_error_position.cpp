/*
 * Walks the input one UTF-8 sequence at a time, keeping line and column in step, and stops at the
 * first sequence for which utf8Folge returns 0. The correction runs this walk only for messages
 * with the decoder's ending, and it takes the found place only when that is not before the
 * reported one.
 */
#include "util/xml/xml_error_position.h"

#include "util/utf8_folge.h"

namespace ivra::util::xml {
namespace {

// Equal positions count as before, too.
bool before(const SourcePosition& a, const SourcePosition& b) {
  return a.line < b.line || (a.line == b.line && a.column <= b.column);
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool findInvalidUtf8(const char* data, std::size_t length, SourcePosition& position) {
  // Unsigned, because a signed char would never compare equal to 0xEF.
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  std::size_t i = 0;
  if (length >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) i = 3;
  SourcePosition here{1, 1};
  bool afterCr = false;
  while (i < length) {
    const unsigned char b = p[i];
    if (b == '\n' || b == '\r') {
      if (!(b == '\n' && afterCr)) {
        ++here.line;
        here.column = 1;
      }
      afterCr = b == '\r';
      ++i;
      continue;
    }
    afterCr = false;
    std::size_t kaputt = 0;
    const std::size_t n = b < 0x80 ? 1 : utf8Folge(p, length, i, kaputt);
    if (n == 0) {
      position = here;
      return true;
    }
    here.column += n == 4 ? 2 : 1;
    i += n;
  }
  return false;
}

void correctUtf8ErrorPosition(const char* data, std::size_t length, const std::string& message,
                              SourcePosition& reported) {
  if (!endsWith(message, "byte sequence")) return;
  SourcePosition found{0, 0};
  if (findInvalidUtf8(data, length, found) && before(reported, found)) reported = found;
}

}  // namespace ivra::util::xml
