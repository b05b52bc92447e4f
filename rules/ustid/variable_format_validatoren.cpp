/*
 * Decides whether the text after the prefix is a valid number for countries with more than one
 * layout or rule. Each validate first sorts the text by length, then hands it to the rule for that
 * layout; where several rules apply to one layout, a single match is enough. The local rule
 * functions read fixed positions and rely on that length check having been made. Conversions such
 * as alsInt throw on malformed text, so rules that use them run inside ohneAusnahme, which makes
 * the failure a plain false.
 */
#include "rules/ustid/variable_format_validatoren.h"

#include <vector>

#include "rules/core/deutsche_ortszeit.h"

namespace zelvarrules_52_0 {

namespace {

using B = UstIdNrValidatorBase;

// The month zero-filled to two digits (a negative month keeps its sign and fails the date
// check on its length).
std::string zweistellig(int zahl) {
  std::string text = std::to_string(zahl);
  if (zahl >= 0 && text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

// Expects nine digits; the weights cover the first eight. Example 100000086: 1*1 + 8*8 = 65 leaves
// 10 modulo 11, which is no digit, so the second weights decide: 1*3 + 8*10 = 83 leaves 6, the
// last digit. If they leave 10 as well, the check digit is 0.
bool bulgarienNeunStellen(const std::vector<int>& d) {
  int r = B::gewichteteSumme(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
  if (r == 10) {
    r = B::gewichteteSumme(d, {3, 4, 5, 6, 7, 8, 9, 10}) % 11;
    if (r == 10) r = 0;
  }
  return r == d[8];
}

bool bulgarienMitDatum(const std::string& rest, const std::vector<int>& d) {
  const int m = 10 * d[2] + d[3];
  if (!((m >= 1 && m <= 12) || (m >= 21 && m <= 32) || (m >= 41 && m <= 52))) return false;
  // Removes the 20 or 40 added to the month: 23 and 43 both become 3. The range test above has
  // already ruled out values such as 13 or 40.
  const int monat = m <= 20 ? m : ((m - 21) % 20) + 1;
  if (!B::pruefeDatum("yyMMdd", rest.substr(0, 2) + zweistellig(monat) + rest.substr(4, 2))) {
    return false;
  }
  int r = B::gewichteteSumme(d, {2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11;
  if (r == 10) r = 0;
  return r == d[9];
}

bool tschechienNeunOhnePruefziffer(const std::string& rest) {
  const int y = B::alsInt(rest.substr(0, 2));
  const int m = B::alsInt(rest.substr(2, 2));
  // The value is dropped; the call is there to throw when the last three characters are no number,
  // as in 531231AB1.
  B::alsInt(rest.substr(6, 3));
  if (y > 53) return false;
  // Month fields from 13 up are taken as month + 50, so 52 is February. A field such as 20 becomes
  // -30, which makes the date text too long to pass.
  const int monat = m < 13 ? m : m - 50;
  return B::pruefeDatum("yyMMdd", rest.substr(0, 2) + zweistellig(monat) + rest.substr(4, 2));
}

bool tschechienNeunMitSechs(const std::string& rest) {
  if (rest[0] != '6') return false;
  const std::vector<int> e = B::toZiffern(rest.substr(1));
  if (e.empty()) return false;
  const int c = 11 - B::gewichteteSumme(e, {8, 7, 6, 5, 4, 3, 2}) % 11;
  // c runs from 1 to 11, and 10 and 11 need their own digits because 9 - c would be negative.
  // Example 640903926: the weighted sum of 4090392 is 129, which leaves 8, so c is 3 and the check
  // digit 6.
  const int pruefziffer = c <= 9 ? 9 - c : (c == 10 ? 9 : 8);
  return pruefziffer == e[7];
}

bool tschechienZehn(const std::string& rest) {
  if (B::toZiffern(rest).empty()) return false;
  // Ten digits can exceed the range of int, hence the 64-bit conversion. The digit test before it
  // keeps out a leading sign, which the conversion would accept.
  if (B::alsInt64(rest) % 11 != 0) return false;
  const int y = B::alsInt(rest.substr(0, 2));
  const int m = B::alsInt(rest.substr(2, 2));
  const int n = getAktuellesDatum().year() % 100;
  // Two-digit years after the current one and below 54 are refused; in 2026 that is 27 to 53.
  if (!(y <= n || y >= 54)) return false;
  if (!((m >= 1 && m <= 12) || (m >= 21 && m <= 32) || (m >= 51 && m <= 62) ||
        (m >= 71 && m <= 82))) {
    return false;
  }
  // Removes offsets of 20, 50 and 70 in one expression: 23, 53 and 73 all give 3, and 82 gives 32
  // and then 12.
  const int monat = (m % 50) % 20;
  return B::pruefeDatum("yyMMdd", rest.substr(0, 2) + zweistellig(monat) + rest.substr(4, 2));
}

// Sum of the Spanish letter and digit checks over the seven digits e0 to e6.
int spanienSumme(const std::vector<int>& e) {
  return B::quersummeDoppelt(e[0]) + e[1] + B::quersummeDoppelt(e[2]) + e[3] +
         B::quersummeDoppelt(e[4]) + e[5] + B::quersummeDoppelt(e[6]);
}

// The loop ends before the terminator, so a '\0' in the text never counts as a match.
bool einesVon(char c, const char* zeichen) {
  for (const char* p = zeichen; *p != '\0'; ++p) {
    if (*p == c) return true;
  }
  return false;
}

// Value of a French key character; -1 for 'I', 'O' and every other character.
int franzoesischerSchluesselwert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'H') return 10 + (c - 'A');
  if (c >= 'J' && c <= 'N') return 18 + (c - 'J');
  if (c >= 'P' && c <= 'Z') return 23 + (c - 'P');
  return -1;
}

bool frankreichZiffernschluessel(const std::string& rest) {
  // Checked separately because alsInt64 would also take a sign in front of the digits.
  if (B::toZiffern(rest.substr(2)).empty()) return false;
  const int k = B::alsInt(rest.substr(0, 2));
  const std::int64_t s = B::alsInt64(rest.substr(2));
  // The product needs 64 bits. Example 40303265045: 30326504512 modulo 97 is 40, the key in front.
  return k == (100 * s + 12) % 97;
}

bool frankreichBuchstabenschluessel(const std::string& rest) {
  const char c0 = rest[0];
  const char c1 = rest[1];
  const int v0 = franzoesischerSchluesselwert(c0);
  const int v1 = franzoesischerSchluesselwert(c1);
  if (v0 < 0 || v1 < 0) return false;
  int k = 0;
  if (B::istZiffer(c0)) {
    if (!B::istGrossbuchstabe(c1)) return false;
    // The two formulas give ranges that meet without overlap: a digit first yields 0 (0A) to 239
    // (9Z), a letter first starts at 240 (A0).
    k = 24 * v0 + v1 - 10;
  } else {
    if (!B::istGrossbuchstabe(c0)) return false;
    k = 34 * v0 + v1 - 100;
  }
  const std::uint32_t s = B::alsUInt32(rest.substr(2));
  // Example K7399859412: k = 34*19 + 7 - 100 = 553, so k / 11 is 50 and k % 11 is 3; 399859412 +
  // 50 + 1 also leaves 3.
  const std::uint32_t rechts = (s + static_cast<std::uint32_t>(k / 11) + 1u) % 11u;
  return static_cast<std::uint32_t>(k % 11) == rechts;
}

bool britannienNeun(const std::string& neun) {
  // All zeros would give a sum of 0 and so pass the modulo 97 test below.
  if (B::alsInt(neun) == 0) return false;
  const std::vector<int> d = B::toZiffern(neun);
  if (d.empty()) return false;
  // The weights 10 and 1 add the last two digits as one two-digit number. For 980780684 the first
  // seven digits give 207, and 207 + 84 = 291 = 3 * 97.
  const int s = B::gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2, 10, 1});
  const int t = B::alsInt(neun.substr(0, 7));
  if (s % 97 == 0) {
    return !((t >= 100000 && t <= 999999) || (t >= 9490001 && t <= 9700000) ||
             (t >= 9990001 && t <= 9999999));
  }
  // Second scheme, with 55 added to the sum. Each scheme has its own closed ranges for the first
  // seven digits.
  if ((s + 55) % 97 == 0) return !(t >= 1 && t <= 1000000);
  return false;
}

// Value of the Irish check letter: 'A' to 'V' give 1 to 22, 'W' gives 0; -1 otherwise.
int irischerBuchstabenwert(char c) {
  if (c >= 'A' && c <= 'V') return 1 + (c - 'A');
  if (c == 'W') return 0;
  return -1;
}

}  // namespace

bool BulgarienValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    const std::vector<int> d = toZiffern(rest);
    if (d.empty()) return false;
    if (d.size() == 9) return bulgarienNeunStellen(d);
    if (d.size() != 10) return false;
    // The date rule is one of three ways to pass, so its failure rejects nothing yet: 7513169202
    // has month field 13 but satisfies the next rule.
    if (bulgarienMitDatum(rest, d)) return true;
    if (gewichteteSumme(d, {21, 19, 17, 13, 11, 9, 7, 3, 1}) % 10 == d[9]) return true;
    const int r = gewichteteSumme(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}) % 11;
    // A remainder of 1 would call for check digit 10 and is refused; 0 gives 0.
    return r != 1 && (r == 0 ? 0 : 11 - r) == d[9];
  });
}

