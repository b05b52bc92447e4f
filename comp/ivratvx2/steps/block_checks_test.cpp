/*
 * Runs every block check on the single block of a fixture request and compares the answered code,
 * the complete log and, where a test looks at it, the list of rule errors. The tables build a new
 * host, fixture and error list for each case, so no log line or entry carries over to the next
 * one. The host is made current before a step runs because the expected lines are read back from
 * that host's logger. Comparing whole line lists means that an extra line fails a test just as a
 * missing one does.
 */
#include "comp/ivratvx2/steps/block_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/ivratvx2/steps/steps_testutil.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_host.h"
#include "rules/meta/meta_attrappen_testutil.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::RecordingFehlerliste;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;
using test::BlockWerte;
using test::Fixture;

// A null text stands for an empty log, otherwise exactly one line is expected. The default level 4
// is the one the failed checks log with; the two receiver cases that pass with a message give
// their own level.
std::vector<LogLine> zeilen(const char* zeile, int level = 4) {
  return zeile == nullptr ? std::vector<LogLine>{} : std::vector<LogLine>{{level, zeile}};
}

TEST(CheckNdhZusatzInfoTest, ReservedStart) {
  struct Fall {
    std::vector<std::string> infos;
    int erwartet;
  };
  // Only "#!" as the very first two characters is reserved: "#" alone is too short, "a#!" has it
  // later, and the leading blank of " #!x" already makes the text acceptable, so nothing is
  // trimmed here. The last case holds two reserved texts after a good one and still expects a
  // single log line.
  const Fall kFaelle[] = {
      {{}, 0},
      {{"#"}, 0},
      {{"a#!"}, 0},
      {{" #!x"}, 0},
      {{"#!"}, kReservierteZusatzInfo},
      {{"ok", "#!befehl", "#!noch einer"}, kReservierteZusatzInfo},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    Fixture fixture({{"T"}});
    // The texts are added to the header of the block before the run; a case without texts leaves
    // the block as the fixture built it.
    for (const std::string& info : f.infos) fixture.liste().at(0).addZusatzInfo(info);
    RecordingFehlerliste liste;
    EXPECT_EQ(CheckNdhZusatzInfo().run(fixture.request.getTransferDaten(), fixture.liste().at(0),
                                       fixture.context, liste),
              f.erwartet);
    EXPECT_EQ(host.logger().lines(),
              zeilen(f.erwartet == 0 ? nullptr
                                     : "In einem NutzdatenHeader beginnt der Inhalt eines "
                                       "Zusatz/Info-Elements mit der Zeichenfolge \"#!\"."));
  }
}

