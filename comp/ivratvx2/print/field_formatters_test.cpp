/*
 * Runs field values through the formatters that the registry hands out and compares the printed
 * text and the Kennzahl text with tables, in many tests the log lines too. A test turns a row into
 * a DataFieldInfo with feld, adjusts it and passes it to formatiere, which builds the field and
 * its FieldContext and looks the formatter up by name. Print variables come from a DruckKontext;
 * log lines land in a StandInHost that ScopedCurrentHost makes current beforehand. The two
 * registry tests at the end check which class serves a name and what an unknown name yields.
 */
#include "comp/ivratvx2/print/field_formatters.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "comp/ivratvx2/print/formatter.h"
#include "comp/ivratvx2/print/print_daten.h"
#include "comp/ivratvx2/print/print_testutil.h"
#include "comp/ivratvx2/steps/steps_testutil.h"
#include "host/stand_in_host.h"

namespace ivra::print2::businesslogic::formatter {
namespace {

using plugin2::host::LogLine;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;
using tvx2::test::DruckKontext;

// Expecting this text is not the same as expecting an empty Kennzahl: the empty text means that
// the formatter did write to the output, and wrote nothing into it.
const char kKeineKennzahl[] = "<unberuehrt>";

// Both outputs of one format call: gedruckt is the return value, kennzahl the text behind the
// output pointer. They are kept apart because a formatter may print a converted value and still
// report the raw one.
struct Ergebnis {
  std::string gedruckt;
  std::string kennzahl;
};

// Formats a field through the registry as the field attendant does; the Kennzahl text starts
// as kKeineKennzahl so that a formatter that leaves it alone shows.
Ergebnis formatiere(const std::string& formatName, DataFieldInfo info, DruckKontext& kontext,
                    const std::string& periode = "2018",
                    plugin2::iface::IPrintDaten* printDaten = nullptr) {
  // The name goes into the field as well as into the registry lookup below, so the two agree. The
  // caller's info stays unchanged, as it is passed by value.
  info.feldformat = formatName;
  DataField feld(info);
  feld.addRef();  // a stack object, never released to zero
  // The context is given pointers to the local field and to the state of kontext, so it must not
  // outlive this call.
  const FieldContext context(&feld, &kontext.state, periode, printDaten);
  Ergebnis e;
  e.kennzahl = kKeineKennzahl;
  // The lookup result is used without a null check. That also holds for unknown names, which the
  // registry answers with the String formatter.
  e.gedruckt = getFormatterRegistry().getFormatter(formatName)->format(context, &e.kennzahl);
  return e;
}

// Fills in just the id and the value; the rest keeps the defaults of DataFieldInfo. Tests set the
// pattern, the decimals or the predefined type on the result before they format it.
DataFieldInfo feld(const std::string& wert, const std::string& kennung = "/A/B/Feld") {
  DataFieldInfo info;
  info.kennung = kennung;
  info.wert = wert;
  return info;
}

TEST(ZahlFormatterTest, NumbersInGermanNotation) {
  struct Fall {
    const char* formatName;
    // The pattern ha/a/m cuts two digits for m and two for a from the right and leaves the rest to
    // ha, so 1234567 becomes 123/45/67 and 5 becomes 0/00/05. It wins over the decimals, as the
    // row with 2 decimals shows. JJJJ prints a year without the thousands point, 2018 and not
    // 2.018.
    const char* muster;
    // The rows with -1 are read as having no implied decimals: -987654 prints as -987.654, with a
    // thousands point and no comma.
    int nachkommastellen;
    const char* wert;
    const char* gedruckt;
    const char* kennzahl;
  };
  const Fall kFaelle[] = {
      {"GeldBetragMitCent", "", 2, "1234567.89", "1.234.567,89", "1.234.567,89"},
      {"GeldBetragMitCent", "", 2, "123456", "1.234,56", "1.234,56"},
      {"GeldBetragMitCent", "", 2, "5", "0,05", "0,05"},
      {"GeldBetragMitCent", "", 2, "42", "0,42", "0,42"},
      {"GeldBetragMitCent", "", 2, "", "0,00", "0,00"},
      {"GeldBetragMitCent", "", 2, "1234.5", "1.234,5", "1.234,5"},
      {"GeldBetragMitCent", "", 2, "-1234567.00", "-1.234.567,00", "-1.234.567,00"},
      {"GeldBetragOhneCent", "", 0, "1234567", "1.234.567", "1.234.567"},
      {"GeldBetragOhneCent", "", 0, "12.5", "12,5", "12,5"},
      {"Zahl", "", -1, "-987654", "-987.654", "-987.654"},
      // The decimals come from the field, not from the format name.
      {"GeldBetragOhneCent", "", 2, "123456", "1.234,56", "1.234,56"},
      {"Zahl", "ha/a/m", -1, "123456", "12/34/56", "12/34/56"},
      {"Zahl", "ha/a/m", -1, "5", "0/00/05", "0/00/05"},
      {"Zahl", "ha/a/m", 2, "1234567", "123/45/67", "123/45/67"},
      {"Zahl", "JJJJ", -1, "2018", "2018", kKeineKennzahl},
      {"GeldBetragMitCent", "JJJJ", 2, "2018", "2018", kKeineKennzahl},
  };
  for (const Fall& f : kFaelle) {
    // A new host for each row, so that the check for an empty log covers this row alone.
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    DruckKontext kontext(nullptr);
    DataFieldInfo info = feld(f.wert);
    info.format = f.muster;
    info.nachkommastellen = f.nachkommastellen;
    const Ergebnis e = formatiere(f.formatName, info, kontext);
    EXPECT_EQ(e.gedruckt, f.gedruckt) << f.formatName << " " << f.wert;
    EXPECT_EQ(e.kennzahl, f.kennzahl) << f.formatName << " " << f.wert;
    EXPECT_TRUE(host.logger().lines().empty()) << f.wert;
  }
}

// Ja treats its value as yes, while JaNein compares it with the variable jaWert. Without jaWert
// the comparison is with nothing, so the empty value means yes and X means no.
TEST(JaFormatterTest, YesAndYesNoTexts) {
  struct Fall {
    // Names the case in the failure message, since several rows share the same format name and
    // value.
    const char* zeigt;
    const char* formatName;
    bool vorlagen;
    // nullptr leaves the variable unset, which is a different case from a variable set to a text.
    const char* jaWert;
    const char* wert;
    // The literals true and false print as a bare Ja or Nein and bypass the print template,
    // whereas the Kennzahl keeps the raw word and does use its template. With jaWert true, the
    // value true gives Ja in print and "true (= Ja)" as Kennzahl.
    const char* gedruckt;
    const char* kennzahl;
  };
  const Fall kFaelle[] = {
      {"Ja with the templates", "Ja", true, nullptr, "1", "1 (= Ja)", "1 (= Ja)"},
      {"Ja without templates", "Ja", false, nullptr, "1", "1", "1"},
      {"JaNein without jaWert: a value means no", "JaNein", true, nullptr, "X", "X (= Nein)",
       "X (= Nein)"},
      {"JaNein without jaWert: true prints Nein", "JaNein", true, nullptr, "true", "Nein",
       "true (= Nein)"},
      {"JaNein without jaWert: false prints Nein", "JaNein", true, nullptr, "false", "Nein",
       "false (= Nein)"},
      {"JaNein without jaWert: the empty value means yes", "JaNein", true, nullptr, "", " (= Ja)",
       " (= Ja)"},
      {"JaNein with jaWert true: true", "JaNein", true, "true", "true", "Ja", "true (= Ja)"},
      {"JaNein with jaWert true: false", "JaNein", true, "true", "false", "Nein", "false (= Nein)"},
      {"JaNein with jaWert X", "JaNein", true, "X", "X", "X (= Ja)", "X (= Ja)"},
      {"JaNein without templates", "JaNein", false, "X", "X", "X", "X"},
      {"JaNein without templates, true", "JaNein", false, nullptr, "true", "Nein", "true"},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    DruckKontext kontext(nullptr);
    // The formatter replaces ${wert} by the field value; k_true belongs to a yes and k_false to a
    // no. Without templates the value stands alone, so 1 stays 1.
    if (f.vorlagen) {
      kontext.global().setStringVariable("k_true_drucktext", "${wert} (= Ja)");
      kontext.global().setStringVariable("k_false_drucktext", "${wert} (= Nein)");
      kontext.global().setStringVariable("k_true_kennzahltext", "${wert} (= Ja)");
      kontext.global().setStringVariable("k_false_kennzahltext", "${wert} (= Nein)");
    }
    if (f.jaWert != nullptr) kontext.lokal().setStringVariable("jaWert", f.jaWert);
    const Ergebnis e = formatiere(f.formatName, feld(f.wert), kontext);
    EXPECT_EQ(e.gedruckt, f.gedruckt) << f.zeigt;
    EXPECT_EQ(e.kennzahl, f.kennzahl) << f.zeigt;
  }
}

// J equals the global jaWert and so counts as yes, which selects k_true_drucktext. The two stores
// hold different texts under that name, so the result tells which one was read.
TEST(JaFormatterTest, TemplatesAreReadGloballyAndJaWertLocally) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  DruckKontext kontext(nullptr);
  // A local template is no template; a global jaWert reaches the local store by fall-through.
  kontext.lokal().setStringVariable("k_true_drucktext", "lokal ${wert}");
  kontext.global().setStringVariable("k_true_drucktext", "global ${wert}");
  kontext.global().setStringVariable("jaWert", "J");
  EXPECT_EQ(formatiere("JaNein", feld("J"), kontext).gedruckt, "global J");
  // No open print context: no local store, so no jaWert.
  kontext.state.closeContext();
  // With no jaWert a value that is not empty means no, as for X in the table above. No
  // k_false_drucktext is set here, so the bare value is printed.
  EXPECT_EQ(formatiere("JaNein", feld("J"), kontext).gedruckt, "J");
}

// Print text and Kennzahl follow separate rules per pattern. MM and TT.MM. take the missing year
// from the period, so 05 becomes 05.2018, or 05. when there is no period; TTMM stops after the
// month, as in 31.12. for 3112.
TEST(DatumFormatterTest, DatesByPattern) {
  struct Fall {
    const char* muster;
    // Values somewhat shorter than the pattern are still cut up by position. For TTMM the month
    // may shrink to nothing, 31 giving "31..", and for JJJJMMTT the day may, 201805 giving
    // ".05.2018".
    const char* wert;
    const char* periode;
    const char* gedruckt;
    // TTMM and JJJJMMTT clear the Kennzahl. For TT.MM., TT.MM.JJJJ and the empty pattern it is the
    // value without its points, so 1.2.2018 gives 122018 with no zeros filled in.
    const char* kennzahl;
  };
  const Fall kFaelle[] = {
      {"MM", "05", "2018", "05.2018", "05.2018"},
      {"MM", "05", "", "05.", "05."},
      {"TTMM", "3112", "2018", "31.12.", ""},
      {"TTMM", "312", "2018", "31.2.", ""},
      {"TTMM", "31", "2018", "31..", ""},
      {"TT.MM.", "31.12.", "2018", "31.12.2018", "3112"},
      {"JJJJMMTT", "20180531", "2018", "31.05.2018", ""},
      {"JJJJMMTT", "2018053", "2018", "3.05.2018", ""},
      {"JJJJMMTT", "201805", "2018", ".05.2018", ""},
      {"", "31.12.2018", "2018", "31.12.2018", "31122018"},
      {"TT.MM.JJJJ", "1.2.2018", "2018", "1.2.2018", "122018"},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    DruckKontext kontext(nullptr);
    DataFieldInfo info = feld(f.wert);
    info.datumsformat = f.muster;
    const Ergebnis e = formatiere("Datum", info, kontext, f.periode);
    EXPECT_EQ(e.gedruckt, f.gedruckt) << f.muster << " " << f.wert;
    EXPECT_EQ(e.kennzahl, f.kennzahl) << f.muster << " " << f.wert;
    EXPECT_TRUE(host.logger().lines().empty()) << f.wert;
  }
}

// Shows where cutting by position ends. TTMM needs its two day digits, and JJJJMMTT needs year and
// month: 201805 is still formatted in the test above, while the five digits of 20185 are not.
TEST(DatumFormatterTest, AValueTooShortForItsPatternIsPrintedRaw) {
  struct Fall {
    const char* muster;
    const char* wert;
  };
  const Fall kFaelle[] = {{"TTMM", "3"}, {"TTMM", ""}, {"JJJJMMTT", "20185"}, {"JJJJMMTT", "2"}};
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    DruckKontext kontext(nullptr);
    DataFieldInfo info = feld(f.wert, "/A/Datum");
    info.datumsformat = f.muster;
    const Ergebnis e = formatiere("Datum", info, kontext);
    EXPECT_EQ(e.gedruckt, f.wert) << f.muster << " " << f.wert;
    EXPECT_EQ(e.kennzahl, f.wert) << f.muster << " " << f.wert;
    // Comparing the whole list also proves that there is exactly one line. The first part of a
    // LogLine is the level, here 3, and the second is the text with value, field id and pattern.
    EXPECT_EQ(host.logger().lines(),
              (std::vector<LogLine>{{3, std::string("Der Wert '") + f.wert +
                                            "' des Feldes /A/Datum passt nicht zum Format '" +
                                            f.muster + "' und wird unformatiert gedruckt"}}))
        << f.muster << " " << f.wert;
  }
}

