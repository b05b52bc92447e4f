/*
 * Drives the iterator attendant the way a print run does and checks what lands in the variable
 * stores and in the log. A test opens a block context, calls startBlock, then opens one inner
 * context for each field line and reads that line's store afterwards. The log is captured by a
 * host made current for the scope of the test, so the host has to be set up before the attendant
 * is called. Other tests call the formatting and key-text methods directly. The last test runs a
 * second attendant ahead of this one over real print data and compares whole lines.
 */
#include "comp/ivratvx2/print/basic_iterator_attendant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/print/print_daten.h"
#include "comp/ivratvx2/print/property_publisher_attendant.h"
#include "host/stand_in_host.h"

namespace ivra::print2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;

// Compared character for character with the logged text, so a change of wording in the attendant
// has to be repeated here.
const char kKeinLokalerBereich[] =
    "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch";
const char kUnbekannt[] = "Schl\xC3\xBCssel unbekannt";

// Supplies a template whose name the attendant copies into "vordruck.name" when a form starts;
// FormsAndSubAreas expects exactly this file name back.
class Instanz : public FormatTemplateInstanceAbstract {
 public:
  const FormatTemplate& getTemplate() const override { return vorlage_; }

 private:
  FormatTemplate vorlage_{"2018_ustva.xml"};
};

// A format state that answers every store request with "found" but hands out no store.
class LeererZustand : public FormatState {
 public:
  // Success together with an empty pointer is the awkward case: a caller that trusts the return
  // value alone would dereference null. MissingStoresAreLoggedAndSkipped expects the same log
  // lines here as for a state without any open context.
  bool getScopedVariables(int, BaseIntrusivePtr<FormatStateVariables>& out) const override {
    out.reset();
    return true;
  }
  BaseIntrusivePtr<FormatStateVariables> getScopeVariableStore(int) const override {
    return BaseIntrusivePtr<FormatStateVariables>();
  }
};

// A format state whose second accessor finds no block store.
class OhneBlockspeicher : public FormatState {
 public:
  // Just this accessor is overridden; getScopedVariables keeps the behaviour of the base class.
  // The two ways to a store therefore disagree, and a field can still be filled although the
  // block's store is not found.
  BaseIntrusivePtr<FormatStateVariables> getScopeVariableStore(int) const override {
    return BaseIntrusivePtr<FormatStateVariables>();
  }
};

// Builds a field with the plain "String" format, so the printed value equals the raw one and a
// test can concentrate on the surrounding variables. Tests that need another format, decimals or a
// reference id fill a DataFieldInfo themselves.
BaseIntrusivePtr<DataField> datenfeld(const std::string& kennung, const std::string& wert,
                                      const std::string& kennzahl = "",
                                      const std::string& sachbereich = "") {
  DataFieldInfo info;
  info.kennung = kennung;
  info.wert = wert;
  info.kennzahl = kennzahl;
  info.sachbereich = sachbereich;
  info.feldformat = "String";
  return BaseIntrusivePtr<DataField>(new DataField(info));
}

// A print run with a data-set service over the print data of an empty block.
struct Lauf {
  // The service is registered under the name the attendant looks it up by. This runs after the
  // member initialisers below, so the service already exists when it is handed to the state.
  explicit Lauf(FormatState& s) : state(s) {
    state.registerService(DataSetServiceIVrADataImpl::getDataSetServiceName(),
                          BaseIntrusivePtr<BaseObject>(service.get()));
  }

  // One field line of the current block: its store after the attendant has filled it.
  BaseIntrusivePtr<FormatStateVariables> zeile(DataField& feld) {
    // The inner context stands for one printed line within the block's context. The returned
    // pointer shares ownership of the store, which is why callers can still read the line's
    // variables after closeContext.
    BaseIntrusivePtr<FormatStateVariables> kontext = state.openContext(false);
    attendant.startDataField(&state, &instanz, &feld);
    state.closeContext();
    return kontext;
  }

