// Checks whether a text consists of permitted characters, in two ways: by the permitted flag of
// the character table, and by a byte automaton that also accepts a set of letters written with
// combining marks. The automaton is expanded from its compressed form on first use, under a
// process-wide mutex; once expanded it is only read, without the lock. All functions are safe
// from several threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ivra::util::utf8str {

// byTable true: every code point is at most U+20AC and has a permitted record; the offset is
// where the first failing code point starts, -1 for a permitted text (the empty one included).
// byTable false: the automaton accepts the text; the offset is left alone.
bool isPermittedText(const std::string& text, bool byTable);
bool isPermittedText(const std::string& text, bool byTable, std::ptrdiff_t& offset);

// Byte offset just behind the first code point that is not permitted by the table (tab, line
// feed and carriage return pass when allowLineBreaks is true); -1 when there is none.
std::ptrdiff_t findNotPermitted(const std::string& text, bool allowLineBreaks);

// Entries of the automaton table: the state number, or one of these two.
constexpr std::uint8_t kAutomatonComplete = 254;  // character complete: re-read byte in state 0
constexpr std::uint8_t kAutomatonReject = 255;

// The expanded automaton, 256 entries a state, row by row; state 0 is the start state.
const std::vector<std::uint8_t>& getPermittedCharsAutomaton();

// -1 when the automaton accepts the text (a final zero byte is ignored), otherwise the byte
// offset where it rejects it (the length of the text when it ends inside a character).
std::ptrdiff_t findFirstNonPermittedByte(const std::string& text);

}  // namespace ivra::util::utf8str
