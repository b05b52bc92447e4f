/*
 * Checks how the identifier registry stores, resolves and marks instances, using small data sets
 * built in memory. Tests that need a registry create a fresh environment, which owns the meta
 * data, mode and options that the registry only borrows. Values go in either one at a time through
 * registerValue or as a collection through uebernimmWerte, which also adds container ancestors,
 * default keys and mapped Datensatz indices. The tests then read the results back by plain index,
 * by key or in the external form. Two tests check the free function teilVektor and the number
 * normalisation without a registry.
 */
#include "rules/core/identifier_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <stdexcept>

#include "rules/core/index_konstanten.h"
#include "rules/core/laufzeit_testutil.h"
#include "rules/core/validierungs_modus.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/meta/meta_data_validierung_intern.h"
#include "rules/meta/meta_testutil.h"

namespace zelvarrules_52_0 {
namespace {

using ::testing::ElementsAre;
using laufzeittest::Datenart;

// Internal identifiers use these short unique names, while external ones use the path name. The
// registry translates between them through the meta data, so Kz81_0 is reported as
// /Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81.
const std::string kKz81 = "Kz81_0";
const std::string kNr = "Nr_0";
const std::string kBetrag = "Betrag_0";

// A registry over the hand-written data kind.
struct Umgebung {
  // The comma set here as decimal separator decides how numeric key values are normalised in the
  // tests below.
  explicit Umgebung(bool k47dv = true)
      : datenart(k47dv), optionen(',', DarstellungsInformation(), 2018),
        registry(&datenart.meta(), &modus, &optionen) {}
  // The registry keeps pointers to the three members before it, so it must stay last: members are
  // destroyed in reverse order, and the registry then goes first.
  Datenart datenart;
  ValidierungsModus modus;
  DarstellungsOptionen optionen;
  IdentifierRegistry registry;
};

// The default Datensatz index -2 is also what the expectations for Datensatz counts and external
// forms refer to; tests with several Datensätze pass their own.
RtInternalIdentifier id(const std::string& name, std::vector<int> indices, int ds = -2) {
  return RtInternalIdentifier(name, std::move(indices), ds);
}

// The third index is left open as INDEX_BY_KEY, and the registry has to fill it with the
// repetition whose key field holds the key.
RtInternalIdentifier nachSchluessel(const std::string& name, const std::string& key) {
  return RtInternalIdentifier(name, {1, 1, INDEX_BY_KEY, 1}, -2, "", SemanticIndexSpec(key));
}

TEST(IdentifierRegistry, AbsentEntriesAnswerEmptyAndDefaults) {
  Umgebung u;
  EXPECT_EQ(u.registry.getWert(id(kKz81, {1, 1, 1, 1})), "");
  EXPECT_EQ(u.registry.getAnzeigeWert(id(kKz81, {1, 1, 1, 1})), "");
  EXPECT_FALSE(u.registry.hatWert(id(kKz81, {1, 1, 1, 1})));
  // The empty maxima differ by level: level 0, the Datensatz level, starts at 0, whereas a
  // repetition level with nothing recorded answers 1.
  EXPECT_EQ(u.registry.getMaxIndex(0), 0);
  EXPECT_EQ(u.registry.getMaxIndex(3), 1);
  EXPECT_EQ(u.registry.getHoechsterLetzterIndex(), 0);
  EXPECT_EQ(u.registry.anzahlDatensaetze(), 0);
  EXPECT_EQ(u.registry.getErsteIndizes("Anmeldungssteuern"), nullptr);
  EXPECT_FALSE(u.registry.istElementErfasst("Anmeldungssteuern"));
  EXPECT_EQ(u.registry.findApplikationsBedingung("X"), nullptr);
  EXPECT_EQ(u.registry.getUsbNummerText(1), "0");
}

TEST(IdentifierRegistry, StoredValuesRaiseTheIndexMaximaAndTheDatensatzTable) {
  Umgebung u;
  GesammelteWerte werte;
  // For these fields the third index is the repetition of the container and the fourth the line of
  // the field, so this is the amount in the third repetition.
  werte[id(kBetrag, {1, 1, 3, 1})] = {"12", "12"};
  werte[id(kBetrag, {1, 1, 2, 1})] = {"7", "7"};
  werte[id("Text_0", {1, 1, 1, 3})] = {"a", "a"};
  u.registry.uebernimmWerte(werte);

  EXPECT_EQ(u.registry.getWert(id(kBetrag, {1, 1, 3, 1})), "12");
  EXPECT_TRUE(u.registry.hatWert(id(kBetrag, {1, 1, 2, 1})));
  EXPECT_FALSE(u.registry.hatWert(id(kBetrag, {1, 1, 1, 1})));
  // Levels after the Datensatz level: the field line is not a level of its own.
  EXPECT_EQ(u.registry.getMaxIndex(1), 1);
  EXPECT_EQ(u.registry.getMaxIndex(3), 3);
  // Text_0 has 3 as its last index, yet level 4 stays at 1, because the line of a field does not
  // count as a level.
  EXPECT_EQ(u.registry.getMaxIndex(4), 1);
  EXPECT_EQ(u.registry.getHoechsterLetzterIndex(), 3);
  EXPECT_TRUE(u.registry.istElementErfasst("Anmeldungssteuern"));
  // All the values begin with index 1, and first indices are kept as a set, so three values count
  // as one occurrence.
  EXPECT_EQ(u.registry.anzahlErsteIndizes("Anmeldungssteuern", -2), 1);
  EXPECT_EQ(u.registry.anzahlErsteIndizes("Anmeldungssteuern", 1), 0);
  EXPECT_EQ(u.registry.anzahlErsteIndizes("Unbekannt", -2), 0);
  // An element that was never recorded must not take part as 0, since 0 would beat -2. Zero is the
  // answer only when none of the elements is recorded.
  EXPECT_EQ(u.registry.getMaxDatensatzIndex({"Anmeldungssteuern", "Unbekannt"}), -2);
  EXPECT_EQ(u.registry.getMaxDatensatzIndex({"Unbekannt"}), 0);
}

TEST(IdentifierRegistry, ContainerAncestorsArePresentWithXOnlyForK47DV) {
  for (const bool k47dv : {true, false}) {
    SCOPED_TRACE(k47dv);
    Umgebung u(k47dv);
    GesammelteWerte werte;
    werte[id(kKz81, {1, 1, 1, 1})] = {"5", "5"};
    // An ancestor that is collected keeps its own value and ends the walk of the field; its
    // own walk adds the root.
    werte[id(laufzeittest::kSteuerfall, {1, 1})] = {"Text", "Text"};
    u.registry.uebernimmWerte(werte);
    // A container is addressed by the field's indices without the trailing ones: {1, 1, 1, 1} for
    // the field gives {1, 1, 1} here, {1, 1} for Steuerfall and {1} for the root.
    EXPECT_EQ(u.registry.getWert(id(laufzeittest::kVoranmeldung, {1, 1, 1})), k47dv ? "X" : "");
    EXPECT_EQ(u.registry.getWert(id(laufzeittest::kSteuerfall, {1, 1})), "Text");
    EXPECT_EQ(u.registry.getWert(id(laufzeittest::kRoot, {1})), k47dv ? "X" : "");
    // Only containers on the path up from a collected value are added; a sibling at the same
    // indices stays absent.
    EXPECT_FALSE(u.registry.hatWert(id(laufzeittest::kDauerfrist, {1, 1, 1})));
  }
}

TEST(IdentifierRegistry, FaultyFieldMakesItsContainersFaultyAncestors) {
  Umgebung u;
  u.registry.markiereFehlerhaft(RtExternalIdentifier(
      "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81", {1, 1, 1, 1}, -2));
  // The error was reported by path name, but the questions below use internal names, so this
  // conversion has to come first.
  u.registry.verarbeiteFehlerhafte();
  const RtInternalIdentifier feld = id(kKz81, {1, 1, 1, 1});
  const RtInternalIdentifier container = id(laufzeittest::kVoranmeldung, {1, 1, 1});
  EXPECT_TRUE(u.registry.istFehlerhaft(feld, false));
  EXPECT_TRUE(u.registry.istFehlerhaft(container, true));
  // The container has no error of its own; it counts as faulty only when the caller asks for
  // errors inside it as well.
  EXPECT_FALSE(u.registry.istFehlerhaft(container, false));
  EXPECT_TRUE(u.registry.istFehlerhaft(id(laufzeittest::kRoot, {1}), true));
  EXPECT_FALSE(u.registry.istFehlerhaft(id(laufzeittest::kDauerfrist, {1, 1, 1}), true));

  std::set<const IIdentifier*> gesammelt;
  u.registry.collectFehlerhafte(gesammelt);
  // Ancestors are not reported: only the field itself is collected, although its containers now
  // answer as faulty.
  ASSERT_EQ(gesammelt.size(), 1u);
  EXPECT_EQ((*gesammelt.begin())->getName(),
            "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81");

  // A rule's mark goes both ways too.
  u.registry.markiereFehlerhaftIntern(id(kBetrag, {1, 1, 2, 1}));
  EXPECT_TRUE(u.registry.istFehlerhaft(id(laufzeittest::kPosten, {1, 1, 2}), true));
  gesammelt.clear();
  u.registry.collectFehlerhafte(gesammelt);
  // Kz81 from the external mark and Betrag from the internal one: marking internally also adds an
  // entry to the external collection.
  EXPECT_EQ(gesammelt.size(), 2u);
}

// Each case stores a key in Nr_0 and an amount in the same second repetition, then looks for the
// amount by a differently written key. Stored and sought keys are normalised alike, so 007 finds
// 7, and 0,50 finds ,5.
TEST(IdentifierRegistry, NumericKeysNormaliseAlike) {
  struct Fall {
    const char* gespeichert;
    const char* gesucht;
    // The third index expected after resolving: 2 for a match, otherwise INDEX_KEY_NOT_FOUND.
    int erwartet;
  };
  const Fall faelle[] = {
      {"7", "007", 2},   {"007", "7", 2},    {"0,50", ",5", 2},  {"000", "0", 2},
      {"-0", "0", 2},    {"0", "-0,00", 2},  {"-7", "7", INDEX_KEY_NOT_FOUND},
      {"1,5", "1,50", 2}, {"10", "1", INDEX_KEY_NOT_FOUND}, {"7", "8", INDEX_KEY_NOT_FOUND},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.gespeichert) + " / " + f.gesucht);
    Umgebung u;
    u.registry.registerValue(id(kNr, {1, 1, 2, 1}), f.gespeichert, f.gespeichert);
    u.registry.registerValue(id(kBetrag, {1, 1, 2, 1}), "99", "99");
    const RtInternalIdentifier aufgeloest = u.registry.resolve(nachSchluessel(kBetrag, f.gesucht));
    EXPECT_THAT(aufgeloest.getIndices(), ElementsAre(1, 1, f.erwartet, 1));
    // getWert resolves the key itself, so the unresolved identifier can be passed directly. An
    // unknown key reads as an empty string rather than failing.
    EXPECT_EQ(u.registry.getWert(nachSchluessel(kBetrag, f.gesucht)),
              f.erwartet == 2 ? "99" : "");
  }
}

