// ustva-check check end to end: the built tool loading the built plug-in, on the samples and
// variants of them; exit statuses, the JSON layout, options over the document's header, the
// text report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
// The JSON reader pulls in Boost.Bind; keep its placeholders where they were without the
// deprecation note.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comp/ivratvx2/befehl_testutil.h"
#include "comp/ivratvx2/plugin_run_testutil.h"
#include "platform/temp_folder_testutil.h"

namespace ivra::tvx2 {
namespace {

namespace pt = boost::property_tree;

using Aufruf = test::Befehlsergebnis;

// Makes one literal argument for /bin/sh: blanks, `$` and `%` lose their special meaning, and an
// empty text still counts as an argument. The text must not hold a single quote, which would end
// the quoting early.
std::string q(const std::string& text) { return "'" + text + "'"; }

std::string beispielPfad(const std::string& name) {
  return std::string(IVRA_SOURCE_DIR) + "/examples/" + name;
}

std::string referenzPfad(const std::string& name) {
  return std::string(IVRA_SOURCE_DIR) + "/comp/ivratvx2/testdata/referenz/" + name;
}

// Splits at newlines and drops them. A newline at the very end adds no empty line: "a\nb\n" gives
// two lines, and an empty text gives none.
std::vector<std::string> zeilenVon(const std::string& text) {
  std::vector<std::string> zeilen;
  std::istringstream in(text);
  for (std::string zeile; std::getline(in, zeile);) zeilen.push_back(zeile);
  return zeilen;
}

// A text shorter than the prefix compares unequal, so no length check is needed first.
bool beginntMit(const std::string& text, const std::string& anfang) {
  return text.compare(0, anfang.size(), anfang) == 0;
}

// Names what ends up in the captured text: standard output alone, both channels mixed, or standard
// error alone. Whatever is not chosen goes to /dev/null.
enum class Kanal { kAusgabe, kBeide, kFehlerausgabe };

// Runs the tool with the arguments and captures the chosen channels.
Aufruf check(const std::string& argumente, bool mitFehlerausgabe = false,
             const std::string& eingabe = "", Kanal kanal = Kanal::kAusgabe) {
  // The flag wins over the channel argument, so a caller that sets it need not name a channel.
  if (mitFehlerausgabe) kanal = Kanal::kBeide;
  std::string befehl = q(IVRA_USTVA_CHECK) + " check " + argumente;
  // Without an input file the tool inherits the standard input of the test process.
  if (!eingabe.empty()) befehl += " < " + q(eingabe);
  // For standard error alone the order of the redirections matters. "2>&1" first points standard
  // error at the pipe, and only then is standard output sent to /dev/null. The other way round,
  // both would end in /dev/null and nothing would be captured.
  befehl += kanal == Kanal::kBeide           ? " 2>&1"
            : kanal == Kanal::kFehlerausgabe ? " 2>&1 >/dev/null"
                                             : " 2>/dev/null";
  return test::fuehreBefehlAus(befehl);
}

// A folder of this test process of its own, so that runs on one machine at once do not meet;
// removed when the process ends.
const std::string& tempOrdner() {
  // Both statics are set up on the first call, and the folder has to come first because the path
  // is taken from it. The path ends in a slash, so callers append a file name directly.
  static const testutil::TempFolder ordner("ustva_check_test");
  static const std::string pfad = ordner.path() + "/";
  return pfad;
}

// The stream is a temporary, so the file is flushed and closed at the end of that statement,
// before the path is returned and a command reads it. Binary mode keeps the bytes as given. A
// second call with the same name replaces the file, so tests sharing this folder use different
// names.
std::string schreibe(const std::string& name, const std::string& inhalt) {
  const std::string pfad = tempOrdner() + name;
  std::ofstream(pfad, std::ios::binary) << inhalt;
  return pfad;
}

// A folder of one test of its own, removed with everything in it.
class EigenerOrdner {
 public:
  const std::string& pfad() const { return pfad_; }
  std::string schreibe(const std::string& name, const std::string& inhalt) const {
    std::ofstream(pfad_ + name, std::ios::binary) << inhalt;
    return pfad_ + name;
  }