// For certain field ids the Kennzahl holds the start and end of the range as day and month, cut to
// the year of the period. With period 2018, 01.11.2017-31.03.2018 starts on 01.01. instead and
// gives 01013103.
TEST(DatumBereichFormatterTest, RangesClippedToThePeriod) {
  struct Fall {
    const char* zeigt;
    // Clipping depends on the end of the id. The rows with 0500703, 0501903 and 0503903 behind a
    // slash are clipped; 0500704, or 0500703 without the slash, is not.
    const char* kennung;
    // Clipping also needs exactly 21 bytes, two dates of 10 and the hyphen. With 20 or 22 bytes
    // the Kennzahl is simply the digits of the value, as it is for other ids.
    const char* wert;
    const char* periode;
    // The word keinWert stands for a range with no day in the period, and also for a missing
    // period. It is an ordinary result and logs nothing.
    const char* kennzahl;
  };
  const Fall kFaelle[] = {
      {"begins the year before", "/X/0500703", "01.11.2017-31.03.2018", "2018", "01013103"},
      {"ends the year after", "/X/0501903", "01.11.2018-31.03.2019", "2018", "01113112"},
      {"spans the year", "/X/0503903", "01.11.2017-31.03.2019", "2018", "01013112"},
      {"lies in the year", "/X/0500703", "01.03.2018-31.05.2018", "2018", "01033105"},
      {"lies wholly after", "/X/0500703", "01.03.2019-31.05.2019", "2018", "keinWert"},
      {"lies wholly before", "/X/0501903", "01.03.2017-31.05.2017", "2018", "keinWert"},
      {"no period", "/X/0500703", "01.03.2018-31.05.2018", "", "keinWert"},
      {"another field id", "/X/0500704", "01.11.2017-31.03.2018", "2018", "0111201731032018"},
      {"an id shorter than the tail", "0500703", "01.11.2017-31.03.2018", "2018",
       "0111201731032018"},
      {"20 bytes", "/X/0500703", "1.11.2017-31.03.2018", "2018", "111201731032018"},
      {"22 bytes", "/X/0500703", "01.11.2017-31.03.20188", "2018", "01112017310320188"},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    DruckKontext kontext(nullptr);
    const Ergebnis e = formatiere("DatumBereich", feld(f.wert, f.kennung), kontext, f.periode);
    // The printed text is the value as entered in all rows; clipping changes the Kennzahl alone.
    EXPECT_EQ(e.gedruckt, f.wert) << f.zeigt;
    EXPECT_EQ(e.kennzahl, f.kennzahl) << f.zeigt;
    EXPECT_TRUE(host.logger().lines().empty()) << f.zeigt;
  }
}