TEST(IdentifierRegistry, NumberNormalisation) {
  struct Fall {
    const char* ein;
    char trenner;
    const char* aus;
  };
  // Leading zeros go, even the one before the separator, and so do trailing zeros of the fraction:
  // 0,50 becomes ,5 and 10,0 becomes 10. If no digits remain the result is 0 without a sign, as
  // for -0,00. With a comma as separator, 1.50 has no fraction and stays as it is.
  const Fall faelle[] = {{"007", ',', "7"},     {"0,50", ',', ",5"},  {",5", ',', ",5"},
                         {"000", ',', "0"},     {"-0", ',', "0"},     {"-0,00", ',', "0"},
                         {"-007", ',', "-7"},   {"100", ',', "100"},  {"1.50", '.', "1.5"},
                         {"1.50", ',', "1.50"}, {"", ',', "0"},       {"10,0", ',', "10"}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(IndexFieldRegistry::normalisiereZahl(f.ein, f.trenner), f.aus) << f.ein;
  }
}

TEST(IdentifierRegistry, KeyFieldIdentifierAndRecordedKeys) {
  Umgebung u;
  u.registry.registerValue(id(kNr, {1, 1, 1, 1}), "20", "20");
  u.registry.registerValue(id(kNr, {1, 1, 2, 1}), "10", "10");
  // 010 normalises to 10, so repetitions 2 and 3 share one key.
  u.registry.registerValue(id(kNr, {1, 1, 3, 1}), "010", "010");

  const RtInternalIdentifier schluessel =
      u.registry.getSchluesselFeldIdentifier(nachSchluessel(kBetrag, "10"));
  EXPECT_EQ(schluessel.getName(), kNr);
  EXPECT_THAT(schluessel.getIndices(), ElementsAre(1, 1, INDEX_BY_KEY, 1));
  EXPECT_EQ(schluessel.getDatensatzIndex(), INDEX_NONE);
  EXPECT_TRUE(u.registry.containsRepetition(u.registry.resolve(schluessel)));
  // The later repetition with the same normalised key wins.
  EXPECT_THAT(u.registry.resolve(nachSchluessel(kBetrag, "10")).getIndices(),
              ElementsAre(1, 1, 3, 1));

  // Without a keyed position the key field names nothing, and nothing is read past the
  // indices.
  const RtInternalIdentifier ohne = u.registry.getSchluesselFeldIdentifier(
      RtInternalIdentifier(kBetrag, {1, 1, 2, 1}, -2, "", SemanticIndexSpec("10")));
  // The key field is derived from the place of INDEX_BY_KEY in the indices; a key alone, with
  // plain indices, is not enough.
  EXPECT_EQ(ohne.getName(), "");
  EXPECT_FALSE(u.registry.containsRepetition(ohne));
  const RtInternalIdentifier kurz = u.registry.getSchluesselFeldIdentifier(
      RtInternalIdentifier(kBetrag, {1, 1, INDEX_BY_KEY}, -2, "", SemanticIndexSpec("10")));
  // The identifier ends at the keyed position, so the line index 1 of the key field is supplied.
  EXPECT_THAT(kurz.getIndices(), ElementsAre(1, 1, INDEX_BY_KEY, 1));

  // The combination starts with the Datensatz index, followed by the repetition indices. The three
  // stored values 20, 10 and 010 yield two keys, as the last two are equal once normalised.
  EXPECT_THAT(u.registry.listeSchluesselWerte({laufzeittest::kPosten}, {-2, 1, 1, -6}),
              ElementsAre("10", "20"));
  EXPECT_TRUE(u.registry.listeSchluesselWerte({laufzeittest::kVoranmeldung}, {-2, 1, 1}).empty());
}