  // The state is only referenced and has to be declared before the run in each test. The order of
  // the next three members matters as well: printDaten takes the address of block, and service
  // takes the address of printDaten.
  FormatState& state;
  tvx2::TVXDaten block{"/Basis"};
  tvx2::PrintDaten printDaten{&block, 0, 1, nullptr, nullptr, "x.pdf", nullptr};
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service{new DataSetServiceIVrADataImpl(&printDaten)};
  Instanz instanz;
  BasicIteratorAttendant attendant;
};

// Looks solely at the variables set in this very store. A plain getStringVariable on the store
// also finds values of the enclosing contexts, so it could not tell whether the attendant wrote
// the variable for this line or an earlier step left it in the block.
bool eigene(const FormatStateVariables& store, const std::string& name, std::string& wert) {
  return store.getOwnVariables().getStringVariable(name, wert);
}

// Runs two blocks per case to show that startBlock arms the spacing anew each time. In each block
// the first field has no Kennzahl and still uses the spacing up, so the second one gets none.
TEST(BasicIteratorAttendantTest, OnlyTheFirstFieldOfABlockGetsTheSpacing) {
  struct Fall {
    const char* zeigt;
    const char* abstand;
    const char* erwartet;
    bool meldung;
  };
  // A null spacing leaves the template's variable undefined; the attendant then falls back to "5"
  // and logs that it did.
  const Fall kFaelle[] = {
      {"the template's spacing", "2", "2", false},
      {"the default without the template's variable", nullptr, "5", true},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    FormatState state;
    Lauf lauf(state);
    if (f.abstand != nullptr) {
      state.globalVariables()->setStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock",
                                                 f.abstand);
    }
    for (int block = 0; block < 2; ++block) {
      state.openContext(true);
      lauf.attendant.startBlock(&state);
      const auto ohneKennzahl = datenfeld("/A/Name", "Muster");
      const auto zweites = datenfeld("/A/Kz81", "1", "81");
      std::string platz;
      EXPECT_TRUE(eigene(*lauf.zeile(*ohneKennzahl), "haru.platzDavor", platz)) << f.zeigt;
      EXPECT_EQ(platz, f.erwartet) << f.zeigt;
      EXPECT_FALSE(eigene(*lauf.zeile(*zweites), "haru.platzDavor", platz)) << f.zeigt;
      state.closeContext();
    }
    const std::string meldung =
        "Abstandswert nicht als Variable 'layout.pdf.zeilenabstand.erstesFeldImBlock' in der "
        "Seitenbeschreibung definiert - ignoriere und benutze Default: 5";
    // Each comparison adds 0 or 1. The fallback is reported once per block, at the one field that
    // needs the spacing, so two blocks give 2 messages, and 0 when the variable is defined.
    int meldungen = 0;
    for (const LogLine& zeile : host.logger().lines()) meldungen += zeile == LogLine{1, meldung};
    EXPECT_EQ(meldungen, f.meldung ? 2 : 0) << f.zeigt;
  }
}

// The same field is printed three times, which shows that the spacing depends on the position in
// the block and not on the field: present, absent, then present again once startMziBereich has
// armed it a second time.
TEST(BasicIteratorAttendantTest, ARepetitionAreaStartsANewFirstField) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  FormatState state;
  Lauf lauf(state);
  state.openContext(true);
  lauf.attendant.startBlock(&state);
  const auto feld = datenfeld("/A/Kz81", "1", "81");
  std::string platz;
  EXPECT_TRUE(eigene(*lauf.zeile(*feld), "haru.platzDavor", platz));
  EXPECT_FALSE(eigene(*lauf.zeile(*feld), "haru.platzDavor", platz));
  lauf.attendant.startMziBereich(&state, &lauf.instanz, 3);
  std::string mzi;
  EXPECT_TRUE(
      state.getScopeVariableStore(kScopeLocal)->getStringVariable("mzibereich.aktuellerMZI", mzi));
  EXPECT_EQ(mzi, "3");
  EXPECT_TRUE(eigene(*lauf.zeile(*feld), "haru.platzDavor", platz));
}

