/*
 * Exercises the controller's built-ins for a single value: reading a field as text, number or
 * date, comparing the result, cutting it and calculating with dates. The fixture registers several
 * fields, some with a format and some without, and lauf() builds a fresh run over at most one
 * value and returns it. A test then asks that run's controller, either through a template and an
 * iteration state or directly by instance. The checks mostly follow how three conditions travel
 * through a call: empty, faulty, and without a value but carrying neither flag. Each leads to its
 * own flags and comparison answers.
 */
#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "rules/core/runtime_controller.h"
#include "rules/core/runtime_controller_testutil.h"
#include "rules/format/format_definition_datum.h"
#include "rules/format/format_definition_zahl.h"

namespace zelvarrules_52_0 {
namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::minutes;
using boost::posix_time::ptime;
using controllertest::feldRef;
using controllertest::instanz;
using controllertest::Lauf;
using controllertest::TestMetaDaten;
using controllertest::zustand;

// Expected time point of a date that has none. Boost's special value equals itself, so the tables
// can compare it like an ordinary date.
const ptime kOhne(boost::posix_time::not_a_date_time);

// Fields of one level below the root, each with its own format.
class WerteTest : public ::testing::Test {
 protected:
  // Passes the addresses of the format members on to meta_. That works because the formats are
  // declared before meta_, so they are constructed before it and destroyed after it. Text and Kz09
  // are registered without a format on purpose of the tests that need a field no date or number
  // format applies to.
  WerteTest()
      : jahr_({"yyyy", false, 0}),
        datum_({"yyyyMMdd", false, 0}),
        teilbekannt_({"yyyyMMdd", false, 2}),
        bereich_({"yyyyMMdd", false, "-", 0}),
        jahrBereich_({"yyyy", false, "-", 0}),
        zahl_({true, true, false, 13, 0, 2, 0, 0, 16, 16, true, "", ""}) {
    meta_.container("/Anmeldungssteuern");
    meta_.feld("Jahr", "/Anmeldungssteuern/Jahr", &jahr_);
    meta_.feld("Datum", "/Anmeldungssteuern/Datum", &datum_);
    meta_.feld("Teil", "/Anmeldungssteuern/Teil", &teilbekannt_);
    meta_.feld("Bereich", "/Anmeldungssteuern/Bereich", &bereich_);
    meta_.feld("JahrBereich", "/Anmeldungssteuern/JahrBereich", &jahrBereich_);
    meta_.feld("Betrag", "/Anmeldungssteuern/Betrag", &zahl_);
    meta_.feld("Text", "/Anmeldungssteuern/Text");
    meta_.feld("Kz09", "/Anmeldungssteuern/Kz09");
  }

  // A run over one value of the field (none when the text is null); faulty marks it faulty.
  Lauf& lauf(const std::string& feld, const char* text, bool faulty = false) {
    // Each run lives on the heap, so the returned reference stays valid when a later call makes
    // the vector grow. Several tests hold the controllers of two or three runs at once and depend
    // on this.
    laeufe_.emplace_back(new Lauf(meta_));
    Lauf& l = *laeufe_.back();
    // A null text enters no value at all, which is how the tests produce an absent field. The
    // faulty mark is independent of it: a field can be faulty with a text, as "7" in the number
    // test, or without one.
    if (text != nullptr) l.werte({{instanz(feld, {1, 1}), text}});
    if (faulty) l.fehlerhaft(instanz(feld, {1, 1}));
    return l;
  }

  // Names index 1 on both layers, so together with zustand_ it resolves to the same instance that
  // lauf() fills.
  static RtIdentifierTemplate ref(const std::string& feld) {
    return feldRef(feld, {{1, 1}, {1, 1}});
  }
  // The direct way to that instance, for built-ins that take an identifier and no iteration state.
  static RtInternalIdentifier id(const std::string& feld) { return instanz(feld, {1, 1}); }

