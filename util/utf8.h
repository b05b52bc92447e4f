// UTF-8 primitives of the utilities: decoding and encoding of code points, lengths, character
// offsets and the validity test. The library handles code points up to U+FFFF only, written in
// one to three bytes; a byte that does not start a decodable sequence reads as kNoChar.
// Offsets are byte offsets into the text; -1 stands for "none" or "the end".
// Plain functions without state: safe to call from several threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace ivra::util::utf8str {

using CodePoint = std::uint16_t;

// Stands for no character: what the decoder returns for bytes it cannot decode.
constexpr CodePoint kNoChar = 0xFFFF;

// Reads the code point at the byte cursor and moves the cursor behind it. At or behind the
// end the cursor becomes -1 and the result is kNoChar; an undecodable byte gives kNoChar and
// moves the cursor by one. Overlong forms and surrogates are not refused.
CodePoint decodeNext(std::ptrdiff_t& cursor, const std::string& text);

// Offset behind the character that starts at the offset, judged by its first byte alone;
// -1 when the offset is at or behind the end.
std::ptrdiff_t nextCharOffset(std::ptrdiff_t offset, const std::string& text);

// Start of the character that ends just before the offset (-1 stands for the end of the text);
// -1 for offset 0 or an empty text.
std::ptrdiff_t previousCharOffset(std::ptrdiff_t offset, const std::string& text);

// Number of code points; the length in bytes when the text holds an undecodable byte.
std::size_t length(const std::string& text);

// True when the text is well-formed by the lead and continuation bytes of one- to three-byte
// sequences. The offset is that of the offending byte, or of the last byte otherwise
// (-1 for an empty text).
bool isValidUtf8(const std::string& text);
bool isValidUtf8(const std::string& text, std::ptrdiff_t& offset);

// Writes the code point in one, two or three bytes.
void writeUtf8(std::ostream& out, CodePoint codePoint);
void writeUtf8(std::string& out, CodePoint codePoint);

bool isDigit(CodePoint codePoint);
bool isAsciiLetter(CodePoint codePoint);
bool isAsciiLetterOrDigit(CodePoint codePoint);

}  // namespace ivra::util::utf8str
