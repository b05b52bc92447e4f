// The processing-information pairs of the form: how submissions are processed (procedure,
// data kind, transmission modes, printing, the largest number of data blocks, beta flag), as
// (name, value) texts in a fixed order. The processing-information service and the
// data-processing service are filled from them.
// Built when the library is loaded; read-only afterwards, shared by all threads.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ivra::tvx2 {

using ProcessingInfoPairs = std::vector<std::pair<std::string, std::string>>;

// "isBetaVersion" = "false" first, then every input pair not named "isBetaVersion", in input
// order.
ProcessingInfoPairs buildProcessingInfo(const ProcessingInfoPairs& pairs);

extern const ProcessingInfoPairs kProcessingInfoPairs;

}  // namespace ivra::tvx2