TEST(IdentifierRegistry, GroupLinesWithoutKeyGetTheDefaultKey) {
  Umgebung u;
  GesammelteWerte werte;
  // Repetition 1 has a value but no key, so the transfer gives it the default key B. Repetition 2
  // brings its own key A, which must not be overwritten.
  werte[id("Wert_0", {1, 1, 1, 1})] = {"5", "5"};
  werte[id("Wert_0", {1, 1, 2, 1})] = {"6", "6"};
  werte[id("Schluessel_0", {1, 1, 2, 1})] = {"A", "A"};
  u.registry.uebernimmWerte(werte);
  EXPECT_EQ(u.registry.getWert(id("Schluessel_0", {1, 1, 1, 1})), "B");
  EXPECT_EQ(u.registry.getWert(id("Schluessel_0", {1, 1, 2, 1})), "A");
  // The default key is entered in the key index as well as stored, so the repetition can be found
  // by it. The prefix holds only the indices above the repeated container.
  EXPECT_EQ(u.registry.resolveIndex(laufzeittest::kGruppe, {1, 1}, "B"), 1);
  EXPECT_EQ(u.registry.resolveIndex(laufzeittest::kGruppe, {1, 1}, "A"), 2);
  EXPECT_EQ(u.registry.resolve(RtInternalIdentifier("Wert_0", {1, 1, INDEX_BY_KEY, 1}, -2, "",
                                                    SemanticIndexSpec("B")))
                .getIndices()[2],
            1);
}

