#include "comp/ivratvx2/print/fixations/base_fixation2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "comp/ivratvx2/plugin_run_testutil.h"
#include "comp/ivratvx2/print/druck_lauf_testutil.h"

namespace ivra::print2::businesslogic {
namespace {

using plugin2::host::LogLine;
using plugin2::host::StandInHost;
using plugin2::host::StandInTransferDaten;
using tvx2::test::beispiel;
using tvx2::test::DruckKontext;
using tvx2::test::FixationsLauf;
using tvx2::test::GelesenerDruck;
using tvx2::test::kNichtGesetzt;

// The marker is put in first and survives when the map holds no such variable, so an expectation
// can tell a missing variable from an empty one.
std::string wert(const SimplyTypedMap& map, const std::string& name) {
  std::string w = kNichtGesetzt;
  map.getStringVariable(name, w);
  return w;
}

// The same reading for the engine's store, needed because the signed flag and the operating mode
// go there and not into the export map.
std::string wert(const FormatStateVariables& store, const std::string& name) {
  std::string w = kNichtGesetzt;
  store.getStringVariable(name, w);
  return w;
}

// Level and text must both match a complete log line; a part of the text or the right text at
// another level does not count.
bool hat(StandInHost& host, int level, const std::string& text) {
  const std::vector<LogLine> zeilen = host.logger().lines();
  return std::find(zeilen.begin(), zeilen.end(), LogLine{level, text}) != zeilen.end();
}

// Transfer data with the header values that the run and header exports read. The default time has
// all fourteen digits; a test passes a shorter or an empty text to see the other paths.
StandInTransferDaten kopf(const std::string& testmerker, bool signiert,
                          const std::string& zeitpunkt = "20180611093015") {
  StandInTransferDaten daten;
  daten.header().werte().testmerker = testmerker;
  daten.header().werte().signiert = signiert;
  daten.header().werte().versandart = "send";
  daten.header().werte().uebermittlungszeitpunkt = zeitpunkt;
  return daten;
}

// The base export of one run over the monthly sample.
struct Basislauf {
  // The run takes the read print as its argument, so the print has to be declared first: members
  // are initialised in the order of their declaration, not in that of this list.
  Basislauf(StandInTransferDaten daten, int druckmodus, const std::string& betriebsmodus)
      : druck(beispiel("ustva_monat.xml"), std::move(daten)),
        lauf(druck, druckmodus, betriebsmodus) {}
  void execute() {
    // A new object is made for each call, as a form's class does it. All state lives in the run,
    // so values that a test puts into the stores between construction and this call are seen by
    // execute.
    BaseFixation2().execute(&lauf.kontext.state, {}, &lauf.konfiguration, &lauf.exportMap);
  }
  GelesenerDruck druck;
  FixationsLauf lauf;
};

// The flag follows the text of the marker, not its numeric value.
TEST(BaseFixation2, TestFlagFromTheTestmerker) {
  // Nothing, "0" and nine zeros are no test case, but eight zeros are one, although the number is
  // zero in each. A numeric comparison would break that line of the table.
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"", "nein"},       {"0", "nein"}, {"000000000", "nein"},
      {"00000000", "ja"}, {"1", "ja"},   {"700000004", "ja"}};
  for (const auto& [testmerker, testfall] : faelle) {
    Basislauf b(kopf(testmerker, false), kPrintModeLive, "2");
    b.execute();
    EXPECT_EQ(wert(b.lauf.exportMap, "export.steuerfall.istTestfall"), testfall) << testmerker;
    // The marker itself is exported unchanged as well, even when it is empty.
    EXPECT_EQ(wert(b.lauf.exportMap, "datensatz.testmerker"), testmerker);
  }
}

