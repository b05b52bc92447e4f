#include "comp/ivratvx2/steps/tvx_validator.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comp/ivratvx2/steps/steps_testutil.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_host.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/core/validierungs_modus.h"
#include "rules/meta/meta_attrappen_testutil.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::RecordingFehlerliste;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;
using zelvarrules_52_0::AttrappeMetaContainer;
using zelvarrules_52_0::AttrappeMetaDatenart;
using zelvarrules_52_0::RtExternalIdentifier;

// A form validator that records what it was handed and reports what the test scripts.
class FakeValidator : public zelvarrules_52_0::IERValidator {
 public:
  // These are defaults that tests overwrite in place before a run. An empty any stands for a
  // container list without content.
  FakeValidator() {
    meta.daten.werte["K47DV"] = true;
    meta.daten.werte["ContainerListe"] = boost::any();
    // The std::string wrapper matters: a bare literal would be stored in the any as a character
    // pointer, and a boost::any_cast to std::string would then fail.
    meta.daten.werte["eXMLSchemaSpecificationVersion"] = std::string("2.1");
  }
  // Everything is recorded before the scripts run, so the recorded values are complete even when
  // skript throws.
  void checkAll(const zelvarrules_52_0::IDaten& daten,
                const zelvarrules_52_0::ApplikationsBedingungen& bedingungen,
                zelvarrules_52_0::IErgebnis& ergebnis,
                const zelvarrules_52_0::ValidierungsModus& modus,
                zelvarrules_52_0::ILogger& logger) const override {
    ++aufrufe;
    // Only the address is kept, for comparing it with the fixture's block after the run.
    datenGesehen = &daten;
    regelart = modus.getRegelart();
    bezugszeit = modus.getBezugszeit();
    // Only the presence of the definitions is noted, so the fake keeps no pointer into the mode
    // after the call.
    mitDefdaten = modus.getDefdatenSteuernummer() != nullptr;
    // Cleared per call, so the list holds the names of the last call and does not grow over
    // several runs.
    bedingungsNamen.clear();
    for (const auto& b : bedingungen) bedingungsNamen.push_back(b.first);
    // Calling an empty std::function throws std::bad_function_call, so an unset script is skipped
    // and the check then reports nothing.
    if (skript) skript(ergebnis, logger);
    if (mitDaten) mitDaten(daten);
  }
  const zelvarrules_52_0::IMetaDatenartVZApp* getMeta() const override { return &meta; }
  boost::any getWert(const std::string&) const override { return boost::any(); }

  AttrappeMetaDatenart meta;
  std::function<void(zelvarrules_52_0::IErgebnis&, zelvarrules_52_0::ILogger&)> skript;
  std::function<void(const zelvarrules_52_0::IDaten&)> mitDaten;
  mutable int aufrufe = 0;
  mutable const zelvarrules_52_0::IDaten* datenGesehen = nullptr;
  // Starts at -1, which differs from the kinds 0, 1 and 3 that the tests expect, so a run that
  // never reached checkAll cannot pass for kind 0.
  mutable int regelart = -1;
  mutable boost::posix_time::ptime bezugszeit;
  mutable bool mitDefdaten = false;
  mutable std::vector<std::string> bedingungsNamen;
};

// The surroundings of one run. Members are built in the order of their declaration and destroyed
// in reverse: host has to stand before aktuell, which is constructed from it, and so is still
// alive when aktuell goes.
struct ValidatorLauf {
  // The host knows the test-date key, with no test date set.
  ValidatorLauf() : aktuell(host) { host.settings().setString("test.datum", ""); }
  // The log is cleared after the step is constructed, because constructing a step can write lines
  // too and some tests compare the complete log of the run. The error list is not cleared here, so
  // tests that count entries use a ValidatorLauf of their own.
  int lauf(bool pruefeLeereKontexte = true) {
    TvxValidator schritt(validator, pruefeLeereKontexte);
    host.logger().clear();
    return schritt.run(fixture.request.getTransferDaten(), fixture.liste().at(0), fixture.context,
                       liste);
  }
  // The lines from level 2 on: what the step reports beyond its details.
  std::vector<LogLine> meldungen() {
    std::vector<LogLine> ergebnis;
    for (const LogLine& z : host.logger().lines()) {
      if (z.first >= 2) ergebnis.push_back(z);
    }
    return ergebnis;
  }
  StandInHost host;
  ScopedCurrentHost aktuell;
  FakeValidator validator;
  // One block with the ticket T1, the value the tests look for under NutzdatenTicket.
  test::Fixture fixture{{{"T1"}}};
  RecordingFehlerliste liste;
};

