// Free functions on byte strings that the whole rules runtime and the field-type verifiers
// share: joining, splitting, trimming, prefix and suffix tests, replacements, case and
// integer conversion, and the hash of index vectors for hash containers.
// UTF-8 content is treated byte by byte. Stateless; safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {

// The default trim set: blank, tab, line feed, vertical tab, form feed, carriage return.
extern const char* const kTrimZeichen;

std::string join(const std::vector<std::string>& items, const std::string& separator);
std::string join(const std::vector<std::string>& items, char separator);

// A text with n separators gives n + 1 pieces; the empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator);

std::string trim(const std::string& text);
std::string trim(const std::string& text, const std::string& set);
std::string trimLeft(const std::string& text, const std::string& set);
std::string trimRight(const std::string& text, const std::string& set);

bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);
// First character a blank or a tab (false for the empty text).
bool startsWithBlank(const std::string& text);
// Last character a blank or a tab; the text must not be empty.
bool endsWithBlank(const std::string& text);
// Empty after removing blanks, then tabs, then line feeds, then carriage returns at both
// ends, one kind per pass.
bool isBlank(const std::string& text);
// The text is empty or exactly "null" (an unset value).
bool isNullOrEmpty(const std::string& text);
// The text without its first and last character; texts shorter than 2 give "".
std::string withoutFirstAndLast(const std::string& text);

// Every non-overlapping occurrence, left to right; an empty search text changes nothing.
std::string replaceAll(const std::string& text, const std::string& search,
                       const std::string& replacement);
// Every character of the text that is in the set replaced by the replacement text.
std::string replaceChars(const std::string& text, const std::string& set,
                         const std::string& replacement);
std::string replaceChar(const std::string& text, char from, char to);

// ASCII letters only, as the classic locale does.
std::string toLower(const std::string& text);
std::string lowerFirst(const std::string& text);

// Leading white space and a sign accepted, stops at the first other character; no digits
// give 0; a value outside the range of int gives the nearest bound.
int toInt(const std::string& text);
// Decimal text in the classic locale, no grouping.
std::string intToString(int value);

// Bucket hash of an index vector; equal vectors hash equally.
std::uint64_t hashIndizes(const std::vector<int>& indizes);

// Hash functor over index vectors, for unordered containers.
struct IndizesHash {
  std::size_t operator()(const std::vector<int>& indizes) const {
    return static_cast<std::size_t>(hashIndizes(indizes));
  }
};

}  // namespace zelvarrules_52_0
