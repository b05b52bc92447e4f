/*
 * Always throws std::logic_error and never returns; the message begins with operation, which must
 * not be null.
 */
#include "comp/ivratvx2/not_built.h"

#include <stdexcept>
#include <string>

namespace ivra::tvx2 {

void throwNotBuilt(const char* operation) {
  throw std::logic_error(std::string(operation) + " ist in diesem Modul nicht eingebaut.");
}

}  // namespace ivra::tvx2
