/*
 * Decides for a set of countries whether the text after the VAT prefix is well formed and its
 * check value fits. The methods test the length first, turn the text into digits or numbers, then
 * compare a computed check value with the text. toZiffern gives an empty vector for text with a
 * non-digit, so the test for empty must come before any index into the digits. Methods that use
 * alsInt or alsInt64 run inside ohneAusnahme, because those conversions throw.
 */
#include "rules/ustid/feste_format_validatoren.h"

#include <vector>

namespace zelvarrules_52_0 {

namespace {

using B = UstIdNrValidatorBase;

// Mod-11 complement: remainder 1 has no check digit (-1), remainder 0 gives 0, else 11 - r.
int mod11Komplement(int summe) {
  const int r = summe % 11;
  if (r == 1) return -1;
  return r == 0 ? 0 : 11 - r;
}

// The digits of a rest of exactly the given length; empty when the length or a character
// does not fit.
std::vector<int> zifferDerLaenge(const std::string& rest, std::size_t laenge) {
  if (rest.size() != laenge) return {};
  return B::toZiffern(rest);
}

}  // namespace

bool AustriaValidator::validate(const std::string& rest) const {
  if (rest.size() != 9 || rest[0] != 'U') return false;
  const std::vector<int> d = toZiffern(rest.substr(1));
  if (d.empty()) return false;
  // U10223006: the plain digits give 6, the doubled ones 4, and the constant 4 makes 14, whose
  // complement 6 is the last digit.
  const int s = d[0] + d[2] + d[4] + d[6] + quersummeDoppelt(d[1]) + quersummeDoppelt(d[3]) +
                quersummeDoppelt(d[5]) + 4;
  return mod10Komplement(s) == d[7];
}

bool BelgienValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    if (rest.size() != 10 || (rest[0] != '0' && rest[0] != '1')) return false;
    const int a = alsInt(rest.substr(0, 8));
    const int b = alsInt(rest.substr(8, 2));
    // For 0776091951, 7760919 % 97 is 46, and 97 - 46 gives 51. The result runs from 1 to 97, so a
    // check number of 00 cannot pass.
    return b == 97 - (a % 97);
  });
}

bool ZypernValidator::validate(const std::string& rest) const {
  if (rest.size() != 9) return false;
  const std::vector<int> d = toZiffern(rest.substr(0, 8));
  if (d.empty() || d[0] == 7 || d[0] == 8 || (d[0] == 1 && d[1] == 2)) return false;
  static const int kT[] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
  // Digits at even indexes go through kT, the others count as they are: 10259033 gives
  // 0+0+5+5+21+0+7+3 = 41, and 41 % 26 = 15 is the letter P.
  const int s = kT[d[0]] + d[1] + kT[d[2]] + d[3] + kT[d[4]] + d[5] + kT[d[6]] + d[7];
  return rest[8] == static_cast<char>('A' + s % 26);
}

bool DeutschlandValidator::validate(const std::string& rest) const {
  const std::vector<int> d = zifferDerLaenge(rest, 9);
  if (d.empty() || (d[0] == 0 && !fuehrendeNullErlaubt_)) return false;
  return iso7064Mod1110(d, 8) == d[8];
}

bool DaenemarkValidator::validate(const std::string& rest) const {
  const std::vector<int> d = zifferDerLaenge(rest, 8);
  if (d.empty() || d[0] == 0) return false;
  // The check digit is in the sum with weight 1, so a valid number leaves no remainder: 13585628
  // gives 143 = 13 * 11.
  return gewichteteSumme(d, {2, 7, 6, 5, 4, 3, 2, 1}) % 11 == 0;
}

bool EstlandValidator::validate(const std::string& rest) const {
  const std::vector<int> d = zifferDerLaenge(rest, 9);
  if (d.empty() || d[0] != 1 || d[1] != 0) return false;
  return mod10Komplement(gewichteteSumme(d, {3, 7, 1, 3, 7, 1, 3, 7})) == d[8];
}

bool GriechenlandValidator::validate(const std::string& rest) const {
  const std::vector<int> d = zifferDerLaenge(rest, 9);
  if (d.empty()) return false;
  // The final % 10 turns a remainder of 10 into 0. 094259216 sums to 1634, remainder 6.
  return gewichteteSumme(d, {256, 128, 64, 32, 16, 8, 4, 2}) % 11 % 10 == d[8];
}

bool FinnlandValidator::validate(const std::string& rest) const {
  const std::vector<int> d = zifferDerLaenge(rest, 8);
  if (d.empty()) return false;
  // A complement of -1 equals no digit, so such a number fails whatever its last digit is.
  return mod11Komplement(gewichteteSumme(d, {7, 9, 10, 5, 8, 4, 2})) == d[7];
}

bool KroatienValidator::validate(const std::string& rest) const {
  const std::vector<int> d = zifferDerLaenge(rest, 11);
  if (d.empty()) return false;
  return iso7064Mod1110(d, 10) == d[10];
}

