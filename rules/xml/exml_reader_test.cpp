/*
 * Checks which values, indices, control data, errors and log lines a read of E-XML leaves behind.
 * A test builds a Lauf, whose in-memory targets record what the reader hands them, calls lies with
 * a reader and a document, and compares the recorded state. The targets add to what they already
 * hold, so cases that must not mix use a new Lauf. Tests that need a null target, a data set
 * without iterator or a chosen EXMLLesart fill an XMLReaderErgebnis themselves and call read
 * directly. The last two tests exercise identifierText and EXMLIdentifierImpl without any read.
 */
#include "rules/xml/exml_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/failing_allocation_testutil.h"
#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/xml/exml_identifier_impl.h"
#include "rules/xml/exml_lesen_testutil.h"
#include "rules/xml/speichermangel_testutil.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace zelvarrules_52_0 {
namespace {

using exmltest::verschachtelt;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One stored value: name, indices, Datensatz index and value.
struct Eintrag {
  // The element path, with one occurrence number per path level in indices: {"/R/G/L", {1, 1, 2}}
  // is the second L in the first G of R.
  std::string name;
  std::vector<int> indices;
  std::string wert;
  bool operator==(const Eintrag& o) const {
    return name == o.name && indices == o.indices && wert == o.wert;
  }
};

// Lets a failed comparison print readable entries instead of raw bytes. A blank follows every
// index, the last one too: the entry "/R/G/L" with {1, 1, 2} and value "b" prints as /R/G/L [1 1 2
// ] 'b'.
std::ostream& operator<<(std::ostream& os, const Eintrag& e) {
  os << e.name << " [";
  for (int i : e.indices) os << i << ' ';
  return os << "] '" << e.wert << "'";
}

// Keeps every addWert in arrival order.
class ListenDaten : public IDaten {
 public:
  std::string getWert(const IIdentifier*) const override { return ""; }
  std::string getPfad(const IIdentifier*) const override { return ""; }
  // The iterator refers to this object instead of copying the entries, so it must not outlive the
  // data set.
  IDatenIterator* createIterator() const override { return new Iterator(*this); }
  // The identifier arrives as a borrowed pointer, so its name and indices are copied and a clone
  // is kept for the iterator. Both vectors grow together: position k in ids belongs to position k
  // in eintraege, and code that adds to one must add to the other. The check on -2 holds every
  // stored value to the index that identifierText leaves out of its brackets.
  void addWert(const IIdentifier* id, std::string wert) override {
    EXPECT_EQ(id->getDatensatzIndex(), -2);
    eintraege.push_back({id->getName(), id->getIndices(), std::move(wert)});
    ids.emplace_back(id->clone());
  }
  std::vector<Eintrag> eintraege;
  std::vector<std::unique_ptr<IIdentifier>> ids;

 private:
  // Starts on the first entry rather than before it: hasNext tells whether the current position
  // holds an entry, and next moves past it. Reading an identifier or value is valid only while
  // hasNext is true, because the position is not checked there.
  class Iterator : public IDatenIterator {
   public:
    explicit Iterator(const ListenDaten& d) : d_(d) {}
    bool hasNext() override { return pos_ < d_.ids.size(); }
    void next() override { ++pos_; }
    const IIdentifier* getIdentifier() override { return d_.ids[pos_].get(); }
    std::string getWert() override { return d_.eintraege[pos_].wert; }

   private:
    const ListenDaten& d_;
    std::size_t pos_ = 0;
  };
};

// The start value "unset" separates a setter that was not called from one called with an empty
// string: a root without version leaves "unset", a root with version="" leaves "". The attachments
// version starts empty, so there the two cases look alike and the error codes have to tell them
// apart.
class Steuerung : public ISteuerungsInformation {
 public:
  std::string getDatenart() const override { return datenart; }
  std::string getVersion() const override { return version; }
  void setDatenart(std::string d) override { datenart = std::move(d); }
  void setVersion(std::string v) override { version = std::move(v); }
  const std::string& getAnhaengeVersion() const override { return anhaengeVersion; }
  void setAnhaengeVersion(std::string v) override { anhaengeVersion = std::move(v); }
  std::string datenart = "unset";
  std::string version = "unset";
  std::string anhaengeVersion;
};

// Records the reference data. The map is keyed by the path without its indices, so a second
// element with the same path would replace the first one's id; test documents should give a
// referenzId to one element per path. The getter for a single id and the iterator return fixed
// results and do not reflect what was stored.
class Rabe : public IRabeDaten {
 public:
  std::string getReferenzId(const IIdentifier*) const override { return ""; }
  void setReferenzId(const IIdentifier& id, std::string r) override {
    referenzIds[id.getName()] = std::move(r);
  }
  std::string getRabeId() const override { return rabeId; }
  void setRabeId(std::string r) override { rabeId = std::move(r); }
  std::string getVerifikationsId() const override { return verifikationsId; }
  void setVerifikationsId(std::string v) override { verifikationsId = std::move(v); }
  IRabeDatenIterator* createIterator() const override { return nullptr; }
  std::string rabeId;
  std::string verifikationsId;
  std::map<std::string, std::string> referenzIds;
};

// The targets and outputs of one read.
struct Lauf {
  ListenDaten daten;
  ListenDaten alias;
  Steuerung steuerung;
  Rabe rabe;
  AufzeichnenderLogger logger;
  std::vector<Einlesefehler> fehler;

