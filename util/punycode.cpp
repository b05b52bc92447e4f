/*
 * Converts between UTF-8 and Punycode by way of vectors of 32-bit code points. The ASCII
 * characters are copied first, and the others follow as variable-length numbers that tell the
 * decoder how far to advance through code points and insertion places. Both directions share
 * threshold and adapt and must call them with matching values after each character, or the digits
 * that follow would be read differently from how they were written. Arithmetic that could exceed
 * 32 bits is checked before or as it happens, and failures are thrown as PunycodeException.
 */
#include "util/punycode.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "util/utf8.h"

namespace ivra::util::utf8str {

namespace {

constexpr std::uint32_t kBase = 36;
constexpr std::uint32_t kTMin = 1;
constexpr std::uint32_t kTMax = 26;
constexpr std::uint32_t kSkew = 38;
constexpr std::uint32_t kDamp = 700;
constexpr std::uint32_t kInitialBias = 72;
constexpr std::uint32_t kInitialN = 0x80;
constexpr char kDelimiter = '-';
constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

// The tests compare these messages word for word.
const char kInvalidSource[] = "Punycode decoding: Invalid source string";
const char kNonBasic[] = "Punycode decoding: Non-basic code points in source string";
const char kDecodeOverflow[] = "Punycode decoding: Overflow";
const char kEncodeOverflow[] = "Punycode encoding: Overflow";
const char kInvalidCodePoint[] = "Punycode decoding: Invalid code point";
const char kEncodeInvalidCodePoint[] = "Punycode encoding: Invalid code point";

// Sets the bias for the next number from the size of the last one. For delta 1000, 2 points and
// not the first time: 500 + 250 = 750 exceeds 455, so it becomes 21 with k = 36, and the result is
// 36 + 756 / 59 = 48.
std::uint32_t adapt(std::uint32_t delta, std::uint32_t numPoints, bool firstTime) {
  delta = firstTime ? delta / kDamp : delta / 2;
  delta += delta / numPoints;
  std::uint32_t k = 0;
  while (delta > ((kBase - kTMin) * kTMax) / 2) {
    delta /= kBase - kTMin;
    k += kBase;
  }
  return k + (kBase - kTMin + 1) * delta / (delta + kSkew);
}

std::uint32_t threshold(std::uint32_t k, std::uint32_t bias) {
  // Testing this first keeps k - bias from wrapping below zero. With bias 48, the positions 36, 72
  // and 108 give 1, 24 and 26.
  if (k <= bias) return kTMin;
  if (k >= bias + kTMax) return kTMax;
  return k - bias;
}

// The digit value of a character, or kBase when it is no digit.
std::uint32_t digitValue(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return c - '0' + 26;
  return kBase;
}

// Expects a digit below 36: 25 gives z, 26 gives 0 and 35 gives 9.
char digitChar(std::uint32_t digit) {
  return static_cast<char>(digit < 26 ? 'a' + digit : '0' + (digit - 26));
}

bool isStorable(std::uint32_t cp) { return cp <= kLastCodePoint && (cp < 0xD800 || cp > 0xDFFF); }

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp <= 0xFFFF) {
    writeUtf8(out, static_cast<CodePoint>(cp));
    return;
  }
  // Four bytes are put together here for values above U+FFFF: U+1F600 becomes F0 9F 98 80.
  out += static_cast<char>(0xF0 | (cp >> 18));
  out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

}  // namespace

