// DataProcessingInfo is the data-processing service's own copy of the processing-information
// pairs, with the lookups the processing steps use. Lookups search from the front for the
// first pair of the name, byte for byte. Made once by the service and never changed, so it may
// be read from several threads.
#pragma once

#include <string>

#include "comp/ivratvx2/processing_info_pairs.h"

namespace ivra::tvx2 {

class DataProcessingInfo final {
 public:
  explicit DataProcessingInfo(ProcessingInfoPairs pairs) : pairs_(std::move(pairs)) {}
  DataProcessingInfo(const DataProcessingInfo&) = default;
  DataProcessingInfo& operator=(const DataProcessingInfo&) = default;

  virtual const ProcessingInfoPairs& getProperties() const { return pairs_; }
  virtual ProcessingInfoPairs& getProperties() { return pairs_; }

  // "allowMultipleData" as an unsigned number; 1 when absent. A value that is no unsigned
  // number raises boost::bad_lexical_cast.
  unsigned int getAllowMultipleData();
  // The first character of "validReceiver"; 'F' when absent or empty.
  char getValidReceiver();
  // The named value as an unsigned number; 0 and *found false when absent or no number.
  unsigned int getUnsignedProperty(const std::string& name, bool* found);

 private:
  const std::string* findPair(const std::string& name);

  ProcessingInfoPairs pairs_;
};

}  // namespace ivra::tvx2
