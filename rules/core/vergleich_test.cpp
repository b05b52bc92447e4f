/*
 * Checks the number, date and text comparisons row by row, with the emphasis on the order of their
 * checks and on the rating of doubtful numbers. The number rows combine values with flags and
 * expect one of three outcomes; the date and text rows expect plain booleans. Separate tests cover
 * the codes that must raise an error and compare the complete message, including the line break
 * that the date and text versions append and the number version does not.
 */
#include "rules/core/vergleich.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <string>

#include "rules/core/tvx_rational_number_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

// Shorthand for the tables. In the rows below, "L" acts as "the true value may be larger", "U" as
// "may be smaller" and "F" marks the number as faulty; the flags can be combined, as in "LU".
TVXRationalNumber zahl(const char* wert, const char* flags = "") {
  return zahlMitFlags(wert, flags);
}

TEST(VergleicheZahl, RatesComparisonsByTheDirectionOfDoubt) {
  struct Row {
    const char* name;
    int op;
    TVXRationalNumber a;
    TVXRationalNumber b;
    ValidType erwartet;
  };
  // 100 plus an empty field that may only grow. The two rows using it show that the flag survives
  // the addition: ">= 100" stays certain, while "<= 100" becomes doubtful.
  const TVXRationalNumber summeMitLeer = zahl("100") + zahl("0", "L");
  // Flags matter only once the comparison is true: a missing number equals 0 with doubt, giving
  // UNBEKANNT, but against 5 the comparison is already false and gives FALSCH. Direction matters
  // as well: 0 with "L" is certainly greater than -10, whereas 0 with "LU" might fall below it.
  // The rows with codes 7 and 99 expect FALSCH and not an exception, because a faulty or invalid
  // operand is turned away before the code is read.
  const Row rows[] = {
      {"missing equals 0: unknown", GLEICH, TVXRationalNumber::LEER, zahl("0"), UNBEKANNT},
      {"missing equals 5: false", GLEICH, TVXRationalNumber::LEER, zahl("5"), FALSCH},
      {"empty unsigned field > 0", GROESSER, zahl("0", "L"), zahl("0"), FALSCH},
      {"empty unsigned field < 10", KLEINER, zahl("0", "L"), zahl("10"), UNBEKANNT},
      {"empty signed field > -10", GROESSER, zahl("0", "LU"), zahl("-10"), UNBEKANNT},
      {"empty unsigned field > -10", GROESSER, zahl("0", "L"), zahl("-10"), WAHR},
      {"sum that may only grow >= 100", GROESSER_GLEICH, summeMitLeer, zahl("100"), WAHR},
      {"sum that may only grow <= 100", KLEINER_GLEICH, summeMitLeer, zahl("100"), UNBEKANNT},
      {"right side may grow: a > b doubtful", GROESSER, zahl("5"), zahl("3", "L"), UNBEKANNT},
      {"right side may shrink: a < b doubtful", KLEINER, zahl("3"), zahl("5", "U"), UNBEKANNT},
      {"right side may shrink: a > b certain", GROESSER, zahl("5"), zahl("3", "U"), WAHR},
      {"plain less", KLEINER, zahl("3"), zahl("5"), WAHR},
      {"plain less false", KLEINER, zahl("5"), zahl("3"), FALSCH},
      {"less or equal on equality", KLEINER_GLEICH, zahl("5"), zahl("5,00"), WAHR},
      {"greater false", GROESSER, zahl("3"), zahl("5"), FALSCH},
      {"equal exact", GLEICH, zahl("5"), zahl("5,0"), WAHR},
      {"equal with any doubt", GLEICH, zahl("5"), zahl("5", "U"), UNBEKANNT},
      {"unequal exact", UNGLEICH, zahl("3"), zahl("5"), WAHR},
      {"unequal, left may grow", UNGLEICH, zahl("3", "L"), zahl("5"), UNBEKANNT},
      {"unequal, right may grow", UNGLEICH, zahl("5"), zahl("3", "L"), UNBEKANNT},
      {"unequal, left may shrink toward nothing", UNGLEICH, zahl("3", "U"), zahl("5"), WAHR},
      {"unequal on equal values", UNGLEICH, zahl("5"), zahl("5"), FALSCH},
      {"tolerance 5 not exceeded", TOLERANZ_5, zahl("100"), zahl("105"), FALSCH},
      {"tolerance 5 exceeded", TOLERANZ_5, zahl("100"), zahl("105,01"), WAHR},
      {"tolerance 5 exceeded on leer side", TOLERANZ_5, zahl("100", "L"), zahl("106"), UNBEKANNT},
      {"tolerance 10", TOLERANZ_10, zahl("100"), zahl("89"), WAHR},
      {"tolerance 10 at the bound", TOLERANZ_10, zahl("100"), zahl("90"), FALSCH},
      {"tolerance 2", TOLERANZ_2, zahl("-1"), zahl("1,5"), WAHR},
      {"tolerance 1", TOLERANZ_1, zahl("1"), zahl("2"), FALSCH},
      {"tolerance whose difference overflows", TOLERANZ_1, zahl("9223372036854775807"),
       zahl("-9223372036854775807"), FALSCH},
      {"fehlerhaft left", GLEICH, zahl("5", "F"), zahl("5"), FALSCH},
      {"fehlerhaft right", UNGLEICH, zahl("5"), zahl("3", "F"), FALSCH},
      {"fehlerhaft before an unassigned code", 7, TVXRationalNumber::FEHLERHAFT, zahl("1"), FALSCH},
      {"invalid before an unknown code", 99, TVXRationalNumber::UNGUELTIG, zahl("1"), FALSCH},
      {"invalid equal to itself", GLEICH, TVXRationalNumber::UNGUELTIG,
       TVXRationalNumber::UNGUELTIG, FALSCH},
  };
  for (const Row& r : rows) EXPECT_EQ(vergleicheZahl(r.op, r.a, r.b), r.erwartet) << r.name;
}

