// The stand-in print engine's own work for one block of the size of the form: reading a
// template with a line for each of the 118 fields, laying out the field lines and rendering
// the pages to PDF.
#include <benchmark/benchmark.h>

#include <string>

#include "host/print/page_layout.h"
#include "host/print/template_document.h"

namespace {

constexpr int kFelder = 118;

std::string vorlage() {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ivraprint name=\"b\"><dokument>"
                     "<felder name=\"alle\" ueberschrift=\"Umsätze\">";
  for (int i = 0; i < kFelder; ++i) {
    text += "<feld pfad=\"/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz" +
            std::to_string(i) + "\" text=\"Steuerpflichtige Umsätze zum Steuersatz von 19 % Nr. " +
            std::to_string(i) + "\"/>";
  }
  return text + "</felder></dokument></ivraprint>";
}

void BM_VorlageLesen(benchmark::State& state) {
  const std::string text = vorlage();
  for (auto _ : state) {
    auto gelesen = ivra::print2::host::parseTemplate(text);
    benchmark::DoNotOptimize(gelesen.root.children.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_VorlageLesen);

void BM_SeitenSetzenUndPdf(benchmark::State& state) {
  for (auto _ : state) {
    ivra::print2::host::PageLayout layout(nullptr);
    layout.paragraph("Umsatzsteuer-Voranmeldung 2018 - Januar 2018", 14, true,
                     ivra::print2::host::Ausrichtung::Mitte, 0, 0);
    for (int i = 0; i < kFelder; ++i) {
      layout.fieldLine("Steuerpflichtige Umsätze zum Steuersatz von 19 % Nr. " + std::to_string(i),
                       "Zeile " + std::to_string(i), std::to_string(i), "1.234.567,89", 0);
    }
    layout.watermark("-- Vorschau - Vorschau - Vorschau --", 40);
    std::string pdf;
    std::string fehler;
    ivra::print2::host::renderPdf(layout, pdf, fehler);
    benchmark::DoNotOptimize(pdf.size());
  }
}
BENCHMARK(BM_SeitenSetzenUndPdf)->Unit(benchmark::kMillisecond);

}  // namespace
