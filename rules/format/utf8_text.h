// Counting and cutting UTF-8 texts by Unicode code points (RFC 3629), for length rules of
// field formats and the legal-character check. Byte strings in, plain values out; an invalid
// sequence never makes a helper read or write outside the text.
// Stateless; safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace zelvarrules_52_0 {

// One sequence read from a text: valid or not, its code point and its length in bytes.
struct Utf8Sequenz {
  bool gueltig;
  std::uint32_t codePoint;
  int laenge;
};

// Reads the sequence at position. At the end of the text: invalid, position -1. A lead byte
// with one or more than four leading one bits, or a following byte not of the form 10xxxxxx:
// invalid, position advanced by one byte. A sequence that runs past the end: invalid,
// position unchanged. A valid sequence advances the position by its length.
Utf8Sequenz readUtf8Sequence(const std::string& text, std::ptrdiff_t& position);

// readUtf8Sequence, valid only for the shortest form of a code point that is neither a
// surrogate nor above U+10FFFF.
Utf8Sequenz decodeUtf8CodePoint(const std::string& text, std::ptrdiff_t& position);

// Number of code points; the length in bytes as soon as one sequence is invalid.
std::size_t utf8Length(const std::string& text);

// The code points start .. start + count - 1; at the first invalid sequence U+FFFD is
// appended and the walk stops.
std::string utf8Substring(const std::string& text, std::size_t start, std::size_t count);

// Writes the code point in 1 to 4 bytes of the standard layout.
void appendUtf8(std::ostream& out, std::uint32_t codePoint);

}  // namespace zelvarrules_52_0
