/*
 * Checks exact 64-bit fractions: parsing, arithmetic, comparison, rounding and the edges where a
 * result no longer fits. Most cases are table rows; the tests build fractions through bruch and
 * compare them as text through beschreibe, so a wrong numerator, denominator or validity shows in
 * one string. Since bruch itself parses and divides, a fault in either can make later tests fail
 * too. The tests share only constants and can run in any order.
 */
#include "rules/core/rational_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "rules/core/tvx_rational_number_testutil.h"

namespace zelvarrules_52_0 {
namespace {

// 2^62, 2^63-1 and -2^63 are kept as text so that they serve both as parser input and as expected
// output.
const char kZweiHoch62[] = "4611686018427387904";
const char kMaxText[] = "9223372036854775807";
const char kMinText[] = "-9223372036854775808";

// Fraction zaehlerText / nenner through the parse and the division.
RationalNumber bruch(const std::string& zaehlerText, int nenner = 1) {
  // Numerators beyond int cannot go through the (int, int) constructor, hence the detour over
  // text. The quotient comes back reduced.
  return RationalNumber(zaehlerText) / RationalNumber(nenner);
}

// "ungueltig" for an invalid value, else the fraction text.
std::string beschreibe(const RationalNumber& r) {
  // The word differs from the "Ungueltiger Wert" of alsBruchText, so a row expecting it tests the
  // validity flag and not the class's own text.
  return r.isWertUngueltig() ? "ungueltig" : r.alsBruchText();
}

TEST(RationalNumber, ParsesDecimalTexts) {
  struct Row {
    const char* text;
    const char* erwartet;
  };
  // Digits form the numerator and each decimal multiplies the denominator by ten: "-12,50" is
  // -1250/100, reduced by 50 to -25/2. With 18 decimals the denominator is 10^18, which fits;
  // 10^19 exceeds 2^63-1.
  const Row rows[] = {
      {"-12,50", "-25/2"},
      {"1.234,5", "2469/2000"},  // the dot is a decimal mark too; the second mark is ignored
      {"", "0"},
      {"abc", "0"},
      {"0,00", "0/100"},  // zero keeps its denominator
      {"12-", "-12"},     // a minus anywhere makes the value negative
      {"1,2,3", "123/100"},
      {" +7 ", "7"},
      {"1000,00", "1000"},
      {kMaxText, kMaxText},
      {kMinText, kMinText},           // -2^63 fits although its magnitude does not
      {"1,000000000000000000", "1"},  // 18 decimals still fit the denominator
      // Values outside 64 bits are invalid instead of wrapping.
      {"9223372036854775808", "ungueltig"},
      {"-9223372036854775809", "ungueltig"},
      {"123456789012345678901234", "ungueltig"},
      {"0,0000000000000000001", "ungueltig"},  // denominator 10^19
  };
  for (const Row& r : rows) {
    const RationalNumber zahl(r.text);
    EXPECT_EQ(beschreibe(zahl), r.erwartet) << "text '" << r.text << "'";
    // The flag records that reduction has run, not that the terms are lowest: 0/100 counts as
    // reduced as well.
    if (!zahl.isWertUngueltig()) {
      EXPECT_TRUE(zahl.isGekuerzt()) << r.text;
    }
  }
}

TEST(RationalNumber, ConstructorsFromIntegers) {
  EXPECT_EQ(beschreibe(RationalNumber()), "0");
  EXPECT_EQ(beschreibe(RationalNumber(-42)), "-42");
  // The value lies above 2^31-1, so it holds only if the unsigned overload keeps it from passing
  // through int.
  EXPECT_EQ(beschreibe(RationalNumber(4000000000u)), "4000000000");
  EXPECT_EQ(beschreibe(RationalNumber(6, -4)), "-3/2");
  EXPECT_EQ(beschreibe(RationalNumber(-6, -4)), "3/2");
  EXPECT_EQ(beschreibe(RationalNumber(0, 7)), "0/7");
  EXPECT_EQ(beschreibe(RationalNumber(3, 0)), "ungueltig");

  // Shifted as an unsigned value because 2^63 is not representable in the signed type.
  const std::uint64_t grenze = std::uint64_t(1) << 63;
  EXPECT_EQ(beschreibe(RationalNumber(grenze - 1)), kMaxText);
  // The signed numerator cannot hold 2^63 or more.
  EXPECT_EQ(beschreibe(RationalNumber(grenze)), "ungueltig");
  // Converted to a signed 64-bit number, 2^64-1 would become -1, a plausible but wrong numerator.
  EXPECT_EQ(beschreibe(RationalNumber(std::numeric_limits<std::uint64_t>::max())), "ungueltig");
}

TEST(RationalNumber, ArithmeticAndOverflow) {
  struct Row {
    const char* name;
    RationalNumber a;
    char op;  // + - * /
    RationalNumber b;
    const char* erwartet;
  };
  // 9*10^18 lies just below 2^63, about 9.22*10^18, so doubling it overflows. Divided by 7 and
  // multiplied by 7 it must come back, although the unreduced numerator 63*10^18 does not fit.
  const std::string neunE18 = "9000000000000000000";
  // Validity depends on the reduced terms, not on the size of the value. 2^62/3 + 2^62/5 is
  // 2^65/15: the value is in range, but the numerator is not and shares no factor with 15.
  // Likewise 2 / -2^63 reduces to -1/2^62, while 1 / -2^63 would need the denominator 2^63.
  const Row rows[] = {
      {"sum of thirds and sixths", bruch("1", 3), '+', bruch("1", 6), "1/2"},
      {"money sum", RationalNumber("19,99"), '+', RationalNumber("0,01"), "20"},
      {"difference to zero keeps denominator", bruch("1", 3), '-', bruch("1", 3), "0/3"},
      {"money difference", RationalNumber("100,00"), '-', RationalNumber("0,19"), "9981/100"},
      {"sum reaching 2^63", bruch(kZweiHoch62), '+', bruch(kZweiHoch62), "ungueltig"},
      {"sum over different denominators overflows", bruch(kZweiHoch62, 3), '+',
       bruch(kZweiHoch62, 5), "ungueltig"},
      {"difference reaching -2^63 fits", bruch("-9223372036854775807"), '-', RationalNumber(1),
       kMinText},
      {"difference below -2^63", bruch(kMinText), '-', RationalNumber(1), "ungueltig"},
      {"product overflows", bruch(neunE18), '*', RationalNumber(2), "ungueltig"},
      {"cross reduction keeps product in range", bruch(neunE18) / RationalNumber(7), '*',
       RationalNumber(7), "9000000000000000000"},
      {"product of decimals", RationalNumber("0,5"), '*', RationalNumber("-0,4"), "-1/5"},
      {"quotient with sign in divisor", bruch("3", 4), '/', bruch("-3", 8), "-2"},
      {"division by zero", RationalNumber(5), '/', RationalNumber(0), "ungueltig"},
      {"division by zero with denominator", RationalNumber(5), '/', RationalNumber("0,00"),
       "ungueltig"},
      // -2^63 as a numerator must not reach an undefined negation or divisor.
      {"-2^63 divided by itself", bruch(kMinText), '/', bruch(kMinText), "1"},
      {"-2^63 divided by -1", bruch(kMinText), '/', RationalNumber(-1), "ungueltig"},
      {"2 divided by -2^63", RationalNumber(2), '/', bruch(kMinText), "-1/4611686018427387904"},
      {"1 divided by -2^63", RationalNumber(1), '/', bruch(kMinText), "ungueltig"},
      {"-2^63 times 1/2", bruch(kMinText), '*', bruch("1", 2), "-4611686018427387904"},
      {"invalid operand sticks in sum", RationalNumber(1, 0), '+', RationalNumber(1), "ungueltig"},
      {"invalid operand sticks in product", RationalNumber(1), '*', RationalNumber(1, 0),
       "ungueltig"},
  };
  for (const Row& r : rows) {
    const RationalNumber ergebnis = rechne(r.op, r.a, r.b);
    EXPECT_EQ(beschreibe(ergebnis), r.erwartet) << r.name;
    // Unlike the parser test, this expects the reduced flag on invalid results too.
    EXPECT_TRUE(ergebnis.isGekuerzt()) << r.name;
  }
  // Compound forms change the left operand; the int forms convert the right one.
  RationalNumber summe("10,50");
  // Traced from 21/2: plus 2 is 25/2, times 2 is 25, minus 1/2 is 49/2, divided by 3 is 49/6.
  summe += 2;
  summe *= 2;
  summe -= RationalNumber("0,5");
  summe /= 3;
  EXPECT_EQ(beschreibe(summe), "49/6");
}

TEST(RationalNumber, NegationMagnitudeAndReciprocal) {
  struct Row {
    const char* name;
    RationalNumber ergebnis;
    const char* erwartet;
  };
  // The signed range has one more negative value than positive ones: 2^63-1 can be negated, -2^63
  // cannot. Its reciprocal fails for the same reason, as the denominator would be 2^63.
  const Row rows[] = {
      {"negation", -bruch("7", 2), "-7/2"},
      {"negation of -2^63", -bruch(kMinText), "ungueltig"},
      {"negation of 2^63-1", -bruch(kMaxText), "-9223372036854775807"},
      {"abs of negative", bruch("-7", 2).abs(), "7/2"},
      {"abs of positive", bruch("7", 2).abs(), "7/2"},
      {"abs of -2^63", bruch(kMinText).abs(), "ungueltig"},
      {"reciprocal of -2", RationalNumber(-2).kehrwert(), "-1/2"},
      {"reciprocal of 3/4", bruch("3", 4).kehrwert(), "4/3"},
      {"reciprocal of 0", RationalNumber(0).kehrwert(), "ungueltig"},
      {"reciprocal of -2^63", bruch(kMinText).kehrwert(), "ungueltig"},
      {"reciprocal of invalid", RationalNumber(1, 0).kehrwert(), "ungueltig"},
  };
  for (const Row& r : rows) EXPECT_EQ(beschreibe(r.ergebnis), r.erwartet) << r.name;
  // A sign left in the denominator would break the cross products: 1/-2 against 0/1 compares 1*1
  // with 0*-2 and would not be less.
  EXPECT_TRUE(RationalNumber(-2).kehrwert() < 0);
  EXPECT_GT(RationalNumber(-2).kehrwert().getNenner(), 0);
}

TEST(RationalNumber, ComparisonsUseCrossProducts) {
  struct Row {
    const char* name;
    RationalNumber a;
    RationalNumber b;
    // These two flags determine the expected result of all six operators.
    bool kleiner;
    bool gleich;
  };
  // The row with large denominators differs by one in the cross products: 2^63-1 against 3 *
  // 3074457345618258602 = 2^63-2. Comparing in double would lose that difference.
  const Row rows[] = {
      {"0/100 equals 0/1", RationalNumber("0,00"), RationalNumber(0), false, true},
      {"1/3 below 1/2", bruch("1", 3), bruch("1", 2), true, false},
      {"-1/2 below 0", RationalNumber(-2).kehrwert(), RationalNumber(0), true, false},
      {"equal money amounts", RationalNumber("12,50"), bruch("25", 2), false, true},
      {"large denominators", bruch(kMaxText, 3), bruch("3074457345618258602", 1), false, false},
      {"-2^63 below 2^63-1", bruch(kMinText), bruch(kMaxText), true, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.a < r.b, r.kleiner) << r.name;
    EXPECT_EQ(r.a == r.b, r.gleich) << r.name;
    EXPECT_EQ(r.a != r.b, !r.gleich) << r.name;
    // Deriving the other operators from the two flags holds only for valid operands, so invalid
    // values have their own test and must not be added to this table.
    EXPECT_EQ(r.a > r.b, !r.kleiner && !r.gleich) << r.name;
    EXPECT_EQ(r.a <= r.b, r.kleiner || r.gleich) << r.name;
    EXPECT_EQ(r.a >= r.b, !r.kleiner) << r.name;
  }
  // An int on the right selects the int overloads; 25/2 is above 12.
  EXPECT_TRUE(RationalNumber("12,5") > 12);
  EXPECT_TRUE(RationalNumber("12,0") == 12);
  EXPECT_TRUE(RationalNumber("-0,01") < 0);
}

TEST(RationalNumber, EveryComparisonWithAnInvalidValueIsFalse) {
  // The failed division leaves 5/1 behind the invalid flag. A comparison that ignored the flag
  // would therefore find this value equal to 5.
  const RationalNumber ungueltig = RationalNumber(5) / RationalNumber(0);
  // The invalid value is also compared with itself, and even that is not equal.
  const RationalNumber andere[] = {RationalNumber(5), RationalNumber(0), ungueltig};
  for (const RationalNumber& b : andere) {
    const std::string name = beschreibe(b);
    EXPECT_FALSE(ungueltig < b) << name;
    EXPECT_FALSE(ungueltig > b) << name;
    EXPECT_FALSE(ungueltig <= b) << name;
    EXPECT_FALSE(ungueltig >= b) << name;
    EXPECT_FALSE(ungueltig == b) << name;
    // Because != is false as well, it cannot be replaced by the negation of ==.
    EXPECT_FALSE(ungueltig != b) << name;
    EXPECT_FALSE(b < ungueltig) << name;
    EXPECT_FALSE(b != ungueltig) << name;
    EXPECT_FALSE(b == ungueltig) << name;
  }
  EXPECT_FALSE(ungueltig != 5);
  EXPECT_FALSE(ungueltig == 5);
}

TEST(RationalNumber, GanzzahlTruncatesAndThrowsForInvalidValues) {
  // -3.5 becomes -3; rounding down would give -4.
  EXPECT_EQ(bruch("-7", 2).ganzzahl(), -3);
  EXPECT_EQ(bruch("7", 2).ganzzahl(), 3);
  EXPECT_EQ(bruch(kMinText).ganzzahl(), std::numeric_limits<std::int64_t>::min());

  struct Row {
    const char* name;
    RationalNumber zahl;
    const char* text;
  };
  // The texts show which terms survive: the division keeps the dividend 5/1, whereas the
  // constructor keeps the zero denominator.
  const Row rows[] = {
      {"quotient by zero", RationalNumber(5) / RationalNumber(0),
       "In Class RationalNumber. [Zaehler=5, Nenner=1, Gekuerzt=1, WertUngueltig=1]"},
      {"zero denominator", RationalNumber(5, 0),
       "In Class RationalNumber. [Zaehler=5, Nenner=0, Gekuerzt=1, WertUngueltig=1]"},
  };
  for (const Row& r : rows) {
    try {
      r.zahl.ganzzahl();
      // Reached only when ganzzahl returns instead of throwing.
      ADD_FAILURE() << r.name << ": no exception";
    } catch (const DivisionByZero& e) {
      EXPECT_EQ(std::string(e.what()), r.text) << r.name;
    }
  }
}

TEST(RationalNumber, RoundsAndWritesInAllThreeModes) {
  struct Row {
    const char* wert;
    int kommastellen;
    int art;
    const char* erwartet;
  };
  // AUFRUNDEN goes toward plus infinity and ABRUNDEN toward minus infinity, not away from and
  // toward zero: -2,345 becomes -2,34 and -2,35. A result of zero carries no minus sign. The
  // largest value fails at one decimal, although it is whole, because scaling it by 10 leaves 64
  // bits.
  const Row rows[] = {
      {"2,345", 2, KAUFMAENNISCH, "2,35"},
      {"2,345", 2, AUFRUNDEN, "2,35"},
      {"2,345", 2, ABRUNDEN, "2,34"},
      {"-2,345", 2, KAUFMAENNISCH, "-2,35"},
      {"-2,345", 2, AUFRUNDEN, "-2,34"},
      {"-2,345", 2, ABRUNDEN, "-2,35"},
      {"2,344", 2, KAUFMAENNISCH, "2,34"},
      {"2,344", 2, 7, "2,34"},  // unknown codes round commercially
      {"2,345", 2, 7, "2,35"},
      {"0,5", 0, KAUFMAENNISCH, "1"},
      {"-0,5", 0, KAUFMAENNISCH, "-1"},
      {"2,5", 0, KAUFMAENNISCH, "3"},
      {"-12,5", 2, KAUFMAENNISCH, "-12,50"},
      {"7", 2, KAUFMAENNISCH, "7,00"},
      {"7", 2, AUFRUNDEN, "7,00"},
      {"7", 2, ABRUNDEN, "7,00"},
      {"-0,004", 2, KAUFMAENNISCH, "0,00"},
      {"-0,004", 2, AUFRUNDEN, "0,00"},
      {"-0,004", 2, ABRUNDEN, "-0,01"},
      {"0,001", 2, AUFRUNDEN, "0,01"},
      {"1234567,891", 0, ABRUNDEN, "1234567"},
      {"0,125", 1, KAUFMAENNISCH, "0,1"},
      {"19,999", 2, KAUFMAENNISCH, "20,00"},
      // Outside the model: more than 18 places, or a scaled value beyond 64 bits.
      {"1", 19, KAUFMAENNISCH, "Ungueltiger Wert"},
      {kMaxText, 1, KAUFMAENNISCH, "Ungueltiger Wert"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(RationalNumber(r.wert).toString(r.kommastellen, r.art), r.erwartet)
        << r.wert << " to " << r.kommastellen << " places, mode " << r.art;
  }
  // runde returns the reduced fraction.
  EXPECT_EQ(beschreibe(RationalNumber("2,345").runde(2, KAUFMAENNISCH)), "47/20");
  // 700/100 is reduced to 7, so the number of places is lost in the fraction; only toString pads
  // to "7,00".
  EXPECT_EQ(beschreibe(RationalNumber(7).runde(2, ABRUNDEN)), "7");
  EXPECT_EQ(beschreibe(RationalNumber(1, 0).runde(2, KAUFMAENNISCH)), "ungueltig");
  EXPECT_EQ(RationalNumber(1, 0).toString(2, KAUFMAENNISCH), "Ungueltiger Wert");
  EXPECT_EQ(RationalNumber(1, 0).alsBruchText(), "Ungueltiger Wert");
}

TEST(RationalNumber, NegativeDecimalPlacesAreRejected) {
  try {
    RationalNumber(1).runde(-1, KAUFMAENNISCH);
    ADD_FAILURE() << "runde: no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Fehlerhafter Aufruf: die Methode RationalNumber::runde darf nicht mit einem "
                 "negativen Wert fuer 'kommastellen' aufgerufen werden.");
  }
  try {
    RationalNumber(1).toString(-1, KAUFMAENNISCH);
    ADD_FAILURE() << "toString: no exception";
  } catch (const std::runtime_error& e) {
    // The text must name toString, so the check has to come before any call of runde, whose
    // message names runde.
    EXPECT_STREQ(e.what(),
                 "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht mit "
                 "einem negativen Wert fuer 'kommastellen' aufgerufen werden.");
  }
}

TEST(RationalNumber, GreatestCommonDivisorAndPowersOfTen) {
  // Taken from numeric_limits because a literal for -2^63 would negate 2^63, which does not fit
  // the signed type.
  const std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Row {
    std::int64_t a;
    std::int64_t b;
    std::int64_t ggT;
  };
  // A zero argument gives 0 here, not the other magnitude as in the usual definition, so callers
  // must test the result before dividing by it.
  const Row rows[] = {
      {12, 18, 6},  {-12, 18, 6}, {48, -36, 12}, {7, 13, 1},     {0, 5, 0},       {5, 0, 0},
      {kMin, 2, 2}, {kMin, 0, 0}, {kMin, 3, 1},  {1024, 96, 32}, {kMin, kMin, 0},  // the divisor
                                                                                   // 2^63 does not
                                                                                   // fit
  };
  for (const Row& r : rows) {
    EXPECT_EQ(RationalNumber::ggT(r.a, r.b), r.ggT) << r.a << ", " << r.b;
  }
  EXPECT_EQ(RationalNumber::zehnHoch(0), 1);
  // The sign of the exponent is dropped: -3 gives 1000, not a thousandth.
  EXPECT_EQ(RationalNumber::zehnHoch(-3), 1000);
  EXPECT_EQ(RationalNumber::zehnHoch(18), 1000000000000000000);
  EXPECT_THROW(RationalNumber::zehnHoch(19), std::out_of_range);
}

TEST(RationalNumber, ReductionKeepsZeroDenominatorAndCopiesKeepValue) {
  RationalNumber null("0,00");
  // Forced, because the parser has already set the reduced flag. ggT(0, 100) is 0, so the
  // reduction must leave the denominator alone instead of dividing by that.
  null.kuerze(true);
  EXPECT_EQ(null.getNenner(), 100);
  RationalNumber kopie(RationalNumber("12,50"));
  EXPECT_EQ(beschreibe(kopie), "25/2");
  RationalNumber zuweisung;
  zuweisung = RationalNumber(5, 0);
  // Assignment has to carry the flag over a previously valid target.
  EXPECT_TRUE(zuweisung.isWertUngueltig());
  EXPECT_EQ(beschreibe(RationalNumber::NULLWERT), "0");
}

}  // namespace
}  // namespace zelvarrules_52_0