  // Index 1 matches the index under which lauf() enters its values; with another one the templates
  // would not meet the filled instance.
  const IterationState zustand_ = zustand({1});
  FormatDefinitionDatum jahr_;
  FormatDefinitionDatum datum_;
  // Built like datum_ except for the last argument. The date table shows the effect: "20180000"
  // and "20180500" still give a date here.
  FormatDefinitionDatum teilbekannt_;
  FormatDefinitionDatumBereich bereich_;
  FormatDefinitionDatumBereich jahrBereich_;
  FormatDefinitionZahl zahl_;
  TestMetaDaten meta_;
  // Declared last and therefore destroyed first, while the meta data and formats the runs were
  // built from still exist.
  std::vector<std::unique_ptr<Lauf>> laeufe_;
};

// One input for lauf(), with a name that SCOPED_TRACE prints when a row fails.
struct Wert {
  const char* name;
  const char* text;  // null: absent
  bool fehlerhaft;
};

// Checks the text, its length and a rule of the kind "length is not 5" on the same input, so that
// the flags can be followed from the text into the number and on into the comparison.
TEST_F(WerteTest, ValueAsStringAndLengthOfTheManufacturerId) {
  struct Fall {
    Wert wert;
    std::string text;
    bool leer, fehlerhaft;
    int laenge;
    // Answer expected for "length != 5", which is WAHR where such a rule would report the value.
    ValidType ungleichFuenf;
  };
  // The umlaut takes two bytes in UTF-8, so the third text has 7 bytes but a length of 6. The last
  // two rows both have length 0, yet the absent one leaves the comparison open while the faulty
  // one answers FALSCH, so an error already recorded does not cause a second finding.
  const Fall faelle[] = {
      {{"five characters", "12345", false}, "12345", false, false, 5, FALSCH},
      {{"four characters", "1234", false}, "1234", false, false, 4, WAHR},
      {{"code points, not bytes", "M\xC3\xBCller", false}, "M\xC3\xBCller", false, false, 6, WAHR},
      {{"absent", nullptr, false}, "", true, false, 0, UNBEKANNT},
      {{"faulty", nullptr, true}, "", false, true, 0, FALSCH},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.wert.name);
    RuntimeController& c = lauf("Kz09", fall.wert.text, fall.wert.fehlerhaft).controller();
    const TVXString s = c.getWertAlsString(zustand_, ref("Kz09"));
    EXPECT_EQ(s.getText(), fall.text);
    EXPECT_EQ(s.isLeer(), fall.leer);
    EXPECT_EQ(s.isFehlerhaft(), fall.fehlerhaft);
    const TVXRationalNumber laenge = c.getLaenge(zustand_, ref("Kz09"));
    EXPECT_EQ(laenge.getWert(), RationalNumber(fall.laenge));
    EXPECT_EQ(laenge.getLeer(), fall.leer);
    EXPECT_EQ(laenge.isFehlerhaft(), fall.fehlerhaft);
    // The flags outrank the number: 0 differs from 5, and still neither the absent nor the faulty
    // row gives WAHR.
    EXPECT_EQ(c.vergleicheZahlen(UNGLEICH, laenge, TVXRationalNumber("5")), fall.ungleichFuenf);
  }
}

// Each text is read with the format of its field and then compared with the assessment period,
// which is 1 January 2018 in these runs.
TEST_F(WerteTest, ValueAsDateAndThePeriodRule) {
  struct Fall {
    const char* name;
    const char* feld;
    const char* text;
    bool faulty;
    ptime zeitpunkt;
    bool leer, fehlerhaft;
    // Answer expected for "date is not the assessment period". A row without a time point expects
    // FALSCH, whatever its flags are.
    ValidType ungleichVz;
  };
  // Unknown parts fall back to the first possible day: "20180000" reads as 1 January and equals
  // the period, while "20180500" reads as 1 May and differs from it. An unknown year has nothing
  // to fall back to and comes out faulty, whereas unreadable or short text gives no value and sets
  // no flag.
  const Fall faelle[] = {
      {"the assessment year", "Jahr", "2018", false, ptime(date(2018, 1, 1)), false, false, FALSCH},
      {"another year", "Jahr", "2017", false, ptime(date(2017, 1, 1)), false, false, WAHR},
      {"unknown year", "Jahr", "0000", false, kOhne, false, true, FALSCH},
      {"unreadable text: no value, no flag", "Jahr", "20x8", false, kOhne, false, false, FALSCH},
      {"absent", "Jahr", nullptr, false, kOhne, true, false, FALSCH},
      {"faulty", "Jahr", nullptr, true, kOhne, false, true, FALSCH},
      {"full date", "Datum", "20180503", false, ptime(date(2018, 5, 3)), false, false, WAHR},
      {"no date format", "Text", "2018", false, kOhne, false, false, FALSCH},
      {"unknown month and day", "Teil", "20180000", false, ptime(date(2018, 1, 1)), false, false,
       FALSCH},
      {"unknown day", "Teil", "20180500", false, ptime(date(2018, 5, 1)), false, false, WAHR},
      {"short text", "Datum", "20", false, kOhne, false, false, FALSCH},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    RuntimeController& c = lauf(fall.feld, fall.text, fall.faulty).controller();
    const TVXDate d = c.getWertAlsDatum(zustand_, ref(fall.feld));
    EXPECT_EQ(d.getZeitpunkt(), fall.zeitpunkt);
    EXPECT_EQ(d.isLeer(), fall.leer);
    EXPECT_EQ(d.isFehlerhaft(), fall.fehlerhaft);
    // An absent date answers FALSCH here, not UNBEKANNT, since there is no time point to compare.
    // DateComparisons shows the other case, an empty flag on a date that does have one.
    EXPECT_EQ(c.vergleicheDaten(UNGLEICH, d, c.getVeranlagungszeitraum()), fall.ungleichVz);
  }
}

