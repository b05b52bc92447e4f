/*
 * Rewrites and tests number texts by cutting the sign off, working on the rest and putting a "-"
 * back where the original text had one. stripSign is the base of the other sign, padding and test
 * functions; minusFor looks at the original text again, because the stripped one no longer shows
 * its sign. groupThousands and digitSum work on the raw text instead.
 */
#include "util/number_text.h"

#include <algorithm>

#include "util/string_utils.h"
#include "util/utf8_string.h"

namespace ivra::util {

namespace {

bool isSign(char c) { return c == '+' || c == '-'; }
bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// Only the first character after trimming counts: "- 7" is negative, "+-3" is not.
bool isNegative(const std::string& text) { return startsWith(trim(text), "-"); }

std::string minusFor(const std::string& text) { return isNegative(text) ? "-" : ""; }

}  // namespace

std::string stripSign(const std::string& text) {
  const std::string trimmed = trim(text);
  // The inner trim removes blanks behind the sign, so "- 7" gives "7". One sign goes at most:
  // "+-3" leaves "-3".
  if (!trimmed.empty() && isSign(trimmed[0])) return trim(trimmed.substr(1));
  return trimmed;
}

std::string stripSignOrZero(const std::string& text) {
  std::string stripped = stripSign(text);
  return stripped.empty() ? "0" : stripped;
}

std::string normalizeSign(const std::string& text) {
  return minusFor(text) + stripSignOrZero(text);
}

std::string normalizeDecimal(const std::string& text) {
  // Without this return a blank text would become "0" below.
  if (trim(text).empty()) return std::string();
  std::string number = stripSign(text);
  if (number.empty() || !isDigitChar(number[0])) number.insert(0, "0");
  return minusFor(text) + number;
}

std::string normalizeNumber(const std::string& text) {
  std::string number = stripSignOrZero(text);
  // number is never empty here, so index 0 exists. "00,5" is cut to ",5" and becomes "0,5"; "0" is
  // erased completely and comes back as "0". ",5" does not start with "0" and stays.
  if (number[0] == '0') {
    number.erase(0, number.find_first_not_of('0'));
    if (number.empty() || number[0] == ',') number.insert(0, "0");
  }
  return minusFor(text) + number;
}

std::string zeroPad(const std::string& text, std::size_t width) {
  return utf8str::padLeft(stripSignOrZero(text), width, '0');
}

std::string padNumber(const std::string& text, std::size_t width) {
  // The sign comes on top of the width: "-5" at width 2 gives "-05".
  return minusFor(text) + zeroPad(text, width);
}

std::string groupThousands(const std::string& text) {
  if (text.empty()) return text;
  const std::size_t comma = text.rfind(',');
  const std::string head = comma == std::string::npos ? text : text.substr(0, comma);
  const std::string tail = comma == std::string::npos ? std::string() : text.substr(comma);
  std::string reversed;
  int sinceGroup = 0;
  for (auto it = head.rbegin(); it != head.rend(); ++it) {
    // Tested before the dot is placed, or "-123" would become "-.123".
    if (isSign(*it)) {
      reversed += *it;
      break;
    }
    // The dot waits until a fourth character follows, so "123" gets none and "1000" gives "1.000".
    if (sinceGroup == 3) {
      reversed += '.';
      sinceGroup = 0;
    }
    reversed += *it;
    ++sinceGroup;
  }
  return std::string(reversed.rbegin(), reversed.rend()) + tail;
}

bool isInteger(const std::string& text) {
  const std::string number = stripSign(text);
  // all_of is true for an empty range, hence the separate test.
  return !number.empty() && std::all_of(number.begin(), number.end(), isDigitChar);
}

bool isDecimalNumber(const std::string& text) {
  if (trim(text).empty()) return false;
  const std::string number = stripSign(text);
  return std::count(number.begin(), number.end(), ',') <= 1 &&
         std::all_of(number.begin(), number.end(),
                     [](char c) { return isDigitChar(c) || c == ','; });
}

bool hasTwoDecimals(const std::string& text) {
  const std::string trimmed = trim(text);
  // The size test keeps the unsigned subtraction from wrapping on short texts.
  return isDecimalNumber(text) && trimmed.size() > 2 && trimmed[trimmed.size() - 3] == ',';
}

int digitSum(const std::string& text) {
  int sum = 0;
  for (char c : utf8str::keepDigits(text)) sum += c - '0';
  return sum;
}

}  // namespace ivra::util