// withAllRules counts only together with withDateRules: without date rules both settings give kind
// 0, with them it chooses between 3 and 1. The tax-number definitions and the release-date
// condition have to be there for each kind.
TEST(TvxValidatorTest, RuleKindFromTheTransferData) {
  struct Fall {
    bool datum;
    bool alle;
    int regelart;
  };
  constexpr Fall kFaelle[] = {
      {false, true, 0}, {false, false, 0}, {true, true, 3}, {true, false, 1}};
  for (const Fall& f : kFaelle) {
    ValidatorLauf lauf;
    lauf.fixture.request.transferDaten().werte().withDateRules = f.datum;
    lauf.fixture.request.transferDaten().werte().withAllRules = f.alle;
    EXPECT_EQ(lauf.lauf(), 0);
    EXPECT_EQ(lauf.validator.regelart, f.regelart) << f.datum << f.alle;
    EXPECT_TRUE(lauf.validator.mitDefdaten);
    EXPECT_EQ(lauf.validator.bedingungsNamen,
              (std::vector<std::string>{"IVRA_DV_Freigabedatum_pruefen"}));
    EXPECT_EQ(lauf.validator.datenGesehen, &lauf.fixture.liste().at(0))
        << "the validator gets the block, not the wrapper";
    // Compares all lines and not just those from level 2 on, so an additional detail line would
    // fail here as well.
    EXPECT_EQ(lauf.host.logger().lines(),
              (std::vector<LogLine>{{1, "Beende Validierung: Keine Fehler gefunden"}}));
  }
}

// The runtime copies what it keeps, so the step lets its walks show the cursor's own
// identifier: a check leaves no kept identifier of every field in the block.
TEST(TvxValidatorTest, TheRuntimesWalksKeepNoIdentifiersInTheBlock) {
  ValidatorLauf lauf;
  TVXDaten& block = lauf.fixture.liste().at(0);
  block.addWert(TVXIdentifier("/A", {1}), "a");
  block.addWert(TVXIdentifier("/B", {1}), "b");
  // Whether a walk hands out one identifier for both entries.
  const auto einer = [](const zelvarrules_52_0::IDaten& daten) {
    // The caller owns the iterator that createIterator returns, hence the unique_ptr.
    std::unique_ptr<zelvarrules_52_0::IDatenIterator> it(daten.createIterator());
    // Compares addresses, not contents: a cursor that shows its own identifier returns the same
    // pointer before and after next(), while identifiers kept per entry return two. The block
    // needs both entries for this, since next() has to land on a second one.
    const zelvarrules_52_0::IIdentifier* erster = it->getIdentifier();
    it->next();
    return it->getIdentifier() == erster;
  };
  bool waehrend = false;
  // The walk takes place inside checkAll, the only time at which the step's setting for the block
  // can be observed.
  lauf.validator.mitDaten = [&](const zelvarrules_52_0::IDaten& daten) { waehrend = einer(daten); };
  EXPECT_EQ(lauf.lauf(), 0);
  EXPECT_TRUE(waehrend);
  EXPECT_FALSE(einer(block)) << "outside the check the block keeps what it hands out";
}

