/*
 * Decodes, counts, cuts and writes UTF-8 text by code points. readUtf8Sequence checks only the bit
 * pattern of a sequence, and decodeUtf8CodePoint adds the rules on permitted values; counting and
 * cutting build on the latter. Positions are byte offsets that the decoder moves forward, and both
 * loops stop at the first invalid sequence.
 */
#include "rules/format/utf8_text.h"

#include <limits>
#include <sstream>

namespace zelvarrules_52_0 {

namespace {

// The count of leading one bits gives the sequence length: 0xC3 is 1100 0011, so 2. A single one
// bit marks a continuation byte.
int fuehrendeEinsen(unsigned char byte) {
  int n = 0;
  while (n < 8 && (byte & (0x80u >> n)) != 0) ++n;
  return n;
}

int kuerzesteLaenge(std::uint32_t codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

}  // namespace

// On failure the position depends on the cause: -1 when it was outside the text, one byte further
// for a wrong lead or continuation byte, and unchanged when the text ends inside the sequence. A
// caller must therefore stop on an invalid result and not simply loop on.
Utf8Sequenz readUtf8Sequence(const std::string& text, std::ptrdiff_t& position) {
  if (position < 0 || static_cast<std::size_t>(position) >= text.size()) {
    position = -1;
    return {false, 0, 0};
  }
  const std::size_t start = static_cast<std::size_t>(position);
  const unsigned char lead = static_cast<unsigned char>(text[start]);
  const int einsen = fuehrendeEinsen(lead);
  if (einsen == 0) {
    ++position;
    return {true, lead, 1};
  }
  if (einsen == 1 || einsen > 4) {
    ++position;
    return {false, 0, 0};
  }
  if (start + static_cast<std::size_t>(einsen) > text.size()) return {false, 0, 0};
  // The mask drops the length bits and the zero after them. For C3 A4 it is 0x1F, which leaves 3;
  // the loop then yields (3 << 6) | 0x24 = 0xE4.
  std::uint32_t codePoint = lead & (0xFFu >> (einsen + 1));
  for (int i = 1; i < einsen; ++i) {
    const unsigned char folge = static_cast<unsigned char>(text[start + i]);
    if ((folge & 0xC0u) != 0x80u) {
      ++position;
      return {false, 0, 0};
    }
    codePoint = (codePoint << 6) | (folge & 0x3Fu);
  }
  position += einsen;
  return {true, codePoint, einsen};
}

Utf8Sequenz decodeUtf8CodePoint(const std::string& text, std::ptrdiff_t& position) {
  Utf8Sequenz s = readUtf8Sequence(text, position);
  // Rejects overlong forms, surrogates and values above the Unicode range. C0 AF decodes to 0x2F
  // in two bytes where one is enough, so it is invalid; the position has already moved past it.
  if (s.gueltig && (s.laenge != kuerzesteLaenge(s.codePoint) ||
                    (s.codePoint >= 0xD800 && s.codePoint <= 0xDFFF) || s.codePoint > 0x10FFFF)) {
    s.gueltig = false;
  }
  return s;
}

// One invalid sequence makes the whole result the byte count, whatever was counted before: the
// bytes 61 FF 62 give 3.
std::size_t utf8Length(const std::string& text) {
  std::size_t anzahl = 0;
  std::ptrdiff_t position = 0;
  while (static_cast<std::size_t>(position) < text.size()) {
    // Most values are plain ASCII: a byte below 0x80 is a code point of its own.
    if (static_cast<unsigned char>(text[static_cast<std::size_t>(position)]) < 0x80u) {
      ++position;
    } else if (!decodeUtf8CodePoint(text, position).gueltig) {
      return text.size();
    }
    ++anzahl;
  }
  return anzahl;
}

std::string utf8Substring(const std::string& text, std::size_t start, std::size_t count) {
  // Saturates instead of wrapping around, so a very large count means up to the end of the text.
  const std::size_t ende = count > std::numeric_limits<std::size_t>::max() - start
                               ? std::numeric_limits<std::size_t>::max()
                               : start + count;
  std::ostringstream aus;
  std::ptrdiff_t position = 0;
  for (std::size_t i = 0; i < ende && static_cast<std::size_t>(position) < text.size(); ++i) {
    const std::ptrdiff_t vorher = position;
    const Utf8Sequenz s = decodeUtf8CodePoint(text, position);
    // Code points before start are decoded too, so an invalid sequence there also ends the result,
    // which is then U+FFFD alone.
    if (!s.gueltig) {
      appendUtf8(aus, 0xFFFD);
      break;
    }
    if (i >= start) aus.write(text.data() + vorher, s.laenge);
  }
  return aus.str();
}

// Splits the value into groups of six bits from the right: 0xE4 becomes C3 A4. Surrogates are not
// filtered out, so the caller must pass a valid code point.
void appendUtf8(std::ostream& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out.put(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.put(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.put(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.put(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.put(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.put(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.put(static_cast<char>(0xF0 | ((codePoint >> 18) & 0x07)));
    out.put(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.put(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.put(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace zelvarrules_52_0
