/*
 * Runs the enrichment steps on small submissions and compares the result code, the values left in
 * block or header, the log lines and the error list. The Kennzahl 09 cases store the text under
 * test in one block and read the block back as a map. The receiver cases look at the recorded
 * header writes and at the Land numbers asked of the definition data. Table rows build their own
 * host and submission, since log and writes are compared as a whole and would otherwise carry
 * over.
 */
#include "comp/ivratvx2/steps/enrichment_steps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "comp/ivratvx2/steps/steps_testutil.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_host.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::RecordingFehlerliste;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;
using test::Fixture;

const char kKz09[] = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz09";
const char kBeraterName[] = "/Anmeldungssteuern/Steuerfall/Berater/Name";
const char kBeraterBezeichnung[] = "/Anmeldungssteuern/Steuerfall/Berater/Bezeichnung";
const char kBeraterTelefon[] = "/Anmeldungssteuern/Steuerfall/Berater/Telefon";
const char kMandantName[] = "/Anmeldungssteuern/Steuerfall/Mandant/Name";

// The same index list goes with every path, so the field the step is told to read and the one put
// into the block are built alike.
TVXIdentifier feld(const char* pfad) { return TVXIdentifier(pfad, {1, 1, 1, 1}); }

// The block's values by path, Kz09 left out.
std::map<std::string, std::string> angereichert(const TVXDaten& daten) {
  std::map<std::string, std::string> werte;
  for (const auto& eintrag : daten.getWerte()) {
    if (eintrag.identifier.getName() != kKz09) {
      // A path that occurs twice shows up once, with the value that getWerte yields last.
      werte[eintrag.identifier.getName()] = std::string(eintrag.wert);
    }
  }
  return werte;
}

TEST(AnreichernKennzahl09Test, PartsFillMissingFieldsAndTheManufacturerIsChecked) {
  const char* const kFormat = "Feld fuer Kennzahl 09 ist nicht korrekt formatiert";
  struct Fall {
    const char* zeigt;
    const char* kz09;
    std::map<std::string, std::string> vorher;
    int erwartet;
    std::map<std::string, std::string> nachher;
    // The level-4 format line, or null when none is expected. The line about a differing
    // manufacturer id is not given here; the loop builds it whenever erwartet is not 0.
    const char* zeile;
  };
  // Split at the asterisk, six parts are id, name, designation, two telephone pieces and client.
  // The pieces are joined without a separator: 030 and 123 give 030123, an empty piece and B give
  // B. Five parts, seven parts or the short text 7493 add nothing and write the format line, yet
  // answer 0; 7493 is not reported as another manufacturer either.
  const Fall kFaelle[] = {
      {"manufacturer id alone", "74931", {}, 0, {}, nullptr},
      {"another manufacturer alone", "12345", {}, kPlausibilitaetsfehler, {}, nullptr},
      {"six parts",
       "74931*Name*Bez*030*123*Mandant",
       {},
       0,
       {{kBeraterName, "Name"},
        {kBeraterBezeichnung, "Bez"},
        {kBeraterTelefon, "030123"},
        {kMandantName, "Mandant"}},
       nullptr},
      {"six parts of another manufacturer",
       "99999*N***B*",
       {},
       kPlausibilitaetsfehler,
       {{kBeraterName, "N"}, {kBeraterTelefon, "B"}},
       nullptr},
      {"empty telephone pieces add no telephone",
       "74931*N*B***C",
       {},
       0,
       {{kBeraterName, "N"}, {kBeraterBezeichnung, "B"}, {kMandantName, "C"}},
       nullptr},
      {"present adviser kept, empty client replaced",
       "74931*N*B*1*2*C",
       {{kBeraterName, "Alt"}, {kMandantName, ""}},
       0,
       {{kBeraterName, "Alt"},
        {kBeraterBezeichnung, "B"},
        {kBeraterTelefon, "12"},
        {kMandantName, "C"}},
       nullptr},
      {"present client kept",
       "74931*****C",
       {{kMandantName, "Alt"}},
       0,
       {{kMandantName, "Alt"}},
       nullptr},
      {"five parts", "74931*a*b*c*d", {}, 0, {}, kFormat},
      {"seven parts", "74931*a*b*c*d*e*f", {}, 0, {}, kFormat},
      {"four characters", "7493", {}, 0, {}, kFormat},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    Fixture fixture({{"T9"}});
    // The id that the first five characters of Kennzahl 09 are compared with; 12345 and 99999
    // differ from it and give kPlausibilitaetsfehler.
    fixture.request.transferDaten().header().werte().herstellerId = "74931";
    TVXDaten& daten = fixture.liste().at(0);
    daten.addWert(feld(kKz09), f.kz09);
    // Values stored before the run show the rule for occupied fields: a filled one such as Alt
    // stays, an empty one counts as missing.
    for (const auto& v : f.vorher) daten.addWert(feld(v.first.c_str()), v.second);
    RecordingFehlerliste liste;
    AnreichernKennzahl09 schritt(feld(kKz09));
    EXPECT_EQ(schritt.run(fixture.request.getTransferDaten(), daten, fixture.context, liste),
              f.erwartet)
        << f.zeigt;
    // Compared for the failing rows too: 99999*N***B* is reported for its id, yet name and
    // telephone are filled in.
    EXPECT_EQ(angereichert(daten), f.nachher) << f.zeigt;
    std::vector<LogLine> zeilen =
        f.zeile == nullptr ? std::vector<LogLine>{} : std::vector<LogLine>{{4, f.zeile}};
    if (f.erwartet != 0) {
      const std::string m = std::string(f.kz09).substr(0, 5);
      zeilen.push_back({4, "Die Hersteller-ID " + m +
                               " in Kennzahl 09 ist nicht die des Transferheaders (74931)"});
    }
    EXPECT_EQ(host.logger().lines(), zeilen) << f.zeigt;
    if (f.erwartet == 0) {
      EXPECT_TRUE(liste.eintraege().empty()) << f.zeigt;
    } else {
      ASSERT_EQ(liste.eintraege().size(), 1u) << f.zeigt;
      EXPECT_EQ(liste.eintraege()[0].art, "RegelFehler");
      EXPECT_EQ(liste.eintraege()[0].regelNummer, 89);
      EXPECT_EQ(test::wert(liste.eintraege()[0], "NutzdatenTicket"), "T9");
      EXPECT_EQ(test::wert(liste.eintraege()[0], "Text"),
                "Die angegebenen Identifikationsnummern des Softwareherstellers in Vorsatz und "
                "Kz 09 (Satz2) unterscheiden sich.");
    }
  }
}

