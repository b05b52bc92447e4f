/*
 * Checks how TvxErgebnisAdapter turns rule findings into recorded list entries, how a registry
 * owns and initialises conditions, and when CheckFreigabedatumPruefen answers true. AdapterLauf
 * bundles the form meta data, a request with one block and the recording list. A test changes
 * these first, then builds an adapter from them, adds findings and reads the entries back through
 * test::wert and test::hat. Where log lines are compared, a StandInHost is made current
 * beforehand, since they are read from it.
 */
#include "comp/ivratvx2/steps/result_adapter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "comp/ivratvx2/steps/application_conditions.h"
#include "comp/ivratvx2/steps/steps_testutil.h"
#include "comp/ivratvx2/tvx_erkl_daten.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_host.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/meta/meta_attrappen_testutil.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::FehlerlistenEintrag;
using plugin2::host::LogLine;
using plugin2::host::RecordingFehlerliste;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;
using zelvarrules_52_0::AttrappeMetaContainer;
using zelvarrules_52_0::AttrappeMetaDatenart;
using zelvarrules_52_0::AttrappeMetaFeld;
using zelvarrules_52_0::IMetaContainer;
using zelvarrules_52_0::IMetaFeld;
using zelvarrules_52_0::RtExternalIdentifier;

// Form meta data: container A (index field Nr) holding container B (index field Lfd with the
// S-value "S"), and the fields /A/B/C (line 12), /A/B/Null (line "0") and /A/B/Leer (no line).
struct Formular {
  // The meta data are linked by address: meta points to a, a to b, and both to their index fields.
  // The object must therefore stay in place and outlive whatever reads meta; a copy would still
  // point into the original.
  Formular() {
    for (AttrappeMetaFeld* f : {&nr, &lfd}) f->daten.werte["SValue"] = boost::any();
    nr.daten.werte["PfadName"] = std::string("/A/Nr");
    nr.daten.werte["Name"] = std::string("Nr");
    lfd.daten.werte["PfadName"] = std::string("/A/B/Lfd");
    lfd.daten.werte["Name"] = std::string("Lfd");
    lfd.daten.werte["SValue"] = std::string("S");
    a.name = "A";
    b.name = "B";
    // A hands out its index fields as a pointer to the vector, B as the vector itself. The first
    // test expects values from both, so the adapter has to read either form.
    a.daten.werte["IndexFields"] = &indexA;
    b.daten.werte["IndexFields"] = indexB;
    a.daten.werte["ContainerListe"] = std::vector<const IMetaContainer*>{&b};
    b.daten.werte["ContainerListe"] = boost::any();
    c.daten.werte["VordruckZeilennummer"] = std::string("12");
    null.daten.werte["VordruckZeilennummer"] = std::string("0");
    leer.daten.werte["VordruckZeilennummer"] = std::string();
    meta.felder = {{"/A/B/C", &c}, {"/A/B/Null", &null}, {"/A/B/Leer", &leer}};
    meta.daten.werte["K47DV"] = true;
    meta.daten.werte["ContainerListe"] = std::vector<const IMetaContainer*>{&a};
  }
  AttrappeMetaFeld nr, lfd, c, null, leer;
  const std::vector<const IMetaFeld*> indexA{&nr};
  const std::vector<const IMetaFeld*> indexB{&lfd};
  AttrappeMetaContainer a, b;
  AttrappeMetaDatenart meta;
};

struct AdapterLauf {
  explicit AdapterLauf(bool testfall = false) {
    fixture.request.transferDaten().werte().testfall = testfall;
    // The value sits under the indices {2, 1}, so only a finding whose first index is 2 can pick
    // up "N2": {2, 3, 4} leads to {2, 1}, whereas {1, 1, 1} would lead to {1, 1} and find nothing.
    fixture.liste().at(0).addWert(TVXIdentifier("/A/Nr", {2, 1}), "N2");
  }
  TvxErgebnisAdapter adapter(const zelvarrules_52_0::IDaten& daten) {
    return TvxErgebnisAdapter(fixture.request.getTransferDaten(), daten, formular.meta, liste);
  }
  TvxErgebnisAdapter adapter() { return adapter(fixture.liste().at(0)); }
  // Needs a list that is not empty. A count other than one is reported without stopping the test,
  // and with several entries the last one is returned.
  const FehlerlistenEintrag& einziger() {
    EXPECT_EQ(liste.eintraege().size(), 1u);
    return liste.eintraege().back();
  }
  Formular formular;
  test::Fixture fixture{{{"T5"}}};
  RecordingFehlerliste liste;
};