  // Sets the four targets and passes the logger and error list of this Lauf. As they are members,
  // they outlive an exception from read, which lets a test look at the values stored before a
  // failure.
  void lies(const EXMLReader& reader, const std::string& xml) {
    XMLReaderErgebnis ergebnis;
    ergebnis.Daten = &daten;
    ergebnis.SteuerungsInformation = &steuerung;
    ergebnis.Aliasdaten = &alias;
    ergebnis.RabeDaten = &rabe;
    reader.read(xml, ergebnis, &logger, fehler);
  }
  // The codes in the order they were reported, so comparing them also checks that order, for
  // example a missing version before a stray attribute.
  std::vector<std::string> fehlerCodes() const {
    std::vector<std::string> codes;
    for (const Einlesefehler& f : fehler) codes.push_back(f.code);
    return codes;
  }
};

// Two Steuerfall elements, the first with two Kz81 and with text of its own beside a child
// element. That text must not become a value, since the Steuerfall is not a leaf.
const char kBeispiel[] =
    "<Nutzdaten><Anmeldungssteuern art=\"UStVA\" version=\"201801\">"
    "<Erstellungsdatum>20180510</Erstellungsdatum>"
    "<Steuerfall>Text des Steuerfalls<Umsatzsteuervoranmeldung>"
    "<Kz81>100</Kz81><Kz81>200</Kz81></Umsatzsteuervoranmeldung></Steuerfall>"
    "<Steuerfall><Umsatzsteuervoranmeldung><Kz81>300</Kz81></Umsatzsteuervoranmeldung>"
    "</Steuerfall></Anmeldungssteuern></Nutzdaten>";

const std::string kKz81 = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81";

// The surrounding Nutzdaten element gives no path level and no index. Of the four indices of Kz81
// the second counts the Steuerfall and the last the Kz81 within its parent: "200" is {1, 1, 1, 2},
// and "300" in the second Steuerfall is {1, 2, 1, 1}, with its last count back at 1.
TEST(EXMLReader, ReadsThePayloadWithPathsAndOccurrenceIndices) {
  Lauf lauf;
  lauf.lies(EXMLReader(true), kBeispiel);
  EXPECT_EQ(lauf.steuerung.version, "201801");
  EXPECT_EQ(lauf.steuerung.datenart, "UStVA");
  EXPECT_THAT(lauf.daten.eintraege,
              ElementsAre(Eintrag{"/Anmeldungssteuern/Erstellungsdatum", {1, 1}, "20180510"},
                          Eintrag{kKz81, {1, 1, 1, 1}, "100"}, Eintrag{kKz81, {1, 1, 1, 2}, "200"},
                          Eintrag{kKz81, {1, 2, 1, 1}, "300"}));
  EXPECT_THAT(lauf.fehler, IsEmpty());
  EXPECT_THAT(lauf.alias.eintraege, IsEmpty());
}

// The value d gets {1, 2, 1} and not {1, 2, 4}: the three L of the first G no longer count under
// the second. M has a count of its own, so it is number 1 although it follows an L.
TEST(EXMLReader, SiblingCountsRestartUnderTheNextParent) {
  Lauf lauf;
  lauf.lies(EXMLReader(true),
            "<R version=\"1\"><G><L>a</L><L>b</L><L>c</L></G><G><L>d</L><M>e</M></G></R>");
  EXPECT_THAT(lauf.daten.eintraege,
              ElementsAre(Eintrag{"/R/G/L", {1, 1, 1}, "a"}, Eintrag{"/R/G/L", {1, 1, 2}, "b"},
                          Eintrag{"/R/G/L", {1, 1, 3}, "c"}, Eintrag{"/R/G/L", {1, 2, 1}, "d"},
                          Eintrag{"/R/G/M", {1, 2, 1}, "e"}));
}

// An element with more different child names than are looked up one by one keeps counting
// each name on, and the counts under its children start afresh.
TEST(EXMLReader, SiblingCountsOfManyDifferentNames) {
  const int kNamen = 40;
  std::string xml = "<R version=\"1\">";
  for (int durchgang = 0; durchgang < 2; ++durchgang) {
    for (int i = 0; i < kNamen; ++i)
      xml += "<N" + std::to_string(i) + ">x</N" + std::to_string(i) + ">";
    // N0 occurs here below S and below T as well as below the root. Its count under S must run 1,
    // 2 and under T start at 1, whatever the root has counted for the same name.
    xml += "<S><N0>s</N0><N0>s</N0><T><N0>t</N0></T></S>";
  }
  xml += "<N0>z</N0></R>";
  Lauf lauf;
  lauf.lies(EXMLReader(true), xml);
  std::vector<Eintrag> erwartet;
  for (int durchgang = 1; durchgang <= 2; ++durchgang) {
    for (int i = 0; i < kNamen; ++i) {
      erwartet.push_back(Eintrag{"/R/N" + std::to_string(i), {1, durchgang}, "x"});
    }
    erwartet.push_back(Eintrag{"/R/S/N0", {1, durchgang, 1}, "s"});
    erwartet.push_back(Eintrag{"/R/S/N0", {1, durchgang, 2}, "s"});
    erwartet.push_back(Eintrag{"/R/S/T/N0", {1, durchgang, 1, 1}, "t"});
  }
  // The root has seen N0 once in each of the two rounds, and those inside S and T do not count for
  // it, so this one is number 3.
  erwartet.push_back(Eintrag{"/R/N0", {1, 3}, "z"});
  EXPECT_EQ(lauf.daten.eintraege, erwartet);
}

TEST(EXMLReader, LeafValuesKeepBlanksAndLineBreaks) {
  Lauf lauf;
  // The line end \r\n arrives as \n, as XML prescribes, while the other blanks stay. The carriage
  // return is not among the text bytes of istSchlicht, which therefore turns this document down.
  // The empty element E still yields an entry, with an empty value.
  lauf.lies(EXMLReader(true), "<R version=\"1\"><L>  zwei\n Zeilen \r\n</L><E/></R>");
  EXPECT_THAT(lauf.daten.eintraege, ElementsAre(Eintrag{"/R/L", {1, 1}, "  zwei\n Zeilen \n"},
                                                Eintrag{"/R/E", {1, 1}, ""}));
}

// One root start tag and what it must lead to. The field wurzel holds the start tag without
// content or end tag; the test adds both.
struct AttributFall {
  const char* name;
  std::string wurzel;
  std::vector<std::string> codes;
  std::string version;
  std::string datenart;
};

TEST(EXMLReader, RootAttributes) {
  const std::string xsi = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
  const AttributFall faelle[] = {
      {"complete", "<A art=\"UStVA\" version=\"201801\">", {}, "201801", "UStVA"},
      {"no version", "<A art=\"UStVA\">", {"VersionNotSet"}, "unset", "UStVA"},
      {"empty version", "<A art=\"UStVA\" version=\"\">", {"VersionNotSet"}, "", "UStVA"},
      {"no art takes the element name", "<A version=\"3\">", {}, "3", "A"},
      {"reserved and xsi attributes",
       "<A" + xsi +
           " art=\"X\" version=\"1\" xsi:schemaLocation=\"u s\" rabeId=\"r\" "
           "verifikationsId=\"v\">",
       {},
       "1",
       "X"},
      {"one attribute too many",
       "<A" + xsi + " art=\"X\" version=\"1\" xsi:schemaLocation=\"u s\" rabeId=\"r\" b=\"c\">",
       {"InvalidAttributesPresent"},
       "1",
       "X"},
      {"namespace declarations never count",
       "<A xmlns=\"urn:x\" xmlns:y=\"urn:y\" version=\"1\">",
       {},
       "1",
       "A"},
      {"missing version and a stray attribute",
       "<A b=\"c\">",
       {"VersionNotSet", "InvalidAttributesPresent"},
       "unset",
       "A"},
  };
  for (const AttributFall& fall : faelle) {
    Lauf lauf;
    // Takes the one character after '<' to build the end tag, so a root in this table must have a
    // one-letter name.
    const std::string name = fall.wurzel.substr(1, 1);
    lauf.lies(EXMLReader(true), fall.wurzel + "<L>1</L></" + name + ">");
    EXPECT_EQ(lauf.fehlerCodes(), fall.codes) << fall.name;
    EXPECT_EQ(lauf.steuerung.version, fall.version) << fall.name;
    EXPECT_EQ(lauf.steuerung.datenart, fall.datenart) << fall.name;
    // An error in the root's attributes is reported but does not stop the read: the value of L is
    // stored in every case.
    EXPECT_EQ(lauf.daten.eintraege.size(), 1u) << fall.name;
  }
  Lauf lauf;
  lauf.lies(EXMLReader(true), "<A><L>1</L></A>");
  ASSERT_EQ(lauf.fehler.size(), 1u);
  EXPECT_EQ(lauf.fehler[0].text, "The version information for the model is not set.");
}

// The default needs three things: no art attribute, a default that is not empty, and either the
// root as level or a switch. If one is missing, the art attribute or else the root's element name
// is recorded.
TEST(EXMLReader, DefaultDatenartNeedsRootAsLevelOrSwitch) {
  struct Fall {
    const char* name;
    std::string defaultDatenart;
    std::string datenartSwitch;
    bool rootAsLevel;
    std::string wurzel;
    std::string datenart;
  };
  const Fall faelle[] = {
      {"root as level", "Vorgabe", "", true, "<A version=\"1\">", "Vorgabe"},
      {"switch", "Vorgabe", "an", false, "<A version=\"1\">", "Vorgabe"},
      {"neither", "Vorgabe", "", false, "<A version=\"1\">", "A"},
      {"empty default", "", "an", true, "<A version=\"1\">", "A"},
      {"art wins", "Vorgabe", "an", true, "<A art=\"Art\" version=\"1\">", "Art"},
  };
  for (const Fall& fall : faelle) {
    Lauf lauf;
    lauf.lies(
        EXMLReader(fall.defaultDatenart, fall.datenartSwitch, fall.rootAsLevel, "", false, false),
        fall.wurzel + "</A>");
    EXPECT_EQ(lauf.steuerung.datenart, fall.datenart) << fall.name;
  }
}

// Shows how the root shapes the path. Without a level for the root both its name and its index
// drop out, which leaves {1} instead of {1, 1}. A Nutzdaten element below the root disappears in
// the same way, so L counts as a child of A.
TEST(EXMLReader, RootLevelAndItsName) {
  struct Fall {
    const char* name;
    bool rootAsLevel;
    std::string rootElementName;
    std::string xml;
    Eintrag erwartet;
  };
  const Fall faelle[] = {
      {"root not a level",
       false,
       "",
       "<A version=\"1\"><Erstellungsdatum>d</Erstellungsdatum></A>",
       {"/Erstellungsdatum", {1}, "d"}},
      {"root renamed", true, "Wurzel", "<A version=\"1\"><L>d</L></A>", {"/Wurzel/L", {1, 1}, "d"}},
      {"Anhaenge root keeps its name",
       true,
       "Wurzel",
       "<Anhaenge version=\"1\"><L>d</L></Anhaenge>",
       {"/Anhaenge/L", {1, 1}, "d"}},
      {"Nutzdaten anywhere is no level",
       true,
       "",
       "<A version=\"1\"><Nutzdaten><L>d</L></Nutzdaten></A>",
       {"/A/L", {1, 1}, "d"}},
  };
  for (const Fall& fall : faelle) {
    Lauf lauf;
    lauf.lies(EXMLReader("", "", fall.rootAsLevel, fall.rootElementName, false, false), fall.xml);
    EXPECT_THAT(lauf.daten.eintraege, ElementsAre(fall.erwartet)) << fall.name;
  }
}

// The added Nutzdaten element is no path level, so path and indices are those of a read without
// it, and it causes no error of its own.
TEST(EXMLReader, WrapsTheInputWhenAsked) {
  Lauf lauf;
  lauf.lies(EXMLReader("", "", true, "", true, false), "<A version=\"1\"><L>d</L></A>");
  EXPECT_THAT(lauf.daten.eintraege, ElementsAre(Eintrag{"/A/L", {1, 1}, "d"}));
  EXPECT_THAT(lauf.fehler, IsEmpty());
}

TEST(EXMLReader, LeafAttributesAliasAndReferenzId) {
  const std::string xml =
      "<A version=\"1\" rabeId=\"R1\" verifikationsId=\"V1\">"
      "<L alias=\"Bezeichnung\" referenzId=\"ref7\">1</L><M x=\"y\">2</M><N>3</N></A>";
  // The single error comes from the attribute x of M in both rounds. The reference attributes are
  // accepted even when they are not stored, so switching readRabeDaten off must not add errors.
  // The alias is filed under the same path and indices as the value of its element.
  for (bool rabe : {false, true}) {
    Lauf lauf;
    lauf.lies(EXMLReader(true, rabe), xml);
    EXPECT_EQ(lauf.fehlerCodes(), std::vector<std::string>{"InvalidAttributesPresent"});
    EXPECT_THAT(lauf.daten.eintraege,
                ElementsAre(Eintrag{"/A/L", {1, 1}, "1"}, Eintrag{"/A/M", {1, 1}, "2"},
                            Eintrag{"/A/N", {1, 1}, "3"}));
    EXPECT_THAT(lauf.alias.eintraege, ElementsAre(Eintrag{"/A/L", {1, 1}, "Bezeichnung"}));
    if (rabe) {
      EXPECT_EQ(lauf.rabe.rabeId, "R1");
      EXPECT_EQ(lauf.rabe.verifikationsId, "V1");
      EXPECT_EQ(lauf.rabe.referenzIds, (std::map<std::string, std::string>{{"/A/L", "ref7"}}));
    } else {
      EXPECT_EQ(lauf.rabe.rabeId, "");
      EXPECT_EQ(lauf.rabe.verifikationsId, "");
      EXPECT_THAT(lauf.rabe.referenzIds, IsEmpty());
    }
  }
}

// Version 2 puts one more Anhaenge level in front: the Datei of the second Anhang moves from {1,
// 2, 1} to {1, 1, 2, 1}. With a further attribute beside version="2" the version is not taken
// over, and so the prefix is not added either.
TEST(EXMLReader, Attachments) {
  struct Fall {
    const char* name;
    std::string anhaenge;
    std::vector<std::string> codes;
    std::string anhaengeVersion;
    Eintrag letzter;
  };
  const std::string inhalt = "<Anhang><Datei>a</Datei></Anhang><Anhang><Datei>b</Datei></Anhang>";
  const Fall faelle[] = {
      {"version 2 gets the prefix",
       "<Anhaenge version=\"2\">",
       {},
       "2",
       {"/Anhaenge/Anhaenge/Anhang/Datei", {1, 1, 2, 1}, "b"}},
      {"version 1 stays",
       "<Anhaenge version=\"1\">",
       {},
       "1",
       {"/Anhaenge/Anhang/Datei", {1, 2, 1}, "b"}},
      {"missing version",
       "<Anhaenge>",
       {"AnhaengeVersionNotSet"},
       "",
       {"/Anhaenge/Anhang/Datei", {1, 2, 1}, "b"}},
      {"empty version",
       "<Anhaenge version=\"\">",
       {"AnhaengeVersionNotSet"},
       "",
       {"/Anhaenge/Anhang/Datei", {1, 2, 1}, "b"}},
      {"second attribute",
       "<Anhaenge version=\"2\" x=\"y\">",
       {"InvalidAttributesPresent"},
       "",
       {"/Anhaenge/Anhang/Datei", {1, 2, 1}, "b"}},
  };
  for (const Fall& fall : faelle) {
    Lauf lauf;
    // The root must not be a level here, since the prefix depends on Anhaenge being the outermost
    // one.
    lauf.lies(EXMLReader(false),
              "<Root version=\"1\">" + fall.anhaenge + inhalt + "</Anhaenge></Root>");
    EXPECT_EQ(lauf.fehlerCodes(), fall.codes) << fall.name;
    EXPECT_EQ(lauf.steuerung.anhaengeVersion, fall.anhaengeVersion) << fall.name;
    ASSERT_EQ(lauf.daten.eintraege.size(), 2u) << fall.name;
    // The last value is the telling one: it lies in the second Anhang, so its indices show which
    // level the 2 belongs to.
    EXPECT_EQ(lauf.daten.eintraege.back(), fall.letzter) << fall.name;
  }
  // Below the payload root, Anhaenge is not the outermost level and keeps its path.
  Lauf lauf;
  lauf.lies(EXMLReader(true),
            "<Root version=\"1\"><Anhaenge version=\"2\">" + inhalt + "</Anhaenge></Root>");
  EXPECT_EQ(lauf.daten.eintraege.back(),
            (Eintrag{"/Root/Anhaenge/Anhang/Datei", {1, 1, 2, 1}, "b"}));
}

TEST(EXMLReader, EmptyInputAndMissingTargets) {
  Lauf lauf;
  try {
    lauf.lies(EXMLReader(true), "");
    FAIL() << "no exception";
  } catch (const XMLException&) {
    FAIL() << "empty input is no parse failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Die uebergebenen Nutzdaten duerfen nicht leer sein");
  }
  XMLReaderErgebnis ohneSteuerung;
  ohneSteuerung.Daten = &lauf.daten;
  // Daten is set and the document is well-formed, so the missing SteuerungsInformation alone must
  // cause the exception, before anything is stored.
  EXPECT_THROW(EXMLReader(true).read("<A/>", ohneSteuerung, &lauf.logger, lauf.fehler),
               std::invalid_argument);
  EXPECT_THAT(lauf.daten.eintraege, IsEmpty());
}

