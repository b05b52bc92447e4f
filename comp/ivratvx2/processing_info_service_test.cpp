/*
 * Checks the fixed list of pairs first and then the service that the exported getter fills from
 * it. createService takes ownership of the raw pointer the getter returns, so the tests free each
 * service themselves. The lookup tests start from a value of "untouched", which shows that a
 * failed lookup leaves the output argument alone. The set tests rely on the first value of a name
 * staying in place.
 */
#include "comp/ivratvx2/processing_info_service.h"

#include <gtest/gtest.h>

#include <memory>

#include "comp/ivratvx2/plugin_entry.h"
#include "comp/ivratvx2/processing_info_pairs.h"

namespace ivra::tvx2 {
namespace {

using plugin2::iface::IProcessingInfoService;

std::unique_ptr<IProcessingInfoService> createService() {
  return std::unique_ptr<IProcessingInfoService>(
      ivra_plugin_get_processinginformation_service_ustva(nullptr));
}

TEST(ProcessingInfoPairsTest, SevenPairsInOrder) {
  // Order counts in this comparison. 4294967295 is 2^32 - 1, the largest unsigned 32-bit number,
  // written out in decimal.
  const ProcessingInfoPairs expected = {
      {"isBetaVersion", "false"},
      {"verfahren", "ZelvarAnmeldung"},
      {"datenArt", "UStVA"},
      {"allowNonAuthenticatedTransmission", "false"},
      {"allowAuthenticatedTransmission", "true"},
      {"allowPrinting", "true"},
      {"allowMultipleData", "4294967295"},
  };
  EXPECT_EQ(kProcessingInfoPairs, expected);
}

TEST(ProcessingInfoPairsTest, BetaFlagGoesFirstAndAnInputBetaPairIsDropped) {
  // Both beta pairs of the input go, whatever their values, and a and b keep their order; an empty
  // input still gives the flag.
  const ProcessingInfoPairs input = {
      {"a", "1"}, {"isBetaVersion", "true"}, {"b", "2"}, {"isBetaVersion", "x"}};
  EXPECT_EQ(buildProcessingInfo(input),
            (ProcessingInfoPairs{{"isBetaVersion", "false"}, {"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(buildProcessingInfo({}), (ProcessingInfoPairs{{"isBetaVersion", "false"}}));
}

TEST(ProcessingInfoServiceTest, GetterFillsTheSevenProperties) {
  const std::unique_ptr<IProcessingInfoService> service = createService();
  for (const auto& [name, expected] : kProcessingInfoPairs) {
    std::string value = "untouched";
    EXPECT_TRUE(service->getProperty(name, value)) << name;
    EXPECT_EQ(value, expected) << name;
  }
}

TEST(ProcessingInfoServiceTest, LooksUpNamesExactly) {
  struct Case {
    const char* name;
    bool found;
    const char* value;
  };
  // The near misses differ from allowPrinting in the case of letters or by one trailing blank; the
  // empty name is simply a name that is not stored.
  const Case cases[] = {
      {"allowMultipleData", true, "4294967295"},
      {"isBetaVersion", true, "false"},
      {"validReceiver", false, "untouched"},
      {"AllowPrinting", false, "untouched"},
      {"allowprinting", false, "untouched"},
      {"allowPrinting ", false, "untouched"},
      {"", false, "untouched"},
  };
  const std::unique_ptr<IProcessingInfoService> service = createService();
  for (const Case& c : cases) {
    std::string value = "untouched";
    EXPECT_EQ(service->getProperty(c.name, value), c.found) << "'" << c.name << "'";
    EXPECT_EQ(value, c.value) << "'" << c.name << "'";
  }
}

TEST(ProcessingInfoServiceTest, SetKeepsTheFirstValueAndAddsNewNames) {
  struct Case {
    const char* name;
    const char* setValue;
    const char* readBack;
  };
  const Case cases[] = {
      {"allowPrinting", "false", "true"},
      {"validReceiver", "T", "T"},
      {"", "leer", "leer"},
      {"AllowPrinting", "false", "false"},
  };
  // One service serves every row, so earlier settings stay in place: AllowPrinting is stored as a
  // new name next to allowPrinting, which still reads true.
  const std::unique_ptr<IProcessingInfoService> service = createService();
  for (const Case& c : cases) {
    service->setProperty(c.name, c.setValue);
    std::string value;
    EXPECT_TRUE(service->getProperty(c.name, value)) << "'" << c.name << "'";
    EXPECT_EQ(value, c.readBack) << "'" << c.name << "'";
  }
  // A second set of a name added by the host does not replace it either.
  service->setProperty("validReceiver", "F");
  std::string value;
  ASSERT_TRUE(service->getProperty("validReceiver", value));
  EXPECT_EQ(value, "T");
  ASSERT_TRUE(service->getProperty("allowPrinting", value));
  EXPECT_EQ(value, "true");
}

TEST(ProcessingInfoServiceTest, EachServiceHasItsOwnStore) {
  const std::unique_ptr<IProcessingInfoService> first = createService();
  const std::unique_ptr<IProcessingInfoService> second = createService();
  first->setProperty("validReceiver", "T");
  std::string value;
  // first was given the name, second was not; a store shared between services would find it here.
  EXPECT_FALSE(second->getProperty("validReceiver", value));
}

TEST(ProcessingInfoServiceTest, ConstructedServiceStartsEmpty) {
  // Built directly and not through the getter, so nothing has filled it.
  ProcessingInfoService service(nullptr);
  std::string value;
  EXPECT_FALSE(service.getProperty("isBetaVersion", value));
}

}  // namespace
}  // namespace ivra::tvx2
