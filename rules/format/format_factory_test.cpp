/*
 * Checks the factory through the IFormatDefinition interface: which format each code yields, which
 * codes yield null, and when the table cache source is called. The descriptors are shared
 * constants, and each test chooses a cache source that either works or throws.
 */
#include "rules/format/format_factory.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "rules/format/format_definition_datum.h"
#include "rules/format/format_definition_ja_nein.h"
#include "rules/format/format_definition_string.h"
#include "rules/format/format_definition_zahl.h"
#include "rules/format/format_testutil.h"

namespace zelvarrules_52_0 {
namespace {

// Throws instead of answering, so a call that succeeds with this source proves that the factory
// did not ask for a cache.
const ITableCache& keinCache() { throw std::runtime_error("kein ITableCache"); }

const FormatBeschreibungZahl kZahl{true, true, false, -1, 2, -1, -1, -1, -1, -1, true, "", ""};
const FormatBeschreibungString kString{1, 10, 1, 10, "", "", false, false};
const FormatBeschreibungDatum kDatum{"yyyyMMdd", false, 0};
const FormatBeschreibungDatumBereich kBereich{"yyyyMMdd", false, "-", 0};
const FormatBeschreibungJa kJa{"X"};
const FormatBeschreibungJaNein kJaNein{"J", "N"};
const char* const kWerte[] = {"A", "B", nullptr};
const FormatBeschreibungEnumeration kEnumeration{"", kWerte, nullptr, nullptr, nullptr, ""};
const FormatBeschreibungOffeneEnumeration kOffen{5, kWerte};
const FormatBeschreibungTabellenEnumeration kTabelle{"", "Laender", "Code", nullptr};

// The code passed in and getTypCode differ in the last three rows: 7, 8 and 9 build string formats
// that answer 1. Feldtyp sets 8 apart, but 7 and 9 both say Enumeration, so the table values are
// compared separately at the end.
TEST(FormatFactory, EachCodeBuildsItsFormat) {
  const formattest::TabellenCache tabellen("Code\nDE\n");
  // The explicit reference return type keeps the lambda from returning a copy; tabellen is
  // captured by reference and must outlive it.
  const TableCacheQuelle cache = [&tabellen]() -> const ITableCache& { return tabellen.cache(); };
  const struct {
    int code;
    const void* beschreibung;
    int typCode;
    const char* feldtyp;
  } kFaelle[] = {
      {0, &kZahl, 0, "GeldBetragMitCent"},
      {1, &kString, 1, "String"},
      {2, &kDatum, 2, "Datum"},
      {3, &kBereich, 3, "DatumBereich"},
      {4, &kJa, 4, "Ja"},
      {5, &kJaNein, 5, "JaNein"},
      {7, &kEnumeration, 1, "Enumeration"},
      {8, &kOffen, 1, "NichtAbgeschlosseneEnumeration"},
      {9, &kTabelle, 1, "Enumeration"},
  };
  for (const auto& fall : kFaelle) {
    const auto format = createFormatDefinition(fall.code, fall.beschreibung, cache);
    // Stops the test on null, since the next lines dereference the format.
    ASSERT_NE(format, nullptr) << fall.code;
    EXPECT_EQ(format->getTypCode(), fall.typCode) << fall.code;
    EXPECT_EQ(boost::any_cast<std::string>(format->getEigenschaft("Feldtyp")), fall.feldtyp)
        << fall.code;
  }
  // The table enumeration reads its codes from the cache's table.
  const auto tabelle = createFormatDefinition(9, &kTabelle, cache);
  EXPECT_EQ(boost::any_cast<std::vector<std::string>>(tabelle->getEigenschaft("EnumerationWerte")),
            std::vector<std::string>{"DE"});
}

TEST(FormatFactory, UnknownCodesGiveNull) {
  // Code 6 has its own case; -1, 10 and 99 reach the default. The descriptor is not read for these
  // codes, so kZahl fits them all.
  for (int code : {-1, 6, 10, 99}) {
    EXPECT_EQ(createFormatDefinition(code, &kZahl, keinCache), nullptr) << code;
  }
}

TEST(FormatFactory, TableCacheIsAskedOnlyForTableEnumerations) {
  EXPECT_NE(createFormatDefinition(7, &kEnumeration, keinCache), nullptr);
  try {
    createFormatDefinition(9, &kTabelle, keinCache);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "kein ITableCache");
  }
  // This table has the column Kennung, while kTabelle asks for Code, so the column lookup fails.
  const formattest::TabellenCache andere("Kennung\nDE\n");
  const TableCacheQuelle cache = [&andere]() -> const ITableCache& { return andere.cache(); };
  EXPECT_THROW(createFormatDefinition(9, &kTabelle, cache), std::out_of_range);
}

}  // namespace
}  // namespace zelvarrules_52_0