// Covers the two known modes, an unknown number, a text that is no number, a mode that is not
// given, and one that the store already holds.
TEST(BaseFixation2, OperatingModeFromTheGlobalStore) {
  struct Fall {
    const char* betriebsmodus;  // "ohne": not given
    const char* modus;
    int level;
    const char* zeile;
  };
  // A text such as "abc" is reported as mode 0, while 3 is reported with its own number. Both give
  // "unbekannt" at level 4, whereas a mode that is not given falls back to the client with a level
  // 3 line only.
  const std::vector<Fall> faelle = {
      {"1", "server", 0, nullptr},
      {"2", "client", 0, nullptr},
      {"3", "unbekannt", 4, "Unbekannter Betriebsmodus von ivraprint: 3"},
      {"abc", "unbekannt", 4, "Unbekannter Betriebsmodus von ivraprint: 0"},
      {"ohne", "client", 3,
       "Betriebsmodus per Variable ivra.betriebsmodus NICHT angegeben - Annahme: Client - "
       "Betrieb"},
  };
  for (const Fall& f : faelle) {
    Basislauf b(kopf("", false), kPrintModeLive, f.betriebsmodus);
    b.execute();
    EXPECT_EQ(wert(b.lauf.kontext.global(), "export.ivraprint.betriebsmodus"), f.modus)
        << f.betriebsmodus;
    if (f.zeile != nullptr) {
      EXPECT_TRUE(hat(b.druck.host(), f.level, f.zeile)) << f.betriebsmodus;
    }
  }
  // A mode already in the store stays, without a message.
  Basislauf b(kopf("", false), kPrintModeLive, "1");
  // The value goes in after the run is built and before execute. The log is emptied too, so that
  // the check for the absent line looks only at what execute wrote.
  b.lauf.kontext.global().setStringVariable("export.ivraprint.betriebsmodus", "vorgegeben");
  b.druck.host().logger().clear();
  b.execute();
  EXPECT_EQ(wert(b.lauf.kontext.global(), "export.ivraprint.betriebsmodus"), "vorgegeben");
  // The run was given mode 1, so this line would appear if execute had worked out the mode again
  // instead of keeping the stored one.
  EXPECT_FALSE(hat(b.druck.host(), 1, "IVrAPrint Betriebsmodus: server"));
}

// Without a stored flag the header's value decides; with one, the stored value is kept.
TEST(BaseFixation2, SignedFlagIsSetOnlyWhenAbsent) {
  for (const bool signiert : {true, false}) {
    Basislauf b(kopf("", signiert), kPrintModeLive, "2");
    b.execute();
    EXPECT_EQ(wert(b.lauf.kontext.global(), "export.steuerfall.istSigniert"),
              signiert ? "ja" : "nein");
    EXPECT_TRUE(hat(b.druck.host(), 1,
                    signiert ? "Ausdruck gilt als signiert" : "Ausdruck gilt als nicht signiert"));
  }
  // Header and store disagree on purpose: the data says signed, the store says "nein". Only if the
  // store wins does the flag remain "nein".
  Basislauf b(kopf("", true), kPrintModeLive, "2");
  b.lauf.kontext.global().setStringVariable("export.steuerfall.istSigniert", "nein");
  b.execute();
  EXPECT_EQ(wert(b.lauf.kontext.global(), "export.steuerfall.istSigniert"), "nein");
  EXPECT_TRUE(hat(b.druck.host(), 1, "Ausdruck gilt bereits als signiert: nein"));
}

// Checks the name of each print mode, the hint printed with it and, for modes without a valid
// name, the log line.
TEST(BaseFixation2, PrintModeAndItsHint) {
  // A marker for "no print mode in the store". It must differ from the modes in the table, which
  // is why -1 would not do: that is a case of its own.
  constexpr int kOhne = -99;
  struct Fall {
    int modus;
    const char* name;
    const char* hinweis;
    const char* zeile;
  };
  // A missing mode and mode 0 give the same result, as a store without a mode is read as 0.
  // Numbers outside the range, such as 4 and -1, are invalid rather than unknown. The hint of LIVE
  // is one blank, not an empty text.
  const std::vector<Fall> faelle = {
      {kOhne, "UNKNOWN", "Unbekannter Druckmodus", "Unbekannter Druckmodus"},
      {0, "UNKNOWN", "Unbekannter Druckmodus", "Unbekannter Druckmodus"},
      {1, "PREVIEW", "*** Vorschau ***", nullptr},
      {2, "LIVE", " ", nullptr},
      {3, "DEBUG", "*** Debugversion ***", nullptr},
      {4, "UNGUELTIG", "Ungueltiger Druckmodus", "Ungueltiger Druckmodus"},
      {-1, "UNGUELTIG", "Ungueltiger Druckmodus", "Ungueltiger Druckmodus"},
  };
  for (const Fall& f : faelle) {
    Basislauf b(kopf("", false), f.modus, "2");
    // The run has put the marker into the store as if it were a mode, so the variable has to be
    // taken out again before execute to get the case of a missing one.
    if (f.modus == kOhne) {
      b.lauf.kontext.global().getOwnVariables().removeVariable(getIVRAPRINT2_CONTEXT_PRINT_MODE());
    }
    b.execute();
    EXPECT_EQ(wert(b.lauf.exportMap, "export.druckmodus"), f.name) << f.modus;
    EXPECT_EQ(wert(b.lauf.exportMap, "export.druckmodus.hinweis"), f.hinweis) << f.modus;
    if (f.zeile != nullptr) {
      EXPECT_TRUE(hat(b.druck.host(), 4, f.zeile)) << f.modus;
    }
  }
}