// Prints one field with Kennzahl and Sachbereich and one with neither in the same block, then
// compares the stores and the complete log.
TEST(BasicIteratorAttendantTest, FieldLineVariables) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  FormatState state;
  Lauf lauf(state);
  BaseIntrusivePtr<FormatStateVariables> block = state.openContext(true);
  // What an earlier field left; a field without Kennzahl must not touch it.
  block->setStringVariable(getPrintOutput_VAR_FIELD_KZ(), "alt");
  block->setStringVariable(getPrintOutput_VAR_FIELD_KZVALUE(), "alt");
  // Supplies the year for the month field further down: the raw value "05" with date format "MM"
  // is printed as "05.2018".
  block->setStringVariable("export.meta.veranlagungszeitraum", "2018");
  lauf.attendant.startBlock(&state);

  DataFieldInfo betrag;
  betrag.kennung = "/A/Kz83";
  betrag.wert = "123456";
  betrag.kennzahl = "83";
  betrag.sachbereich = "4";
  betrag.feldformat = "GeldBetragMitCent";
  betrag.nachkommastellen = 2;
  DataField kz83(betrag);
  // The field lives on the stack, while the attendant wraps it in intrusive pointers. The extra
  // reference keeps the count from reaching zero when those are released, which would otherwise
  // delete a stack object.
  kz83.addRef();
  const auto v = lauf.zeile(kz83);
  struct Erwartet {
    std::string name;
    std::string wert;
  };
  // With two decimal places the raw "123456" is read as 1234.56 and printed as "1.234,56". The
  // Kennzahl value text takes the same form, and the marking is written even though the field has
  // no reference id.
  const Erwartet kWerte[] = {
      {getPrintOutput_VAR_FIELD_VALUE(), "1.234,56"},
      {getPrintOutput_VAR_FIELD_KZ(), "83"},
      {getPrintOutput_VAR_FIELD_KZVALUE(), "1.234,56"},
      {getPrintOutput_VAR_FIELD_SBKEY(), "99"},
      {getPrintOutput_VAR_FIELD_SB(), "4"},
      {getPrintOutput_VAR_FIELD_RABEMARKIERUNG(), ""},
  };
  for (const Erwartet& e : kWerte) {
    std::string wert;
    EXPECT_TRUE(eigene(*v, e.name, wert)) << e.name;
    EXPECT_EQ(wert, e.wert) << e.name;
  }

  DataFieldInfo monat;
  monat.kennung = "/A/Monat";
  monat.wert = "05";
  monat.feldformat = "Datum";
  monat.datumsformat = "MM";
  DataField ohneKennzahl(monat);
  ohneKennzahl.addRef();
  const auto w = lauf.zeile(ohneKennzahl);
  std::string wert;
  // Reads through to the block on purpose. The value comes from the line's own store, but the
  // Kennzahl found is the block's "alt", which proves that the attendant neither set nor cleared
  // it for this field.
  EXPECT_TRUE(w->getStringVariable(getPrintOutput_VAR_FIELD_VALUE(), wert));
  EXPECT_EQ(wert, "05.2018");
  EXPECT_TRUE(w->getStringVariable(getPrintOutput_VAR_FIELD_KZ(), wert));
  EXPECT_EQ(wert, "alt");
  // Without Kennzahl and Sachbereich those variables are left out of the line's store altogether,
  // whereas the Sachbereich key "99" is written regardless.
  EXPECT_FALSE(eigene(*w, getPrintOutput_VAR_FIELD_KZVALUE(), wert));
  EXPECT_FALSE(eigene(*w, getPrintOutput_VAR_FIELD_SB(), wert));
  EXPECT_TRUE(eigene(*w, getPrintOutput_VAR_FIELD_SBKEY(), wert));
  EXPECT_EQ(wert, "99");

  const std::vector<LogLine> zeilen = host.logger().lines();
  // The order is part of the check: for each field first the context line, then the Sachbereich,
  // then the Kennzahl. An absent one is reported at the same level 1 as a present one, so it
  // counts as normal and not as an error.
  const std::vector<LogLine> erwartet = {
      {1, "Befuellung des Contexts mit Context-ID=" + std::to_string(v->getContextId()) +
              "mit Werten aus Feld mit Kennung = /A/Kz83"},
      {1, "\t" + getPrintOutput_VAR_FIELD_SB() + "\t:\t4"},
      {1, "\t" + getPrintOutput_VAR_FIELD_KZ() + "\t:\t83"},
      {1, "Befuellung des Contexts mit Context-ID=" + std::to_string(w->getContextId()) +
              "mit Werten aus Feld mit Kennung = /A/Monat"},
      {1, "Kein Sachbereich fuer Feld mit ID=/A/Monat gesetzt"},
      {1, "Keine Kennzahl fuer Feld mit ID=/A/Monat gesetzt"},
  };
  std::vector<LogLine> ohneAbstand;
  for (const LogLine& z : zeilen) {
    // rfind with position 0 tests for a prefix. No spacing variable is defined in this test, so
    // the first field also logs the fallback message, which is dropped here because another test
    // covers it.
    if (z.second.rfind("Abstandswert", 0) != 0) ohneAbstand.push_back(z);
  }
  EXPECT_EQ(ohneAbstand, erwartet);
}

