/*
 * Runs the print engine from template text to finished PDF and checks the result from outside:
 * return code, files in a temporary directory, log lines, print status and the text extracted from
 * the document. The print classes defined here are registered in a factory under the names the
 * templates use, so the engine creates them and the tests hold no pointer to them. They report
 * through one shared list of entries instead, which the tests compare in order. That list outlives
 * a single test, so the fixture empties it in SetUp and tests that print repeatedly empty it
 * between cases.
 */
#include "host/print/pdf_erstellung.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "host/print/print_engine_testutil.h"
#include "host/print2/components.h"
#include "host/recording_logger.h"
#include "host/stand_in_host.h"

namespace ivra::print2::host {
namespace {

using testing::TestFeld;
using testing::TestPrintDaten;

// What the test print classes saw, in order.
std::vector<std::string>& protokoll() {
  // One list for the whole process, handed out by reference, so entries of different print classes
  // stay in the order of their calls. It has no locking and keeps its content until someone clears
  // it.
  static std::vector<std::string> eintraege;
  return eintraege;
}

// A fixation that exports from its configuration, a global variable and a template data field.
class TestFixierung : public FormatFixationExternalClass {
 public:
  // Each export takes another route into the template: its own configuration, a global variable, a
  // template data field and a print data field. The layout then reads them as ${export.…}. An
  // ASSERT that fails here leaves only this method, so the remaining exports and the "execute"
  // entry are missing while the engine carries on.
  void execute(FormatState* state, std::vector<std::string> argumente,
               SimplyTypedMap* konfiguration, SimplyTypedMap* exportMap) override {
    std::string eingabe;
    konfiguration->getStringVariable("eingabe", eingabe);
    exportMap->setStringVariable("export.eingabe", eingabe);
    BaseIntrusivePtr<FormatStateVariables> global;
    ASSERT_TRUE(getVariables(state, kScopeGlobal, global));
    // The start value differs from the 1 that a preview print is expected to show, so a mode that
    // is never filled in appears in the text as "Modus -1".
    int modus = -1;
    global->getIntVariable(getIVRAPRINT2_CONTEXT_PRINT_MODE(), modus);
    exportMap->setStringVariable("export.modus", std::to_string(modus));
    BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
    ASSERT_TRUE(getDataSetService(state, service));
    ASSERT_NE(service->getPrintDaten(), nullptr);
    BaseIntrusivePtr<DataField> debug;
    if (service->getDataField("IvraPrintDebugVariable.1", debug)) {
      auto item = dynamicPointerCast<DataItemDataField>(debug)->getDataItem();
      std::string variable;
      // The property holds the name of the export, not its value: here it gives "export.debug",
      // which is then set to the field's own value "Debugwert", and ${export.debug} prints that.
      if (item->getProperty("IvraPrintDebugVariable", variable)) {
        exportMap->setStringVariable(variable, debug->getWert());
      }
    }
    exportDataField(state, "/A/Name", exportMap, "export.name", false, "Name: ");
    // The attribute argumente="a,b" is expected as two separate elements, which gives "a;b;"; one
    // unsplit element would give "a,b;".
    std::string alle;
    for (const std::string& a : argumente) alle += a + ";";
    protokoll().push_back("execute " + alle);
  }
  void afterExecute(FormatState*) override { protokoll().push_back("afterExecute"); }
};

// An attendant that fills the field-line variables and records its notifications.
class TestAttendant : public IteratorAttendant {
 public:
  // Records the component's own parameter and its index. "Haupt" is declared second in the
  // template but used first by the renderer, and it is expected to report index 0. Without a
  // "modus" parameter the entry keeps two blanks in a row, as in "Nur startIteration  0".
  void startIteration(FormatState*) override {
    std::string modus;
    getParameters().getStringVariable("modus", modus);
    protokoll().push_back(getName() + " startIteration " + modus + " " + std::to_string(getIndex()));
  }
  void endIteration(FormatState*) override { protokoll().push_back(getName() + " endIteration"); }
  void startVordruck(FormatState*, const FormatTemplateInstanceAbstract* instanz,
                     int nr) override {
    protokoll().push_back(getName() + " startVordruck " + instanz->getTemplate().getName() + " " +
                          std::to_string(nr));
  }
  // Arms the marker that startDataField uses to recognise the first field of a block. It is set
  // anew for each block, even one that turns out to have no fields.
  void startBlock(FormatState* state) override {
    BaseIntrusivePtr<FormatStateVariables> lokal;
    ASSERT_TRUE(state->getScopedVariables(kScopeLocal, lokal));
    lokal->setIntVariable("erstesFeld", 1);
    protokoll().push_back(getName() + " startBlock");
  }
  void endBlock(FormatState*) override { protokoll().push_back(getName() + " endBlock"); }
  void startMziBereich(FormatState*, const FormatTemplateInstanceAbstract*, int nr) override {
    protokoll().push_back(getName() + " startMziBereich " + std::to_string(nr));
  }
  // The first field after startBlock finds erstesFeld at 1, asks for extra space before it and
  // sets the marker to 0, so later fields of the block skip that branch. The value is wrapped in
  // angle brackets: "<1234,56>" in the PDF proves that the engine prints what the attendant set
  // and not the raw field value.
  void startDataField(FormatState* state, const FormatTemplateInstanceAbstract*,
                      DataField* feld) override {
    BaseIntrusivePtr<FormatStateVariables> lokal;
    ASSERT_TRUE(state->getScopedVariables(kScopeLocal, lokal));
    int erstes = 0;
    if (lokal->getIntVariable("erstesFeld", erstes) && erstes == 1) {
      lokal->setStringVariable("haru.platzDavor", "4");
      // The 0 has to be still there when the next field arrives, so it goes to the scope's
      // variable store; the expected entries hold "erstes Feld" once for four fields.
      state->getScopeVariableStore(kScopeLocal)->setIntVariable("erstesFeld", 0);
      protokoll().push_back(getName() + " erstes Feld " + feld->getKennung());
    }
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_VALUE(), "<" + feld->getWert() + ">");
    if (feld->hasKennzahl()) lokal->setStringVariable(getPrintOutput_VAR_FIELD_KZ(), feld->getKennzahl());
    protokoll().push_back(getName() + " startDataField " + feld->getKennung());
  }
  void startSeite(FormatState*, int seite) override {
    protokoll().push_back(getName() + " startSeite " + std::to_string(seite));
  }
  void abortIteration(FormatState*) override { protokoll().push_back(getName() + " abort"); }
};

// Overrides just the start and end of the iteration. Beside "Haupt" it shows the nesting:
// components start in renderer order and end in reverse. It records no abort, so an abort entry
// never comes from this class.
class ZweiterAttendant : public IteratorAttendant {
 public:
  void startIteration(FormatState*) override { protokoll().push_back(getName() + " startIteration"); }
  void endIteration(FormatState*) override { protokoll().push_back(getName() + " endIteration"); }
};

// Answers its parameter "antwort".
class TestBedingung : public FormatConditionalAssignmentPredicate {
 public:
  // Any answer other than "ja" counts as false, a missing parameter included. Negation by
  // nicht="ja" is left to the engine.
  bool evaluate(FormatState*) override {
    std::string antwort;
    getParameter("antwort", antwort);
    return antwort == "ja";
  }
};

class WirftPrintException : public FormatFixationExternalClass {
 public:
  void execute(FormatState*, std::vector<std::string>, SimplyTypedMap*, SimplyTypedMap*) override {
    throw PrintException("Keine globalen Variablen", "quelle/Fixierung", 111);
  }
  void afterExecute(FormatState*) override {}
};

// Fails in the middle of the layout, at the first printed field, with a standard exception. It
// records its abort because it can stand in for another component of the template.
class WirftImFeld : public IteratorAttendant {
 public:
  void startDataField(FormatState*, const FormatTemplateInstanceAbstract*, DataField*) override {
    throw std::out_of_range("fixed position past the end");
  }
  void abortIteration(FormatState*) override { protokoll().push_back("WirftImFeld abort"); }
};

// Throws an int, which no handler for std::exception catches, so the engine needs a catch-all to
// turn it into a result code.
class WirftEtwas : public FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState*) override { throw 42; }
};

