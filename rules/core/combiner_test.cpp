/*
 * Feeds each kind of combiner short input sequences and checks the value together with its flags.
 * The number cases run from a table of numbers, empty fields and missing instances, in which the
 * order of the inputs matters; dates, texts and distinct counts are checked step by step on
 * combiners that keep their state between the checks. The last test covers the set order on which
 * counting distinct numbers rests.
 */
#include "rules/core/combiner.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <memory>
#include <string>
#include <vector>

#include "rules/core/zahlenmenge.h"
#include "rules/format/format_definition_zahl.h"

namespace zelvarrules_52_0 {
namespace {

// Only the sign setting varies between the two formats below; a sum uses it to decide whether a
// missing input could have been negative.
FormatBeschreibungZahl zahlFormat(bool vorzeichen) {
  return {vorzeichen, true, false, -1, -1, -1, -1, -1, -1, -1, false, "", ""};
}

const FormatDefinitionZahl kMitVorzeichen(zahlFormat(true));
const FormatDefinitionZahl kOhneVorzeichen(zahlFormat(false));

TVXRationalNumber zahl(int n) { return TVXRationalNumber(n, false, false, false, false); }
// An empty number field read through a format, as the value readers give it.
TVXRationalNumber leer(const IFormatDefinition* format) {
  // Gives a number of value 0 with leer set, which add() counts as missing when its empty test is
  // on and combines when it is off.
  return TVXRationalNumber(TVXString::LEER, format);
}

enum class Art { kSumme, kMax, kMin, kErster };

std::unique_ptr<NumberCombiner::NumberCombiner> erzeuge(Art art) {
  switch (art) {
    case Art::kSumme:
      return std::make_unique<NumberCombiner::SummeCombiner>();
    case Art::kMax:
      return std::make_unique<NumberCombiner::MaxWertCombiner>();
    case Art::kMin:
      return std::make_unique<NumberCombiner::MinWertCombiner>();
    case Art::kErster:
      return std::make_unique<NumberCombiner::FirstValueCombinerNumber>();
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return nullptr;
}

// One input: a number, an empty field, or an instance missing from the data.
struct Eingabe {
  // The number in wert is read for kZahl only; the other two kinds carry a 0 that nobody looks at.
  enum { kZahl, kLeer, kFehlt } art;
  int wert;
};
constexpr Eingabe Z(int n) { return {Eingabe::kZahl, n}; }
constexpr Eingabe kLeerFeld{Eingabe::kLeer, 0};
constexpr Eingabe kFehlt{Eingabe::kFehlt, 0};

TEST(NumberCombiner, FlagsSayWhichWayMissingInputsMove) {
  struct Fall {
    const char* was;
    Art art;
    const IFormatDefinition* format;
    std::vector<Eingabe> eingaben;
    bool unvollstaendig;
    int wert;
    bool leer;
    bool unsicher;
  };
  // The sum over only missing inputs is unsicher despite its unsigned format, because nothing was
  // combined and the 0 is just the start value. For the first value the order decides: an empty
  // field before the 7 leaves open whether a smaller value stood there, so unsicher is set, while
  // an empty field after the 7 changes nothing.
  const Fall faelle[] = {
      {"sum of present lines is exact", Art::kSumme, &kOhneVorzeichen, {Z(10), Z(20), Z(30)},
       false, 60, false, false},
      {"sum with cut lines, unsigned format: can only grow", Art::kSumme, &kOhneVorzeichen,
       {Z(10), Z(20), Z(30), kFehlt, kFehlt}, false, 60, true, false},
      {"sum with cut lines, signed format: may also shrink", Art::kSumme, &kMitVorzeichen,
       {Z(10), Z(20), Z(30), kFehlt, kFehlt}, false, 60, true, true},
      {"sum with cut lines, no format: may shrink", Art::kSumme, nullptr, {Z(10), kFehlt}, false,
       10, true, true},
      {"an empty field is not added but counts as missing", Art::kSumme, &kOhneVorzeichen,
       {kLeerFeld, Z(5)}, false, 5, true, false},
      {"sum over only missing inputs", Art::kSumme, &kOhneVorzeichen, {kFehlt}, false, 0, true,
       true},
      {"maximum with a missing input is leer only", Art::kMax, &kMitVorzeichen,
       {Z(3), kFehlt, Z(9), Z(4)}, false, 9, true, false},
      {"minimum with a missing input is unsicher only", Art::kMin, &kMitVorzeichen,
       {Z(3), kFehlt, Z(9), Z(-4)}, false, -4, false, true},
      {"minimum of present values", Art::kMin, &kMitVorzeichen, {Z(3), Z(9)}, false, 3, false,
       false},
      {"first value after an empty first instance is unsicher", Art::kErster, &kOhneVorzeichen,
       {kLeerFeld, Z(7)}, false, 7, false, true},
      {"first value before an empty instance is certain", Art::kErster, &kOhneVorzeichen,
       {Z(7), kLeerFeld}, false, 7, false, false},
      {"first value of nothing", Art::kErster, &kOhneVorzeichen, {kFehlt}, false, 0, true, true},
      {"a filter makes every aggregate leer and unsicher", Art::kMax, &kOhneVorzeichen,
       {Z(2), Z(8)}, true, 8, true, true},
      {"a filter on a sum", Art::kSumme, &kOhneVorzeichen, {Z(2), Z(8)}, true, 10, true, true},
  };
  for (const Fall& f : faelle) {
    // Each row gets a new combiner, since flags once set by a missing input are not taken back.
    const auto combiner = erzeuge(f.art);
    for (const Eingabe& e : f.eingaben) {
      if (e.art == Eingabe::kZahl) combiner->add(zahl(e.wert), f.format, true);
      if (e.art == Eingabe::kLeer) combiner->add(leer(f.format), f.format, true);
      // The format goes along even without a value, because the missing field's sign decides about
      // unsicher.
      if (e.art == Eingabe::kFehlt) combiner->markiereFehlend(f.format);
    }
    const TVXRationalNumber r = combiner->getErgebnis(f.unvollstaendig);
    EXPECT_EQ(r.getWert(), RationalNumber(f.wert)) << f.was;
    EXPECT_EQ(r.getLeer(), f.leer) << f.was;
    EXPECT_EQ(r.getUnsicher(), f.unsicher) << f.was;
    // Missing inputs neither make a result faulty nor take its value away, not even when there was
    // no other input.
    EXPECT_FALSE(r.isFehlerhaft()) << f.was;
    EXPECT_TRUE(r.hasWert()) << f.was;
  }
}

TEST(NumberCombiner, WithoutTheEmptyTestAZeroThatIsLeerIsCombined) {
  NumberCombiner::SummeCombiner summe;
  summe.add(zahl(4), &kOhneVorzeichen, false);
  // With the test off this 0 goes through the addition, 4 + 0 = 4, and is not marked as missing.
  // The result is then the accumulator itself, with the flags the addition gave it.
  summe.add(leer(&kOhneVorzeichen), &kOhneVorzeichen, false);
  const TVXRationalNumber r = summe.getErgebnis(false);
  EXPECT_EQ(r.getWert(), RationalNumber(4));
  EXPECT_TRUE(r.getLeer());  // merged from the operand
}

// The month is fixed, so the dates order as their day numbers do. Boost throws for a day outside
// the month.
boost::posix_time::ptime tag(int t) {
  return boost::posix_time::ptime(boost::gregorian::date(2018, 3, t));
}
TVXDate datum(int t) { return TVXDate(tag(t), false, false); }

TEST(DateCombiner, ExtremesFirstValuesAndTheirFlags) {
  DateCombiner::MaxValueCombiner max;
  max.add(datum(4));
  // A date without a value between two real ones changes neither the maximum nor its flags.
  max.add(TVXDate::OHNE_WERT);
  max.add(datum(9));
  EXPECT_EQ(max.getErgebnis(false), datum(9));
  max.markiereFehlend();
  // The missing instance keeps the date and only adds leer, since a later date might have been
  // lost.
  EXPECT_EQ(max.getErgebnis(false), TVXDate(tag(9), true, false));

  DateCombiner::MinValueCombiner min;
  min.add(datum(4));
  min.add(datum(2));
  EXPECT_EQ(min.getErgebnis(false), datum(2));
  // Asked a second time with a filter, the same combiner gives the same date as leer; the first
  // call left no trace in it.
  EXPECT_EQ(min.getErgebnis(true), TVXDate(tag(2), true, false));
  min.add(TVXDate::FEHLERHAFT);
  min.add(datum(1));  // a faulty date spoils the accumulator for good
  EXPECT_TRUE(min.getErgebnis(false).isFehlerhaft());

  FirstValueCombinerDate erster;
  erster.add(TVXDate::LEER);
  erster.add(datum(5));
  erster.add(datum(1));
  // The empty date before the 5th makes the result leer. The 1st is earlier in time but comes
  // later in the input, so it is not considered.
  EXPECT_EQ(erster.getErgebnis(false), TVXDate(tag(5), true, false));

  FirstValueCombinerDate keiner;
  keiner.markiereFehlend();
  // With no date at all, the missing instance alone turns the result into LEER.
  EXPECT_EQ(keiner.getErgebnis(false), TVXDate::LEER);
  FirstValueCombinerDate fehlerhaft;
  fehlerhaft.add(TVXDate::FEHLERHAFT);
  EXPECT_EQ(fehlerhaft.getErgebnis(false), TVXDate::FEHLERHAFT);
}

TEST(FirstValueCombinerString, FirstNonEmptyTextOrLeer) {
  FirstValueCombinerString erster;
  erster.add(TVXString::LEER);
  erster.add(TVXString("B", false, false));
  erster.add(TVXString("C", false, false));
  erster.markiereFehlend();
  // Neither the missing instance nor the filter passed here shows in the result: "B" keeps the
  // flags it came with.
  const TVXString r = erster.getErgebnis(true);
  EXPECT_EQ(r.getText(), "B");
  EXPECT_FALSE(r.isLeer());

  FirstValueCombinerString leer;
  leer.add(TVXString::LEER);
  EXPECT_TRUE(leer.getErgebnis(false).isLeer());
  EXPECT_EQ(leer.getErgebnis(false).getText(), "");
}

TEST(NumberOfDifferentValuesCombiner, CountsDistinctValuesWithTheirFlags) {
  NumberOfDifferentValuesCombiner<TVXString> texte;
  for (const char* t : {"A", "B", "A"}) texte.add(TVXString(t, false, false));
  // An empty text has no payload, so it is not counted as a third value but marks the count as
  // leer: there may be more distinct texts than the 2 found.
  texte.add(TVXString::LEER);
  TVXRationalNumber r = texte.getErgebnis(false);
  EXPECT_EQ(r.getWert(), RationalNumber(2));
  EXPECT_TRUE(r.getLeer());
  EXPECT_FALSE(r.getUnsicher());
  r = texte.getErgebnis(true);
  EXPECT_TRUE(r.getLeer());
  // Of the two flags, unsicher appears only with the filter, because no counted value rests on
  // empty input.
  EXPECT_TRUE(r.getUnsicher());

  NumberOfDifferentValuesCombiner<TVXDate> daten;
  daten.add(datum(1));
  daten.add(datum(1));
  daten.add(TVXDate::FEHLERHAFT);  // no time point: no payload, counts as missing
  daten.add(datum(2));
  r = daten.getErgebnis(false);
  EXPECT_EQ(r.getWert(), RationalNumber(2));
  EXPECT_TRUE(r.getLeer());
  EXPECT_FALSE(r.isFehlerhaft());
}

// Numbers count by value, whatever their text; invalid values (a text too long for 64 bits)
// are one value among themselves and do not disturb the order of the valid ones.
TEST(NumberOfDifferentValuesCombiner, NumbersByValueAndInvalidOnesTogether) {
  const std::string zuLang = "123456789012345678901234567890";
  struct Fall {
    std::vector<std::string> texte;
    int anzahl;
  };
  // Comma and point both separate decimals, and a missing leading zero or a minus before 0 makes
  // no difference. In the fifth row 1, 2 and 3 are joined by one entry for the three overlong
  // texts, which gives 4.
  const Fall faelle[] = {
      {{"007", "7", "7,00"}, 1},
      {{"0,50", ",5", "0.5"}, 1},
      {{"-0", "0"}, 1},
      {{"1", "2", "-1"}, 3},
      {{"1", zuLang, "2", zuLang, "1", "3", zuLang}, 4},
      {{zuLang, zuLang}, 1},
  };
  for (const Fall& f : faelle) {
    NumberOfDifferentValuesCombiner<TVXRationalNumber> zahlen;
    // This combiner ignores the format and the empty test, so the two extra arguments have no
    // effect.
    for (const std::string& t : f.texte) zahlen.add(TVXRationalNumber(t), nullptr, true);
    EXPECT_EQ(zahlen.getErgebnis(false).getWert(), RationalNumber(f.anzahl)) << f.texte.front();
  }
}

TEST(ZahlenmengenOrdnung, InvalidValuesFirstValidOnesInOrder) {
  TVXZahlenmenge menge;
  for (const char* t : {"5", "123456789012345678901234567890", "-2", "5,0", "0"}) {
    menge.insert(TVXRationalNumber(t));
  }
  menge.insert(TVXRationalNumber::UNGUELTIG);
  // Six values go in and four remain: "5,0" equals "5", and UNGUELTIG falls together with the
  // overlong text. The test stops if the size differs, because the iterator below steps through
  // four elements unchecked.
  ASSERT_EQ(menge.size(), 4u);
  auto it = menge.begin();
  EXPECT_TRUE(it->getWert().isWertUngueltig());
  EXPECT_EQ((++it)->getWert(), RationalNumber(-2));
  EXPECT_EQ((++it)->getWert(), RationalNumber(0));
  EXPECT_EQ((++it)->getWert(), RationalNumber(5));
  // The lookup goes by the set's order and so by value: "05" finds the entry made from "5".
  EXPECT_EQ(menge.count(TVXRationalNumber("05")), 1u);
  EXPECT_EQ(menge.count(TVXRationalNumber("6")), 0u);
}

}  // namespace
}  // namespace zelvarrules_52_0