// Builds its run directly, because lauf() offers no way to hand in a reference time.
TEST_F(WerteTest, DatesOfTheRunAndTheirParts) {
  TestMetaDaten meta = meta_;
  Lauf l(meta, ptime(date(2018, 5, 3), hours(10) + minutes(15)));
  RuntimeController& c = l.controller();
  // Today is the reference time cut to midnight, while now keeps 10:15. The assessment period is
  // the first day of the year 2018.
  EXPECT_EQ(c.getHeute(), TVXDate(ptime(date(2018, 5, 3)), false, false));
  EXPECT_EQ(c.getJetzt(), TVXDate(ptime(date(2018, 5, 3), hours(10) + minutes(15)), false, false));
  EXPECT_EQ(c.getVeranlagungszeitraum(), TVXDate(ptime(date(2018, 1, 1)), false, false));
  EXPECT_EQ(c.getJahr(c.getHeute()).getWert(), RationalNumber(2018));
  EXPECT_EQ(c.getMonat(c.getHeute()).getWert(), RationalNumber(5));
  EXPECT_EQ(c.getTag(c.getHeute()).getWert(), RationalNumber(3));
  EXPECT_EQ(c.getStunde(c.getJetzt()).getWert(), RationalNumber(10));
  EXPECT_EQ(c.getMinute(c.getJetzt()).getWert(), RationalNumber(15));

  // Pairs of month and expected quarter, chosen around the borders: March still belongs to quarter
  // 1 and April to 2, September to 3 and October to 4.
  const std::pair<int, int> quartale[] = {{1, 1}, {3, 1}, {4, 2}, {5, 2}, {9, 3}, {10, 4}, {12, 4}};
  for (const auto& q : quartale) {
    const TVXRationalNumber quartal =
        c.getQuartal(TVXDate(ptime(date(2018, q.first, 15)), false, false));
    EXPECT_EQ(quartal.getWert(), RationalNumber(q.second)) << "month " << q.first;
  }
  // A part of an empty date is the number 0 marked empty and uncertain, so a later comparison can
  // tell it from a real 0.
  const TVXRationalNumber ohne = c.getQuartal(TVXDate::LEER);
  EXPECT_EQ(ohne.getWert(), RationalNumber(0));
  EXPECT_TRUE(ohne.getLeer() && ohne.getUnsicher());
  EXPECT_TRUE(c.getQuartal(TVXDate::FEHLERHAFT).isFehlerhaft());
  EXPECT_TRUE(c.getJahr(TVXDate::FEHLERHAFT).isFehlerhaft());
  // A date without value gives 0 as well, but without the empty flag. Code that tests for
  // emptiness will not notice this case.
  const TVXRationalNumber ohneJahr = c.getJahr(TVXDate::OHNE_WERT);
  EXPECT_EQ(ohneJahr.getWert(), RationalNumber(0));
  EXPECT_FALSE(ohneJahr.isLeer());
}

// Without a time of its own the run's today is the day in Germany, and it stays the one taken
// when the controller was built.
TEST_F(WerteTest, TodayDefaultsToTheGermanDayAndIsFixedForTheRun) {
  // 2018-12-31 23:30 UTC is 00:30 on New Year's Day in Germany.
  const std::int64_t utc =
      (ptime(date(2018, 12, 31), hours(23) + minutes(30)) - ptime(date(1970, 1, 1)))
          .total_microseconds();
  // Has to exist before the controller is built, because the controller takes its day from the
  // clock during construction.
  ivra::platform::ScopedFixedTime uhr(utc);
  ValidierungsModus modus;
  AufzeichnenderLogger logger;
  ValidationLogger validationLogger(&logger);
  controllertest::TestController c(nullptr, nullptr, &validationLogger, &modus, &meta_);
  // Comes after the construction: a controller that looked at modus on every call would now answer
  // 2020 in the two checks below.
  modus.bezugszeit = ptime(date(2020, 6, 1));
  EXPECT_EQ(c.getHeute(), TVXDate(ptime(date(2019, 1, 1)), false, false));
  EXPECT_EQ(c.getJahr(c.getHeute()).getWert(), RationalNumber(2019));
}

