#include "comp/ivratvx2/print/property_publisher_attendant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/print2/data_field.h"
#include "host/print2/variables.h"
#include "host/stand_in_host.h"

namespace ivra::print2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;
using Item = DataItemSetIVrAData2;

// A data item whose properties the test writes as they are, type tag included.
class RohesItem : public AbstractDataItem {
 public:
  // The attendant reads an item through its property iterator, so this answer and the two below
  // the iterator are mere fillers for the abstract class.
  bool getProperty(const std::string&, std::string&) const override { return false; }
  DataItemPropertyIterator getPropertyIterator() const override {
    return DataItemPropertyIterator(&properties);
  }
  std::string getInformation() const override { return "roh"; }
  bool hasUntersachbereich() const override { return false; }

  std::vector<DataItemProperty> properties;
};

// A format state that answers every store request with "found" but hands out no store.
class LeererZustand : public FormatState {
 public:
  // True together with an emptied pointer gets past the first checks in startDataField, so that
  // its test of the pointer itself has to stop the call.
  bool getScopedVariables(int, BaseIntrusivePtr<FormatStateVariables>& out) const override {
    out.reset();
    return true;
  }
};

// A null mode leaves the variable unset, which is a different case from an empty text. The
// parameters must be set first because startIteration reads them; it ignores the state, so null
// will do.
void starte(PropertyPublisherAttendant& attendant, const char* modus) {
  SimplyTypedMap parameter;
  if (modus != nullptr) parameter.setStringVariable("exportModus", modus);
  attendant.setParameters(parameter);
  attendant.startIteration(nullptr);
}

// The values make derived properties recognisable: "12,50" has 5 characters, which is the expected
// length, and the indices 1 and 3 appear as levels 1 and 2. The expected mzi of 3 equals the last
// index.
BaseIntrusivePtr<DataItemDataField> kz83() {
  DataFieldInfo info;
  info.kennung = "/A/Kz83";
  info.wert = "12,50";
  info.kennzahl = "83";
  info.sachbereich = "4";
  info.feldformat = "GeldBetragMitCent";
  info.nachkommastellen = 2;
  info.referenzId = "R1";
  info.indices = {1, 3};
  return makeDataItemDataField(info);
}

TEST(PropertyPublisherAttendantTest, ExportModeFromTheComponentVariable) {
  struct Fall {
    const char* modus;
    int erwartet;
  };
  const Fall kFaelle[] = {
      {"MAPPING", PropertyPublisherAttendant::kMapping},
      {"mapping", PropertyPublisherAttendant::kMapping},
      {"MappinG", PropertyPublisherAttendant::kMapping},
      {"DURCHREICHEN", PropertyPublisherAttendant::kDurchreichen},
      {"MAPPING ", PropertyPublisherAttendant::kDurchreichen},
      {"", PropertyPublisherAttendant::kDurchreichen},
      {nullptr, PropertyPublisherAttendant::kDurchreichen},
  };
  PropertyPublisherAttendant attendant;
  // Before the first start the attendant must already be in pass-through mode.
  EXPECT_EQ(attendant.getExportModus(), PropertyPublisherAttendant::kDurchreichen);
  for (const Fall& f : kFaelle) {
    // Read afresh at every start: first switch to the other mode.
    starte(attendant, f.erwartet == PropertyPublisherAttendant::kMapping ? "x" : "MAPPING");
    starte(attendant, f.modus);
    EXPECT_EQ(attendant.getExportModus(), f.erwartet) << (f.modus ? f.modus : "(none)");
  }
}

