// The CSV tables of the table cache: the text read as a table directly and as a table entry
// the way a form embeds it (zlib-compressed, with its declared size, also one that is off by
// one), then every lookup. Malformed CSV and a wrong size are answered with
// std::runtime_error; anything else is a finding.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "rules/meta/table_cache.h"

namespace {

using namespace zelvarrules_52_0;

std::size_t zellen(const Tabelle& tabelle) {
  std::size_t summe = 0;
  std::size_t zeilen = tabelle.empty() ? 0 : tabelle.begin()->second.size();
  for (const auto& spalte : tabelle) {
    // Every column has one cell a row.
    if (spalte.second.size() != zeilen) std::abort();
    for (const std::string& zelle : spalte.second) summe += zelle.size();
  }
  return summe;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string csv(reinterpret_cast<const char*>(data), size);
  std::size_t summe = 0;
  try {
    summe += zellen(ITableCache::parseCsv("Tabelle", csv));
  } catch (const std::runtime_error&) {
  }

  uLongf laenge = compressBound(static_cast<uLong>(size));
  std::vector<unsigned char> komprimiert(laenge);
  if (compress(komprimiert.data(), &laenge, data, static_cast<uLong>(size)) != Z_OK) return 0;
  for (int abweichung : {0, -1, 1}) {
    const TabellenEintrag eintraege[] = {
        {"Tabelle", static_cast<std::int32_t>(size) + abweichung, static_cast<std::int32_t>(laenge),
         komprimiert.data()},
        {nullptr, 0, 0, nullptr},
    };
    try {
      const ITableCache cache(eintraege);
      summe += zellen(cache.getTable("Tabelle"));
    } catch (const std::runtime_error&) {
    }
  }
  ivra::fuzz::behalte(summe);
  return 0;
}