TEST(CheckContentTest, AllowedValuesAndTheRuleError) {
  struct Fall {
    const char* zeigt;
    const char* erlaubt;
    const char* version;
    int erwartet;
    const char* zeile;
  };
  // The value is trimmed of blanks, tabs and line ends at both ends only, so "\t2018 01 " equals
  // "2018 01" with its inner blank. The match is against a whole piece, which is why "2018" fails
  // against "201801". The non-ASCII case keeps the two bytes of a UTF-8 letter from being taken
  // for blanks. In the message the pieces are joined by commas with "oder" before the last one, so
  // "a,b;c" reads "a, b oder c" whatever separators the text used.
  const Fall kFaelle[] = {
      {"exact", "201801", "201801", 0, nullptr},
      {"trimmed", "201801", " \t201801\r\n", 0, nullptr},
      {"only blanks", "201801", " \t\r\n ", kPlausibilitaetsfehler,
       "\"nutzdatenVersion\" ist nicht 201801"},
      {"inner blank kept", "2018 01", "\t2018 01 ", 0, nullptr},
      {"non-ASCII trimmed", "\xC3\xA4", " \xC3\xA4\n", 0, nullptr},
      {"plain year", "201801", "2018", kPlausibilitaetsfehler,
       "\"nutzdatenVersion\" ist nicht 201801"},
      {"absent", "201801", "", kPlausibilitaetsfehler, "\"nutzdatenVersion\" ist nicht 201801"},
      {"second of three", "a,b;c", "b", 0, nullptr},
      {"third of three", "a,b;c", "c", 0, nullptr},
      {"none of three", "a,b;c", "d", kPlausibilitaetsfehler,
       "\"nutzdatenVersion\" ist nicht a, b oder c"},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    Fixture fixture({{"T7"}});
    fixture.liste().at(0).setNutzdatenVersion(f.version);
    RecordingFehlerliste liste;
    // This constructor takes a rule number and a message, so a failure must reach the result list
    // with exactly these two values, along with the ticket of the block.
    CheckContent schritt("nutzdatenVersion", &TVXDaten::getNutzdatenVersion, f.erlaubt, 170,
                         "Meldung");
    EXPECT_EQ(schritt.run(fixture.request.getTransferDaten(), fixture.liste().at(0),
                          fixture.context, liste),
              f.erwartet)
        << f.zeigt;
    EXPECT_EQ(host.logger().lines(), zeilen(f.zeile)) << f.zeigt;
    // A passing value must leave the result list untouched; a failing one must add one entry, not
    // one per allowed piece.
    if (f.erwartet == 0) {
      EXPECT_TRUE(liste.eintraege().empty()) << f.zeigt;
    } else {
      // ASSERT leaves the test here when the size is wrong, because the lines below index the
      // first entry.
      ASSERT_EQ(liste.eintraege().size(), 1u) << f.zeigt;
      EXPECT_EQ(liste.eintraege()[0].art, "RegelFehler");
      EXPECT_EQ(liste.eintraege()[0].regelNummer, 170);
      EXPECT_EQ(test::wert(liste.eintraege()[0], "NutzdatenTicket"), "T7");
      EXPECT_EQ(test::wert(liste.eintraege()[0], "Text"), "Meldung");
    }
  }
  // With a code of its own the check only logs.
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  Fixture fixture({{"T7"}});
  RecordingFehlerliste liste;
  // A code in place of rule number and message selects the other constructor; the failing run
  // below has to answer this very number and add no entry.
  CheckContent eigenerCode("nutzdatenArt", &TVXDaten::getNutzdatenArt, "", 610301999);
  EXPECT_EQ(eigenerCode.run(fixture.request.getTransferDaten(), fixture.liste().at(0),
                            fixture.context, liste),
            0)
      << "the empty text is one allowed piece";
  // The same step object runs again on the changed block. It keeps only its constructor values, so
  // the earlier pass has no influence on the second answer.
  fixture.liste().at(0).setNutzdatenArt("X");
  EXPECT_EQ(eigenerCode.run(fixture.request.getTransferDaten(), fixture.liste().at(0),
                            fixture.context, liste),
            610301999);
  EXPECT_TRUE(liste.eintraege().empty());
  EXPECT_EQ(host.logger().lines(), zeilen("\"nutzdatenArt\" ist nicht "));
}

TEST(CheckStNrTest, TaxNumberOfTheReceivingOffice) {
  // One index is given for each part of the path, hence four ones for four parts. The step looks
  // the value up under this same identifier.
  const TVXIdentifier feld("/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Steuernummer",
                           {1, 1, 1, 1});
  struct Fall {
    const char* zeigt;
    const char* steuernummer;
    BlockWerte block;
    int erwartet;
  };
  // With receiver id "F" the first four characters of the tax number are compared with the
  // receiver: "9198012345678" fits "9198" but not "9197", and "919" is too short to fit. Both
  // sides are trimmed first. With id "L" the comparison is skipped, so "BY" passes with a number
  // that does not start with it. An absent or blank tax number passes even though the office would
  // not match.
  const Fall kFaelle[] = {
      {"first four digits are the office", "9198012345678", {"T", "9198", "F"}, 0},
      {"trimmed receiver", " 9198012345678 ", {"T", " 9198 ", " F "}, 0},
      {"one digit differs", "9198012345678", {"T", "9197", "F"}, kPlausibilitaetsfehler},
      {"shorter than four", "919", {"T", "9198", "F"}, kPlausibilitaetsfehler},
      {"Land code receiver is not compared", "1121081508150", {"T", "BY", "L"}, 0},
      {"absent tax number", nullptr, {"T", "9197", "F"}, 0},
      {"blank tax number", "  ", {"T", "9197", "F"}, 0},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    Fixture fixture({f.block});
    // A null pointer leaves the field out of the block altogether, which is a different case from
    // the blank value that is present.
    if (f.steuernummer != nullptr) fixture.liste().at(0).addWert(feld, f.steuernummer);
    RecordingFehlerliste liste;
    EXPECT_EQ(CheckStNr(feld).run(fixture.request.getTransferDaten(), fixture.liste().at(0),
                                  fixture.context, liste),
              f.erwartet)
        << f.zeigt;
    if (f.erwartet == 0) {
      EXPECT_TRUE(liste.eintraege().empty()) << f.zeigt;
      EXPECT_TRUE(host.logger().lines().empty()) << f.zeigt;
      continue;
    }
    ASSERT_EQ(liste.eintraege().size(), 1u);
    EXPECT_EQ(liste.eintraege()[0].regelNummer, 80);
    // The expected rule text carries the umlaut as its two UTF-8 bytes. The second escape ends by
    // itself, since the following "r" is no hex digit.
    EXPECT_EQ(test::wert(liste.eintraege()[0], "Text"),
              "Die Steuernummer geh\xc3\xb6rt nicht zum Empfaengerfinanzamt im Nutzdatenheader.");
    EXPECT_EQ(host.logger().lines(),
              zeilen("Die ersten vier Stellen der Steuernummer stimmen nicht mit dem Empfaenger "
                     "ueberein"));
  }
}

