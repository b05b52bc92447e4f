/*
 * Runs the formal check on small hand-written sets of entries and compares the findings, the
 * registry state and the log lines with what is expected. Pruefung wires the entries, a rule kind
 * and a metadata source into one command; a test then calls lauf() and reads the finding keys
 * through schluessel(). Findings land in the fixture's facade and log lines in its recording
 * logger, whose levels a test switches on before the run. The command's registry gets its data
 * before the check and is queried afterwards to see which values were stored and which were marked
 * faulty.
 */
#include "rules/core/check_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/ergebnis_facade.h"
#include "rules/core/laufzeit_testutil.h"
#include "rules/meta/meta_data_validierung_intern.h"
#include "rules/meta/meta_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using laufzeittest::Eintrag;

// Kz81 and Text both take four indices, but the last one may be 2 for Text while for Kz81 that is
// already too large. Several tests below rely on this difference.
const std::string kKz81 = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81";
const std::string kText = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Text";
const std::string kArt = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Art";
const std::string kBetrag = "/Anmeldungssteuern/Steuerfall/Posten/Betrag";

// One formal check over the hand-written data kind.
struct Pruefung {
  // A null meta selects the fixture's own data kind; an object passed in stays the caller's and
  // has to outlive the fixture. The mode is filled in before the command is built from it, and the
  // data is set last because the registry belongs to the command.
  explicit Pruefung(const std::vector<Eintrag>& eintraege, int regelart = 3,
                    const IMetaDataValidierung* meta = nullptr)
      : daten(laufzeittest::daten(eintraege)) {
    modus.regelart = regelart;
    modus.darstellungsInformation = darstellung;
    command = std::make_unique<CheckCommand>(regeln, modus, meta ? *meta : datenart.meta(), logger);
    command->getRegistry().setDaten(daten.get());
  }
  void lauf() { command->pruefeAlleFelder(ergebnis); }
  // Keeps the order and the duplicates of getErgebnisse(), so a comparison with an expected list
  // also checks how often a key was reported.
  std::vector<std::string> schluessel() const {
    std::vector<std::string> s;
    for (const Ergebnis& e : ergebnis.getErgebnisse()) s.push_back(e.fehlerkennung);
    return s;
  }
  // Lets the data object write the path, so that expected texts follow its notation. The default
  // -2 is the record index of an entry given without one.
  std::string pfad(const std::string& name, std::vector<int> indices, int ds = -2) const {
    const RtExternalIdentifier id(name, std::move(indices), ds);
    return daten->getPfad(&id);
  }

  // The declaration order matters: command comes last and is therefore destroyed first, before the
  // rules, the logger and the data it was given.
  laufzeittest::Datenart datenart;
  laufzeittest::Regelwerk regeln;
  DarstellungsInformation darstellung;
  ValidierungsModus modus;
  AufzeichnenderLogger logger;
  ErgebnisFacade ergebnis;
  std::unique_ptr<DatenImpl> daten;
  std::unique_ptr<CheckCommand> command;
};

