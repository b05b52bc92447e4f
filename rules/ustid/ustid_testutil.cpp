/*
 * Fetches the validator registered for a prefix and runs each row through it; an unknown prefix
 * ends the check before the null pointer is used.
 */
#include "rules/ustid/ustid_testutil.h"

#include <gtest/gtest.h>

#include "rules/ustid/ustidnr_validator_registry.h"

namespace zelvarrules_52_0 {

void pruefeLand(const char* prefix, const std::vector<UstIdFall>& faelle) {
  const IUstIdNrValidator* v = UstIdNrValidatorRegistry::getInstance().getValidator(prefix);
  ASSERT_NE(v, nullptr) << prefix;
  for (const UstIdFall& f : faelle) {
    EXPECT_EQ(v->validate(f.rest), f.gueltig) << prefix << f.rest << ": " << f.warum;
  }
}

}  // namespace zelvarrules_52_0