// Covers the overloads for text against literal, text against text, literal against text and two
// literals. UNGLEICH is not the negation of GLEICH: with an empty or faulty side both answer
// FALSCH.
TEST_F(WerteTest, TextComparisons) {
  const TVXString wert("42", false, false);
  const TVXString leer = TVXString::LEER;
  const TVXString fehlerhaft = TVXString::FEHLERHAFT;
  struct Fall {
    int op;
    const TVXString* a;
    const char* b;
    ValidType erwartet;
  };
  // The rows with 42 and 41 show the plain comparison. The rows with leer and fehlerhaft show that
  // the flags settle the answer before the characters matter.
  const Fall faelle[] = {
      {GLEICH, &wert, "42", WAHR},    {GLEICH, &wert, "41", FALSCH},
      {UNGLEICH, &wert, "41", WAHR},  {UNGLEICH, &wert, "42", FALSCH},
      {GLEICH, &leer, "", FALSCH},    {UNGLEICH, &leer, "42", FALSCH},
      {GLEICH, &fehlerhaft, "", FALSCH}, {UNGLEICH, &fehlerhaft, "42", FALSCH},
      {UNGLEICH, &wert, "", FALSCH},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(RuntimeController::vergleicheString(fall.op, *fall.a, fall.b), fall.erwartet)
        << fall.op << " '" << fall.a->getText() << "' '" << fall.b << "'";
  }
  // The order of the operands makes no difference to the flags: a faulty text on the right gives
  // FALSCH just as one on the left does.
  EXPECT_EQ(RuntimeController::vergleicheStrings(GLEICH, wert, TVXString("42", false, false)), WAHR);
  EXPECT_EQ(RuntimeController::vergleicheStrings(GLEICH, wert, leer), FALSCH);
  EXPECT_EQ(RuntimeController::vergleicheTextMitString(UNGLEICH, "41", wert), WAHR);
  EXPECT_EQ(RuntimeController::vergleicheTextMitString(UNGLEICH, "41", fehlerhaft), FALSCH);
  EXPECT_EQ(RuntimeController::vergleicheTexte(GLEICH, "a", "a"), WAHR);

  // Three kinds of operator that texts do not support, each with its own message. An unknown
  // operator is quoted by number, and its message ends in a line break that belongs to the exact
  // comparison.
  const std::pair<int, const char*> fehler[] = {
      {KLEINER, "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' "
                "und '!=' erlaubt."},
      {TOLERANZ_5, "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit "
                   "Stringparametern"},
      {7, "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>\n"},
  };
  for (const auto& f : fehler) {
    try {
      RuntimeController::vergleicheString(f.first, wert, "42");
      // Reached when the call above returns normally. It records the failure and the loop goes on
      // to the next operator.
      ADD_FAILURE() << "no error for " << f.first;
    } catch (const std::runtime_error& e) {
      // The conversion to std::string makes this compare characters; two plain char pointers would
      // be compared by address.
      EXPECT_EQ(std::string(e.what()), f.second);
    }
  }
}

// The three variants of b hold the same day and differ in their flags, so the changes from WAHR to
// UNBEKANNT and FALSCH come from the flags alone.
TEST_F(WerteTest, DateComparisons) {
  const TVXDate a(ptime(date(2018, 1, 1)), false, false);
  const TVXDate b(ptime(date(2019, 1, 1)), false, false);
  const TVXDate bLeer(ptime(date(2019, 1, 1)), true, false);
  const TVXDate bFehlerhaft(ptime(date(2019, 1, 1)), false, true);
  EXPECT_EQ(RuntimeController::vergleicheDaten(KLEINER, a, b), WAHR);
  EXPECT_EQ(RuntimeController::vergleicheDaten(GROESSER, a, b), FALSCH);
  EXPECT_EQ(RuntimeController::vergleicheDaten(KLEINER, a, bLeer), UNBEKANNT);
  EXPECT_EQ(RuntimeController::vergleicheDaten(KLEINER, a, bFehlerhaft), FALSCH);
  // Without a time point even UNGLEICH is FALSCH, although OHNE_WERT is neither empty nor faulty.
  EXPECT_EQ(RuntimeController::vergleicheDaten(UNGLEICH, a, TVXDate::OHNE_WERT), FALSCH);
  EXPECT_THROW(RuntimeController::vergleicheDaten(7, a, b), std::runtime_error);
}

