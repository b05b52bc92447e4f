// Fraction arithmetic on typical money amounts: parsing field texts, sums over many lines,
// tax products and comparisons, as the rules of a VAT return evaluate them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rules/core/rational_number.h"

namespace {

using zelvarrules_52_0::KAUFMAENNISCH;
using zelvarrules_52_0::RationalNumber;

// Feeds ten fixed decimal-comma texts, negative and whole numbers among them, through
// RationalNumber. The texts live in one static list; betraege() parses them into a new vector on
// each call. The benchmarks call it before their timed loops, so only BM_ParseBetrag times
// parsing.
const std::vector<std::string>& betragTexte() {
  static const std::vector<std::string> texte = {"12345,67",     "-250,00", "0,19",    "1000000",
                                                 "99,99",        "7,00",    "4711,08", "-0,01",
                                                 "123456789,12", "19,00"};
  return texte;
}

std::vector<RationalNumber> betraege() {
  std::vector<RationalNumber> zahlen;
  for (const std::string& t : betragTexte()) zahlen.emplace_back(t);
  return zahlen;
}

void BM_ParseBetrag(benchmark::State& state) {
  const auto& texte = betragTexte();
  std::size_t i = 0;
  for (auto _ : state) {
    // The index wraps after the tenth text, so the time per iteration is an average over short and
    // long amounts.
    RationalNumber zahl(texte[i++ % texte.size()]);
    benchmark::DoNotOptimize(zahl);
  }
}
BENCHMARK(BM_ParseBetrag);

void BM_AddiereBetraege(benchmark::State& state) {
  const auto zahlen = betraege();
  for (auto _ : state) {
    // A new sum each iteration keeps the operands the same size however long the benchmark runs.
    RationalNumber summe;
    for (const RationalNumber& z : zahlen) summe += z;
    benchmark::DoNotOptimize(summe);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(zahlen.size()));
}
BENCHMARK(BM_AddiereBetraege);

void BM_SteuerProdukt(benchmark::State& state) {
  const auto zahlen = betraege();
  const RationalNumber steuersatz("0,19");
  for (auto _ : state) {
    for (const RationalNumber& z : zahlen) {
      // The product can have four decimals and is rounded back to cents: 99,99 * 0,19 = 18,9981
      // becomes 19,00.
      RationalNumber steuer = (z * steuersatz).runde(2, KAUFMAENNISCH);
      benchmark::DoNotOptimize(steuer);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(zahlen.size()));
}
BENCHMARK(BM_SteuerProdukt);

void BM_VergleicheBetraege(benchmark::State& state) {
  const auto zahlen = betraege();
  for (auto _ : state) {
    int kleiner = 0;
    for (const RationalNumber& a : zahlen) {
      // Compares each ordered pair, a value with itself included: 100 comparisons, of which 45 are
      // true because the ten amounts differ.
      for (const RationalNumber& b : zahlen) kleiner += a < b ? 1 : 0;
    }
    benchmark::DoNotOptimize(kleiner);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(zahlen.size() * zahlen.size()));
}
BENCHMARK(BM_VergleicheBetraege);

void BM_BetragAlsText(benchmark::State& state) {
  const auto zahlen = betraege();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = zahlen[i++ % zahlen.size()].toString(2, KAUFMAENNISCH);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_BetragAlsText);

}  // namespace