TEST(VergleicheZahl, UnknownCodesAreCodeGenerationFaults) {
  // 6 and 7 lie in the gap between the ordinary and the tolerance codes, 12 follows the last code
  // and -1 precedes the first. Both operands are plain valid numbers, so the check for unusable
  // operands cannot hide the error.
  for (int op : {6, 7, 12, -1}) {
    try {
      vergleicheZahl(op, zahl("1"), zahl("2"));
      // Reached only if the call returned normally; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "code " << op << ": no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(
          std::string(e.what()),
          "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(op) + ">");
    }
  }
}

// Goes through the four pairings of larger or smaller side and flag. A flag on the larger side
// counts when it lets the value shrink ("U") and is harmless when it lets it grow ("L"); the
// middle two calls swap the sides to show that the position of the argument does not matter.
TEST(BewerteUngleich, DoubtDependsOnWhichSideIsSmaller) {
  EXPECT_EQ(bewerteUngleich(zahl("1"), zahl("2", "U")), UNBEKANNT);
  EXPECT_EQ(bewerteUngleich(zahl("1"), zahl("2", "L")), WAHR);
  EXPECT_EQ(bewerteUngleich(zahl("2", "U"), zahl("1")), UNBEKANNT);
  EXPECT_EQ(bewerteUngleich(zahl("2", "L"), zahl("1")), WAHR);
}

TEST(VergleicheDatum, ComparesTimePoints) {
  const ptime frueh = time_from_string("2018-01-01 00:00:00");
  const ptime spaet = time_from_string("2018-01-01 00:00:01");
  // A default-constructed ptime is not-a-date-time and plays the missing date.
  const ptime ohne;
  struct Row {
    int op;
    ptime t1;
    ptime t2;
    bool erwartet;
  };
  // The two times lie one second apart, so the comparison has to cover the time of day and not
  // just the date. The infinities are ordinary operands here; only not-a-date-time is turned away,
  // even with the tolerance code that would otherwise raise an error.
  const Row rows[] = {
      {GROESSER, spaet, frueh, true},
      {GROESSER, frueh, frueh, false},
      {UNGLEICH, frueh, spaet, true},
      {UNGLEICH, frueh, frueh, false},
      {KLEINER, frueh, spaet, true},
      {GLEICH, frueh, frueh, true},
      {GROESSER_GLEICH, frueh, frueh, true},
      {GROESSER_GLEICH, frueh, spaet, false},
      {KLEINER_GLEICH, spaet, frueh, false},
      {GROESSER, ptime(boost::posix_time::pos_infin), spaet, true},
      {KLEINER, ptime(boost::posix_time::neg_infin), frueh, true},
      // Without a value nothing holds, and the code is not looked at.
      {GLEICH, ohne, ohne, false},
      {UNGLEICH, ohne, frueh, false},
      {TOLERANZ_10, frueh, ohne, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(vergleicheDatum(r.op, r.t1, r.t2), r.erwartet)
        << "code " << r.op << " " << r.t1 << " " << r.t2;
  }
  // 8 and 11 are valid for numbers but have no meaning for dates, so they get the same message as
  // the unassigned 6 and the unknown 42.
  for (int op : {8, 11, 6, 42}) {
    try {
      vergleicheDatum(op, frueh, spaet);
      ADD_FAILURE() << "code " << op << ": no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(op) +
                    ">\n");
    }
  }
}

TEST(VergleicheText, OnlyEqualityOnNonEmptyTexts) {
  EXPECT_TRUE(vergleicheText(GLEICH, "abc", "abc"));
  EXPECT_FALSE(vergleicheText(GLEICH, "abc", "abd"));
  EXPECT_TRUE(vergleicheText(UNGLEICH, "abc", "abd"));
  EXPECT_FALSE(vergleicheText(UNGLEICH, "abc", "abc"));
  EXPECT_FALSE(vergleicheText(GLEICH, "", ""));
  // An empty text is not even unequal to "x": UNGLEICH is no plain negation of GLEICH here.
  EXPECT_FALSE(vergleicheText(UNGLEICH, "", "x"));
  // An empty operand ends the comparison before the code is checked.
  EXPECT_FALSE(vergleicheText(GROESSER, "", "x"));
  // The empty text on the right has the same effect as one on the left, even with a code that does
  // not exist.
  EXPECT_FALSE(vergleicheText(99, "x", ""));

  struct Row {
    int op;
    const char* text;
  };
  // Three kinds of misuse have three messages: ordering operators, tolerance codes and unknown
  // codes. Only the last one ends in a line break.
  const Row rows[] = {
      {GROESSER,
       "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' "
       "erlaubt."},
      {KLEINER_GLEICH,
       "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' "
       "erlaubt."},
      {TOLERANZ_10,
       "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern"},
      {TOLERANZ_1,
       "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern"},
      {7, "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>\n"},
  };
  for (const Row& r : rows) {
    try {
      // Both texts are non-empty, so the call gets past the early return and reaches the code.
      vergleicheText(r.op, "a", "b");
      ADD_FAILURE() << "code " << r.op << ": no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), r.text) << "code " << r.op;
    }
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