// Positions count from 0 and the end is exclusive: 2 to 4 of "AB12CD" is "12".
TEST_F(WerteTest, PartsOfTexts) {
  struct Fall {
    const char* text;
    int von, bis;
    std::string teil;
    int zahl;
  };
  // A range that does not fit is not clipped: 0 to 5 of the four characters "ABCD" yields no text
  // instead of the whole. A part that is no number, such as "1X", counts as 0 and raises no error.
  const Fall faelle[] = {
      {"ABCD", 0, 5, "", 0},  // shorter than the end
      {"ABCD", 1, 3, "BC", 0},
      {"AB12CD", 2, 4, "12", 12},
      {"AB1XCD", 2, 4, "1X", 0},
      {"ABCD", 3, 1, "", 0},   // end before start
      {"ABCD", -1, 2, "", 0},  // before the text
      {"ABCD", 2, 2, "", 0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.text) + " " + std::to_string(fall.von) + " " +
                 std::to_string(fall.bis));
    RuntimeController& c = lauf("Text", fall.text).controller();
    EXPECT_EQ(c.getTeilstring(id("Text"), fall.von, fall.bis).getText(), fall.teil);
    EXPECT_EQ(c.getTeilstringAlsZahl(id("Text"), fall.von, fall.bis).getWert(),
              RationalNumber(fall.zahl));
  }
  RuntimeController& faulty = lauf("Text", nullptr, true).controller();
  EXPECT_TRUE(faulty.getTeilstring(id("Text"), 0, 1).isFehlerhaft());
  EXPECT_TRUE(faulty.getTeilstringAlsZahl(id("Text"), 0, 1).isFehlerhaft());
}

