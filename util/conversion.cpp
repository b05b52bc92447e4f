/*
 * Turns values into texts and back without letting the global locale shape the output. Integers
 * are written with to_chars; the other values go through a classic-locale stream, and
 * floating-point texts then get their point replaced by a comma. Strict readers normalise or check
 * the text, demand that all of it is used and throw on failure; the OrDefault forms run the same
 * reading and catch that exception. The Unchecked forms instead test the shape of the text first
 * or read its leading digits, and settle on 0 or a range limit.
 */
#include "util/conversion.h"

#include <charconv>

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/cast.hpp>
#include <cstdlib>
#include <iomanip>
#include <ios>
#include <limits>
#include <locale>
#include <sstream>
#include <typeinfo>

#include "util/number_text.h"
#include "util/string_utils.h"
#include "util/unicode_case.h"

namespace ivra::util {

namespace {

const std::string& comma() {
  static const std::string text = ",";
  return text;
}

const std::string& point() {
  static const std::string text = ".";
  return text;
}

struct Word {
  const char* text;
  bool value;
};
// Entries must be lower case, because toBool lowers its input before comparing.
constexpr Word kBoolWords[] = {
    {"true", true},   {"yes", true}, {"ja", true},    {"ok", true}, {"1", true},
    {"false", false}, {"no", false}, {"nein", false}, {"0", false},
};
// "1" is missing here because isTrueWord tests it before it lowers the text.
constexpr const char* kTrueWords[] = {"true", "yes", "ja", "ok"};

std::ostringstream newOutputStream() {
  std::ostringstream out;
  // A stream that breaks while writing throws instead of quietly returning a shortened text.
  out.exceptions(std::ios_base::badbit);
  out.imbue(std::locale::classic());
  return out;
}

// Integers in decimal with a leading "-" and no grouping: what a classic-locale stream writes,
// without the stream (whose construction shares the global locale between threads).
template <typename T>
std::string write(T value) {
  // Room for the longest values: the smallest and the largest 64-bit integers both take 20
  // characters. The error code therefore needs no check. to_chars writes no terminator, so the
  // string is built from the end pointer.
  char buffer[24];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end.ptr);
}

template <typename T>
std::string writeGeneral(T value, int significantDigits) {
  std::ostringstream out = newOutputStream();
  out << std::setprecision(significantDigits) << value;
  // The classic locale has no grouping, so the decimal point is the one point the text can
  // contain.
  return replaceAll(out.str(), point(), comma());
}

template <typename T>
std::string writeHex(T value, bool upperCase) {
  std::ostringstream out = newOutputStream();
  // Two digits a byte: 255 as a 16-bit value becomes "00ff". The width holds for the next output
  // only, so the number must follow directly.
  out << std::hex << std::setfill('0') << std::setw(static_cast<int>(2 * sizeof(T)));
  if (upperCase) out << std::uppercase;
  // Without the cast a std::uint8_t would be written as a character instead of a number.
  out << static_cast<unsigned long long>(value);
  return out.str();
}

template <typename Target>
[[noreturn]] void failConversion() {
  // Names the same types as a failed lexical_cast from std::string, so callers handle both kinds
  // of failure alike.
  throw boost::bad_lexical_cast(typeid(std::string), typeid(Target));
}

template <typename T>
T parseFloating(const std::string& text) {
  const std::string normalized = replaceAll(normalizeDecimal(text), comma(), point());
  if (std::locale() != std::locale::classic()) {
    return boost::lexical_cast<T>(normalized);
  }
  if (normalized.empty()) failConversion<T>();
  const char first = normalized[0];
  // Stream extraction alone would also skip leading white space and accept a number that begins
  // with the point.
  if (!(first >= '0' && first <= '9') && first != '+' && first != '-') failConversion<T>();
  std::istringstream in(normalized);
  in.exceptions(std::ios_base::badbit);
  in.imbue(std::locale::classic());
  T value{};
  in >> value;
  // Reaching the end proves that the whole text was used: "2.5z" stops at the "z" and fails. A
  // value outside the range of T sets the fail state and is rejected as well.
  if (in.fail() || !in.eof()) failConversion<T>();
  return value;
}

template <typename T>
T parseUnsigned(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // lexical_cast accepts a minus sign for unsigned types and wraps the value: "-1" would become
  // 4294967295 for a 32-bit unsigned int.
  if (first != std::string::npos && text[first] == '-') failConversion<T>();
  return boost::lexical_cast<T>(text);
}

template <typename Convert, typename T>
T orDefault(Convert convert, T defaultValue) {
  // The conversion arrives as a callable so that it runs inside this try. boost::bad_lexical_cast
  // derives from std::bad_cast; other exceptions, such as lack of memory, pass through.
  try {
    return convert();
  } catch (const std::bad_cast&) {
    return defaultValue;
  }
}

// The leading integer as strtoll reads it; out-of-range values are clamped.
long long leadingInteger(const std::string& text) {
  return std::strtoll(text.c_str(), nullptr, 10);
}

template <typename T>
T clampTo(long long value) {
  // Comparing in long long needs a T whose limits fit into it, as those of int and long do. With a
  // 32-bit int, 3000000000 becomes 2147483647.
  if (value < static_cast<long long>(std::numeric_limits<T>::min())) {
    return std::numeric_limits<T>::min();
  }
  if (value > static_cast<long long>(std::numeric_limits<T>::max())) {
    return std::numeric_limits<T>::max();
  }
  return static_cast<T>(value);
}

}  // namespace