 private:
  // Must stay declared before pfad_, whose initializer asks this member for its path; members are
  // initialized in the order of their declaration.
  testutil::TempFolder ordner_{"ustva-check"};
  std::string pfad_ = ordner_.path() + "/";
};

// Throws on text that is not JSON, which fails the calling test. The tree keeps every scalar as
// text: numbers are converted only by get<int>, and a JSON null reads as the string "null". Array
// elements are children with an empty key, which is why the tests loop over them and use only the
// second half of each pair.
pt::ptree json(const std::string& text) {
  pt::ptree baum;
  std::istringstream in(text);
  pt::read_json(in, baum);
  return baum;
}

// Each row is one run of the tool. In the table, 0 stands for a result without findings, 1 for
// findings in the document, 2 for any other code of the plug-in, and 3 for a run the tool itself
// could not carry out.
TEST(CheckCommandTest, ExitStatusTellsTheOutcome) {
  // Opening and closing tag are both renamed, so the document stays well-formed XML and lacks
  // nothing but its DatenTeil.
  const std::string ohneDatenTeil =
      schreibe("ohne_datenteil.xml",
               test::ersetze(test::ersetze(test::beispiel("ustva_monat.xml"), "<DatenTeil>", "<X>"),
                             "</DatenTeil>", "</X>"));
  // These definition data have a tax office but no list of Laender, so the lookup of Land 28 has
  // nothing to find.
  const std::string ohneLand =
      schreibe("ohne_land.json", R"({"finanzaemter": [{"nummer": 2893, "name": "FA"}]})");
  // The row with "--json -- --json" uses the same word twice: before "--" it is the option, after
  // it a file name. No such file can be read, hence status 3, and the output being JSON shows that
  // the first one still worked as the option.
  const struct {
    const char* name;
    std::string argumente;
    int status;
    const char* text;  // expected in stdout and stderr
  } faelle[] = {
      {"valid monthly return", q(beispielPfad("ustva_monat.xml")), 0, "Ergebnis: 0"},
      {"valid return from standard input", "-", 0, "Ergebnis: 0"},
      {"plausibility errors", q(beispielPfad("ustva_fehlerhaft.xml")), 1, "(110085064)"},
      {"manufacturer option over the document",
       "--manufacturer-id 12345 " + q(beispielPfad("ustva_quartal.xml")), 1, "Regel 89"},
      {"another code of the plug-in", q(ohneDatenTeil), 2, "Ergebnis: 610301252"},
      {"test date without time", "--test-date 20180615 " + q(beispielPfad("ustva_monat.xml")), 2,
       "610001861 (Test-Datum kann nicht ausgewertet werden, erwartet wird YYYYMMDDhhmmss)"},
      // An empty setting is no test date, so a real case may be given.
      {"empty test date in a real case",
       "--real-case --test-date '' " + q(beispielPfad("ustva_monat.xml")), 0, "Ergebnis: 0"},
      {"test date in a real case",
       "--real-case --test-date 20180615120000 " + q(beispielPfad("ustva_monat.xml")), 2,
       "610001019"},
      {"plug-in not loadable", "--plugin /nonexistent/lib.so " + q(beispielPfad("ustva_monat.xml")),
       3, "/nonexistent/lib.so"},
      {"Land unknown to the definition data",
       "--definition-data " + q(ohneLand) + " " + q(beispielPfad("ustva_monat.xml")), 3,
       "kennen das Land 28 nicht"},
      {"print target that can be created",
       "--print --pdf-file " + q(tempOrdner() + "druck_%t.pdf") + " " +
           q(beispielPfad("ustva_monat.xml")),
       0, "Ergebnis: 0"},
      {"print target in a missing folder",
       "--print --pdf-file /nonexistent/druck.pdf " + q(beispielPfad("ustva_monat.xml")), 2,
       "PDF-Datei fuer Ausdruck kann nicht angelegt werden: "},
      {"print output to an output object",
       "--print --output-object --pdf-file /nonexistent/druck.pdf " +
           q(beispielPfad("ustva_monat.xml")),
       0, "Ergebnis: 0"},
      {"print to an output object without a file name",
       "--print --output-object " + q(beispielPfad("ustva_monat.xml")), 0, "Ergebnis: 0"},
      {"file missing", q("/nonexistent/x.xml"), 3,
       "die Datei /nonexistent/x.xml kann nicht gelesen werden: No such file or directory"},
      {"an option after -- is a file", "--json -- --json", 3,
       "\"file\": \"--json\", \"read\": null"},
      {"help", "--help", 0, "Exit status: 0"},
      {"help names the form of the test date", "--help", 0, "--test-date YYYYMMDDhhmmss"},
  };
  // Standard error is captured too, because the messages of the tool failures go there. Only the
  // row whose whole argument is "-" gets the sample as its standard input.
  for (const auto& f : faelle) {
    const Aufruf a =
        check(f.argumente, true, f.argumente == "-" ? beispielPfad("ustva_monat.xml") : "");
    EXPECT_EQ(a.exitStatus, f.status) << f.name << "\n" << a.ausgabe;
    EXPECT_THAT(a.ausgabe, ::testing::HasSubstr(f.text)) << f.name;
  }
  // This is the pattern druck_%t.pdf from the print row with 1 put in for %t. That row ends with
  // status 0, so the target was accepted, and yet no file may remain.
  EXPECT_FALSE(std::ifstream(tempOrdner() + "druck_1.pdf").good())
      << "the write-access test leaves no file behind";
}

// A usage error is one line on standard error, naming the problem and where the help is;
// nothing is checked and nothing goes to standard output.
TEST(CheckCommandTest, UsageErrorIsOneLineAndExit64) {
  // The print row needs a document that would otherwise pass, so that the missing print target is
  // its only problem. The other rows can name an x.xml that need not exist: if the tool went on to
  // open it, the status would be 3, not 64.
  const std::string monat = q(beispielPfad("ustva_monat.xml"));
  const struct {
    const char* name;
    std::string argumente;
    const char* text;
  } faelle[] = {
      {"no file", "--json", "keine Datei angegeben"},
      {"no file after --", "--json --", "keine Datei angegeben"},
      {"unknown option", "--verbose x.xml", "unbekannte Option '--verbose'"},
      {"bad rule kind", "--rules some x.xml",
       "--rules erwartet all, no-date oder date-only, nicht 'some'"},
      {"option without value", "x.xml --test-date", "--test-date braucht einen Wert"},
      {"value after an equals sign", "--rules=some x.xml",
       "--rules erwartet all, no-date oder date-only, nicht 'some'"},
      {"switch given a value", "--json=ja x.xml", "--json nimmt keinen Wert"},
      {"log level out of range", "--log-level 5 x.xml",
       "--log-level erwartet eine Stufe von 0 bis 4, nicht '5'"},
      {"standard input twice", "- -", "'-' (die Standardeingabe) ist nur einmal erlaubt"},
      {"standard input twice, once after --", "- -- -",
       "'-' (die Standardeingabe) ist nur einmal erlaubt"},
      {"no job count", "--jobs 0 x.xml", "--jobs erwartet eine Anzahl von 1 bis 9999, nicht '0'"},
      {"print without a PDF file name", "--print " + monat,
       "--print braucht --pdf-file NAME oder --output-object"},
  };
  for (const auto& f : faelle) {
    // Each row runs twice, once for standard error and once for standard output. The rows with "-"
    // get no input redirected, so the tool has to refuse them before it reads from the standard
    // input it inherits.
    const Aufruf fehler = check(f.argumente, false, "", Kanal::kFehlerausgabe);
    EXPECT_EQ(fehler.exitStatus, 64) << f.name;
    // Comparing the whole text, not a part of it, is what proves that there is exactly one line.
    EXPECT_EQ(fehler.ausgabe,
              std::string("ustva-check check: ") + f.text + " (see ustva-check check --help)\n")
        << f.name;
    EXPECT_EQ(check(f.argumente).ausgabe, "") << f.name;
  }
}

// Anything but a regular file or a FIFO is not read, as a missing file is not, with the reason.
TEST(CheckCommandTest, InputIsARegularFileOrAFifo) {
  // A FIFO is a lasting entry in the file system, and mkfifo fails if the name is taken. A folder
  // of this test's own makes the name new on every run.
  const EigenerOrdner ordner;
  const std::string fifo = ordner.pfad() + "eingabe.fifo";
  // Without the FIFO the first row would test only a missing file, so the test stops here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* name;
    std::string datei;
    std::string vorher;  // shell command run in the background before the tool
    int status;
    std::string text;
  } faelle[] = {
      // The writer gives up after a while and does not hold the test's pipe, so that a tool
      // that never opens the FIFO fails the test instead of hanging it.
      {"a FIFO", fifo,
       "timeout 20 sh -c \"cat " + q(beispielPfad("ustva_monat.xml")) + " > " + q(fifo) +
           "\" >/dev/null 2>&1",
       0, "Ergebnis: 0"},
      {"a directory", ordner.pfad(), "", 3,
       "die Datei " + ordner.pfad() + " kann nicht gelesen werden: Is a directory"},
      {"a device", "/dev/null", "", 3,
       "die Datei /dev/null kann nicht gelesen werden: weder eine regulaere Datei noch ein FIFO"},
      {"a missing file", ordner.pfad() + "fehlt.xml", "", 3,
       "die Datei " + ordner.pfad() +
           "fehlt.xml kann nicht gelesen werden: No such file or "
           "directory"},
  };
  for (const auto& f : faelle) {
    // Opening a FIFO blocks until the other end is opened as well. The writer therefore runs in
    // the background with "&"; in the foreground it would wait for a reader that had not been
    // started. The shell's exit status is still that of the tool, which is the last command.
    const std::string vorher = f.vorher.empty() ? "" : f.vorher + " & ";
    const Aufruf a =
        test::fuehreBefehlAus(vorher + q(IVRA_USTVA_CHECK) + " check " + q(f.datei) + " 2>&1");
    EXPECT_EQ(a.exitStatus, f.status) << f.name << "\n" << a.ausgabe;
    EXPECT_THAT(a.ausgabe, ::testing::HasSubstr(f.text)) << f.name;
    // A file that was refused must not reach the plug-in, so the report may not hold a "read:"
    // line for it.
    if (f.status == 3) {
      EXPECT_THAT(a.ausgabe, ::testing::Not(::testing::HasSubstr("read:"))) << f.name;
    }
  }
}

// A result that cannot be written is a failure of the tool, said in one line on standard error;
// with several files the first failed write ends the batch.
TEST(CheckCommandTest, AFailedWriteOnStandardOutputIsAToolFailure) {
  // Every row would succeed if its output could be written: the samples are valid and the help
  // needs no file. A status of 3 can therefore come only from the redirection.
  const std::string monat = q(beispielPfad("ustva_monat.xml"));
  const std::string quartal = q(beispielPfad("ustva_quartal.xml"));
  // The system's texts for the two ways a write fails here: /dev/full refuses every write as if
  // the disk were full, and after ">&-" the descriptor for standard output is not open at all.
  const char kVoll[] = "No space left on device";
  const char kGeschlossen[] = "Bad file descriptor";
  const struct {
    const char* name;
    std::string argumente;
    const char* umleitung;
    const char* grund;
  } faelle[] = {
      {"JSON to a full device", "--json " + monat, "> /dev/full", kVoll},
      {"report to a full device", monat, "> /dev/full", kVoll},
      {"report to a closed output", monat, ">&-", kGeschlossen},
      {"several files on two threads, closed output",
       "--jobs 2 " + monat + " " + quartal + " " + monat, ">&-", kGeschlossen},
      {"several files on two threads, full device", "--json --jobs 2 " + monat + " " + quartal,
       "> /dev/full", kVoll},
      {"help to a full device", "--help", "> /dev/full", kVoll},
  };
  for (const auto& f : faelle) {
    // "2>&1" comes before the redirection under test, so standard error keeps the pipe while
    // standard output alone goes to the full device or is closed. The captured text is then
    // standard error only.
    const Aufruf a = test::fuehreBefehlAus(q(IVRA_USTVA_CHECK) + " check " + f.argumente +
                                           " 2>&1 " + f.umleitung);
    EXPECT_EQ(a.exitStatus, 3) << f.name;
    // Whole-text equality also covers the rows with two threads: however many results were
    // pending, the failure is reported once and no second line follows.
    EXPECT_EQ(a.ausgabe, std::string("ustva-check check: die Standardausgabe kann nicht "
                                     "geschrieben werden: ") +
                             f.grund + "\n")
        << f.name;
  }
}

// Every string in the JSON is UTF-8: a byte that is not part of a well-formed sequence becomes
// U+FFFD, one for each ill-formed part.
TEST(CheckCommandTest, JsonStringsAreValidUtf8) {
  const EigenerOrdner ordner;
  const std::string dokument = test::beispiel("ustva_monat.xml");
  // U+FFFD written out in its three UTF-8 bytes.
  const std::string kErsatz = "\xEF\xBF\xBD";
  // The number of replacements follows from where a sequence stops being possible. After E0 the
  // byte 80 is not allowed, so E0 and 80 are two ill-formed parts and give two characters. ED A0
  // 80 gives three and F4 90 80 80 four for the same reason. E2 82 is a correct beginning that is
  // merely cut off by the dot, so both bytes together give one.
  const struct {
    const char* name;
    std::string datei;
    std::string erwartet;
    bool vorhanden;
  } faelle[] = {
      {"a byte that is never UTF-8", "a\xFF.xml", "a" + kErsatz + ".xml", true},
      {"well-formed UTF-8 stays", "\xC3\xA4rger.xml", "\xC3\xA4rger.xml", true},
      {"an overlong form", "\xE0\x80x.xml", kErsatz + kErsatz + "x.xml", true},
      {"a surrogate", "\xED\xA0\x80.xml", kErsatz + kErsatz + kErsatz + ".xml", true},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80.xml", kErsatz + kErsatz + kErsatz + kErsatz + ".xml",
       true},
      {"a cut sequence", "\xE2\x82.xml", kErsatz + ".xml", true},
      {"a stray continuation byte", "\x80\xC3\xA4.xml", kErsatz + "\xC3\xA4.xml", true},
      {"the name of a file that cannot be read", "b\xFF.xml", "b" + kErsatz + ".xml", false},
  };
  for (const auto& f : faelle) {
    // Only the rows marked as present get a file. The last row names one that was never written,
    // which leads its bad byte through the error message as well.
    const std::string pfad =
        f.vorhanden ? ordner.schreibe(f.datei, dokument) : ordner.pfad() + f.datei;
    const Aufruf a = check("--json " + q(pfad));
    EXPECT_EQ(a.exitStatus, f.vorhanden ? 0 : 3) << f.name;
    // Checked on the raw output, before the parser has touched it. The byte FF occurs in no UTF-8
    // text, so a single one would mean that a string was passed through unchanged.
    EXPECT_EQ(a.ausgabe.find('\xFF'), std::string::npos) << f.name;
    const pt::ptree j = json(a.ausgabe);
    EXPECT_EQ(j.get<std::string>("file"), ordner.pfad() + f.erwartet) << f.name;
    // The file name also stands inside the error text, so the replacement has to be made there too
    // and not only in the "file" value.
    if (!f.vorhanden) {
      EXPECT_THAT(j.get<std::string>("error"), ::testing::HasSubstr(ordner.pfad() + f.erwartet))
          << f.name;
    }
  }
}