// The factory can create this class, but it is no IteratorAttendant. That separates "wrong kind of
// class" from "class not registered", which share a result code and differ in the log text.
class KeineKomponente : public BaseObject {};

// Records the patterns each field reaches the print classes with.
class MusterAttendant : public IteratorAttendant {
 public:
  void startDataField(FormatState*, const FormatTemplateInstanceAbstract*,
                      DataField* feld) override {
    // Empty patterns still leave their separating blanks, so a field without format and date
    // pattern is recorded as "/A/Kz81" followed by two blanks.
    protokoll().push_back(feld->getKennung() + " " + feld->getFormat() + " " +
                          feld->getDatumsformat());
  }
};

// The template shared by most tests. The first configuration is limited to DEBUG, the second names
// no modes and serves the rest. Some parts are there to be left out or reported: export.fehlt is
// never exported, /A/Fehlt has no data, ${gibtsnicht} prints as nothing, and the unclosed ${titel
// is printed as it stands. The failure cases replace pieces of this text by exact match, so a
// changed spelling or blank has to be carried over to them.
const char kVorlage[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ivraprint name="testvorlage">
  <globalevariablen>
    <variable varname="titel" varstringwert="Testausdruck"/>
    <variable varname="hinweis" varstringwert="-- Vorschau --"/>
    <variable varname="zahl" varintwert="7"/>
  </globalevariablen>
  <konfiguration name="debug" druckmodi="DEBUG">
    <komponente name="Nur" klassenname="TestAttendant"/>
    <renderer><verwende komponente="Nur"/></renderer>
  </konfiguration>
  <konfiguration name="druck">
    <komponente name="Zweiter" klassenname="ZweiterAttendant"/>
    <komponente name="Haupt" klassenname="TestAttendant">
      <variable varname="modus" varstringwert="MAPPING"/>
    </komponente>
    <renderer>
      <verwende komponente="Haupt"/>
      <verwende komponente="Zweiter"/>
    </renderer>
  </konfiguration>
  <fixierungsklasse klassenname="TestFixierung" exportvariablen="export.eingabe,export.fehlt"
                    argumente="a,b">
    <variable varname="eingabe" varstringwert="aus der Konfiguration"/>
  </fixierungsklasse>
  <datenfeld kennung="IvraPrintDebugVariable.1" wert="Debugwert">
    <eigenschaft name="IvraPrintDebugVariable" wert="export.debug"/>
  </datenfeld>
  <dokument>
    <text groesse="14" fett="ja">${titel}   ${export.eingabe}</text>
    <text>Modus ${export.modus} Zahl ${zahl} Debug ${export.debug} ${export.name}</text>
    <text>unbekannt:[${gibtsnicht}] offen:${titel</text>
    <block name="nein">
      <bedingung auswerten="TestBedingung" antwort="nein"/>
      <text>DARF NICHT ERSCHEINEN</text>
    </block>
    <block name="negiert">
      <bedingung auswerten="TestBedingung" antwort="nein" nicht="ja"/>
      <text>Negiert gedruckt</text>
    </block>
    <auswahl name="zeichen">
      <alternative>
        <bedingung auswerten="Bedingung_variablenWert" variable="export.modus" wert="2"/>
        <wasserzeichen>Für Ihre Unterlagen</wasserzeichen>
      </alternative>
      <alternative>
        <bedingung auswerten="Bedingung_istGesetzt" variable="hinweis"/>
        <wasserzeichen>${hinweis}</wasserzeichen>
      </alternative>
      <alternative><text>DRITTE ALTERNATIVE</text></alternative>
    </auswahl>
    <felder name="umsaetze" ueberschrift="Umsätze" mzibereich="1">
      <feld pfad="/A/Kz81" text="Umsätze 19 %"/>
      <feld pfad="/A/Fehlt" text="KEIN FELD"/>
      <feld pfad="/A/Wiederholt" text="Zeile"/>
      <feld pfad="IvraPrintDebugVariable.1" text="Aus der Vorlage" wertspalte="[${ivraprint.feld.wert}]"/>
    </felder>
    <felder name="leer" ueberschrift="LEERE UEBERSCHRIFT">
      <feld pfad="/A/Fehlt" text="KEIN FELD"/>
    </felder>
  </dokument>
</ivraprint>
)";

// /A/Name is in no field list of the template; only the fixation reads it. /A/Wiederholt occurs
// twice, so its single template line has to be printed twice, with "eins" and "zwei".
std::vector<TestFeld> testFelder() {
  TestFeld kz81 = testing::textFeld("/A/Kz81", {1, 1}, "1234,56");
  kz81.feldtyp = "GeldBetragMitCent";
  kz81.nachkommastellen = 2;
  kz81.sachbereich = "11";
  kz81.kennzahl = "81";
  return {kz81, testing::textFeld("/A/Name", {1, 1}, "Erika Mustermann"),
          testing::textFeld("/A/Wiederholt", {1, 1}, "eins"),
          testing::textFeld("/A/Wiederholt", {1, 2}, "zwei")};
}

class PdfErstellungTest : public ::testing::Test {
 protected:
  void SetUp() override {
    protokoll().clear();
    // The names must equal the klassenname and auswerten attributes of the templates. "Fehlt"
    // stays unregistered on purpose for the failure cases, and the two conditions beginning with
    // Bedingung_ are not registered here because the engine supplies them itself.
    testing::registriere<TestFixierung>(factory_, "TestFixierung");
    testing::registriere<TestAttendant>(factory_, "TestAttendant");
    testing::registriere<ZweiterAttendant>(factory_, "ZweiterAttendant");
    testing::registriere<TestBedingung>(factory_, "TestBedingung");
    testing::registriere<WirftPrintException>(factory_, "WirftPrintException");
    testing::registriere<WirftImFeld>(factory_, "WirftImFeld");
    testing::registriere<WirftEtwas>(factory_, "WirftEtwas");
    testing::registriere<KeineKomponente>(factory_, "KeineKomponente");
    testing::registriere<MusterAttendant>(factory_, "MusterAttendant");
  }

  // Builds a fresh engine for each print, with the temporary directory as the only place it may
  // write to. The request is null and the processing info empty, so these prints have to manage
  // without either. The target name does not pass through here: it is part of the print data.
  int drucke(const std::string& vorlage, TestPrintDaten& daten, int modus = kPrintModePreview) {
    EngineOptionen optionen;
    optionen.druckmodus = modus;
    optionen.betriebsmodus = "2";
    optionen.ausgabeVerzeichnis = ordner_.path();
    PdfErstellung engine(logger_, optionen);
    return engine.createPdf(nullptr, &daten, factory_, {}, vorlage, false, nullptr, false);
  }

  std::string ziel(const std::string& name = "ausdruck.pdf") const {
    return ordner_.path() + "/" + name;
  }

  // Lists every entry, subdirectories and leftover temporary files included. The order of
  // directory_iterator is unspecified, so callers that expect more than one entry have to sort.
  std::vector<std::string> dateien() const {
    std::vector<std::string> namen;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner_.path())) {
      namen.push_back(eintrag.path().filename().string());
    }
    return namen;
  }

  // The level must match exactly, while the text may be any part of the line.
  bool hatZeile(int level, const std::string& teil) const {
    for (const auto& zeile : logger_.lines()) {
      if (zeile.first == level && zeile.second.find(teil) != std::string::npos) return true;
    }
    return false;
  }

  testing::TempDir ordner_;
  plugin2::host::RecordingLogger logger_;
  ObjectFactory factory_;
};

