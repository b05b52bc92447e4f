/*
 * Finds character records by code point and can print the resulting index. Lookup and listing both
 * go through recordIndex, so the listing shows exactly what a lookup uses.
 */
#include "util/unicode_char_info.h"

#include <iostream>
#include <ostream>

#include "util/unicode_tables.h"

namespace ivra::util::utf8str {

using tables::kCharTable;
using tables::kCharTableSize;
using tables::kIndexedRecords;

namespace {

// Stopping at the last index makes a failed search land on the empty end marker, so the result is
// a valid index for any input.
std::size_t recordIndex(CodePoint codePoint) {
  if (codePoint < kIndexedRecords) return codePoint;
  std::size_t i = kIndexedRecords;
  while (i < kCharTableSize - 1 && kCharTable[i].codePoint != codePoint) ++i;
  return i;
}

}  // namespace

const UnicodeCharInfo& lookupCharInfo(CodePoint codePoint) {
  return kCharTable[recordIndex(codePoint)];
}

void dumpCharIndex() { dumpCharIndex(std::cout); }

void dumpCharIndex(std::ostream& out) {
  // Every code point up to the last one of the repertoire, with its record number.
  const CodePoint last = kCharTable[kCharTableSize - 2].codePoint;
  // std::hex stays set on a stream, so the caller's flags are saved here and restored at the end.
  const std::ios_base::fmtflags flags = out.flags();
  out << std::hex;
  for (unsigned cp = 0; cp <= last; ++cp) {
    out << "0x" << recordIndex(static_cast<CodePoint>(cp));
    if (cp == last) {
      out << '\n';
    } else if (cp % 16 == 15) {
      out << ",\n";
    } else {
      out << ", ";
    }
  }
  out.flags(flags);
}

}  // namespace ivra::util::utf8str