// The rows also fix the order of the checks: a date in a real case is refused before it is parsed,
// so "x" gives kTestdatumImEchtfall and not kTestdatumUnlesbar. An unknown key is reported in the
// log, but the run goes on and ends with 0.
TEST(TvxValidatorTest, TestDateOfTheHostSettings) {
  const std::string unbekannt = "Die Einstellung 'test.datum' ist unbekannt.";
  // The literal is split after \xbc because a hex escape takes in all hex digits that follow, and
  // the b of "bergeben" is one.
  const std::string echtfall =
      "Wenn in den Einstellungen ein Test-Datum gesetzt ist, darf kein Echtfall \xc3\xbc"
      "bergeben werden.";
  struct Fall {
    const char* zeigt;
    const char* datum;  // null: key unknown
    bool testfall;
    int erwartet;
    const char* zeit;  // the reference time expected, null: the current time
    // The complete line expected, except for kTestdatumUnlesbar, where it is only the quoted date
    // that goes into the line's beginning. Empty means that no line from level 2 on may appear.
    std::string zeile;
  };
  const Fall kFaelle[] = {
      {"key unknown", nullptr, true, 0, nullptr, unbekannt},
      {"empty test date in a real case", "", false, 0, nullptr, ""},
      {"date and time in a test case", "20180615123045", true, 0, "2018-06-15 12:30:45", ""},
      {"date and time in a real case", "20180615123045", false, kTestdatumImEchtfall, nullptr,
       echtfall},
      {"unparsable date in a real case is refused first", "x", false, kTestdatumImEchtfall, nullptr,
       echtfall},
      {"date alone", "20180615", true, kTestdatumUnlesbar, nullptr, "'20180615'"},
      {"seven characters", "2018061", true, kTestdatumUnlesbar, nullptr, "'2018061'"},
      {"invalid month", "20181315120000", true, kTestdatumUnlesbar, nullptr, "'20181315120000'"},
  };
  for (const Fall& f : kFaelle) {
    ValidatorLauf lauf;
    if (f.datum != nullptr) {
      lauf.host.settings().setString("test.datum", f.datum);
    } else {
      lauf.host.settings().remove("test.datum");
    }
    lauf.fixture.request.transferDaten().werte().testfall = f.testfall;
    // Taken before the run, as the lower bound for a reference time that comes from the clock.
    const boost::posix_time::ptime vorher = boost::posix_time::second_clock::local_time();
    EXPECT_EQ(lauf.lauf(), f.erwartet) << f.zeigt;
    const std::vector<LogLine> meldungen = lauf.meldungen();
    if (f.zeile.empty()) {
      EXPECT_TRUE(meldungen.empty()) << f.zeigt;
    } else if (f.erwartet == kTestdatumUnlesbar) {
      ASSERT_EQ(meldungen.size(), 1u) << f.zeigt;
      EXPECT_EQ(meldungen[0].first, 4);
      // With start position 0, rfind can match only at the very beginning, so a result of 0 means
      // that the line starts with this text. The reason after the colon is left open.
      EXPECT_EQ(
          meldungen[0].second.rfind("Fehler beim Auswerten des Test-Datums " + f.zeile + ": ", 0),
          0u)
          << meldungen[0].second;
    } else {
      ASSERT_EQ(meldungen.size(), 1u) << f.zeigt;
      EXPECT_EQ(meldungen[0].second, f.zeile) << f.zeigt;
    }
    if (f.erwartet != 0) {
      // A refused test date ends the run before checkAll is called, and it shows only as a code
      // and a log line, not as an entry in the error list.
      EXPECT_EQ(lauf.validator.aufrufe, 0) << f.zeigt;
      EXPECT_TRUE(lauf.liste.eintraege().empty()) << f.zeigt;
    } else if (f.zeit != nullptr) {
      EXPECT_EQ(lauf.validator.bezugszeit, boost::posix_time::time_from_string(f.zeit)) << f.zeigt;
    } else {
      // The day of slack also admits a current time that is cut to midnight or taken in another
      // time zone.
      EXPECT_GE(lauf.validator.bezugszeit, vorher - boost::posix_time::hours(24)) << f.zeigt;
    }
  }
  // Without a settings factory there is no test date and nothing is said about it.
  ValidatorLauf ohne;
  ohne.host.setFactoryOffered(plugin2::iface::kFactoryHostSettings, false);
  EXPECT_EQ(ohne.lauf(), 0);
  EXPECT_TRUE(ohne.meldungen().empty());
}

// No script is set, so the code and the total of 2 come from the empty contexts alone.
TEST(TvxValidatorTest, EmptyContextsAreErrorsOfTheirOwn) {
  ValidatorLauf lauf;
  AttrappeMetaContainer kontext;
  // Being registered here is what makes a path a context. /A/F is not registered and yields no
  // entry.
  lauf.validator.meta.container["/A/K"] = &kontext;
  lauf.validator.meta.container["/A/L"] = &kontext;
  TVXDaten& daten = lauf.fixture.liste().at(0);
  daten.addWert(TVXIdentifier("/A/F", {1, 1}), "1");
  daten.addWert(TVXIdentifier("/A/K", {2, 1}), "");
  daten.addWert(TVXIdentifier("/A/L", {1, 3}), "");
  EXPECT_EQ(lauf.lauf(), kPlausibilitaetsfehler);
  ASSERT_EQ(lauf.liste.eintraege().size(), 2u);
  const auto& e = lauf.liste.eintraege()[0];
  EXPECT_EQ(e.art, "Eintrag");
  // The expected path is formed by the block itself from the identifier it stores, so the test
  // does not depend on how indices are written. The find succeeds because the entry was added
  // above; its result is dereferenced unchecked.
  const std::string pfad =
      daten.getPfad(&daten.getWerte().find(TVXIdentifier("/A/K", {2, 1}))->identifier);
  EXPECT_EQ(test::wert(e, "NutzdatenTicket"), "T1");
  EXPECT_EQ(test::wert(e, "FeldPfad"), pfad);
  // The first number of the indices {2, 1}; the field index stays empty because the finding
  // concerns a context and not a field.
  EXPECT_EQ(test::wert(e, "ErsterIndex"), "2");
  EXPECT_EQ(test::wert(e, "FeldIndex"), "");
  EXPECT_EQ(test::wert(e, "RegelName"), "formalePruefung");
  EXPECT_EQ(test::wert(e, "FehlerId"), "kontextLeer");
  EXPECT_EQ(test::wert(e, "Text"), "Der Kontext '" + pfad + "' ist leer.");
  EXPECT_TRUE(e.werte.containerWerte.empty());
  // One line per context in the order of the entries, and the total last.
  EXPECT_EQ(lauf.meldungen(),
            (std::vector<LogLine>{{2, "Der Kontext '" + pfad + "' ist leer."},
                                  {2, test::wert(lauf.liste.eintraege()[1], "Text")},
                                  {2, "Es wurden 2 Plausibilisierungsfehler gefunden"}}));

  // Switched off: no entries.
  ValidatorLauf aus;
  aus.validator.meta.container["/A/K"] = &kontext;
  aus.fixture.liste().at(0).addWert(TVXIdentifier("/A/K", {2, 1}), "");
  EXPECT_EQ(aus.lauf(false), 0);
  EXPECT_TRUE(aus.liste.eintraege().empty());
}

