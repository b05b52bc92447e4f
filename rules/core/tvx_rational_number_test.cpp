/*
 * Checks the number values through tables whose rows give operands, an operation and the expected
 * result as text. The helpers zahlMitFlags, rechne and beschreibeZahl build the operands, apply
 * the arithmetic operators and turn the result into text, so one string comparison covers the
 * value and all flags. The remaining tests cover reading field texts through a format, the
 * constants, comparisons that ignore flags, and the narrowing to int.
 */
#include "rules/core/tvx_rational_number.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/core/tvx_rational_number_testutil.h"
#include "rules/core/tvx_string.h"
#include "rules/format/format_definition.h"

namespace zelvarrules_52_0 {
namespace {

// The letters stand for the flags: L leer, U unsicher, F fehlerhaft, K keinWert. Their order does
// not matter on input, but expected texts list them as F, L, U, K.
TVXRationalNumber zahl(const char* wert, const char* flags = "") {
  return zahlMitFlags(wert, flags);
}

// A format that answers a fixed type code and, for numbers, the sign flag.
class TestFormat : public IFormatDefinition, public IVorzeichenFormat {
 public:
  // Both constructor values are answered unchanged, so a test can combine any type code with any
  // sign rule. The other overrides only satisfy the interface.
  TestFormat(int typCode, bool minusErlaubt) : typCode_(typCode), minusErlaubt_(minusErlaubt) {}
  int pruefe(const FormatPruefKontext&, const IMetaDataValidierung&) const override { return 0; }
  const boost::any& getEigenschaft(const std::string&) const override { return leereEigenschaft(); }
  std::string getNullDarstellung(const IMetaDataValidierung&,
                                 const DarstellungsInformation&) const override {
    return "";
  }
  int getTypCode() const override { return typCode_; }
  int vergleiche(const std::string&, const std::string&) const override { return 0; }
  bool isNurMinusVorzeichen() const override { return minusErlaubt_; }

