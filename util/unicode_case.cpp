/*
 * Converts the case of UTF-8 text in one pass: decode a code point, swap it for its table partner,
 * encode it again. Both directions share convertCase, whose flag selects the category to be
 * replaced. U+01F0 is handled apart because its counterpart is two code points, which a single
 * partner field cannot hold.
 */
#include "util/unicode_case.h"

#include "util/unicode_char_info.h"

namespace ivra::util::utf8str {

namespace {

constexpr CodePoint kLastMapped = 0x20AC;
constexpr CodePoint kCombiningCaron = 0x030C;
constexpr CodePoint kSmallJWithCaron = 0x01F0;

CodePoint mapCase(CodePoint codePoint, std::int32_t fromCategory) {
  if (codePoint > kLastMapped) return codePoint;
  const UnicodeCharInfo& info = lookupCharInfo(codePoint);
  // Without the test for 0, a letter lacking a partner, such as U+00B5 when upper-casing, would
  // become a NUL character.
  if (info.codePoint == kNoChar || info.category != fromCategory || info.casePartner == 0) {
    return codePoint;
  }
  return info.casePartner;
}

std::string convertCase(const std::string& text, bool toLowerCase) {
  std::string out;
  out.reserve(text.size());
  bool lastWasSmallJ = false;
  std::ptrdiff_t cursor = 0;
  while (cursor >= 0 && cursor < static_cast<std::ptrdiff_t>(text.size())) {
    const std::ptrdiff_t start = cursor;
    const CodePoint cp = decodeNext(cursor, text);
    if (cp == kNoChar) {
      out += text[static_cast<std::size_t>(start)];
      lastWasSmallJ = false;
      continue;
    }
    if (toLowerCase && cp == kCombiningCaron && lastWasSmallJ) {
      // The flag is set only right after a "j" was written, so the last byte of out is that
      // one-byte letter.
      out.pop_back();
      writeUtf8(out, kSmallJWithCaron);
      lastWasSmallJ = false;
      continue;
    }
    if (!toLowerCase && cp == kSmallJWithCaron) {
      out += 'J';
      writeUtf8(out, kCombiningCaron);
      lastWasSmallJ = false;
      continue;
    }
    const CodePoint mapped = mapCase(cp, toLowerCase ? kCategoryUpperCase : kCategoryLowerCase);
    writeUtf8(out, mapped);
    // Tests the mapped letter, so "J" plus caron also joins into U+01F0.
    lastWasSmallJ = mapped == 'j';
  }
  return out;
}

}  // namespace

std::string toLower(const std::string& text) { return convertCase(text, true); }

std::string toUpper(const std::string& text) { return convertCase(text, false); }

}  // namespace ivra::util::utf8str