// The cases are a wrong end tag, a missing end tag, a second root and blanks alone. In the first,
// the 2 inside M is not stored, because a value needs the proper end of its element; L was
// complete before the failure and stays.
TEST(EXMLReader, MalformedXmlThrowsWithPrefixAndKeepsWhatWasRead) {
  const std::string faelle[] = {
      "<A version=\"1\"><L>1</L><M>2</A>",
      "<A version=\"1\"><L>1</L>",
      "<A version=\"1\"><L>1</L></A><B/>",
      "   ",
  };
  for (const std::string& xml : faelle) {
    Lauf lauf;
    lauf.logger.errorAn = true;
    try {
      lauf.lies(EXMLReader(true), xml);
      ADD_FAILURE() << "no exception for " << xml;
    } catch (const XMLException& e) {
      const std::string prefix = "Fehler beim Parsen des eXMLs: ";
      EXPECT_EQ(e.getMessage().rfind(prefix, 0), 0u) << e.getMessage();
      EXPECT_GT(e.getMessage().size(), prefix.size()) << xml;
      EXPECT_EQ(e.getAnwendung() + e.getVersion() + e.getDatenart(), "");
      ASSERT_EQ(lauf.logger.texte("error").size(), 1u) << xml;
      // The log gets the parser's message without the prefix and the exception the same message
      // with it, so the two must differ by exactly the prefix.
      EXPECT_EQ(prefix + lauf.logger.texte("error")[0], e.getMessage());
    }
    if (xml.find("<L>") != std::string::npos) {
      EXPECT_THAT(lauf.daten.eintraege, ElementsAre(Eintrag{"/A/L", {1, 1}, "1"})) << xml;
    }
  }
}