// Binary mode keeps the bytes of the PDF unchanged. A file that cannot be opened gives an empty
// string and no error.
std::string lies(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::ostringstream inhalt;
  inhalt << in.rdbuf();
  return inhalt.str();
}

TEST_F(PdfErstellungTest, PrintsTheTemplateWithThePrintClasses) {
  TestPrintDaten daten(testFelder(), ziel());
  ASSERT_EQ(drucke(kVorlage, daten), kPdfOk);
  EXPECT_EQ(dateien(), std::vector<std::string>{"ausdruck.pdf"}) << "no temporary file is left";
  EXPECT_TRUE(daten.printStatus());

  const std::string text = testing::pdfText(lies(ziel()));
  // The first string also shows that the three blanks between ${titel} and ${export.eingabe} come
  // out as one in the extracted text.
  for (const char* erwartet :
       {"Testausdruck aus der Konfiguration", "Modus 1 Zahl 7 Debug Debugwert Name: Erika Mustermann",
        "unbekannt:[] offen:${titel", "Negiert gedruckt", "-- Vorschau --", "Umsätze",
        "Umsätze 19 %", "81", "<1234,56>", "<eins>", "<zwei>", "Aus der Vorlage",
        "[<Debugwert>]"}) {
    EXPECT_NE(text.find(erwartet), std::string::npos) << erwartet << "\n" << text;
  }
  // Each string is absent for its own reason: a condition that answers no, an alternative for mode
  // 2 while preview is 1, an alternative after the one already chosen, a path without data, and
  // the heading of a list in which no field is left.
  for (const char* fehlt : {"DARF NICHT", "Für Ihre Unterlagen", "DRITTE", "KEIN FELD",
                            "LEERE UEBERSCHRIFT"}) {
    EXPECT_EQ(text.find(fehlt), std::string::npos) << fehlt << "\n" << text;
  }

  // The second field list prints nothing but is still announced with startBlock and endBlock, and
  // it gets no startMziBereich because it lacks the mzibereich attribute. /A/Fehlt leaves no entry
  // at all.
  const std::vector<std::string> erwartet = {
      "execute a;b;",
      "afterExecute",
      "Haupt startIteration MAPPING 0",
      "Zweiter startIteration",
      "Haupt startVordruck testvorlage 1",
      "Haupt startSeite 1",
      "Haupt startBlock",
      "Haupt startMziBereich 1",
      "Haupt erstes Feld /A/Kz81",
      "Haupt startDataField /A/Kz81",
      "Haupt startDataField /A/Wiederholt",
      "Haupt startDataField /A/Wiederholt",
      "Haupt startDataField IvraPrintDebugVariable.1",
      "Haupt endBlock",
      "Haupt startBlock",
      "Haupt endBlock",
      "Zweiter endIteration",
      "Haupt endIteration",
  };
  EXPECT_EQ(protokoll(), erwartet);
  // An export variable that is announced but not set is only a level 2 line; the print still
  // succeeds.
  EXPECT_TRUE(hatZeile(2, "Exportvariable export.fehlt nicht gesetzt"));
}