TEST(IdentifierRegistry, StateOfAKeyValue) {
  Umgebung u;
  u.registry.registerValue(id(kNr, {1, 1, 3, 1}), "10", "10");
  const IterationState zustand({-2, 1, 1, 2, 1}, "");
  // Layers count from 1: for layer 4 the first three, -2, 1 and 1, are kept, and the old 2 gives
  // way to repetition 3, where the key was stored. Layer 5 is dropped.
  const IterationState bekannt =
      u.registry.zustandFuerSchluessel(zustand, 4, laufzeittest::kPosten, "010");
  EXPECT_THAT(bekannt.getIndices(), ElementsAre(-2, 1, 1, 3));
  // The state keeps the key as the caller wrote it, although the lookup matched it to the stored
  // 10.
  EXPECT_EQ(bekannt.getKey(), "010");
  EXPECT_THAT(
      u.registry.zustandFuerSchluessel(zustand, 4, laufzeittest::kPosten, "11").getIndices(),
      ElementsAre(-2, 1, 1, INDEX_KEY_NOT_FOUND));
  // The state has five layers, so layer 6 is out of range.
  EXPECT_THROW(u.registry.zustandFuerSchluessel(zustand, 6, laufzeittest::kPosten, "10"),
               std::out_of_range);
}

TEST(IdentifierRegistry, DisplayValueThroughAnAttributeNeedsAnEnumeration) {
  Umgebung u;
  u.registry.registerValue(id("Art_0", {1, 1, 1, 1}), "B", "B");
  u.registry.registerValue(id(kKz81, {1, 1, 1, 1}), "5", "5");
  const SemanticIndexSpec ohne;
  EXPECT_EQ(u.registry.getAnzeigeWert(id("Art_0", {1, 1, 1, 1})), "B");
  // With an attribute name, the stored B selects an enumeration entry, and the value of its
  // attribute is returned in place of B.
  EXPECT_EQ(u.registry.getAnzeigeWert(
                RtInternalIdentifier("Art_0", {1, 1, 1, 1}, -2, "Gruppe", ohne)),
            "g2");
  // A number format has no attributes: the safe answer, not a bad cast.
  EXPECT_EQ(u.registry.getAnzeigeWert(RtInternalIdentifier(kKz81, {1, 1, 1, 1}, -2, "Gruppe", ohne)),
            "");
}