// Starts with the two text helpers on their own and then checks, over two runs, the header
// variables that are built from them or copied from the transfer data.
TEST(BaseFixation2, VersionLineTransmissionTimeHashcodeAndFooter) {
  BaseFixation2 basis;
  // In "42, 3, 2, 0" the part behind the last comma falls away and the rest becomes "42.3.2".
  // Without a comma the whole text is kept and only its blanks go, so "1 2 3" gives "123".
  const std::vector<std::pair<std::string, std::string>> texte = {
      {"42, 3, 2, 0", "42.3.2"}, {"1 2 3", "123"}, {"", ""}, {"7,", "7"}};
  for (const auto& [ein, aus] : texte) EXPECT_EQ(basis.convertText(ein), aus) << ein;
  // The prefix is removed only at the start and only in lower case; a text that consists of
  // nothing else becomes empty.
  const std::vector<std::pair<std::string, std::string>> namen = {
      {"checkUStVA", "UStVA"}, {"check", ""}, {"UStVAcheck", "UStVAcheck"}, {"Check", "Check"}};
  for (const auto& [ein, aus] : namen) EXPECT_EQ(basis.stripCheckPrefix(ein), aus) << ein;

  {
    // The time has ten digits and ends with the hour. Minutes and seconds are filled with zeros,
    // which gives "09:00:00" instead of no time at all.
    Basislauf b(kopf("", false, "2018061109"), kPrintModeLive, "2");
    // Both plug-in values pass through the helpers tested above before they reach the version
    // line: "checkUStVA" loses its prefix and "42, 3, 2, 0" its last part.
    b.lauf.kontext.global().setStringVariable("ivra.print.PluginName", "checkUStVA");
    b.lauf.kontext.global().setStringVariable("ivra.print.PluginVersion", "42, 3, 2, 0");
    b.execute();
    EXPECT_EQ(wert(b.lauf.exportMap, "export.meta.programmversion"),
              "gedruckt mit IVrA-Print 1.0.0/UStVA 42.3.2");
    EXPECT_EQ(wert(b.lauf.exportMap, "export.meta.datenuebermittlung.datum"), "11.06.2018");
    EXPECT_EQ(wert(b.lauf.exportMap, "export.meta.datenuebermittlung.zeit"), "09:00:00");
    // Empty hash code and footer set nothing.
    EXPECT_EQ(wert(b.lauf.exportMap, "export.hashcode"), kNichtGesetzt);
    EXPECT_EQ(wert(b.lauf.exportMap, "export.meta.fusstext"), kNichtGesetzt);
  }
  StandInTransferDaten daten = kopf("", false, "");
  daten.werte().fusstext = "Fusszeile";
  daten.header().werte().hashcode = "H1";
  Basislauf b(std::move(daten), kPrintModeLive, "2");
  // Without print version, plug-in name and plug-in version the fixed parts of the line remain,
  // including the slash and the blank behind it.
  b.lauf.kontext.global().getOwnVariables().removeVariable("ivra.print.ivraPrintVersion");
  b.execute();
  EXPECT_EQ(wert(b.lauf.exportMap, "export.meta.programmversion"), "gedruckt mit IVrA-Print / ");
  EXPECT_EQ(wert(b.lauf.exportMap, "export.meta.fusstext"), "Fusszeile");
  EXPECT_EQ(wert(b.lauf.exportMap, "export.hashcode"), "H1");
  // An empty time sets no date and leaves a level 1 line; it is not treated as an error.
  EXPECT_EQ(wert(b.lauf.exportMap, "export.meta.datenuebermittlung.datum"), kNichtGesetzt);
  EXPECT_TRUE(hat(b.druck.host(), 1, "Uebermittlungszeitpunkt nicht gesetzt!"));
}

