/*
 * Supplies the arithmetic and text conversion that the country validators share. alsInt, alsUInt32
 * and alsInt64 go through leseZahl, which takes an optional sign followed by digits, and then
 * apply their own range; a failure throws KonvertierFehler. toZiffern instead reports a non-digit
 * by an empty result. The functions keep no state between calls.
 */
#include "rules/ustid/ustidnr_validator.h"

#include <limits>
#include <stdexcept>

#include "rules/format/datum_muster.h"

namespace zelvarrules_52_0 {

namespace {

// Local to this source file, so callers elsewhere can catch it only through a base such as
// std::runtime_error.
class KonvertierFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sign and magnitude of a strict number text; the magnitude saturates above 2^64 - 1.
struct ZahlText {
  bool negativ = false;
  bool zuGross = false;
  std::uint64_t betrag = 0;
};

ZahlText leseZahl(const std::string& text) {
  ZahlText z;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    z.negativ = text[i] == '-';
    ++i;
  }
  if (i == text.size()) throw KonvertierFehler("keine Ziffern: " + text);
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') throw KonvertierFehler("keine Zahl: " + text);
    const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    // Asks whether betrag * 10 + d would pass 2^64 - 1 without computing it, as the product could
    // wrap. The loop goes on so that a later non-digit still throws. zuGross stays set, and
    // callers must test it along with betrag.
    if (z.betrag > (std::numeric_limits<std::uint64_t>::max() - d) / 10) {
      z.zuGross = true;
    } else {
      z.betrag = z.betrag * 10 + d;
    }
  }
  return z;
}

}  // namespace

std::vector<int> UstIdNrValidatorBase::toZiffern(const std::string& text) {
  std::vector<int> ziffern;
  ziffern.reserve(text.size());
  for (char c : text) {
    if (!istZiffer(c)) return {};
    ziffern.push_back(c - '0');
  }
  return ziffern;
}

// Digit sum of the doubled digit, for 0 to 9: 7 gives 14 % 10 + 7 / 5 = 4 + 1 = 5.
int UstIdNrValidatorBase::quersummeDoppelt(int ziffer) { return (2 * ziffer) % 10 + ziffer / 5; }

bool UstIdNrValidatorBase::istZiffer(char c) { return c >= '0' && c <= '9'; }

bool UstIdNrValidatorBase::istGrossbuchstabe(char c) { return c >= 'A' && c <= 'Z'; }

int UstIdNrValidatorBase::ziffernwert(char c) {
  if (!istZiffer(c)) throw KonvertierFehler(std::string("keine Ziffer: ") + c);
  return c - '0';
}

int UstIdNrValidatorBase::alsInt(const std::string& text) {
  const ZahlText z = leseZahl(text);
  const std::uint64_t grenze = z.negativ
                                   ? std::uint64_t{1} << 31
                                   : static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (z.zuGross || z.betrag > grenze) throw KonvertierFehler("ausserhalb int: " + text);
  // Negated in 64 bits because a magnitude of 2^31 does not fit an int.
  return z.negativ ? static_cast<int>(-static_cast<std::int64_t>(z.betrag))
                   : static_cast<int>(z.betrag);
}

std::uint32_t UstIdNrValidatorBase::alsUInt32(const std::string& text) {
  const ZahlText z = leseZahl(text);
  if (z.zuGross || z.betrag > std::numeric_limits<std::uint32_t>::max()) {
    throw KonvertierFehler("ausserhalb uint32: " + text);
  }
  const std::uint32_t betrag = static_cast<std::uint32_t>(z.betrag);
  // A minus sign wraps modulo 2^32, so -1 gives 4294967295.
  return z.negativ ? static_cast<std::uint32_t>(0u - betrag) : betrag;
}

std::int64_t UstIdNrValidatorBase::alsInt64(const std::string& text) {
  const ZahlText z = leseZahl(text);
  const std::uint64_t grenze =
      z.negativ ? std::uint64_t{1} << 63
                : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (z.zuGross || z.betrag > grenze) throw KonvertierFehler("ausserhalb int64: " + text);
  if (!z.negativ) return static_cast<std::int64_t>(z.betrag);
  // 2^63 has no positive int64 form, so the cast and negation below cannot handle it.
  if (z.betrag == (std::uint64_t{1} << 63)) return std::numeric_limits<std::int64_t>::min();
  return -static_cast<std::int64_t>(z.betrag);
}

int UstIdNrValidatorBase::moduloDerZiffernfolge(const std::string& text, int modulus) {
  int r = 0;
  // Reducing at every digit avoids holding the whole number: 123 by 7 goes 1, 5, 4.
  for (char c : text) r = (r * 10 + ziffernwert(c)) % modulus;
  return r;
}

int UstIdNrValidatorBase::gewichteteSumme(const std::vector<int>& ziffern,
                                          const std::vector<int>& gewichte) {
  int summe = 0;
  // Stops at the shorter list, so callers can pass all digits and leave the check digit out by
  // giving one weight fewer.
  for (std::size_t i = 0; i < gewichte.size() && i < ziffern.size(); ++i) {
    summe += ziffern[i] * gewichte[i];
  }
  return summe;
}

// The outer % 10 turns the 10 that a sum ending in 0 would give into 0.
int UstIdNrValidatorBase::mod10Komplement(int summe) { return (10 - summe % 10) % 10; }

int UstIdNrValidatorBase::iso7064Mod1110(const std::vector<int>& ziffern, std::size_t anzahl) {
  int p = 10;
  for (std::size_t i = 0; i < anzahl && i < ziffern.size(); ++i) {
    int s = (p + ziffern[i]) % 10;
    if (s == 0) s = 10;
    p = (2 * s) % 11;
  }
  // s lies in 1 to 10, so p is never 0. p = 1 would give 10, which is no digit, and becomes 0. The
  // digits 13669597 end at p = 5, which gives 6.
  return p == 1 ? 0 : 11 - p;
}

std::string UstIdNrValidatorBase::teil(const std::string& text, std::size_t von,
                                       std::size_t laenge) {
  // substr alone would silently return a shorter piece at the end of the text.
  if (von + laenge > text.size()) throw KonvertierFehler("zu kurz: " + text);
  return text.substr(von, laenge);
}

bool UstIdNrValidatorBase::pruefeDatum(const std::string& muster, const std::string& text) {
  // Pattern and text change places in this call.
  return isGueltigesDatum(text, muster);
}

}  // namespace zelvarrules_52_0
