#include "util/xml/xml_error_position.h"

namespace ivra::util::xml {
namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed sequence at p (at most n bytes left), or 0: no overlong forms,
// no surrogates, nothing beyond U+10FFFF, as the parser's decoder takes it.
std::size_t sequenceLength(const unsigned char* p, std::size_t n) {
  const unsigned char b = p[0];
  if (b < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (n < length || p[1] < low || p[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(p[i])) return 0;
  }
  return length;
}

bool before(const SourcePosition& a, const SourcePosition& b) {
  return a.line < b.line || (a.line == b.line && a.column <= b.column);
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool findInvalidUtf8(const char* data, std::size_t length, SourcePosition& position) {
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
    const std::size_t n = sequenceLength(p + i, length - i);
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
