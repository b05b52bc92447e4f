/*
 * Counts, cuts, searches and filters UTF-8 text by code point. Cutting and filtering decode the
 * text into a vector, choose elements and encode them again, while the searches walk the text in
 * place because they must report byte offsets. split and cutLastToken build on those searches and
 * use the offsets to slice the original bytes. Character sets are decoded once per search and
 * scanned linearly, which suits short sets.
 */
#include "util/utf8_string.h"

#include <algorithm>

#include "util/string_utils.h"

namespace ivra::util::utf8str {

namespace {

using CodePoints = std::vector<CodePoint>;

CodePoints decodeAll(const std::string& text) {
  CodePoints out;
  // Each decoding step consumes at least one byte, so the byte length is an upper bound for the
  // number of code points.
  out.reserve(text.size());
  std::ptrdiff_t cursor = 0;
  while (cursor >= 0 && cursor < static_cast<std::ptrdiff_t>(text.size())) {
    out.push_back(decodeNext(cursor, text));
  }
  return out;
}

std::string encode(CodePoints::const_iterator first, CodePoints::const_iterator last) {
  std::string out;
  for (; first != last; ++first) writeUtf8(out, *first);
  return out;
}

bool belongsTo(const CodePoints& set, CodePoint cp) {
  return std::find(set.begin(), set.end(), cp) != set.end();
}

// Visits the code points from the byte offset start; the visitor gets the offset where each one
// starts and returns false to stop.
template <typename Visitor>
void forEachFrom(const std::string& text, std::ptrdiff_t start, Visitor visit) {
  // A negative start is raised to 0, since decodeNext would answer it with cursor -1 and the loop
  // would never get past that.
  std::ptrdiff_t cursor = std::max<std::ptrdiff_t>(start, 0);
  while (cursor < static_cast<std::ptrdiff_t>(text.size())) {
    const std::ptrdiff_t at = cursor;
    if (!visit(at, decodeNext(cursor, text))) return;
  }
}

template <typename Keep>
std::string keepIf(const std::string& text, Keep keep) {
  std::string out;
  for (CodePoint cp : decodeAll(text)) {
    if (keep(cp)) writeUtf8(out, cp);
  }
  return out;
}

std::string fill(std::size_t count, CodePoint codePoint) {
  std::string one;
  writeUtf8(one, codePoint);
  std::string out;
  // The fill character may take up to three bytes, so the space is count times its encoded size.
  out.reserve(count * one.size());
  for (std::size_t i = 0; i < count; ++i) out += one;
  return out;
}

}  // namespace

std::string left(const std::string& text, std::size_t n) {
  const CodePoints cps = decodeAll(text);
  // Clamping n keeps the iterator within the vector when n exceeds the number of code points.
  return encode(cps.begin(), cps.begin() + static_cast<std::ptrdiff_t>(std::min(n, cps.size())));
}

std::string mid(const std::string& text, std::size_t n) {
  const CodePoints cps = decodeAll(text);
  return encode(cps.begin() + static_cast<std::ptrdiff_t>(std::min(n, cps.size())), cps.end());
}

std::string right(const std::string& text, std::size_t n) {
  const CodePoints cps = decodeAll(text);
  // Also guards the subtraction below, which would step before the beginning for a larger n.
  if (cps.size() <= n) return text;
  return encode(cps.end() - static_cast<std::ptrdiff_t>(n), cps.end());
}

std::string dropRight(const std::string& text, std::size_t n) {
  const CodePoints cps = decodeAll(text);
  if (cps.size() <= n) return std::string();
  return encode(cps.begin(), cps.end() - static_cast<std::ptrdiff_t>(n));
}

std::string cutLeft(std::string& text, std::size_t n) {
  // The cut part must be taken first, because the next line overwrites the text it comes from.
  std::string cut = left(text, n);
  text = mid(text, n);
  return cut;
}

std::string cutRight(std::string& text, std::size_t n) {
  std::string cut = right(text, n);
  text = dropRight(text, n);
  return cut;
}

// Width is measured in code points, not bytes: padding the two-byte U+00E4 to width 3 with "0"
// adds two zeros and gives four bytes.
std::string padLeft(const std::string& text, std::size_t width, CodePoint fillCodePoint) {
  const std::size_t count = decodeAll(text).size();
  if (count >= width) return text;
  return fill(width - count, fillCodePoint) + text;
}

std::string padRight(const std::string& text, std::size_t width, CodePoint fillCodePoint) {
  const std::size_t count = decodeAll(text).size();
  if (count >= width) return text;
  return text + fill(width - count, fillCodePoint);
}

// Each round takes the bytes between the current offset and the next separator, then moves behind
// that separator. "a;b;" with ";" gives "a", "b" and an empty last piece.
std::vector<std::string> split(const std::string& text, const std::string& separators) {
  std::vector<std::string> pieces;
  std::ptrdiff_t offset = 0;
  for (;;) {
    const std::ptrdiff_t found = findFirstOf(text, separators, offset);
    if (found < 0) {
      // The offset may equal the text's size after a trailing separator; substr accepts that and
      // returns an empty string.
      pieces.push_back(text.substr(static_cast<std::size_t>(offset)));
      return pieces;
    }
    pieces.push_back(
        text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(found - offset)));
    std::ptrdiff_t behind = found;
    // Decoding is used just to step over the separator, whose length can be one to three bytes.
    decodeNext(behind, text);
    offset = behind < 0 ? static_cast<std::ptrdiff_t>(text.size()) : behind;
  }
}