TEST(EXMLReader, NestingUpToTheBoundReadsBeyondItFailsAtOnce) {
  {
    Lauf lauf;
    lauf.lies(EXMLReader(true), verschachtelt(kMaxVerschachtelungstiefe));
    ASSERT_EQ(lauf.daten.eintraege.size(), 1u);
    // The root is a level here, so there is one index per nested element and their number equals
    // the bound.
    EXPECT_EQ(lauf.daten.eintraege[0].indices.size(), kMaxVerschachtelungstiefe);
    EXPECT_EQ(lauf.daten.eintraege[0].wert, "x");
  }
  const std::string meldung =
      "Das Dokument ist tiefer als 256 Ebenen verschachtelt und wird "
      "nicht gelesen";
  // Just beyond the bound, and so deep that a reader keeping state per path would run out of
  // memory: both fail at the first element too deep, with one logged error.
  for (std::size_t tiefe : {kMaxVerschachtelungstiefe + 1, std::size_t{200000}}) {
    Lauf lauf;
    lauf.logger.errorAn = true;
    try {
      lauf.lies(EXMLReader(true), verschachtelt(tiefe));
      ADD_FAILURE() << "no exception at depth " << tiefe;
    } catch (const XMLException& e) {
      EXPECT_EQ(e.getMessage(), "Fehler beim Parsen des eXMLs: " + meldung) << tiefe;
    }
    EXPECT_THAT(lauf.logger.texte("error"), ElementsAre(meldung)) << tiefe;
    EXPECT_THAT(lauf.daten.eintraege, IsEmpty()) << tiefe;
  }
}

