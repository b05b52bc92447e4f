/*
 * Takes one transfer document through read, process and print of the plug-in and reports what came
 * of it. runPrintCommand turns the arguments into Optionen, loads the input, the definition data
 * and both libraries, and hands them to drucke. That function sets up the host, the request and
 * the print engine, makes the plug-in calls in order and collects codes, written files, log lines
 * and the first failure in a Lauf. The report and the exit status are then derived from this Lauf.
 * Exceptions inside rufe end up in the Lauf; other standard exceptions from loading or setup reach
 * the catch in runPrintCommand.
 */
#include "host/cli/print_command.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>

#include "host/check_run.h"
#include "host/eingabe_datei.h"
#include "host/cli/optionen_leser.h"
#include "host/cli/standardausgabe.h"
#include "host/cli/transfer_header_reader.h"
#include "host/plugin_library.h"
#include "host/plugin_services.h"
#include "host/print/engine_module.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_context.h"
#include "host/stand_in_defdaten.h"
#include "host/stand_in_host.h"
#include "platform/local_time.h"

namespace ivra::plugin2::host::cli {
namespace {

using DataProcessingGetter = iface::IZelvarDataProcessingService* (*)(iface::IPluginContext*);

// Soft result codes of process: printing goes on after them.
bool istWeich(int code) {
  return code == 0 || code == kPlausibilitaetsfehler || code == kNurHinweise;
}

// The parsed command line with its defaults. An empty defdaten or plugin means the command's
// default path; signiert and vorlage are optional so that "not given" stays distinct from a given
// value.
struct Optionen {
  std::string datei;
  std::string pdf;
  int druckmodus = print2::kPrintModePreview;
  std::string betriebsmodus = "2";
  std::optional<bool> signiert;
  std::optional<std::string> vorlage;
  std::string uebermittlung;
  std::string defdaten;
  std::string plugin;
  int logLevel = 3;
  bool hilfe = false;
};

// Fourteen digits YYYYMMDDhhmmss of a date and time that exist.
bool istZeitpunkt(const std::string& text) {
  if (text.size() != 14) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const auto zahl = [&](std::size_t von, std::size_t laenge) {
    // Cannot throw: the text is known to be fourteen digits, and at most four are converted at a
    // time.
    return std::stoi(text.substr(von, laenge));
  };
  const int jahr = zahl(0, 4);
  const int monat = zahl(4, 2);
  const int tag = zahl(6, 2);
  if (jahr < 1 || monat < 1 || monat > 12 || tag < 1) return false;
  const bool schaltjahr = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
  constexpr int kTage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month was checked above, so the index stays within 0 to 11. 20240229 passes (29 is not
  // above 28 + 1), 20230229 fails, and so does 19000229, because 1900 is divisible by 100 but not
  // by 400.
  if (tag > kTage[monat - 1] + (monat == 2 && schaltjahr ? 1 : 0)) return false;
  return zahl(8, 2) <= 23 && zahl(10, 2) <= 59 && zahl(12, 2) <= 59;
}

// Reads all arguments before it checks for missing ones, so a faulty option is reported even next
// to --help. When an option is repeated, the last value counts; a second file is an error.
Optionen leseOptionen(const std::vector<std::string>& args) {
  Optionen o;
  bool dateiGesetzt = false;
  OptionenLeser l(args);
  while (l.weiter()) {
    const std::string& name = l.name();
    if (l.istArgument()) {
      // A flag of its own, since an empty argument also counts as a file name and o.datei could
      // not show that one was given.
      if (dateiGesetzt) throw Aufruffehler("mehr als eine Datei angegeben ('" + name + "')");
      o.datei = name;
      dateiGesetzt = true;
    } else if (name == "--help" || name == "-h") {
      o.hilfe = true;
    } else if (name == "--pdf") {
      o.pdf = l.wert();
    } else if (name == "--mode") {
      const std::string modus = l.wert();
      if (modus == "preview") {
        o.druckmodus = print2::kPrintModePreview;
      } else if (modus == "live") {
        o.druckmodus = print2::kPrintModeLive;
      } else if (modus == "debug") {
        o.druckmodus = print2::kPrintModeDebug;
      } else {
        throw Aufruffehler("--mode erwartet preview, live oder debug, nicht '" + modus + "'");
      }
    } else if (name == "--operating-mode") {
      const std::string modus = l.wert();
      if (modus == "client") {
        o.betriebsmodus = "2";
      } else if (modus == "server") {
        o.betriebsmodus = "1";
      } else if (modus == "none") {
        o.betriebsmodus.clear();
      } else {
        throw Aufruffehler("--operating-mode erwartet client, server oder none, nicht '" + modus +
                           "'");
      }
    } else if (name == "--signed") {
      l.schalter();
      o.signiert = true;
    } else if (name == "--unsigned") {
      l.schalter();
      o.signiert = false;
    } else if (name == "--template") {
      o.vorlage = l.wert();
    } else if (name == "--transmission-time") {
      o.uebermittlung = l.wert();
      if (!istZeitpunkt(o.uebermittlung)) {
        throw Aufruffehler("--transmission-time erwartet YYYYMMDDhhmmss, nicht '" +
                           o.uebermittlung + "'");
      }
    } else if (name == "--definition-data") {
      o.defdaten = l.wert();
    } else if (name == "--plugin") {
      o.plugin = l.wert();
    } else if (name == "--log-level") {
      o.logLevel = l.logLevel();
    } else {
      l.unbekannt();
    }
  }
  // Help needs neither FILE nor --pdf, so it leaves before both checks.
  if (o.hilfe) return o;
  if (!dateiGesetzt) throw Aufruffehler("keine Datei angegeben");
  // Catches an empty value such as "--pdf=" as well as the missing option.
  if (o.pdf.empty()) throw Aufruffehler("--pdf OUT.pdf fehlt");
  return o;
}

std::string leseEingabe(const std::string& datei, std::istream& in) {
  if (datei == "-") {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return leseEingabeDatei(datei);
}

// The transmission time as the header carries it: YYYYMMDDhhmmss, now when not given.
std::string uebermittlungszeitpunkt(const std::string& gegeben) {
  if (!gegeben.empty()) return gegeben;
  const platform::LocalTime t = platform::localTimeNow();
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

// The directory part of the PDF name: documents may be written there only.
std::string verzeichnisVon(const std::string& pdf) {
  // "a/b/out.pdf" gives "a/b", "/out.pdf" gives "/", and "out.pdf" gives an empty string.
  const std::size_t strich = pdf.rfind('/');
  if (strich == std::string::npos) return "";
  return strich == 0 ? "/" : pdf.substr(0, strich);
}

// What a run leaves behind for the report. processCode and printCode stay empty unless the call
// returned; readCode is 0 also when read was not reached or threw, so it has to be read together
// with werkzeugFehler.
struct Lauf {
  int readCode = 0;
  std::optional<int> processCode;
  std::optional<int> printCode;
  std::string werkzeugFehler;
  std::vector<std::string> dateien;
  LogProtokoll log;
};

// Runs one step and turns any exception into the text in werkzeugFehler, prefixed with the step's
// name. The first failure is kept, so a later one during the releases does not hide the cause.
// True means just that nothing was thrown; the result code is checked by the caller.
template <typename Call>
bool rufe(const char* name, Lauf& lauf, Call call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    if (lauf.werkzeugFehler.empty()) lauf.werkzeugFehler = std::string(name) + ": " + e.what();
  } catch (...) {
    if (lauf.werkzeugFehler.empty()) lauf.werkzeugFehler = std::string(name) + ": unbekannte Ausnahme";
  }
  return false;
}

// The libraries belong to the caller and therefore outlive the engine and the service created
// here. A result code or an exception in a plug-in call does not end the function early: the
// releases and the collecting at the end still run.
Lauf drucke(const Optionen& o, const std::string& xml, iface::IDefdaten& defdaten,
            const PluginLibrary& library, const PluginLibrary& druckModul) {
  Lauf lauf;
  StandInHost host;
  ScopedCurrentHost current(host);
  // The print targets and a template file are real files.
  host.setRealFiles(true);
  // Known also without --template, as the host knows it: empty, the embedded template.
  host.settings().setString(print2::kDruckvorlageEinstellung, o.vorlage ? *o.vorlage : "");

  TransferHeaderWerte header;
  uebernimmTransferHeader(xml, header);
  // The document's values come first and the options override them; the transmission time is
  // replaced in every case, by the given one or by the current time.
  if (o.signiert) header.signiert = *o.signiert;
  header.uebermittlungszeitpunkt = uebermittlungszeitpunkt(o.uebermittlung);
  TransferDatenWerte daten;
  daten.testfall = !header.testmerker.empty();
  daten.druckAngefordert = true;
  // Debug mode counts as a preview too; live alone clears the flag.
  daten.vorschau = o.druckmodus != print2::kPrintModeLive;
  daten.pdfDateiname = o.pdf;
  StandInProcessingRequest request(xml, StandInTransferDaten(daten, header));
  RecordingFehlerliste fehlerliste;

  print2::host::EngineOptionen engineOptionen;
  engineOptionen.druckmodus = o.druckmodus;
  engineOptionen.betriebsmodus = o.betriebsmodus;
  engineOptionen.ausgabeVerzeichnis = verzeichnisVon(o.pdf);
  const auto machEngine =
      druckModul.function<print2::host::PrintEngineFactory>(print2::host::kPrintEngineFactory);
  const std::unique_ptr<print2::host::PrintEngine> engine(
      machEngine(&host.logger(), &engineOptionen));
  // Outside rufe, so this goes to the catch in runPrintCommand and ends the command before any
  // report is written.
  if (!engine) throw std::runtime_error("die Druckmaschine wurde nicht erzeugt");

  std::unique_ptr<iface::IZelvarDataProcessingService> service;
  // Looking up the getter and creating the service share one step, so a failure in either is
  // recorded under the getter's name and the calls below are skipped.
  const bool bereit = rufe(kDataProcessingGetter, lauf, [&] {
    const auto getter = library.function<DataProcessingGetter>(kDataProcessingGetter);
    service.reset(getter(new StandInContext()));
    if (!service) throw std::runtime_error("der Dienst wurde nicht erzeugt");
  });
  // The short-circuit keeps the order: each call runs only if the one before returned with an
  // acceptable code. For read that is 0 alone; for process the soft codes also pass. processCode
  // can be dereferenced because a true result of rufe means it was assigned.
  if (bereit && rufe("read", lauf, [&] { lauf.readCode = service->read(&request); }) &&
      lauf.readCode == 0 &&
      rufe("process", lauf, [&] { lauf.processCode = service->process(&request, &defdaten, &fehlerliste); }) &&
      istWeich(*lauf.processCode)) {
    rufe("print", lauf, [&] { lauf.printCode = service->print(&request, &defdaten, &engine->pdfErstellung()); });
  }
  // The payload is given up while the service still exists. Both steps run after a failed or
  // skipped call too.
  rufe("Nutzdaten freigeben", lauf, [&] { request.setNutzdaten(nullptr); });
  rufe("Dienst freigeben", lauf, [&] { service.reset(); });
  // Collected after the releases and whatever the outcome, so a run that failed halfway still
  // reports the files already written and its log.
  lauf.dateien = engine->writtenFiles();
  lauf.log = host.logger().uebernimmProtokoll();
  return lauf;
}

}  // namespace

// The default definition data path is inserted in the middle of the text. The options and exit
// statuses listed here repeat what leseOptionen and runPrintCommand implement, so a change there
// has to be made here too.
void printPrintUsage(std::ostream& out, const std::string& defaultDefdaten) {
  out << "Usage: ustva-check [--plugin PATH] print [OPTIONS] FILE --pdf OUT.pdf\n"
         "\n"
         "Reads and processes a transfer document (FILE, or - for standard input) through the\n"
         "plug-in like check, and when processing ended without a hard failure prints it:\n"
         "one PDF per data block. With one block the PDF is OUT.pdf; with several each block's\n"
         "PDF is OUT_<NutzdatenTicket>.pdf (or OUT.pdf with every %t replaced by the ticket).\n"
         "Documents are only written into the directory of OUT.pdf.\n"
         "\n"
         "Options:\n"
         "  --pdf OUT.pdf            the PDF file name of the print output (required)\n"
         "  --mode preview|live|debug  print mode (default preview)\n"
         "  --operating-mode client|server|none\n"
         "                           operating mode of the print engine (default client;\n"
         "                           none: not given)\n"
         "  --signed, --unsigned     the return counts as signed or not (default: from the\n"
         "                           document's Vorgang: signed unless it names NoSig)\n"
         "  --template XML|PATH      the external print template setting: the template's XML\n"
         "                           text or the path of a template file (default: the\n"
         "                           plug-in's embedded template)\n"
         "  --transmission-time YYYYMMDDhhmmss\n"
         "                           transmission time of the transfer header, a date and\n"
         "                           time that exist (default now)\n"
         "  --definition-data FILE   definition data (JSON; default: "
      << defaultDefdaten
      << ")\n"
         "  --log-level N            show host log lines of level N and above on standard\n"
         "                           error (default 3)\n"
         "  --plugin PATH            the plug-in library to load\n"
         "  --help                   print this text\n"
         "  --                       ends the options: the argument after it is the FILE\n"
         "\n"
         "Exit status: 0 printed; 2 not printed (a hard code of read or process, or print\n"
         "answered a code other than 0); 3 the tool failed (plug-in not loadable, an exception\n"
         "out of a plug-in call, unreadable input, standard output not written); 64 usage\n"
         "error.\n";
}

int runPrintCommand(const std::vector<std::string>& args, const std::string& defaultPlugin,
                    const std::string& defaultDefdaten, const std::string& druckModulPfad,
                    std::istream& in, std::ostream& out, std::ostream& err) {
  Optionen o;
  try {
    o = leseOptionen(args);
  } catch (const Aufruffehler& e) {
    meldeAufruffehler("print", e.what(), err);
    return kExitDruckAufruf;
  }
  if (o.hilfe) {
    printPrintUsage(out, defaultDefdaten);
    return ausgabeGeschrieben(out, err, "print") ? kExitGedruckt : kExitDruckWerkzeugfehler;
  }
  // Declared outside the try block because the report below needs it after the definition data and
  // both libraries have been destroyed.
  Lauf lauf;
  try {
    const std::string xml = leseEingabe(o.datei, in);
    StandInDefdaten defdaten =
        StandInDefdaten::ausDatei(o.defdaten.empty() ? defaultDefdaten : o.defdaten);
    const PluginLibrary library(o.plugin.empty() ? defaultPlugin : o.plugin);
    const PluginLibrary druckModul(druckModulPfad);
    lauf = drucke(o, xml, defdaten, library, druckModul);
    // Called after drucke has returned, when the engine is already destroyed, but while the module
    // is still in scope.
    druckModul.function<print2::host::ReleaseFontCachesFunction>(
        print2::host::kReleaseFontCachesFunction)();
  } catch (const std::exception& e) {
    err << "ustva-check print: " << e.what() << "\n";
    return kExitDruckWerkzeugfehler;
  }
  for (const LogProtokoll::Zeile zeile : lauf.log) {
    // With the default of 3, lines of level 3 and above appear; 0 lets through every line from
    // level 0 up.
    if (zeile.first >= o.logLevel) err << "[" << zeile.first << "] " << zeile.second << '\n';
  }
  out << "Datei: " << o.datei << '\n';
  out << "read: " << lauf.readCode << '\n';
  if (lauf.processCode) {
    out << "process: " << *lauf.processCode << " ("
        << bedeutung(*lauf.processCode, o.defdaten.empty() ? defaultDefdaten : o.defdaten) << ")\n";
  }
  if (lauf.printCode) out << "print: " << *lauf.printCode << '\n';
  for (const std::string& datei : lauf.dateien) out << "PDF: " << datei << '\n';
  // Comes after the codes and files, so these are shown even for a failed run. The result of the
  // flush is not needed, since the status is 3 either way, but a write error is still reported.
  if (!lauf.werkzeugFehler.empty()) {
    err << "ustva-check print: " << lauf.werkzeugFehler << "\n";
    ausgabeGeschrieben(out, err, "print");
    return kExitDruckWerkzeugfehler;
  }
  // No step threw at this point, so a missing print code means that a hard code stopped the chain:
  // a nonzero one from read, otherwise one from process.
  if (!lauf.printCode) {
    out << "Nicht gedruckt: "
        << (lauf.readCode != 0 ? "read" : "process") << " endete mit einem harten Code\n";
    return ausgabeGeschrieben(out, err, "print") ? kExitNichtGedruckt : kExitDruckWerkzeugfehler;
  }
  if (!ausgabeGeschrieben(out, err, "print")) return kExitDruckWerkzeugfehler;
  // Soft codes get no leniency here: any nonzero answer of print gives status 2, even if PDF files
  // were listed above.
  return *lauf.printCode == 0 ? kExitGedruckt : kExitNichtGedruckt;
}

}  // namespace ivra::plugin2::host::cli