std::vector<std::string> setterReihenfolge(const FehlerlistenEintrag& e) {
  std::vector<std::string> namen;
  for (const auto& paar : e.werte.texte) namen.push_back(paar.first);
  return namen;
}

TEST(TvxErgebnisAdapterTest, EverySetterOfAFinding) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  AdapterLauf lauf;
  TvxErgebnisAdapter adapter = lauf.adapter();
  // The last constructor argument -2 stands for no Datensatz index, which is why DatensatzIndex is
  // not among the expected setters.
  adapter.addFehler("R1", "E1", RtExternalIdentifier("/A/B/C", {2, 3, 4}, -2), "Text 1");
  const FehlerlistenEintrag& e = lauf.einziger();
  EXPECT_EQ(e.art, "Fehler");
  EXPECT_EQ(setterReihenfolge(e),
            (std::vector<std::string>{"NutzdatenTicket", "FeldPfad", "FeldIndex", "ErsterIndex",
                                      "VordruckZeilennummer", "RegelName", "FehlerId", "Text"}));
  EXPECT_EQ(test::wert(e, "NutzdatenTicket"), "T5");
  EXPECT_EQ(test::wert(e, "FeldPfad"), "/A[2]/B[3]/C[4]");
  EXPECT_EQ(test::wert(e, "FeldIndex"), "4");
  EXPECT_EQ(test::wert(e, "ErsterIndex"), "2");
  EXPECT_EQ(test::wert(e, "VordruckZeilennummer"), "12");
  EXPECT_EQ(test::wert(e, "RegelName") + test::wert(e, "FehlerId") + test::wert(e, "Text"),
            "R1E1Text 1");
  ASSERT_TRUE(e.werte.containerWerteGesetzt);
  // Nr with the finding's first index and 1; Lfd has no value and falls back to its S-value.
  EXPECT_EQ(e.werte.containerWerte, (plugin2::iface::ContainerWerte{{"Nr", "N2"}, {"Lfd", "S"}}));
  EXPECT_EQ(adapter.getAnzahl(), 1);
  EXPECT_TRUE(host.logger().lines().empty());
}

// The path pairs the first step with the first index and the last step with the last index, which
// matters when there are fewer indices than steps: {1, 2} for /A/B/C gives A[1] and C[2], and B,
// left without one, gets [*].
TEST(TvxErgebnisAdapterTest, IndicesPathAndLineNumberVariants) {
  struct Fall {
    const char* zeigt;
    const char* name;
    std::vector<int> indices;
    // -2 leaves DatensatzIndex unset and 4 is passed on as "4", but INT_MIN counts as set and is
    // reported as "-2".
    int datensatz;
    // True gives the full path with indices, false only the last step's name: "C" in place of
    // "/A[1]/B[1]/C[1]".
    bool k47dv;
    const char* pfad;
    // nullptr in this and the following fields means that the setter must not have been called.
    const char* feldIndex;
    const char* ersterIndex;
    const char* datensatzIndex;
    const char* zeile;
  };
  // An unresolved index -5 is shown as 0 in the path and in ErsterIndex, yet FeldIndex keeps the
  // raw "-5". The line number hangs on the field name alone: it is left out for "0", for an empty
  // text and for an unknown field, but still given as "12" when there are no indices.
  const Fall kFaelle[] = {
      {"middle step beyond the indices",
       "/A/B/C",
       {1, 2},
       -2,
       true,
       "/A[1]/B[*]/C[2]",
       "2",
       "1",
       nullptr,
       "12"},
      {"unresolved first index",
       "/A/B/C",
       {-5, 3, -5},
       -2,
       true,
       "/A[0]/B[3]/C[0]",
       "-5",
       "0",
       nullptr,
       "12"},
      {"Datensatz index", "/A/B/C", {1, 1, 1}, 4, true, "/A[1]/B[1]/C[1]", "1", "1", "4", "12"},
      {"smallest Datensatz index",
       "/A/B/C",
       {1, 1, 1},
       INT_MIN,
       true,
       "/A[1]/B[1]/C[1]",
       "1",
       "1",
       "-2",
       "12"},
      {"without K47DV the last step", "/A/B/C", {1, 1, 1}, -2, false, "C", "1", "1", nullptr, "12"},
      {"line number 0",
       "/A/B/Null",
       {1, 1, 1},
       -2,
       true,
       "/A[1]/B[1]/Null[1]",
       "1",
       "1",
       nullptr,
       nullptr},
      {"empty line number",
       "/A/B/Leer",
       {1, 1, 1},
       -2,
       true,
       "/A[1]/B[1]/Leer[1]",
       "1",
       "1",
       nullptr,
       nullptr},
      {"unknown field",
       "/A/B/X",
       {1, 1, 1},
       -2,
       true,
       "/A[1]/B[1]/X[1]",
       "1",
       "1",
       nullptr,
       nullptr},
      {"no indices", "/A/B/C", {}, -2, true, "", nullptr, nullptr, nullptr, "12"},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    AdapterLauf lauf;
    lauf.formular.meta.daten.werte["K47DV"] = f.k47dv;
    TvxErgebnisAdapter adapter = lauf.adapter();
    adapter.addHinweis("R", "E", RtExternalIdentifier(f.name, f.indices, f.datensatz), "T");
    const FehlerlistenEintrag& e = lauf.einziger();
    EXPECT_EQ(e.art, "Hinweis") << f.zeigt;
    EXPECT_EQ(test::wert(e, "FeldPfad"), f.pfad) << f.zeigt;
    const std::pair<const char*, const char*> optional[] = {{"FeldIndex", f.feldIndex},
                                                            {"ErsterIndex", f.ersterIndex},
                                                            {"DatensatzIndex", f.datensatzIndex},
                                                            {"VordruckZeilennummer", f.zeile}};
    for (const auto& o : optional) {
      // wert gives "" both for a setter never called and for one called with an empty text, so hat
      // has to settle first whether there was a call.
      EXPECT_EQ(test::hat(e, o.first), o.second != nullptr) << f.zeigt << ": " << o.first;
      if (o.second != nullptr) {
        EXPECT_EQ(test::wert(e, o.first), o.second) << f.zeigt;
      }
    }
    EXPECT_FALSE(test::hat(e, "PrivateKennnummer")) << f.zeigt;
    EXPECT_EQ(adapter.getAnzahlHinweise(), 1);
    EXPECT_EQ(adapter.getAnzahl(), 0);
  }
}

