// Reading speed of the E-XML reader against a bare Xerces SAX parse of the same bytes with a
// handler that does nothing; the ratio of the two is the reader's own cost (paths, indices,
// transcoding, storing into the data set). Payloads: one VAT advance return with a dozen
// Kennzahlen, and a payload with 1,000 repeated entries.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_dateien.h"
#include "rules/core/daten_impl.h"
#include "rules/core/logger_impl.h"
#include "rules/xml/exml_lesen_testutil.h"

namespace zelvarrules_52_0 {
namespace {

// Builds the small payload: a fixed head that leaves Nutzdaten, Anmeldungssteuern, Steuerfall and
// Umsatzsteuervoranmeldung open, then one element per Kennzahl, then the closing tags in reverse
// order.
std::string ustvaPayload() {
  std::string xml =
      "<Nutzdaten><Anmeldungssteuern art=\"UStVA\" version=\"201801\">"
      "<DatenLieferant><Name>Muster GmbH</Name><Strasse>Hauptstrasse 1</Strasse>"
      "<PLZ>10115</PLZ><Ort>Berlin</Ort><Telefon>030 1234567</Telefon>"
      "<Email>buchhaltung@example.org</Email></DatenLieferant>"
      "<Erstellungsdatum>20180510</Erstellungsdatum>"
      "<Steuerfall><Unternehmer><Bezeichnung>Muster GmbH</Bezeichnung>"
      "<Str>Hauptstrasse</Str><Hausnummer>1</Hausnummer><PLZ>10115</PLZ><Ort>Berlin</Ort>"
      "</Unternehmer><Umsatzsteuervoranmeldung><Jahr>2018</Jahr><Zeitraum>04</Zeitraum>"
      "<Steuernummer>1121081508150</Steuernummer><Kz09>74931*Muster*Berlin</Kz09>";
  const char* kennzahlen[][2] = {{"Kz10", "1"},        {"Kz41", "15000"},   {"Kz81", "125000"},
                                 {"Kz86", "8000"},     {"Kz35", "1200"},    {"Kz36", "228.00"},
                                 {"Kz66", "18250.75"}, {"Kz61", "350.10"},  {"Kz67", "120.00"},
                                 {"Kz62", "410.00"},   {"Kz83", "5497.15"}, {"Kz89", "700"}};
  // Each pair becomes one element, so {"Kz41", "15000"} is appended as <Kz41>15000</Kz41>. Values
  // go in unescaped and must therefore hold no markup characters.
  for (const auto& kz : kennzahlen) {
    xml += std::string("<") + kz[0] + ">" + kz[1] + "</" + kz[0] + ">";
  }
  xml += "</Umsatzsteuervoranmeldung></Steuerfall></Anmeldungssteuern></Nutzdaten>";
  return xml;
}

std::string wiederholtePayload() {
  std::string xml =
      "<Nutzdaten><Anmeldungssteuern art=\"UStVA\" version=\"201801\">"
      "<Erstellungsdatum>20180510</Erstellungsdatum><Steuerfall><Liste>";
  // The entries are siblings of the same name whose text differs: the first has the Betrag 17.50,
  // the last 17000.50.
  for (int i = 1; i <= 1000; ++i) {
    xml += "<Eintrag><Bezeichnung>Position " + std::to_string(i) + "</Bezeichnung><Betrag>" +
           std::to_string(i * 17) + ".50</Betrag></Eintrag>";
  }
  xml += "</Liste></Steuerfall></Anmeldungssteuern></Nutzdaten>";
  return xml;
}

// The first call builds both texts, whichever is asked for, and later calls return the same
// strings. The benchmarks call it ahead of their timed loop, so building is not measured. 0
// selects the return, any other number the repeated entries.
const std::string& payload(int welche) {
  static const std::string ustva = ustvaPayload();
  static const std::string wiederholt = wiederholtePayload();
  return welche == 0 ? ustva : wiederholt;
}

// Must choose by the same test as payload(), or results would carry the wrong name.
const char* etikett(int welche) { return welche == 0 ? "UStVA" : "1000 entries"; }

void BM_EXMLReader(benchmark::State& state) {
  const std::string& xml = payload(static_cast<int>(state.range(0)));
  LoggerImpl logger;
  for (auto _ : state) {
    // Data set and control object are new in each iteration, so no read meets values of an earlier
    // one; making and destroying them counts towards the time.
    DatenImpl daten;
    exmltest::Steuerung steuerung;
    exmltest::leseEXML(xml, daten, steuerung, logger);
    benchmark::DoNotOptimize(daten.getWerte().size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
  state.SetLabel(etikett(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EXMLReader)->Arg(0)->Arg(1);

void BM_XercesSaxOhneHandlerArbeit(benchmark::State& state) {
  const std::string& xml = payload(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::string meldung = ivra::bench::saxParseOhneHandlerArbeit(xml);
    // A message means the parse failed; the run is then reported as an error instead of as a floor
    // to compare with.
    if (!meldung.empty()) state.SkipWithError(meldung.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
  state.SetLabel(etikett(static_cast<int>(state.range(0))));
}
// Same arguments as the reader's benchmark, so results with equal labels can be divided.
BENCHMARK(BM_XercesSaxOhneHandlerArbeit)->Arg(0)->Arg(1);

}  // namespace
}  // namespace zelvarrules_52_0