// Errors and empty contexts are added up, so 1 + 1 gives "2 Plausibilisierungsfehler". Hints
// decide the code and the line only when that sum is 0: 2 errors and 1 hint are reported as 2
// errors. The info sent in each case changes neither count.
TEST(TvxValidatorTest, FindingsCountsAndTheirLines) {
  const RtExternalIdentifier id("/A/F", {1, 1}, -2);
  struct Fall {
    const char* zeigt;
    int fehler;
    int hinweise;
    bool leererKontext;
    bool testfall;
    int erwartet;
    std::string zeile;
  };
  const Fall kFaelle[] = {
      {"one error and one empty context", 1, 0, true, false, kPlausibilitaetsfehler,
       "Es wurden 2 Plausibilisierungsfehler gefunden"},
      {"hints only", 0, 3, false, false, kNurHinweise, "Es wurden 3 Hinweise gefunden"},
      {"errors and hints", 2, 1, false, false, kPlausibilitaetsfehler,
       "Es wurden 2 Plausibilisierungsfehler gefunden"},
  };
  for (const Fall& f : kFaelle) {
    ValidatorLauf lauf;
    // The meta data takes only the address, so kontext has to live until the run is over.
    AttrappeMetaContainer kontext;
    if (f.leererKontext) {
      lauf.validator.meta.container["/A/K"] = &kontext;
      lauf.fixture.liste().at(0).addWert(TVXIdentifier("/A/K", {1, 1}), "");
    }
    lauf.validator.skript = [&](zelvarrules_52_0::IErgebnis& ergebnis, zelvarrules_52_0::ILogger&) {
      for (int i = 0; i < f.fehler; ++i) ergebnis.addFehler("R", "E", id, "F");
      for (int i = 0; i < f.hinweise; ++i) ergebnis.addHinweis("R", "E", id, "H");
      ergebnis.addInfo("R", "E", id, "I");
    };
    EXPECT_EQ(lauf.lauf(), f.erwartet) << f.zeigt;
    // The total is the last line; lines about single findings may come before it.
    EXPECT_EQ(lauf.meldungen().back(), (LogLine{2, f.zeile})) << f.zeigt;
  }
  // A test case drops errors "testIDNummer" but counts such hints.
  ValidatorLauf test;
  test.fixture.request.transferDaten().werte().testfall = true;
  test.validator.skript = [&](zelvarrules_52_0::IErgebnis& ergebnis, zelvarrules_52_0::ILogger&) {
    ergebnis.addFehler("R", "testIDNummer", id, "F");
    ergebnis.addHinweis("R", "testIDNummer", id, "H");
  };
  // Had the error been counted, the code would be kPlausibilitaetsfehler; the single entry is the
  // hint.
  EXPECT_EQ(test.lauf(), kNurHinweise);
  EXPECT_EQ(test.liste.eintraege().size(), 1u);
}

