/*
 * Checks the date format and the date range format through tables of values, each row giving the
 * key of the expected finding. A test builds a format from a short description, sends a value with
 * a set of presentation options through the shared check helper and compares key, text and result.
 * Two sets of options recur: an empty one, under which values are written in the internal pattern,
 * and a German one with dots. Further tests cover the debug output, the properties, conversion in
 * both directions and the order of values.
 */
#include "rules/format/format_definition_datum.h"

#include <gtest/gtest.h>

#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/validation_logger.h"
#include "rules/format/format_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using formattest::optionen;
using formattest::pruefe;

// With these options the internal 20181224 has to be entered as 24.12.2018. The range separator is
// the same "-" that bereich() uses internally, so in the range tests only the dates change their
// form.
const std::vector<std::pair<std::string, std::string>> kPunkt = {
    {"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}};

// The defaults give the plainest format: no 1900 limit and no part of the date may be unknown.
// Each test switches on just what it examines.
FormatBeschreibungDatum datum(bool zusatz = false, int teilbekanntheit = 0) {
  return {"yyyyMMdd", zusatz, teilbekanntheit};
}

// The rows lie in pairs around the limits, such as 15831015 and 15831016. Two keys are told apart:
// datumFormatFalsch for a value that cannot be read as a date in the required form, like 20180431,
// and datumFalsch for a readable date outside the accepted period, like 18991231 with the
// additional check. Year 1399 counts as unreadable, not as too early.
TEST(FormatDefinitionDatum, KnownDatesAndTheCutOver) {
  const auto intern = optionen({});
  const auto punkt = optionen(kPunkt);
  const struct {
    const char* name;
    FormatBeschreibungDatum beschreibung;
    // Points to one of the two local option sets above, which therefore have to live as long as
    // the table.
    const DarstellungsOptionen* optionen;
    const char* wert;
    // The empty text stands for a value that passes without a finding.
    const char* schluessel;
  } kFaelle[] = {
      {"valid", datum(), &intern, "20181224", ""},
      {"first accepted day", datum(), &intern, "15831016", ""},
      {"day before the first accepted", datum(), &intern, "15831015", "datumFalsch"},
      {"1899 with additional check", datum(true), &intern, "18991231", "datumFalsch"},
      {"1899 without additional check", datum(), &intern, "18991231", ""},
      {"1900 with additional check", datum(true), &intern, "19000101", ""},
      {"day 32", datum(), &intern, "20181232", "datumFormatFalsch"},
      {"month 13", datum(), &intern, "20181301", "datumFormatFalsch"},
      {"31 April", datum(), &intern, "20180431", "datumFormatFalsch"},
      {"29 February of a leap year", datum(), &intern, "20200229", ""},
      {"29 February otherwise", datum(), &intern, "20190229", "datumFormatFalsch"},
      {"year before 1400", datum(), &intern, "13991231", "datumFormatFalsch"},
      {"too short", datum(), &intern, "2018122", "datumFormatFalsch"},
      {"presentation form", datum(), &punkt, "24.12.2018", ""},
      {"internal form under presentation", datum(), &punkt, "20181224", "datumFormatFalsch"},
      {"unknown day of a known date", datum(), &intern, "20181200", "datumFormatFalsch"},
  };
  // The name goes into the failure output, since all rows share the same two assertions.
  for (const auto& fall : kFaelle) {
    const FormatDefinitionDatum format(fall.beschreibung);
    const auto p = pruefe(format, fall.wert, *fall.optionen);
    EXPECT_EQ(p.schluessel(), fall.schluessel) << fall.name;
    // The return value has to agree with the reports: 0 without a finding, 1 with one. Deriving it
    // from the findings saves a column in the table.
    EXPECT_EQ(p.ergebnis, p.befunde.empty() ? 0 : 1) << fall.name;
  }
}

// The level decides which parts may be 00: 1 the day, 2 also the month, 3 also the year. A part
// may only be unknown if the smaller parts are unknown too, so 05.00.2018 fails at level 2 and
// 01.00.0000 at level 3. A permitted 00 does not excuse the rest: 00.13.2018 is still a format
// error because of month 13.
TEST(FormatDefinitionDatum, PartiallyKnownDates) {
  const auto punkt = optionen(kPunkt);
  const struct {
    const char* name;
    int teilbekanntheit;
    const char* wert;
    const char* schluessel;
  } kFaelle[] = {
      {"unknown day with TagOptional", 1, "00.05.2018", ""},
      {"unknown month with TagOptional", 1, "01.00.2018", "datumFalsch"},
      {"unknown year with TagOptional", 1, "00.05.0000", "datumFalsch"},
      {"unknown day and month with MonatOptional", 2, "00.00.2018", ""},
      {"unknown month but known day", 2, "05.00.2018", "datumFalsch"},
      {"all unknown with JahrOptional", 3, "00.00.0000", ""},
      {"known day of unknown year", 3, "01.00.0000", "datumFalsch"},
      {"not a date at all", 1, "xx.05.2018", "datumFormatFalsch"},
      {"unknown day filled in is still checked", 1, "00.13.2018", "datumFormatFalsch"},
  };
  for (const auto& fall : kFaelle) {
    const FormatDefinitionDatum format(datum(false, fall.teilbekanntheit));
    EXPECT_EQ(pruefe(format, fall.wert, punkt).schluessel(), fall.schluessel) << fall.name;
  }
  // Wrong unknown parts share the key datumFalsch, whichever part is concerned. Only the text
  // shows that the month was recognised as the cause, so it is compared in full here.
  const FormatDefinitionDatum tagOptional(datum(false, 1));
  EXPECT_EQ(pruefe(tagOptional, "01.00.2018", punkt).befunde.at(0).text,
            "'$/Anmeldungssteuern/Kz81$': Es wurde '00' f\xC3\xBCr den Monat spezifiziert, "
            "obwohl eine Monatsangabe erfolgen muss.");
}

// The required format in a text follows the presentation options, not the internal pattern: the
// same format object names JJJJMMTT in one call and TT.MM.JJJJ in the other.
TEST(FormatDefinitionDatum, TextsNameThePresentationFormat) {
  const FormatDefinitionDatum format(datum(true));
  EXPECT_EQ(pruefe(format, "2018-12-24").befunde.at(0).text,
            "Das Datum im Feld '$/Anmeldungssteuern/Kz81$' ist nicht g\xC3\xBCltig. "
            "(Erforderliches Format: JJJJMMTT).");
  // 01.01.1899 is well formed and lies after the cut-over of 1583, so the additional check alone
  // causes this finding.
  EXPECT_EQ(pruefe(format, "01.01.1899", optionen(kPunkt)).befunde.at(0).text,
            "Das Datum im Feld '$/Anmeldungssteuern/Kz81$' darf nicht vor dem Jahr 1900 liegen. "
            "(Erforderliches Format: TT.MM.JJJJ).");
  // Single letters are widened to the full width, d to TT and M to MM.
  EXPECT_EQ(FormatDefinitionDatum::meldungsForm("d.M.yyyy"), "TT.MM.JJJJ");
  // Case matters in the pattern: MM is the month, while the minutes mm and the hours HH stay as
  // they are. The marker a turns into AM/PM.
  EXPECT_EQ(FormatDefinitionDatum::meldungsForm("dd.MM.yyyy HH:mm a"), "TT.MM.JJJJ HH:mm AM/PM");
}

// Expects one debug line for each check, whether the value is valid or not, and none once debug
// output is off. The line is identical for both values, so the value itself does not appear in it.
TEST(FormatDefinitionDatum, DebugOutputOncePerCheck) {
  const FormatDefinitionDatum format(datum());
  AufzeichnenderLogger logger;
  logger.debugAn = true;
  ValidationLogger validationLogger(&logger);
  // These helpers are handed to the context by address and are shared by all checks of this test,
  // so they are created before the loop.
  const formattest::TestKennung kennung;
  const formattest::TestDaten daten;
  formattest::TestSammler sammler;
  const auto o = optionen({});
  const formattest::TestMeta meta('.', 2018);
  for (const char* wert : {"20181224", "kaputt"}) {
    const FormatPruefKontext kontext(wert, &kennung, &sammler, false, &o, nullptr,
                                     &validationLogger, &daten);
    format.pruefe(kontext, meta);
  }
  EXPECT_EQ(logger.texte("debug"),
            (std::vector<std::string>{"Validiere Datum <###> .", "Validiere Datum <###> ."}));
  // The recorder is not cleared, so the total of two lines below shows that the third check added
  // nothing.
  logger.debugAn = false;
  const FormatPruefKontext kontext("20181224", &kennung, &sammler, false, &o, nullptr,
                                   &validationLogger, &daten);
  EXPECT_EQ(format.pruefe(kontext, meta), 0);
  EXPECT_EQ(logger.zeilen.size(), 2u);
}

// Covers what the constructor derives from the pattern. A pattern given in German letters,
// TT.MM.JJJJ, is published as dd.MM.yyyy, and its length of 10 is both minimum and maximum.
TEST(FormatDefinitionDatum, PropertiesConversionAndOrder) {
  const FormatDefinitionDatum format(FormatBeschreibungDatum{"TT.MM.JJJJ", false, 1});
  // The any_cast also checks the stored type: it throws if the property holds something other than
  // a std::string, for example a const char*.
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "Datum");
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Format")), "dd.MM.yyyy");
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MinLaenge")), 10);
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), 10);
  // A property that this format never sets comes back as an empty any.
  EXPECT_TRUE(format.getEigenschaft("WertWahr").empty());
  EXPECT_EQ(format.getTypCode(), 2);
  EXPECT_EQ(format.getPlatzhalter(), "<dateFormat>");
  EXPECT_TRUE(format.istTeilbekannt());

  // Level 3 allows every part to be unknown, which fits the values with zeros used below.
  const FormatDefinitionDatum intern(datum(false, 3));
  EXPECT_EQ(intern.getMuster(), "yyyyMMdd");
  const auto punkt = optionen(kPunkt);
  // The zeros of an unknown day survive the conversion and only change their place; the next line
  // takes the same value back.
  EXPECT_EQ(intern.konvertiere("20180500", punkt, true, nullptr), "00.05.2018");
  EXPECT_EQ(intern.konvertiere("00.05.2018", punkt, false, nullptr), "20180500");
  EXPECT_EQ(intern.konvertiere("", punkt, true, nullptr), "");

  // Unknown parts sort after every known date of the same period.
  const struct {
    // Compared as plain texts the first three rows would come out the other way round, because 00
    // is smaller than any known day or month. The expected chain is 20181231, 20181200, 20180000,
    // 00000000.
    const char* a;
    const char* b;
    int erwartet;
  } kFaelle[] = {{"20181231", "20181200", -1},
                 {"20181200", "20180000", -1},
                 {"20180000", "00000000", -1},
                 {"20181224", "20181224", 0},
                 {"20190101", "20181231", 1},
                 // Values without a date sort equal to everything instead of raising.
                 {"", "20181231", 0},
                 {"20181231", "", 0},
                 {"2018", "20181231", 0}};
  for (const auto& fall : kFaelle) {
    EXPECT_EQ(intern.vergleiche(fall.a, fall.b), fall.erwartet) << fall.a << " " << fall.b;
  }
}

