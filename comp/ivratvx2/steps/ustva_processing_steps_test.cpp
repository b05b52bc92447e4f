/*
 * Sends sample submissions through the plug-in with pruefe and examines the codes, error entries,
 * log lines and transfer header that come back. Many cases replace a single piece of text in the
 * monthly sample, so that a different outcome can be traced to that change. The receiver id "L" in
 * the header afterwards serves as the sign that the pipeline got as far as its last step, the
 * receiver enrichment.
 */
#include "comp/ivratvx2/steps/ustva_processing_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/plugin_run_testutil.h"
#include "host/stand_in_host.h"

namespace ivra::ustva {
namespace {

using plugin2::host::CheckEingabe;
using plugin2::host::CheckErgebnis;
using plugin2::host::FehlerlistenEintrag;
using tvx2::test::beispiel;
using tvx2::test::ersetze;
using tvx2::test::pruefe;
using tvx2::test::standardEingabe;

const char kUStVA[] = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/";

// Keeps the order of the error list and any duplicates. Entries of other kinds are passed over, so
// an empty result does not mean that the list is empty.
std::vector<int> regeln(const CheckErgebnis& e) {
  std::vector<int> nummern;
  for (const FehlerlistenEintrag& eintrag : e.eintraege) {
    if (eintrag.art == "RegelFehler" || eintrag.art == "RegelFehlerOhneText") {
      nummern.push_back(eintrag.regelNummer);
    }
  }
  return nummern;
}

// Level and text both have to match exactly; a line that merely contains the text does not count.
bool hatZeile(const CheckErgebnis& e, int level, const std::string& text) {
  for (const auto& z : e.logZeilen) {
    if (z.first == level && z.second == text) return true;
  }
  return false;
}

// The monthly sample with its one block doubled (the copy gets the ticket 2).
std::string zweiBloecke(const std::string& xml, const std::string& ersetzen = "",
                        const std::string& durch = "") {
  const std::size_t anfang = xml.find("<Nutzdatenblock>");
  // find gives the start of the closing tag, and adding the tag's length moves the position behind
  // it. The copy therefore includes both tags and is inserted directly after the original block.
  const std::size_t ende = xml.find("</Nutzdatenblock>") + std::string("</Nutzdatenblock>").size();
  std::string zweiter =
      ersetze(xml.substr(anfang, ende - anfang), "<NutzdatenTicket>1</NutzdatenTicket>",
              "<NutzdatenTicket>2</NutzdatenTicket>");
  // Applied after the copy's ticket has become 2, so a case that changes the ticket has to search
  // for 2. The first block stays as it is.
  if (!ersetzen.empty()) zweiter = ersetze(zweiter, ersetzen, durch);
  std::string ergebnis = xml;
  ergebnis.insert(ende, zweiter);
  return ergebnis;
}

TEST(UStVAProcessingStepsTest, ValidSamplesCheckCleanAndEnrichTheHeader) {
  for (const char* name : {"ustva_monat.xml", "ustva_quartal.xml", "dauerfristverlaengerung.xml",
                           "sondervorauszahlung.xml"}) {
    const CheckErgebnis e = pruefe(beispiel(name));
    EXPECT_EQ(e.werkzeugFehler, "") << name;
    EXPECT_EQ(e.readCode, 0) << name;
    EXPECT_EQ(e.processCode, 0) << name;
    EXPECT_TRUE(e.eintraege.empty()) << name;
    EXPECT_EQ(e.headerDanach.empfaenger, "BW") << name;
    EXPECT_EQ(e.headerDanach.empfaengerId, "L") << name;
    EXPECT_TRUE(hatZeile(e, 1, "Beginne Verarbeitung von UStVA-Verarbeitung")) << name;
    EXPECT_TRUE(hatZeile(e, 1, "Beende Verarbeitung von UStVA-Verarbeitung")) << name;
    EXPECT_TRUE(hatZeile(e, 1, "Beende Validierung: Keine Fehler gefunden")) << name;
  }
}

// Plausibility errors let the pipeline run to its end, so the header is enriched despite them. The
// other codes stop it earlier and leave the header without "L". Of these, only
// kUngueltigeBufaNummer also leaves a rule number, 80.
TEST(UStVAProcessingStepsTest, EachCheckWithItsCode) {
  const std::string monat = beispiel("ustva_monat.xml");
  const std::string stnr = "<Steuernummer>2893081508152</Steuernummer>";
  const std::string empfaenger = "<Empfaenger id=\"F\">2893</Empfaenger>";
  struct Fall {
    const char* zeigt;
    std::string xml;
    int erwartet;
    std::vector<int> regeln;
    bool headerAngereichert;
  };
  const Fall kFaelle[] = {
      {"Kz09 of another manufacturer",
       ersetze(monat, "<Kz09>74931</Kz09>", "<Kz09>12345</Kz09>"),
       tvx2::kPlausibilitaetsfehler,
       {89},
       true},
      {"payload version of the plain year",
       ersetze(monat, "version=\"201801\"", "version=\"2018\""),
       tvx2::kPlausibilitaetsfehler,
       {170},
       true},
      {"payload of another kind",
       ersetze(monat, "art=\"UStVA\"", "art=\"LStA\""),
       tvx2::kPlausibilitaetsfehler,
       {150},
       true},
      {"\"#!\" in Zusatz/Info",
       ersetze(monat, "</NutzdatenHeader>",
               "<Zusatz><Info>#!befehl</Info></Zusatz></NutzdatenHeader>"),
       tvx2::kReservierteZusatzInfo,
       {},
       false},
      {"receiver id L",
       ersetze(monat, empfaenger, "<Empfaenger id=\"L\">BW</Empfaenger>"),
       tvx2::kFalscherEmpfaenger,
       {},
       false},
      {"unknown receiving office",
       ersetze(monat, empfaenger, "<Empfaenger id=\"F\">2899</Empfaenger>"),
       tvx2::kUngueltigeBufaNummer,
       {80},
       false},
      {"two blocks", zweiBloecke(monat), 0, {}, true},
      {"two blocks with one ticket",
       zweiBloecke(monat, "<NutzdatenTicket>2</NutzdatenTicket>",
                   "<NutzdatenTicket>1</NutzdatenTicket>"),
       tvx2::kDoppeltesTicket,
       {},
       false},
      {"two blocks, unsafe ticket",
       zweiBloecke(monat, "<NutzdatenTicket>2</NutzdatenTicket>",
                   "<NutzdatenTicket>../2</NutzdatenTicket>"),
       tvx2::kUnzulaessigesTicket,
       {},
       false},
      {"two blocks of two Laender",
       zweiBloecke(monat, empfaenger, "<Empfaenger id=\"L\">BY</Empfaenger>"),
       tvx2::kAbweichendesBundesland,
       {},
       false},
      {"two blocks of two header versions",
       zweiBloecke(monat, "<NutzdatenHeader version=\"11\">", "<NutzdatenHeader version=\"10\">"),
       tvx2::kAbweichendeHeaderVersion,
       {},
       false},
  };
  for (const Fall& f : kFaelle) {
    const CheckErgebnis e = pruefe(f.xml);
    EXPECT_EQ(e.werkzeugFehler, "") << f.zeigt;
    // The change must not keep the submission from being read, otherwise the process code would
    // say nothing about the check in question.
    ASSERT_EQ(e.readCode, 0) << f.zeigt;
    EXPECT_EQ(e.processCode, f.erwartet) << f.zeigt;
    EXPECT_EQ(regeln(e), f.regeln) << f.zeigt;
    EXPECT_EQ(e.headerDanach.empfaengerId == "L", f.headerAngereichert) << f.zeigt;
  }
}

TEST(UStVAProcessingStepsTest, TaxNumberOfAnotherOfficeAndKz09WithSixParts) {
  const std::string monat = beispiel("ustva_monat.xml");
  // Only the fourth digit changes, from 2893 to 2894, so the tax number no longer fits the
  // receiving office 2893 given in the block header.
  const CheckErgebnis anderesAmt =
      pruefe(ersetze(monat, "<Steuernummer>2893081508152</Steuernummer>",
                     "<Steuernummer>2894081508152</Steuernummer>"));
  EXPECT_EQ(anderesAmt.processCode, tvx2::kPlausibilitaetsfehler);
  // Indexing an empty vector is undefined, so this has to stop the test first. Rule 80 must come
  // first; other rule numbers may follow it.
  ASSERT_FALSE(regeln(anderesAmt).empty());
  EXPECT_EQ(regeln(anderesAmt)[0], 80);

  // Six parts are allowed only without the entrepreneur's section.
  std::string ohneUnternehmer = monat;
  const std::size_t anfang = ohneUnternehmer.find("<Unternehmer>");
  // 14 is the length of the closing tag, so the erase removes the section together with both of
  // its tags.
  const std::size_t ende = ohneUnternehmer.find("</Unternehmer>") + 14;
  ohneUnternehmer.erase(anfang, ende - anfang);
  const CheckErgebnis sechs =
      pruefe(ersetze(ohneUnternehmer, "<Kz09>74931</Kz09>",
                     "<Kz09>74931*Steuerbuero Klein*StB*0711*998877*Sonnenschein</Kz09>"));
  EXPECT_EQ(sechs.processCode, 0);
  ASSERT_EQ(sechs.bloecke.size(), 1u);
  std::vector<std::pair<std::string, std::string>> angereichert;
  for (const auto& wert : sechs.bloecke[0].werte) {
    // The bracket belongs to the index in the path, so only sections of exactly this name match
    // and not longer names that begin the same way.
    if (wert.first.find("/Berater[") != std::string::npos ||
        wert.first.find("/Mandant[") != std::string::npos) {
      angereichert.push_back(wert);
    }
  }
  // The five parts after 74931 give four values, because 0711 and 998877 are joined into the one
  // number 0711998877.
  EXPECT_EQ(angereichert.size(), 4u);
  bool telefon = false;
  for (const auto& wert : angereichert) telefon |= wert.second == "0711998877";
  EXPECT_TRUE(telefon);
}

TEST(UStVAProcessingStepsTest, ValidatorStepThroughThePlugIn) {
  const std::string monat = beispiel("ustva_monat.xml");
  {
    CheckEingabe e = standardEingabe(monat);
    // Together with the test date this makes a real case, which stops the pipeline inside the
    // block loop, before the header is enriched.
    e.transferDaten.testfall = false;
    e.testDatum = "20180615120000";
    const CheckErgebnis r = pruefe(e);
    EXPECT_EQ(r.processCode, tvx2::kTestdatumImEchtfall);
    EXPECT_TRUE(r.eintraege.empty());
    EXPECT_NE(r.headerDanach.empfaengerId, "L");
  }
  {
    CheckEingabe e = standardEingabe(monat);
    e.testDatum = "20180615";
    const CheckErgebnis r = pruefe(e);
    EXPECT_EQ(r.processCode, tvx2::kTestdatumUnlesbar);
  }
  {
    // Code 0 with a test date set is possible only in a test case, so this also relies on
    // standardEingabe supplying one.
    CheckEingabe e = standardEingabe(monat);
    e.testDatum = "20180615120000";
    EXPECT_EQ(pruefe(e).processCode, 0);
  }
  // The four combinations cover the rule kinds 0, 1 and 3; the monthly sample has to pass under
  // each of them.
  for (const bool datum : {false, true}) {
    for (const bool alle : {false, true}) {
      CheckEingabe e = standardEingabe(monat);
      e.transferDaten.withDateRules = datum;
      e.transferDaten.withAllRules = alle;
      EXPECT_EQ(pruefe(e).processCode, 0) << datum << alle;
    }
  }
  // The faulty sample: plausibility errors, yet the header is enriched at the end.
  const CheckErgebnis fehlerhaft = pruefe(beispiel("ustva_fehlerhaft.xml"));
  EXPECT_EQ(fehlerhaft.processCode, tvx2::kPlausibilitaetsfehler);
  EXPECT_FALSE(fehlerhaft.eintraege.empty());
  EXPECT_EQ(fehlerhaft.headerDanach.empfaengerId, "L");
}

TEST(UStVAProcessingStepsTest, AnotherDatenartOnlyNamesThePipeline) {
  CheckEingabe e = standardEingabe(beispiel("ustva_monat.xml"));
  // The kind check compares the payload with the form's meta value and not with this header field,
  // so "Andere" does not raise rule 150.
  e.transferHeader.datenart = "Andere";
  const CheckErgebnis r = pruefe(e);
  EXPECT_EQ(r.processCode, 0);
  EXPECT_TRUE(hatZeile(r, 1, "Beginne Verarbeitung von Andere-Verarbeitung"));
  EXPECT_EQ(r.headerDanach.empfaenger, "BW");
  // Host and info are declared before the tree and so outlive it, which the tree needs because it
  // only borrows info.
  plugin2::host::StandInHost host;
  plugin2::host::ScopedCurrentHost aktuell(host);
  tvx2::DataProcessingInfo info(tvx2::kProcessingInfoPairs);
  const UStVAProcessingSteps schritte(getERValidator(), "Andere", info);
  // The pipeline counts itself once under its own type name.
  EXPECT_EQ(schritte.countSteps(typeid(UStVAProcessingSteps).name()), 1u);
}

}  // namespace
}  // namespace ivra::ustva