// Each row holds one value and the complete list of keys it may give, so a second finding for the
// same value would fail the test as well.
TEST(CheckCommand, ValueFindings) {
  struct Fall {
    std::string name;
    std::vector<int> indices;
    std::string wert;
    std::vector<std::string> erwartet;
  };
  // The first row is the control without a finding. A tab counts as a blank at both ends, and a
  // value with a blank gets that one key only, with no further finding from the format.
  const std::vector<Fall> faelle = {
      {kKz81, {1, 1, 1, 1}, "12", {}},
      {kKz81, {1, 1, 1, 1}, "", {"feldLeer"}},
      {kKz81, {1, 1, 1, 1}, " 12", {"fuehrendesBlank"}},
      {kKz81, {1, 1, 1, 1}, "\t12", {"fuehrendesBlank"}},
      {kKz81, {1, 1, 1, 1}, "12 ", {"nachfolgendesBlank"}},
      {kKz81, {1, 1, 1, 1}, "12\t", {"nachfolgendesBlank"}},
      // The format check comes last.
      {kKz81, {1, 1, 1, 1}, "1x", {"zahlHatUngueltigeZeichen"}},
      // 99,999 code points are still checked by the format; 100,000 are not.
      {kText, {1, 1, 1, 1}, std::string(99999, 'a'), {"stringZuLang"}},
      {kText, {1, 1, 1, 1}, std::string(100000, 'a'), {"wertZuLang"}},
  };
  for (const Fall& f : faelle) {
    // Only the first ten characters go into the trace, otherwise a failing long-text row would
    // print up to 100,000 of them.
    SCOPED_TRACE(f.wert.substr(0, 10));
    // A new fixture for each row keeps findings and registry entries of one row out of the next.
    Pruefung p({{f.name, f.indices, f.wert}});
    p.lauf();
    EXPECT_EQ(p.schluessel(), f.erwartet);
    // The registry is asked by unique name, not by path, so the name is looked up first; for Kz81
    // it is "Kz81_0".
    const RtInternalIdentifier intern(p.datenart.meta().getUniqueName(f.name), f.indices, -2);
    // The two states exclude each other here: a value with a finding is marked faulty and not
    // stored, a value without one is stored and not faulty.
    EXPECT_EQ(p.command->getRegistry().istFehlerhaft(intern, false), !f.erwartet.empty());
    EXPECT_EQ(p.command->getRegistry().hatWert(intern), f.erwartet.empty());
  }
}

TEST(CheckCommand, TheLengthBoundCountsCodePointsNotBytes) {
  // 99,999 two-byte characters: long in bytes, one code point short of the bound.
  std::string wert;
  // The two bytes are one character in UTF-8. The text has 199,998 bytes, so a count of bytes
  // would already give wertZuLang in the first half of the test; one more character brings it to
  // 100,000 code points and over the bound.
  for (int i = 0; i < 99999; ++i) wert += "\xC3\xA4";
  Pruefung p({{kText, {1, 1, 1, 1}, wert}});
  p.lauf();
  EXPECT_THAT(p.schluessel(), ElementsAre("stringZuLang"));
  Pruefung q({{kText, {1, 1, 1, 1}, wert + "\xC3\xA4"}});
  q.lauf();
  EXPECT_THAT(q.schluessel(), ElementsAre("wertZuLang"));
}

// The line end is changed on the way into the registry: the four characters put in are read back
// as three. Line index 2 is valid for this field, so no index finding interferes.
TEST(CheckCommand, CarriageReturnLineFeedIsStoredAsLineFeed) {
  Pruefung p({{kText, {1, 1, 1, 2}, "a\r\nb"}});
  p.lauf();
  EXPECT_THAT(p.schluessel(), IsEmpty());
  const RtInternalIdentifier intern("Text_0", {1, 1, 1, 2}, -2);
  EXPECT_EQ(p.command->getRegistry().getWert(intern), "a\nb");
}

