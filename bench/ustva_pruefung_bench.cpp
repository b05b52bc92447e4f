// Cost of checking the sample monthly advance return (examples/ustva_monat.xml) through the
// form's validator: formal check of every field plus all 38 rules (rule kind 3), beside a bare
// Xerces SAX parse of the same payload bytes with a handler that does nothing and beside the
// E-XML read alone. The check also runs on 1, 4 and 8 threads at once through one validator,
// each thread with its own data set and result sink. Tax numbers are checked by their pattern
// only: no definition data are set.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_dateien.h"
#include "forms/ustva_2018/er_validator_ivra_ustva_2018.h"
#include "rules/core/daten_impl.h"
#include "rules/core/logger_impl.h"
#include "rules/core/validierungs_modus.h"
#include "rules/xml/exml_lesen_testutil.h"

namespace ivra_ustva_2018 {
namespace {

using namespace zelvarrules_52_0;

class ZaehlendesErgebnis : public IErgebnis {
 public:
  void addInfo(const std::string&, const std::string&, const IIdentifier&,
               const std::string&) override {
    ++anzahl_;
  }
  void addHinweis(const std::string&, const std::string&, const IIdentifier&,
                  const std::string&) override {
    ++anzahl_;
  }
  void addFehler(const std::string&, const std::string&, const IIdentifier&,
                 const std::string&) override {
    ++anzahl_;
  }
  int getAnzahl() const override { return anzahl_; }

 private:
  int anzahl_ = 0;
};

// The raw text inside the sample's Nutzdaten element, as the plug-in hands it to the reader.
const std::string& nutzdaten() {
  static const std::string text = [] {
    const std::string& transfer = ivra::bench::monatsBeispiel();
    const std::string auf = "<Nutzdaten>";
    const auto start = transfer.find(auf) + auf.size();
    return transfer.substr(start, transfer.find("</Nutzdaten>") - start);
  }();
  return text;
}

void BM_SaxParseOhneHandlerArbeit(benchmark::State& state) {
  const std::string& xml = nutzdaten();
  for (auto _ : state) {
    const std::string meldung = ivra::bench::saxParseOhneHandlerArbeit(xml);
    if (!meldung.empty()) state.SkipWithError(meldung.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_SaxParseOhneHandlerArbeit);

void BM_EXMLLesen(benchmark::State& state) {
  const std::string& xml = nutzdaten();
  for (auto _ : state) {
    DatenImpl daten;
    exmltest::leseEXML(xml, daten);
    benchmark::DoNotOptimize(daten.getWerte().size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_EXMLLesen);

const ERValidator_ivra_ustva_2018& validator() {
  static const ERValidator_ivra_ustva_2018 kValidator;
  return kValidator;
}

// Formal check and all rules of the data set read once per thread; the validator is set up
// before the first measured check.
void BM_PruefungAllerRegeln(benchmark::State& state) {
  DatenImpl daten;
  exmltest::leseEXML(nutzdaten(), daten);
  validator().getMeta();
  ValidierungsModus modus;
  modus.regelart = 3;
  LoggerImpl logger;
  for (auto _ : state) {
    ZaehlendesErgebnis ergebnis;
    validator().checkAll(daten, {}, ergebnis, modus, logger);
    if (ergebnis.getAnzahl() != 0) state.SkipWithError("the valid sample gave findings");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PruefungAllerRegeln)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();

}  // namespace
}  // namespace ivra_ustva_2018