TEST_F(PdfErstellungTest, ChoosesTheConfigurationOfThePrintMode) {
  struct Fall {
    int modus;
    const char* ersteKomponente;
  };
  // The debug configuration comes first in the template, so a choice by position alone would give
  // "Nur" for each mode. The unknown mode and the arbitrary 17 have to reach the configuration
  // without a mode list.
  const Fall faelle[] = {{kPrintModeDebug, "Nur startIteration  0"},
                         {kPrintModeLive, "Haupt startIteration MAPPING 0"},
                         {kPrintModeUnknown, "Haupt startIteration MAPPING 0"},
                         {17, "Haupt startIteration MAPPING 0"}};
  for (const Fall& fall : faelle) {
    protokoll().clear();
    TestPrintDaten daten(testFelder(), ziel());
    ASSERT_EQ(drucke(kVorlage, daten, fall.modus), kPdfOk) << fall.modus;
    // Entries 0 and 1 come from the fixation, so the first component's start is at index 2; the
    // size is asserted first because reading past the end is undefined.
    ASSERT_GE(protokoll().size(), 3u);
    EXPECT_EQ(protokoll()[2], fall.ersteKomponente) << fall.modus;
  }
}

// Replaces the first occurrence only. A text that is not found is reported and the template
// returned unchanged; EXPECT is needed because ASSERT cannot be used in a function that returns a
// value.
std::string ersetzt(std::string text, const std::string& alt, const std::string& neu) {
  const std::size_t pos = text.find(alt);
  EXPECT_NE(pos, std::string::npos) << alt;
  if (pos != std::string::npos) text.replace(pos, alt.size(), neu);
  return text;
}