// An index that is too small is reported as a finding without a log line, while one that is too
// large, or a wrong number of indices, also writes one info line.
TEST(CheckCommand, IndexFindingsDropTheEntry) {
  struct Fall {
    std::vector<int> indices;
    const char* schluessel;
    const char* text;  // expected finding text, "" when only the key is checked
    bool leise;
  };
  // The position of the bad index picks the key: the first is the running number, the last the
  // line, and those between count context instances. In {1, 1, 3, 1} the 3 stands at the third
  // place and is reported for the context ending in Umsatzsteuervoranmeldung, which allows 1.
  const Fall faelle[] = {
      {{0, 1, 1, 1}, "zuKleineLfdNummer", "", true},
      {{1, 1, 1, 0}, "zuKleineZeile", "", true},
      {{1, 0, 1, 1},
       "zuKleineKontextnummer",
       "Die Instanznummer für Kontext '/Anmeldungssteuern/Steuerfall' wurde mit 0 spezifiziert, "
       "es sind aber nur Zahlen größer 0 erlaubt.",
       true},
      {{2, 1, 1, 1}, "zuGrosseLfdNummer", "", false},
      {{1, 1, 1, 2}, "zuGrosseZeile", "", false},
      {{1, 1, 3, 1},
       "zuGrosseKontextnummer",
       "Die Instanznummer für Kontext '/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung' "
       "wurde mit 3 spezifiziert, es sind aber maximal 1 erlaubt.",
       false},
      {{1, 1, 1},
       "falscheAnzahlIndices",
       "Für das Feld '/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81' wurden 3 "
       "Indices spezifiziert, aber 4 Indices erwartet.",
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.schluessel);
    // The value itself passes the value checks, so the finding can only come from the indices.
    Pruefung p({{kKz81, f.indices, "12"}});
    // Info has to be on, or the zero lines expected of the quiet rows would prove nothing.
    p.logger.infoAn = true;
    p.lauf();
    // Stops the test when the number of findings is wrong, because element 0 is read next.
    ASSERT_THAT(p.schluessel(), ElementsAre(f.schluessel));
    const Ergebnis e = p.ergebnis.getErgebnisse()[0];
    EXPECT_EQ(e.regelname, "formalePruefung");
    if (*f.text != '\0') {
      EXPECT_EQ(e.text, f.text);
    }
    EXPECT_EQ(p.logger.texte("info").size(), f.leise ? 0u : 1u);
    // Neither collected nor marked faulty: for the rules the entry does not exist.
    const RtInternalIdentifier intern("Kz81_0", f.indices, -2);
    EXPECT_FALSE(p.command->getRegistry().hatWert(intern));
    EXPECT_FALSE(p.command->getRegistry().istFehlerhaft(intern, true));
  }
}

TEST(CheckCommand, InfoLineAndTextOfAFinding) {
  Pruefung p({{kKz81, {1, 1, 1, 1}, " 12"}});
  p.logger.infoAn = true;
  p.lauf();
  const std::string pfad = p.pfad(kKz81, {1, 1, 1, 1});
  ASSERT_EQ(p.ergebnis.getErgebnisse().size(), 1u);
  EXPECT_EQ(p.ergebnis.getErgebnisse()[0].text,
            "Der Wert des Feldes '$" + pfad + "$' darf nicht mit einem Leerzeichen beginnen.");
  // The finding has the field path filled in between the dollar signs, while the log line names
  // the path at its start and then quotes the text with its placeholder still in place.
  EXPECT_THAT(p.logger.texte("info"),
              ElementsAre("Feld <" + pfad +
                          "> hat formalen Fehler fuehrendesBlank: Der Wert des Feldes "
                          "'$<fieldName>$' darf nicht mit einem Leerzeichen beginnen."));
}