// Index values are gathered only from containers on the field's path, and only as far as the
// finding's indices reach. For /A/B/C with {2} the value under {2, 1} is not reached, so Nr is
// left out, while Lfd still yields its S-value; with no index at all even the S-value is left out.
// For /A/F the second index 5 plays no part: Nr is still read at {2, 1}.
TEST(TvxErgebnisAdapterTest, ContainerWalkUsesOnlyTheIndicesThereAre) {
  struct Fall {
    const char* zeigt;
    const char* name;
    std::vector<int> indices;
    plugin2::iface::ContainerWerte erwartet;
  };
  const Fall kFaelle[] = {
      {"one index for two-level index fields", "/A/B/C", {2}, {{"Lfd", "S"}}},
      {"no index at all", "/A/B/C", {}, {}},
      {"a field directly in A", "/A/F", {2, 5}, {{"Nr", "N2"}}},
      {"a field outside every container", "/Z/F", {1, 1}, {}},
      {"a name without path", "F", {1}, {}},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    AdapterLauf lauf;
    TvxErgebnisAdapter adapter = lauf.adapter();
    adapter.addFehler("R", "E", RtExternalIdentifier(f.name, f.indices, -2), "T");
    const FehlerlistenEintrag& e = lauf.einziger();
    EXPECT_EQ(e.werte.containerWerte, f.erwartet) << f.zeigt;
    EXPECT_TRUE(host.logger().lines().empty()) << f.zeigt;
  }
  // Meta data that answer in an unexpected form lose the values, never the finding.
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  AdapterLauf lauf;
  lauf.formular.lfd.daten.werte.erase("Name");
  // Without PfadName there is no path to look up Lfd's value, and the 17 set next is a number
  // where a text is expected, so Lfd drops out although its S-value is still "S".
  lauf.formular.lfd.daten.werte.erase("PfadName");
  lauf.formular.lfd.daten.werte["Name"] = 17;
  lauf.formular.b.daten.werte.erase("ContainerListe");
  TvxErgebnisAdapter adapter = lauf.adapter();
  adapter.addFehler("R", "E", RtExternalIdentifier("/A/B/C/D", {2, 3, 4, 5}, -2), "T");
  const FehlerlistenEintrag& e = lauf.einziger();
  EXPECT_EQ(e.werte.containerWerte, (plugin2::iface::ContainerWerte{{"Nr", "N2"}}));
  ASSERT_EQ(host.logger().lines().size(), 1u);
  EXPECT_EQ(host.logger().lines()[0].first, 3);
  EXPECT_EQ(adapter.getAnzahl(), 1);
}

