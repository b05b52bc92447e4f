// Cost of checking the sample monthly advance return (examples/ustva_monat.xml) through the
// form's validator: formal check of every field plus all 38 rules (rule kind 3), beside a bare
// Xerces SAX parse of the same payload bytes with a handler that does nothing and beside the
// E-XML read alone. The check also runs on 1, 4 and 8 threads at once through one validator,
// each thread with its own data set and result sink. Tax numbers are checked by their pattern
// only: no definition data are set.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include "forms/ustva_2018/er_validator_ivra_ustva_2018.h"
#include "rules/core/daten_impl.h"
#include "rules/core/logger_impl.h"
#include "rules/core/validierungs_modus.h"
#include "rules/xml/exml_reader.h"
#include "rules/xml/sax_parser.h"

namespace ivra_ustva_2018 {
namespace {

using namespace zelvarrules_52_0;

class Steuerung : public ISteuerungsInformation {
 public:
  std::string getDatenart() const override { return datenart_; }
  std::string getVersion() const override { return version_; }
  void setDatenart(std::string d) override { datenart_ = std::move(d); }
  void setVersion(std::string v) override { version_ = std::move(v); }
  const std::string& getAnhaengeVersion() const override { return anhaenge_; }
  void setAnhaengeVersion(std::string v) override { anhaenge_ = std::move(v); }

 private:
  std::string datenart_;
  std::string version_;
  std::string anhaenge_;
};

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
    const std::string pfad = std::string(IVRA_SOURCE_DIR) + "/examples/ustva_monat.xml";
    std::ifstream in(pfad, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + pfad);
    std::ostringstream inhalt;
    inhalt << in.rdbuf();
    const std::string transfer = inhalt.str();
    const std::string auf = "<Nutzdaten>";
    const auto start = transfer.find(auf) + auf.size();
    return transfer.substr(start, transfer.find("</Nutzdaten>") - start);
  }();
  return text;
}

void lies(const std::string& xml, DatenImpl& daten) {
  static const EXMLReader reader(true);
  LoggerImpl logger;
  Steuerung steuerung;
  std::vector<Einlesefehler> fehler;
  XMLReaderErgebnis ergebnis;
  ergebnis.Daten = &daten;
  ergebnis.SteuerungsInformation = &steuerung;
  reader.read(xml, ergebnis, &logger, fehler);
}

void BM_SaxParseOhneHandlerArbeit(benchmark::State& state) {
  const std::string& xml = nutzdaten();
  for (auto _ : state) {
    xercesc::DefaultHandler handler;
    SaxParser parser(handler);
    const xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(xml.data()),
                                            xml.size(), u"");
    const std::string meldung = parser.parse(quelle);
    if (!meldung.empty()) state.SkipWithError(meldung.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_SaxParseOhneHandlerArbeit);

void BM_EXMLLesen(benchmark::State& state) {
  const std::string& xml = nutzdaten();
  for (auto _ : state) {
    DatenImpl daten;
    lies(xml, daten);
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
  lies(nutzdaten(), daten);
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