TEST(BasicIteratorAttendantTest, ReferenceDataMarking) {
  struct Fall {
    const char* zeigt;
    bool markiert;
    const char* text;
    const char* erwartet;
    bool meldung;
  };
  // The marking text alone has no effect on an unmarked field. A marked field without a defined
  // text still gets its variable, and the gap is logged at level 4.
  const Fall kFaelle[] = {
      {"unmarked", false, "*", "", false},
      {"marked with a marking text", true, "*", "*", false},
      {"marked without a marking text", true, nullptr, "", true},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    FormatState state;
    Lauf lauf(state);
    state.openContext(true);
    if (f.text != nullptr) state.globalVariables()->setStringVariable("k_rabe_markierung", f.text);
    DataFieldInfo info;
    info.kennung = "/A/Kz81";
    info.wert = "1";
    info.feldformat = "String";
    // A reference id is what makes the field count as marked; its content is not printed, the text
    // of "k_rabe_markierung" is.
    info.referenzId = f.markiert ? "R1" : "";
    DataField feld(info);
    feld.addRef();
    // Starts with a text that none of the cases expects, so a lookup that leaves it untouched
    // cannot pass.
    std::string markierung = "?";
    EXPECT_TRUE(eigene(*lauf.zeile(feld), getPrintOutput_VAR_FIELD_RABEMARKIERUNG(), markierung))
        << f.zeigt;
    EXPECT_EQ(markierung, f.erwartet) << f.zeigt;
    const LogLine meldung{4, "Keine Definition fuer \"k_rabe_markierung\" gefunden"};
    int n = 0;
    for (const LogLine& z : host.logger().lines()) n += z == meldung;
    EXPECT_EQ(n, f.meldung ? 1 : 0) << f.zeigt;
  }
}

// Calls each start method on states that yield no local store. startBlock and startDataField give
// up after a single line, and the three number methods log the scope they could not reach, one
// line each.
TEST(BasicIteratorAttendantTest, MissingStoresAreLoggedAndSkipped) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  BasicIteratorAttendant attendant;
  Instanz instanz;
  const auto feld = datenfeld("/A/Kz81", "1", "81");
  const std::vector<LogLine> kLokal = {{4, kKeinLokalerBereich}};
  const std::vector<LogLine> kBereich = {
      {4,
       "Kann auf den Variablenspeicher mit Gueltigkeitsbereich 2 nicht zugreifen - wird "
       "ignoriert!"}};
  // No open print context, and a state that says "found" but hands out nothing.
  FormatState ohneKontext;
  LeererZustand leer;
  // The casts give both pointers the same type, which the braced list needs for its element type
  // to be deduced. Clearing the log before each step ties the expected lines to that call.
  for (FormatState* state :
       {static_cast<FormatState*>(&ohneKontext), static_cast<FormatState*>(&leer)}) {
    host.logger().clear();
    attendant.startBlock(state);
    EXPECT_EQ(host.logger().lines(), kLokal);
    host.logger().clear();
    attendant.startDataField(state, &instanz, feld.get());
    EXPECT_EQ(host.logger().lines(), kLokal);
    host.logger().clear();
    attendant.startVordruck(state, &instanz, 1);
    attendant.startUntersachbereich(state, &instanz, 1);
    attendant.startMziBereich(state, &instanz, 1);
    EXPECT_EQ(host.logger().lines(), (std::vector<LogLine>{kBereich[0], kBereich[0], kBereich[0]}));
  }
  // Guards against a fallback to the global store: a value written there would be visible to later
  // blocks and forms.
  EXPECT_TRUE(ohneKontext.globalVariables()->getOwnVariables().getNames().empty());
}