// The test date is handed to the plug-in as given, also empty: the setting is then known, and
// the plug-in does not report it unknown as it does without the option.
TEST(CheckCommandTest, AnEmptyTestDateIsPassedOn) {
  const std::string monat = q(beispielPfad("ustva_monat.xml"));
  // True if the log of a JSON result has the message about the unknown setting. The whole text is
  // compared, so a message about another setting does not count.
  const auto unbekannt = [](const std::string& ausgabe) {
    bool gefunden = false;
    const pt::ptree baum = json(ausgabe);
    for (const auto& zeile : baum.get_child("log")) {
      gefunden = gefunden || zeile.second.get<std::string>("text") ==
                                 "Die Einstellung 'test.datum' ist unbekannt.";
    }
    return gefunden;
  };
  // The first check shows that the message does appear without the option; only then do the two
  // negative checks mean anything. These cover both ways to give an empty value: as an argument of
  // its own and after an equals sign.
  EXPECT_TRUE(unbekannt(check("--json " + monat).ausgabe));
  EXPECT_FALSE(unbekannt(check("--json --test-date '' " + monat).ausgabe));
  EXPECT_FALSE(unbekannt(check("--json --test-date= " + monat).ausgabe));
}

// Checks one result from top to bottom, using a document that is read without trouble but has
// plausibility errors. Read therefore gives 0 and process 610001002, and the overall code is the
// one from process.
TEST(CheckCommandTest, JsonHoldsCodesEntriesHeaderBlocksLogAndProgress) {
  const Aufruf a = check("--json " + q(beispielPfad("ustva_fehlerhaft.xml")));
  // Later checks depend on the entries that come with this outcome, so the test stops if the
  // status is different.
  ASSERT_EQ(a.exitStatus, 1);
  const pt::ptree j = json(a.ausgabe);
  EXPECT_EQ(j.get<int>("read"), 0);
  EXPECT_EQ(j.get<int>("process"), 610001002);
  EXPECT_EQ(j.get<int>("code"), 610001002);
  EXPECT_EQ(j.get<std::string>("meaning"), "Plausibilitaetsfehler gefunden");
  EXPECT_FALSE(j.get_child_optional("error"));
  ASSERT_EQ(j.get_child("entries").size(), 6u);
  for (const auto& e : j.get_child("entries")) {
    EXPECT_EQ(e.second.get<std::string>("kind"), "Fehler");
    for (const char* key : {"NutzdatenTicket", "FeldPfad", "FeldIndex", "ErsterIndex", "RegelName",
                            "FehlerId", "Text"}) {
      EXPECT_TRUE(e.second.get_child_optional(key)) << key;
    }
    // A value that was not set has no key at all, neither null nor an empty string. RegelNummer is
    // such a case: these entries are of the kind Fehler, while the entry of the kind RegelFehler
    // in the test of the header options does have one.
    EXPECT_FALSE(e.second.get_child_optional("DatensatzIndex")) << "a value not set is absent";
    EXPECT_FALSE(e.second.get_child_optional("RegelNummer"));
  }
  EXPECT_EQ(j.get<std::string>("transferHeader.Empfaenger"), "BW");
  EXPECT_EQ(j.get<std::string>("transferHeader.EmpfaengerId"), "L");
  EXPECT_EQ(j.get<std::string>("transferHeader.HerstellerId"), "74931") << "from the document";
  EXPECT_EQ(j.get<std::string>("transferHeader.Testmerker"), "700000004");
  // The size is asserted first because front() on an empty list is undefined.
  ASSERT_EQ(j.get_child("blocks").size(), 1u);
  EXPECT_EQ(j.get_child("blocks").front().second.get<std::string>("NutzdatenTicket"), "1");
  EXPECT_FALSE(j.get_child("blocks").front().second.get_child("values").empty());
  bool beginn = false;
  for (const auto& zeile : j.get_child("log")) {
    beginn = beginn ||
             zeile.second.get<std::string>("text") == "Beginne Verarbeitung von UStVA-Verarbeitung";
  }
  EXPECT_TRUE(beginn);
  // Each report becomes one string "phase:current/total", so that a single comparison covers both
  // values and order. With one block, phases 10 and 30 each report 0 of 1 and then 1 of 1.
  std::vector<std::string> fortschritt;
  for (const auto& p : j.get_child("progress")) {
    fortschritt.push_back(p.second.get<std::string>("phase") + ":" +
                          p.second.get<std::string>("current") + "/" +
                          p.second.get<std::string>("total"));
  }
  EXPECT_THAT(fortschritt, ::testing::ElementsAre("10:0/1", "10:1/1", "30:0/1", "30:1/1"));
}