std::ptrdiff_t findFirstOf(const std::string& text, const std::string& set, std::ptrdiff_t start) {
  // An invalid set is refused because its bad bytes would decode to kNoChar and then match every
  // undecodable byte of the text.
  if (set.empty() || !isValidUtf8(set)) return -1;
  const CodePoints members = decodeAll(set);
  std::ptrdiff_t result = -1;
  forEachFrom(text, start, [&](std::ptrdiff_t at, CodePoint cp) {
    if (!belongsTo(members, cp)) return true;
    result = at;
    return false;
  });
  return result;
}

std::ptrdiff_t findFirstNotOf(const std::string& text, const std::string& set,
                              std::ptrdiff_t start) {
  if (!isValidUtf8(set)) return -1;
  if (set.empty()) return 0;
  const CodePoints members = decodeAll(set);
  std::ptrdiff_t result = -1;
  forEachFrom(text, start, [&](std::ptrdiff_t at, CodePoint cp) {
    if (belongsTo(members, cp)) return true;
    result = at;
    return false;
  });
  return result;
}

// Walks forward to the end and keeps overwriting the result, so the last match remains. Start is
// therefore the lower bound of the search, unlike the position in std::string::find_last_of, from
// which that search runs backwards.
std::ptrdiff_t findLastOf(const std::string& text, const std::string& set, std::ptrdiff_t start) {
  if (!isValidUtf8(set)) return -1;
  if (set.empty()) return 0;
  const CodePoints members = decodeAll(set);
  std::ptrdiff_t result = -1;
  forEachFrom(text, start, [&](std::ptrdiff_t at, CodePoint cp) {
    if (belongsTo(members, cp)) result = at;
    return true;
  });
  return result;
}

// Unlike its siblings it does not check the set: with an empty one nothing belongs to it, and the
// result is the offset of the last code point visited.
std::ptrdiff_t findLastNotOf(const std::string& text, const std::string& set,
                             std::ptrdiff_t start) {
  const CodePoints members = decodeAll(set);
  std::ptrdiff_t result = -1;
  forEachFrom(text, start, [&](std::ptrdiff_t at, CodePoint cp) {
    if (!belongsTo(members, cp)) result = at;
    return true;
  });
  return result;
}

// The part must lie wholly within the first n code points: "cd" in "abcd" with n = 3 is searched
// for in "abc" and gives -1. An empty part is found at 0 even in an empty text, because that test
// comes first.
std::ptrdiff_t findInLeft(const std::string& text, const std::string& part, std::size_t n) {
  if (part.empty()) return 0;
  if (text.empty() || n == 0) return -1;
  const std::size_t found = left(text, n).find(part);
  return found == std::string::npos ? -1 : static_cast<std::ptrdiff_t>(found);
}

// With an empty set nothing is removed, but the text is still decoded and encoded again.
std::string removeChars(const std::string& text, const std::string& set) {
  const CodePoints members = decodeAll(set);
  return keepIf(text, [&](CodePoint cp) { return !belongsTo(members, cp); });
}

std::string eraseCodePoint(const std::string& text, CodePoint codePoint) {
  std::string part;
  writeUtf8(part, codePoint);
  return eraseAll(text, part);
}

std::string keepDigits(const std::string& text) { return keepIf(text, isDigit); }

std::string keepLettersAndDigits(const std::string& text) {
  return keepIf(text, isAsciiLetterOrDigit);
}

std::string keepLettersDigitsAndUmlauts(const std::string& text) {
  // Single code points only: an "a" followed by the combining U+0308 keeps the letter and loses
  // the mark.
  static constexpr CodePoint kUmlauts[] = {0x00C4, 0x00D6, 0x00DC, 0x00DF, 0x00E4, 0x00F6, 0x00FC};
  return keepIf(text, [](CodePoint cp) {
    return isAsciiLetterOrDigit(cp) ||
           std::find(std::begin(kUmlauts), std::end(kUmlauts), cp) != std::end(kUmlauts);
  });
}

}  // namespace ivra::util::utf8str

namespace ivra::util {

// For "a/b/c" and "/" the last separator is at offset 3: "c" is returned and "a/b" stays.
std::string cutLastToken(std::string& text, const std::string& separators) {
  // An empty set holds no separator (findLastOf answers 0 for it, which is no position here).
  const std::ptrdiff_t found = separators.empty() ? -1 : utf8str::findLastOf(text, separators, 0);
  // Also reached for an invalid set, for which findLastOf answers -1.
  if (found < 0) {
    std::string token;
    token.swap(text);
    return token;
  }
  std::ptrdiff_t behind = found;
  utf8str::decodeNext(behind, text);
  // Copied before the erase, which removes everything from the separator on, the token included.
  std::string token = text.substr(static_cast<std::size_t>(behind));
  text.erase(static_cast<std::size_t>(found));
  return token;
}

}  // namespace ivra::util
