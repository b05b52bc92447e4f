/*
 * Turns raw XML text into plain UTF-8 text by scanning for the next special character, copying the
 * stretch before it unchanged and handing references to two decoders. Each decoder appends its
 * result to the output and returns the position behind the semicolon, where the scan resumes.
 * Decoded output is therefore not scanned again: "&amp;lt;" becomes "&lt;" and stays so. Comment
 * removal is a separate pass that works in place and resolves no references.
 */
#include "util/xml/xml_value_decoding.h"

#include <cstdint>

#include "util/utf8.h"
#include "util/xml/xml_result_set.h"

namespace ivra::util::xml {

namespace {

const char kPrefix[] = "Fehler beim Aufloesen einer XML-Entitaet: ";
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;
// How much of a rejected reference the message quotes.
constexpr std::size_t kQuotedReference = 32;

// Changes ASCII letters only and does not depend on the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether text continues at pos with expected (lower case), compared without regard to case.
bool follows(const std::string& text, std::size_t pos, const char* expected) {
  for (; *expected != 0; ++expected, ++pos) {
    if (pos >= text.size() || lower(text[pos]) != *expected) return false;
  }
  return true;
}

// Quotes from the ampersand through the next semicolon, or to the end of the text if there is
// none, cut to the quoting limit. It does not return, which lets the callers go on without a
// check.
[[noreturn]] void rejectReference(const std::string& text, std::size_t ampersand) {
  std::size_t end = text.find(';', ampersand);
  end = end == std::string::npos ? text.size() : end + 1;
  std::string reference = text.substr(ampersand, std::min(end - ampersand, kQuotedReference));
  throw XmlResultSet::ParseException(std::string(kPrefix) + "Referenz " + reference +
                                     " nicht zulaessig bei ");
}

// Decodes the named reference whose name starts at pos; returns the position behind its ";".
std::size_t decodeNamedEntity(const std::string& text, std::size_t pos, std::string& out) {
  struct Entity {
    const char* rest;  // the name after its first letter, and the ";"
    char value;
  };
  static const Entity kAmp{"mp;", '&'}, kApos{"pos;", '\''}, kGt{"t;", '>'}, kLt{"t;", '<'},
      kQuot{"uot;", '"'};
  const Entity* entity = nullptr;
  // The first letter picks the candidate and the rest is verified afterwards. An ampersand at the
  // very end of the text reads as zero and is rejected by the default case.
  switch (pos < text.size() ? lower(text[pos]) : '\0') {
    case 'a':
      // Two names start with "a", so the second letter decides; a name that fits neither fails the
      // check below.
      entity = follows(text, pos + 1, "m") ? &kAmp : &kApos;
      break;
    case 'g':
      entity = &kGt;
      break;
    case 'l':
      entity = &kLt;
      break;
    case 'q':
      entity = &kQuot;
      break;
    default:
      rejectReference(text, pos - 1);
  }
  if (!follows(text, pos + 1, entity->rest)) rejectReference(text, pos - 1);
  out += entity->value;
  // Skips the first letter and the rest including the semicolon: for "&amp;" with the name at 1,
  // this gives 1 + 1 + 3 = 5.
  return pos + 1 + std::char_traits<char>::length(entity->rest);
}

int digitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendCodePoint(std::string& out, std::uint32_t codePoint) {
  if (codePoint <= 0xFFFF) {
    utf8str::writeUtf8(out, static_cast<utf8str::CodePoint>(codePoint));
    return;
  }
  // Beyond the sixteen-bit range of the utilities' encoder: the four-byte form.
  out += static_cast<char>(0xF0 | (codePoint >> 18));
  // Each further byte carries six bits. U+1F600 gives F0 9F 98 80.
  out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
  out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (codePoint & 0x3F));
}

// Decodes the character reference whose digits (or "x") start at pos.
std::size_t decodeCharacterReference(const std::string& text, std::size_t pos, std::string& out) {
  // The caller passes the position behind "&#", so the ampersand lies two characters back.
  const std::size_t ampersand = pos - 2;
  const bool hex = pos < text.size() && text[pos] == 'x';
  if (hex) ++pos;
  std::uint32_t value = 0;
  std::size_t digits = 0;
  // Stops at the first character that is no digit in the chosen base. For "&#65;" the value goes
  // 6, 65 and the position is left on the semicolon.
  for (int digit; pos < text.size() && (digit = digitValue(text[pos], hex)) >= 0; ++pos) {
    ++digits;
    // Once past the last code point the value is rejected; stop accumulating so it cannot wrap.
    if (value <= kLastCodePoint)
      value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  if (pos >= text.size() || text[pos] != ';') rejectReference(text, ampersand);
  // Counting digits is what catches "&#;" and "&#x;", where the value alone would just be zero.
  if (digits == 0) {
    throw XmlResultSet::ParseException(std::string(kPrefix) + "Zeichen #0 nicht zulaessig bei ");
  }
  if (value > kLastCodePoint) rejectReference(text, ampersand);
  appendCodePoint(out, value);
  return pos + 1;
}

}  // namespace

std::string decodeEntities(const std::string& raw) {
  std::size_t ampersand = raw.find('&');
  if (ampersand == std::string::npos) return raw;
  std::string out;
  // Enough for the whole result, since a reference is longer than the UTF-8 bytes it stands for.
  out.reserve(raw.size());
  std::size_t pos = 0;
  while (ampersand != std::string::npos) {
    // With "a&lt;b" this copies "a", the decoder returns 5, and the append after the loop adds
    // "b".
    out.append(raw, pos, ampersand - pos);
    const std::size_t next = ampersand + 1;
    pos = next < raw.size() && raw[next] == '#' ? decodeCharacterReference(raw, next + 1, out)
                                                : decodeNamedEntity(raw, next, out);
    ampersand = raw.find('&', pos);
  }
  out.append(raw, pos, std::string::npos);
  return out;
}

std::string decodeValue(const std::string& raw) {
  static const std::string kCommentEnd = "-->";
  static const std::string kCdataEnd = "]]>";
  static const std::string kPiEnd = "?>";
  std::string out;
  out.reserve(raw.size());
  std::size_t pos = 0;
  while (pos < raw.size()) {
    const std::size_t special = raw.find_first_of("<&", pos);
    if (special == std::string::npos) {
      out.append(raw, pos, std::string::npos);
      break;
    }
    out.append(raw, pos, special - pos);
    if (raw[special] == '&') {
      const std::size_t next = special + 1;
      pos = next < raw.size() && raw[next] == '#' ? decodeCharacterReference(raw, next + 1, out)
                                                  : decodeNamedEntity(raw, next, out);
    } else if (raw.compare(special, 4, "<!--") == 0) {
      // The search starts behind the opening marker, so its own dashes cannot close the comment.
      // Without an end marker the rest of the text is dropped.
      const std::size_t end = raw.find(kCommentEnd, special + 4);
      pos = end == std::string::npos ? raw.size() : end + kCommentEnd.size();
    } else if (raw.compare(special, 9, "<![CDATA[") == 0) {
      const std::size_t start = special + 9;
      const std::size_t end = raw.find(kCdataEnd, start);
      // Copied without decoding, so "&lt;" inside the section stays four characters; an
      // unterminated section runs to the end.
      out.append(raw, start, end == std::string::npos ? std::string::npos : end - start);
      pos = end == std::string::npos ? raw.size() : end + kCdataEnd.size();
    } else if (raw.compare(special, 2, "<?") == 0) {
      const std::size_t end = raw.find(kPiEnd, special + 2);
      const std::size_t stop = end == std::string::npos ? raw.size() : end + kPiEnd.size();
      out.append(raw, special, stop - special);
      pos = stop;
    } else {
      // Any other "<" is ordinary text. Advancing by one keeps the loop moving and leaves
      // references after it to be decoded.
      out += '<';
      pos = special + 1;
    }
  }
  return out;
}

// Compacts the text in one pass: the write index never overtakes the read index, so characters
// still to be examined are intact. CDATA sections are not recognised, so a comment marker inside
// one counts as a comment.
void removeComments(std::string& text) {
  std::size_t kept = 0;
  bool inComment = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (inComment) {
      if (text[i] == '>' && i >= 2 && text[i - 1] == '-' && text[i - 2] == '-') inComment = false;
      continue;
    }
    if (text.compare(i, 4, "<!--") == 0) {
      inComment = true;
      // Together with the loop's own step this passes the four characters of the marker.
      i += 3;
      continue;
    }
    // For "a<!--x-->b" the "b" at index 9 moves to index 1, and the text is then cut to length 2.
    text[kept++] = text[i];
  }
  text.resize(kept);
}

}  // namespace ivra::util::xml
