/*
 * Runs the controller against a real command, registry and result sink, with test data and a
 * recording logger in place of a caller's. Lauf first lets the formal check go over the entries
 * and then builds the controller on the same registry, so a test sees values and faulty marks as a
 * rule would. Most tests set a rule, call one method and compare the sink or the log. The sink
 * also receives what the formal check reports, so tests that count findings depend on entries
 * which pass that check.
 */
#include "rules/core/main_validator_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/check_command.h"
#include "rules/core/ergebnis_facade.h"
#include "rules/core/laufzeit_testutil.h"
#include "rules/format/format_definition.h"
#include "rules/meta/meta_data_validierung_intern.h"
#include "rules/meta/meta_interfaces.h"
#include "rules/meta/meta_testutil.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace zelvarrules_52_0 {
namespace {

using ::testing::ElementsAre;
using laufzeittest::Eintrag;

const std::string kKz81 = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81";
const std::string kKz83 = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz83";
const std::string kArt = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Art";
const std::string kNr = "/Anmeldungssteuern/Steuerfall/Posten/Nr";
const std::string kBetrag = "/Anmeldungssteuern/Steuerfall/Posten/Betrag";

// The formal check over the entries, then a controller over its registry.
struct Lauf {
  // The data must be in the registry before pruefeAlleFelder, which reads the fields from there
  // and leaves the faulty marks that the condition test counts. Without a meta argument the form
  // of the member datenart is used.
  explicit Lauf(const std::vector<Eintrag>& eintraege, const IMetaDataValidierung* meta = nullptr)
      : daten(laufzeittest::daten(eintraege)) {
    const IMetaDataValidierung& m = meta ? *meta : datenart.meta();
    command = std::make_unique<CheckCommand>(regeln, modus, m, logger);
    command->getRegistry().setDaten(daten.get());
    command->pruefeAlleFelder(ergebnis);
    controller = std::make_unique<MainValidatorController>(
        &ergebnis, &command->getRegistry(), &command->getValidationLogger(), &command->getModus(),
        &m, command.get());
  }
  // Gives the path as the data itself names it, so expected texts need no spelled-out paths. The
  // default Datensatz index -2 is the one in layer 0 of most states here.
  std::string pfad(const std::string& name, std::vector<int> indices, int ds = -2) const {
    const RtExternalIdentifier id(name, std::move(indices), ds);
    return daten->getPfad(&id);
  }
  // The state gets an empty key, so index placeholders read the key field instead.
  std::string loese(const std::string& meldung, std::vector<int> state) const {
    return controller->resolvePlaceholders(meldung, IterationState(std::move(state), ""));
  }

