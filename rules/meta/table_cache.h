// ITableCache holds the code tables of a data kind: small CSV tables that a generated form
// embeds zlib-compressed. Every table is decompressed and parsed once, when the cache is
// built (completely or not at all); afterwards it only answers lookups by table name.
// The cache is owned by the module that creates it; the data kind's meta data borrows it.
// Read-only after construction: lookups from several threads need no locking.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {

// One generated table entry; the generated array ends with an entry whose daten is null.
struct TabellenEintrag {
  const char* tabellenName;
  std::int32_t groesse;             // length of the decompressed CSV text in bytes
  std::int32_t groesseKomprimiert;  // length of the compressed data in bytes
  const unsigned char* daten;       // zlib-compressed CSV text
};

// A table: column name to that column's cells, rows in file order.
using Tabelle = std::map<std::string, std::vector<std::string>>;

class ITableCache {
 public:
  // Loads every entry up to the terminating one; when a name occurs twice the first table
  // stays. Throws std::runtime_error for data that does not decompress to its declared size
  // and for malformed CSV.
  explicit ITableCache(const TabellenEintrag* eintraege);
  virtual ~ITableCache() = default;

  // The table; std::out_of_range "invalid map<K, T> key" for an unknown name.
  const Tabelle& getTable(const std::string& tabellenName) const;

  static Tabelle loadTable(const TabellenEintrag& eintrag);
  // CSV: lines separated by line feeds, the first holds the column names, cells separated by
  // ";" without quoting, names and cells trimmed; empty lines are skipped.
  static Tabelle parseCsv(const std::string& tabellenName, const std::string& csv);

 private:
  std::map<std::string, Tabelle> tabellen_;
};

}  // namespace zelvarrules_52_0
