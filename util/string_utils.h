// General byte-wise text functions of the utilities. Texts are std::string values holding UTF-8;
// these functions compare, search and cut bytes (the code-point counterparts are in
// util/utf8_string.h). Every function returns a new text and leaves its inputs alone, except
// cutFirstToken and splitAtFirst, which write into texts they are given.
// No state: safe to call from several threads.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace ivra::util {

// Blank, tab, carriage return and line feed: the default set of the trim functions.
extern const char kWhitespace[];

bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);
std::string ensurePrefix(const std::string& text, const std::string& prefix);
std::string ensureSuffix(const std::string& text, const std::string& suffix);
bool contains(const std::string& text, const std::string& part);
std::size_t countChar(const std::string& text, char character);

// Both texts lower-cased through the character table, then compared byte-wise: -1, 0 or 1.
int compareIgnoreCase(const std::string& a, const std::string& b);

// "a, b, c oder d"; a single element alone; "{ leer! }" for an empty list.
std::string joinAlternatives(const std::vector<std::string>& list);

// Every element followed by the separator, the last one too.
std::string joinTerminated(const std::set<std::string>& elements, const std::string& separator);

// The text before the first / last occurrence of the separator, the whole text without one.
std::string substringBefore(const std::string& text, const std::string& separator);
std::string substringBeforeLast(const std::string& text, const std::string& separator);
// The text from the first occurrence on, the separator included; the whole text without one.
std::string substringFrom(const std::string& text, const std::string& separator);
// The text after the last occurrence; the whole text without one or for an empty separator.
std::string substringAfterLast(const std::string& text, const std::string& separator);

// before: the text up to the first occurrence; after: the text behind it (empty, with the whole
// text in before, when there is none).
void splitAtFirst(const std::string& text, const std::string& separator, std::string& before,
                  std::string& after);

// Returns the text before the first occurrence of the separator and leaves in the text what
// follows the separator's first code point; without an occurrence returns the whole text and
// empties it.
std::string cutFirstToken(std::string& text, const std::string& separator);

// Replaces every occurrence from left to right, never searching inside a replacement.
std::string replaceAll(const std::string& text, const std::string& search,
                       const std::string& replacement);

// Removes occurrences until none is left, including those that arise from a removal.
std::string eraseAll(const std::string& text, const std::string& part);

// Left end byte-wise by the set's bytes, right end by the set's code points.
std::string trim(const std::string& text, const std::string& set = kWhitespace);
std::string trimLeft(const std::string& text, const std::string& set = kWhitespace);
std::string trimRight(const std::string& text, const std::string& set = kWhitespace);

// True when the zero-terminated text begins with a byte-order mark of UTF-8, UTF-16, UTF-1,
// UTF-EBCDIC or UTF-7; false for a null pointer.
bool startsWithByteOrderMark(const char* text);

// True when the last of the non-overlapping occurrences found from the start ends at the end of
// the text; false when the part is empty or not shorter than the text.
bool endsWithOccurrence(const std::string& text, const std::string& part);

// Control bytes, bytes from 0x80 on and the characters of "$&+,/:;=?@ #%" as "%XX".
std::string percentEncode(const std::string& text);

// "%" and the next one or two characters read as a hexadecimal byte value; throws
// std::invalid_argument when they hold no hexadecimal number.
std::string percentDecode(const std::string& text);

// printf formatting into a text of at most bound characters (longer output is cut at the bound);
// a null format, an empty output or an encoding error gives the empty text.
std::string format(std::size_t bound, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace ivra::util