// Numbers that form no calendar date lead to a date without value, while flags of the inputs are
// carried over to the result.
TEST_F(WerteTest, BuildingDatesFromNumbers) {
  // A 5 that also bears the empty flag. It shows whether a built-in still uses the number of an
  // empty input or drops it.
  const TVXRationalNumber leerFuenf(RationalNumber(5), false, true, false, false);
  const TVXRationalNumber n31("31"), n2("2"), n5("5"), n2018("2018"), n0("0");
  // 31 February does not exist; the calendar's exception is not allowed to reach the caller.
  EXPECT_EQ(RuntimeController::erzeugeDatum(n31, n2, n2018), TVXDate::OHNE_WERT);
  EXPECT_EQ(RuntimeController::erzeugeDatum(TVXRationalNumber("3"), n5, n2018),
            TVXDate(ptime(date(2018, 5, 3)), false, false));
  // Here the empty 5 is still used as the month, and the resulting 3 May passes the flag on.
  EXPECT_EQ(RuntimeController::erzeugeDatum(TVXRationalNumber("3"), leerFuenf, n2018),
            TVXDate(ptime(date(2018, 5, 3)), true, false));
  EXPECT_EQ(RuntimeController::erzeugeDatum(TVXRationalNumber::FEHLERHAFT, n5, n2018),
            TVXDate::FEHLERHAFT);
  EXPECT_EQ(RuntimeController::erzeugeDatum(n0, n5, n2018), TVXDate::OHNE_WERT);
  // An integer part beyond 32 bits is no calendar number: no value, no exception.
  EXPECT_EQ(RuntimeController::erzeugeDatum(TVXRationalNumber("99999999999"), n5, n2018),
            TVXDate::OHNE_WERT);
  EXPECT_EQ(RuntimeController::erzeugeDatum(TVXRationalNumber::UNGUELTIG, n5, n2018),
            TVXDate::OHNE_WERT);
  // Century 20 and year 18 are joined to 2018.
  EXPECT_EQ(RuntimeController::erzeugeDatumAusJahrhundert(TVXRationalNumber("3"), n5,
                                                          TVXRationalNumber("20"),
                                                          TVXRationalNumber("18")),
            TVXDate(ptime(date(2018, 5, 3)), false, false));
  // In contrast to erzeugeDatum, an empty part leaves no time point at all here; what remains is
  // the empty flag.
  EXPECT_EQ(RuntimeController::erzeugeDatumAusJahrhundert(TVXRationalNumber("3"), n5,
                                                          TVXRationalNumber("20"), leerFuenf),
            TVXDate(kOhne, true, false));

  // A time of day is carried as a time point on 1 January 1970, so date and time values share one
  // type.
  const TVXDate uhrzeit = RuntimeController::erzeugeUhrzeit(TVXRationalNumber("10"),
                                                            TVXRationalNumber("15"), n0);
  EXPECT_EQ(uhrzeit, TVXDate(ptime(date(1970, 1, 1), hours(10) + minutes(15)), false, false));
  // Hours end at 23, so 24 is no time of day and gives no value.
  EXPECT_EQ(RuntimeController::erzeugeUhrzeit(TVXRationalNumber("24"), n0, n0), TVXDate::OHNE_WERT);
  EXPECT_EQ(RuntimeController::erzeugeUhrzeit(leerFuenf, n0, n0), TVXDate(kOhne, true, false));

  // Has a time of its own, 07:00, and the empty flag, so the checks below can show which part is
  // replaced and that the flag survives.
  const TVXDate tag(ptime(date(2018, 5, 3), hours(7)), true, false);
  // The day comes from the first argument and the time from the second: 07:00 gives way to 10:15.
  EXPECT_EQ(RuntimeController::kombiniereDatumUndUhrzeit(tag, uhrzeit),
            TVXDate(ptime(date(2018, 5, 3), hours(10) + minutes(15)), true, false));
  EXPECT_EQ(RuntimeController::kombiniereDatumUndUhrzeit(tag, TVXDate::FEHLERHAFT),
            TVXDate::FEHLERHAFT);
  EXPECT_EQ(RuntimeController::getDatumOhneUhrzeit(tag), TVXDate(ptime(date(2018, 5, 3)), true, false));
  EXPECT_EQ(RuntimeController::getUhrzeit(tag),
            TVXDate(ptime(date(1970, 1, 1), hours(7)), true, false));
  EXPECT_EQ(RuntimeController::getUhrzeit(TVXDate::LEER), TVXDate::LEER);
  // 31 January plus 2 months is 31 March; the short February in between does not shorten the day.
  EXPECT_EQ(RuntimeController::addiereMonate(TVXDate(ptime(date(2018, 1, 31)), false, false), n2),
            TVXDate(ptime(date(2018, 3, 31)), false, false));
  // Counts from the first argument to the second and leaves out the starting day: 1 to 31 January
  // is 30.
  EXPECT_EQ(RuntimeController::differenzInTagen(TVXDate(ptime(date(2018, 1, 1)), false, false),
                                                TVXDate(ptime(date(2018, 1, 31)), false, false))
                .getWert(),
            RationalNumber(30));
}

// The lenient reading with a pattern lets the calendar's range errors reach the rule, as
// runtime errors with the calendar's text, so the rule records them as its finding.
TEST_F(WerteTest, DateWithPatternTurnsCalendarErrorsIntoRuntimeErrors) {
  RuntimeController& gut = lauf("Text", "03.05.2018").controller();
  EXPECT_EQ(gut.getWertAlsDatumMitMuster(id("Text"), true, "dd.MM.yyyy"),
            TVXDate(ptime(date(2018, 5, 3)), false, false));
  // With false as the second argument an unknown day reads as the last of the month, here 31 May.
  RuntimeController& teil = lauf("Text", "00.05.2018").controller();
  EXPECT_EQ(teil.getWertAlsDatumMitMuster(id("Text"), false, "dd.MM.yyyy"),
            TVXDate(ptime(date(2018, 5, 31)), false, false));
  // An unknown year is reported as a faulty date and not as an exception, unlike the impossible
  // dates further down.
  RuntimeController& unbekannt = lauf("Text", "03.05.0000").controller();
  EXPECT_EQ(unbekannt.getWertAlsDatumMitMuster(id("Text"), true, "dd.MM.yyyy"),
            TVXDate::FEHLERHAFT);
  EXPECT_EQ(lauf("Text", nullptr).controller().getWertAlsDatumMitMuster(id("Text"), true, "yyyy"),
            TVXDate::LEER);
  // A text in which the pattern finds no parts reads as the lenient default, also one too
  // short for the pattern's positions.
  for (const char* ohneTeile : {"heute", "20"}) {
    EXPECT_EQ(lauf("Text", ohneTeile).controller().getWertAlsDatumMitMuster(id("Text"), false,
                                                                           "yyyyMMdd"),
              TVXDate(ptime(date(1970, 1, 1)), false, false))
        << ohneTeile;
  }

  // The calendar's own texts for the two dates.
  const auto kalenderText = [](int tag, int monat) {
    try {
      boost::gregorian::date(2018, static_cast<unsigned short>(monat),
                             static_cast<unsigned short>(tag));
    } catch (const std::out_of_range& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  const std::pair<const char*, std::string> fehler[] = {
      {"31.02.2018", kalenderText(31, 2)},
      {"01.13.2018", kalenderText(1, 13)},
  };
  for (const auto& f : fehler) {
    RuntimeController& c = lauf("Text", f.first).controller();
    try {
      c.getWertAlsDatumMitMuster(id("Text"), true, "dd.MM.yyyy");
      ADD_FAILURE() << "no error for " << f.first;
    } catch (const std::out_of_range&) {
      ADD_FAILURE() << "range error passed unchanged for " << f.first;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), f.second);
    }
  }
  // gut still refers to the first run of this test, although many more have been added to laeufe_
  // since.
  EXPECT_EQ(gut.zuDatum("", "yyyy"), TVXDate::OHNE_WERT);
  EXPECT_EQ(gut.zuDatum("2017", "yyyy"), TVXDate(ptime(date(2017, 1, 1)), false, false));
}