TEST(DatumBereichFormatterTest, ARangeWithTooFewDigitsIsPrintedRaw) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  DruckKontext kontext(nullptr);
  // This value has the 21 bytes that clipping asks for, but 10 digits instead of the 16 of two
  // full dates. That gets it past the length check and into the case tested here.
  const std::string wert = "01.11.2017-31.xx.xxxx";
  const Ergebnis e = formatiere("DatumBereich", feld(wert, "/X/0500703"), kontext);
  EXPECT_EQ(e.gedruckt, wert);
  EXPECT_EQ(e.kennzahl, wert);
  ASSERT_EQ(host.logger().lines().size(), 1u);
  EXPECT_EQ(host.logger().lines()[0].first, 3);
}

// With a null Kennzahl pointer the digits are not examined. This value has 12 digits, too few for
// a range, and still no warning appears, unlike in the test above.
TEST(DatumBereichFormatterTest, WithoutKennzahlOnlyTheValueIsPrinted) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  DruckKontext kontext(nullptr);
  // Built by hand because formatiere always passes a Kennzahl pointer. The reference taken on the
  // next line serves the same purpose as the one there.
  DataField f(feld("01.11.2017-31.03.xxxx", "/X/0500703"));
  f.addRef();
  const FieldContext context(&f, &kontext.state, "2018", nullptr);
  EXPECT_EQ(getFormatterRegistry().getFormatter("DatumBereich")->format(context, nullptr),
            "01.11.2017-31.03.xxxx");
  EXPECT_TRUE(host.logger().lines().empty());
}