// A library that loads but has no data-processing service: read never ran, so there is no code
// of it, as for a file that cannot be read.
TEST(CheckCommandTest, JsonHasNoReadCodeWhenThePlugInCannotServe) {
  // A library name without a slash is searched for by the dynamic loader in its usual folders.
  // zlib loads like any other library but does not have the function the tool asks for, so the
  // failure comes after loading, not from it.
  const Aufruf a = check("--json --plugin libz.so.1 " + q(beispielPfad("ustva_monat.xml")));
  EXPECT_EQ(a.exitStatus, 3);
  // Compared as raw text because the parsed tree holds a JSON null as the string "null" and could
  // not tell the two apart.
  EXPECT_THAT(a.ausgabe, ::testing::HasSubstr("\"read\": null, \"process\": null, \"code\": null"));
  const pt::ptree j = json(a.ausgabe);
  EXPECT_EQ(j.get<std::string>("meaning"), "Abbruch");
  // The error names the function that was looked up, so a user can see that the wrong library was
  // given.
  EXPECT_THAT(j.get<std::string>("error"),
              ::testing::HasSubstr("ivra_plugin_get_dataprocessing_service_ustva"));
  EXPECT_TRUE(j.get_child("entries").empty());
  EXPECT_TRUE(j.get_child("blocks").empty());
}