TEST_F(PdfErstellungTest, FailuresWriteNoDocument) {
  const std::string v = kVorlage;
  struct Fall {
    const char* name;
    std::string vorlage;
    int code;
    const char* log;
    // Whether a component has to be told of the abort. It is false where reading the template or
    // choosing the configuration fails, since no component has been created by then.
    bool abbruch;
  };
  // Most cases change one thing in the working template, so the code and log text can be put down
  // to that change. With druckmodi="LIVE" on the second configuration, for example, only DEBUG and
  // LIVE remain and the preview print finds none. In the two cases that replace "ZweiterAttendant"
  // by an unusable class, the abort entry comes from "Haupt", which the renderer uses first.
  const Fall faelle[] = {
      {"not well-formed", "<ivraprint><dokument>", kPdfVorlageUnbrauchbar, "nicht lesbar", false},
      {"document type declaration",
       ersetzt(v, "<ivraprint name", "<!DOCTYPE ivraprint [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<ivraprint name"),
       kPdfVorlageUnbrauchbar, "DTD", false},
      {"wrong root", "<?xml version=\"1.0\"?><druck><dokument/></druck>", kPdfVorlageUnbrauchbar,
       "Wurzelelement <druck>", false},
      {"no document", ersetzt(ersetzt(v, "<dokument>", "<x>"), "</dokument>", "</x>"), kPdfVorlageUnbrauchbar, "kein Element <dokument>", false},
      {"no configuration for the mode", ersetzt(v, "<konfiguration name=\"druck\">",
                                                "<konfiguration name=\"druck\" druckmodi=\"LIVE\">"),
       kPdfVorlageUnbrauchbar, "keine Konfiguration", false},
      {"unknown layout element", ersetzt(v, "<text groesse", "<tabelle/><text groesse"),
       kPdfVorlageUnbrauchbar, "Unbekanntes Element <tabelle>", true},
      {"unregistered component", ersetzt(v, "klassenname=\"ZweiterAttendant\"", "klassenname=\"Fehlt\""),
       kPdfKlasseUnbekannt, "\"Fehlt\" (Komponente Zweiter)", true},
      {"component of another kind",
       ersetzt(v, "klassenname=\"ZweiterAttendant\"", "klassenname=\"KeineKomponente\""),
       kPdfKlasseUnbekannt, "kein IteratorAttendant", true},
      {"unregistered fixation", ersetzt(v, "\"TestFixierung\"", "\"Fehlt\""), kPdfKlasseUnbekannt,
       "(Fixierung)", true},
      {"unknown condition", ersetzt(v, "\"Bedingung_istGesetzt\"", "\"Bedingung_gibtsNicht\""),
       kPdfKlasseUnbekannt, "Bedingung_gibtsNicht", true},
      {"fixation throws PrintException", ersetzt(v, "\"TestFixierung\"", "\"WirftPrintException\""),
       kPdfDruckklasseFehler, "Keine globalen Variablen (quelle/Fixierung, line 111)", true},
      {"attendant throws std::exception",
       ersetzt(v, "klassenname=\"ZweiterAttendant\"", "klassenname=\"WirftImFeld\""),
       kPdfDruckklasseFehler, "fixed position past the end", true},
      {"condition throws something else", ersetzt(v, "\"TestBedingung\" antwort=\"nein\"/>",
                                                  "\"WirftEtwas\"/>"),
       kPdfDruckklasseFehler, "Unbekannte Ausnahme", true},
      {"a text that cannot be placed on a page",
       ersetzt(v, "<text groesse", "<text groesse=\"700\">RIESIG</text><text groesse"),
       kPdfSchreibfehler, "kann nicht gesetzt werden", true},
      {"engine condition without its parameter",
       ersetzt(v, "variable=\"hinweis\"", "varable=\"hinweis\""), kPdfDruckklasseFehler,
       "braucht den Parameter \"variable\"", true},
  };
  for (const Fall& fall : faelle) {
    // Both records have to be emptied, otherwise a log line or abort entry of an earlier case
    // could satisfy this one.
    protokoll().clear();
    logger_.clear();
    TestPrintDaten daten(testFelder(), ziel());
    EXPECT_EQ(drucke(fall.vorlage, daten), fall.code) << fall.name;
    EXPECT_TRUE(dateien().empty()) << fall.name;
    EXPECT_TRUE(hatZeile(4, fall.log)) << fall.name;
    EXPECT_FALSE(daten.printStatus()) << fall.name;
    bool abgebrochen = false;
    for (const std::string& eintrag : protokoll()) {
      if (eintrag.find("abort") != std::string::npos) abgebrochen = true;
    }
    EXPECT_EQ(abgebrochen, fall.abbruch) << fall.name;
  }
}

TEST_F(PdfErstellungTest, AnExceptionOutOfThePrintDataIsAFailedPrint) {
  TestPrintDaten daten(testFelder(), ziel());
  // The exception comes from the print data and not from a print class, at the field the fixation
  // exports. It has to be caught and answered with the same code as a failing print class.
  daten.beiMetaAbfrage = [](const std::string& name) {
    if (name == "/A/Name") throw std::out_of_range("invalid vector subscript");
  };
  EXPECT_EQ(drucke(kVorlage, daten), kPdfDruckklasseFehler);
  EXPECT_TRUE(dateien().empty());
  EXPECT_TRUE(hatZeile(4, "invalid vector subscript"));
}

TEST_F(PdfErstellungTest, WritesOnlyIntoTheOutputDirectory) {
  const std::string fremd = ordner_.path() + "/unter";
  std::filesystem::create_directory(fremd);
  // The four names are a subdirectory of the output directory, its parent by way of "..", the
  // directory with no file name, and a bare name, which is not taken as relative to the output
  // directory.
  for (const std::string& name :
       {fremd + "/ausdruck.pdf", ordner_.path() + "/../ausdruck.pdf", ordner_.path() + "/",
        std::string("ausdruck.pdf")}) {
    TestPrintDaten daten(testFelder(), name);
    EXPECT_EQ(drucke(kVorlage, daten), kPdfSchreibfehler) << name;
    EXPECT_FALSE(daten.printStatus()) << name;
  }
  EXPECT_EQ(dateien(), std::vector<std::string>{"unter"});
  EXPECT_TRUE(std::filesystem::is_empty(fremd));

  // Backslashes of the host's file names are separators.
  std::string mitBackslash = ziel("ausdruck_T1.pdf");
  // The separators of the directory part are swapped too, so the engine has to convert the name
  // before it compares it with the output directory.
  for (char& c : mitBackslash) {
    if (c == '/') c = '\\';
  }
  TestPrintDaten daten(testFelder(), mitBackslash);
  EXPECT_EQ(drucke(kVorlage, daten), kPdfOk);
  EXPECT_TRUE(std::filesystem::exists(ziel("ausdruck_T1.pdf")));
}

