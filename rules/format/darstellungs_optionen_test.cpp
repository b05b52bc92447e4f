/*
 * Pins down how caller options turn into separators, switches, patterns, lengths and converted
 * dates. The helpers build an option list, turn it into a DarstellungsInformation and, for invalid
 * input, catch the message of the constructor. Most date cases start from kDatumPunkt and override
 * single keys through mit(). Tables name their rows, and the name is printed when a row fails.
 */
#include "rules/format/darstellungs_optionen.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "rules/format/ungueltige_darstellungs_information_exception.h"

namespace zelvarrules_52_0 {
namespace {

using Eintraege = std::vector<std::pair<std::string, std::string>>;

// Entries are set in list order, so a repeated key ends with its last value; mit() depends on
// this.
DarstellungsInformation info(const Eintraege& eintraege) {
  DarstellungsInformation i;
  for (const auto& e : eintraege) i.set(e.first, e.second);
  return i;
}

// The message of the UngueltigeDarstellungsInformationException, or "(valid)".
std::string meldung(const Eintraege& eintraege) {
  // Only the expected exception type is turned into text; another one would leave the helper and
  // fail the test.
  try {
    DarstellungsOptionen optionen('.', info(eintraege), 2018);
    return "(valid)";
  } catch (const UngueltigeDarstellungsInformationException& e) {
    return e.what();
  }
}

// The three keys are accepted only together, so they form the common base: day, month, year with
// points, and a hyphen between two dates.
const Eintraege kDatumPunkt = {
    {"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}};

// Takes the base by value, so the shared constant stays unchanged. Adding {"DatumTrenner", "/"} to
// kDatumPunkt leaves two entries for that key, and the appended one wins in info().
Eintraege mit(Eintraege basis, const Eintraege& zusatz) {
  for (const auto& e : zusatz) basis.push_back(e);
  return basis;
}

TEST(DarstellungsOptionen, EmptyInformationKeepsDataKindDefaults) {
  const DarstellungsOptionen o(',', DarstellungsInformation(), 2018);
  EXPECT_EQ(o.dezimalTrenner(), ',');
  EXPECT_EQ(o.standardDezimalTrenner(), ',');
  EXPECT_FALSE(o.dezimalTrennerGesetzt());
  // Derived from the separator in effect, hence true for a comma default although no option was
  // given.
  EXPECT_TRUE(o.istDezimalKomma());
  EXPECT_EQ(o.wertWahr(), "null");
  EXPECT_EQ(o.wertFalsch(), "null");
  EXPECT_FALSE(o.konvertiereSteuernummer());
  EXPECT_FALSE(o.konvertiereEnumerationen());
  EXPECT_EQ(o.darstellungsMuster("yyyyMMdd"), "yyyyMMdd");
  // The range separator is not gated; with no option it falls back to the internal one passed in.
  EXPECT_EQ(o.bereichTrenner("-"), "-");
  EXPECT_EQ(o.datumsOptionen().vzJahr(), 2018);
}

TEST(DarstellungsOptionen, ReadsSwitchesAndTexts) {
  // Default and option differ on purpose: the point must stay visible as the standard separator
  // while the comma takes effect.
  const DarstellungsOptionen o('.',
                               info({{"DezimalTrenner", ","},
                                     {"WertWahr", "ja"},
                                     {"WertFalsch", "nein"},
                                     {"KonvertiereSteuernummer", "j"},
                                     {"KonvertiereEnumerationen", "n"}}),
                               2000);
  EXPECT_EQ(o.dezimalTrenner(), ',');
  EXPECT_EQ(o.standardDezimalTrenner(), '.');
  EXPECT_TRUE(o.dezimalTrennerGesetzt());
  EXPECT_TRUE(o.istDezimalKomma());
  EXPECT_EQ(o.wertWahr(), "ja");
  EXPECT_EQ(o.wertFalsch(), "nein");
  EXPECT_TRUE(o.konvertiereSteuernummer());
  EXPECT_FALSE(o.konvertiereEnumerationen());
  EXPECT_EQ(o.getInfo("WertWahr"), "ja");
  EXPECT_EQ(o.getInfo("Unbekannt"), "null");
}

TEST(DarstellungsOptionen, EveryInvalidValueHasItsMessage) {
  // Shared by the rows in which only some of the three date keys are given.
  const std::string kAlleOderKeine =
      "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' oder "
      "'DatumReihenfolge' ein Wert spezifiziert wird, muss fuer die anderen Schluessel auch "
      "ein Wert spezifiziert werden.";
  // Several rows break more than one rule and so fix the order of the checks. "JJT" comes with the
  // invalid zeros text "x", yet the order is reported; "--" stands without its two companion keys,
  // yet its length is reported.
  const struct {
    const char* name;
    Eintraege eintraege;
    // A std::string, so that rows can take kAlleOderKeine as well as literals.
    std::string erwartet;
  } kFaelle[] = {
      {"semicolon separator",
       {{"DezimalTrenner", ";"}},
       "Ungueltiger Dezimaltrenner ';' in Darstellungsinformation."},
      {"empty separator",
       {{"DezimalTrenner", ""}},
       "Ungueltiger Dezimaltrenner '' in Darstellungsinformation."},
      {"repeated order letter",
       {{"DatumReihenfolge", "JJT"}, {"DatumNullenOptional", "x"}},
       "Ungueltige Reihenfolge 'JJT' fuer Datumsbestandteile."},
      {"zeros option other text",
       {{"DatumNullenOptional", "ja"}},
       "Schluessel 'DatumNullenOptional' hat unzulaessigen Wert 'ja'"},
      {"blank date separator", mit(kDatumPunkt, {{"DatumTrenner", " "}}),
       "Datumstrenner darf nicht das Leerzeichen sein"},
      {"two-byte date separator",
       {{"DatumTrenner", "--"}},
       "Datumstrenner darf nur ein Zeichen umfassen ('--')"},
      {"empty range separator",
       {{"DatumBereichTrenner", ""}},
       "DatumsBereichtrenner darf nur ein Zeichen umfassen"},
      {"date separator alone", {{"DatumTrenner", "."}}, kAlleOderKeine},
      {"order alone", {{"DatumReihenfolge", "JMT"}}, kAlleOderKeine},
      {"zeros optional without separator",
       {{"DatumTrenner", ""},
        {"DatumBereichTrenner", "-"},
        {"DatumReihenfolge", "TMJ"},
        {"DatumNullenOptional", "j"}},
       "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert."},
      {"zeros optional without any date key",
       {{"DatumNullenOptional", "j"}},
       "DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert."},
      {"equal separators", mit(kDatumPunkt, {{"DatumBereichTrenner", "."}}),
       "DatumTrenner und DatumBereichTrenner muessen verschieden sein."},
      // The date options are checked before the decimal separator.
      {"date before decimal", {{"DatumTrenner", "."}, {"DezimalTrenner", ";"}}, kAlleOderKeine},
      {"empty date separator passes",
       {{"DatumTrenner", ""}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}},
       "(valid)"},
      {"complete date options pass", mit(kDatumPunkt, {{"DatumNullenOptional", "n"}}), "(valid)"},
  };
  for (const auto& fall : kFaelle) {
    EXPECT_EQ(meldung(fall.eintraege), fall.erwartet) << fall.name;
  }
}

// Parts missing from the internal pattern must not leave a separator behind: "MMdd" becomes
// "dd.MM". A pattern with a time of day stays as it is.
TEST(DarstellungsOptionen, PresentationPatternFollowsOrderAndZeros) {
  const struct {
    const char* name;
    Eintraege eintraege;
    const char* intern;
    const char* erwartet;
  } kFaelle[] = {
      {"day month year", kDatumPunkt, "yyyyMMdd", "dd.MM.yyyy"},
      {"optional zeros", mit(kDatumPunkt, {{"DatumNullenOptional", "j"}}), "yyyyMMdd", "d.M.yyyy"},
      {"month and year only", kDatumPunkt, "yyyyMM", "MM.yyyy"},
      {"day and month only", kDatumPunkt, "MMdd", "dd.MM"},
      {"year first", mit(kDatumPunkt, {{"DatumReihenfolge", "JMT"}, {"DatumTrenner", "/"}}),
       "ddMMyyyy", "yyyy/MM/dd"},
      {"no separator", mit(kDatumPunkt, {{"DatumTrenner", ""}}), "yyyyMMdd", "ddMMyyyy"},
      {"time of day stays", kDatumPunkt, "yyyyMMddHHmm", "yyyyMMddHHmm"},
      {"only other options", {{"KonvertiereEnumerationen", "j"}}, "yyyyMMdd", "yyyyMMdd"},
  };
  for (const auto& fall : kFaelle) {
    const DarstellungsOptionen o('.', info(fall.eintraege), 2018);
    EXPECT_EQ(o.darstellungsMuster(fall.intern), fall.erwartet) << fall.name;
  }
}

TEST(DarstellungsOptionen, RangeSeparatorAndLeastLength) {
  const DarstellungsOptionen o('.', info(mit(kDatumPunkt, {{"DatumNullenOptional", "j"}})), 2018);
  // The internal "/" gives way to the configured hyphen.
  EXPECT_EQ(o.bereichTrenner("/"), "-");
  // Optional zeros shorten day and month to one digit: "d.M.yyyy" needs 1 + 1 + 1 + 1 + 4 = 8
  // bytes.
  EXPECT_EQ(o.minLaengeDatum("yyyyMMdd"), 8);
  const DarstellungsOptionen ohne('.', DarstellungsInformation(), 2018);
  // The pattern has 18 characters, but the two quotes around T do not appear in a value, which
  // leaves 16.
  EXPECT_EQ(ohne.minLaengeDatum("yyyy-MM-dd'T'HH:mm"), 16);
}

TEST(DarstellungsOptionen, ClosingDotAndLengths) {
  const DarstellungsOptionen tagZuerst('.', info(kDatumPunkt), 2018);
  EXPECT_EQ(tagZuerst.darstellungsMuster("MMdd"), "dd.MM");
  // The closing dot is accepted for a pattern without year whose presentation ends with the month,
  // as in "24.12.".
  EXPECT_TRUE(tagZuerst.erlaubtSchlusspunkt("MMdd"));
  EXPECT_FALSE(tagZuerst.erlaubtSchlusspunkt("yyyyMMdd"));
  // "dd.MM" takes 5 bytes and the permitted closing dot one more; the least length below does not
  // count the dot.
  EXPECT_EQ(tagZuerst.maxLaengeDatum("MMdd"), 6);
  EXPECT_EQ(tagZuerst.minLaengeDatum("MMdd"), 5);
  const DarstellungsOptionen monatZuerst('.', info(mit(kDatumPunkt, {{"DatumReihenfolge", "MTJ"}})),
                                         2018);
  // With the month first the presentation ends with the day, so no closing dot is allowed and the
  // greatest length stays 5.
  EXPECT_FALSE(monatZuerst.erlaubtSchlusspunkt("MMdd"));
  EXPECT_EQ(monatZuerst.maxLaengeDatum("MMdd"), 5);
  const DarstellungsOptionen jahrTagMonat(
      '.', info(mit(kDatumPunkt, {{"DatumReihenfolge", "JTM"}})), 2018);
  // The leading year is absent from "MMdd", so what remains is again day before month.
  EXPECT_TRUE(jahrTagMonat.erlaubtSchlusspunkt("MMdd"));
  const DarstellungsOptionen anderesZeichen('.', info(mit(kDatumPunkt, {{"DatumTrenner", "/"}})),
                                            2018);
  // The order would permit a closing dot, but the separator is a slash.
  EXPECT_FALSE(anderesZeichen.erlaubtSchlusspunkt("MMdd"));

  const DarstellungsOptionen nullen('.', info(mit(kDatumPunkt, {{"DatumNullenOptional", "j"}})),
                                    2018);
  EXPECT_EQ(nullen.minLaengeDatum("yyyyMMdd"), 8);
  // The greatest length still counts two-digit days and months: "dd.MM.yyyy" has 10 bytes.
  EXPECT_EQ(nullen.maxLaengeDatum("yyyyMMdd"), 10);
  // Two shortest dates and one separator: 8 + 1 + 8 = 17. The greatest length below is 10 + 1 + 10
  // = 21.
  EXPECT_EQ(nullen.minLaengeBereich("yyyyMMdd", "/"), 17);
  EXPECT_EQ(nullen.maxLaengeBereich("yyyyMMdd", "/"), 21);
}

TEST(DarstellungsOptionen, DateConversionsBothWays) {
  const DarstellungsOptionen punkt('.', info(kDatumPunkt), 2018);
  // Holds an entry, so the gate is open, but no date option; values must then pass through the
  // date options unchanged.
  const DarstellungsOptionen nurEnum('.', info({{"KonvertiereEnumerationen", "j"}}), 2018);
  const DarstellungsOptionen leer('.', DarstellungsInformation(), 2018);
  const struct {
    const char* name;
    const DarstellungsOptionen* optionen;
    const char* intern;
    // Lets day or month be "00"; the rows that use it expect these zeros to survive in both
    // directions.
    bool teilbekannt;
    const char* wert;
    const char* darstellung;
  } kFaelle[] = {
      {"day month year", &punkt, "yyyyMMdd", false, "20181224", "24.12.2018"},
      {"partially known", &punkt, "yyyyMMdd", true, "20180000", "00.00.2018"},
      {"unknown day only", &punkt, "yyyyMMdd", true, "20181200", "00.12.2018"},
      {"month and year", &punkt, "yyyyMM", false, "201805", "05.2018"},
      {"not gated by other options", &nurEnum, "yyyyMMdd", false, "20180105", "20180105"},
      {"with time of day", &nurEnum, "yyyy-MM-dd'T'HH:mm:ss", false, "2018-12-24T13:05:09",
       "2018-12-24T13:05:09"},
  };
  // Each row is converted there and back, so its value and presentation must be exact inverses;
  // inputs accepted in one direction only need their own checks below.
  for (const auto& fall : kFaelle) {
    EXPECT_EQ(fall.optionen->zuDarstellung(fall.wert, fall.intern, fall.teilbekannt),
              fall.darstellung)
        << fall.name;
    EXPECT_EQ(fall.optionen->vonDarstellung(fall.darstellung, fall.intern, fall.teilbekannt),
              fall.wert)
        << fall.name;
  }
  // Without any entry the conversions do not even read the value.
  EXPECT_EQ(leer.zuDarstellung("kein Datum", "yyyyMMdd", false), "kein Datum");
  EXPECT_EQ(leer.vonDarstellung("kein Datum", "yyyyMMdd", false), "kein Datum");
  EXPECT_EQ(leer.zuDarstellungBereich("x-y", "yyyyMMdd", "-", 0), "x-y");
  EXPECT_EQ(leer.vonDarstellungBereich("x-y", "yyyyMMdd", "-", 0), "x-y");
  // Optional zeros are written with two digits anyway.
  const DarstellungsOptionen nullen('.', info(mit(kDatumPunkt, {{"DatumNullenOptional", "j"}})),
                                    2018);
  EXPECT_EQ(nullen.zuDarstellung("20180105", "yyyyMMdd", false), "05.01.2018");
  // Reading accepts the single digits and pads them, so going there and back need not reproduce
  // "5.1.2018".
  EXPECT_EQ(nullen.vonDarstellung("5.1.2018", "yyyyMMdd", false), "20180105");
}

TEST(DarstellungsOptionen, RangeConversionsWithSeparatorAndYears) {
  // The presentation separator differs from the internal hyphen, so a conversion that kept the
  // wrong one would be noticed.
  const DarstellungsOptionen o('.', info(mit(kDatumPunkt, {{"DatumBereichTrenner", "/"}})), 2018);
  EXPECT_EQ(o.zuDarstellungBereich("20180101-20181231", "yyyyMMdd", "-", 0),
            "01.01.2018/31.12.2018");
  EXPECT_EQ(o.vonDarstellungBereich("01.01.2018/31.12.2018", "yyyyMMdd", "-", 0),
            "20180101-20181231");
  // A range without year that wraps around the turn of the year.
  EXPECT_EQ(o.zuDarstellungBereich("1201-0131", "MMdd", "-", 1), "01.12/31.01");
  EXPECT_EQ(o.vonDarstellungBereich("01.12/31.01", "MMdd", "-", 1), "1201-0131");
  EXPECT_EQ(o.bereichTrenner("-"), "/");
}

TEST(DarstellungsOptionen, DecimalPatternPieces) {
  // The literal stands for two characters, a backslash and a point.
  EXPECT_EQ(DarstellungsOptionen::dezimalTrennerMuster(0), "\\.");
  EXPECT_EQ(DarstellungsOptionen::dezimalTrennerMuster(1), ",");
}

}  // namespace
}  // namespace zelvarrules_52_0