// Definition data that convert only the tax number 9198011310010.
class KonvertierendeDefdaten : public tvx2::test::TestDefdaten {
 public:
  // Returns 0 on success; any other number is converted to nothing, returns 1 and leaves anzeige
  // as it was.
  int konvertiereSteuernummer(const std::string& steuernummer,
                              std::string& anzeige) const override {
    if (steuernummer != "9198011310010") return 1;
    anzeige = "198/113/10010";
    return 0;
  }
  // Follows the same convention for a single Aktenzeichen, 2810000000001, so that one object
  // serves the converting and the refusing rows of both types.
  int convertToBescheidEWAz(const std::string& az, std::string& bescheid) const override {
    if (az != "2810000000001") return 1;
    bescheid = "28/100-0-00000.1";
    return 0;
  }
};

// A conversion changes the printed text and leaves the raw value as Kennzahl: 9198011310010 prints
// as 198/113/10010. The two date types do the reverse, printing 05/18 as it is and reporting 0518.
// Whatever cannot be converted is printed raw.
TEST(VordefiniertFormatterTest, PredefinedTypes) {
  const std::string feldId = "/A/Vordefiniert";
  struct Fall {
    const char* zeigt;
    const char* typ;
    const char* wert;
    bool mitPrintDaten;
    const char* gedruckt;
    const char* kennzahl;
    // Failures differ in what they log. A refused tax number is silent, a refused Aktenzeichen
    // logs at level 4, an address that decodes to characters outside the permitted set at level 3,
    // and one that cannot be decoded at level 4.
    std::vector<LogLine> zeilen;
  };
  const std::string illegal = "Illegales Feldformat f\xC3\xBCr VordefiniertFormatter: " + feldId;
  // The same message is expected whether the definition data refuse the Aktenzeichen or there are
  // no print data to ask.
  const std::string ewaz =
      "VordefiniertFormatter: convertToBescheidEWAz fehlgeschlagen bei Feld " + feldId;
  const Fall kFaelle[] = {
      {"no type", "", "x", true, "x", "", {{4, illegal}}},
      {"month and year", "DATUM_MMJJ", "05/18", true, "05/18", "0518", {}},
      {"day, month and year", "DATUM_TTMMJJ", "31.05.18", true, "31.05.18", "310518", {}},
      {"a tax number the definition data convert",
       "Steuernummer",
       "9198011310010",
       true,
       "198/113/10010",
       "9198011310010",
       {}},
      {"a tax number they refuse", "Steuernummer", "1", true, "1", "1", {}},
      {"a tax number without print data",
       "Steuernummer",
       "9198011310010",
       false,
       "9198011310010",
       "9198011310010",
       {}},
      {"an Aktenzeichen they convert",
       "EinheitswertAktenzeichen",
       "2810000000001",
       true,
       "28/100-0-00000.1",
       "2810000000001",
       {}},
      {"an Aktenzeichen they refuse", "EinheitswertAktenzeichen", "1", true, "1", "1", {{4, ewaz}}},
      {"an Aktenzeichen without print data",
       "EinheitswertAktenzeichen",
       "2810000000001",
       false,
       "2810000000001",
       "2810000000001",
       {{4, ewaz}}},
      {"a plain e-mail address", "EMail", "a@example.de", true, "a@example.de", "a@example.de", {}},
      {"an e-mail address decoded",
       "EMail",
       "a@xn--mnchen-3ya.de",
       true,
       "a@m\xC3\xBCnchen.de",
       "a@xn--mnchen-3ya.de",
       {}},
      {"decoded outside the permitted characters",
       "EMail",
       "a@xn--fiqs8s.de",
       true,
       "a@xn--fiqs8s.de",
       "a@xn--fiqs8s.de",
       {{3, "VordefiniertFormatter: Die E-Mail-Addresse \"a@xn--fiqs8s.de\" in Feld " + feldId +
                " wird nicht dekodiert gedruckt, weil die dekodierte Zeichenfolge Zeichen "
                "ausserhalb von VDM-ZulZeich beinhaltet."}}},
      {"no valid Punycode",
       "EMail",
       "a@xn--mnchen-3y!.de",
       true,
       "a@xn--mnchen-3y!.de",
       "a@xn--mnchen-3y!.de",
       {{4,
         "VordefiniertFormatter: Dekodierung von E-Mail-Addresse \"a@xn--mnchen-3y!.de\" in "
         "Feld " +
             feldId + " fehlgeschlagen."}}},
      {"any other type",
       "IBAN",
       "DE02120300000000202051",
       true,
       "DE02120300000000202051",
       "DE02120300000000202051",
       {}},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    // The print data are given pointers to defdaten and block, so both are declared before them
    // and are destroyed after them.
    KonvertierendeDefdaten defdaten;
    tvx2::TVXDaten block("/Basis");
    tvx2::PrintDaten printDaten(&block, 0, 1, nullptr, nullptr, "x.pdf", &defdaten);
    // The print context refers to the print data in every row. The rows without print data vary
    // just the pointer given to the FieldContext, so they show that the formatter goes by that
    // pointer.
    DruckKontext kontext(&printDaten);
    DataFieldInfo info = feld(f.wert, feldId);
    info.vordefiniertesFormat = f.typ;
    // The format name does not choose the behaviour; the predefined type does.
    const Ergebnis e =
        formatiere("IDNr", info, kontext, "2018", f.mitPrintDaten ? &printDaten : nullptr);
    EXPECT_EQ(e.gedruckt, f.gedruckt) << f.zeigt;
    EXPECT_EQ(e.kennzahl, f.kennzahl) << f.zeigt;
    EXPECT_EQ(host.logger().lines(), f.zeilen) << f.zeigt;
  }
}