// Every allocation of a payload read fails once in turn, with the thread's kept reader and
// with a reader made for the run, read directly and with the parser: the read ends in
// std::bad_alloc (or, where no transcoder can be made, in the runtime error that says so),
// never in a verdict on the document, and the next payload on that thread reads as before.
TEST(EXMLReader, AnAllocationThatFailsRaisesBadAllocAndTheNextPayloadReadsAsBefore) {
  // White space after the root is allowed in a plain payload, so the added line feed does not keep
  // the document from being read directly.
  const std::string xml = std::string(kBeispiel) + "\n";
  const std::vector<Eintrag> erwartet = {
      {"/Anmeldungssteuern/Erstellungsdatum", {1, 1}, "20180510"},
      {kKz81, {1, 1, 1, 1}, "100"},
      {kKz81, {1, 1, 1, 2}, "200"},
      {kKz81, {1, 2, 1, 1}, "300"}};
  // One reader serves all four combinations, which its lack of per-call state allows.
  const EXMLReader reader(true);
  for (const EXMLLesart lesart : {EXMLLesart::kNurParser, EXMLLesart::kSchlichtDirekt}) {
    for (const bool neuerThread : {false, true}) {
      const std::string fall = std::string(lesart == EXMLLesart::kNurParser ? "parser" : "direct") +
                               (neuerThread ? ", new thread" : ", kept reader");
      std::unique_ptr<Lauf> lauf;
      // The body that is repeated with failing allocations. It makes a new Lauf each time, so a
      // result cannot contain values of an earlier run; Aliasdaten and RabeDaten are not set, as a
      // read does not require them.
      auto lies = [&] {
        lauf = std::make_unique<Lauf>();
        XMLReaderErgebnis ziele;
        ziele.Daten = &lauf->daten;
        ziele.SteuerungsInformation = &lauf->steuerung;
        reader.read(xml, ziele, &lauf->logger, lauf->fehler, lesart);
      };
      std::size_t badAlloc = 0;
      const std::size_t laeufe = ivra::testutil::failEachAllocationOnce(
          lies,
          [&](std::size_t n, std::exception_ptr ende) {
            const std::string wo = fall + ", allocation " + std::to_string(n);
            // A run may also complete although an allocation failed; then its values must be
            // complete too.
            if (!ende) {
              EXPECT_EQ(lauf->daten.eintraege, erwartet) << wo;
            } else if (endeteMitBadAlloc(ende, wo)) {
              ++badAlloc;
            }
            // Reads the same payload once more after the failure, to show that nothing left over
            // from the broken run changes the next one.
            lies();
            EXPECT_EQ(lauf->daten.eintraege, erwartet) << "after " << wo;
            EXPECT_THAT(lauf->fehler, IsEmpty()) << "after " << wo;
            EXPECT_EQ(lauf->steuerung.version, "201801") << "after " << wo;
          },
          neuerThread);
      EXPECT_EQ(lauf->daten.eintraege, erwartet) << fall;
      // Keeps the test from passing when hardly any failure reaches the caller: if laeufe is 101,
      // at least 51 runs must have ended in std::bad_alloc.
      EXPECT_GT(badAlloc, laeufe / 2) << fall;
    }
  }
}