TEST(PropertyPublisherAttendantTest, MappingPublishesUnderTheTableNames) {
  StandInHost host;
  // The attendant logs through the current host, so this redirects its messages to the local host
  // whose lines are compared at the end. The host is declared first and therefore outlives the
  // redirection.
  ScopedCurrentHost aktuell(host);
  PropertyPublisherAttendant attendant;
  starte(attendant, "MAPPING");
  FormatState state;
  // The context must be open before startDataField runs; without a local store the call logs an
  // error and publishes nothing.
  BaseIntrusivePtr<FormatStateVariables> lokal = state.openContext(false);
  const auto feld = kz83();
  attendant.startDataField(&state, nullptr, feld.get());

  const SimplyTypedMap& v = lokal->getOwnVariables();
  struct Text {
    const char* name;
    const char* wert;
  };
  // kz83 does not set the Sonderdruck, yet its variable is expected: an unset text property is
  // published empty, not left out.
  const Text kTexte[] = {
      {"feld.kennung", "/A/Kz83"}, {"feld.kennzahl", "83"},  {"feld.sachbereich", "4"},
      {"feld.wert", "12,50"},      {"feld.sonderdruck", ""},
  };
  for (const Text& t : kTexte) {
    std::string wert;
    SimplyTypedMap::Typ typ;
    EXPECT_TRUE(v.getStringVariable(t.name, wert)) << t.name;
    EXPECT_EQ(wert, t.wert) << t.name;
    EXPECT_TRUE(v.getTyp(t.name, typ) && typ == SimplyTypedMap::Typ::Text) << t.name;
  }
  struct Zahl {
    const char* name;
    SimplyTypedMap::Typ typ;
    int wert;
  };
  const Zahl kZahlen[] = {
      {"feld.index.1", SimplyTypedMap::Typ::Int, 1},
      {"feld.index.2", SimplyTypedMap::Typ::Int, 3},
      {"feld.mzi", SimplyTypedMap::Typ::Int, 3},
      {"feld.anzahlNachkommastellen", SimplyTypedMap::Typ::Int, 2},
      {"feld.wert.laenge", SimplyTypedMap::Typ::Unsigned, 5},
  };
  for (const Zahl& z : kZahlen) {
    SimplyTypedMap::Typ typ;
    int wert = -1;
    // Stops the test when the variable is missing, since the type would otherwise be compared
    // uninitialised.
    ASSERT_TRUE(v.getTyp(z.name, typ)) << z.name;
    EXPECT_EQ(typ, z.typ) << z.name;
    // Reading as int works for the unsigned length too, so this check alone would not notice a
    // wrong type; the comparison of the tag above does.
    EXPECT_TRUE(v.getIntVariable(z.name, wert)) << z.name;
    EXPECT_EQ(wert, z.wert) << z.name;
  }
  // Field format and reference id stay unpublished, silently; nothing else is published.
  for (const std::string& name : v.getNames()) EXPECT_EQ(name.rfind("feld.", 0), 0u) << name;
  EXPECT_FALSE(v.hasVariable(Item::getPropertyFeldformat()));
  EXPECT_FALSE(v.hasVariable(Item::getPropertyReferenzId()));
  EXPECT_TRUE(host.logger().lines().empty());
}

TEST(PropertyPublisherAttendantTest, PassThroughPublishesEveryPropertyUnderItsName) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  PropertyPublisherAttendant attendant;
  starte(attendant, "DURCHREICHEN");
  FormatState state;
  BaseIntrusivePtr<FormatStateVariables> lokal = state.openContext(false);
  const auto feld = kz83();
  attendant.startDataField(&state, nullptr, feld.get());
  // The list of properties is taken from the concrete item class, so the expected names follow the
  // item instead of being repeated here.
  const auto* item = dynamic_cast<const Item*>(feld->getDataItem().get());
  ASSERT_NE(item, nullptr);
  std::vector<std::string> namen;
  for (const DataItemProperty& p : item->getProperties()) namen.push_back(p.name);
  std::vector<std::string> veroeffentlicht = lokal->getOwnVariables().getNames();
  // Just the expected names are sorted. The comparison therefore also relies on getNames
  // delivering sorted names.
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(veroeffentlicht, namen);
  std::string wert;
  // The reference id is one of the two properties the mapping holds back, so finding it with its
  // value shows that pass-through does not consult the table.
  EXPECT_TRUE(lokal->getStringVariable(Item::getPropertyReferenzId(), wert));
  EXPECT_EQ(wert, "R1");
  EXPECT_TRUE(host.logger().lines().empty());
}