 private:
  int typCode_;
  bool minusErlaubt_;
};

TEST(TVXRationalNumber, ArithmeticCarriesTheFlags) {
  struct Row {
    const char* name;
    TVXRationalNumber a;
    char op;  // + - * /, a abs, > max, < min, r runde
    TVXRationalNumber b;
    const char* erwartet;
  };
  // Most rows differ from a neighbour in one sign or flag, so that a wrong term in the flag rules
  // shows up in a single named row. In the overflow row both operands are valid, but
  // 9223372036854775807 + 1 exceeds 64 bits; the value becomes invalid after the flags were
  // merged, hence "ungueltig L" and not the bare constant. In the rounding rows 2,345 becomes
  // 2,35, stored as 47/20, while a rounded zero is expected with its denominator as 0/100.
  const Row rows[] = {
      {"sum with a missing input", zahl("100"), '+', zahl("0", "L"), "100 L"},
      {"sum merges both directions", zahl("1", "U"), '+', zahl("2", "LF"), "3 FLU"},
      {"sum without payload needs both", zahl("1", "K"), '+', zahl("2", "K"), "3 K"},
      {"sum with one payload", zahl("1", "K"), '+', zahl("2"), "3"},
      {"difference: larger subtrahend, smaller result", zahl("5"), '-', zahl("3", "L"), "2 U"},
      {"difference: smaller subtrahend, larger result", zahl("5"), '-', zahl("3", "U"), "2 L"},
      {"difference keeps the minuend's direction", zahl("5", "L"), '-', zahl("3"), "2 L"},
      {"product with a negative factor turns leer", zahl("3", "L"), '*', zahl("-2"), "-6 U"},
      {"product with a positive factor keeps leer", zahl("3", "L"), '*', zahl("2"), "6 L"},
      {"product turns unsicher", zahl("3", "U"), '*', zahl("-2"), "-6 L"},
      {"product of two missing inputs", zahl("0", "L"), '*', zahl("0", "L"), "0 L"},
      {"product of leer and unsicher", zahl("0", "L"), '*', zahl("0", "U"), "0 U"},
      {"an exact zero factor removes the doubt", zahl("3", "L"), '*', zahl("0"), "0"},
      {"quotient by a divisor that may be larger", zahl("6"), '/', zahl("2", "L"), "3 U"},
      {"quotient by a divisor that may be smaller", zahl("6"), '/', zahl("2", "U"), "3 LU"},
      {"quotient by a negative leer divisor", zahl("6"), '/', zahl("-2", "L"), "-3 LU"},
      {"quotient of a leer dividend", zahl("6", "L"), '/', zahl("2"), "3 L"},
      {"quotient by zero", zahl("6"), '/', zahl("0"), "ungueltig"},
      {"quotient by a leer zero", zahl("6"), '/', TVXRationalNumber::LEER, "ungueltig"},
      {"invalid operand gives the invalid constant", TVXRationalNumber::UNGUELTIG, '+',
       zahl("1", "FL"), "ungueltig"},
      {"overflow makes the value invalid, flags stay", zahl("9223372036854775807", "L"), '+',
       zahl("1"), "ungueltig L"},
      {"fehlerhaft sticks", TVXRationalNumber::FEHLERHAFT, '*', zahl("2"), "0 F"},
      {"abs of a negative leer value", zahl("-5", "L"), 'a', zahl("0"), "5 LU"},
      {"abs of a positive unsicher value", zahl("5", "U"), 'a', zahl("0"), "5 LU"},
      {"abs of a negative unsicher value", zahl("-5", "U"), 'a', zahl("0"), "5 L"},
      {"abs keeps keinWert", zahl("-5", "K"), 'a', zahl("0"), "5 K"},
      {"max of equal values takes the second", zahl("7", "L"), '>', zahl("7", "U"), "7 LU"},
      {"max takes the larger", zahl("5", "U"), '>', zahl("3", "L"), "5 LU"},
      {"max: unsicher only from the chosen one", zahl("3", "U"), '>', zahl("5"), "5"},
      {"min of equal values takes the second", zahl("7", "L"), '<', zahl("7", "U"), "7 U"},
      {"min: leer only from the chosen one", zahl("3", "L"), '<', zahl("5", "L"), "3 L"},
      {"min: leer of the other is dropped", zahl("3"), '<', zahl("5", "L"), "3"},
      {"max with an invalid operand", zahl("3"), '>', TVXRationalNumber::UNGUELTIG, "ungueltig"},
      {"rounding gives a payload", TVXRationalNumber::LEER, 'r', zahl("0"), "0/100 LU"},
      {"rounding keeps the flags", zahl("2,345", "FUK"), 'r', zahl("0"), "47/20 FU"},
  };
  for (const Row& r : rows) {
    // The class has no default constructor, so the variable needs a starting value; every branch
    // below replaces it.
    TVXRationalNumber ergebnis = TVXRationalNumber::UNGUELTIG;
    // abs and runde take one operand, so their rows carry a plain zero as b that is not used. The
    // four arithmetic signs reach rechne through the default branch.
    switch (r.op) {
      case 'a':
        ergebnis = r.a.abs();
        break;
      case '>':
        ergebnis = TVXRationalNumber::max(r.a, r.b);
        break;
      case '<':
        ergebnis = TVXRationalNumber::min(r.a, r.b);
        break;
      case 'r':
        // Two decimal places for each 'r' row; the expected fractions depend on this.
        ergebnis = r.a.runde(2, KAUFMAENNISCH);
        break;
      default:
        ergebnis = rechne(r.op, r.a, r.b);
        break;
    }
    EXPECT_EQ(beschreibeZahl(ergebnis), r.erwartet) << r.name;
  }
}

TEST(TVXRationalNumber, ValueOfAFieldTextThroughItsFormat) {
  // Type code 0 is the number format. The text format also refuses a minus sign, which shows that
  // this answer is ignored for other type codes.
  const TestFormat zahlOhneVorzeichen(0, false);
  const TestFormat zahlMitVorzeichen(0, true);
  const TestFormat text(1, false);
  struct Row {
    const char* name;
    TVXString s;
    const IFormatDefinition* format;
    const char* erwartet;
  };
  // The four missing rows share one input and differ only in the format: U disappears solely for
  // the number format without sign. The two faulty rows separate the flags from the payload:
  // FEHLERHAFT has no text and gives K, while a faulty "12" has one, so K is absent although the
  // number is still 0.
  const Row rows[] = {
      {"missing, no format", TVXString::LEER, nullptr, "0 LUK"},
      {"missing, number format without sign", TVXString::LEER, &zahlOhneVorzeichen, "0 LK"},
      {"missing, number format with sign", TVXString::LEER, &zahlMitVorzeichen, "0 LUK"},
      {"missing, text format", TVXString::LEER, &text, "0 LUK"},
      {"faulty", TVXString::FEHLERHAFT, &zahlMitVorzeichen, "0 FK"},
      {"faulty text with a value", TVXString("12", false, true), nullptr, "0 F"},
      {"value", TVXString("12,50", false, false), &zahlOhneVorzeichen, "25/2"},
      {"empty text without flags", TVXString("", false, false), nullptr, "0 K"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(beschreibeZahl(TVXRationalNumber(r.s, r.format)), r.erwartet) << r.name;
  }
  // Calls the rule directly as well, since the table sees it only through the U flag.
  EXPECT_TRUE(erlaubtNegativeWerte(nullptr));
  EXPECT_FALSE(erlaubtNegativeWerte(&zahlOhneVorzeichen));
}

TEST(TVXRationalNumber, LiteralsAndConstants) {
  struct Row {
    const char* name;
    TVXRationalNumber zahl;
    const char* erwartet;
    bool isLeer;
    bool hasWert;
  };
  // isLeer and hasWert are listed beside the text because they are derived: isLeer is true for L
  // or U, and hasWert is the opposite of K. UNGUELTIG therefore reports a value, and an empty
  // literal is an ordinary 0, unlike an empty field text, which has no payload.
  const Row rows[] = {
      {"literal", TVXRationalNumber("5"), "5", false, true},
      {"empty literal", TVXRationalNumber(""), "0", false, true},
      {"LEER", TVXRationalNumber::LEER, "0 LUK", true, false},
      {"FEHLERHAFT", TVXRationalNumber::FEHLERHAFT, "0 F", false, true},
      {"UNGUELTIG", TVXRationalNumber::UNGUELTIG, "ungueltig", false, true},
      {"unsicher alone counts as leer", zahl("1", "U"), "1 U", true, true},
      {"int form", TVXRationalNumber(-3, false, true, false, false), "-3 L", true, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(beschreibeZahl(r.zahl), r.erwartet) << r.name;
    EXPECT_EQ(r.zahl.isLeer(), r.isLeer) << r.name;
    EXPECT_EQ(r.zahl.hasWert(), r.hasWert) << r.name;
  }
  // The reduction check below uses 4/6, which must be stored as 2/3 and so has the denominator 3.
  EXPECT_TRUE(TVXRationalNumber::FEHLERHAFT.isFehlerhaft());
  // Stored reduced.
  EXPECT_EQ(
      TVXRationalNumber(RationalNumber(4, 6), false, false, false, false).getWert().getNenner(), 3);
}

TEST(TVXRationalNumber, ComparisonsLookAtTheValueOnly) {
  EXPECT_TRUE(zahl("3", "L") < zahl("5", "F"));
  // Different flags and different spelling, yet equal: 5 and 5,0 are the same fraction.
  EXPECT_TRUE(zahl("5", "U") == zahl("5,0"));
  EXPECT_TRUE(zahl("5") >= zahl("5", "K"));
  // An invalid value is not even equal to itself, so tests recognise it by its text "ungueltig"
  // instead of comparing with the constant.
  EXPECT_FALSE(TVXRationalNumber::UNGUELTIG == TVXRationalNumber::UNGUELTIG);
  EXPECT_FALSE(TVXRationalNumber::UNGUELTIG != zahl("1"));
  EXPECT_FALSE(TVXRationalNumber::UNGUELTIG < zahl("1"));
}

TEST(TVXRationalNumber, GanzzahlNarrowsOnlyWhatFits) {
  // The fraction is cut off towards zero; rounding down would give -4.
  EXPECT_EQ(zahl("-3,5").ganzzahl(), -3);
  EXPECT_EQ(zahl("2147483647").ganzzahl(), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
  // sign would have a wider type.
  EXPECT_EQ(zahl("-2147483648").ganzzahl(), -2147483647 - 1);
  EXPECT_THROW(zahl("2147483648").ganzzahl(), std::out_of_range);
  // This value would wrap to -1 if it were cut to its low 32 bits, so a check of the result after
  // the cast could not notice it.
  EXPECT_THROW(zahl("-4294967297").ganzzahl(), std::out_of_range);
  // The invalid value fails inside RationalNumber, before the range check is reached, hence the
  // different exception type.
  EXPECT_THROW(TVXRationalNumber::UNGUELTIG.ganzzahl(), DivisionByZero);
}

}  // namespace
}  // namespace zelvarrules_52_0
