/*
 * Checks a file number in two steps: the pattern fixes length and layout, then the fifteen digits
 * around the "D" are joined to one number whose computed check digit must equal the last
 * character.
 */
#include "rules/feldtyp/straf_az_verifier.h"

#include "rules/core/pattern.h"
#include "rules/core/string_utils.h"
#include "rules/fehler/feldtyp_vordefiniert_fehler_ids.h"

namespace zelvarrules_52_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

// Expects digits only and does not check them; the pattern must have matched before.
std::int64_t alsZahl(const std::string& ziffern) {
  std::int64_t n = 0;
  for (char c : ziffern) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

const StrafAzVerifier& StrafAzVerifier::instanz() {
  static const StrafAzVerifier verifier;
  return verifier;
}

int StrafAzVerifier::pruefziffer(std::int64_t n) {
  // Unsigned multiplication wraps without undefined behaviour; the bits are then read as the
  // two's-complement value.
  const std::uint64_t bits = static_cast<std::uint64_t>(n) * UINT64_C(298765432);
  // Values above INT64_MAX stand for bits - 2^64. The complement then fits into the signed type:
  // all bits set gives -0 - 1 = -1.
  const std::int64_t p = bits <= static_cast<std::uint64_t>(INT64_MAX)
                             ? static_cast<std::int64_t>(bits)
                             : -static_cast<std::int64_t>(~bits) - 1;
  // The remainder has the sign of p, so 11 - r lies between 1 and 21 and the result between 0 and
  // 9. For n = 1, r is 9 and the digit 2, which makes 0000D000000000012 valid.
  const std::int64_t r = p % 11;
  return static_cast<int>((11 - r) % 10);
}

int StrafAzVerifier::pruefe(const std::string& wert,
                            const IDefdatenSteuernummer* /*defdaten*/) const {
  static const Pattern kMuster("[0-9]{4}D[0-9]{4}[0-9]{7}[0-9]{1}");
  PatternMatcher m(wert, kMuster);
  if (!m.matches()) return Ids::kStrafAzFormal;
  const std::int64_t a = alsZahl(wert.substr(0, 4));
  const std::int64_t b = alsZahl(wert.substr(5, 4));
  const std::int64_t c = alsZahl(wert.substr(9, 7));
  const std::int64_t n = (a * 10000 + b) * 10000000 + c;
  return pruefziffer(n) == wert[16] - '0' ? Ids::kGueltig : Ids::kStrafAzPruefziffer;
}

}  // namespace zelvarrules_52_0
