/*
 * Tests the helpers of the fixation base class against a format state and a data-set service, then
 * the properties a data field publishes and the room reserved for them. In the first test a
 * StandInHost collects the log lines so that they can be counted per case.
 */
#include "host/print2/components.h"

#include <gtest/gtest.h>

#include "host/stand_in_host.h"

namespace ivra::print2 {
namespace {

// The empty overrides fill the pure functions, so that the inherited helpers can be called on an
// object.
class Fixierung : public FormatFixationExternalClass {
 public:
  void execute(FormatState*, std::vector<std::string>, SimplyTypedMap*,
               SimplyTypedMap*) override {}
  void afterExecute(FormatState*) override {}
};

DataFieldInfo feld(const std::string& kennung, const std::string& wert) {
  DataFieldInfo info;
  info.kennung = kennung;
  info.wert = wert;
  return info;
}

TEST(FormatFixationExternalClass, ExportDataField) {
  plugin2::host::StandInHost host;
  // Makes this host the current one, where exportDataField looks for its logger. Declared after
  // the host, it is destroyed before it.
  plugin2::host::ScopedCurrentHost aktuell(host);
  FormatState state;
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service(new DataSetServiceIVrADataImpl(nullptr));
  service->addDataField(makeDataItemDataField(feld("/A/Tel", "0123")));
  service->addDataField(makeDataItemDataField(feld("/A/Leer", "")));
  state.registerService(DataSetServiceIVrADataImpl::getDataSetServiceName(), service);

  struct Fall {
    const char* pfad;
    bool optional;
    bool antwort;
    bool gesetzt;
    const char* wert;
    std::size_t logZeilen;
  };
  // The last two rows differ in the optional flag alone: the missing field sets nothing in either,
  // but the required one answers false and logs one line.
  const Fall faelle[] = {
      {"/A/Tel", false, true, true, "Telefon: 0123", 0},
      {"/A/Leer", false, true, true, "", 0},
      {"/A/Fehlt", true, true, false, "", 0},
      {"/A/Fehlt", false, false, false, "", 1},
  };
  Fixierung fixierung;
  for (const Fall& fall : faelle) {
    host.logger().clear();
    SimplyTypedMap ziel;
    EXPECT_EQ(fixierung.exportDataField(&state, fall.pfad, &ziel, "v", fall.optional, "Telefon: "),
              fall.antwort)
        << fall.pfad;
    // Starts empty, so the "" expected for a missing field shows that a failed lookup leaves the
    // output untouched.
    std::string wert;
    EXPECT_EQ(ziel.getStringVariable("v", wert), fall.gesetzt) << fall.pfad;
    EXPECT_EQ(wert, fall.wert) << fall.pfad;
    EXPECT_EQ(host.logger().lines().size(), fall.logZeilen) << fall.pfad;
  }
}

TEST(FormatFixationExternalClass, FindsServiceOnlyOfItsClass) {
  FormatState state;
  Fixierung fixierung;
  BaseIntrusivePtr<DataSetServiceIVrADataImpl> service;
  EXPECT_FALSE(fixierung.getDataSetService(&state, service));
  EXPECT_FALSE(fixierung.getDataSetService(nullptr, service));
  // The name matches but the class does not, so the dynamic cast has to turn the object down.
  state.registerService(DataSetServiceIVrADataImpl::getDataSetServiceName(),
                        BaseIntrusivePtr<BaseObject>(new Fixierung()));
  EXPECT_FALSE(fixierung.getDataSetService(&state, service)) << "a service of another class";
}

TEST(MakeDataItemDataField, PublishesTheFieldsProperties) {
  // The value ends in ä, two bytes in UTF-8: it is 6 bytes long, but Wertlaenge counts 5
  // characters.
  DataFieldInfo info = feld("/A/B/Kz83", "12,5\xC3\xA4");
  info.kennzahl = "83";
  info.sachbereich = "11";
  info.feldformat = "GeldBetragMitCent";
  info.nachkommastellen = 2;
  info.indices = {1, 3};
  BaseIntrusivePtr<DataItemDataField> f = makeDataItemDataField(info);
  BaseIntrusivePtr<AbstractDataItem> item = f->getDataItem();
  ASSERT_TRUE(item);
  std::vector<std::pair<std::string, std::string>> gelesen;
  for (DataItemPropertyIterator it = item->getPropertyIterator(); it.hasNext();) {
    const DataItemProperty& p = it.next();
    gelesen.emplace_back(p.name, p.asText());
  }
  // The order counts too, as the lists are compared entry by entry. The Index names are numbered
  // from 1, and Mzi equals the last index, here 3.
  const std::vector<std::pair<std::string, std::string>> erwartet = {
      {"Feldkennung", "/A/B/Kz83"}, {"Kennzahl", "83"},     {"Sachbereich", "11"},
      {"Sonderdruck", ""},          {"Wert", "12,5\xC3\xA4"}, {"Wertlaenge", "5"},
      {"Format", ""},               {"AnzahlNachkommastellen", "2"}, {"Index.1", "1"},
      {"Index.2", "3"},             {"Mzi", "3"},           {"Feldformat", "GeldBetragMitCent"},
  };
  EXPECT_EQ(gelesen, erwartet);
  EXPECT_FALSE(item->hasUntersachbereich());
  int mzi = 0;
  ASSERT_TRUE(f->getMzi(mzi));
  EXPECT_EQ(mzi, 3);
  EXPECT_TRUE(f->hasKennzahl());
  EXPECT_FALSE(f->isRabeMarkiert());
}

// The properties are reserved exactly, so a field costs no room for growth it never uses.
TEST(MakeDataItemDataField, ReservesExactlyThePropertiesItAdds) {
  // The three fields differ in which optional properties are filled, so one fixed reservation
  // would not fit them all.
  DataFieldInfo bloss = feld("/A/Kz81", "1");
  DataFieldInfo voll = feld("/A/B/C/Kz83", "12");
  voll.kennzahl = "83";
  voll.sachbereich = "11";
  voll.datensatzIndex = 2;
  voll.indices = {1, 2, 3};
  voll.referenzId = "R1";
  DataFieldInfo einIndex = feld("/A/Kz81", "1");
  einIndex.indices = {4};
  for (const DataFieldInfo& info : {bloss, voll, einIndex}) {
    // The field is a temporary that goes at the end of the statement; the item lives on through
    // the reference the cast takes.
    BaseIntrusivePtr<DataItemSetIVrAData2> item =
        dynamicPointerCast<DataItemSetIVrAData2>(makeDataItemDataField(info)->getDataItem());
    ASSERT_TRUE(item);
    // Relies on reserve allocating just what was asked for, which the C++ standard allows it to
    // exceed.
    EXPECT_EQ(item->getProperties().capacity(), item->getProperties().size()) << info.kennung;
  }
}

}  // namespace
}  // namespace ivra::print2