TEST(CheckCommandTest, OptionsOverTheDocumentsTransferHeader) {
  const std::string quartal = q(beispielPfad("ustva_quartal.xml"));
  // The quarterly sample gets a manufacturer id that differs from its own data. That must give
  // exactly one finding, of the kind RegelFehler with number 89.
  const pt::ptree regel = json(check("--json --manufacturer-id 12345 " + quartal).ausgabe);
  ASSERT_EQ(regel.get_child("entries").size(), 1u);
  const pt::ptree& e = regel.get_child("entries").front().second;
  EXPECT_EQ(e.get<std::string>("kind"), "RegelFehler");
  EXPECT_EQ(e.get<int>("RegelNummer"), 89);
  EXPECT_EQ(e.get<std::string>("NutzdatenTicket"), "1");

  // The value from the option has to show up in two places: in the log message at the start of
  // processing and in the transfer header of the result.
  const pt::ptree art = json(check("--json --data-kind Anders " + quartal).ausgabe);
  bool benannt = false;
  for (const auto& zeile : art.get_child("log")) {
    benannt = benannt || zeile.second.get<std::string>("text") ==
                             "Beginne Verarbeitung von Anders-Verarbeitung";
  }
  EXPECT_TRUE(benannt) << "the Datenart names the pipeline";
  EXPECT_EQ(art.get<std::string>("transferHeader.Datenart"), "Anders");

  // Without a TransferHeader the defaults hold: no manufacturer id, so Kz09 differs.
  const std::string doc = test::beispiel("ustva_monat.xml");
  // The opening tag is searched for without its ">", so it is found with attributes as well. The
  // closing tag "</TransferHeader>" is 17 characters long, so adding 17 gives the position just
  // behind it, and joining the two remaining parts removes the header completely.
  const std::size_t start = doc.find("<TransferHeader");
  const std::size_t ende = doc.find("</TransferHeader>") + 17;
  const std::string ohneHeader =
      schreibe("ohne_header.xml", doc.substr(0, start) + doc.substr(ende));
  // The same document runs twice. Without an id it has a finding and ends with 1; with 74931 given
  // as the option it ends with 0, so the option also works where there is no header to override.
  const Aufruf ohne = check("--json " + q(ohneHeader));
  EXPECT_EQ(ohne.exitStatus, 1);
  EXPECT_EQ(json(ohne.ausgabe).get<std::string>("transferHeader.Datenart"), "UStVA");
  EXPECT_EQ(check("--json --manufacturer-id 74931 " + q(ohneHeader)).exitStatus, 0);
}

// The first run uses the default level, the second asks for level 1. The second must show a line
// of level 1 but none of level 0, which fixes the chosen level as the lowest one shown.
TEST(CheckCommandTest, LogLinesOnStandardErrorFromTheChosenLevel) {
  const std::string monat = q(beispielPfad("ustva_monat.xml"));
  const std::string ohne = check(monat, false, "", Kanal::kFehlerausgabe).ausgabe;
  EXPECT_EQ(ohne, "") << "a clean run has no line of level 3 or 4";
  const std::string mit = check("--log-level 1 " + monat, false, "", Kanal::kFehlerausgabe).ausgabe;
  EXPECT_THAT(mit, ::testing::HasSubstr("[1] Beginne Verarbeitung von UStVA-Verarbeitung"));
  EXPECT_THAT(mit, ::testing::Not(::testing::HasSubstr("[0] ")));
}