bool TschechienValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    if (rest.size() == 8) {
      const std::vector<int> d = toZiffern(rest);
      if (d.empty() || d[0] == 9) return false;
      // The final % 10 folds the two-digit results: remainder 0 gives 11 and so 1, remainder 1
      // gives 10 and so 0.
      return (11 - gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2}) % 11) % 10 == d[7];
    }
    if (rest.size() == 9) {
      // The inner ohneAusnahme confines a conversion failure to the date rule, so the rule for a
      // leading 6 still gets its turn.
      return ohneAusnahme([&] { return tschechienNeunOhnePruefziffer(rest); }) ||
             tschechienNeunMitSechs(rest);
    }
    if (rest.size() == 10) return tschechienZehn(rest);
    return false;
  });
}

bool SpanienValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    if (rest.size() != 9) return false;
    if (toZiffern(rest.substr(1, 7)).empty()) return false;
    const char f = rest[0];
    const char l = rest[8];
    if (istGrossbuchstabe(l)) {
      if ((f >= 'A' && f <= 'H') || einesVon(f, "NPQRSW")) {
        // k lies between 1 and 10, which maps to 'A' to 'J'. Example Q2826000H: the sum is 22, k
        // is 8 and the letter H.
        const int k = 10 - spanienSumme(toZiffern(rest.substr(1, 7))) % 10;
        return l == static_cast<char>('A' + k - 1);
      }
      int n = 0;
      if (istZiffer(f)) {
        n = alsInt(rest.substr(0, 8));
      } else if (einesVon(f, "KLMX")) {
        n = alsInt(rest.substr(1, 7));
      } else if (f == 'Y' || f == 'Z') {
        n = alsInt((f == 'Y' ? "1" : "2") + rest.substr(1, 7));
      } else {
        return false;
      }
      static const char kBuchstaben[] = "TRWAGMYFPDXBNJZSQVHLCKE";
      // The table has 23 letters, one per remainder, and n cannot be negative because its
      // characters were checked as digits. 12345678 leaves 14, the letter Z.
      return l == kBuchstaben[n % 23];
    }
    if (istZiffer(l) && ((f >= 'A' && f <= 'H') || einesVon(f, "JUV"))) {
      const std::vector<int> e = toZiffern(rest.substr(1, 8));
      return mod10Komplement(spanienSumme(e)) == e[7];
    }
    return false;
  });
}