// Each failed precondition must end in an exception that is caught by reference to the type
// thrown, and its line and source name are part of what is checked.
TEST(BaseFixation2, PreconditionsOfExecuteAreExceptions) {
  StandInHost host;
  plugin2::host::ScopedCurrentHost current(host);
  SimplyTypedMap konfiguration;
  SimplyTypedMap exportMap;
  // The flag decides whether the context has a data-set service. Neither context has print data,
  // so the first one also shows that the service is checked before the print data: it must report
  // the service's line, not the other.
  DruckKontext ohneService(nullptr, false);
  DruckKontext ohneDaten(nullptr, true);
  struct Fall {
    FormatState* state;
    int zeile;
  };
  for (const Fall& f : {Fall{&ohneService.state, 99}, Fall{&ohneDaten.state, 104}}) {
    try {
      BaseFixation2().execute(f.state, {}, &konfiguration, &exportMap);
      // Reached only when execute returns normally, which would mean that the precondition was not
      // enforced.
      ADD_FAILURE() << f.zeile;
    } catch (const PrintException& e) {
      EXPECT_EQ(e.getLine(), f.zeile);
      EXPECT_EQ(e.getSourceFile(), "comp/ivratvx2/print/fixations/BaseFixation2");
    }
  }
  // Called directly, because execute with missing print data has already stopped at an earlier
  // check.
  try {
    BaseFixation2().checkSteuerfall(nullptr);
    ADD_FAILURE();
  } catch (const PrintException& e) {
    EXPECT_EQ(e.getMessage(), "Kein Steuerfall übergeben! - Abbruch.");
    EXPECT_EQ(e.getLine(), 653);
  }
  EXPECT_TRUE(hat(host, 4, "Kein Steuerfall übergeben!"));
  // The map was shared by both failed runs, so its being empty shows that the preconditions are
  // checked before the first export.
  EXPECT_EQ(exportMap.size(), 0u);
}

// Follows a code through all three outcomes: resolved to a word, read as a number without a word,
// and not readable as a number.
TEST(BaseFixation2, PeriodWordsByCode) {
  StandInHost host;
  plugin2::host::ScopedCurrentHost current(host);
  struct Fall {
    const char* code;
    const char* text;
    int level;  // of the line about the code; 0: none
  };
  // "01" and "+3" are in the table because they are read as numbers, not compared as text. 13 and
  // 0 lie just outside the months, and 12, 41 and 44 are the edges of the valid ranges.
  const std::vector<Fall> faelle = {
      {"", "Kalenderjahr 2018", 0},
      {"19", "Kalenderjahr 2018", 0},
      {"01", "Januar 2018", 0},
      {"+3", "März 2018", 0},
      {"12", "Dezember 2018", 0},
      {"41", "1. Kalendervierteljahr 2018", 0},
      {"44", "4. Kalendervierteljahr 2018", 0},
      {"13", " 2018", 4},
      {"0", " 2018", 4},
      // A code that is no number prints as it stands instead of failing the block.
      {"4a", "4a 2018", 3},
  };
  for (const Fall& f : faelle) {
    // The host is shared by all cases, so its log is emptied each time; otherwise the count of
    // lines below would include those of earlier codes.
    host.logger().clear();
    SimplyTypedMap exportMap;
    EXPECT_TRUE(BaseFixation2().exportPeriod(&exportMap, "zeitraum", "2018", f.code));
    EXPECT_EQ(wert(exportMap, "zeitraum"), f.text) << f.code;
    const std::vector<LogLine> zeilen = host.logger().lines();
    // The count is exact: a resolved code must stay silent, and a code that gives trouble must be
    // reported once and not twice.
    EXPECT_EQ(zeilen.size(), f.level == 0 ? 0u : 1u) << f.code;
    if (!zeilen.empty()) {
      EXPECT_EQ(zeilen[0].first, f.level) << f.code;
    }
  }
}

// Checks how the document type and the two flags choose the text. The letters passed are names of
// configuration variables; the operation fetches the texts behind them.
TEST(BaseFixation2, BlockDescriptionByDocumentType) {
  SimplyTypedMap konfiguration;
  // Three parts, two of them closed by a full stop, so that the split can be seen: two sentences
  // go to the first two variables and what is left goes to the third.
  konfiguration.setStringVariable("A", "Erster Satz. Zweiter Satz. Rest");
  konfiguration.setStringVariable("B", "Variante B");
  konfiguration.setStringVariable("C", "Text C");
  konfiguration.setStringVariable("D", "Text D");
  konfiguration.setStringVariable("E", "Linie E");
  BaseFixation2 basis;
  {
    SimplyTypedMap exportMap;
    exportMap.setStringVariable("export.dokument.typ", "FZD");
    basis.exportBlockDescription(true, true, "A", "B", "C", "D", "E", &konfiguration, &exportMap);
    EXPECT_EQ(wert(exportMap, "export.block103031.beschreibung.1"), "Erster Satz.");
    EXPECT_EQ(wert(exportMap, "export.block103031.beschreibung.2"), "Zweiter Satz.");
    EXPECT_EQ(wert(exportMap, "export.block103031.beschreibung.3"), "Rest");
    // When the text is split, the undivided variable is not left unset but gets a dash.
    EXPECT_EQ(wert(exportMap, "export.block103031.beschreibung"), "-");
  }
  {
    SimplyTypedMap exportMap;
    // The same flags with another document type: the text stays in one piece and the numbered
    // variables are not set, so the flag alone does not cause the split.
    exportMap.setStringVariable("export.dokument.typ", "KE");
    basis.exportBlockDescription(true, true, "A", "B", "C", "D", "E", &konfiguration, &exportMap);
    EXPECT_EQ(wert(exportMap, "export.block103031.beschreibung"),
              "Erster Satz. Zweiter Satz. Rest");
    EXPECT_EQ(wert(exportMap, "export.block103031.beschreibung.1"), kNichtGesetzt);
  }
  SimplyTypedMap exportMap;
  // No document type is set here. With both flags off the fourth name supplies the description,
  // and the fifth supplies the signature line.
  basis.exportBlockDescription(false, false, "A", "B", "C", "D", "E", &konfiguration, &exportMap);
  EXPECT_EQ(wert(exportMap, "export.block103031.beschreibung"), "Text D");
  EXPECT_EQ(wert(exportMap, "export.block1030.unterschriftlinie"), "Linie E");
  SimplyTypedMap dateiname;
  StandInTransferDaten daten;
  // Year and tax number are empty, so only the Datenart of the transfer data and the ending
  // remain: "UStVA.pdf".
  basis.exportOutputFileName(&daten, "", "", &dateiname);
  EXPECT_EQ(wert(dateiname, "ivraprint.output.filename"), "UStVA.pdf");
}