TEST(CheckCommandTest, ReportNamesFieldsWithTheirFormLineAndShowsEachBlocksValues) {
  const std::string fehlerhaft = beispielPfad("ustva_fehlerhaft.xml");
  const std::string dreiBloecke = referenzPfad("drei_bloecke.xml");
  // The part of the path that the Kennzahl fields in the expected lines have in common. It starts
  // below the Nutzdaten, without the path of the block around it.
  const std::string kVoranmeldung =
      "/Anmeldungssteuern[1]/Steuerfall[1]/Umsatzsteuervoranmeldung[1]/";
  // The expected texts keep their line ends, so nothing may follow on the same line. An index of 1
  // is left out of a field's name but stays in its path: Kz35[1] is shown as "Kz35 (Zeile 28)",
  // whereas Kz35[2] keeps its index in both.
  const struct {
    const char* name;
    std::string datei;
    std::string zeile;
  } faelle[] = {
      {"own field with its form line", fehlerhaft,
       "  Fehler [1] Kz83 (Zeile 68) " + kVoranmeldung +
           "Kz83[1] (110085064): Bitte machen Sie Angaben im Feld 'Kz83 (Zeile 68)'.\n"},
      {"another field by name only", fehlerhaft,
       "  Fehler [1] Kz35 (Zeile 28) " + kVoranmeldung +
           "Kz35[1] (110085065): Die Felder 'Kz35 (Zeile 28)' und 'Kz36' sind gemeinsam "
           "einzugeben.\n"},
      {"field without a form line", fehlerhaft,
       "  Fehler [1] Strasse /Anmeldungssteuern[1]/DatenLieferant[1]/Strasse[1] (110085076): "
       "Bitte machen Sie Angaben im Feld 'Strasse'.\n"},
      {"index other than 1 kept", dreiBloecke,
       "  Fehler [3] Kz35[2] (Zeile 28) " + kVoranmeldung +
           "Kz35[2] (zuGrosseZeile): Zeilenangabe für das Feld 'Kz35[2] (Zeile 28)' ist größer "
           "als die maximal erlaubte Zeilenangabe.\n"},
      {"Kennzahl 09 after process", fehlerhaft,
       "    " + kVoranmeldung +
           "Kz09[1] = 74931*Steuerberatung Lindner*Steuerberaterin*0711*123456*Bäckerei "
           "Sonnenschein GmbH\n"},
      {"receiver", fehlerhaft, "\nEmpfaenger im Transferheader: BW (Id L)\n"},
  };
  for (const auto& f : faelle) {
    const Aufruf a = check(q(f.datei));
    EXPECT_THAT(a.ausgabe, ::testing::HasSubstr(f.zeile)) << f.name << "\n" << a.ausgabe;
  }

  // Every block with all its values in order, as the JSON has them; no reference left
  // unfilled, while the JSON keeps the plug-in's raw texts.
  for (const std::string& datei : {fehlerhaft, dreiBloecke}) {
    // The same file is run once as a report and once as JSON, and the expected end of the report
    // is built from the JSON. A value missing from one of the two, or in another order, makes them
    // differ.
    const std::string bericht = check(q(datei)).ausgabe;
    const pt::ptree j = json(check("--json " + q(datei)).ausgabe);
    // Builds the text line by line: the number of blocks, then for each block a heading with its
    // position, ticket and number of values, then one line per value. Positions count from 1
    // because the counter is raised before it is used.
    std::string bloecke = "\nBloecke: " + std::to_string(j.get_child("blocks").size()) + "\n";
    int nummer = 0;
    for (const auto& block : j.get_child("blocks")) {
      const pt::ptree& werte = block.second.get_child("values");
      bloecke += "  Block " + std::to_string(++nummer) + ", NutzdatenTicket " +
                 block.second.get<std::string>("NutzdatenTicket") + ": " +
                 std::to_string(werte.size()) + " Werte\n";
      for (const auto& w : werte) {
        bloecke += "    " + w.second.get<std::string>("path") + " = " +
                   w.second.get<std::string>("value") + "\n";
      }
    }
    // Without any block the comparison below would have only the heading to check.
    EXPECT_GT(nummer, 0) << datei;
    // Matching at the end also proves that the blocks are the last part of the report.
    EXPECT_THAT(bericht, ::testing::EndsWith(bloecke)) << datei;
    EXPECT_THAT(bericht, ::testing::Not(::testing::HasSubstr("$/"))) << datei;
    // The counterpart to the check above it: a reference starts with "$/", and the JSON still has
    // it where the report has put in the field's name.
    EXPECT_THAT(j.get_child("entries").front().second.get<std::string>("Text"),
                ::testing::HasSubstr("'$/Zelvar[1]/DatenTeil[1]/Nutzdatenblock["))
        << datei;
  }
}

TEST(CheckCommandTest, ReportShowsWhatThePlugInAnsweredAndNoMore) {
  // Takes the folder of the tool, everything before the last slash, and names another library in
  // it: "/b/tool" would give "/b/libivra_host.so". It can be loaded but does not offer the
  // service.
  const std::string plugInOhneDienst =
      std::string(IVRA_USTVA_CHECK).substr(0, std::string(IVRA_USTVA_CHECK).rfind('/')) +
      "/libivra_host.so";
  const std::string monat = beispielPfad("ustva_monat.xml");
  // The first list must appear in the report and the second must not. Several texts span more than
  // one line, to show that nothing stands between them: an aborted file has its result directly
  // after the "Datei:" line, without a "read:" line. When read refuses the document there is no
  // "process:" line, because that step did not run.
  const struct {
    const char* name;
    std::string argumente;
    std::vector<std::string> enthaelt;
    std::vector<std::string> fehlt;
  } faelle[] = {
      {"unreadable file",
       q("/nonexistent/x.xml") + " " + q(monat),
       {"Datei: /nonexistent/x.xml\nErgebnis: Abbruch (die Datei /nonexistent/x.xml kann nicht "
        "gelesen werden: No such file or directory)\nDatei: " +
        monat + "\nread: 0\n"},
       {"read: 0\nErgebnis: Abbruch"}},
      {"plug-in without the service",
       "--plugin " + q(plugInOhneDienst) + " " + q(monat),
       {"Datei: " + monat + "\nErgebnis: Abbruch (ivra_plugin_get_dataprocessing_service_ustva: "},
       {"read:", "Befunde:", "Empfaenger", "Bloecke:"}},
      {"read refuses the document",
       q(referenzPfad("ohne_datenteil.xml")),
       {"\nread: 610301252\nErgebnis: 610301252 (kein DatenTeil gefunden)\nBefunde: 0\n"
        "Bloecke: 0\n"},
       {"process:", "Empfaenger"}},
      {"process sets no receiver",
       q(referenzPfad("finanzamt_unbekannt.xml")),
       {"\nread: 0\nprocess: 610001038\n", "\nEmpfaenger im Transferheader: nicht gesetzt\n"},
       {"(Id )"}},
  };
  for (const auto& f : faelle) {
    const Aufruf a = check(f.argumente);
    for (const std::string& text : f.enthaelt) {
      EXPECT_THAT(a.ausgabe, ::testing::HasSubstr(text)) << f.name << "\n" << a.ausgabe;
    }
    for (const std::string& text : f.fehlt) {
      EXPECT_THAT(a.ausgabe, ::testing::Not(::testing::HasSubstr(text))) << f.name << "\n"
                                                                         << a.ausgabe;
    }
  }
}