// Adds the same four findings with and without the test case flag. The flag drops just the error
// with the id testIDNummer; the hint with that id stays. The info is recorded in neither run, so
// four calls leave three entries without the flag and two with it, and getAnzahl falls from 2 to
// 1.
TEST(TvxErgebnisAdapterTest, TestIdNummerInfosAndCounts) {
  const RtExternalIdentifier id("/A/B/C", {1, 1, 1}, -2);
  for (const bool testfall : {false, true}) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    AdapterLauf lauf(testfall);
    TvxErgebnisAdapter adapter = lauf.adapter();
    adapter.addInfo("R", "E", id, "info");
    adapter.addFehler("R", "testIDNummer", id, "fehler");
    adapter.addHinweis("R", "testIDNummer", id, "hinweis");
    adapter.addFehler("R", "E", id, "zusatz", "fehler 2");
    std::vector<std::string> arten;
    for (const auto& e : lauf.liste.eintraege())
      arten.push_back(e.art + ":" + test::wert(e, "Text"));
    if (testfall) {
      EXPECT_EQ(arten, (std::vector<std::string>{"Hinweis:hinweis", "Fehler:fehler 2"}));
      EXPECT_EQ(adapter.getAnzahl(), 1);
    } else {
      EXPECT_EQ(arten,
                (std::vector<std::string>{"Fehler:fehler", "Hinweis:hinweis", "Fehler:fehler 2"}));
      EXPECT_EQ(adapter.getAnzahl(), 2);
    }
    EXPECT_EQ(adapter.getAnzahlHinweise(), 1);
  }
}

// The adapter asks a TVXErklDaten block for the number stored under the finding's identifier. {1,
// 1, 1} yields "PK7"; {1, 1, 2} has none, and the setter is then called with an empty text rather
// than left out.
TEST(TvxErgebnisAdapterTest, PrivateKennnummerOnlyForDeclarationBlocks) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  AdapterLauf lauf;
  TVXErklDaten erkl;
  erkl.setNutzdatenTicket("E1");
  const TVXIdentifier feld("/A/B/C", {1, 1, 1});
  erkl.addPrivateKennnummer(feld, "PK7");
  TvxErgebnisAdapter adapter = lauf.adapter(erkl);
  adapter.addFehler("R", "E", feld, "T");
  adapter.addFehler("R", "E", TVXIdentifier("/A/B/C", {1, 1, 2}), "T");
  ASSERT_EQ(lauf.liste.eintraege().size(), 2u);
  EXPECT_EQ(test::wert(lauf.liste.eintraege()[0], "NutzdatenTicket"), "E1");
  EXPECT_EQ(test::wert(lauf.liste.eintraege()[0], "PrivateKennnummer"), "PK7");
  EXPECT_TRUE(test::hat(lauf.liste.eintraege()[1], "PrivateKennnummer"));
  EXPECT_EQ(test::wert(lauf.liste.eintraege()[1], "PrivateKennnummer"), "");
}

// Counts how many conditions are alive.
struct ZaehlendeBedingung : TvxApplikationsbedingung {
  explicit ZaehlendeBedingung(int& lebend) : lebend_(lebend) { ++lebend_; }
  ~ZaehlendeBedingung() override { --lebend_; }
  bool isErfuellt(const zelvarrules_52_0::IDaten&, const zelvarrules_52_0::IIdentifier&,
                  std::set<const zelvarrules_52_0::IIdentifier*>&,
                  const std::set<const zelvarrules_52_0::IIdentifier*>&,
                  zelvarrules_52_0::ILogger&) override {
    return true;
  }
  // Refers to the test's counter, which must outlive the condition because the destructor writes
  // to it.
  int& lebend_;
};

// Of two conditions registered under one name the map keeps the later, but the displaced one is
// still owned and still gets initialised. Both are alive as long as the registry is, and gone with
// it.
TEST(TvxApplikationsbedingungenTest, LaterRegistrationTakesTheNameBothAreOwnedAndInitialised) {
  int lebend = 0;
  test::Fixture fixture({{"T"}});
  RecordingFehlerliste liste;
  {
    TvxApplikationsbedingungen registry;
    // Handed over as raw pointers that the registry must delete; the test keeps them only to look
    // at and must not delete them.
    auto* erste = new ZaehlendeBedingung(lebend);
    auto* zweite = new ZaehlendeBedingung(lebend);
    registry.registerApplikationsbedingung("B", erste);
    registry.registerApplikationsbedingung("B", zweite);
    EXPECT_EQ(registry.getBedingungen().size(), 1u);
    EXPECT_EQ(registry.getBedingungen().at("B"), zweite);
    EXPECT_EQ(erste->getTransferDaten(), nullptr);
    TvxErgebnisAdapter adapter(fixture.request.getTransferDaten(), fixture.liste().at(0),
                               Formular().meta, liste);
    registry.initApplikationsbedingungen(fixture.request.getTransferDaten(), fixture.liste().at(0),
                                         fixture.context, adapter);
    for (const TvxApplikationsbedingung* b : {erste, zweite}) {
      EXPECT_EQ(b->getTransferDaten(), &fixture.request.getTransferDaten());
      EXPECT_EQ(b->getDaten(), &fixture.liste().at(0));
      EXPECT_EQ(b->getProcessingContext(), &fixture.context);
      EXPECT_EQ(b->getErgebnisAdapter(), &adapter);
    }
    EXPECT_EQ(lebend, 2);
  }
  EXPECT_EQ(lebend, 0);
}