TEST_F(PdfErstellungTest, ATargetThatIsNotARegularFileIsRefused) {
  namespace fs = std::filesystem;
  // Opening a FIFO for writing blocks by default until a reader comes, so the engine has to find
  // out the kind of the target before opening it, or this test hangs.
  ASSERT_EQ(mkfifo(ziel("fifo.pdf").c_str(), 0600), 0);
  fs::create_directory(ziel("verzeichnis.pdf"));
  { std::ofstream(ziel("echt.pdf")) << "bleibt"; }
  // The link's target is relative to the link's own directory, so it leads to the existing
  // echt.pdf. Writing through the link would replace the content "bleibt", which is checked at the
  // end.
  fs::create_symlink("echt.pdf", ziel("link.pdf"));
  const std::vector<std::string> vorher = dateien();
  struct Fall {
    const char* name;
    fs::file_type art;
  };
  const Fall faelle[] = {{"fifo.pdf", fs::file_type::fifo},
                         {"verzeichnis.pdf", fs::file_type::directory},
                         {"link.pdf", fs::file_type::symlink}};
  for (const Fall& fall : faelle) {
    logger_.clear();
    TestPrintDaten daten(testFelder(), ziel(fall.name));
    EXPECT_EQ(drucke(kVorlage, daten), kPdfSchreibfehler) << fall.name;
    // The expected text ends at " ist ", so the words for the kind of target are left open.
    EXPECT_TRUE(hatZeile(
        4, "Das PDF-Dokument wird nicht geschrieben: Das Ziel " + ziel(fall.name) + " ist "))
        << fall.name;
    EXPECT_FALSE(daten.printStatus()) << fall.name;
    // symlink_status looks at the entry itself. A status that follows links would report a regular
    // file for link.pdf, and a link replaced by a document would go unnoticed.
    EXPECT_EQ(fs::symlink_status(ziel(fall.name)).type(), fall.art) << fall.name;
  }
  std::vector<std::string> nachher = dateien();
  std::sort(nachher.begin(), nachher.end());
  std::vector<std::string> erwartet = vorher;
  std::sort(erwartet.begin(), erwartet.end());
  EXPECT_EQ(nachher, erwartet) << "nothing is written, no temporary file is left";
  EXPECT_EQ(lies(ziel("echt.pdf")), "bleibt");
  EXPECT_TRUE(fs::is_empty(ziel("verzeichnis.pdf")));
}

TEST_F(PdfErstellungTest, DatePatternsOfTheFormReachThePrintClassesInTheirLetters) {
  struct Fall {
    const char* form;
    const char* druck;
  };
  // In a pure date pattern y becomes J and d becomes T, while M is the same in both. A pattern
  // that also holds a time is left whole: "yyyyMMddHHmm" must not become "JJJJMMTTHHmm".
  const Fall faelle[] = {
      {"yyyyMMdd", "JJJJMMTT"},
      {"yyyy", "JJJJ"},
      {"ddMM", "TTMM"},
      {"dd.MM.", "TT.MM."},
      {"MM", "MM"},
      {"dd.MM.yyyy", "TT.MM.JJJJ"},
      {"yyyy-MM-dd", "JJJJ-MM-TT"},
      // Already in the print classes' letters, a time, a number pattern, none.
      {"JJJJMMTT", "JJJJMMTT"},
      {"yyyyMMddHHmm", "yyyyMMddHHmm"},
      {"ha/a/m", "ha/a/m"},
      {"", ""},
  };
  std::vector<TestFeld> felder;
  for (const Fall& fall : faelle) {
    // The number is taken before the field is added, so the first is /A/0 and each field's name
    // equals its index in the table of cases.
    TestFeld feld = testing::textFeld("/A/" + std::to_string(felder.size()), {1, 1}, "20180611");
    feld.feldtyp = "Datum";
    feld.format = fall.form;
    felder.push_back(feld);
  }
  TestPrintDaten daten(felder, ziel());
  ASSERT_EQ(
      drucke("<ivraprint><konfiguration><komponente name=\"M\" klassenname=\"MusterAttendant\"/>"
             "<renderer><verwende komponente=\"M\"/></renderer></konfiguration>"
             "<dokument><felder alle=\"ja\"/></dokument></ivraprint>",
             daten),
      kPdfOk);
  // The template has no fixation and lists every field once, so entries and cases correspond one
  // to one; the assert guards the indexing below.
  ASSERT_EQ(protokoll().size(), std::size(faelle));
  for (std::size_t i = 0; i < std::size(faelle); ++i) {
    // The format pattern stays as the print data give it.
    EXPECT_EQ(protokoll()[i],
              "/A/" + std::to_string(i) + " " + faelle[i].form + " " + faelle[i].druck)
        << faelle[i].form;
  }
}

// A block of a few printed fields among many the template never names.
std::vector<TestFeld> felderMitUnbekannten() {
  std::vector<TestFeld> felder;
  for (int i = 0; i < 40; ++i) {
    // The 40 fields share three names, /A/Unbekannt0 to /A/Unbekannt2, and differ in the second
    // index, which runs from 1 to 40. With the three printed fields the list has 43 entries.
    felder.push_back(testing::textFeld("/A/Unbekannt" + std::to_string(i % 3), {1, i + 1}, ""));
    if (i == 10) felder.push_back(testing::textFeld("/A/Kz81", {1, 1}, "81"));
    if (i == 20 || i == 30) {
      // For i = 20 the index is 20 / 10 - 1 = 1 and for i = 30 it is 2, so these are the first and
      // second occurrence of the path, with the values "20" and "30".
      felder.push_back(testing::textFeld("/A/Wiederholt", {1, i / 10 - 1}, std::to_string(i)));
    }
  }
  return felder;
}

// The smallest template around a given layout: one recording component and no fixation, so the
// list of entries holds nothing but printed fields.
std::string musterVorlage(const std::string& dokument) {
  return "<ivraprint><konfiguration><komponente name=\"M\" klassenname=\"MusterAttendant\"/>"
         "<renderer><verwende komponente=\"M\"/></renderer></konfiguration><dokument>" +
         dokument + "</dokument></ivraprint>";
}