// Covers characters of two, three and four bytes, in text and in an element name. The literals are
// split after \x9f because a hex escape takes in every hex digit that follows, and the e of the
// name is one. A four-byte character makes schlichteZeichen refuse the text, so istSchlicht is
// false here.
TEST(EXMLReader, TextAndNamesOutsideAsciiKeepTheirBytes) {
  Lauf lauf;
  lauf.lies(EXMLReader(true),
            "<R version=\"1\"><Stra\xc3\x9f"
            "e>M\xc3\xbcller \xe2\x82\xac 5 \xf0\x9f\x98\x80 "
            "Ende</Stra\xc3\x9f"
            "e><A>ascii</A></R>");
  EXPECT_THAT(lauf.daten.eintraege,
              ElementsAre(Eintrag{"/R/Stra\xc3\x9f"
                                  "e",
                                  {1, 1},
                                  "M\xc3\xbcller \xe2\x82\xac 5 \xf0\x9f\x98\x80 Ende"},
                          Eintrag{"/R/A", {1, 1}, "ascii"}));
}

// The trace names path and indices and says "Wert" without showing it, which the dump does as
// well: 100 appears in neither. The brackets after the first slash are empty because the stored
// Datensatz index is -2.
TEST(EXMLReader, DebugTraceAndResultDump) {
  Lauf lauf;
  lauf.logger.debugAn = true;
  lauf.lies(EXMLReader(true),
            "<Anmeldungssteuern art=\"UStVA\" version=\"201801\"><E>d</E>"
            "<S><U><Kz81>100</Kz81></U></S></Anmeldungssteuern>");
  EXPECT_THAT(
      lauf.logger.texte("debug"),
      ElementsAre(
          "Fuege Element '/Anmeldungssteuern/E' mit Indices [1,1] und Wert hinzu.",
          "Fuege Element '/Anmeldungssteuern/S/U/Kz81' mit Indices [1,1,1,1] und Wert hinzu.",
          "Ergebnis des eXML-Readers (UStVA_201801): <Testfall aktiv=\"ja\" nr=\"0\" "
          "beschreibung=\"Datenartversion laut eXML-Reader: UStVA-201801\" "
          "methodName=\"checkAll\"><Daten><Feld name=\"/[]/Anmeldungssteuern[1]/E[1]\"/>"
          "<Feld name=\"/[]/Anmeldungssteuern[1]/S[1]/U[1]/Kz81[1]\"/></Daten>"
          "<Ergebnis></Ergebnis></Testfall>"));

  // After the attachment insertion the last index is not shown.
  Lauf anhaenge;
  anhaenge.logger.debugAn = true;
  anhaenge.lies(EXMLReader(false),
                "<R version=\"1\"><Anhaenge version=\"2\"><D>x</D></Anhaenge></R>");
  EXPECT_EQ(anhaenge.logger.texte("debug").at(0),
            "Fuege Element '/Anhaenge/Anhaenge/D' mit Indices [1,1] und Wert hinzu.");
}