// A format state whose data-set service answers the given fields (no print data).
struct Felder {
  // Each entry of the map becomes one field of the service, with the path as its identifier. Paths
  // that are not in the map do not exist for the code under test, which is how the cases express a
  // missing field.
  explicit Felder(const std::map<std::string, std::string>& werte) : kontext(nullptr) {
    current.reset(new plugin2::host::ScopedCurrentHost(host));
    for (const auto& [pfad, w] : werte) {
      DataFieldInfo info;
      info.kennung = pfad;
      info.wert = w;
      kontext.service->addDataField(makeDataItemDataField(info));
    }
    konfiguration.setStringVariable("absender.prefix.telefonnr", "Tel. ");
    konfiguration.setStringVariable("absender.prefix.email", "Mail ");
  }
  StandInHost host;
  // Declared after the host and so destroyed before it, which keeps the host alive as long as it
  // is registered as the current one.
  std::unique_ptr<plugin2::host::ScopedCurrentHost> current;
  DruckKontext kontext;
  SimplyTypedMap konfiguration;
  SimplyTypedMap exportMap;
};

// Gives each of the sixteen fields a short path of its own. A case then selects the fields it
// wants by naming these paths, and the others count as missing.
SenderFeldPfade pfade() {
  SenderFeldPfade p;
  p.bezeichnung = "/B";
  p.vorname = "/V";
  p.name = "/N";
  p.strasse = "/S";
  p.hausnummer = "/H";
  p.hausnummerZusatz = "/HZ";
  p.plz = "/P";
  p.ort = "/O";
  p.land = "/L";
  p.auslandsPlz = "/AP";
  p.postfach = "/PF";
  p.postfachPlz = "/PFP";
  p.postfachOrt = "/PFO";
  p.grosskundenPlz = "/GK";
  p.telefon = "/T";
  p.email = "/E";
  return p;
}

