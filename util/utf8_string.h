// Text functions that count, search and cut in code points. The texts are decoded with
// decodeNext and results are written with writeUtf8, so each character comes out in its shortest
// form and an undecodable byte comes out as U+FFFF; only right (when it returns the whole text),
// split and the pad functions hand back the caller's bytes as they are. Counts beyond the length
// take the whole text. Offsets are byte offsets; -1 means none. The cut functions return the cut
// part and shorten the text they are given. No state: safe to call from several threads.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "util/utf8.h"

namespace ivra::util::utf8str {

std::string left(const std::string& text, std::size_t n);
std::string mid(const std::string& text, std::size_t n);
// The text unchanged when it has n or fewer code points.
std::string right(const std::string& text, std::size_t n);
std::string dropRight(const std::string& text, std::size_t n);
// Returns left (text, n) and leaves mid (text, n) in the text.
std::string cutLeft(std::string& text, std::size_t n);
// Returns right (text, n) and leaves dropRight (text, n) in the text.
std::string cutRight(std::string& text, std::size_t n);

std::string padLeft(const std::string& text, std::size_t width, CodePoint fill);
std::string padRight(const std::string& text, std::size_t width, CodePoint fill);

// Cuts at every code point of the separator set; empty pieces are kept, an empty text gives one
// empty piece, an empty or invalid set the whole text.
std::vector<std::string> split(const std::string& text, const std::string& separators);

// Searches from the byte offset start; the set is a UTF-8 text read as a set of code points.
std::ptrdiff_t findFirstOf(const std::string& text, const std::string& set,
                           std::ptrdiff_t start = 0);
std::ptrdiff_t findFirstNotOf(const std::string& text, const std::string& set,
                              std::ptrdiff_t start = 0);
std::ptrdiff_t findLastOf(const std::string& text, const std::string& set,
                          std::ptrdiff_t start = 0);
std::ptrdiff_t findLastNotOf(const std::string& text, const std::string& set,
                             std::ptrdiff_t start = 0);

// Byte offset of the part within left (text, n).
std::ptrdiff_t findInLeft(const std::string& text, const std::string& part, std::size_t n);

std::string removeChars(const std::string& text, const std::string& set);
std::string eraseCodePoint(const std::string& text, CodePoint codePoint);
std::string keepDigits(const std::string& text);
std::string keepLettersAndDigits(const std::string& text);
// Also keeps the German umlauts and sharp s.
std::string keepLettersDigitsAndUmlauts(const std::string& text);

}  // namespace ivra::util::utf8str

namespace ivra::util {

// Returns what follows the last code point of the separator set and leaves in the text what
// precedes it; without a separator returns the whole text and empties it.
std::string cutLastToken(std::string& text, const std::string& separators);

}  // namespace ivra::util
