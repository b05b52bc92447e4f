// How the checks that reach process-wide state scale across host threads: the permitted-
// character automaton (expanded once, then read without its lock) and the tax-number check
// with negative patterns (looked up in the shared compiled-pattern cache). Each thread does
// the same fixed work per iteration; compare items_per_second of 1, 2, 4 and 8 threads with
// the single-thread line.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rules/feldtyp/defdaten_steuernummer.h"
#include "rules/feldtyp/iban_verifier.h"
#include "rules/feldtyp/steuernummer_verifier.h"
#include "util/permitted_text.h"

namespace {

using namespace zelvarrules_52_0;

const std::string kAnschrift =
    "M\xC3\xBCller & S\xC3\xB6hne GmbH, Stra\xC3\x9F"
    "e 12, 80331 M\xC3\xBCnchen";

void BM_PermittedCharsThreads(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ivra::util::utf8str::findFirstNonPermittedByte(kAnschrift));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PermittedCharsThreads)->ThreadRange(1, 8)->UseRealTime();

// Definition data of one Land (28) with four negative patterns, none matching the checked
// number, or none at all; immutable, one object per thread as the host hands them out.
class BenchDefdaten : public IDefdatenSteuernummer {
 public:
  explicit BenchDefdaten(bool mitNegativmustern) : mitNegativmustern_(mitNegativmustern) {
    format_.stellenBezirk = 3;
    verfahren_.faktoren = {0, 0, 0, 0, 0, 2, 3, 4, 5, 6, 7, 8};
  }
  const IFormatierung& getFormatierung(int) const override { return format_; }
  bool istBufaNrBekannt(int bufa) const override { return bufa == 2893; }
  const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(int, int,
                                                                   int) const override {
    return verfahren_;
  }
  std::string getLaenderkuerzel(int) const override { return "NW"; }
  std::vector<std::string> getNegativmuster(int) const override {
    if (!mitNegativmustern_) return {};
    return {"28930987654[0-9]{2}", "[0-9]{5}999[0-9]{5}", "[0-9]{8}0000[0-9]",
            "2893(11|22)[0-9]{7}"};
  }
  bool istLaenderkuerzelBekannt(const std::string& k) const override { return k == "NW"; }
  bool pruefeZahlenpaar(int, int) const override { return false; }

 private:
  struct Format : IFormatierung {
    int stellenBezirk = 0;
    int getStellenBezirk() const override { return stellenBezirk; }
    int getStellenFinanzamt() const override { return 2; }
    int getStellenWeitere() const override { return 0; }
    int getStellenUnterscheidungsnummer() const override { return 4; }
    std::string getPraefix() const override { return ""; }
    std::string getTrennerNachFinanzamt() const override { return ""; }
    std::string getTrennerNachBezirk() const override { return "/"; }
    std::string getTrennerVorPruefziffer() const override { return ""; }
  };
  struct Verfahren : IPruefziffernverfahrenDefinition {
    std::vector<int> faktoren;
    std::string getName() const override { return "11er-Verfahren-NRW"; }
    std::vector<int> getFaktoren() const override { return faktoren; }
    std::vector<int> getSummanden() const override { return {}; }
  };
  bool mitNegativmustern_;
  Format format_;
  Verfahren verfahren_;
};

void pruefeSteuernummer(benchmark::State& state, bool mitNegativmustern) {
  const BenchDefdaten defdaten(mitNegativmustern);
  const SteuernummerVerifier& verifier = SteuernummerVerifier::instanz();
  if (verifier.pruefe("2893081508152", &defdaten) != 0) {
    state.SkipWithError("the benchmark's tax number does not pass");
  }
  for (auto _ : state) benchmark::DoNotOptimize(verifier.pruefe("2893081508152", &defdaten));
  state.SetItemsProcessed(state.iterations());
}

void BM_SteuernummerNegativmusterThreads(benchmark::State& state) {
  pruefeSteuernummer(state, true);
}
BENCHMARK(BM_SteuernummerNegativmusterThreads)->ThreadRange(1, 8)->UseRealTime();

// The same check without negative patterns: what the pattern lookups add.
void BM_SteuernummerOhneMusterThreads(benchmark::State& state) { pruefeSteuernummer(state, false); }
BENCHMARK(BM_SteuernummerOhneMusterThreads)->ThreadRange(1, 8)->UseRealTime();

void BM_IbanThreads(benchmark::State& state) {
  const IBANVerifier& verifier = IBANVerifier::instanz();
  if (verifier.pruefe("DE02120300000000202051", nullptr) != 0) {
    state.SkipWithError("the benchmark's IBAN does not pass");
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(verifier.pruefe("DE02120300000000202051", nullptr));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IbanThreads)->ThreadRange(1, 8)->UseRealTime();

}  // namespace