// Failing to reach the block's store must not stop the field from being printed. The state hands
// out the line's store through one accessor and nothing through the other, and the value has to
// arrive all the same.
TEST(BasicIteratorAttendantTest, WithoutABlockStoreTheFlagStaysButTheFieldIsFilled) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  OhneBlockspeicher state;
  Lauf lauf(state);
  state.openContext(true);
  lauf.attendant.startBlock(&state);
  const auto feld = datenfeld("/A/Kz81", "1", "81");
  std::string wert;
  EXPECT_TRUE(eigene(*lauf.zeile(*feld), getPrintOutput_VAR_FIELD_VALUE(), wert));
  EXPECT_EQ(wert, "1");
}

// The numbers arrive as int and are stored as decimal text. No inner context is opened, so they
// land in the block's own store, where the lines printed later can read them.
TEST(BasicIteratorAttendantTest, FormsAndSubAreas) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  FormatState state;
  Lauf lauf(state);
  BaseIntrusivePtr<FormatStateVariables> v = state.openContext(true);
  lauf.attendant.startVordruck(&state, &lauf.instanz, 7);
  lauf.attendant.startUntersachbereich(&state, &lauf.instanz, 12);
  const std::pair<const char*, const char*> kWerte[] = {
      {"vordrucknr", "7"},
      {"vordruck.name", "2018_ustva.xml"},
      {"untersachbereich.aktuellerUSB", "12"},
  };
  for (const auto& e : kWerte) {
    std::string wert;
    EXPECT_TRUE(eigene(*v, e.first, wert)) << e.first;
    EXPECT_EQ(wert, e.second) << e.first;
  }
}

// No service is registered and no Lauf is used, so the lookup fails. The value is still formatted,
// and two lines are logged: one from the search for the service and one from the formatting that
// goes on without it. The Kennzahl text is filled although the field has no Kennzahl; leaving it
// out is up to startDataField, as FieldLineVariables shows.
TEST(BasicIteratorAttendantTest, WithoutDataSetServiceFieldsAreFormattedWithoutPrintData) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  FormatState state;
  state.openContext(true);
  BasicIteratorAttendant attendant;
  const auto feld = datenfeld("/A/Kz81", "1.5");
  std::string wert;
  std::string kennzahl;
  attendant.formatFieldValue(&state, feld, wert, kennzahl);
  EXPECT_EQ(wert, "1.5");
  EXPECT_EQ(kennzahl, "1.5");
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{
                {4, "Kann Service " + DataSetServiceIVrADataImpl::getDataSetServiceName() +
                        " zum Zugriff auf IVrAData nicht auffinden - wird ignoriert"},
                {4, "DataSetService nicht gefunden - wird ignoriert"}}));
}

// Needs no state and no host, as the text depends on the key alone. Two digits do not make a key
// valid: "07" and "10" are unknown just like "2a".
TEST(BasicIteratorAttendantTest, LegalForms) {
  struct Fall {
    const char* wert;
    const char* text;
  };
  const Fall kFaelle[] = {
      {"21", "Offene Handelsgesellschaft"},
      {"99", "Sonstige ausl\xC3\xA4ndische Rechtsform"},
      {"35", "Gesellschaft mit beschr\xC3\xA4nkter Haftung"},
      {"07", kUnbekannt},
      {"10", kUnbekannt},
      {"2a", kUnbekannt},
      {"", kUnbekannt},
  };
  BasicIteratorAttendant attendant;
  for (const Fall& f : kFaelle) {
    std::string text;
    attendant.getRechtsformText(text, datenfeld("/A/Rechtsform", f.wert));
    EXPECT_EQ(text, f.text) << f.wert;
  }
}