TEST(CheckEingefuegtKennzeichenTest, UnknownFieldsAreWarnedMarkedFieldsFail) {
  using zelvarrules_52_0::AttrappeMetaDatenart;
  using zelvarrules_52_0::AttrappeMetaFeld;
  // One field carries the mark "J" and one the same letter in lower case. Only the first may be
  // reported, so the comparison has to respect case.
  AttrappeMetaFeld markiert;
  markiert.daten.werte["EingefuegtKennzeichen"] = std::string("J");
  AttrappeMetaFeld klein;
  klein.daten.werte["EingefuegtKennzeichen"] = std::string("j");
  // A field whose meta data fail as an undeclared key does.
  struct WerfendesFeld : AttrappeMetaFeld {
    // Stands for a meta-data lookup that fails; the text of the exception must turn up at the end
    // of the logged line.
    const boost::any& getWert(const std::string&) const override {
      throw std::runtime_error("Schluessel fehlt");
    }
  } ohneSchluessel;
  AttrappeMetaDatenart meta;
  // The map takes addresses of local objects and the step keeps a reference to the meta data, so
  // all of them have to live until the last run below.
  meta.felder["/A/Markiert"] = &markiert;
  meta.felder["/A/Klein"] = &klein;
  meta.felder["/A/Kaputt"] = &ohneSchluessel;

  StandInHost host;
  ScopedCurrentHost aktuell(host);
  Fixture fixture({{"T"}});
  TVXDaten& daten = fixture.liste().at(0);
  daten.addWert(TVXIdentifier("/A/Klein", {1, 1}), "1");
  daten.addWert(TVXIdentifier("/A/Markiert", {1, 1}), "1");
  daten.addWert(TVXIdentifier("/A/Unbekannt", {1, 1}), "1");
  RecordingFehlerliste liste;
  CheckEingefuegtKennzeichen schritt(meta);
  // The marked field decides the code, yet the walk goes on after it: the unknown field is still
  // logged, as a warning of level 3 that does not change the answer.
  EXPECT_EQ(schritt.run(fixture.request.getTransferDaten(), daten, fixture.context, liste),
            kEingefuegtKennzeichen);
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{
                {4,
                 "Nutzdaten enthalten das Feld \"/A/Markiert\" mit dem Eingefuegt-Kennzeichen "
                 "\"J\" oder \"P\""},
                {3,
                 "Unbekanntes Feld \"/A/Unbekannt\" - Meta-Informationen nicht gefunden, evtl. "
                 "ist der XML-Datensatz nicht korrekt aufgebaut."}}));
  EXPECT_TRUE(liste.eintraege().empty());

  // A meta-data failure while a field is examined ends the step.
  host.logger().clear();
  // This field is added last, but the log expected below holds its line alone, without those for
  // "/A/Markiert" and "/A/Unbekannt". That fits a walk in path order, where "/A/Kaputt" comes
  // before "/A/Klein" and the failure ends the step before the other fields are reached.
  daten.addWert(TVXIdentifier("/A/Kaputt", {1, 1}), "1");
  EXPECT_EQ(schritt.run(fixture.request.getTransferDaten(), daten, fixture.context, liste),
            kInternerFehler);
  EXPECT_EQ(host.logger().lines(),
            zeilen("Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"/A/Kaputt\" "
                   ": Schluessel fehlt"));
}