bool FrankreichValidator::validate(const std::string& rest) const {
  if (rest.size() != 11) return false;
  // Each rule has its own wrapper because a key with a letter makes alsInt throw in the first
  // rule; a shared wrapper would end there and never try the second.
  return ohneAusnahme([&] { return frankreichZiffernschluessel(rest); }) ||
         ohneAusnahme([&] { return frankreichBuchstabenschluessel(rest); });
}

bool BritannienValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    if (rest.size() == 5) {
      const int n = alsInt(rest.substr(2, 3));
      // The lower bound matters because alsInt reads a sign: GD-01 gives -1.
      if (rest.compare(0, 2, "GD") == 0) return n >= 0 && n <= 499;
      if (rest.compare(0, 2, "HA") == 0) return n >= 500 && n <= 999;
      return false;
    }
    if (rest.size() == 12) {
      if (alsInt(rest.substr(9, 3)) == 0) return false;
      return britannienNeun(rest.substr(0, 9));
    }
    if (rest.size() == 9) return britannienNeun(rest);
    return false;
  });
}

bool IrlandValidator::validate(const std::string& rest) const {
  if (rest.size() != 8 && rest.size() != 9) return false;
  const int l = irischerBuchstabenwert(rest[7]);
  if (l < 0) return false;
  static const std::vector<int> kGewichte = {8, 7, 6, 5, 4, 3, 2};
  if (rest.size() == 8) {
    std::string ziffern;
    if (istGrossbuchstabe(rest[1])) {
      // In this layout the letter at position 1 does not count, and the first digit moves to the
      // end behind a leading 0: 8Z49289F is summed as 0492898, giving 167, which leaves 6 modulo
      // 23, the value of F.
      ziffern = "0" + rest.substr(2, 5) + rest.substr(0, 1);
    } else if (istZiffer(rest[1])) {
      ziffern = rest.substr(0, 7);
    } else {
      return false;
    }
    const std::vector<int> e = toZiffern(ziffern);
    if (e.empty()) return false;
    return l == gewichteteSumme(e, kGewichte) % 23;
  }
  const std::vector<int> d = toZiffern(rest.substr(0, 7));
  if (d.empty() || rest[8] < 'A' || rest[8] > 'I') return false;
  // The ninth character enters the sum with weight 9. Example 6433435OA: 144 + 9*1 = 153 leaves
  // 15, the value of O.
  const int s = gewichteteSumme(d, kGewichte) + 9 * (1 + (rest[8] - 'A'));
  return l == s % 23;
}

