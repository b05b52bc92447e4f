// Reading date field values as the date built-ins do: the lenient reading of a date against
// its internal pattern and of a date range's parts, beside the cost of compiling the pattern's
// expression, which every reading paid before the expressions came from the pattern cache.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rules/format/datum_mit_muster.h"
#include "rules/format/datum_parser.h"

namespace {

using zelvarrules_52_0::DatumMitMuster;
using zelvarrules_52_0::TeilbekanntModus;

const std::vector<std::string>& datumsTexte() {
  static const std::vector<std::string> texte = {"20180503", "20181231", "20180229", "20170101",
                                                 "20180000", "19991231", "20180700", "20180131"};
  return texte;
}

void BM_ParseDatum(benchmark::State& state) {
  const auto& texte = datumsTexte();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        zelvarrules_52_0::parseDatum(DatumMitMuster{texte[i++ % texte.size()], "yyyyMMdd"}, 2018));
  }
}
BENCHMARK(BM_ParseDatum);

void BM_ParseJahr(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(zelvarrules_52_0::parseDatum(DatumMitMuster{"2018", "yyyy"}, 2018));
  }
}
BENCHMARK(BM_ParseJahr);

void BM_ParseDatumMitModus(benchmark::State& state) {
  const auto& texte = datumsTexte();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zelvarrules_52_0::parseDatumMitModus(
        DatumMitMuster{texte[i++ % texte.size()], "yyyyMMdd"}, TeilbekanntModus::SPAETESTENS,
        2018));
  }
}
BENCHMARK(BM_ParseDatumMitModus);

// What each reading added when it compiled its expression anew.
void BM_MusterKompilieren(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zelvarrules_52_0::musterZuRegex("yyyyMMdd"));
}
BENCHMARK(BM_MusterKompilieren);

}  // namespace