// Begin and end are read separately, each with the date pattern of the field's format. The end is
// the last day itself, 31 January, and not the day after.
TEST_F(WerteTest, DateRangeBeginAndEnd) {
  RuntimeController& c = lauf("Bereich", "20180101-20180131").controller();
  EXPECT_EQ(c.getDatumsbereichBeginn(id("Bereich")), TVXDate(ptime(date(2018, 1, 1)), false, false));
  EXPECT_EQ(c.getDatumsbereichEnde(id("Bereich")), TVXDate(ptime(date(2018, 1, 31)), false, false));
  // A plain date format has no range: the safe answer, a date without value.
  RuntimeController& keinBereich = lauf("Datum", "20180101").controller();
  EXPECT_EQ(keinBereich.getDatumsbereichBeginn(id("Datum")), TVXDate::OHNE_WERT);
  // The text looks like a range, but it is the format that decides, and this field has none.
  RuntimeController& ohneFormat = lauf("Text", "20180101-20180131").controller();
  EXPECT_EQ(ohneFormat.getDatumsbereichEnde(id("Text")), TVXDate::OHNE_WERT);
  // An absent range answers LEER and a faulty one FEHLERHAFT, so both remain distinguishable from
  // a field that cannot hold a range.
  EXPECT_EQ(lauf("Bereich", nullptr).controller().getDatumsbereichEnde(id("Bereich")), TVXDate::LEER);
  EXPECT_EQ(lauf("Bereich", nullptr, true).controller().getDatumsbereichEnde(id("Bereich")),
            TVXDate::FEHLERHAFT);
  // The latest day of the unknown year "0000" cannot be read: no value instead of an error.
  RuntimeController& jahre = lauf("JahrBereich", "2017-0000").controller();
  // An unreadable end does not spoil the begin: 2017 is still returned.
  EXPECT_EQ(jahre.getDatumsbereichBeginn(id("JahrBereich")),
            TVXDate(ptime(date(2017, 1, 1)), false, false));
  EXPECT_EQ(jahre.getDatumsbereichEnde(id("JahrBereich")), TVXDate::OHNE_WERT);
}