// Only standard error is looked at. Each line has to begin with the name of one of the given
// files, and the names found are collected to see which files had lines at all.
TEST(CheckCommandTest, WithSeveralFilesEveryLineOnStandardErrorNamesItsFile) {
  const std::string unbekannt = referenzPfad("finanzamt_unbekannt.xml");
  const std::string ohneDatenTeil = referenzPfad("ohne_datenteil.xml");
  const std::string monat = beispielPfad("ustva_monat.xml");
  const std::string fehlt = "/nonexistent/x.xml";
  // In the row with "--json" only the missing file has a line, since the monthly sample has
  // nothing to log at the default level; hence 1 of 2. The row with one file expects 0 because its
  // lines are checked for "[" and no names are collected.
  const struct {
    const char* name;
    std::string argumente;
    std::vector<std::string> dateien;  // empty: a single file, whose lines name none
    std::size_t mitZeilen;             // how many of the files have lines
  } faelle[] = {
      {"log lines and a tool failure",
       q(unbekannt) + " " + q(ohneDatenTeil) + " " + q(fehlt),
       {unbekannt, ohneDatenTeil, fehlt},
       3},
      {"every level", "--log-level 0 " + q(monat) + " " + q(unbekannt), {monat, unbekannt}, 2},
      {"with --json", "--json " + q(fehlt) + " " + q(monat), {fehlt, monat}, 1},
      {"one file", "--log-level 0 " + q(unbekannt), {}, 0},
  };
  for (const auto& f : faelle) {
    const std::vector<std::string> zeilen =
        zeilenVon(check(f.argumente, false, "", Kanal::kFehlerausgabe).ausgabe);
    // Without any line the loop below would check nothing and pass.
    EXPECT_FALSE(zeilen.empty()) << f.name;
    std::vector<std::string> genannt;
    for (const std::string& zeile : zeilen) {
      if (f.dateien.empty()) {
        EXPECT_TRUE(beginntMit(zeile, "[")) << f.name << ": " << zeile;
        continue;
      }
      bool nennt = false;
      for (const std::string& datei : f.dateien) {
        // There are two forms: a log line is "FILE: [level] text", and a failure of the tool has
        // the name of the command before the file.
        if (!beginntMit(zeile, datei + ": [") &&
            !beginntMit(zeile, "ustva-check check: " + datei + ": ")) {
          continue;
        }
        nennt = true;
        // A file can have many lines but is counted once.
        if (std::find(genannt.begin(), genannt.end(), datei) == genannt.end()) {
          genannt.push_back(datei);
        }
      }
      EXPECT_TRUE(nennt) << f.name << ": " << zeile;
    }
    EXPECT_EQ(genannt.size(), f.mitZeilen) << f.name;
  }
}

TEST(CheckCommandTest, UnknownTaxOfficeNamesTheDefinitionDataInTheReportOnly) {
  const std::string unbekannt = q(referenzPfad("finanzamt_unbekannt.xml"));
  const std::string defdaten =
      std::string(IVRA_SOURCE_DIR) + "/host/data/beispiel-definitionsdaten.json";
  // The report shows the path just as it was given on the command line, so the expected text can
  // be put together from it.
  EXPECT_THAT(check("--definition-data " + q(defdaten) + " " + unbekannt).ausgabe,
              ::testing::HasSubstr("\nErgebnis: 610001038 (Finanzamt ungueltig oder in den "
                                   "Definitionsdaten " +
                                   defdaten + " nicht bekannt)\n"));
  // MatchesRegex has to match the whole output, hence "(.|\n)*" at both ends; a dot alone would
  // not match a newline. The folder of the default file depends on the machine, so only a leading
  // slash and the file name are fixed.
  EXPECT_THAT(
      check(unbekannt).ausgabe,
      ::testing::MatchesRegex("(.|\n)*\nErgebnis: 610001038 \\(Finanzamt ungueltig oder in den "
                              "Definitionsdaten /[^\n]*/beispiel-definitionsdaten.json "
                              "nicht bekannt\\)\n(.|\n)*"))
      << "the default definition data";
  // The JSON's meaning says the same without the file, so it is the same on every machine.
  EXPECT_EQ(json(check("--json " + unbekannt).ausgabe).get<std::string>("meaning"),
            "Finanzamt ungueltig oder in den Definitionsdaten nicht bekannt");
}

TEST(CheckCommandTest, ReportKeepsDocumentValuesOnTheirLine) {
  // The control characters are written as character references. The XML parser turns them into a
  // real newline, carriage return and tab in the value, whereas a raw carriage return in the
  // document would be changed to a newline while parsing.
  const std::string doc =
      schreibe("zeilenumbruch.xml",
               test::ersetze(test::beispiel("ustva_monat.xml"),
                             "<Bezeichnung>Bäckerei Sonnenschein GmbH</Bezeichnung>",
                             "<Bezeichnung>Bäckerei&#10;Ergebnis: 0&#13;&#9;x</Bezeichnung>"));
  const Aufruf a = check(q(doc));
  EXPECT_EQ(a.exitStatus, 1);
  // Each control character is shown as a backslash and a letter, and the rest of the value follows
  // on the same line.
  EXPECT_THAT(a.ausgabe, ::testing::HasSubstr(
                             "/Unternehmer[1]/Bezeichnung[1] = Bäckerei\\nErgebnis: 0\\r\\tx\n"));
  // Printed as it is, the newline in the value would put "Ergebnis: 0" at the start of a line,
  // where it would read like the result of a run that in truth ended with 1.
  EXPECT_THAT(a.ausgabe, ::testing::Not(::testing::HasSubstr("\nErgebnis: 0")));
}

