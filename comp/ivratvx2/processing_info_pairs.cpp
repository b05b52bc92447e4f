#include "comp/ivratvx2/processing_info_pairs.h"

#include <cstdint>
#include <limits>

#include "util/conversion.h"

namespace ivra::tvx2 {
namespace {

constexpr char kBetaVersionName[] = "isBetaVersion";

// Booleans are written as the words "true" and "false". The block limit is the unsigned
// 32-bit form of -1, written in decimal: readers convert it as an unsigned number, where a
// minus sign would fail, and take it as "no practical limit".
ProcessingInfoPairs ustvaPairs() {
  return {
      {"verfahren", "ZelvarAnmeldung"},
      {"datenArt", "UStVA"},
      {"allowNonAuthenticatedTransmission", ivra::util::toString(false)},
      {"allowAuthenticatedTransmission", ivra::util::toString(true)},
      {"allowPrinting", ivra::util::toString(true)},
      {"allowMultipleData", ivra::util::toString(std::numeric_limits<std::uint32_t>::max())},
  };
}

}  // namespace

ProcessingInfoPairs buildProcessingInfo(const ProcessingInfoPairs& pairs) {
  ProcessingInfoPairs result = {{kBetaVersionName, "false"}};
  for (const auto& pair : pairs) {
    if (pair.first != kBetaVersionName) result.push_back(pair);
  }
  return result;
}

const ProcessingInfoPairs kProcessingInfoPairs = buildProcessingInfo(ustvaPairs());

}  // namespace ivra::tvx2
