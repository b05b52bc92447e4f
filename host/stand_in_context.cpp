/*
 * Adds one to the creator's counter, if given, on destruction.
 */
#include "host/stand_in_context.h"

namespace ivra::plugin2::host {

StandInContext::~StandInContext() {
  if (destroyed_ != nullptr) ++*destroyed_;
}

}  // namespace ivra::plugin2::host