TEST(IdentifierRegistry, ExternalFormUsesThePathName) {
  Umgebung u;
  // No value has been stored: the external form needs only the meta data and the Usb mapper, which
  // leaves -2 unchanged.
  const RtExternalIdentifier e = u.registry.toExternal(id(kKz81, {1, 1, 1, 1}));
  EXPECT_EQ(e.getName(), "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81");
  EXPECT_THAT(e.getIndices(), ElementsAre(1, 1, 1, 1));
  EXPECT_EQ(e.getDatensatzIndex(), -2);
}

TEST(IdentifierRegistry, UnknownElementsKeepTheirFirstEntry) {
  Umgebung u;
  u.registry.registerUnknown(RtExternalIdentifier("/Anmeldungssteuern/Fremd", {1, 2}, -2));
  u.registry.registerUnknown(RtExternalIdentifier("/Anmeldungssteuern/Fremd", {1, 3}, -2));
  ASSERT_EQ(u.registry.getUnbekannteElemente().size(), 1u);
  EXPECT_THAT(u.registry.getUnbekannteElemente().begin()->second.getIndices(), ElementsAre(1, 2));
}

// The standard meta-test data kind: /Erklaerung has a Usb limit of 5 and the Usb index
// field /Erklaerung/Nummer.
struct UsbUmgebung {
  UsbUmgebung()
      : datenart(tabellen.baue()), optionen('.', DarstellungsInformation(), 2018),
        registry(datenart->getMetaDataValidierung(), &modus, &optionen) {}
  // Members are initialised in this order: the tables come before the data kind built from them,
  // and that comes before the registry, which takes its meta data pointer.
  metatest::TestTabellen tabellen;
  std::unique_ptr<MetaDatenartVZApp> datenart;
  ValidierungsModus modus;
  DarstellungsOptionen optionen;
  IdentifierRegistry registry;
};