bool LitauenValidator::validate(const std::string& rest) const {
  // A non-digit makes the list empty, which matches neither length below and so gives false.
  const std::vector<int> d = toZiffern(rest);
  if (d.size() == 9) {
    if (d[7] != 1) return false;
    const int r1 = gewichteteSumme(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
    const int r2 = gewichteteSumme(d, {3, 4, 5, 6, 7, 8, 9, 1}) % 11 % 10;
    // Either remainder may match, even when r1 is itself a digit: 100000014 has r1 = 9 and passes
    // through r2 = 4.
    return d[8] == r1 || d[8] == r2;
  }
  if (d.size() == 12) {
    if (d[10] != 1) return false;
    const int r1 = gewichteteSumme(d, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}) % 11;
    const int r2 = gewichteteSumme(d, {3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4}) % 11 % 10;
    return d[11] == r1 || d[11] == r2;
  }
  return false;
}

bool LettlandValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    if (rest.size() != 11) return false;
    const std::vector<int> d = toZiffern(rest);
    if (d.empty()) return false;
    const int r = gewichteteSumme(d, {9, 1, 4, 8, 3, 10, 2, 5, 7, 6}) % 11;
    // Remainder 4 would need check digit 10, so it cannot pass here; 0 to 3 give 3 to 0, and 5 to
    // 10 give 9 to 4. A mismatch is not final, since the date rule follows.
    if (r != 4 && (r <= 3 ? 3 - r : 14 - r) == d[10]) return true;
    if (!pruefeDatum("ddMMyy", rest.substr(0, 6))) return false;
    alsInt(rest.substr(6, 5));
    return true;
  });
}

bool NiederlandeValidator::validate(const std::string& rest) const {
  return ohneAusnahme([&] {
    if (rest.size() != 12) return false;
    const int b = alsInt(rest.substr(10, 2));
    if (b == 0) return false;
    if (rest[9] == 'B') {
      const std::vector<int> d = toZiffern(rest.substr(0, 9));
      if (!d.empty()) {
        const int r = gewichteteSumme(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        if (r != 10 && r == d[8]) return true;
      }
    }
    std::string ziffern;
    // The second rule includes the prefix and spells letters as two digits, A = 10 to Z = 35, so
    // 12345678+B31 becomes 23211234567836 followed by 1131.
    for (char c : "NL" + rest) {
      if (istZiffer(c)) {
        ziffern += c;
      } else if (istGrossbuchstabe(c)) {
        ziffern += std::to_string(10 + (c - 'A'));
      } else if (c == '+') {
        ziffern += "36";
      } else if (c == '*') {
        ziffern += "37";
      } else {
        return false;
      }
    }
    // The bounds on b belong to this rule alone; under the first rule an ending of 01 is accepted.
    return moduloDerZiffernfolge(ziffern, 97) == 1 && b >= 2 && b <= 98;
  });
}

}  // namespace zelvarrules_52_0