std::string punycodeDecode(const std::string& text) {
  std::vector<std::uint32_t> output;
  // The last hyphen separates the parts, since the ASCII part may contain hyphens itself. Without
  // one, the whole text is digits.
  const std::size_t delimiter = text.rfind(kDelimiter);
  std::size_t in = 0;
  if (delimiter != std::string::npos) {
    for (std::size_t j = 0; j < delimiter; ++j) {
      const unsigned char c = static_cast<unsigned char>(text[j]);
      if (c >= 0x80) throw PunycodeException(kNonBasic);
      output.push_back(c);
    }
    in = delimiter + 1;
  }

  std::uint32_t n = kInitialN;
  std::uint32_t i = 0;
  std::uint32_t bias = kInitialBias;
  while (in < text.size()) {
    const std::uint32_t oldI = i;
    std::uint32_t w = 1;
    for (std::uint32_t k = kBase;; k += kBase) {
      if (in >= text.size()) throw PunycodeException(kInvalidSource);
      const std::uint32_t digit = digitValue(static_cast<unsigned char>(text[in++]));
      if (digit >= kBase) throw PunycodeException(kInvalidSource);
      // Dividing instead of multiplying tests for overflow before it can happen; w starts at 1 and
      // only grows, so it is never zero.
      if (digit > (kMax - i) / w) throw PunycodeException(kDecodeOverflow);
      i += digit * w;
      const std::uint32_t t = threshold(k, bias);
      if (digit < t) break;
      if (w > kMax / (kBase - t)) throw PunycodeException(kDecodeOverflow);
      w *= kBase - t;
    }
    const std::uint32_t m = static_cast<std::uint32_t>(output.size()) + 1;
    // oldI is 0 only for the first number, because the increment at the end of the loop leaves i
    // at 1 or more.
    bias = adapt(i - oldI, m, oldI == 0);
    if (i / m > kMax - n) throw PunycodeException(kDecodeOverflow);
    // The quotient advances the code point and the remainder is the insertion place. For "tda", i
    // = 19 + 3 * 35 = 124 and m = 1, so n = 128 + 124 = 252, U+00FC, at place 0.
    n += i / m;
    i %= m;
    // Written as UTF-8, such a value would come out as garbage bytes.
    if (!isStorable(n)) throw PunycodeException(kInvalidCodePoint);
    output.insert(output.begin() + i, n);
    // Stepping past the inserted character lets the next number count from the place behind it.
    ++i;
  }

  std::string result;
  for (std::uint32_t cp : output) appendUtf8(result, cp);
  return result;
}

std::string punycodeEncode(const std::string& text) {
  std::vector<std::uint32_t> input;
  for (std::ptrdiff_t cursor = 0;
       cursor >= 0 && cursor < static_cast<std::ptrdiff_t>(text.size());) {
    input.push_back(decodeNext(cursor, text));
    // A surrogate read from its three-byte form is no character; the decoder would refuse the
    // label written for it.
    if (!isStorable(input.back())) throw PunycodeException(kEncodeInvalidCodePoint);
  }

  std::string output;
  for (std::uint32_t cp : input) {
    if (cp < kInitialN) output += static_cast<char>(cp);
  }
  const std::uint32_t basicCount = static_cast<std::uint32_t>(output.size());
  // A text without ASCII characters gets no delimiter, while a purely ASCII one ends with it:
  // "abc" becomes "abc-".
  if (basicCount > 0) output += kDelimiter;

  std::uint32_t n = kInitialN;
  std::uint32_t delta = 0;
  std::uint32_t bias = kInitialBias;
  std::uint32_t h = basicCount;
  while (h < input.size()) {
    std::uint32_t m = kMax;
    // Finds the smallest code point not yet written; one exists as long as h is below the input
    // size.
    for (std::uint32_t cp : input) {
      if (cp >= n && cp < m) m = cp;
    }
    if (m - n > (kMax - delta) / (h + 1)) throw PunycodeException(kEncodeOverflow);
    // Each skipped code point value stands for h + 1 insertion places in the decoder. For
    // "M\xC3\xBCnchen" this is 124 * 7 = 868, and the M before the umlaut makes it 869, written as
    // "3ya".
    delta += (m - n) * (h + 1);
    n = m;
    for (std::uint32_t cp : input) {
      // Smaller code points are already in the decoder's output, so each one passed is one more
      // place; a result of zero means the counter wrapped.
      if (cp < n && ++delta == 0) throw PunycodeException(kEncodeOverflow);
      if (cp != n) continue;
      std::uint32_t q = delta;
      for (std::uint32_t k = kBase;; k += kBase) {
        const std::uint32_t t = threshold(k, bias);
        // The final digit is the one below its threshold, which is how the decoder finds the end
        // of the number.
        if (q < t) break;
        output += digitChar(t + (q - t) % (kBase - t));
        q = (q - t) / (kBase - t);
      }
      output += digitChar(q);
      bias = adapt(delta, h + 1, h == basicCount);
      delta = 0;
      ++h;
    }
    // Counts the place behind the last character, after which the decoder moves on to the next
    // code point value.
    ++delta;
    ++n;
  }
  return output;
}

}  // namespace ivra::util::utf8str
