// Reading date field values as the date built-ins do: the lenient reading of a date against
// its internal pattern and of a date range's parts, beside the cost of compiling the pattern's
// expression, which every reading paid before the expressions came from the pattern cache, and
// of evaluating the caller's presentation options, which every date-range reading paid before
// the controller kept them for its run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rules/format/darstellungs_information.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/datum_bereich.h"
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

void BM_DatumsbereichTeilen(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(zelvarrules_52_0::splitDatumBereich("20180101-20180331", "-",
                                                                 "yyyyMMdd", false, 2018, 0));
  }
}
BENCHMARK(BM_DatumsbereichTeilen);

void BM_DarstellungsOptionenBauen(benchmark::State& state) {
  zelvarrules_52_0::DarstellungsInformation information;
  information.set("DatumTrenner", ".");
  information.set("DatumBereichTrenner", "-");
  information.set("DatumReihenfolge", "TMJ");
  information.set("DezimalTrenner", ",");
  for (auto _ : state) {
    benchmark::DoNotOptimize(zelvarrules_52_0::DarstellungsOptionen(',', information, 2018));
  }
}
BENCHMARK(BM_DarstellungsOptionenBauen);

}  // namespace