TEST(IdentifierRegistry, UsbNumbersOfTheUsbIndexField) {
  UsbUmgebung u;
  // Datensätze 4 and 9 give the Usb numbers 2 and 3; Datensatz 6 repeats 2.
  u.registry.registriereUsb(id("Nummer_0", {1, 1}, 4), "2");
  u.registry.registriereUsb(id("Nummer_0", {1, 1}, 9), "3");
  EXPECT_FALSE(u.registry.getUsbMapper().hatKonflikt());
  // Datensatz 6 claims a number that Datensatz 4 already holds, which raises the conflict flag
  // without an exception.
  u.registry.registriereUsb(id("Nummer_0", {1, 1}, 6), "2");
  EXPECT_TRUE(u.registry.getUsbMapper().hatKonflikt());

  GesammelteWerte werte;
  werte[id("Nummer_0", {1, 1}, 4)] = {"2", "2"};
  werte[id("Nummer_0", {1, 1}, 9)] = {"3", "3"};
  // The transfer replaces the given Datensatz indices by dense ones, 4 by 1 and 9 by 2, so the
  // values are read back under 1 and 2.
  u.registry.uebernimmWerte(werte);
  // Dense numbers in order of appearance; the first Datensatz kept the number 2.
  EXPECT_EQ(u.registry.getWert(id("Nummer_0", {1, 1}, 1)), "2");
  EXPECT_EQ(u.registry.getWert(id("Nummer_0", {1, 1}, 2)), "3");
  EXPECT_EQ(u.registry.getUsbNummerText(1), "2");
  EXPECT_EQ(u.registry.getUsbNummerText(2), "3");
  EXPECT_EQ(u.registry.getUsbNummerText(7), "0");
  // The way back out: dense index 2 becomes 9 again, the index the data gave.
  EXPECT_EQ(u.registry.toExternal(id("Nummer_0", {1, 1}, 2)).getDatensatzIndex(), 9);
  // Datensatz 6 was registered with a Usb number but delivered no value, and it is not counted.
  EXPECT_EQ(u.registry.anzahlDatensaetze(), 2);
  EXPECT_EQ(u.registry.getMaxIndex(0), 2);
}

TEST(IdentifierRegistry, UsbNumberMustBeDecimal) {
  UsbUmgebung u;
  // The text is converted when the number is registered, and the conversion error reaches the
  // caller.
  EXPECT_THROW(u.registry.registriereUsb(id("Nummer_0", {1, 1}, 4), "zwei"),
               boost::bad_lexical_cast);
}

TEST(IdentifierRegistry, SubVector) {
  const std::vector<int> quelle = {4, 5, 6};
  EXPECT_THAT(teilVektor(quelle, 1, 3), ElementsAre(5, 6));
  // The length asked for is 5 - 2 = 3, but only the 6 is left in the source, so two zeros fill the
  // rest.
  EXPECT_THAT(teilVektor(quelle, 2, 5), ElementsAre(6, 0, 0));
  // Starting exactly at the end gives an empty result, without the padding that b - a = 1 might
  // suggest.
  EXPECT_TRUE(teilVektor(quelle, 3, 4).empty());
  EXPECT_TRUE(teilVektor(quelle, 1, 1).empty());
  // The message text is checked too, which needs the caught exception; FAIL covers the case that
  // nothing is thrown.
  try {
    teilVektor(quelle, 2, 1);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "Value for params i_from (2), i_to (1) and the size of input vector i_source (3) "
                 "are incompatible.");
  }
  // A start beyond the size of 3 is an error, unlike a start equal to it.
  EXPECT_THROW(teilVektor(quelle, 4, 5), std::invalid_argument);
}

}  // namespace
}  // namespace zelvarrules_52_0
