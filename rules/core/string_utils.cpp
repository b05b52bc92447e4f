#include "rules/core/string_utils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace zelvarrules_52_0 {

const char* const kTrimZeichen = " \t\n\v\f\r";

namespace {

template <typename Sep>
std::string joinWith(const std::vector<std::string>& items, const Sep& separator) {
  std::string result;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) result += separator;
    result += items[i];
  }
  return result;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string join(const std::vector<std::string>& items, const std::string& separator) {
  return joinWith(items, separator);
}

std::string join(const std::vector<std::string>& items, char separator) {
  return joinWith(items, separator);
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  if (text.empty()) {
    pieces.emplace_back();
    return pieces;
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == separator) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  if (text.back() == separator) pieces.emplace_back();
  return pieces;
}

std::string trimLeft(const std::string& text, const std::string& set) {
  const std::size_t first = text.find_first_not_of(set);
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trimRight(const std::string& text, const std::string& set) {
  const std::size_t last = text.find_last_not_of(set);
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string trim(const std::string& text, const std::string& set) {
  return trimLeft(trimRight(text, set), set);
}

std::string trim(const std::string& text) { return trim(text, kTrimZeichen); }

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool startsWithBlank(const std::string& text) {
  return !text.empty() && (text.front() == ' ' || text.front() == '\t');
}

bool endsWithBlank(const std::string& text) {
  return !text.empty() && (text.back() == ' ' || text.back() == '\t');
}

bool isBlank(const std::string& text) {
  std::string rest = trim(text, " ");
  rest = trim(rest, "\t");
  rest = trim(rest, "\n");
  rest = trim(rest, "\r");
  return rest.empty();
}

bool isNullOrEmpty(const std::string& text) { return text.empty() || text == "null"; }

std::string withoutFirstAndLast(const std::string& text) {
  return text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
}

std::string replaceAll(const std::string& text, const std::string& search,
                       const std::string& replacement) {
  if (search.empty()) return text;
  std::size_t stelle = text.find(search);
  if (stelle == std::string::npos) return text;
  // Left to right, each match after the end of the one before, as the texts expect.
  std::string result;
  result.reserve(text.size() + replacement.size());
  std::size_t von = 0;
  while (stelle != std::string::npos) {
    result.append(text, von, stelle - von);
    result += replacement;
    von = stelle + search.size();
    stelle = text.find(search, von);
  }
  result.append(text, von, std::string::npos);
  return result;
}

std::string replaceChars(const std::string& text, const std::string& set,
                         const std::string& replacement) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (set.find(c) != std::string::npos) {
      result += replacement;
    } else {
      result += c;
    }
  }
  return result;
}

std::string replaceChar(const std::string& text, char from, char to) {
  std::string result = text;
  for (char& c : result) {
    if (c == from) c = to;
  }
  return result;
}

std::string toLower(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = lowerAscii(c);
  return result;
}

std::string lowerFirst(const std::string& text) {
  std::string result = text;
  if (!result.empty()) result[0] = lowerAscii(result[0]);
  return result;
}

int toInt(const std::string& text) {
  errno = 0;
  const long value = std::strtol(text.c_str(), nullptr, 10);
  // long is wider than int here: saturate at the bounds of int rather than wrap.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::string intToString(int value) {
  // The decimal digits with a leading minus, whatever the global locale: std::to_string
  // writes them without grouping, like a stream in the classic locale, and needs no stream.
  return std::to_string(value);
}

std::uint64_t hashIndizes(const std::vector<int>& indizes) {
  std::uint64_t seed = 0;
  constexpr std::uint64_t kPrim = 1099511628211ULL;
  for (int e : indizes) {
    // FNV-1a over the four bytes of the int, lowest first (written out: lookups hash often).
    const std::uint32_t bits = static_cast<std::uint32_t>(e);
    std::uint64_t h = (14695981039346656037ULL ^ (bits & 0xFFu)) * kPrim;
    h = (h ^ ((bits >> 8) & 0xFFu)) * kPrim;
    h = (h ^ ((bits >> 16) & 0xFFu)) * kPrim;
    h = (h ^ (bits >> 24)) * kPrim;
    seed ^= h + 0x9E3779B9ULL + (seed << 6) + (seed >> 2);
  }
  return seed;
}

}  // namespace zelvarrules_52_0
