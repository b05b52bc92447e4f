/*
 * Searches, cuts, joins, escapes and formats std::string texts by their bytes, and hands
 * lower-casing and steps over whole code points to utf8str. The cutting functions rest on find and
 * rfind: their npos result either goes straight into substr as a length, meaning up to the end, or
 * is tested to pick the answer for a missing separator. The ensure functions build on the prefix
 * and suffix tests, and trim chains the two one-sided trims. The search loops are guarded against
 * an empty search text, which would match without end.
 */
#include "util/string_utils.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "util/unicode_case.h"
#include "util/utf8_string.h"

namespace ivra::util {

const char kWhitespace[] = " \t\r\n";

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  // The size test must come first: with a longer suffix the subtraction would wrap to a huge
  // offset and compare would throw std::out_of_range.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string ensurePrefix(const std::string& text, const std::string& prefix) {
  return startsWith(text, prefix) ? text : prefix + text;
}

std::string ensureSuffix(const std::string& text, const std::string& suffix) {
  return endsWith(text, suffix) ? text : text + suffix;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::size_t countChar(const std::string& text, char character) {
  std::size_t count = 0;
  for (char c : text) count += c == character ? 1 : 0;
  return count;
}

int compareIgnoreCase(const std::string& a, const std::string& b) {
  const int result = utf8str::toLower(a).compare(utf8str::toLower(b));
  // compare promises only the sign of its result, so it is narrowed here to exactly -1, 0 or 1.
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

std::string joinAlternatives(const std::vector<std::string>& list) {
  if (list.empty()) return "{ leer! }";
  std::string out = list.front();
  // Stops before the last element, which is joined with " oder " instead. With two elements the
  // loop does not run at all.
  for (std::size_t i = 1; i + 1 < list.size(); ++i) out += ", " + list[i];
  if (list.size() >= 2) out += " oder " + list.back();
  return out;
}

std::string joinTerminated(const std::set<std::string>& elements, const std::string& separator) {
  std::string out;
  // The set yields its elements sorted and without duplicates, so the order of insertion has no
  // influence.
  for (const std::string& element : elements) out += element + separator;
  return out;
}

std::string substringBefore(const std::string& text, const std::string& separator) {
  // Without a match, npos serves as the length and substr returns the whole text.
  return text.substr(0, text.find(separator));
}

std::string substringBeforeLast(const std::string& text, const std::string& separator) {
  return text.substr(0, text.rfind(separator));
}

std::string substringFrom(const std::string& text, const std::string& separator) {
  const std::size_t found = text.find(separator);
  return found == std::string::npos ? text : text.substr(found);
}

std::string substringAfterLast(const std::string& text, const std::string& separator) {
  // rfind reports an empty separator at the end of the text, so without this test the result would
  // be empty.
  if (separator.empty()) return text;
  const std::size_t found = text.rfind(separator);
  return found == std::string::npos ? text : text.substr(found + separator.size());
}

void splitAtFirst(const std::string& text, const std::string& separator, std::string& before,
                  std::string& after) {
  const std::size_t found = text.find(separator);
  if (found == std::string::npos) {
    before = text;
    after.clear();
    return;
  }
  // before is written while text is still needed for the second cut, so the two must not be the
  // same object.
  before = text.substr(0, found);
  after = text.substr(found + separator.size());
}

std::string cutFirstToken(std::string& text, const std::string& separator) {
  const std::size_t found = text.find(separator);
  if (found == std::string::npos) {
    std::string token;
    // The token is still empty, so the swap moves the content out and empties the text in one
    // step.
    token.swap(text);
    return token;
  }
  std::string token = text.substr(0, found);
  text.erase(0, found);
  // Only the separator's first code point goes with the token.
  if (!separator.empty()) {
    // The separator now starts at offset 0, so this is the end of its first code point. For "x, y"
    // and ", " the text is ", y" here and " y" afterwards.
    const std::ptrdiff_t behind = utf8str::nextCharOffset(0, text);
    text.erase(0, static_cast<std::size_t>(behind));
  }
  return token;
}

std::string replaceAll(const std::string& text, const std::string& search,
                       const std::string& replacement) {
  std::string out = text;
  if (search.empty()) return out;
  std::size_t pos = 0;
  while ((pos = out.find(search, pos)) != std::string::npos) {
    out.replace(pos, search.size(), replacement);
    // Going on behind the replacement lets "aaa" with "a" to "aa" end as "aaaaaa"; searching the
    // inserted text again would never finish.
    pos += replacement.size();
  }
  return out;
}

std::string eraseAll(const std::string& text, const std::string& part) {
  std::string out = text;
  if (part.empty()) return out;
  // Each search starts again at the front, because a removal can join a new occurrence to its
  // left: "aabb" without "ab" becomes "ab", then empty.
  std::size_t pos;
  while ((pos = out.find(part)) != std::string::npos) out.erase(pos, part.size());
  return out;
}

std::string trimLeft(const std::string& text, const std::string& set) {
  const std::size_t first = text.find_first_not_of(set);
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trimRight(const std::string& text, const std::string& set) {
  const std::ptrdiff_t last = utf8str::findLastNotOf(text, set, 0);
  if (last < 0) return std::string();
  std::ptrdiff_t behind = last;
  // last is where the last kept code point begins; decodeNext moves behind past its final byte, so
  // a multi-byte character is not cut apart.
  utf8str::decodeNext(behind, text);
  return text.substr(0, static_cast<std::size_t>(behind));
}

std::string trim(const std::string& text, const std::string& set) {
  return trimRight(trimLeft(text, set), set);
}

bool startsWithByteOrderMark(const char* text) {
  static const char* const kMarks[] = {
      "\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE", "\xF7\x64\x4C", "\xDD\x73\x66\x73",
      "+/v8",         "+/v9",     "+/v+",     "+/v/",
  };
  if (text == nullptr) return false;
  for (const char* mark : kMarks) {
    // strncmp stops at the terminator, so a text shorter than the mark is not read beyond its end.
    if (std::strncmp(text, mark, std::strlen(mark)) == 0) return true;
  }
  return false;
}

bool endsWithOccurrence(const std::string& text, const std::string& part) {
  if (part.empty() || part.size() >= text.size()) return false;
  std::size_t lastEnd = std::string::npos;
  std::size_t pos = 0;
  while ((pos = text.find(part, pos)) != std::string::npos) {
    pos += part.size();
    lastEnd = pos;
  }
  // Without a match lastEnd is still npos, which differs from the size.
  return lastEnd == text.size();
}

std::string percentEncode(const std::string& text) {
  static const char kReserved[] = "$&+,/:;=?@ #%";
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // char may be signed; the unsigned value makes the range tests work and keeps the kHex indexes
    // within 0 to 15.
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x80 || std::strchr(kReserved, c) != nullptr) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

std::string percentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A "%" at the very end gives stoi an empty text, which throws. After "%4" at the end, i
    // passes the size and the loop stops.
    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return out;
}

std::string format(std::size_t bound, const char* fmt, ...) {
  if (fmt == nullptr) return std::string();
  // One byte more than the bound, for the terminator that vsnprintf writes within the given size.
  std::vector<char> buffer(bound + 1);
  va_list args;
  va_start(args, fmt);
  const int written = std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
  va_end(args);
  if (written <= 0) return std::string();
  // Reads up to the terminator, since written counts the uncut output and can exceed the buffer.
  return std::string(buffer.data());
}

}  // namespace ivra::util