// Print data whose display text of every enumeration value is known.
class AnzeigePrintDaten : public tvx2::PrintDaten {
 public:
  explicit AnzeigePrintDaten(tvx2::TVXDaten* block)
      : PrintDaten(block, 0, 1, nullptr, nullptr, "x.pdf", nullptr) {}
  // Builds the value and the field name into the result, so the expected text proves that the
  // formatter passed both, and in the right order.
  std::string getOberflaechenwert(const std::string& feldName, const std::string& wert) override {
    return "Anzeige " + wert + " von " + feldName;
  }
};

// Two conditions must hold before 41 is replaced by its display text: the variable
// oberflaechenwertDrucken exists and the context has print data. If either is missing, the raw
// value is printed without an error.
TEST(EnumerationFormatterTest, DisplayTextOnlyWhenAskedForAndPossible) {
  struct Fall {
    const char* zeigt;
    bool variable;
    bool mitPrintDaten;
    const char* gedruckt;
  };
  const Fall kFaelle[] = {
      {"asked for", true, true, "Anzeige 41 von /A/Zeitraum"},
      {"not asked for", false, true, "41"},
      {"no print data", true, false, "41"},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    tvx2::TVXDaten block("/Basis");
    AnzeigePrintDaten printDaten(&block);
    DruckKontext kontext(&printDaten);
    // The value of the variable does not matter.
    if (f.variable) kontext.lokal().setStringVariable("oberflaechenwertDrucken", "nein");
    const Ergebnis e = formatiere("Enumeration", feld("41", "/A/Zeitraum"), kontext, "2018",
                                  f.mitPrintDaten ? &printDaten : nullptr);
    EXPECT_EQ(e.gedruckt, f.gedruckt) << f.zeigt;
    // The Kennzahl stays the raw value even in the row that prints the display text.
    EXPECT_EQ(e.kennzahl, "41") << f.zeigt;
  }
}

