/*
 * Checks the free functions against the standard data kind and, for the logic, against every pair
 * of the three values. The expected limits and texts come from that shared data, so changing its
 * tables affects this test too.
 */
#include "rules/meta/meta_data_funktionen.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/meta/meta_data_validierung_intern.h"
#include "rules/meta/meta_datenart_vz_app.h"
#include "rules/meta/meta_testutil.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace zelvarrules_52_0 {
namespace {

using metatest::standardDatenart;

// The full truth tables, with the unknown value in between true and false.
TEST(MetaDataFunktionen, ThreeValuedOrAndAnd) {
  struct Fall {
    ValidType a;
    ValidType b;
    ValidType oder;
    ValidType und;
  };
  // Columns are a, b, OR, AND. Both orders of each mixed pair are listed because the code treats a
  // and b differently, although the results must be symmetric.
  const Fall faelle[] = {
      {WAHR, WAHR, WAHR, WAHR},
      {WAHR, UNBEKANNT, WAHR, UNBEKANNT},
      {WAHR, FALSCH, WAHR, FALSCH},
      {UNBEKANNT, WAHR, WAHR, UNBEKANNT},
      {UNBEKANNT, UNBEKANNT, UNBEKANNT, UNBEKANNT},
      {UNBEKANNT, FALSCH, UNBEKANNT, FALSCH},
      {FALSCH, WAHR, WAHR, FALSCH},
      {FALSCH, UNBEKANNT, UNBEKANNT, FALSCH},
      {FALSCH, FALSCH, FALSCH, FALSCH},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.oder, verknuepfeOder(fall.a, fall.b)) << fall.a << " OR " << fall.b;
    EXPECT_EQ(fall.und, verknuepfeUnd(fall.a, fall.b)) << fall.a << " AND " << fall.b;
  }
}

// Only the second operand is checked; a value outside the three is refused.
TEST(MetaDataFunktionen, InvalidOperand) {
  const ValidType ungueltig = static_cast<ValidType>(7);
  EXPECT_THROW(verknuepfeOder(WAHR, ungueltig), std::invalid_argument);
  EXPECT_THROW(verknuepfeUnd(FALSCH, ungueltig), std::invalid_argument);
  try {
    verknuepfeUnd(WAHR, ungueltig);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ("Invalid validation result type.", e.what());
  }
  // FALSCH for OR and WAHR for AND are the neutral second operands, so the invalid first operand
  // comes back unchanged instead of raising an error.
  EXPECT_EQ(ungueltig, verknuepfeOder(ungueltig, FALSCH));
  EXPECT_EQ(ungueltig, verknuepfeUnd(ungueltig, WAHR));
}

TEST(MetaDataFunktionen, ValidatorExceptionCarriesTheDataKind) {
  try {
    werfeValidatorException("Regel kaputt", *standardDatenart().getMetaDataValidierung());
    // Without this line the test would pass silently if the call returned.
    FAIL() << "no exception";
  } catch (const ValidatorException& e) {
    EXPECT_EQ("ivra", e.getAnwendung());
    // The exception's version is the application version of the data kind, passed as the second
    // constructor argument.
    EXPECT_EQ("2018", e.getVersion());
    EXPECT_EQ("UStVA", e.getDatenart());
    EXPECT_STREQ("Regel kaputt", e.what());
  }
}

TEST(MetaDataFunktionen, HeaderTextsAndIndexLimits) {
  const MetaDatenartVZApp& d = standardDatenart();
  EXPECT_EQ("urn:anhaenge", getAnhaengeNamespace(d));
  EXPECT_EQ("1", getAnhaengeVersion(d));
  EXPECT_EQ("", getDVLNamespace(d));
  EXPECT_EQ("UStVA", getEXMLRootElementName(d));
  EXPECT_EQ("", getEXMLSchemaSpecificationVersion(d));
  const IMetaDataValidierung& m = *d.getMetaDataValidierung();
  // The limits of Anteil_1 are {1, 3, 2}: the first two equal those of its container
  // "/Erklaerung/Posten".
  EXPECT_EQ(1, getMaxIndexAnPosition("Anteil_1", 0, m));
  EXPECT_EQ(3, getMaxIndexAnPosition("Anteil_1", 1, m));
  EXPECT_EQ(2, getMaxIndexAnPosition("Anteil_1", 2, m));
  // Position 3 equals the size of the list and is the first one out of range.
  EXPECT_THROW(getMaxIndexAnPosition("Anteil_1", 3, m), std::out_of_range);
  // An unknown field fails earlier, in the lookup of its limits, and so with a different exception
  // type than a bad position.
  EXPECT_THROW(getMaxIndexAnPosition("Fehlt", 0, m), std::invalid_argument);
}

}  // namespace
}  // namespace zelvarrules_52_0
