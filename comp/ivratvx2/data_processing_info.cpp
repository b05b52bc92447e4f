/*
 * Finds processing settings by name in a list of text pairs and turns them into the type the
 * caller needs, falling back to a default when the name is absent.
 */
#include "comp/ivratvx2/data_processing_info.h"

#include <exception>

#include "util/conversion.h"

namespace ivra::tvx2 {

// The result points into the stored list and is valid only while that list stays unchanged. Null
// means absent, which differs from an empty value.
const std::string* DataProcessingInfo::findPair(const std::string& name) {
  for (const auto& pair : getProperties()) {
    if (pair.first == name) return &pair.second;
  }
  return nullptr;
}

unsigned int DataProcessingInfo::getAllowMultipleData() {
  const std::string* value = findPair("allowMultipleData");
  return value == nullptr ? 1U : util::toUnsigned(*value);
}

char DataProcessingInfo::getValidReceiver() {
  const std::string* value = findPair("validReceiver");
  return value == nullptr || value->empty() ? 'F' : (*value)[0];
}

unsigned int DataProcessingInfo::getUnsignedProperty(const std::string& name, bool* found) {
  *found = false;
  const std::string* value = findPair(name);
  if (value == nullptr) return 0;
  try {
    // Converted before found is set, so a value such as "viele" throws first and leaves it false.
    const unsigned int result = util::toUnsigned(*value);
    *found = true;
    return result;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace ivra::tvx2