// The runtime's logger the condition is handed; it writes to the host logger instead.
struct StummerLogger : zelvarrules_52_0::ILogger {
  void debug(const std::string&) override {}
  void info(const std::string&) override {}
  void trace(const std::string&) override {}
  void warn(const std::string&) override {}
  void error(const std::string&) override {}
  void fatal(const std::string&) override {}
  bool isDebugEnabled() override { return false; }
  bool isInfoEnabled() override { return false; }
  bool isTraceEnabled() override { return false; }
  bool isWarnEnabled() override { return false; }
  bool isErrorEnabled() override { return false; }
  bool isFatalEnabled() override { return false; }
};

// isErfuellt answers true when the release date rules apply. If switching off is permitted without
// limit, it answers false for everybody; if it is limited to exceptions, only for exempt ids, of
// which 10000 and 10001 are used here. Where switching off is not permitted, nothing is logged and
// even the exempt 10000 gives true.
TEST(CheckFreigabedatumPruefenTest, ReleaseDateRulesApplyUnlessSwitchedOff) {
  struct Fall {
    const char* zeigt;
    bool erlaubt;
    bool nurAusnahmen;
    const char* herstellerId;
    bool erwartet;
    std::vector<LogLine> zeilen;
  };
  const LogLine aus{2, "Pruefungen zum Freigabedatum werden deaktiviert"};
  const LogLine an{3, "Pruefungen zum Freigabedatum werden nicht deaktiviert"};
  // The id is read as std::stoi does: " +10001xy" skips the blank, takes the sign and stops at x,
  // giving 10001. "abc" has no digits and 99999999999 is above the int range, where stoi throws;
  // both log the same kind of line first, then the one saying that the rules stay on.
  const Fall kFaelle[] = {
      {"switch-off not permitted", false, true, "10000", true, {}},
      {"permitted for everybody", true, false, "abc", false, {aus}},
      {"limited, exempt id", true, true, "10000", false, {aus}},
      {"limited, exempt id read as stoi reads it", true, true, " +10001xy", false, {aus}},
      {"limited, another id", true, true, "74931", true, {an}},
      {"limited, id no number",
       true,
       true,
       "abc",
       true,
       {{4, "Die Hersteller-ID abc ist nicht numerisch"}, an}},
      {"limited, id too large",
       true,
       true,
       "99999999999",
       true,
       {{4, "Die Hersteller-ID 99999999999 ist nicht numerisch"}, an}},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    test::Fixture fixture({{"T"}});
    auto& werte = fixture.request.transferDaten().werte();
    werte.freigabeAbschaltungErlaubt = f.erlaubt;
    werte.abschaltungNurFuerAusnahmen = f.nurAusnahmen;
    fixture.request.transferDaten().header().werte().herstellerId = f.herstellerId;
    CheckFreigabedatumPruefen bedingung;
    bedingung.init(&fixture.request.getTransferDaten(), nullptr, nullptr, nullptr);
    std::set<const zelvarrules_52_0::IIdentifier*> leer;
    TVXIdentifier id;
    StummerLogger logger;
    EXPECT_EQ(bedingung.isErfuellt(fixture.liste().at(0), id, leer, leer, logger), f.erwartet)
        << f.zeigt;
    EXPECT_EQ(host.logger().lines(), f.zeilen) << f.zeigt;
  }
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  // Without init there are no control data to read. The condition then answers true, so the rules
  // stay on, and logs the reason.
  CheckFreigabedatumPruefen vorInit;
  TVXDaten daten("");
  std::set<const zelvarrules_52_0::IIdentifier*> leer;
  StummerLogger logger;
  EXPECT_TRUE(vorInit.isErfuellt(daten, TVXIdentifier(), leer, leer, logger));
  EXPECT_EQ(host.logger().lines(), (std::vector<LogLine>{{4, "Kontrolldaten nicht verfuegbar"}}));
}

}  // namespace
}  // namespace ivra::tvx2
