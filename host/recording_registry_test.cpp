/*
 * Checks that the registry keeps independent copies of what it is told, in call order.
 */
#include "host/recording_registry.h"

#include <gtest/gtest.h>

namespace ivra::plugin2::host {
namespace {

TEST(RecordingRegistryTest, RecordsCopiesInTheOrderMade) {
  RecordingRegistry registry;
  iface::PluginInfo info = {{"Datenart", "UStVA"}};
  std::string getter = "get_a";
  // The calls go through the interface, the way a plug-in makes them.
  iface::IPluginRegistry& asHost = registry;
  EXPECT_TRUE(asHost.setVersions("1, 2, 3, 4", "5, 6, 7, 8", "1.0.0.0"));
  EXPECT_TRUE(asHost.registerService(4, getter, "P", info));
  // Both objects are changed between the calls and emptied afterwards. The first entry must still
  // show "get_a" and one key, the second "get_b" and two.
  info["Zusatz"] = "x";
  getter = "get_b";
  EXPECT_TRUE(asHost.registerService(2, getter, "P", info));
  // The caller's objects may change or vanish after the call: the registry kept copies.
  info.clear();
  getter.clear();

  // ASSERT rather than EXPECT: the indexing below needs the entries to be there.
  ASSERT_EQ(registry.versions().size(), 1u);
  EXPECT_EQ(registry.versions()[0].productVersion, "1, 2, 3, 4");
  EXPECT_EQ(registry.versions()[0].fileVersion, "5, 6, 7, 8");
  EXPECT_EQ(registry.versions()[0].majorVersion, "1.0.0.0");
  ASSERT_EQ(registry.registrations().size(), 2u);
  EXPECT_EQ(registry.registrations()[0].serviceType, 4);
  EXPECT_EQ(registry.registrations()[0].getterName, "get_a");
  EXPECT_EQ(registry.registrations()[0].info, (iface::PluginInfo{{"Datenart", "UStVA"}}));
  EXPECT_EQ(registry.registrations()[1].serviceType, 2);
  EXPECT_EQ(registry.registrations()[1].getterName, "get_b");
  EXPECT_EQ(registry.registrations()[1].info,
            (iface::PluginInfo{{"Datenart", "UStVA"}, {"Zusatz", "x"}}));
}

}  // namespace
}  // namespace ivra::plugin2::host