std::string toString(short value) { return write(value); }
std::string toString(unsigned short value) { return write(value); }
std::string toString(int value) { return write(value); }
std::string toString(unsigned int value) { return write(value); }
std::string toString(long value) { return write(value); }
std::string toString(unsigned long value) { return write(value); }
std::string toString(long long value) { return write(value); }
std::string toString(unsigned long long value) { return write(value); }

std::string toString(bool value) {
  std::ostringstream out = newOutputStream();
  out << std::boolalpha << value;
  return out.str();
}

std::string toString(float value) { return writeGeneral(value, 4); }
std::string toString(double value) { return writeGeneral(value, 13); }

std::string toHexString(std::uint8_t value, bool upperCase) { return writeHex(value, upperCase); }
std::string toHexString(std::uint16_t value, bool upperCase) { return writeHex(value, upperCase); }
std::string toHexString(std::uint32_t value, bool upperCase) { return writeHex(value, upperCase); }
std::string toHexString(unsigned long value, bool upperCase) { return writeHex(value, upperCase); }
std::string toHexString(unsigned long long value, bool upperCase) {
  return writeHex(value, upperCase);
}

std::string pointerToString(const void* address) {
  std::ostringstream out = newOutputStream();
  out << address;
  return out.str();
}

std::string formatFixed(double value, int precision) {
  std::ostringstream out = newOutputStream();
  // A negative precision falls back to 6 decimals: 2.5 gives "2,50" with precision 2 and
  // "2,500000" with -1.
  out << std::fixed << std::setprecision(precision < 0 ? 6 : precision) << value;
  return replaceAll(out.str(), point(), comma());
}

std::string getDecimalPoint() {
  return std::string(1, std::use_facet<std::numpunct<char>>(std::locale()).decimal_point());
}

bool toBool(const std::string& text) {
  const std::string lower = utf8str::toLower(text);
  for (const Word& word : kBoolWords) {
    if (lower == word.text) return word.value;
  }
  failConversion<bool>();
}

double toDouble(const std::string& text) { return parseFloating<double>(text); }
float toFloat(const std::string& text) { return parseFloating<float>(text); }

unsigned int toUnsigned(const std::string& text) { return parseUnsigned<unsigned int>(text); }
unsigned long long toUnsignedLongLong(const std::string& text) {
  return parseUnsigned<unsigned long long>(text);
}

bool toBoolOrDefault(const std::string& text, bool defaultValue) {
  return orDefault([&] { return toBool(text); }, defaultValue);
}
double toDoubleOrDefault(const std::string& text, double defaultValue) {
  return orDefault([&] { return toDouble(text); }, defaultValue);
}
float toFloatOrDefault(const std::string& text, float defaultValue) {
  return orDefault([&] { return toFloat(text); }, defaultValue);
}
int toIntOrDefault(const std::string& text, int defaultValue) {
  // lexical_cast must use up the whole text, so "", "12 " and a number beyond the range of int all
  // give the default.
  return orDefault([&] { return boost::lexical_cast<int>(text); }, defaultValue);
}
long toLongOrDefault(const std::string& text, long defaultValue) {
  return orDefault([&] { return boost::lexical_cast<long>(text); }, defaultValue);
}
long long toLongLongOrDefault(const std::string& text, long long defaultValue) {
  return orDefault([&] { return boost::lexical_cast<long long>(text); }, defaultValue);
}
unsigned int toUnsignedOrDefault(const std::string& text, unsigned int defaultValue) {
  return orDefault([&] { return toUnsigned(text); }, defaultValue);
}
unsigned long long toUnsignedLongLongOrDefault(const std::string& text,
                                               unsigned long long defaultValue) {
  return orDefault([&] { return toUnsignedLongLong(text); }, defaultValue);
}

double toDoubleUnchecked(const std::string& text) {
  if (!isInteger(text) && !isDecimalNumber(text)) return 0;
  // This stream keeps the global locale it was created with, so the comma is replaced by the
  // decimal point of that locale, not by a fixed ".".
  std::istringstream in(replaceAll(normalizeDecimal(text), comma(), getDecimalPoint()));
  in.exceptions(std::ios_base::badbit);
  double value = 0;
  in >> value;
  // Overflow counts as failure too: a number too large for double gives 0, not the limit value
  // that the stream stored.
  return in.fail() ? 0 : value;
}

float toFloatUnchecked(const std::string& text) {
  const double value = toDoubleUnchecked(text);
  try {
    // A plain cast of a value outside the float range is undefined; numeric_cast checks the range
    // first. A 1 with 39 zeros fits a double but not a float, and so ends as infinity.
    return boost::numeric_cast<float>(value);
  } catch (const boost::numeric::positive_overflow&) {
    return std::numeric_limits<float>::infinity();
  } catch (const boost::numeric::negative_overflow&) {
    return -std::numeric_limits<float>::infinity();
  }
}

long long toLongLongUnchecked(const std::string& text) {
  if (isInteger(text)) return leadingInteger(normalizeSign(text));
  // The part behind the comma is cut off, not rounded: "12,7" gives 12.
  if (isDecimalNumber(text)) return leadingInteger(normalizeSign(substringBefore(text, comma())));
  return 0;
}

// No check of the shape here, unlike toLongLongUnchecked: "12abc" gives 12. The value is clamped
// twice, first to long long by strtoll and then to the target type.
int toIntUnchecked(const std::string& text) { return clampTo<int>(leadingInteger(text)); }
long toLongUnchecked(const std::string& text) { return clampTo<long>(leadingInteger(text)); }

bool isTrueWord(const std::string& text) {
  if (text == "1") return true;
  const std::string lower = utf8str::toLower(text);
  for (const char* word : kTrueWords) {
    if (lower == word) return true;
  }
  // An unknown word counts as false, where toBool would throw.
  return false;
}

}  // namespace ivra::util
