// Time and memory of the large hostile documents through read and process of the plug-in
// library loaded with dlopen: a 50 MB text value, 100,000 repetitions of one field,
// 100,000-deep nesting and an entity expansion ("billion laughs"). The time is the
// benchmark's; peak_rss_MB is the peak resident memory of a child process that checks the
// document once, less that of a child that checks the plain sample (so the document's own
// share).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "host/check_run.h"
#include "host/plugin_library.h"
#include "host/stand_in_defdaten.h"

namespace ivra::plugin2::host {
namespace {

std::string datei(const std::string& relativ) {
  const std::string pfad = std::string(IVRA_SOURCE_DIR) + "/" + relativ;
  std::ifstream in(pfad, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + pfad);
  std::ostringstream inhalt;
  inhalt << in.rdbuf();
  return inhalt.str();
}

const std::string& monat() {
  static const std::string text = datei("examples/ustva_monat.xml");
  return text;
}

std::string ersetze(const std::string& was, const std::string& durch) {
  std::string text = monat();
  text.replace(text.find(was), was.size(), durch);
  return text;
}

const PluginLibrary& library() {
  static const PluginLibrary l(IVRA_PLUGIN_FILE);
  return l;
}

StandInDefdaten& defdaten() {
  static StandInDefdaten d = StandInDefdaten::ausText(
      datei("host/data/beispiel-definitionsdaten.json"), "beispiel-definitionsdaten.json");
  return d;
}

CheckErgebnis pruefe(const std::string& xml) {
  CheckEingabe e;
  e.xml = xml;
  e.transferHeader.herstellerId = "74931";
  e.transferHeader.testmerker = "700000004";
  e.transferDaten.testfall = true;
  e.defdaten = &defdaten();
  return runCheck(library(), e);
}

// Peak resident kilobytes of a child that checks the document once.
long spitzeKb(const std::string& xml) {
  const pid_t kind = fork();
  if (kind == 0) {
    pruefe(xml);
    _exit(0);
  }
  int status = 0;
  rusage nutzung{};
  if (kind < 0 || wait4(kind, &status, 0, &nutzung) != kind) return -1;
  return nutzung.ru_maxrss;
}

std::string dokument(int fall) {
  switch (fall) {
    case 0:
      return ersetze("<Ort>Stuttgart</Ort>", "<Ort>" + std::string(50u << 20, 'a') + "</Ort>");
    case 1: {
      std::string kz81;
      for (int i = 0; i < 100000; ++i) kz81 += "<Kz81>10000</Kz81>";
      return ersetze("<Kz81>10000</Kz81>", kz81);
    }
    case 2: {
      std::string tief;
      for (int i = 0; i < 100000; ++i) tief += "<e>";
      return ersetze("<Steuerfall>", "<Steuerfall>" + tief);
    }
    default: {
      std::string dtd = "<!DOCTYPE Zelvar [<!ENTITY lol0 \"lol\">";
      for (int i = 1; i <= 9; ++i) {
        dtd += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) dtd += "&lol" + std::to_string(i - 1) + ";";
        dtd += "\">";
      }
      std::string text = ersetze("<Ort>Stuttgart</Ort>", "<Ort>&lol9;</Ort>");
      text.replace(text.find("<Zelvar"), 7, dtd + "]><Zelvar");
      return text;
    }
  }
}

void BM_FeindlichesDokument(benchmark::State& state) {
  const std::string xml = dokument(static_cast<int>(state.range(0)));
  pruefe(monat());  // set-up on first use is not part of the document's cost
  for (auto _ : state) benchmark::DoNotOptimize(pruefe(xml).endCode);
  state.counters["input_MB"] = static_cast<double>(xml.size()) / (1 << 20);
  state.counters["peak_rss_MB"] =
      static_cast<double>(spitzeKb(xml) - spitzeKb(monat())) / 1024.0;
}
// 0: 50 MB value, 1: 100,000 repetitions, 2: 100,000-deep nesting, 3: entity expansion.
BENCHMARK(BM_FeindlichesDokument)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ivra::plugin2::host