// The year picks both the wording and the set of valid keys. The rows sit on either side of a
// change: key "20" is unknown in 1999 and known in 2000, "24" starts in 2006, "25" in 2012, and
// from 2012 on the texts begin with a capital letter.
TEST(BasicIteratorAttendantTest, ReligionKeysByYear) {
  struct Fall {
    const char* kennung;
    const char* wert;
    int jahr;
    const char* text;
  };
  // Some literals are split because a hex escape swallows the hex digits that follow: the "c"
  // after \xBC would become part of the escape. Keys must match exactly, so "1" and " 01" are
  // unknown. For key "10" the companion's id is the field's last path step plus 20: 0100402 leads
  // to 0100422, and 0101021 to 0101041. Fields for which no companion text is found get the
  // general wording of the year.
  const Fall kFaelle[] = {
      {"/A/0100401", "01", 2011, "evangelisch-lutherisch"},
      {"/A/0100401", "01", 2012, "Evangelisch-lutherisch"},
      {"/A/0100401", "06", 2012, kUnbekannt},
      {"/A/0100401", "20", 1999, kUnbekannt},
      {"/A/0100401", "20", 2000,
       "evangelisch-reformierte Kirche B\xC3\xBC"
       "ckeburg"},
      {"/A/0100401", "20", 2012,
       "Evangelisch-reformierte Kirche B\xC3\xBC"
       "ckeburg"},
      {"/A/0100401", "24", 2005, kUnbekannt},
      {"/A/0100401", "24", 2006,
       "j\xC3\xBC"
       "dische Gemeinde Hamburg"},
      {"/A/0100401", "25", 2011, kUnbekannt},
      {"/A/0100401", "25", 2012, "Israelitische Religionsgemeinschaft Baden"},
      {"/A/0100401", "1", 2012, kUnbekannt},
      {"/A/0100401", " 01", 2012, kUnbekannt},
      {"/A/0100401", "30", 2012, kUnbekannt},
      {"/A/0100402", "10", 2012, "Freitext 0100422"},
      {"/A/0100410", "10", 2011, "Freitext 0100430"},
      {"0101021", "10", 2012, "Freitext 0101041"},
      {"/A/0100401", "10", 2011, "sonstige"},
      {"/A/0100401", "10", 2012, "Sonstige"},
      {"/A/0100422", "10", 2012, "Sonstige"},
  };
  for (const Fall& f : kFaelle) {
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    FormatState state;
    Lauf lauf(state);
    // The companions are stored under their bare ids, while most of the asking fields carry a
    // path, so the rows also show that the path in front is not needed for the match.
    for (const char* id : {"0100422", "0100430", "0101041"}) {
      lauf.service->addDataField(datenfeld(id, std::string("Freitext ") + id));
    }
    std::string text;
    lauf.attendant.getReligionText(text, &state, datenfeld(f.kennung, f.wert), f.jahr);
    EXPECT_EQ(text, f.text) << f.kennung << " " << f.wert << " " << f.jahr;
  }
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  FormatState ohneService;
  BasicIteratorAttendant attendant;
  std::string text = "?";
  // Key "01" needs no companion field, yet without the service its text is emptied too. The "?"
  // shows that the old content is overwritten.
  attendant.getReligionText(text, &ohneService, datenfeld("/A/0100401", "01"), 2012);
  EXPECT_EQ(text, "");
}

