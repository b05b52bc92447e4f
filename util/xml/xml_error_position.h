// Where the result-set read reports a byte sequence that is not UTF-8. The parser decodes its
// input a block ahead of where it reads, and a block that does not decode is reported at the
// position the read had reached when the block was decoded (in a small document: line 1,
// column 1), not where the faulty sequence stands. correctUtf8ErrorPosition gives the
// sequence's own place instead. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ivra::util::xml {

// A position as the parser counts it: lines from 1, ended by LF, CR or CR LF; columns from 1,
// one per UTF-16 unit (a character beyond U+FFFF counts two).
struct SourcePosition {
  std::uint64_t line;
  std::uint64_t column;
};

// The position of the first byte of the text (after any byte-order mark) that does not begin
// a well-formed UTF-8 sequence, or of the first byte of a sequence the text ends inside; false
// when the whole text is well-formed.
bool findInvalidUtf8(const char* data, std::size_t length, SourcePosition& position);

// When the parser's message is its UTF-8 decoder's ("... byte sequence") and the text holds
// an ill-formed sequence at or after the reported position, moves the position there;
// otherwise leaves it as it is.
void correctUtf8ErrorPosition(const char* data, std::size_t length, const std::string& message,
                              SourcePosition& reported);

}  // namespace ivra::util::xml
