// Test helper of the readers' out-of-memory tests: how a read that ran out of memory may end.
// Not thread-safe (it reports through gtest).
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "rules/xml/zelvar_rules_exception.h"

namespace zelvarrules_52_0 {

// True when the read ended in std::bad_alloc. The one other ending allowed is the transcoder's
// own out-of-memory text; an XMLException (a read error of the document) or anything else fails
// the test, named by wo.
inline bool endeteMitBadAlloc(std::exception_ptr ende, const std::string& wo) {
  try {
    std::rethrow_exception(ende);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const XMLException& e) {
    ADD_FAILURE() << wo << ": " << e.what();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Could not create transcoder: Out of memory") << wo;
  } catch (...) {
    ADD_FAILURE() << wo << ": another exception";
  }
  return false;
}

}  // namespace zelvarrules_52_0