// Goes through the three ways to a sender block. The table covers exportSender, and the separate
// cases behind it cover the variant with six paths and the one with a base path.
TEST(BaseFixation2, SenderLines) {
  struct Fall {
    const char* zeigt;
    std::map<std::string, std::string> felder;
    bool geschrieben;
    std::map<std::string, std::string> erwartet;  // suffix after "export.absender.2."
  };
  // Each case gives only the fields its rule needs. Where fields compete, both are present: the
  // postcode against the PO box, and the PO box town against the ordinary town for a
  // large-customer postcode.
  const std::vector<Fall> faelle = {
      {"neither designation nor name",
       {{"/S", "Weg"}, {"/P", "12345"}},
       false,
       {{"ueberschrift", kNichtGesetzt}, {"plzort", kNichtGesetzt}}},
      {"designation only keeps its blank",
       {{"/B", "Firma"}},
       true,
       {{"name", "Firma "},
        {"ueberschrift", "Kopf"},
        {"plzort", ""},
        {"strasseMitHausNr", kNichtGesetzt}}},
      {"designation, first name and name",
       {{"/B", "Dr."}, {"/V", "Eva"}, {"/N", "Muster"}, {"/S", "Weg"}, {"/H", "007"}},
       true,
       {{"name", "Dr. Eva Muster"}, {"strasseMitHausNr", "Weg 7"}}},
      {"house number without street",
       {{"/N", "Muster"}, {"/H", "7"}},
       true,
       {{"strasseMitHausNr", " 7"}}},
      {"postcode wins over the PO box",
       {{"/N", "M"}, {"/S", "Weg"}, {"/P", "12345"}, {"/O", "Ort"}, {"/PF", "99"}},
       true,
       {{"strasseMitHausNr", "Weg"}, {"plzort", "12345 Ort"}}},
      {"PO box with its postcode and the town",
       {{"/N", "M"}, {"/PF", "99"}, {"/PFP", "54321"}, {"/O", "Ort"}},
       true,
       {{"strasseMitHausNr", "Postfach 99"}, {"plzort", "54321 Ort"}}},
      {"foreign postcode, town and country",
       {{"/N", "M"}, {"/AP", "A-1010"}, {"/O", "Wien"}, {"/L", "AT"}},
       true,
       {{"plzort", "A-1010 Wien AT"}}},
      {"large-customer postcode with the PO-box town",
       {{"/N", "M"}, {"/GK", "11111"}, {"/O", "Ort"}, {"/PFO", "Postort"}},
       true,
       {{"plzort", "11111 Postort"}}},
      {"telephone and e-mail through the engine with their prefixes",
       {{"/N", "M"}, {"/T", "0711"}, {"/E", "a@b.example"}},
       true,
       {{"telefonnr", "Tel. 0711"}, {"email", "Mail a@b.example"}}},
  };
  for (const Fall& f : faelle) {
    Felder s(f.felder);
    EXPECT_EQ(BaseFixation2().exportSender(&s.kontext.state, &s.konfiguration, &s.exportMap, 2,
                                           "Kopf", pfade()),
              f.geschrieben)
        << f.zeigt;
    // A refused block must leave nothing behind, not even the heading, so the whole map is checked
    // and not only the listed variables.
    if (!f.geschrieben) {
      EXPECT_EQ(s.exportMap.size(), 0u) << f.zeigt;
    }
    for (const auto& [teil, w] : f.erwartet) {
      EXPECT_EQ(wert(s.exportMap, "export.absender.2." + teil), w) << f.zeigt << ": " << teil;
    }
  }

  // Only the postcode exists. The variant with six paths still sets heading, name and postcode
  // line, but no telephone variable, since a prefix without a number would be left.
  Felder leer(std::map<std::string, std::string>{{"/P", "12345"}});
  BaseFixation2().exportSenderFromPaths(&leer.kontext.state, &leer.konfiguration, &leer.exportMap,
                                        1, "Kopf", "/N", "/S", "/P", "/O", "/T", "/E");
  EXPECT_EQ(wert(leer.exportMap, "export.absender.1.ueberschrift"), "Kopf");
  EXPECT_EQ(wert(leer.exportMap, "export.absender.1.name"), "");
  EXPECT_EQ(wert(leer.exportMap, "export.absender.1.plzort"), "12345 ");
  EXPECT_EQ(wert(leer.exportMap, "export.absender.1.telefonnr"), kNichtGesetzt);

  // Name part 5 exists, but layout 5 is not among those the function knows. The name line stays
  // empty and the call returns false, with the heading as the only variable written.
  Felder block(std::map<std::string, std::string>{{"/basis/n5", "Name"}});
  SenderNamePaths namen;
  // The records are counted from 1 when read and from 0 when filled, so index 4 here is name part
  // 5.
  namen.eintrag[4] = "/n5";
  EXPECT_FALSE(BaseFixation2().exportSenderBlock(&block.kontext.state, &block.konfiguration,
                                                 &block.exportMap, 3, "Kopf", 5, "/basis", namen,
                                                 {}, {}, {}));
  EXPECT_EQ(wert(block.exportMap, "export.absender.3.ueberschrift"), "Kopf");
  EXPECT_EQ(block.exportMap.size(), 1u);
  SenderAddressPaths inland;
  // Indexes 0, 4 and 5 are the entries 1, 5 and 6 of the domestic address: first street part,
  // postcode and town.
  inland.eintrag[0] = "/str";
  inland.eintrag[4] = "/plz";
  inland.eintrag[5] = "/ort";
  // The blanks around the name are there to show that the finished line is trimmed. Layout 1 takes
  // name part 5 alone, so nothing else can add to it.
  Felder block2(
      {{"/basis/n5", " Name "}, {"/basis/str", "Weg"}, {"/basis/plz", "1"}, {"/basis/ort", "Ort"}});
  EXPECT_TRUE(BaseFixation2().exportSenderBlock(&block2.kontext.state, &block2.konfiguration,
                                                &block2.exportMap, 3, "Kopf", 1, "/basis", namen,
                                                inland, {}, {}));
  EXPECT_EQ(wert(block2.exportMap, "export.absender.3.name"), "Name");
  EXPECT_EQ(wert(block2.exportMap, "export.absender.3.strasseMitHausNr"), "Weg");
  EXPECT_EQ(wert(block2.exportMap, "export.absender.3.plzort"), "1 Ort");
}

