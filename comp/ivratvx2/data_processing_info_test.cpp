/*
 * Checks the typed lookups over the processing-information pairs, first with the form's real list
 * and then with small lists made for one edge case each. Together they fix the defaults for absent
 * names, the rule that the first of several equal names counts, and the two ways a bad number is
 * reported: as an exception or through the found flag.
 */
#include "comp/ivratvx2/data_processing_info.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include "comp/ivratvx2/processing_info_pairs.h"

namespace ivra::tvx2 {
namespace {

TEST(DataProcessingInfoTest, LookupsOverTheFormsPairs) {
  DataProcessingInfo info(kProcessingInfoPairs);
  EXPECT_EQ(info.getAllowMultipleData(), 4294967295u);
  EXPECT_EQ(info.getValidReceiver(), 'F') << "the form's pairs have no validReceiver";
  // Starts as true so that the failed lookup of "allowPrinting" has to clear it.
  bool found = true;
  EXPECT_EQ(info.getUnsignedProperty("allowMultipleData", &found), 4294967295u);
  EXPECT_TRUE(found);
  EXPECT_EQ(info.getUnsignedProperty("allowPrinting", &found), 0u) << "not a number";
  EXPECT_FALSE(found);
  EXPECT_EQ(info.getUnsignedProperty("gibtEsNicht", &found), 0u);
  EXPECT_FALSE(found);
}

TEST(DataProcessingInfoTest, FirstPairOfANameCountsAndAbsentNamesHaveDefaults) {
  const struct {
    const char* name;
    ProcessingInfoPairs pairs;
    char receiver;
    unsigned allowMultiple;  // ignored when the lookup must fail
    bool conversionFails;
  } cases[] = {
      {"no pairs", {}, 'F', 1, false},
      {"empty receiver", {{"validReceiver", ""}}, 'F', 1, false},
      {"receiver text", {{"validReceiver", "Land"}}, 'L', 1, false},
      {"first of two", {{"validReceiver", "C"}, {"validReceiver", "O"}, {"allowMultipleData", "2"},
                        {"allowMultipleData", "7"}}, 'C', 2, false},
      {"minus one", {{"allowMultipleData", "-1"}}, 'F', 0, true},
      {"not a number", {{"allowMultipleData", "viele"}}, 'F', 0, true},
  };
  for (const auto& c : cases) {
    DataProcessingInfo info(c.pairs);
    EXPECT_EQ(info.getValidReceiver(), c.receiver) << c.name;
    // "-1" belongs here because a plain lexical_cast to unsigned would accept it and wrap around
    // to 4294967295, the very value the form's own pairs carry.
    if (c.conversionFails) {
      EXPECT_THROW(info.getAllowMultipleData(), boost::bad_lexical_cast) << c.name;
    } else {
      EXPECT_EQ(info.getAllowMultipleData(), c.allowMultiple) << c.name;
    }
  }
}

}  // namespace
}  // namespace ivra::tvx2