  // Members are destroyed in reverse order: first the controller, then the command it points to,
  // and then the data, sink, logger, mode and rules that both were given. Keep the two pointers
  // last.
  laufzeittest::Datenart datenart;
  laufzeittest::Regelwerk regeln;
  ValidierungsModus modus;
  AufzeichnenderLogger logger;
  ErgebnisFacade ergebnis;
  std::unique_ptr<DatenImpl> daten;
  std::unique_ptr<CheckCommand> command;
  std::unique_ptr<MainValidatorController> controller;
};

// Posten occurs twice and the third index tells the two apart: Nr "7" with Betrag "70" in the
// first, "8" with "80" in the second. The key lookups below rely on this, where "8" leads to
// position 2 and "9" to none.
const std::vector<Eintrag> kDaten = {
    {kKz81, {1, 1, 1, 1}, "12"},     {kKz83, {1, 1, 1, 1}, "1,50"},
    {kArt, {1, 1, 1, 1}, "B"},       {kNr, {1, 1, 1, 1}, "7"},
    {kBetrag, {1, 1, 1, 1}, "70"},   {kNr, {1, 1, 2, 1}, "8"},
    {kBetrag, {1, 1, 2, 1}, "80"},
};

TEST(MainValidatorController, Placeholders) {
  Lauf l(kDaten);
  // The expected replacement of a plain field reference: the path between dollar signs.
  const std::string pfad81 = "$" + l.pfad(kKz81, {1, 1, 1, 1}) + "$";
  struct Fall {
    std::string meldung;
    std::vector<int> state;
    std::string erwartet;
  };
  // Each row gives the message, the layers of the state and the expected text. Square brackets
  // around a placeholder make an empty result visible. The first layer is the Datensatz index, so
  // "#0" reads the second number. In references, "@e" takes the index from the state: with five
  // layers Kz81 is found, with the single layer -2 the reference stays as text. The last row is
  // empty because one layer is too few for the indices of the key field.
  const std::vector<Fall> faelle = {
      {"Ohne Platzhalter", {-2, 1, 1, 1, 1}, "Ohne Platzhalter"},
      {"Text $$ mehr", {-2, 1}, "Text $ mehr"},
      {"$$$$", {-2, 1}, "$$"},
      {"Usb $ #Usb $.", {-2, 1}, "Usb 0."},
      {"$#3-5$", {-2, 1, 2}, "0"},
      {"$#3-5$", {-2, 1, 9}, "4"},
      {"$#0+1$", {-2, 1, 2}, "3"},
      // Computed in 64 bits, not wrapped in 32.
      {"$#0+2147483647$", {-2, 1, 2}, "2147483649"},
      {"$#0+99999999999999999999$", {-2, 1, 2}, "9223372036854775807"},
      {"$#0$", {-2, 4, 5}, "4"},
      {"$#1$", {-2, 4, 5}, "5"},
      // Beyond the state's layers: the empty text.
      {"[$#2$]", {-2, 4, 5}, "[]"},
      {"[$#0+1$]", {}, "[]"},
      {"$#LfdNr.AnlageNBez$", {-2, 1}, "steuerpflichtige Person/Ehemann/Person A"},
      {"$#LfdNr.AnlageNBez$", {-2, 2}, "Ehefrau/Person B"},
      {"[$#LfdNr.AnlageNBez$]", {-2, 3}, "[]"},
      {"[$#LfdNr.AnlageNBez$]", {-2}, "[]"},
      {"Feld $Kz81_0@-2@1@1@1@1$ fehlt", {-2, 1, 1, 1, 1}, "Feld " + pfad81 + " fehlt"},
      {"$Kz81_0@-2@e@e@e@e$", {-2, 1, 1, 1, 1}, pfad81},
      {"$Kz83_0@-2@1@1@1@1.Wert$", {-2, 1}, "1,50"},
      {"$Art_0@-2@1@1@1@1->Gruppe$", {-2, 1}, "g2"},
      {"$#/Anmeldungssteuern/Steuerfall/Posten@-2@1@1@-4#\"8\"$", {-2, 1}, "2"},
      {"$#/Anmeldungssteuern/Steuerfall/Posten@-2@1@1@-4#\"008\"$", {-2, 1}, "2"},
      {"$#/Anmeldungssteuern/Steuerfall/Posten@-2@1@1@-4#\"9\"$", {-2, 1}, "?"},
      {"$#Betrag_0@-2@1@1@-4@1#\"9\"$", {-2, 1}, "?"},
      // What cannot be resolved keeps its text and its "$".
      {"Feld $Unbekannt_0@-2@1$ fehlt", {-2, 1}, "Feld $Unbekannt_0@-2@1$ fehlt"},
      {"$kein Verweis$", {-2, 1}, "$kein Verweis$"},
      {"$Kz81_0@x@1$", {-2, 1}, "$Kz81_0@x@1$"},
      {"$Kz81_0@-2@e@e@e@e$", {-2}, "$Kz81_0@-2@e@e@e@e$"},
      {"$index(Kz81_0)$", {-2}, ""},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(l.loese(f.meldung, f.state), f.erwartet) << f.meldung;
  }
}

// With no entries at all, a number shows the null form of its format. The expected text is asked
// from the format itself, so the test holds whatever presentation is configured. For the string
// field Art the null form is empty.
TEST(MainValidatorController, ValueOfAnAbsentNumberIsItsNullPresentation) {
  Lauf l({});
  const std::string ohne = l.loese("$Kz81_0@-2@1@1@1@1.Wert$", {-2, 1});
  const std::string erwartet =
      l.datenart.meta().getFormatDefinition("Kz81_0")->getNullDarstellung(
          l.datenart.meta(), l.modus.darstellungsInformation);
  EXPECT_EQ(ohne, erwartet);
  EXPECT_EQ(l.loese("[$Art_0@-2@1@1@1@1.Wert$]", {-2, 1}), "[]");
}

TEST(MainValidatorController, KeyOfTheRepetition) {
  Lauf l(kDaten);
  // The state's own key wins; without one the key field at the state's indices.
  EXPECT_EQ(l.controller->resolvePlaceholders("$index(Nr_0)->X$",
                                             IterationState({-2, 1, 1, 2, 1}, "")),
            "");
  // The state has no key, so Art is read at 1, 1, 1, 1; its value "B" belongs to group g2.
  EXPECT_EQ(l.controller->resolvePlaceholders("[$index(Art_0)->Gruppe$]",
                                             IterationState({-2, 1, 1, 1, 1}, "")),
            "[g2]");
  // Same place, but the state brings the key "A", which is used instead of the stored "B" and
  // belongs to group g1.
  EXPECT_EQ(l.controller->resolvePlaceholders("[$index(Art_0)->Gruppe$]",
                                             IterationState({-2, 1, 1, 1, 1}, "A")),
            "[g1]");
  // A key was found, yet without an attribute or ".Wert" there is nothing to show of it.
  EXPECT_EQ(l.controller->resolvePlaceholders("[$index(Art_0)$]",
                                             IterationState({-2, 1, 1, 1, 1}, "A")),
            "[]");
  // ".Wert" converts the key to the presentation form.
  EXPECT_EQ(l.controller->resolvePlaceholders("[$index(Kz83_0).Wert$]",
                                             IterationState({-2, 1, 1, 1, 1}, "")),
            "[" +
                l.datenart.meta().getMetaFeld("Kz83_0")->konvertiere(
                    l.command->getRegistry().getAnzeigeWert(
                        RtInternalIdentifier("Kz83_0", {1, 1, 1, 1}, -2)),
                    &l.modus.darstellungsInformation, true, nullptr) +
                "]");
}

TEST(MainValidatorController, UsbPlaceholderGivesTheGivenNumber) {
  metatest::TestTabellen tabellen;
  // Must be declared before the run, because command and controller keep using its meta data and
  // the run has to be destroyed first.
  const std::unique_ptr<MetaDatenartVZApp> datenart = tabellen.baue();
  Lauf l({{"/Erklaerung/Nummer", {1, 1}, "4", 3}}, datenart->getMetaDataValidierung());
  // Makes sure the formal check accepted the entry; otherwise the number below could be missing
  // for a different reason.
  ASSERT_EQ(l.ergebnis.getAnzahl(), 0);
  // Layer 0 selects the number: 1 finds the entry with "4", while 2 has no entry and gives 0.
  EXPECT_EQ(l.loese("USB $#Usb$", {1, 1}), "USB 4");
  EXPECT_EQ(l.loese("USB $#Usb$", {2, 1}), "USB 0");
}

// The severity decides both the kind of the recorded finding and the debug line that announces it,
// so each case checks the two together.
TEST(MainValidatorController, FindingsBySeverity) {
  struct Fall {
    int schwere;
    int art;
    const char* zeile;
  };
  // The row with 7 shows that the info branch takes every severity other than 0 and 1, not just 2.
  const Fall faelle[] = {{0, 0, "Fuege Fehler ein"}, {1, 1, "Fuege Hinweis ein"},
                         {2, 2, "Fuege Info ein"},   {7, 2, "Fuege Info ein"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.schwere);
    // A new run for each case keeps earlier findings out of the sink, so the count of 1 below
    // holds.
    Lauf l(kDaten);
    l.logger.debugAn = true;
    l.logger.traceAn = true;
    l.controller->setRule("/Anmeldungssteuern/Regel_Kz81", f.schwere, false);
    l.controller->addResult("Kz81_0", IterationState({-2, 1, 1, 1, 1}, ""), "110085045",
                            "Kz81 $Kz81_0@-2@1@1@1@1$ ist falsch");
    ASSERT_EQ(l.ergebnis.getErgebnisse().size(), 1u);
    const Ergebnis e = l.ergebnis.getErgebnisse()[0];
    EXPECT_EQ(e.art, f.art);
    EXPECT_EQ(e.regelname, "/Anmeldungssteuern/Regel_Kz81");
    EXPECT_EQ(e.fehlerkennung, "110085045");
    // The finding is recorded under the short name Kz81_0, but the sink holds the full path name
    // that the registry made of it.
    EXPECT_EQ(e.identifier.getName(), kKz81);
    const std::string pfad = l.pfad(kKz81, {1, 1, 1, 1});
    EXPECT_EQ(e.text, "Kz81 $" + pfad + "$ ist falsch");
    EXPECT_THAT(l.logger.texte("debug"), ::testing::Contains(f.zeile));
    // The line about the fired rule names the same path as the message, here between single
    // quotes.
    EXPECT_THAT(l.logger.texte("info"),
                ::testing::Contains("Regel '/Anmeldungssteuern/Regel_Kz81' feuert fuer '" + pfad +
                                    "'"));
  }
}

// Both settings end at 5 by different ways: with false the index is copied from layer 0 of the
// state, with true it is the one the registry returned for the identifier, which was built from
// the same state.
TEST(MainValidatorController, DatensatzIndexOfAFindingComesFromLayerZeroUnlessKept) {
  for (const bool behalte : {false, true}) {
    Lauf l(kDaten);
    l.controller->setRule("R", 0, behalte);
    l.controller->addResult("Kz81_0", IterationState({5, 1, 1, 1, 1}, ""), "1", "t");
    ASSERT_EQ(l.ergebnis.getErgebnisse().size(), 1u);
    // Without a Usb limit the registry keeps the index it was given.
    EXPECT_EQ(l.ergebnis.getErgebnisse()[0].identifier.getDatensatzIndex(), 5) << behalte;
  }
}

TEST(MainValidatorController, ExceptionFindingsAreExpandedSafely) {
  Lauf l(kDaten);
  l.controller->setRule("R", 0, false);
  // The "$" that ends the pattern opens a placeholder without an end. " nicht valide" is no
  // reference, so it comes back with a sign on each side, and the recorded text gains a "$" at its
  // end.
  const std::runtime_error musterFehler("Pattern ^[0-9]{2}$ nicht valide");
  l.controller->addExceptionResult("Kz81_0", IterationState({-2, 1, 1, 1, 1}, ""), "99",
                                   musterFehler);
  // A complete reference inside an exception text is expanded like one in a rule's message and
  // gives the value "12".
  const std::runtime_error mitVerweis("Wert von $Kz81_0@-2@1@1@1@1.Wert$");
  l.controller->addExceptionResult("Kz81_0", IterationState({-2, 1, 1, 1, 1}, ""), "99",
                                   mitVerweis);
  // A state without layers does not stop the recording.
  l.controller->addExceptionResult("Kz81_0", IterationState({}, ""), "99", mitVerweis);
  const std::vector<Ergebnis> e = l.ergebnis.getErgebnisse();
  ASSERT_EQ(e.size(), 3u);
  // The reference names all its indices itself, so it resolves to "12" even with no layers in the
  // state; only the finding has to do without indices.
  EXPECT_EQ(e[2].text,
            "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Wert von 12");
  EXPECT_TRUE(e[2].identifier.getIndices().empty());
  EXPECT_EQ(e[0].text,
            "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Pattern ^[0-9]{2}$ nicht "
            "valide$");
  EXPECT_EQ(e[1].text, "Es trat ein Fehler beim Auswerten der Datenprüfung auf: Wert von 12");
}

// A condition whose behaviour is set by number: 1 answers true, 0 false, 2 throws a std::exception
// and 3 throws an int. It notes what it was called with before it answers or throws, so a test can
// check the arguments the controller passed.
class Bedingung : public IApplikationsBed {
 public:
  explicit Bedingung(int verhalten) : verhalten_(verhalten) {}
  bool isErfuellt(const IDaten&, const IIdentifier& identifier, std::set<const IIdentifier*>& leer,
                  const std::set<const IIdentifier*>& fehlerhaft, ILogger&) override {
    name = identifier.getName();
    leerGroesse = leer.size();
    fehlerhaftGroesse = fehlerhaft.size();
    if (verhalten_ == 2) throw std::runtime_error("kaputt");
    if (verhalten_ == 3) throw 42;
    return verhalten_ == 1;
  }
  std::string name;
  // Both sizes start at 99, a number no test expects, so a condition that was not called cannot
  // pass for one that saw 0 or 1 entries.
  std::size_t leerGroesse = 99;
  std::size_t fehlerhaftGroesse = 99;

