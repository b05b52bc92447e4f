#include "rules/format/darstellungs_optionen.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "rules/format/ungueltige_darstellungs_information_exception.h"

namespace zelvarrules_52_0 {
namespace {

using Eintraege = std::vector<std::pair<std::string, std::string>>;

DarstellungsInformation info(const Eintraege& eintraege) {
  DarstellungsInformation i;
  for (const auto& e : eintraege) i.set(e.first, e.second);
  return i;
}

// The message of the UngueltigeDarstellungsInformationException, or "(valid)".
std::string meldung(const Eintraege& eintraege) {
  try {
    DarstellungsOptionen optionen('.', info(eintraege), 2018);
    return "(valid)";
  } catch (const UngueltigeDarstellungsInformationException& e) {
    return e.what();
  }
}

const Eintraege kDatumPunkt = {
    {"DatumTrenner", "."}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}};

Eintraege mit(Eintraege basis, const Eintraege& zusatz) {
  for (const auto& e : zusatz) basis.push_back(e);
  return basis;
}

TEST(DarstellungsOptionen, EmptyInformationKeepsDataKindDefaults) {
  const DarstellungsOptionen o(',', DarstellungsInformation(), 2018);
  EXPECT_EQ(o.dezimalTrenner(), ',');
  EXPECT_EQ(o.standardDezimalTrenner(), ',');
  EXPECT_FALSE(o.dezimalTrennerGesetzt());
  EXPECT_TRUE(o.istDezimalKomma());
  EXPECT_EQ(o.wertWahr(), "null");
  EXPECT_EQ(o.wertFalsch(), "null");
  EXPECT_FALSE(o.konvertiereSteuernummer());
  EXPECT_FALSE(o.konvertiereEnumerationen());
  EXPECT_EQ(o.darstellungsMuster("yyyyMMdd"), "yyyyMMdd");
  EXPECT_EQ(o.bereichTrenner("-"), "-");
  EXPECT_EQ(o.datumsOptionen().vzJahr(), 2018);
}

TEST(DarstellungsOptionen, ReadsSwitchesAndTexts) {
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
  const std::string kAlleOderKeine =
      "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' oder "
      "'DatumReihenfolge' ein Wert spezifiziert wird, muss fuer die anderen Schluessel auch "
      "ein Wert spezifiziert werden.";
  const struct {
    const char* name;
    Eintraege eintraege;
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
  EXPECT_EQ(o.bereichTrenner("/"), "-");
  EXPECT_EQ(o.minLaengeDatum("yyyyMMdd"), 8);
  const DarstellungsOptionen ohne('.', DarstellungsInformation(), 2018);
  EXPECT_EQ(ohne.minLaengeDatum("yyyy-MM-dd'T'HH:mm"), 16);
}

TEST(DarstellungsOptionen, DecimalPatternPieces) {
  EXPECT_EQ(DarstellungsOptionen::dezimalTrennerMuster(0), "\\.");
  EXPECT_EQ(DarstellungsOptionen::dezimalTrennerMuster(1), ",");
}

}  // namespace
}  // namespace zelvarrules_52_0