// Shows the order of the name parts, the joining word for the second taxpayer, and what happens
// when the first one has no name.
TEST(BaseFixation2, TaxpayerNames) {
  struct Fall {
    const char* zeigt;
    std::map<std::string, std::string> felder;
    const char* optional;
    const char* namen;
  };
  const std::vector<Fall> faelle = {
      {"surname first", {{"/N1", "Muster"}, {"/V1", "Eva"}}, "", "Muster Eva"},
      {"two taxpayers",
       {{"/N1", "Muster"}, {"/V1", "Eva"}, {"/N2", "Muster"}, {"/V2", "Max"}},
       "",
       "Muster Eva und Muster Max"},
      {"only the second first name",
       {{"/N1", "Muster"}, {"/V1", "Eva"}, {"/V2", "Max"}},
       "",
       "Muster Eva und Max"},
      {"only the second taxpayer, optional", {{"/N2", "X"}}, "ja", ""},
      {"only the second taxpayer, not optional", {{"/N2", "X"}}, "nein", kNichtGesetzt},
  };
  for (const Fall& f : faelle) {
    Felder s(f.felder);
    // All four paths are configured in every case, so a name is missing because the field is
    // missing and not because of the configuration.
    s.konfiguration.setStringVariable("feldid.stpfl1.nachname", "/N1");
    s.konfiguration.setStringVariable("feldid.stpfl1.vorname", "/V1");
    s.konfiguration.setStringVariable("feldid.stpfl2.nachname", "/N2");
    s.konfiguration.setStringVariable("feldid.stpfl2.vorname", "/V2");
    s.konfiguration.setStringVariable("stpfl.name.optional", f.optional);
    BaseFixation2().exportTaxpayerNames(s.kontext.service, &s.konfiguration, &s.exportMap);
    EXPECT_EQ(wert(s.exportMap, "export.steuernamen"), f.namen) << f.zeigt;
    // One comparison covers both directions: the message must appear when the variable is unset
    // and must not appear when it was set, be it to an empty text.
    EXPECT_EQ(hat(s.host, 4,
                  "Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >/N1< oder "
                  ">/V1< muss im Nutzdatensatz vorhanden sein."),
              std::string(f.namen) == kNichtGesetzt)
        << f.zeigt;
  }
}

// Checks the fallbacks: the number instead of the office's name, and no variable at all for a tax
// number that cannot be converted.
TEST(BaseFixation2, TaxOfficeAndTaxNumberWhenTheHostCannotHelp) {
  const std::string monat = beispiel("ustva_monat.xml");
  // The sample's recipient is changed from id "F" to id "L". The name lookup is made for "F" only,
  // so the number 28 has to be exported in place of a name.
  GelesenerDruck druck(tvx2::test::ersetze(monat, "<Empfaenger id=\"F\">2893</Empfaenger>",
                                           "<Empfaenger id=\"L\">28</Empfaenger>"));
  FixationsLauf f(druck, kPrintModeLive, "2");
  BaseFixation2 basis;
  basis.exportFinanzamtName(&f.printDaten, &f.exportMap);
  EXPECT_EQ(wert(f.exportMap, "export.meta.finanzamtname"), "28");
  EXPECT_TRUE(hat(druck.host(), 4,
                  "Kann Namen fuer Finanzamt mit Nr=28 nicht ermitteln - vermerke Nummer"));
  // This call has to come before the successful one, as both use the same variable and the check
  // for "unset" would fail afterwards.
  EXPECT_FALSE(basis.convertSteuernummer(&tvx2::test::beispielDefdaten(), "99", &f.konfiguration,
                                         &f.exportMap, "stnr"));
  EXPECT_EQ(wert(f.exportMap, "stnr"), kNichtGesetzt);
  // A configuration without the prefix variable must still work; the display form then stands
  // alone.
  SimplyTypedMap ohnePrefix;
  EXPECT_TRUE(basis.convertSteuernummer(&tvx2::test::beispielDefdaten(), "2893081508152",
                                        &ohnePrefix, &f.exportMap, "stnr"));
  EXPECT_EQ(wert(f.exportMap, "stnr"), "93815/08152");
}

