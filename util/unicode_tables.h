// The generated data behind the character table and the permitted-character automaton
// (util/unicode_tables.cpp, written by tools/gen_unicode_tables.py). Constants only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "util/unicode_char_info.h"

namespace ivra::util::utf8str::tables {

// Unicode version of the database the tables were generated from.
extern const char kUnicodeVersion[];

// Records 0 to 511 by code point, then the repertoire from U+0200 on, then an empty end marker.
constexpr std::size_t kIndexedRecords = 512;
constexpr std::size_t kCharTableSize = 921;
extern const UnicodeCharInfo kCharTable[kCharTableSize];

// The automaton: kAutomatonStates rows of 256 entries, stored as runs of equal entries.
struct AutomatonRun {
  std::uint8_t value;
  std::uint16_t count;
};
extern const std::size_t kAutomatonStates;
extern const std::size_t kAutomatonRunCount;
extern const AutomatonRun kAutomatonRuns[];

}  // namespace ivra::util::utf8str::tables