TEST(CheckEmpfaengerTest, ReceiverAgainstTheReceiverType) {
  const char* const kIdL =
      "Als Empfaenger id im NutzdatenHeader ist der Wert 'L' (fuer Landeskuerzel) anzugeben";
  struct Fall {
    const char* typ;
    const char* empfaenger;
    const char* id;
    int erwartet;
    const char* zeile;
    int level;
  };
  // A missing property behaves like type "F". For "F" the receiver must be a number the definition
  // data know, so "91A8" and "9199" fail alike, while the wrong id "L" gives a different code. "L"
  // wants a known Land code; "C" and "O" want the fixed receivers "CS" and "OP", all three with id
  // "L". Type "X" switches the check off and logs at level 1, and the unknown type "Q" passes too
  // but logs at level 3.
  const Fall kFaelle[] = {
      {nullptr, "9198", "F", 0, nullptr, 4},
      {"F", "9198", "F", 0, nullptr, 4},
      {"F", " 9198 ", " F ", 0, nullptr, 4},
      {"F", "91A8", "F", kUngueltigeBufaNummer,
       "Empfaenger im NutzdatenHeader enthaelt ungueltige Bundesfinanzamtnummer", 4},
      {"F", "9199", "F", kUngueltigeBufaNummer,
       "Empfaenger im NutzdatenHeader enthaelt ungueltige Bundesfinanzamtnummer", 4},
      {"F", "9198", "L", kFalscherEmpfaenger,
       "Als Empfaenger id im NutzdatenHeader ist der Wert 'F' (fuer Finanzamtsnummer) anzugeben",
       4},
      {"L", "BY", "L", 0, nullptr, 4},
      {"L", "ZZ", "L", kUngueltigesLandeskuerzel,
       "Der Empfaenger im NutzdatenHeader enthaelt ein ungueltiges Landeskuerzel", 4},
      {"L", "BY", "F", kFalscherEmpfaenger, kIdL, 4},
      {"C", "CS", "L", 0, nullptr, 4},
      {"C", "CS", "F", kFalscherEmpfaenger, kIdL, 4},
      {"C", "OP", "L", kFalscherEmpfaenger,
       "Als Empfaenger im NutzdatenHeader ist der Wert 'CS' anzugeben", 4},
      {"O", "OP", "L", 0, nullptr, 4},
      {"O", "CS", "L", kFalscherEmpfaenger,
       "Als Empfaenger im NutzdatenHeader ist der Wert 'OP' anzugeben", 4},
      {"X", "irgendwas", "?", 0,
       "Die Pruefung des Elements <Empfaenger> in den Nutzdaten ist deaktiviert", 1},
      {"Q", "9198", "F", 0,
       "Interner Fehler: Unbekannter Empfaengertyp im NutzdatenHeader erwartet", 3},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    Fixture fixture({{"T", f.empfaenger, f.id}});
    ProcessingInfoPairs paare;
    // Without this pair the processing information has no "validReceiver" at all, which is how the
    // default type is reached.
    if (f.typ != nullptr) paare.emplace_back("validReceiver", f.typ);
    DataProcessingInfo info(paare);
    RecordingFehlerliste liste;
    // The constructor derives the receiver type from the processing information, so the property
    // has to be set before the step is built.
    CheckEmpfaenger schritt(info);
    EXPECT_EQ(schritt.run(fixture.request.getTransferDaten(), fixture.liste().at(0),
                          fixture.context, liste),
              f.erwartet)
        << (f.typ ? f.typ : "-") << " " << f.empfaenger << " " << f.id;
    EXPECT_EQ(host.logger().lines(), zeilen(f.zeile, f.level))
        << (f.typ ? f.typ : "-") << " " << f.empfaenger;
  }
}

}  // namespace
}  // namespace ivra::tvx2