TEST(TvxValidatorTest, ValidatorExceptionIsACodeOtherExceptionsLeave) {
  {
    ValidatorLauf lauf;
    lauf.validator.skript = [](zelvarrules_52_0::IErgebnis&, zelvarrules_52_0::ILogger&) {
      // Of the four texts only the last one shows up in the log line.
      throw zelvarrules_52_0::ValidatorException("", "", "", "Regel kaputt");
    };
    EXPECT_EQ(lauf.lauf(), kInternerFehler);
    EXPECT_EQ(lauf.meldungen(),
              (std::vector<LogLine>{{4, "Aufruf des Validators scheiterte: Regel kaputt"}}));
  }
  {
    ValidatorLauf lauf;
    lauf.validator.skript = [](zelvarrules_52_0::IErgebnis&, zelvarrules_52_0::ILogger&) {
      throw std::logic_error("anderes");
    };
    // Exceptions of other types pass through run unchanged, so its caller has to expect them.
    EXPECT_THROW(lauf.lauf(), std::logic_error);
  }
}

// The index field names /A/K as its path, and /A/K is also registered as a context. With the check
// on, the error in /A/F carries the container value K = "x"; with it off, it carries none.
TEST(TvxValidatorTest, WithTheCheckTheSinkReadsAContextNamedByAnIndexFieldAsX) {
  for (const bool pruefen : {true, false}) {
    ValidatorLauf lauf;
    zelvarrules_52_0::AttrappeMetaFeld indexFeld;
    indexFeld.daten.werte["PfadName"] = std::string("/A/K");
    indexFeld.daten.werte["Name"] = std::string("K");
    indexFeld.daten.werte["SValue"] = boost::any();
    // An any gives back its content only under the exact type stored, so the element type has to
    // be a pointer to const IMetaFeld, although the field itself is not const.
    const std::vector<const zelvarrules_52_0::IMetaFeld*> indexFelder{&indexFeld};
    AttrappeMetaContainer a;
    a.name = "A";
    a.daten.werte["IndexFields"] = indexFelder;
    a.daten.werte["ContainerListe"] = boost::any();
    AttrappeMetaContainer kontext;
    lauf.validator.meta.daten.werte["ContainerListe"] =
        std::vector<const zelvarrules_52_0::IMetaContainer*>{&a};
    lauf.validator.meta.container["/A/K"] = &kontext;
    lauf.validator.skript = [](zelvarrules_52_0::IErgebnis& ergebnis, zelvarrules_52_0::ILogger&) {
      ergebnis.addFehler("R", "E", RtExternalIdentifier("/A/F", {1, 1}, -2), "F");
    };
    EXPECT_EQ(lauf.lauf(pruefen), kPlausibilitaetsfehler);
    // The test puts no /A/K into the block, so even with the check on the scripted error remains
    // the only entry.
    ASSERT_EQ(lauf.liste.eintraege().size(), 1u);
    const plugin2::iface::ContainerWerte erwartet =
        pruefen ? plugin2::iface::ContainerWerte{{"K", "x"}} : plugin2::iface::ContainerWerte{};
    EXPECT_EQ(lauf.liste.eintraege()[0].werte.containerWerte, erwartet) << pruefen;
    EXPECT_EQ(test::wert(lauf.liste.eintraege()[0], "NutzdatenTicket"), "T1");
  }
}

// Only the beginning "1." switches the check off: "1.3" does, while "1" without the dot leaves it
// on. A missing version switches it off as well.
TEST(TvxValidatorTest, EmptyContextCheckFromTheSchemaVersion) {
  struct Fall {
    boost::any version;
    bool an;
    const char* zeile;
  };
  const Fall kFaelle[] = {
      {std::string("2.1"), true, "E-XML Schemaversion 2.1, Pruefung auf leere Kontexte aktiv"},
      {std::string("1.3"), false, "E-XML Schemaversion 1.3, Pruefung auf leere Kontexte inaktiv"},
      {std::string("1"), true, "E-XML Schemaversion 1, Pruefung auf leere Kontexte aktiv"},
      {boost::any(), false,
       "Keine E-XML Schemaversion angegeben, Pruefung auf leere Kontexte "
       "inaktiv"},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    FakeValidator validator;
    // Has to be set before the step is built, because the constructor reads it and run is not
    // called here.
    validator.meta.daten.werte["eXMLSchemaSpecificationVersion"] = f.version;
    TvxValidator schritt(validator);
    EXPECT_EQ(schritt.pruefeLeereKontexte(), f.an) << f.zeile;
    EXPECT_EQ(host.logger().lines(),
              (std::vector<LogLine>{{1, f.zeile},
                                    {1, std::string("Pruefung auf leere Kontexte explizit ") +
                                            (f.an ? "aktiviert" : "deaktiviert")}}));
  }
}

}  // namespace
}  // namespace ivra::tvx2