TEST_F(PdfErstellungTest, MakesDataFieldsOnlyForThePathsTheTemplatePrints) {
  TestPrintDaten daten(felderMitUnbekannten(), ziel());
  std::map<std::string, int> abfragen;
  // Counts the metadata queries by field name, which reveals a data field being made even if it is
  // never printed.
  daten.beiMetaAbfrage = [&](const std::string& name) { ++abfragen[name]; };
  // The list of every field stands in a block that is not laid out.
  ASSERT_EQ(drucke(musterVorlage("<felder><feld pfad=\"/A/Wiederholt\" text=\"Wiederholung\"/>"
                                 "<feld pfad=\"/A/Kz81\" text=\"Umsatz\"/>"
                                 "<feld pfad=\"/A/Fehlt\"/></felder>"
                                 "<block><bedingung auswerten=\"TestBedingung\" antwort=\"nein\"/>"
                                 "<felder alle=\"ja\"/></block>"),
                   daten),
            kPdfOk);
  // The order is that of the template: /A/Wiederholt comes first although /A/Kz81 stands earlier
  // in the print data.
  EXPECT_EQ(protokoll(), (std::vector<std::string>{"/A/Wiederholt  ", "/A/Wiederholt  ",
                                                    "/A/Kz81  "}));
  for (const auto& abfrage : abfragen) {
    EXPECT_TRUE(abfrage.first == "/A/Kz81" || abfrage.first == "/A/Wiederholt") << abfrage.first;
  }
  // Without this check the loop above would also pass if the hook were never called.
  EXPECT_GT(abfragen["/A/Kz81"], 0);
  const std::string text = testing::pdfText(lies(ziel()));
  // The line's text is repeated for each occurrence of its path.
  EXPECT_NE(text.find("Wiederholung Wiederholung Umsatz"), std::string::npos) << text;
  EXPECT_EQ(text.find("Unbekannt"), std::string::npos) << text;
}

TEST_F(PdfErstellungTest, TheListOfEveryFieldFollowsThePrintDataBeforeTheNamedLines) {
  const std::vector<TestFeld> felder = felderMitUnbekannten();
  TestPrintDaten daten(felder, ziel());
  ASSERT_EQ(drucke(musterVorlage("<felder alle=\"ja\"><feld pfad=\"/A/Kz81\" text=\"Umsatz\"/>"
                                 "</felder>"),
                   daten),
            kPdfOk);
  // 43 entries in the order of the print data, then /A/Kz81 once more for the line named inside
  // the list, 44 in all.
  std::vector<std::string> erwartet;
  for (const TestFeld& feld : felder) erwartet.push_back(feld.name + "  ");
  erwartet.push_back("/A/Kz81  ");
  EXPECT_EQ(protokoll(), erwartet);
  const std::string text = testing::pdfText(lies(ziel()));
  // No template line gives this path a text, so the list prints the path itself.
  EXPECT_NE(text.find("/A/Unbekannt2"), std::string::npos) << text;
  EXPECT_NE(text.find("Umsatz"), std::string::npos) << text;
}

TEST_F(PdfErstellungTest, HandsTheDocumentToTheInMemoryOutput) {
  // Declared before the print data that receive its address, so it is destroyed after them.
  plugin2::host::RecordingPdfAusgabe ausgabe;
  // With an in-memory output set, this name is passed on as it is. As a file target it would be
  // refused, like the bare name in the output directory test.
  TestPrintDaten daten(testFelder(), "T42");
  daten.transferDaten().setPdfAusgabe(&ausgabe);
  ASSERT_EQ(drucke(kVorlage, daten), kPdfOk);
  ASSERT_EQ(ausgabe.dokumente().size(), 1u);
  EXPECT_EQ(ausgabe.dokumente()[0].first, "T42");
  EXPECT_EQ(ausgabe.dokumente()[0].second.compare(0, 5, "%PDF-"), 0);
  EXPECT_TRUE(dateien().empty());
}

TEST_F(PdfErstellungTest, WithoutPrintDataNothingIsPrinted) {
  EngineOptionen optionen;
  optionen.ausgabeVerzeichnis = ordner_.path();
  PdfErstellung engine(logger_, optionen);
  // Calls the engine directly because drucke takes the print data by reference and cannot pass
  // null. The empty list of entries shows that the print is refused before the fixation or a
  // component is called.
  EXPECT_EQ(engine.createPdf(nullptr, nullptr, factory_, {}, kVorlage, false, nullptr, false),
            kPdfKeineDruckdaten);
  EXPECT_TRUE(protokoll().empty());
}

TEST_F(PdfErstellungTest, EveryPageCarriesTheWatermarkAndPagesAreAnnounced) {
  std::string felder;
  std::vector<TestFeld> daten;
  // 80 lines are more than one page holds, so the engine has to break the page within a single
  // field list.
  for (int i = 1; i <= 80; ++i) {
    daten.push_back(testing::textFeld("/A/F" + std::to_string(i), {1, 1}, "Wert " + std::to_string(i)));
    felder += "<feld pfad=\"/A/F" + std::to_string(i) + "\" text=\"Feld " + std::to_string(i) +
              "\"/>";
  }
  const std::string vorlage =
      "<ivraprint name=\"lang\"><konfiguration>"
      "<komponente name=\"Haupt\" klassenname=\"TestAttendant\"/>"
      "<renderer><verwende komponente=\"Haupt\"/></renderer></konfiguration>"
      "<dokument><wasserzeichen>ENTWURF</wasserzeichen><felder>" + felder +
      "</felder></dokument></ivraprint>";
  TestPrintDaten druckdaten(daten, ziel());
  ASSERT_EQ(drucke(vorlage, druckdaten), kPdfOk);
  const std::string text = testing::pdfText(lies(ziel()));
  std::size_t seiten = 0;
  // The extracted text carries one form feed per page, so their number is the page count. The step
  // after each hit keeps find from returning the same position again.
  for (std::size_t pos = 0; (pos = text.find('\f', pos)) != std::string::npos; ++pos) ++seiten;
  EXPECT_GE(seiten, 2u);
  std::size_t zeichen = 0;
  for (std::size_t pos = 0; (pos = text.find("ENTWURF", pos)) != std::string::npos; ++pos) {
    ++zeichen;
  }
  // Equality excludes both a page without the watermark and one that carries it twice.
  EXPECT_EQ(zeichen, seiten);
  EXPECT_NE(text.find("Feld 80"), std::string::npos);
  EXPECT_NE(std::find(protokoll().begin(), protokoll().end(), "Haupt startSeite 2"),
            protokoll().end());
}

}  // namespace
}  // namespace ivra::print2::host