 private:
  int verhalten_;
};

TEST(MainValidatorController, ApplicationConditions) {
  // The empty Kz81 is rejected by the formal check and becomes the one faulty instance that the
  // condition is expected to see; Kz83 is valid and serves as the field asked about.
  Lauf l({{kKz81, {1, 1, 1, 1}, ""}, {kKz83, {1, 1, 1, 1}, "1"}});
  l.logger.errorAn = true;
  Bedingung ja(1), nein(0), wirft(2), wirftAnderes(3);
  l.command->getRegistry().setApplikationsBedingungen(
      {{"ja", &ja}, {"nein", &nein}, {"wirft", &wirft}, {"anders", &wirftAnderes}});
  l.controller->setRule("R1", 0, false);
  const RtInternalIdentifier id("Kz83_0", {1, 1, 1, 1}, -2);
  // Starts with neither of the two answers, so WAHR below must come from the call.
  ValidType ergebnis = UNBEKANNT;
  l.controller->pruefeApplikationsbedingung(ergebnis, "ja", id);
  EXPECT_EQ(ergebnis, WAHR);
  // The condition receives the external identifier, hence the full path although the call used
  // Kz83_0.
  EXPECT_EQ(ja.name, kKz83);
  EXPECT_EQ(ja.leerGroesse, 0u);
  EXPECT_EQ(ja.fehlerhaftGroesse, 1u);
  l.controller->pruefeApplikationsbedingung(ergebnis, "nein", id);
  EXPECT_EQ(ergebnis, FALSCH);

  // Returns the message of the ValidatorException, or "(keine)" when none is thrown, so a call
  // that wrongly succeeds fails the comparison with a readable text. It also checks that the
  // exception names the form.
  const auto text = [&](const std::string& name) {
    try {
      l.controller->pruefeApplikationsbedingung(ergebnis, name, id);
    } catch (const ValidatorException& e) {
      EXPECT_EQ(e.getDatenart(), "UStVA");
      return std::string(e.what());
    }
    return std::string("(keine)");
  };
  EXPECT_EQ(text("fehlt"), "Applikationsbedingung 'fehlt' für Regel 'R1' fehlt");
  EXPECT_EQ(text("wirft"),
            "Applikationsbedingung 'wirft' in Regel 'R1' wirft Exception: 'kaputt'.");
  EXPECT_EQ(text("anders"), "Applikationsbedingung 'anders' in Regel 'R1' wirft unbekannte Exception");
  // Two lines for three failures: the conditions that threw are logged, the missing one is only
  // reported through its exception.
  EXPECT_EQ(l.logger.texte("error").size(), 2u);
}

// Follows one formal error to its two effects, the entry in the sink and the faulty mark in the
// registry.
TEST(MainValidatorController, FormalResultOnBehalfOfARule) {
  Lauf l(kDaten);
  l.logger.infoAn = true;
  l.controller->setRule("R", 0, false);
  l.controller->addFormalResult("Kz81_0", IterationState({-2, 1, 1, 1, 1}, ""), "feldLeer", 76);
  ASSERT_EQ(l.ergebnis.getErgebnisse().size(), 1u);
  const Ergebnis e = l.ergebnis.getErgebnisse()[0];
  // The rule "R" set above does not appear: the finding carries the name and key of the formal
  // check, as if that check had found it.
  EXPECT_EQ(e.regelname, "formalePruefung");
  EXPECT_EQ(e.fehlerkennung, "feldLeer");
  EXPECT_EQ(e.identifier.getName(), kKz81);
  EXPECT_THAT(e.text, ::testing::HasSubstr("$" + l.pfad(kKz81, {1, 1, 1, 1}) + "$"));
  EXPECT_EQ(l.logger.texte("info").size(), 1u);
  // The value is faulty for every later rule.
  EXPECT_TRUE(l.command->getRegistry().istFehlerhaft(
      RtInternalIdentifier("Kz81_0", {1, 1, 1, 1}, -2), false));
}

TEST(MainValidatorController, FormalResultTextsHaveEveryPlaceholderFilled) {
  // The value first, then the field placeholders as the format check fills them, then the
  // path of "$<fieldName>$" on reporting: no placeholder of the catalogue text is left.
  const std::string pfad = "$" + Lauf(kDaten).pfad(kKz81, {1, 1, 1, 1}) + "$";
  struct Fall {
    const char* zeigt;
    int nummer;
    std::string erwartet;
  };
  // The four numbers cover the different ways to a text. 85 is taken from the meta data of the
  // field, the others from the catalogue. 87 also contains the value, which is the "12" of Kz81 in
  // kDaten. In all of them the field appears as its path between dollar signs.
  const Fall faelle[] = {
      {"field key", 76, "Der Wert des Feldes '" + pfad + "' darf kein Leerstring sein."},
      {"mandatory-field text of a field without its own", 85,
       "'" + pfad + "': Das Feld muss angegeben werden."},
      {"value and field name", 87,
       "Sie haben angegeben, dass Sie Angaben für '12' machen möchten, haben aber außer der "
       "Angabe im Feld '" + pfad + "' keine weiteren Angaben getätigt."},
      {"$Feld$", 88, "Das Feld '" + pfad + "' enthält einen ungültigen Wert."},
  };
  for (const Fall& f : faelle) {
    Lauf l(kDaten);
    l.controller->setRule("R", 0, false);
    l.controller->addFormalResult("Kz81_0", IterationState({-2, 1, 1, 1, 1}, ""), "schluessel",
                                  f.nummer);
    ASSERT_EQ(l.ergebnis.getErgebnisse().size(), 1u) << f.zeigt;
    // The whole text is compared, not a part of it, so a placeholder left over anywhere in the
    // message makes the case fail.
    EXPECT_EQ(l.ergebnis.getErgebnisse()[0].text, f.erwartet) << f.zeigt;
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
