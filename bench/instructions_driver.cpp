// The program scripts/instructions.sh runs under callgrind: it makes one document, warms up
// with the sample monthly return, and then runs the measured calls between two callgrind
// client requests that switch the collection on and off (callgrind started with
// --collect-atstart=no counts only these instructions). Outside valgrind the requests do
// nothing.
//
//   ivra_instructions_driver MODE DOCUMENT [--warmup K] [--repeat N] [--plugin PATH]
//     MODE      sax           a bare Xerces SAX parse, a fresh parser each time
//               read-process  read and process through the plug-in loaded with dlopen, the
//                             way the host library calls them, one service for the run
//               peak          read and process, then the resident memory they added at
//                             their peak to what the process had before (the document
//                             made, the plug-in loaded and warmed up), in kB ("peak_kb=")
//     DOCUMENT  monat         examples/ustva_monat.xml
//               bloecke:N     the same with its block repeated N times
//               leer:N        the same with N empty unknown elements <a/> in the payload
//     --warmup K  K calls of the same kind on the sample monthly return first (default 0)
//     --repeat N  N measured calls (default 1)
//
// Prints "size=BYTES" when the document is made, then "code=C" (the code of the last measured
// call) and, for peak, the peak.
// Exit status 0, 2 for a wrong call, 3 when memory ran out (std::bad_alloc).
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "bench/bench_dateien.h"
#include "bench/bench_lauf.h"
#include "host/check_run.h"
#include "host/plugin_library.h"
#include "host/stand_in_context.h"
#include "platform/xml_library.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

using namespace ivra::plugin2;

std::string dokument(const std::string& name) {
  const std::string& monat = ivra::bench::monatsBeispiel();
  if (name == "monat") return monat;
  const std::size_t doppelpunkt = name.find(':');
  if (doppelpunkt == std::string::npos) throw std::invalid_argument("unknown document " + name);
  const std::string art = name.substr(0, doppelpunkt);
  const long anzahl = std::stol(name.substr(doppelpunkt + 1));
  if (anzahl < 1) throw std::invalid_argument("the count must be positive: " + name);
  if (art == "bloecke") return ivra::bench::mitBloecken(static_cast<int>(anzahl));
  if (art == "leer") {
    const std::string nach = "<Steuerfall>";
    const std::size_t stelle = monat.find(nach) + nach.size();
    std::string text;
    text.reserve(monat.size() + 4 * static_cast<std::size_t>(anzahl));
    text.append(monat, 0, stelle);
    for (long i = 0; i < anzahl; ++i) text += "<a/>";
    text.append(monat, stelle, std::string::npos);
    return text;
  }
  throw std::invalid_argument("unknown document " + name);
}

// A value in kB of /proc/self/status ("VmRSS", "VmHWM"); -1 when it cannot be read.
long statusKb(const std::string& feld) {
  std::ifstream status("/proc/self/status");
  std::string zeile;
  while (std::getline(status, zeile)) {
    if (zeile.rfind(feld + ":", 0) == 0) return std::atol(zeile.c_str() + feld.size() + 1);
  }
  return -1;
}

// Gives free heap memory back to the system (what making the document freed) and starts the
// peak resident memory (VmHWM) anew from the present one.
void setzeSpitzeZurueck() {
  malloc_trim(0);
  std::ofstream clearRefs("/proc/self/clear_refs");
  clearRefs << "5";
}

struct Aufruf {
  std::string modus;
  std::string dokument;
  int warmup = 0;
  int repeat = 1;
  std::string plugin = IVRA_PLUGIN_FILE;
};

Aufruf leseAufruf(int argc, char** argv) {
  if (argc < 3) throw std::invalid_argument("usage: MODE DOCUMENT [--warmup K] [--repeat N]");
  Aufruf a;
  a.modus = argv[1];
  a.dokument = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) throw std::invalid_argument(name + " needs a value");
    const std::string wert = argv[++i];
    if (name == "--warmup") {
      a.warmup = std::stoi(wert);
    } else if (name == "--repeat") {
      a.repeat = std::stoi(wert);
    } else if (name == "--plugin") {
      a.plugin = wert;
    } else {
      throw std::invalid_argument("unknown option " + name);
    }
  }
  if (a.modus != "sax" && a.modus != "read-process" && a.modus != "peak") {
    throw std::invalid_argument("unknown mode " + a.modus);
  }
  if (a.warmup < 0 || a.repeat < 1) throw std::invalid_argument("bad --warmup or --repeat");
  return a;
}

// Only the measured calls are collected.
void beginneMessung() { CALLGRIND_TOGGLE_COLLECT; }
void beendeMessung() { CALLGRIND_TOGGLE_COLLECT; }

int sax(const std::string& xml) { return ivra::bench::saxParseOhneHandlerArbeit(xml).empty() ? 0 : 1; }

int laufe(const Aufruf& a) {
  const std::string xml = dokument(a.dokument);
  std::cout << "size=" << xml.size() << std::endl;
  // Xerces is set up before, as a host has it set up by the time it calls the plug-in: its
  // static data (some 15 M instructions of Unicode range tables) are not the plug-in's cost.
  ivra::platform::ensureXercesInitialized();
  int code = 0;
  if (a.modus == "sax") {
    for (int i = 0; i < a.warmup; ++i) sax(ivra::bench::monatsBeispiel());
    beginneMessung();
    for (int i = 0; i < a.repeat; ++i) code = sax(xml);
    beendeMessung();
    std::cout << "code=" << code << '\n';
    return 0;
  }

  ivra::bench::LaufHost host;
  const host::PluginLibrary library(a.plugin);
  using Getter = iface::IZelvarDataProcessingService* (*)(iface::IPluginContext*);
  const auto getter = library.function<Getter>(host::kDataProcessingGetter);
  std::unique_ptr<iface::IZelvarDataProcessingService> service(
      getter(new host::StandInContext()));
  if (!service) throw std::runtime_error("the plug-in made no data-processing service");
  ivra::bench::beispielDefdaten();
  for (int i = 0; i < a.warmup; ++i) ivra::bench::leseUndPruefe(*service, ivra::bench::monatsBeispiel());

  long vorher = 0;
  if (a.modus == "peak") {
    setzeSpitzeZurueck();
    vorher = statusKb("VmRSS");
  }
  beginneMessung();
  for (int i = 0; i < a.repeat; ++i) code = ivra::bench::leseUndPruefe(*service, xml);
  beendeMessung();
  std::cout << "code=" << code;
  if (a.modus == "peak") std::cout << " peak_kb=" << statusKb("VmHWM") - vorher;
  std::cout << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return laufe(leseAufruf(argc, argv));
  } catch (const std::bad_alloc&) {
    std::cout << "out of memory\n";
    return 3;
  } catch (const std::invalid_argument& e) {
    std::cerr << "ivra_instructions_driver: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "ivra_instructions_driver: " << e.what() << '\n';
    return 1;
  }
}