// Both attendants over a small UStVA block, in the order the template names them, with the
// global variables the template declares: what each field line gets to print.
TEST(AttendantsTest, ASmallUStVABlock) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  const std::string uva = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung";
  tvx2::TVXDaten block("/Basis");
  const std::pair<const char*, const char*> kDaten[] = {
      {"/Jahr", "2018"}, {"/Zeitraum", "41"}, {"/Steuernummer", "9198011310010"},
      {"/Kz10", "1"},    {"/Kz81", "1000"},   {"/Kz83", "-1234.56"},
  };
  // Added in a different order from the expected lines below: the cursor walks the block in the
  // order of the paths, so "/Steuernummer" comes after the Kz fields although it is added before
  // them.
  for (const auto& d : kDaten)
    block.addWert(tvx2::TVXIdentifier(uva + d.first, {1, 1, 1, 1}), d.second);
  tvx2::PrintDaten printDaten(&block, 0, 1, &ustva::getERValidator(), nullptr, "x.pdf", nullptr);

  FormatState state;
  state.registerService(DataSetServiceIVrADataImpl::getDataSetServiceName(),
                        BaseIntrusivePtr<BaseObject>(new DataSetServiceIVrADataImpl(&printDaten)));
  FormatStateVariables& global = *state.globalVariables();
  global.setStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock", "2");
  global.setStringVariable("export.meta.veranlagungszeitraum", "2018");
  for (const char* name : {"k_true_drucktext", "k_true_kennzahltext"}) {
    global.setStringVariable(name, "${wert} (= Ja)");
  }
  for (const char* name : {"k_false_drucktext", "k_false_kennzahltext"}) {
    global.setStringVariable(name, "${wert} (= Nein)");
  }
  // The parameters have to be set before startIteration, as the engine does with those declared in
  // the template. At each later step the publisher is called first and the main attendant second.
  PropertyPublisherAttendant publisher;
  SimplyTypedMap parameter;
  parameter.setStringVariable("exportModus", "MAPPING");
  publisher.setParameters(parameter);
  BasicIteratorAttendant haupt;
  Instanz instanz;
  publisher.startIteration(&state);
  haupt.startIteration(&state);
  state.openContext(true);
  publisher.startBlock(&state);
  haupt.startBlock(&state);

  std::vector<std::string> zeilen;
  std::unique_ptr<plugin2::iface::IPrintDatenIterator> cursor(printDaten.createIterator());
  for (; cursor->hasNext(); cursor->next()) {
    const auto feld = makeDataFieldFromPrintDaten(printDaten, *cursor);
    // Both attendants write into the same line store: "feld.kennung" is not among the main
    // attendant's variables, while the spacing and the Kennzahl texts are.
    BaseIntrusivePtr<FormatStateVariables> v = state.openContext(false);
    publisher.startDataField(&state, &instanz, feld.get());
    haupt.startDataField(&state, &instanz, feld.get());
    std::string zeile;
    for (const std::string& name : {std::string("feld.kennung"), std::string("haru.platzDavor"),
                                    getPrintOutput_VAR_FIELD_KZ(), getPrintOutput_VAR_FIELD_VALUE(),
                                    getPrintOutput_VAR_FIELD_KZVALUE()}) {
      // The result of the lookup is ignored on purpose: a variable the line does not own leaves
      // the dash in place, which makes absent and empty values distinguishable in the expected
      // lines.
      std::string wert = "-";
      eigene(*v, name, wert);
      zeile += (zeile.empty() ? "" : " | ") + wert;
    }
    // Cuts the common path off the first column. If "feld.kennung" were not set, the line would be
    // shorter than the path and substr would throw, so the test fails loudly.
    zeilen.push_back(zeile.substr(uva.size()));
    state.closeContext();
  }
  EXPECT_EQ(zeilen, (std::vector<std::string>{
                        "/Jahr | 2 | - | 2018 | -",
                        "/Kz10 | - | 10 | 1 (= Ja) | 1 (= Ja)",
                        "/Kz81 | - | 81 | 1.000 | 1.000",
                        "/Kz83 | - | 83 | -1.234,56 | -1.234,56",
                        "/Steuernummer | - | - | 9198011310010 | -",
                        "/Zeitraum | - | - | 41 | -",
                    }));
}

}  // namespace
}  // namespace ivra::print2