// Without the field the step answers 0 and leaves one level-1 line, so a block lacking Kennzahl 09
// does not stop the steps after it.
TEST(AnreichernKennzahl09Test, AbsentFieldChangesNothing) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  Fixture fixture({{"T"}});
  RecordingFehlerliste liste;
  EXPECT_EQ(
      AnreichernKennzahl09(feld(kKz09))
          .run(fixture.request.getTransferDaten(), fixture.liste().at(0), fixture.context, liste),
      0);
  EXPECT_EQ(fixture.liste().at(0).getAnzahlWerte(), 0u);
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{{1,
                                   "Feld fuer Kennzahl 09 existiert nicht, es wird davon "
                                   "ausgegangen, dass dies bereits in ZelvarRules geprueft "
                                   "worden ist"}}));
}

using Schreibvorgaenge = std::vector<std::pair<std::string, std::string>>;

TEST(AnreichernEmpfaengerTest, ReceiverOfTheFirstBlockAsLandCode) {
  struct Fall {
    const char* zeigt;
    std::vector<test::BlockWerte> bloecke;
    int erwartet;
    Schreibvorgaenge geschrieben;
    // Land numbers asked of the definition data, in order. 9198 asks for 91 and gets BY, X198 does
    // not start with a number and asks for 0, and a receiver with the id L asks for none. In the
    // first row the 11 of the second block is not asked for, which shows that only block 1 counts.
    std::vector<int> gefragt;
  };
  const Fall kFaelle[] = {
      {"office",
       {{"A", "9198", "F"}, {"B", "1121", "F"}},
       0,
       {{"Empfaenger", "BY"}, {"EmpfaengerId", "L"}},
       {91}},
      {"Land code", {{"A", "BE", "L"}}, 0, {{"Empfaenger", "BE"}, {"EmpfaengerId", "L"}}, {}},
      {"office without digits asks Land 0",
       {{"A", "X198", "F"}},
       0,
       {{"Empfaenger", "XX"}, {"EmpfaengerId", "L"}},
       {0}},
      {"office of an unknown Land", {{"A", "5198", "F"}}, kUngueltigeBufaNummer, {}, {51}},
      {"empty Land code", {{"A", "", "L"}}, kUngueltigeBufaNummer, {}, {}},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    Fixture fixture(f.bloecke);
    RecordingFehlerliste liste;
    EXPECT_EQ(AnreichernEmpfaenger().run(fixture.request, fixture.context, liste), f.erwartet)
        << f.zeigt;
    EXPECT_EQ(fixture.request.transferDaten().header().schreibvorgaenge(), f.geschrieben)
        << f.zeigt;
    EXPECT_EQ(fixture.defdaten.gefragteLaender, f.gefragt) << f.zeigt;
    if (f.erwartet != 0) {
      ASSERT_EQ(host.logger().lines().size(), 1u) << f.zeigt;
      EXPECT_EQ(host.logger().lines()[0].first, 4);
    }
  }
  // An empty block list and a list of a foreign class end alike: kInternerFehler, no header write
  // and the same log line.
  for (const bool fremd : {false, true}) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    Fixture fixture({});
    if (fremd) fixture.request.setNutzdaten(new test::FremdeNutzdaten());
    RecordingFehlerliste liste;
    EXPECT_EQ(AnreichernEmpfaenger().run(fixture.request, fixture.context, liste), kInternerFehler);
    EXPECT_TRUE(fixture.request.transferDaten().header().schreibvorgaenge().empty());
    EXPECT_EQ(host.logger().lines(), (std::vector<LogLine>{{4, "Es liegen keine Nutzdaten vor"}}));
  }
}

TEST(SetEmpfaengerInTransferHeaderTest, EmptyLandCodeLeavesTheHeader) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  Fixture fixture({});
  EXPECT_EQ(setEmpfaengerInTransferHeader(fixture.request, "5198", "F", fixture.defdaten),
            kUngueltigeBufaNummer);
  EXPECT_TRUE(fixture.request.transferDaten().header().schreibvorgaenge().empty());
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{{4,
                                   "Fuer den Empfaenger \"5198\" ist kein Landeskuerzel "
                                   "bekannt, der Transferheader wird nicht angereichert"}}));
  // The second call uses the same request. Since the failed call wrote nothing, the recorded
  // writes hold just the two made here.
  EXPECT_EQ(setEmpfaengerInTransferHeader(fixture.request, "BY", "L", fixture.defdaten), 0);
  EXPECT_EQ(fixture.request.transferDaten().header().schreibvorgaenge(),
            (Schreibvorgaenge{{"Empfaenger", "BY"}, {"EmpfaengerId", "L"}}));
}

}  // namespace
}  // namespace ivra::tvx2