// Separator and year mode are fixed, so that the rows differ only in the 1900 check and the value.
FormatBeschreibungDatumBereich bereich(bool zusatz = false) { return {"yyyyMMdd", zusatz, "-", 0}; }

// Each kind of error has its own key: missing separator, unreadable date on either side, date
// before the limit, and end before begin. A separator at the edge is found but leaves one date
// empty, so it counts as a format error. Begin and end on the same day form a valid range.
TEST(FormatDefinitionDatumBereich, RangeChecks) {
  const auto intern = optionen({});
  const auto punkt = optionen(kPunkt);
  const struct {
    const char* name;
    FormatBeschreibungDatumBereich beschreibung;
    const DarstellungsOptionen* optionen;
    const char* wert;
    const char* schluessel;
  } kFaelle[] = {
      {"valid", bereich(), &intern, "20180101-20181231", ""},
      {"end equals begin", bereich(), &intern, "20180101-20180101", ""},
      {"end one day earlier", bereich(), &intern, "20180102-20180101", "datumBereichNichtGueltig"},
      {"no separator", bereich(), &intern, "2018010120181231", "datumBereichTrennerFehlt"},
      {"separator at the end", bereich(), &intern, "20180101-", "datumBereichFormatFalsch"},
      {"separator at the start", bereich(), &intern, "-20180101", "datumBereichFormatFalsch"},
      {"invalid end", bereich(), &intern, "20180101-20181232", "datumBereichFormatFalsch"},
      {"begin before the cut-over", bereich(), &intern, "15831015-20180101",
       "datumBereichDatumFalsch"},
      {"begin on the first accepted day", bereich(), &intern, "15831016-20180101", ""},
      {"begin before 1900 with additional check", bereich(true), &intern, "18991231-20180101",
       "datumBereichDatumFalsch"},
      {"presentation form", bereich(), &punkt, "01.01.2018-31.12.2018", ""},
  };
  for (const auto& fall : kFaelle) {
    const FormatDefinitionDatumBereich format(fall.beschreibung);
    const auto p = pruefe(format, fall.wert, *fall.optionen);
    EXPECT_EQ(p.schluessel(), fall.schluessel) << fall.name;
    EXPECT_EQ(p.ergebnis, p.befunde.empty() ? 0 : 1) << fall.name;
  }
  // Here the end also lies before the begin, but the dates are not in the form the options
  // require. The format error is the one reported, as the order can only be judged for dates that
  // were read.
  const FormatDefinitionDatumBereich format(bereich());
  EXPECT_EQ(pruefe(format, "20180102-20180101", punkt).befunde.at(0).schluessel,
            "datumBereichFormatFalsch");
  // The same two dates in the required form do reach the comparison. The text shows the date
  // pattern twice, joined by the separator.
  EXPECT_EQ(pruefe(format, "02.01.2018-01.01.2018", punkt).befunde.at(0).text,
            "Der Datumsbereich im Feld '$/Anmeldungssteuern/Kz81$' beschreibt kein g\xC3\xBCltiges "
            "Datumsintervall, da das Ende des Datumsbereiches vor dem Anfang des "
            "Datumsbereiches liegt. (Erforderliches Format: TT.MM.JJJJ-TT.MM.JJJJ).");
}