// First the variables that come from a configured list of paths, then those that the debug fields
// name themselves.
TEST(BaseFixation2, FieldVariablesAndDebugVariables) {
  // The field "/B" exists with an empty value and "/C" does not exist at all. The first must give
  // an empty variable, the second none, with a level 3 line in the log.
  Felder s({{"/A", "a"}, {"/B", ""}});
  s.konfiguration.setStringVariable("liste", "/A,/B,/C");
  s.konfiguration.setStringVariable("prefix.feldvariablen", "feld.");
  BaseFixation2 basis;
  basis.exportFieldVariables(&s.kontext.state, &s.konfiguration, &s.exportMap, "liste", false);
  EXPECT_EQ(wert(s.exportMap, "feld./A"), "a");
  EXPECT_EQ(wert(s.exportMap, "feld./B"), "");
  EXPECT_EQ(wert(s.exportMap, "feld./C"), kNichtGesetzt);
  EXPECT_TRUE(hat(s.host, 3,
                  "Feld /C fuer Variable feld./C nicht vorhanden - Variable wird nicht gesetzt"));
  // Without a configured prefix the path itself is the variable's name. The second call names a
  // list that is not configured and must add nothing, so exactly one name remains in the map.
  SimplyTypedMap ohnePrefix;
  ohnePrefix.setStringVariable("liste", "/A");
  SimplyTypedMap nackt;
  basis.exportFieldVariables(&s.kontext.state, &ohnePrefix, &nackt, "liste", true);
  basis.exportFieldVariables(&s.kontext.state, &ohnePrefix, &nackt, "fehlt", false);
  EXPECT_EQ(nackt.getNames(), std::vector<std::string>{"/A"});

  // Debug fields need print data and print mode DEBUG.
  GelesenerDruck druck(beispiel("ustva_monat.xml"));
  struct Fall {
    int modus;
    bool mitEins;
    std::vector<std::string> namen;
  };
  // The first case is the full one. The second lacks field ".1", and as counting starts there,
  // none of the later fields is reached. The third has all fields but the wrong print mode.
  for (const Fall& fall : {Fall{kPrintModeDebug, true, {"dbg.drei", "dbg.eins"}},
                           Fall{kPrintModeDebug, false, {}}, Fall{kPrintModePreview, true, {}}}) {
    FixationsLauf f(druck, fall.modus, "2");
    // Adds a debug field whose value repeats its identifier, so the source of a variable can be
    // recognised. The property "Dbg" holds the name of the variable to set; an empty target leaves
    // the property out.
    auto feld = [&](const std::string& kennung, const std::string& ziel) {
      DataFieldInfo info;
      info.kennung = kennung;
      info.wert = "Wert " + kennung;
      auto item = makeDataItemDataField(info);
      if (!ziel.empty()) {
        static_cast<DataItemSetIVrAData2*>(item->getDataItem().get())
            ->addStringProperty("Dbg", ziel);
      }
      f.kontext.service->addDataField(item);
    };
    if (fall.mitEins) feld("Dbg.1", "dbg.eins");
    // A field without a data item behind it. It must be reported at level 4 and passed over,
    // without ending the run: "Dbg.3" behind it is still exported.
    DataFieldInfo plain;
    plain.kennung = "Dbg.2";
    f.kontext.service->addDataField(BaseIntrusivePtr<DataField>(new DataField(plain)));
    feld("Dbg.3", "dbg.drei");
    // This field exists but names no variable, so it adds nothing to the map.
    feld("Dbg.4", "");
    // Number 5 is left out on purpose. The run ends at the first missing number, so "dbg.sechs"
    // must not turn up among the names.
    feld("Dbg.6", "dbg.sechs");
    SimplyTypedMap exportMap;
    // The print and its host are shared by the three cases, so the lines of the case before are
    // removed first.
    druck.host().logger().clear();
    basis.exportFieldValues(&f.kontext.state, &exportMap, "Dbg");
    // The names come back in alphabetical order, which is why "dbg.drei" is expected before
    // "dbg.eins" although its field has the higher number.
    EXPECT_EQ(exportMap.getNames(), fall.namen) << fall.modus << fall.mitEins;
    if (!fall.namen.empty()) {
      EXPECT_EQ(wert(exportMap, "dbg.drei"), "Wert Dbg.3");
      EXPECT_TRUE(hat(druck.host(), 4,
                      "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann "
                      "nur mit dem neuen Data API benutzt werden!"));
      EXPECT_EQ(druck.host().logger().lines().back().first, 4);
    }
  }
}

}  // namespace
}  // namespace ivra::print2::businesslogic