// A data set that cannot be walked.
class OhneIterator : public ListenDaten {
 public:
  IDatenIterator* createIterator() const override { return nullptr; }
};

// The dump is written piece by piece, so what was ready before the failure stays in the text, the
// exception's message follows, and the closing tags are missing. The read itself must return
// normally, since a failed debug output is no failure of the payload.
TEST(EXMLReader, DumpFailureIsLoggedNotThrown) {
  OhneIterator daten;
  Steuerung steuerung;
  AufzeichnenderLogger logger;
  logger.debugAn = true;
  std::vector<Einlesefehler> fehler;
  XMLReaderErgebnis ergebnis;
  ergebnis.Daten = &daten;
  ergebnis.SteuerungsInformation = &steuerung;
  EXMLReader(true).read("<A art=\"X\" version=\"1\"/>", ergebnis, &logger, fehler);
  EXPECT_EQ(logger.texte("debug").back(),
            "Ergebnis des eXML-Readers (X_1): <Testfall aktiv=\"ja\" nr=\"0\" "
            "beschreibung=\"Datenartversion laut eXML-Reader: X-1\" methodName=\"checkAll\">"
            "<Daten>Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: Daten ohne "
            "Iterator");
}

// Number of parts and of indices may differ. With three parts and {4, 5} the last index goes to
// the last part and the middle one stays empty; with two parts and {1} the first part gets it.
// Surplus indices follow as bare brackets, and a name without a leading slash is still given one.
TEST(EXMLReader, IdentifierTextOfTheDump) {
  struct Fall {
    std::string name;
    std::vector<int> indices;
    std::string text;
  };
  const Fall faelle[] = {
      {"/A/B/C", {1, 2, 3}, "/[]/A[1]/B[2]/C[3]"},
      {"/A/B/C", {4, 5}, "/[]/A[4]/B[]/C[5]"},
      {"/A", {7}, "/[]/A[7]"},
      {"/A/B", {1}, "/[]/A[1]/B[]"},
      {"/A", {1, 2, 3}, "/[]/A[1]/[2]/[3]"},
      {"Kz", {}, "/[]/Kz[]"},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(identifierText(EXMLIdentifierImpl(fall.name, fall.indices)), fall.text) << fall.name;
  }
}

// The caller owns the clone, as the unique_ptr shows, and ListenDaten relies on it carrying the
// same name and indices as the original.
TEST(EXMLIdentifierImpl, CloneCopiesNameAndIndices) {
  const EXMLIdentifierImpl original("/A/B", {1, 2});
  std::unique_ptr<IIdentifier> kopie(original.clone());
  EXPECT_EQ(kopie->getName(), "/A/B");
  EXPECT_EQ(kopie->getIndices(), (std::vector<int>{1, 2}));
  EXPECT_EQ(kopie->getDatensatzIndex(), -2);
}

}  // namespace
}  // namespace zelvarrules_52_0
