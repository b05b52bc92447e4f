/*
 * Checks the CSV parser directly and the cache through entry arrays that the tests compress
 * themselves. komprimiere supplies the bytes for those entries. Some error cases compare the whole
 * message text, so rewording a message in the cache breaks them.
 */
#include "rules/meta/table_cache.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace zelvarrules_52_0 {
namespace {

std::vector<unsigned char> komprimiere(const std::string& text) {
  // compressBound gives the worst-case size; compress then writes the real length into laenge, and
  // the resize cuts the vector to it.
  uLongf laenge = compressBound(static_cast<uLong>(text.size()));
  std::vector<unsigned char> daten(laenge);
  EXPECT_EQ(compress(daten.data(), &laenge, reinterpret_cast<const Bytef*>(text.data()),
                     static_cast<uLong>(text.size())),
            Z_OK);
  daten.resize(laenge);
  return daten;
}

using Zellen = std::vector<std::string>;

TEST(TableCache, ParsesTrimmedCellsAndSkipsEmptyLines) {
  // The carriage returns vanish through trimming, and the bare line feed before AT is an empty
  // line that adds no row.
  const Tabelle t =
      ITableCache::parseCsv("Land", "Code; Text \r\nDE;Deutschland\r\n\nAT; Oesterreich\n");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t.at("Code"), (Zellen{"DE", "AT"}));
  EXPECT_EQ(t.at("Text"), (Zellen{"Deutschland", "Oesterreich"}));
}

TEST(TableCache, TrailingSeparatorMakesAnEmptyLastColumn) {
  const Tabelle t = ITableCache::parseCsv("T", "a;b;\n1;2;\n");
  EXPECT_EQ(t.at(""), (Zellen{""}));
  // The header counts three cells, so 1;2 with two is refused while 1;2; fits.
  EXPECT_THROW(ITableCache::parseCsv("T", "a;b;\n1;2\n"), std::runtime_error);
}

TEST(TableCache, RowOfWrongWidthNamesTableAndRow) {
  try {
    ITableCache::parseCsv("Zeitraum", "Code;Text\n01;Januar;x\n");
    FAIL() << "malformed row accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Erroneous csv-file Zeitraum values 01;Januar;x do not correspond to header "
                 "size 2");
  }
}

TEST(TableCache, DuplicateColumnNameIsRefused) {
  EXPECT_THROW(ITableCache::parseCsv("T", "Code;Text;Code\n1;a;2\n"), std::runtime_error);
}

TEST(TableCache, BuildsFromCompressedEntriesAndFirstOfTwoNamesWins) {
  const auto erste = komprimiere("Code\nA\n");
  const auto zweite = komprimiere("Code\nB\n");
  // 7 is the length of both texts: four letters, a line feed, one letter, a line feed.
  const TabellenEintrag eintraege[] = {
      {"Tab", 7, static_cast<std::int32_t>(erste.size()), erste.data()},
      {"Tab", 7, static_cast<std::int32_t>(zweite.size()), zweite.data()},
      {nullptr, 0, 0, nullptr},
  };
  const ITableCache cache(eintraege);
  EXPECT_EQ(cache.getTable("Tab").at("Code"), (Zellen{"A"}));
  try {
    cache.getTable("Fehlt");
    FAIL() << "unknown table found";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid map<K, T> key");
  }
}

TEST(TableCache, WrongDeclaredSizeFailsConstruction) {
  const auto daten = komprimiere("Code\nA\n");
  const TabellenEintrag eintraege[] = {
      {"Tab", 9, static_cast<std::int32_t>(daten.size()), daten.data()},
      {nullptr, 0, 0, nullptr},
  };
  try {
    ITableCache cache(eintraege);
    FAIL() << "wrong size accepted";
  } catch (const std::runtime_error& e) {
    // Inflating succeeds with rc 0 but yields 7 bytes against the declared 9, and both numbers
    // stand in the message.
    EXPECT_STREQ(e.what(), "0 != Z_OK || 7 != static_cast<uLongf>(9)");
  }
}

}  // namespace
}  // namespace zelvarrules_52_0