TEST_F(WerteTest, PatternsAndPredefinedTypes) {
  RuntimeController& c = lauf("Text", "DE89370400440532013000").controller();
  const TVXString wert("ab12", false, false);
  EXPECT_EQ(c.passtZuMuster(GLEICH, wert, "[a-z]+[0-9]+"), WAHR);
  // With operator 12 the answers for a filled text are the reverse of those with GLEICH.
  EXPECT_EQ(c.passtZuMuster(12, wert, "[a-z]+[0-9]+"), FALSCH);
  EXPECT_EQ(c.passtZuMuster(12, wert, "[0-9]+"), WAHR);
  EXPECT_EQ(c.passtZuMuster(GLEICH, wert, "[0-9]+"), FALSCH);
  // An empty text gives FALSCH under both operators, so neither form of the rule reports a missing
  // value.
  EXPECT_EQ(c.passtZuMuster(GLEICH, TVXString::LEER, ".*"), FALSCH);
  EXPECT_EQ(c.passtZuMuster(12, TVXString::LEER, "[0-9]+"), FALSCH);
  // A malformed pattern is an error of the rule and not of the value, so it raises an exception
  // instead of answering FALSCH.
  EXPECT_THROW(c.passtZuMuster(GLEICH, wert, "(["), std::runtime_error);

  EXPECT_EQ(c.istFeldtyp(zustand_, ref("Text"), "IBAN"), WAHR);
  EXPECT_EQ(c.istNichtFeldtyp(zustand_, ref("Text"), "IBAN"), FALSCH);
  // Differs from the text above in its last digit alone. The check digits of an IBAN detect such a
  // change.
  RuntimeController& falsch = lauf("Text", "DE89370400440532013001").controller();
  EXPECT_EQ(falsch.istFeldtyp(zustand_, ref("Text"), "IBAN"), FALSCH);
  EXPECT_EQ(falsch.istNichtFeldtyp(zustand_, ref("Text"), "IBAN"), WAHR);
  RuntimeController& ohne = lauf("Text", nullptr).controller();
  // For an absent value both questions are FALSCH; istNichtFeldtyp is therefore not a plain
  // negation.
  EXPECT_EQ(ohne.istFeldtyp(zustand_, ref("Text"), "IBAN"), FALSCH);
  EXPECT_EQ(ohne.istNichtFeldtyp(zustand_, ref("Text"), "IBAN"), FALSCH);
}

TEST_F(WerteTest, NumbersRawValuesAndPlainValues) {
  // An absent amount of a format with a minus sign may be below 0 as well as above.
  const TVXRationalNumber fehlt = lauf("Betrag", nullptr).controller().getWertAlsZahl(id("Betrag"));
  EXPECT_EQ(fehlt.getWert(), RationalNumber(0));
  EXPECT_TRUE(fehlt.getLeer() && fehlt.getUnsicher());
  RuntimeController& c = lauf("Betrag", "-12.5").controller();
  // Numbers are exact fractions, so -12.5 is compared as -25/2 without any binary rounding.
  EXPECT_EQ(c.getWertAlsZahl(id("Betrag")).getWert(), RationalNumber(-25, 2));
  EXPECT_EQ(c.betrag(zustand_, ref("Betrag")).getWert(), RationalNumber(25, 2));
  EXPECT_EQ(c.getRohwert(id("Betrag")), "-12.5");
  RuntimeController& r = lauf("Betrag", "12.45").controller();
  // To one decimal place 12.45 goes down to 12.4 and up to 12.5; commercial rounding to whole
  // numbers gives 12.
  EXPECT_EQ(r.abrunden(id("Betrag"), 1).getWert(), RationalNumber(124, 10));
  EXPECT_EQ(r.aufrunden(id("Betrag"), 1).getWert(), RationalNumber(125, 10));
  EXPECT_EQ(r.rundeKaufmaennisch(id("Betrag"), 0).getWert(), RationalNumber(12));

  // A value and an error on the same instance. The readings below differ in whether they let the 7
  // through.
  Lauf& faulty = lauf("Betrag", "7", true);
  EXPECT_EQ(faulty.controller().getRohwert(id("Betrag")), "");
  // The raw number takes no notice of the recorded error.
  EXPECT_EQ(faulty.controller().getRohwertAlsZahl(id("Betrag")).getWert(), RationalNumber(7));
  EXPECT_TRUE(faulty.controller().getWertAlsZahl(id("Betrag")).isFehlerhaft());

  EXPECT_EQ(RuntimeController::zuText("a"), TVXString("a", false, false));
  EXPECT_EQ(RuntimeController::isWertVorhanden(TVXString("a", false, false)), WAHR);
  // The empty flag outweighs the text: "a" marked empty does not count as present.
  EXPECT_EQ(RuntimeController::isWertVorhanden(TVXString("a", true, false)), FALSCH);
  EXPECT_EQ(RuntimeController::isWertVorhanden(TVXString::LEER), FALSCH);
  // Asking whether an absent text is empty stays open, and a faulty one answers FALSCH.
  EXPECT_EQ(RuntimeController::isWertLeer(TVXString::LEER), UNBEKANNT);
  EXPECT_EQ(RuntimeController::isWertLeer(TVXString("", false, false)), WAHR);
  EXPECT_EQ(RuntimeController::isWertLeer(TVXString::FEHLERHAFT), FALSCH);
  EXPECT_EQ(RuntimeController::isWertLeer(TVXString("a", false, false)), FALSCH);
}

}  // namespace
}  // namespace zelvarrules_52_0