bool UngarnValidator::validate(const std::string& rest) const {
  const std::vector<int> d = zifferDerLaenge(rest, 8);
  if (d.empty()) return false;
  return mod10Komplement(gewichteteSumme(d, {9, 7, 3, 1, 9, 7, 3})) == d[7];
}

bool ItalienValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    if (rest.size() != 11) return false;
    const int amt = alsInt(rest.substr(7, 3));
    if (!((amt >= 1 && amt <= 100) || amt == 120 || amt == 121 || amt == 888 || amt == 999)) {
      return false;
    }
    // The whole text must be digits, since alsInt alone would let a sign through in the office
    // number.
    const std::vector<int> d = toZiffern(rest);
    if (d.empty()) return false;
    const int s = d[0] + d[2] + d[4] + d[6] + d[8] + quersummeDoppelt(d[1]) +
                  quersummeDoppelt(d[3]) + quersummeDoppelt(d[5]) + quersummeDoppelt(d[7]) +
                  quersummeDoppelt(d[9]);
    // 00743110157 gives 12 for the plain digits and 11 for the doubled ones; 23 asks for 7.
    return mod10Komplement(s) == d[10];
  });
}

bool LuxemburgValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    if (rest.size() != 8) return false;
    return alsInt(rest.substr(0, 6)) % 89 == alsInt(rest.substr(6, 2));
  });
}

bool MaltaValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    if (rest.size() != 8) return false;
    if (alsInt(rest.substr(0, 6)) <= 100000) return false;
    const int b = alsInt(rest.substr(6, 2));
    const std::vector<int> e = toZiffern(rest.substr(0, 6));
    if (e.empty()) return false;
    // 116791 sums to 173, remainder 25, so the check number is 12. Remainder 0 asks for 37, not 0.
    return 37 - gewichteteSumme(e, {3, 4, 6, 7, 8, 9}) % 37 == b;
  });
}

bool PolenValidator::validate(const std::string& rest) const {
  const std::vector<int> d = zifferDerLaenge(rest, 10);
  if (d.empty()) return false;
  const int r = gewichteteSumme(d, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
  return r != 10 && r == d[9];
}

bool PortugalValidator::validate(const std::string& rest) const {
  const std::vector<int> d = zifferDerLaenge(rest, 9);
  if (d.empty()) return false;
  const int r = gewichteteSumme(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  // Remainders 0 and 1 both ask for 0. 501964843 sums to 184, remainder 8, so 3.
  return (r <= 1 ? 0 : 11 - r) == d[8];
}

bool RumaenienValidator::validate(const std::string& rest) const {
  if (rest.size() < 5 || rest.size() > 10) return false;
  // Zeros on the left line the digits up with the weights from the right end. The length test
  // above keeps 10 - rest.size() from wrapping around.
  const std::vector<int> d = toZiffern(std::string(10 - rest.size(), '0') + rest);
  if (d.empty()) return false;
  // 18547290 sums to 111; 1110 % 11 is 10, which the next line turns into 0, the last digit.
  int c = 10 * gewichteteSumme(d, {7, 5, 3, 2, 1, 7, 5, 3, 2}) % 11;
  if (c == 10) c = 0;
  return c == d[9];
}

bool SchwedenValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    if (rest.size() != 12) return false;
    const std::vector<int> d = toZiffern(rest.substr(0, 10));
    if (d.empty()) return false;
    const int s = quersummeDoppelt(d[0]) + quersummeDoppelt(d[2]) + quersummeDoppelt(d[4]) +
                  quersummeDoppelt(d[6]) + quersummeDoppelt(d[8]) + d[1] + d[3] + d[5] + d[7];
    // For 1234567897 the doubled digits give 23 and the others 20; 43 asks for 7.
    if (mod10Komplement(s) != d[9]) return false;
    return alsInt(rest.substr(10, 2)) == 1;
  });
}

bool SlowenienValidator::validate(const std::string& rest) const {
  const std::vector<int> d = zifferDerLaenge(rest, 8);
  if (d.empty() || d[0] == 0) return false;
  // c runs from 1 to 11: remainder 0 gives 11 and is refused, remainder 1 gives 10 and asks for 0.
  // 50223054 sums to 84, remainder 7, so 4.
  const int c = 11 - gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2}) % 11;
  if (c == 11) return false;
  if (c == 10) return d[7] == 0;
  return c == d[7];
}

bool SlowakeiValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    if (rest.size() != 10) return false;
    const char c = rest[2];
    if (c != '2' && c != '3' && c != '4' && c != '7' && c != '8' && c != '9') return false;
    // Refuses a leading sign, which alsInt64 would accept.
    if (toZiffern(rest).empty()) return false;
    const std::int64_t zahl = alsInt64(rest);
    // Being above 999999999 means that the first of the ten digits is not 0. Ten digits can exceed
    // an int, hence the 64-bit value.
    return zahl > 999999999 && zahl % 11 == 0;
  });
}

}  // namespace zelvarrules_52_0