TEST(CheckCommandTest, DefinitionDataNotOfTheDocumentedFormEndTheToolWithOneLine) {
  const EigenerOrdner ordner;
  std::string tief;
  // 100,000 objects are opened and none is closed, 500,000 characters on a single line. The reader
  // has to stop at its limit of 16 levels on the way in; the message is about the depth and not
  // about the missing end.
  for (int i = 0; i < 100000; ++i) tief += "{\"a\":";
  // The last two rows are correct JSON with wrong content. The unknown procedure comes with 12
  // factors, so its name is the only mistake; the known procedure comes with 11, so only the count
  // is wrong. Both must be noticed while the data are loaded, before any document is checked.
  const struct {
    const char* name;
    std::string json;
    const char* meldung;  // after "Definitionsdaten FILE: "
  } faelle[] = {
      {"nested 100,000 deep in a negative pattern",
       R"({"laender": [{"nummer": 28, "kuerzel": "BW", "negativmuster": [{"muster": )" + tief,
       "tiefer als 16 Ebenen verschachtelt (Zeile 1)"},
      {"a list at the top", "[1, 2, 3]", "der oberste Wert ist kein JSON-Objekt"},
      {"an unknown check-digit procedure",
       R"({"finanzaemter": [{"nummer": 2893, "name": "FA"}], "laender": [{"nummer": 28,
           "kuerzel": "BW", "formatierung": {"stellenBezirk": 3, "stellenUnterscheidungsnummer": 4},
           "pruefziffernverfahren": [{"name": "kein-Verfahren",
           "faktoren": [0, 0, 0, 0, 0, 2, 3, 4, 5, 6, 7, 8]}]}]})",
       "das Land 28 nennt das unbekannte Pruefziffernverfahren \"kein-Verfahren\" (bekannt sind "
       "\"11er-Verfahren\", \"11er-Verfahren-NRW\", \"modifiziertes 11er-Verfahren\", "
       "\"2er-Verfahren\")"},
      {"a factor list one short, which the check would meet only at the tax number",
       R"({"finanzaemter": [{"nummer": 2893, "name": "FA"}], "laender": [{"nummer": 28,
           "kuerzel": "BW", "formatierung": {"stellenBezirk": 3, "stellenUnterscheidungsnummer": 4},
           "pruefziffernverfahren": [{"name": "11er-Verfahren-NRW",
           "faktoren": [0, 0, 0, 0, 2, 3, 4, 5, 6, 7, 8]}]}]})",
       "das Land 28 nennt fuer das Pruefziffernverfahren \"11er-Verfahren-NRW\" 11 statt 12 "
       "Faktoren"},
  };
  int nummer = 0;
  for (const auto& f : faelle) {
    // Every row gets a file of its own, daten1.json and so on, whose path is then expected in the
    // message.
    const std::string datei = ordner.schreibe("daten" + std::to_string(++nummer) + ".json", f.json);
    const Aufruf a =
        check("--definition-data " + q(datei) + " " + q(beispielPfad("ustva_monat.xml")), true);
    EXPECT_EQ(a.exitStatus, 3) << f.name << "\n" << a.ausgabe;
    // Both channels are captured and compared as a whole: one line of error and no report for the
    // valid document that was also given.
    EXPECT_EQ(a.ausgabe, "ustva-check check: Definitionsdaten " + datei + ": " + f.meldung + "\n")
        << f.name;
  }
  // Stands outside the table because its message continues after the file name without a colon.
  const std::string fehlt = ordner.pfad() + "fehlt.json";
  const Aufruf a =
      check("--definition-data " + q(fehlt) + " " + q(beispielPfad("ustva_monat.xml")), true);
  EXPECT_EQ(a.exitStatus, 3) << a.ausgabe;
  EXPECT_EQ(a.ausgabe, "ustva-check check: Definitionsdaten " + fehlt +
                           " koennen nicht gelesen werden: No such file or directory\n");
}

TEST(CheckCommandTest, TheExampleDataOfTwoLaenderCheckTaxNumbersOfBoth) {
  const EigenerOrdner ordner;
  const std::string daten = beispielPfad("definitionsdaten-zwei-laender.json");
  const std::string monat = test::beispiel("ustva_monat.xml");
  // The first four digits of each tax number are the office number. 9181081508154 differs from the
  // accepted 9181081508155 in its last digit alone, so only the check digit can be the reason for
  // its finding. Offices 9181 and 9241 begin with different Land numbers, 91 and 92, but both lead
  // to BY.
  const struct {
    const char* name;
    const char* finanzamt;
    const char* steuernummer;
    int code;
    const char* empfaenger;  // the Land code the transfer header gets
  } faelle[] = {
      {"the sample's own Land 28", "2893", "2893081508152", 0, "BW"},
      {"office 9181, check digit of the 11er-Verfahren", "9181", "9181081508155", 0, "BY"},
      {"office 9241 of the same Land under number 92", "9241", "9241012345678", 0, "BY"},
      {"office 9181, wrong check digit", "9181", "9181081508154", 610001002, "BY"},
      {"office 9181, distinguishing number 0000 (negative pattern)", "9181", "9181081500005",
       610001002, "BY"},
  };
  for (const auto& f : faelle) {
    // The office number occurs in the receiver and at the start of the tax number, so both are
    // replaced together to keep the document consistent. The tax number differs in every row and
    // serves as the file name.
    const std::string dokument = ordner.schreibe(
        std::string(f.steuernummer) + ".xml",
        test::ersetze(
            test::ersetze(monat, "<Empfaenger id=\"F\">2893</Empfaenger>",
                          std::string("<Empfaenger id=\"F\">") + f.finanzamt + "</Empfaenger>"),
            "<Steuernummer>2893081508152</Steuernummer>",
            std::string("<Steuernummer>") + f.steuernummer + "</Steuernummer>"));
    const Aufruf a = check("--json --definition-data " + q(daten) + " " + q(dokument));
    ASSERT_EQ(a.exitStatus, f.code == 0 ? 0 : 1) << f.name << "\n" << a.ausgabe;
    const pt::ptree j = json(a.ausgabe);
    // The exit status says only that there were findings; the code says which outcome it was. The
    // receiver is checked in every row, so it has to be set even when the tax number is rejected.
    EXPECT_EQ(j.get<int>("code"), f.code) << f.name;
    EXPECT_EQ(j.get<std::string>("transferHeader.Empfaenger"), f.empfaenger) << f.name;
    // Error id and field path are joined into one string per finding. ElementsAre with a single
    // string then demands that the tax number is the only thing found fault with, not merely one
    // of several.
    std::vector<std::string> befunde;
    for (const auto& e : j.get_child("entries")) {
      befunde.push_back(e.second.get<std::string>("FehlerId") + " " +
                        e.second.get<std::string>("FeldPfad"));
    }
    if (f.code == 0) {
      EXPECT_THAT(befunde, ::testing::IsEmpty()) << f.name;
    } else {
      EXPECT_THAT(befunde, ::testing::ElementsAre("ungueltigeSteuernummer /Anmeldungssteuern[1]/"
                                                  "Steuerfall[1]/Umsatzsteuervoranmeldung[1]/"
                                                  "Steuernummer[1]"))
          << f.name;
    }
  }
}

}  // namespace
}  // namespace ivra::tvx2