// The limit is inclusive: 5 passes and 6 is too large. Both 0 and -1 are too small, but -2 has a
// key of its own, since it stands for an entry without a Usb and not for a small number.
TEST(CheckCommand, UsbFindings) {
  metatest::TestTabellen tabellen;
  const std::unique_ptr<MetaDatenartVZApp> datenart = tabellen.baue();
  const IMetaDataValidierung& usbMeta = *datenart->getMetaDataValidierung();
  struct Fall {
    std::string name;
    int datensatz;
    std::vector<std::string> erwartet;
  };
  const std::vector<Fall> faelle = {
      {"/Erklaerung/Nummer", 3, {}},
      {"/Erklaerung/Nummer", 5, {}},
      {"/Erklaerung/Nummer", 6, {"zuGrosserUsb"}},
      {"/Erklaerung/Nummer", 0, {"zuKleinerUsb"}},
      {"/Erklaerung/Nummer", -1, {"zuKleinerUsb"}},
      {"/Erklaerung/Nummer", -2, {"keinUsbAngegeben"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datensatz);
    // The rule kind 3 equals the default and is written out only to reach the metadata parameter
    // behind it.
    Pruefung p({{f.name, {1, 1}, "12", f.datensatz}}, 3, &usbMeta);
    p.lauf();
    EXPECT_EQ(p.schluessel(), f.erwartet);
  }
  // A field whose container has no Usb limit must not give one.
  Pruefung ohne({{kKz81, {1, 1, 1, 1}, "12", 3}});
  ohne.lauf();
  EXPECT_THAT(ohne.schluessel(), ElementsAre("usbAngegebenBeiMaxUsbNull"));
}

// The finding stands for the name and not for one instance, so its indices are set to 0 while
// their number is kept: {1, 2} and {1, 3} share one finding with {0, 0}. A given record index is
// reset too, 4 becoming 0, but -2 stays -2.
TEST(CheckCommand, UnknownNamesAreReportedOncePerName) {
  Pruefung p({{"/Anmeldungssteuern/Fremd", {1, 2}, "a"},
              {"/Anmeldungssteuern/Fremd", {1, 3}, "b"},
              {"/Anmeldungssteuern/Anders", {1}, "c", 4},
              {kKz81, {1, 1, 1, 1}, "12"}});
  p.lauf();
  const std::vector<Ergebnis> ergebnisse = p.ergebnis.getErgebnisse();
  ASSERT_EQ(ergebnisse.size(), 2u);
  for (const Ergebnis& e : ergebnisse) EXPECT_EQ(e.fehlerkennung, "feldUnbekannt");
  // Anders comes first although its entry was given after those of Fremd, so the findings do not
  // follow the input order.
  EXPECT_EQ(ergebnisse[0].identifier.getName(), "/Anmeldungssteuern/Anders");
  EXPECT_THAT(ergebnisse[0].identifier.getIndices(), ElementsAre(0));
  EXPECT_EQ(ergebnisse[0].identifier.getDatensatzIndex(), 0);
  EXPECT_THAT(ergebnisse[1].identifier.getIndices(), ElementsAre(0, 0));
  EXPECT_EQ(ergebnisse[1].identifier.getDatensatzIndex(), -2);
  EXPECT_THAT(ergebnisse[1].text, HasSubstr(p.pfad("/Anmeldungssteuern/Fremd", {0, 0})));
}

// The two entries bring one value finding and one index finding. Kinds 0 and 3 report both; kinds
// 1 and 2 suppress the findings and their info lines alike, yet the empty value is marked faulty
// under all four.
TEST(CheckCommand, RuleKindsWithoutFormalFindingsStillMarkFaultyValues) {
  for (const int regelart : {0, 1, 2, 3}) {
    SCOPED_TRACE(regelart);
    Pruefung p({{kKz81, {1, 1, 1, 1}, ""}, {kKz81, {2, 1, 1, 1}, "1"}}, regelart);
    p.logger.infoAn = true;
    p.lauf();
    const bool melden = regelart == 0 || regelart == 3;
    EXPECT_EQ(p.ergebnis.getAnzahl(), melden ? 2 : 0);
    EXPECT_EQ(p.logger.texte("info").size(), melden ? 2u : 0u);
    EXPECT_TRUE(p.command->getRegistry().istFehlerhaft(RtInternalIdentifier("Kz81_0", {1, 1, 1, 1}, -2), false));
  }
}

TEST(CheckCommand, AllowedCharactersAndEnumerationsConvertedFromPresentation) {
  for (const bool konvertiere : {false, true}) {
    SCOPED_TRACE(konvertiere);
    // Declared before the fixture so that it outlives the command, which is built on its metadata.
    laufzeittest::Datenart nurZiffern;
    // With digits as the only allowed range, both the "A" of the enumeration and the "ab" of the
    // text field fall outside it.
    nurZiffern.datenart->getMetaDataValidierung()->setErlaubteZeichen({{'0', '9'}});
    Pruefung p({{kArt, {1, 1, 1, 1}, "A"}, {kText, {1, 1, 1, 1}, "ab"}}, 3,
               nurZiffern.datenart->getMetaDataValidierung());
    if (konvertiere) {
      p.modus.darstellungsInformation.set("KonvertiereEnumerationen", "j");
      // The first command was built before the setting was made, so a new one is needed. It brings
      // its own registry, which has to be given the data again.
      p.command = std::make_unique<CheckCommand>(p.regeln, p.modus, nurZiffern.meta(), p.logger);
      p.command->getRegistry().setDaten(p.daten.get());
    }
    p.lauf();
    int zeichen = 0;
    for (const Ergebnis& e : p.ergebnis.getErgebnisse()) {
      // Findings with other keys are passed over, so the count depends on the character check
      // alone.
      if (e.fehlerkennung == "ZeichenNichtImZeichensatz") ++zeichen;
    }
    // The text field always fails; the enumeration only without conversion.
    EXPECT_EQ(zeichen, konvertiere ? 1 : 2);
  }
}

TEST(CheckCommand, LogLinesOfTheWholeCheck) {
  Pruefung p({{kKz81, {1, 1, 1, 1}, "12"}});
  p.logger.debugAn = true;
  p.logger.traceAn = true;
  p.lauf();
  EXPECT_THAT(p.logger.texte("debug"), ElementsAre("Starte die formale Pruefung"));
  const std::vector<std::string> trace = p.logger.texte("trace");
  EXPECT_THAT(trace, ::testing::Contains("Field == " + p.pfad(kKz81, {1, 1, 1, 1})));
  // Calling front() or back() on an empty vector is undefined, so the test must stop here if
  // nothing was traced.
  ASSERT_FALSE(trace.empty());
  EXPECT_THAT(trace.back(), StartsWith("Die formale Pruefung benoetigt : "));
  EXPECT_THAT(trace.front(), StartsWith("Neuer FeldWerteIteratorWrapper fuer iterator @"));
}

// Over empty data the wrapper is invalid from the start. Asking for the current element then does
// two things, both checked here: it logs one error line and throws.
TEST(CheckCommand, IteratorWrapperPastTheEnd) {
  DatenImpl leer;
  AufzeichnenderLogger logger;
  logger.errorAn = true;
  FeldWerteIteratorWrapper wrapper(leer.createIterator(), &logger);
  EXPECT_FALSE(wrapper.isValid());
  EXPECT_THROW(wrapper.current(), std::runtime_error);
  ASSERT_EQ(logger.texte("error").size(), 1u);
  EXPECT_THAT(logger.texte("error")[0],
              ::testing::MatchesRegex("Es wird versucht das aktuelle Element fuer den "
                                      "FeldWerteIterator @.* abzufragen, aber dieser iterator "
                                      "ist nicht gueltig\\."));
}

TEST(CheckCommand, ContainerEntriesAreCheckedAndCollected) {
  Pruefung p({{laufzeittest::kSteuerfall, {1, 1}, "Text"},
              {laufzeittest::kSteuerfall, {1, 2}, "Zu viel"},
              {laufzeittest::kDauerfrist, {1, 1, 1}, ""}});
  p.lauf();
  EXPECT_THAT(p.schluessel(), ElementsAre("zuGrosseZeile"));
  IdentifierRegistry& r = p.command->getRegistry();
  // The same constant serves as the name of the entry and as the registry key; no unique name is
  // looked up as for fields.
  EXPECT_EQ(r.getWert(RtInternalIdentifier(laufzeittest::kSteuerfall, {1, 1}, -2)), "Text");
  // An empty container entry is not collected.
  EXPECT_FALSE(r.hatWert(RtInternalIdentifier(laufzeittest::kDauerfrist, {1, 1, 1}, -2)));
}

}  // namespace
}  // namespace zelvarrules_52_0
