/*
 * Exercises the option map through its public calls: absent and replaced entries, a qualified
 * entry in a copy, and the refusal of an empty key.
 */
#include "rules/format/darstellungs_information.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelvarrules_52_0 {
namespace {

TEST(DarstellungsInformation, AbsentReadsNullAndLaterSetWins) {
  DarstellungsInformation info;
  EXPECT_EQ(info.get("KonvertiereSteuernummer"), "null");
  info.set("KonvertiereSteuernummer", "j");
  EXPECT_EQ(info.get("KonvertiereSteuernummer"), "j");
  info.set("KonvertiereSteuernummer", "n");
  EXPECT_EQ(info.get("KonvertiereSteuernummer"), "n");
}

TEST(DarstellungsInformation, QualifiedEntryIsKeptAndCopiedButNotReadUnqualified) {
  DarstellungsInformation info;
  // The qualifier is part of the map key, so the unqualified read below looks for another pair and
  // misses this entry.
  info.set("DezimalTrenner", "Druck", ",");
  const DarstellungsInformation copy = info;
  EXPECT_EQ(copy.get("DezimalTrenner"), "null");
  EXPECT_EQ(copy.get("DezimalTrenner", "Druck"), ",");
}

TEST(DarstellungsInformation, EmptyKeyIsRefusedAndLeavesMapUnchanged) {
  DarstellungsInformation info;
  info.set("WertWahr", "X");
  // Equality compares the whole map, so an added or altered entry would show in the final check.
  const DarstellungsInformation before = info;
  try {
    info.set("", "j");
    FAIL() << "empty key accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Ungueltiger (leerer) Schluessel fuer Darstellungsinformation (Schluessel = '', "
                 "Wert = 'j')");
  }
  EXPECT_TRUE(info == before);
}

}  // namespace
}  // namespace zelvarrules_52_0
