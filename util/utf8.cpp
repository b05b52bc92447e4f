/*
 * Decodes, encodes and measures UTF-8 one character at a time, for code points that fit in 16
 * bits. The bit tests for lead and continuation bytes are shared by decoding, stepping and
 * validation, so these agree on what starts a sequence. decodeNext drives loops through its
 * cursor: on text that is left it always advances by at least one byte, which is what makes such
 * loops end.
 */
#include "util/utf8.h"

#include <ostream>

namespace ivra::util::utf8str {

namespace {

unsigned char byteAt(const std::string& text, std::ptrdiff_t offset) {
  return static_cast<unsigned char>(text[static_cast<std::size_t>(offset)]);
}

bool isTwoByteLead(unsigned char b) { return (b & 0xE0) == 0xC0; }
bool isThreeByteLead(unsigned char b) { return (b & 0xF0) == 0xE0; }
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

std::ptrdiff_t size(const std::string& text) { return static_cast<std::ptrdiff_t>(text.size()); }

}  // namespace

// Gathers the payload bits of the lead byte, then six more from each continuation byte. For E2 82
// AC the value goes 0x2, 0x82, 0x20AC.
CodePoint decodeNext(std::ptrdiff_t& cursor, const std::string& text) {
  if (cursor < 0 || cursor >= size(text)) {
    cursor = -1;
    return kNoChar;
  }
  const unsigned char lead = byteAt(text, cursor);
  if (lead < 0x80) {
    ++cursor;
    return lead;
  }
  int continuations;
  unsigned value;
  if (isTwoByteLead(lead)) {
    continuations = 1;
    value = lead & 0x1F;
  } else if (isThreeByteLead(lead)) {
    continuations = 2;
    value = lead & 0x0F;
  } else {
    ++cursor;
    return kNoChar;
  }
  // The sum is the index of the sequence's last byte, so a sequence cut off by the end of the text
  // is refused before any read beyond it.
  if (cursor + continuations >= size(text)) {
    ++cursor;
    return kNoChar;
  }
  for (int i = 1; i <= continuations; ++i) {
    const unsigned char b = byteAt(text, cursor + i);
    if (!isContinuation(b)) {
      // Skips the lead byte only, so the byte that broke the sequence gets its own reading: C3 41
      // gives kNoChar and then "A".
      ++cursor;
      return kNoChar;
    }
    value = (value << 6) | (b & 0x3F);
  }
  cursor += continuations + 1;
  return static_cast<CodePoint>(value);
}

std::ptrdiff_t nextCharOffset(std::ptrdiff_t offset, const std::string& text) {
  if (offset < 0 || offset >= size(text)) return -1;
  const unsigned char b = byteAt(text, offset);
  if (isTwoByteLead(b)) return offset + 2;
  if (isThreeByteLead(b)) return offset + 3;
  return offset + 1;
}

std::ptrdiff_t previousCharOffset(std::ptrdiff_t offset, const std::string& text) {
  if (text.empty() || offset == 0) return -1;
  // A negative offset, or one beyond the end, means the end of the text; after this the offset is
  // at least 1 and the reads below stay in range.
  if (offset < 0 || offset > size(text)) offset = size(text);
  if (byteAt(text, offset - 1) < 0x80 || offset == 1) return offset - 1;
  if (offset >= 2 && isTwoByteLead(byteAt(text, offset - 2))) return offset - 2;
  if (offset >= 3 && isThreeByteLead(byteAt(text, offset - 3))) return offset - 3;
  // No fitting lead byte was found, so the step back is a single byte.
  return offset - 1;
}

std::size_t length(const std::string& text) {
  std::size_t count = 0;
  std::ptrdiff_t cursor = 0;
  while (cursor >= 0 && cursor < size(text)) {
    // One undecodable byte discards the count so far and makes the byte length the answer.
    if (decodeNext(cursor, text) == kNoChar) return text.size();
    ++count;
  }
  return count;
}

bool isValidUtf8(const std::string& text) {
  std::ptrdiff_t offset;
  return isValidUtf8(text, offset);
}

bool isValidUtf8(const std::string& text, std::ptrdiff_t& offset) {
  // Number of continuation bytes still due for the current sequence.
  int expected = 0;
  for (std::ptrdiff_t i = 0; i < size(text); ++i) {
    const unsigned char b = byteAt(text, i);
    if (expected > 0) {
      if (!isContinuation(b)) {
        offset = i;
        return false;
      }
      --expected;
    } else if (b >= 0x80) {
      if (isTwoByteLead(b)) {
        expected = 1;
      } else if (isThreeByteLead(b)) {
        expected = 2;
      } else {
        offset = i;
        return false;
      }
    }
  }
  offset = size(text) - 1;
  // A text that ends inside a sequence fails here, with the offset on its last byte.
  return expected == 0;
}

void writeUtf8(std::string& out, CodePoint codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    // Three bytes are enough: a 16-bit value shifted by 12 leaves at most 0xF, which fits the lead
    // byte's four payload bits.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

void writeUtf8(std::ostream& out, CodePoint codePoint) {
  std::string bytes;
  writeUtf8(bytes, codePoint);
  // Inserted as one string, so a field width set on the stream applies to the whole character.
  out << bytes;
}

bool isDigit(CodePoint codePoint) { return codePoint >= '0' && codePoint <= '9'; }

bool isAsciiLetter(CodePoint codePoint) {
  return (codePoint >= 'A' && codePoint <= 'Z') || (codePoint >= 'a' && codePoint <= 'z');
}

bool isAsciiLetterOrDigit(CodePoint codePoint) {
  return isDigit(codePoint) || isAsciiLetter(codePoint);
}

}  // namespace ivra::util::utf8str