// The published format and length describe the whole range, 8 + 1 + 8 = 17 characters, whereas
// getMuster() gives the pattern of a single date.
TEST(FormatDefinitionDatumBereich, PropertiesConversionAndOrder) {
  const FormatDefinitionDatumBereich format(bereich());
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Feldtyp")), "DatumBereich");
  EXPECT_EQ(boost::any_cast<std::string>(format.getEigenschaft("Format")), "yyyyMMdd-yyyyMMdd");
  EXPECT_EQ(boost::any_cast<int>(format.getEigenschaft("MaxLaenge")), 17);
  EXPECT_EQ(format.getTypCode(), 3);
  EXPECT_EQ(format.getPlatzhalter(), "<timeIntervalFormat>");
  EXPECT_EQ(format.getMuster(), "yyyyMMdd");
  EXPECT_EQ(format.getTrenner(), "-");
  EXPECT_EQ(format.getBereichsModus(), 0);
  const auto punkt = optionen(kPunkt);
  EXPECT_EQ(format.konvertiere("20180101-20181231", punkt, true, nullptr), "01.01.2018-31.12.2018");
  EXPECT_EQ(format.konvertiere("01.01.2018-31.12.2018", punkt, false, nullptr),
            "20180101-20181231");
  // Only the begin dates count.
  EXPECT_EQ(format.vergleiche("20180101-20191231", "20180102-20180103"), -1);
  // The ends differ by almost two years and the result is still 0.
  EXPECT_EQ(format.vergleiche("20180101-20191231", "20180101-20180103"), 0);
  // A value without a separator is compared by its single date: 5 January comes after 1 January.
  EXPECT_EQ(format.vergleiche("20180105", "20180101-20180103"), 1);
}

}  // namespace
}  // namespace zelvarrules_52_0
