/*
 * Decides whether a UTF-8 text holds permitted characters, by either of two routes. With byTable
 * set, the text is decoded one code point at a time and each is looked up in the character table.
 * Otherwise the raw bytes drive a state machine whose table getPermittedCharsAutomaton expands
 * once and then shares. The routes differ in what they accept, so one cannot replace the other.
 */
#include "util/permitted_text.h"

#include <atomic>
#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>

#include "util/unicode_char_info.h"
#include "util/unicode_tables.h"

namespace ivra::util::utf8str {

namespace {

constexpr CodePoint kLastPermittable = 0x20AC;

bool isLineBreakOrTab(CodePoint cp) { return cp == '\t' || cp == '\n' || cp == '\r'; }

bool isPermittedByTable(CodePoint cp) {
  if (cp > kLastPermittable) return false;
  const UnicodeCharInfo& info = lookupCharInfo(cp);
  return info.codePoint != kNoChar && info.permitted == 1;
}

}  // namespace

bool isPermittedText(const std::string& text, bool byTable) {
  std::ptrdiff_t offset;
  return isPermittedText(text, byTable, offset);
}

bool isPermittedText(const std::string& text, bool byTable, std::ptrdiff_t& offset) {
  if (!byTable) return findFirstNonPermittedByte(text) < 0;
  std::ptrdiff_t cursor = 0;
  while (cursor >= 0 && cursor < static_cast<std::ptrdiff_t>(text.size())) {
    // decodeNext moves the cursor past the character, so its start is kept first: "ab\xC2\xA9"
    // reports 2, not 4.
    const std::ptrdiff_t start = cursor;
    if (!isPermittedByTable(decodeNext(cursor, text))) {
      offset = start;
      return false;
    }
  }
  offset = -1;
  return true;
}

std::ptrdiff_t findNotPermitted(const std::string& text, bool allowLineBreaks) {
  std::ptrdiff_t cursor = 0;
  while (cursor >= 0 && cursor < static_cast<std::ptrdiff_t>(text.size())) {
    const CodePoint cp = decodeNext(cursor, text);
    // Unlike isPermittedByTable, this applies no upper limit of its own.
    const UnicodeCharInfo& info = lookupCharInfo(cp);
    const bool passes = (info.codePoint != kNoChar && info.permitted == 1) ||
                        (allowLineBreaks && isLineBreakOrTab(cp));
    if (!passes) return cursor;
  }
  return -1;
}

const std::vector<std::uint8_t>& getPermittedCharsAutomaton() {
  // The process-wide mutex is taken only until the table has been expanded once; from then on
  // the flag (published with release order after the table is complete) lets every caller
  // read the table without the lock, so the check scales across host threads.
  static boost::mutex mutex;
  static std::vector<std::uint8_t> table;
  static std::atomic<bool> expanded{false};
  if (!expanded.load(std::memory_order_acquire)) {
    boost::lock_guard<boost::mutex> lock(mutex);
    // Another thread may have expanded the table while this one waited for the mutex.
    if (!expanded.load(std::memory_order_relaxed)) {
      // An expansion that threw part-way leaves entries behind with the flag still false, so a
      // retry must start empty.
      table.clear();
      table.reserve(tables::kAutomatonStates * 256);
      for (std::size_t i = 0; i < tables::kAutomatonRunCount; ++i) {
        table.insert(table.end(), tables::kAutomatonRuns[i].count,
                     tables::kAutomatonRuns[i].value);
      }
      expanded.store(true, std::memory_order_release);
    }
  }
  return table;
}

std::ptrdiff_t findFirstNonPermittedByte(const std::string& text) {
  const std::vector<std::uint8_t>& table = getPermittedCharsAutomaton();
  std::size_t end = text.size();
  // Just one zero byte is dropped; one inside the text still goes through the automaton.
  if (end > 0 && text[end - 1] == '\0') --end;
  std::size_t state = 0;
  std::size_t i = 0;
  while (i < end) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    const std::uint8_t next = table[state * 256 + static_cast<unsigned char>(text[i])];
    if (next == kAutomatonComplete && state != 0) {
      state = 0;  // the character is complete; the same byte starts the next one
    } else if (next == kAutomatonComplete || next == kAutomatonReject) {
      // Completion in state 0 counts as rejection, since resetting without advancing would loop
      // forever.
      return static_cast<std::ptrdiff_t>(i);
    } else {
      state = next;
      ++i;
    }
  }
  if (state == 0) return -1;
  // The text may end here only if the state can complete on some byte: "D\xCC\xA5" passes, while
  // "G\xCD\x9F" still needs its h and gives 3.
  for (std::size_t b = 0; b < 256; ++b) {
    if (table[state * 256 + b] == kAutomatonComplete) return -1;
  }
  return static_cast<std::ptrdiff_t>(end);
}

}  // namespace ivra::util::utf8str
