// Conversions between values and their texts for the whole plug-in. Values are written through
// string streams set to the classic locale, so numbers never carry grouping separators; float
// and double texts and formatFixed use the German decimal comma. Strict text-to-value
// conversions either return the value or throw boost::bad_lexical_cast naming std::string and
// the target type; each has an ...OrDefault twin that returns the default instead. The
// ...Unchecked conversions never fail. toDouble, toFloat, getDecimalPoint and
// toDoubleUnchecked read the process's global locale, which nothing here changes.
// Integer texts are read with boost::lexical_cast<int>, <long> or <long long> directly.
// All functions are reentrant.
#pragma once

#include <cstdint>
#include <string>

namespace ivra::util {

std::string toString(short value);
std::string toString(unsigned short value);
std::string toString(int value);
std::string toString(unsigned int value);
std::string toString(long value);
std::string toString(unsigned long value);
std::string toString(long long value);
std::string toString(unsigned long long value);
// "true" or "false".
std::string toString(bool value);
// General notation with 4 significant digits and the decimal comma: "3,142", "1,235e+05".
std::string toString(float value);
// General notation with 13 significant digits and the decimal comma.
std::string toString(double value);

// Hexadecimal digits without prefix, padded with "0" to two digits a byte of the type.
std::string toHexString(std::uint8_t value, bool upperCase);
std::string toHexString(std::uint16_t value, bool upperCase);
std::string toHexString(std::uint32_t value, bool upperCase);
std::string toHexString(unsigned long value, bool upperCase);
std::string toHexString(unsigned long long value, bool upperCase);

// The address as an output stream writes a pointer.
std::string pointerToString(const void* address);

// Fixed notation with the given number of decimals and the decimal comma.
std::string formatFixed(double value, int precision);

// The decimal point of the process's global locale, as a text of one character.
std::string getDecimalPoint();

// "true", "yes", "ja", "ok", "1" and "false", "no", "nein", "0", regardless of case.
bool toBool(const std::string& text);
// A decimal number with point or comma; blanks at the ends and a leading sign are normalised,
// anything else behind the number fails.
double toDouble(const std::string& text);
float toFloat(const std::string& text);
// Decimal digits with an optional "+"; a text whose first non-blank character is "-" fails.
unsigned int toUnsigned(const std::string& text);
unsigned long long toUnsignedLongLong(const std::string& text);

bool toBoolOrDefault(const std::string& text, bool defaultValue);
double toDoubleOrDefault(const std::string& text, double defaultValue);
float toFloatOrDefault(const std::string& text, float defaultValue);
int toIntOrDefault(const std::string& text, int defaultValue);
long toLongOrDefault(const std::string& text, long defaultValue);
long long toLongLongOrDefault(const std::string& text, long long defaultValue);
unsigned int toUnsignedOrDefault(const std::string& text, unsigned int defaultValue);
unsigned long long toUnsignedLongLongOrDefault(const std::string& text,
                                               unsigned long long defaultValue);

// An integer or German decimal number text read as a double; 0 for any other text.
double toDoubleUnchecked(const std::string& text);
// toDoubleUnchecked narrowed to float; beyond the float range the infinity of its sign.
float toFloatUnchecked(const std::string& text);
// An integer text, or the integer part of a German decimal number text; 0 for any other text.
// Values beyond the range of long long are clamped to it.
long long toLongLongUnchecked(const std::string& text);
// The leading integer of the text as the C library reads it (leading white space, a sign and
// digits; 0 without digits), clamped to the range of the type.
int toIntUnchecked(const std::string& text);
long toLongUnchecked(const std::string& text);

// True for "true", "yes", "ja" and "ok" regardless of case, and for "1".
bool isTrueWord(const std::string& text);

}  // namespace ivra::util