// Both spellings of the Länderkürzel are registered, the one with umlauts as UTF-8 bytes. Three
// names at the end of the table are known to the registry and yet map to the plain String
// formatter, so they log nothing.
TEST(FormatterRegistryTest, FormatNames) {
  struct Fall {
    const char* name;
    const std::type_info& klasse;
  };
  const Fall kFaelle[] = {
      {"String", typeid(StringFormatter)},
      {"Zahl", typeid(ZahlFormatter)},
      {"Datum", typeid(DatumFormatter)},
      {"DatumBereich", typeid(DatumBereichFormatter)},
      {"GeldBetragMitCent", typeid(GeldMitCentFormatter)},
      {"GeldBetragOhneCent", typeid(GeldOhneCentFormatter)},
      {"Ja", typeid(JaFormatter)},
      {"JaNein", typeid(JaNeinFormatter)},
      {"EMail", typeid(VordefiniertFormatter)},
      {"IDNr", typeid(VordefiniertFormatter)},
      {"EinheitswertAktenzeichen", typeid(VordefiniertFormatter)},
      {"IBAN", typeid(VordefiniertFormatter)},
      {"BIC", typeid(VordefiniertFormatter)},
      {"Steuernummer", typeid(VordefiniertFormatter)},
      {"Bundesfinanzamtsnummer", typeid(VordefiniertFormatter)},
      {"L\xC3\xA4nderk\xC3\xBCrzel", typeid(VordefiniertFormatter)},
      {"Laenderkuerzel", typeid(VordefiniertFormatter)},
      {"UStIdNr", typeid(VordefiniertFormatter)},
      {"DATUM_MMJJ", typeid(VordefiniertFormatter)},
      {"DATUM_TTMMJJ", typeid(VordefiniertFormatter)},
      {"Enumeration", typeid(EnumerationFormatter)},
      {"NichtAbgeschlosseneEnumeration", typeid(StringFormatter)},
      {"Bundessteuernummer", typeid(StringFormatter)},
      {"WirtschaftsIdentifikationsnummer", typeid(StringFormatter)},
  };
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  const FormatterRegistry& registry = getFormatterRegistry();
  for (const Fall& f : kFaelle) {
    const Formatter* formatter = registry.getFormatter(f.name);
    ASSERT_NE(formatter, nullptr) << f.name;
    // typeid on the dereferenced pointer gives the class of the object itself, so a derived class
    // in place of the expected one would fail here.
    EXPECT_EQ(typeid(*formatter), f.klasse) << f.name;
    // A second lookup returns the same object. Formatters are therefore shared between fields, and
    // anything one of them stored about a field would be seen by the next.
    EXPECT_EQ(registry.getFormatter(f.name), formatter) << f.name;
  }
  EXPECT_TRUE(host.logger().lines().empty());
  // One instance serves every predefined type and the three names printed as text.
  EXPECT_EQ(registry.getFormatter("EMail"), registry.getFormatter("DATUM_TTMMJJ"));
  EXPECT_EQ(registry.getFormatter("String"), registry.getFormatter("Bundessteuernummer"));
}

