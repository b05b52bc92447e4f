/*
 * Runs a verifier over a table of cases; a failing row is reported and the remaining rows still
 * run.
 */
#include "rules/feldtyp/verifier_testutil.h"

#include <gtest/gtest.h>

namespace zelvarrules_52_0 {

void pruefeFaelle(const IFeldtypVordefiniert& verifier, const std::vector<VerifierFall>& faelle,
                  const IDefdatenSteuernummer* defdaten) {
  for (const VerifierFall& f : faelle) {
    EXPECT_EQ(verifier.pruefe(f.wert, defdaten), f.fehlerId) << f.wert << ": " << f.warum;
  }
}

}  // namespace zelvarrules_52_0