TEST(PropertyPublisherAttendantTest, UnplacedPropertiesAndUnknownTypesAreSkipped) {
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  PropertyPublisherAttendant attendant;
  starte(attendant, "MAPPING");
  FormatState state;
  BaseIntrusivePtr<FormatStateVariables> lokal = state.openContext(false);
  // The three properties take three ways through the loop: "Extra" has no table entry, the second
  // has a known name but an unknown type tag, and the third is published.
  BaseIntrusivePtr<RohesItem> item(new RohesItem);
  DataItemProperty extra;
  extra.name = "Extra";
  extra.stringValue = "x";
  // The mapped name is needed to get past publishProperty; otherwise the tag 7 would never reach
  // the switch.
  DataItemProperty seltsam;
  seltsam.name = Item::getPropertyKennzahl();
  seltsam.typ = 7;
  DataItemProperty wert;
  wert.name = Item::getPropertyWert();
  wert.stringValue = "w";
  // The two skipped properties come before the good one, so "feld.wert" in the store proves that
  // the loop went on after each of them. The expected log lines follow this order as well.
  item->properties = {extra, seltsam, wert};
  DataItemDataField feld(DataFieldInfo{}, BaseIntrusivePtr<AbstractDataItem>(item.get()));
  // The field lives on the stack. The additional reference keeps the count above zero when an
  // intrusive pointer takes and drops its own, which would otherwise delete the object.
  feld.addRef();
  attendant.startDataField(&state, nullptr, &feld);
  EXPECT_EQ(lokal->getOwnVariables().getNames(), std::vector<std::string>{"feld.wert"});
  EXPECT_EQ(host.logger().lines(),
            (std::vector<LogLine>{
                {4,
                 "Fehlende Information, worunter die Property [Extra] veroeffentlicht werden "
                 "soll - wird ignoriert"},
                {3, "Unerwartete Typinformation, Property nicht exportiert: " +
                        Item::getPropertyKennzahl()}}));
}

TEST(PropertyPublisherAttendantTest, FieldsWithoutDataItemOrWithoutStorePublishNothing) {
  const std::string ohneItem =
      "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem "
      "neuen Data API benutzt werden!";
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  PropertyPublisherAttendant attendant;
  FormatState state;
  BaseIntrusivePtr<FormatStateVariables> lokal = state.openContext(false);
  // Two ways to lack an item: this field is of the plain base class and fails the cast, the next
  // one has the right class but holds a null item. Both must give the same message.
  DataField einfach(DataFieldInfo{});
  einfach.addRef();
  DataItemDataField leer(DataFieldInfo{}, BaseIntrusivePtr<AbstractDataItem>());
  leer.addRef();
  attendant.startDataField(&state, nullptr, &einfach);
  attendant.startDataField(&state, nullptr, &leer);
  EXPECT_TRUE(lokal->getOwnVariables().getNames().empty());
  EXPECT_EQ(host.logger().lines(), (std::vector<LogLine>{{4, ohneItem}, {4, ohneItem}}));

  FormatState ohneKontext;
  LeererZustand leererZustand;
  const auto feld = kz83();
  // The cast gives both entries the same pointer type, without which the element type of the
  // braced list could not be deduced.
  for (FormatState* ohneSpeicher : {&ohneKontext, static_cast<FormatState*>(&leererZustand)}) {
    // Clearing per round makes the comparison below demand exactly one message from each state.
    host.logger().clear();
    attendant.startDataField(ohneSpeicher, nullptr, feld.get());
    // A missing local store must not make the attendant fall back to the global one.
    EXPECT_TRUE(ohneSpeicher->globalVariables()->getOwnVariables().getNames().empty());
    EXPECT_EQ(host.logger().lines(),
              (std::vector<LogLine>{
                  {4, "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch"}}));
  }
}

}  // namespace
}  // namespace ivra::print2