namespace ivra::print2::host {
namespace {

// Removes blanks only, no other white space. The early return is needed because substr throws when
// its start is npos.
std::string getrimmt(const std::string& zeile) {
  const std::size_t anfang = zeile.find_first_not_of(' ');
  if (anfang == std::string::npos) return "";
  return zeile.substr(anfang, zeile.find_last_not_of(' ') - anfang + 1);
}

// The pages of pdftotext's layout text, each as its lines with runs of blanks as one blank.
std::vector<std::vector<std::string>> seiten(const std::string& text) {
  std::vector<std::vector<std::string>> ergebnis(1);
  std::string zeile;
  const auto zeileFertig = [&] {
    std::string kurz;
    for (char c : getrimmt(zeile)) {
      // Skips a blank that follows another: "Feld 1    K1" becomes "Feld 1 K1". The empty check
      // keeps back() from being called on an empty string.
      if (c != ' ' || kurz.empty() || kurz.back() != ' ') kurz += c;
    }
    if (!kurz.empty()) ergebnis.back().push_back(kurz);
    zeile.clear();
  };
  for (char c : text) {
    if (c == '\n') {
      zeileFertig();
    } else if (c == '\f') {
      zeileFertig();
      // A form feed after the last page opens a page too many; the loop before the return removes
      // such empty pages at the end but keeps at least one.
      ergebnis.emplace_back();
    } else {
      zeile += c;
    }
  }
  zeileFertig();
  while (ergebnis.size() > 1 && ergebnis.back().empty()) ergebnis.pop_back();
  return ergebnis;
}

// Compares whole lines, so "Seite 1 von 3" is not found in "Seite 1 von 31", and a watermark
// sharing its line with other text does not count.
bool hat(const std::vector<std::string>& zeilen, const std::string& zeile) {
  return std::find(zeilen.begin(), zeilen.end(), zeile) != zeilen.end();
}

TEST_F(PdfErstellungTest, PagesCarryTheHeaderAfterTheFirstAndEveryPageItsNumber) {
  std::string felder;
  std::vector<TestFeld> daten;
  for (int i = 1; i <= 60; ++i) {
    const std::string n = std::to_string(i);
    TestFeld feld = testing::textFeld("/A/F" + n, {1, 1}, "Wert " + n);
    feld.kennzahl = "K" + n;
    daten.push_back(feld);
    // Every other field line gives its form line.
    felder += "<feld pfad=\"/A/F" + n + "\" text=\"Feld " + n + "\"" +
              (i % 2 == 0 ? " zeile=\"" + n + "\"" : std::string()) + "/>";
  }
  // The 60 named lines are followed by the list of every field, 120 lines in all. The second list
  // has no lines of its own, so its form lines can only come from those named in the first.
  const std::string vorlage =
      "<ivraprint name=\"lang\"><globalevariablen>"
      "<variable varname=\"nummer\" varstringwert=\"12/345/67890\"/></globalevariablen>"
      "<konfiguration><komponente name=\"Haupt\" klassenname=\"TestAttendant\"/>"
      "<renderer><verwende komponente=\"Haupt\"/></renderer></konfiguration>"
      "<dokument><wasserzeichen>ENTWURF</wasserzeichen><felder>" +
      felder +
      "</felder>"
      "<felder alle=\"ja\"/>"
      // Declared at the end, the header is the document's all the same.
      "<seitenkopf>Steuernummer ${nummer} Mai 2018</seitenkopf></dokument></ivraprint>";
  TestPrintDaten druckdaten(daten, ziel());
  ASSERT_EQ(drucke(vorlage, druckdaten), kPdfOk);
  const auto s = seiten(testing::pdfLayoutText(lies(ziel())));
  // Three pages are needed so that one in the middle, neither first nor last, is checked as well.
  ASSERT_GE(s.size(), 3u);
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::string seite = "page " + std::to_string(i + 1) + ":";
    for (const std::string& zeile : s[i]) seite += "\n" + zeile;
    // Even page 1 has to name the total, which is not known until the whole document has been laid
    // out.
    EXPECT_TRUE(hat(s[i], "Seite " + std::to_string(i + 1) + " von " + std::to_string(s.size())))
        << seite;
    // Tests both directions: the header must be missing on the first page and present on each
    // later one.
    EXPECT_EQ(hat(s[i], "Steuernummer 12/345/67890 Mai 2018"), i > 0) << seite;
    // The watermark shares no line with the page's text.
    EXPECT_TRUE(hat(s[i], "ENTWURF")) << seite;
  }
  // The lines of all pages are joined because the checks below should not depend on where the page
  // breaks fall.
  std::vector<std::string> alle;
  for (const auto& seite : s) alle.insert(alle.end(), seite.begin(), seite.end());
  // Field 2 has an even number and so shows "Zeile 2", while fields 1 and 59 show none. In the
  // list of every field the label is the path, but the form line still comes from the named line:
  // /A/F60 gets "Zeile 60".
  for (const char* zeile :
       {"Feld 1 K1 <Wert 1>", "Feld 2 Zeile 2 K2 <Wert 2>", "Feld 60 Zeile 60 K60 <Wert 60>",
        // The list of every field takes the form line of the path's line.
        "/A/F59 K59 <Wert 59>", "/A/F60 Zeile 60 K60 <Wert 60>"}) {
    EXPECT_TRUE(hat(alle, zeile)) << zeile;
  }
}

}  // namespace
}  // namespace ivra::print2::host