TEST(FormatterRegistryTest, UnknownNamesFormatAsStringAndLogEveryTime) {
  // Lookup is exact: zahl differs from Zahl in case, and the Länderkürzel here is spelled in
  // Latin-1 bytes, which do not match the registered UTF-8 name.
  const char* const kNamen[] = {"zahl", "L\xE4nderk\xFCrzel", "", "Unbekannt"};
  for (const char* name : kNamen) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    DruckKontext kontext(nullptr);
    DataFieldInfo info = feld("1234.5");
    // The decimals make a wrong choice visible: a number formatter would turn 1234.5 into 1.234,5,
    // while String returns it unchanged.
    info.nachkommastellen = 2;
    const Ergebnis e = formatiere(name, info, kontext);
    EXPECT_EQ(e.gedruckt, "1234.5") << name;
    EXPECT_EQ(e.kennzahl, "1234.5") << name;
    // A lookup alone, with no formatting. The second log line it causes shows that the message
    // comes from the lookup and is not suppressed after the first time.
    getFormatterRegistry().getFormatter(name);
    const LogLine zeile{4, std::string("Unbekanntes Feldformat: ") + name +
                               ". Es wird das Feldformat 'String' verwendet."};
    EXPECT_EQ(host.logger().lines(), (std::vector<LogLine>{zeile, zeile})) << name;
  }
}

}  // namespace
}  // namespace ivra::print2::businesslogic::formatter
