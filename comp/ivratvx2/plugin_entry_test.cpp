/*
 * Calls the entry function and the type list function directly and compares what they report with
 * literal values. A recording registry stands in for the host's, so each test reads back the
 * version texts and registrations in the order they were made. The expected registrations share
 * one information map, which is extended by the print template for data processing alone.
 */
#include "comp/ivratvx2/plugin_entry.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "host/recording_registry.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::RecordedRegistration;
using plugin2::host::RecordingRegistry;
using plugin2::iface::PluginInfo;

const PluginInfo kFormInfo = {
    {"Datenart", "UStVA"},
    {"Label-Information", "6.0"},
    {"TVX Runtime-Version", "52_0"},
    {"Veranlagungszeitraum", "2018"},
};

// Takes the map by value, so kFormInfo itself stays without the print template for the other three
// expectations.
PluginInfo withPrintTemplate(PluginInfo info) {
  info["Druckvorlage-Information"] = "2018_ustva.xml*6.0";
  return info;
}

TEST(PluginEntryTest, ReportsTheThreeVersionTextsOnce) {
  RecordingRegistry registry;
  ASSERT_TRUE(ivra_plugin2_initialize(&registry));
  // Has to stop the test on failure, because the next lines read element 0.
  ASSERT_EQ(registry.versions().size(), 1u);
  EXPECT_EQ(registry.versions()[0].productVersion, "42, 3, 2, 0");
  EXPECT_EQ(registry.versions()[0].fileVersion, "2025, 42, 3, 2");
  EXPECT_EQ(registry.versions()[0].majorVersion, "42.0.0.0");
}

TEST(PluginEntryTest, RegistersTheFourServicesInOrder) {
  const std::vector<RecordedRegistration> expected = {
      {1, "ivra_plugin_get_selectlistservice_ustva", "UStVA_2018", kFormInfo},
      {4, "ivra_plugin_get_processinginformation_service_ustva", "UStVA_2018", kFormInfo},
      {7, "ivra_plugin_get_schema_resolver_service_ustva", "UStVA_2018", kFormInfo},
      {2, "ivra_plugin_get_dataprocessing_service_ustva", "UStVA_2018",
       withPrintTemplate(kFormInfo)},
  };
  RecordingRegistry registry;
  ASSERT_TRUE(ivra_plugin2_initialize(&registry));
  const std::vector<RecordedRegistration>& made = registry.registrations();
  ASSERT_EQ(made.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(made[i].serviceType, expected[i].serviceType) << "registration " << i;
    EXPECT_EQ(made[i].getterName, expected[i].getterName) << "registration " << i;
    EXPECT_EQ(made[i].pluginName, expected[i].pluginName) << "registration " << i;
    EXPECT_EQ(made[i].info, expected[i].info) << "registration " << i;
  }
}

// The entry function extends its information map before the last registration. If that entry
// survived into the next call, the first three maps of the second registry would hold it too and
// differ here.
TEST(PluginEntryTest, RegistersTheSameWayOnEveryCall) {
  RecordingRegistry first;
  RecordingRegistry second;
  ASSERT_TRUE(ivra_plugin2_initialize(&first));
  ASSERT_TRUE(ivra_plugin2_initialize(&second));
  ASSERT_EQ(second.registrations().size(), first.registrations().size());
  for (std::size_t i = 0; i < first.registrations().size(); ++i) {
    EXPECT_EQ(second.registrations()[i].info, first.registrations()[i].info) << i;
  }
}

TEST(PluginEntryTest, TypeListGetsDataProcessingAppended) {
  struct Case {
    const char* name;
    std::list<int> before;
    std::list<int> after;
  };
  const Case cases[] = {
      {"empty list", {}, {2}},
      {"values kept in front", {7, 1, 2}, {7, 1, 2, 2}},
  };
  // The second case already holds a 2 and expects another one behind it, so neither clearing the
  // list nor skipping duplicates would pass.
  for (const Case& c : cases) {
    std::list<int> types = c.before;
    ivra_plugin_get_types(&types);
    EXPECT_EQ(types, c.after) << c.name;
  }
}

}  // namespace
}  // namespace ivra::tvx2
