// Preparation and tests of texts that hold decimal numbers in German notation: an optional sign
// ("+" or "-"), digits and the decimal comma ",". The functions work on bytes; all but
// groupThousands and digitSum first trim blanks, tabs, carriage returns and line feeds at both
// ends. No function fails: texts that are not numbers pass through in the documented ways.
// No state: safe to call from several threads.
#pragma once

#include <cstddef>
#include <string>

namespace ivra::util {

// Trimmed, one leading sign removed and the rest trimmed again.
std::string stripSign(const std::string& text);
// stripSign, and "0" when nothing is left.
std::string stripSignOrZero(const std::string& text);
// "-" for a negative text, then stripSignOrZero: "+" and blanks behind the sign disappear.
std::string normalizeSign(const std::string& text);
// The sign reduced to a leading "-" or dropped, and "0" put in front when the number does not
// start with a digit (",5" gives "0,5"); an empty or blank text gives the empty text.
std::string normalizeDecimal(const std::string& text);
// Leading zeros removed, with one "0" kept before a leading "," and for an empty result;
// a leading "-" is kept.
std::string normalizeNumber(const std::string& text);
// stripSignOrZero padded on the left with "0" to the width; the sign is dropped.
std::string zeroPad(const std::string& text, std::size_t width);
// zeroPad with the "-" of a negative text in front of the padding.
std::string padNumber(const std::string& text, std::size_t width);
// German digit grouping left of the last ",": "1234567,89" gives "1.234.567,89". A sign ends the
// grouping and drops what stands left of it; no character test is made.
std::string groupThousands(const std::string& text);

// Digits only after the sign, at least one.
bool isInteger(const std::string& text);
// Digits and at most one "," after the sign; a lone sign or a lone "," passes.
bool isDecimalNumber(const std::string& text);
// isDecimalNumber with "," as the third character from the end.
bool hasTwoDecimals(const std::string& text);
// Sum of the values of the decimal digits of the text; other characters are ignored.
int digitSum(const std::string& text);

}  // namespace ivra::util
