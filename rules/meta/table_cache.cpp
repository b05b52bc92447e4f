/*
 * Inflates zlib-compressed CSV tables and keeps them by name. The constructor walks the entry
 * array and hands each entry to loadTable, which inflates the text and passes it to parseCsv; the
 * column map that comes back is stored. An exception from either step leaves the constructor, so
 * no half-filled cache exists. getTable then reads only what the constructor stored.
 */
#include "rules/meta/table_cache.h"

#include <zlib.h>

#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/stream.hpp>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "rules/core/string_utils.h"

namespace zelvarrules_52_0 {

ITableCache::ITableCache(const TabellenEintrag* eintraege) {
  // A null array gives an empty cache. An entry whose name is already stored is still inflated and
  // parsed, so bad data in it also stops the build.
  for (const TabellenEintrag* e = eintraege; e != nullptr && e->daten != nullptr; ++e) {
    Tabelle tabelle = loadTable(*e);
    tabellen_.emplace(e->tabellenName, std::move(tabelle));
  }
}

const Tabelle& ITableCache::getTable(const std::string& tabellenName) const {
  const auto it = tabellen_.find(tabellenName);
  if (it == tabellen_.end()) throw std::out_of_range("invalid map<K, T> key");
  return it->second;
}

Tabelle ITableCache::loadTable(const TabellenEintrag& eintrag) {
  // Negative sizes become 0 before the cast to size_t, which would turn them into a huge length.
  const std::int32_t groesse = eintrag.groesse < 0 ? 0 : eintrag.groesse;
  std::string puffer(static_cast<std::size_t>(groesse), '\0');
  uLongf laenge = static_cast<uLongf>(groesse);
  // uncompress needs a non-null destination even for an empty table.
  Bytef dummy = 0;
  Bytef* ziel = puffer.empty() ? &dummy : reinterpret_cast<Bytef*>(&puffer[0]);
  // laenge goes in as the buffer's capacity and comes back as the bytes written, so data shorter
  // than declared is caught even when rc is Z_OK.
  const int rc = uncompress(
      ziel, &laenge, eintrag.daten,
      static_cast<uLong>(eintrag.groesseKomprimiert < 0 ? 0 : eintrag.groesseKomprimiert));
  if (rc != Z_OK || laenge != static_cast<uLongf>(groesse)) {
    std::ostringstream msg;
    msg.imbue(std::locale::classic());
    msg << rc << " != Z_OK || " << laenge << " != static_cast<uLongf>(" << eintrag.groesse << ")";
    throw std::runtime_error(msg.str());
  }
  return parseCsv(eintrag.tabellenName, puffer);
}

Tabelle ITableCache::parseCsv(const std::string& tabellenName, const std::string& csv) {
  boost::iostreams::stream<boost::iostreams::array_source> in(csv.data(), csv.size());
  std::string zeile;
  std::getline(in, zeile);
  std::vector<std::string> spalten = split(zeile, ';');
  Tabelle tabelle;
  // Names are trimmed in place because the row loop uses spalten[i] as the map key.
  for (std::string& name : spalten) {
    name = trim(name);
    // Two columns of one name would share one cell list and misalign every row after it.
    if (!tabelle.emplace(name, std::vector<std::string>()).second) {
      throw std::runtime_error("Erroneous csv-file " + tabellenName + " header " + zeile +
                               " names the column '" + name + "' more than once");
    }
  }
  while (std::getline(in, zeile)) {
    if (zeile.empty()) continue;
    const std::vector<std::string> zellen = split(zeile, ';');
    if (zellen.size() != spalten.size()) {
      throw std::runtime_error("Erroneous csv-file " + tabellenName + " values " + zeile +
                               " do not correspond to header size " +
                               std::to_string(spalten.size()));
    }
    for (std::size_t i = 0; i < zellen.size(); ++i) {
      tabelle[spalten[i]].push_back(trim(zellen[i]));
    }
  }
  return tabelle;
}

}  // namespace zelvarrules_52_0
