// The utilities' built-in table of Unicode character data for a fixed repertoire of 781
// characters: class, category, ISO-8859-15 code, the permitted flag, the case partner and the
// canonical decomposition. The records are constants of the library; lookupCharInfo hands out
// references to them that stay valid for the life of the process. Safe from several threads.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "util/utf8.h"

namespace ivra::util::utf8str {

struct UnicodeCharInfo {
  CodePoint codePoint;  // kNoChar for an empty record
  std::int32_t charClass;
  std::int32_t category;
  std::uint8_t latin9;            // code in ISO-8859-15, 0 for none
  std::uint8_t permitted;         // 1 when the character is permitted
  CodePoint casePartner;          // the other case of a letter, 0 for none
  std::uint8_t decomposition[6];  // canonical decomposition as UTF-8, zero padded
};

// Values of charClass.
constexpr std::int32_t kClassControl = 0;
constexpr std::int32_t kClassNumber = 2;
constexpr std::int32_t kClassPunctuation = 4;
constexpr std::int32_t kClassLetter = 5;
constexpr std::int32_t kClassSymbol = 8;
constexpr std::int32_t kClassSpace = 14;
constexpr std::int32_t kClassMark = 20;
constexpr std::int32_t kClassNone = 22;

// Values of category that callers test.
constexpr std::int32_t kCategoryUpperCase = 6;
constexpr std::int32_t kCategoryLowerCase = 7;
constexpr std::int32_t kCategoryNone = 22;

// The record of the code point: by index below 512, else by search; an empty record
// (codePoint kNoChar) when the code point is not in the repertoire.
const UnicodeCharInfo& lookupCharInfo(CodePoint codePoint);

// Diagnostic listing of the index from code points to record numbers, "0x" hexadecimal,
// sixteen entries a line.
void dumpCharIndex();
void dumpCharIndex(std::ostream& out);

}  // namespace ivra::util::utf8str
