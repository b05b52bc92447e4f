// Speed of the character checks the print support and the formal check run on every value:
// the automaton (one table lookup a byte) against the table check (a search above U+01FF).
#include <benchmark/benchmark.h>

#include <string>

#include "util/permitted_text.h"
#include "util/unicode_case.h"

namespace {

const std::string kLatin =
    "M\xC3\xBCller & S\xC3\xB6hne GmbH, Stra\xC3\x9F"
    "e 12, 80331 M\xC3\xBCnchen";
const std::string kVietnamese =
    "Nguy\xE1\xBB\x85n V\xC4\x83n \xC4\x90\xE1\xBB\xA9"
    "c";

void BM_AutomatonLatin(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(ivra::util::utf8str::findFirstNonPermittedByte(kLatin));
}
BENCHMARK(BM_AutomatonLatin);

void BM_TableLatin(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ivra::util::utf8str::isPermittedText(kLatin, true));
}
BENCHMARK(BM_TableLatin);

void BM_ToLowerBeyondIndexedRecords(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ivra::util::utf8str::toLower(kVietnamese));
}
BENCHMARK(BM_ToLowerBeyondIndexedRecords);

}  // namespace
