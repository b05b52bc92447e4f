/*
 * Checks the fixation's results by running it on sample returns and comparing the variables it
 * leaves behind. The first two tests read a sample, run the fixation through FixationsLauf and
 * look up values in the export map and the global store. The last one calls execute directly with
 * contexts that lack the service or the print data, and checks that the export map stays empty.
 * Log lines are read from the host's logger, which the last two tests use to tell the failure
 * paths apart.
 */
#include "comp/ivratvx2/print/fixations/ustva_vorbereitung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "comp/ivratvx2/plugin_run_testutil.h"
#include "comp/ivratvx2/print/druck_lauf_testutil.h"

namespace ivra::tvx2::test {
namespace {

using plugin2::host::StandInTransferDaten;
using Erwartung = std::vector<std::pair<std::string, std::string>>;

// The values are chosen to be recognisable in the exports: the time 20180611093015 must come out
// as 11.06.2018 and 09:30:15. The signed flag sets both the dispatch kind and the header's own
// marker, so the two always agree.
StandInTransferDaten transferDaten(bool vorschau, bool signiert) {
  StandInTransferDaten daten;
  daten.werte().vorschau = vorschau;
  daten.header().werte().testmerker = "700000004";
  daten.header().werte().herstellerId = "74931";
  daten.header().werte().uebermittlungszeitpunkt = "20180611093015";
  daten.header().werte().versandart = signiert ? "send-Sig" : "send-NoSig";
  daten.header().werte().signiert = signiert;
  daten.header().werte().hashcode = "ABC123";
  return daten;
}

// One sample file with its preview flag and the values particular to it; a case lists only the
// variables it wants checked, not the whole export map.
struct Fall {
  const char* beispiel;
  bool vorschau;
  Erwartung werte;
};

// What the fixation exports for each kind of return; the run variables are the same for all.
TEST(UStVAVorbereitung, ExportsTheVariablesOfEachKindOfReturn) {
  // Expected for every sample, whatever its preview flag: PREVIEW goes with the print mode given
  // to each run, since three of the samples have the flag off.
  const Erwartung lauf = {
      {"datensatz.testmerker", "700000004"},
      {"export.steuerfall.istTestfall", "ja"},
      {"export.hashcode", "ABC123"},
      {"export.meta.datenuebermittlung.datum", "11.06.2018"},
      {"export.meta.datenuebermittlung.zeit", "09:30:15"},
      {"export.meta.programmversion", "gedruckt mit IVrA-Print 1.0.0/ivratvx2 42.3.2"},
      {"export.meta.finanzamtname", "Finanzamt Beispielstadt Aussenstelle Nord"},
      {"export.meta.copyright", ""},
      {"export.druckmodus", "PREVIEW"},
      {"export.druckmodus.hinweis", "*** Vorschau ***"},
      // The template names no taxpayer fields that the samples fill, and makes them optional.
      {"export.steuernamen", ""},
  };
  // The tax number appears in two forms: the file name holds all 13 digits, 2893081508152, while
  // the display form drops the leading 28 and the fifth digit 0 and gives 93815/08152. The preview
  // flag shows in the file name as the suffix _Preview. The monthly sample has an entrepreneur but
  // no adviser, so block 3 must be unset; the quarterly one has neither, so block 2 must be unset
  // too.
  const std::vector<Fall> faelle = {
      {"ustva_monat.xml",
       false,
       {{"export.meta.unterfallart", "58"},
        {"export.steuerfall.anmeldetyp", "58"},
        {"export.anmeldungszeitraum", "Mai 2018"},
        {"export.steuernummer", "Steuernummer 93815/08152"},
        {"ivraprint.output.filename", "2018UStVA2893081508152.pdf"},
        {"export.absender.1.ueberschrift", "Übermittelt von:"},
        {"export.absender.1.name", "Bäckerei Sonnenschein GmbH"},
        {"export.absender.1.strasseMitHausNr", "Königstraße 28"},
        {"export.absender.1.plzort", "70173 Stuttgart"},
        {"export.absender.1.telefonnr", "Telefon: 0711 4455660"},
        {"export.absender.1.email", "E-Mail: buchhaltung@baeckerei-sonnenschein.example"},
        // A designation without a name field keeps its trailing blank.
        {"export.absender.2.name", "Bäckerei Sonnenschein GmbH "},
        {"export.absender.2.ueberschrift", "Im Auftrag von:"},
        {"export.absender.2.strasseMitHausNr", "Königstraße 28"},
        {"export.absender.2.plzort", "70173 Stuttgart"},
        {"export.absender.2.telefonnr", "Telefon: 0711 4455660"},
        {"export.absender.3.name", kNichtGesetzt},
        {"export.feld./Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz10",
         kNichtGesetzt}}},
      {"ustva_quartal.xml",
       true,
       {{"export.meta.unterfallart", "58"},
        {"export.anmeldungszeitraum", "2. Kalendervierteljahr 2018"},
        {"export.steuernummer", "Steuernummer 93123/45673"},
        {"ivraprint.output.filename", "2018UStVA2893012345673_Preview.pdf"},
        {"export.absender.1.name", "Steuerberatung Lindner"},
        {"export.absender.1.strasseMitHausNr", "Marktplatz 3"},
        // Neither an entrepreneur nor an adviser section.
        {"export.absender.2.name", kNichtGesetzt},
        {"export.absender.2.ueberschrift", kNichtGesetzt}}},
      {"dauerfristverlaengerung.xml",
       false,
       {{"export.meta.unterfallart", "57"},
        {"export.steuerfall.anmeldetyp", "57"},
        {"export.anmeldungszeitraum", "Kalenderjahr 2018"},
        {"export.steuernummer", "Steuernummer 93815/08152"}}},
      {"sondervorauszahlung.xml",
       false,
       {{"export.meta.unterfallart", "57"},
        {"export.anmeldungszeitraum", "Kalenderjahr 2018"},
        {"export.feld./Anmeldungssteuern/Steuerfall/Umsatzsteuersondervorauszahlung/Kz38",
         "1540"}}},
  };
  for (const Fall& fall : faelle) {
    // Print data and run are built anew for each case, so variables of one sample cannot satisfy
    // the next.
    GelesenerDruck druck(beispiel(fall.beispiel), transferDaten(fall.vorschau, false));
    FixationsLauf f(druck, print2::kPrintModePreview, "2");
    f.fuehreAus();
    for (const auto& [name, wert] : lauf) EXPECT_EQ(f.exportWert(name), wert) << fall.beispiel;
    // The marker kNichtGesetzt passes through the same comparison, so a case can demand that a
    // variable is absent as well as state its value.
    for (const auto& [name, wert] : fall.werte) {
      EXPECT_EQ(f.exportWert(name), wert) << fall.beispiel << ": " << name;
    }
    // These four are looked up in the global store, not the export map. The answer "nein" matches
    // the unsigned transfer data built above.
    EXPECT_EQ(f.globalWert("export.steuerfall.istSigniert"), "nein") << fall.beispiel;
    EXPECT_EQ(f.globalWert("export.ivraprint.betriebsmodus"), "client") << fall.beispiel;
    EXPECT_EQ(f.globalWert("ivra.print.PluginName"), "ivratvx2") << fall.beispiel;
    EXPECT_EQ(f.globalWert("ivra.print.PluginVersion"), "42, 3, 2, 0") << fall.beispiel;
  }
}

TEST(UStVAVorbereitung, TheFirstCaseKindWithAYearWinsAndNoneLeavesTheExportsEmpty) {
  const std::string monat = beispiel("ustva_monat.xml");
  // Includes the opening tag so that the year replaced is the advance return's own; line break and
  // indentation have to match the sample's text.
  const std::string uva = "<Umsatzsteuervoranmeldung>\n              <Jahr>2018</Jahr>";
  struct Variante {
    const char* zeigt;
    std::string xml;
    const char* code;
    const char* zeitraum;
  };
  // In the first variant both kinds have a year, and Mai 2018 shows that year and period come from
  // the advance return. In the second its year is empty, so the search moves on to the extension,
  // which has the year 2017 and no period: Kalenderjahr 2017. In the third no year is left, so the
  // code is empty and the period text ends after its blank.
  const std::vector<Variante> varianten = {
      {"an advance return beside a permanent extension wins",
       ersetze(monat, "</Umsatzsteuervoranmeldung>",
               "</Umsatzsteuervoranmeldung><Dauerfristverlaengerung><Jahr>2017</Jahr>"
               "<Steuernummer>2893012345673</Steuernummer></Dauerfristverlaengerung>"),
       "58", "Mai 2018"},
      {"an empty year of the advance return counts as absent",
       ersetze(ersetze(monat, uva, "<Umsatzsteuervoranmeldung>\n              <Jahr></Jahr>"),
               "</Umsatzsteuervoranmeldung>",
               "</Umsatzsteuervoranmeldung><Dauerfristverlaengerung><Jahr>2017</Jahr>"
               "<Steuernummer>2893012345673</Steuernummer></Dauerfristverlaengerung>"),
       "57", "Kalenderjahr 2017"},
      {"no case kind with a year", ersetze(monat, "<Jahr>2018</Jahr>", ""), "", "Kalenderjahr "},
  };
  for (const Variante& v : varianten) {
    GelesenerDruck druck(v.xml, transferDaten(false, false));
    FixationsLauf f(druck, print2::kPrintModeLive, "2");
    f.fuehreAus();
    EXPECT_EQ(f.exportWert("export.meta.unterfallart"), v.code) << v.zeigt;
    EXPECT_EQ(f.exportWert("export.steuerfall.anmeldetyp"), v.code) << v.zeigt;
    EXPECT_EQ(f.exportWert("export.anmeldungszeitraum"), v.zeitraum) << v.zeigt;
    const auto zeilen = druck.host().logger().lines();
    const plugin2::host::LogLine weder{4, "Weder UStVA, UStDfV noch UStSV"};
    // Comparing two truth values checks both directions: the line must be logged when no case kind
    // matches and must be missing when one does.
    EXPECT_EQ(std::find(zeilen.begin(), zeilen.end(), weder) != zeilen.end(),
              std::string(v.code).empty())
        << v.zeigt;
  }
}

TEST(UStVAVorbereitung, WithoutServiceOrPrintDataNothingIsExported) {
  GelesenerDruck druck(beispiel("ustva_monat.xml"), transferDaten(false, false));
  // Drops lines logged while the sample was read, so that the checks below see only what execute
  // logs.
  druck.host().logger().clear();
  {
    DruckKontext ohneService(nullptr, false);
    print2::SimplyTypedMap konfiguration = vorlagenKonfiguration();
    print2::SimplyTypedMap exportMap;
    ustva::UStVAVorbereitung().execute(&ohneService.state, {}, &konfiguration, &exportMap);
    EXPECT_EQ(exportMap.size(), 0u);
    // Without the service execute returns before its first write, so even the plug-in name is
    // missing and nothing is logged.
    EXPECT_FALSE(ohneService.global().hasVariable("ivra.print.PluginName"));
    EXPECT_TRUE(druck.host().logger().lines().empty());
  }
  // Here the service exists but has no print data, so execute gets as far as the second check,
  // logs one line and returns.
  DruckKontext ohneDaten(nullptr, true);
  print2::SimplyTypedMap konfiguration = vorlagenKonfiguration();
  print2::SimplyTypedMap exportMap;
  ustva::UStVAVorbereitung().execute(&ohneDaten.state, {}, &konfiguration, &exportMap);
  EXPECT_EQ(exportMap.size(), 0u);
  // The whole list is compared, so an additional log line would fail the test as well.
  EXPECT_EQ(druck.host().logger().lines(),
            (std::vector<plugin2::host::LogLine>{
                {4, "Keine Steuerfalldaten vorhanden. Klasse nicht funktionsfaehig!"}}));
}

}  // namespace
}  // namespace ivra::tvx2::test
