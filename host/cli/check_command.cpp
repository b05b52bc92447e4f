/*
 * Runs the check command: options become one set of settings, definition data and plug-in are
 * loaded once, and every named file is then checked as a job of a batch. A job reads its document,
 * fills a CheckEingabe from the document's header and the options, and hands runCheck a callback
 * that writes the report, as JSON or readable text, while the blocks still live. Jobs share the
 * loaded objects, the options and the text of standard input, which are only read once the batch
 * starts, and one atomic exit status that can only rise. Usage errors and failed loading end the
 * command before a job starts.
 */
#include "host/cli/check_command.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "host/check_jobs.h"
#include "host/check_run.h"
#include "host/cli/check_bericht.h"
#include "host/eingabe_datei.h"
#include "host/cli/json_text.h"
#include "host/cli/optionen_leser.h"
#include "host/cli/standardausgabe.h"
#include "host/cli/transfer_header_reader.h"
#include "host/plugin_library.h"
#include "host/stand_in_defdaten.h"
#include "platform/xml_library.h"

namespace ivra::plugin2::host::cli {
namespace {

// The optional members keep "not given" apart from "given as empty text": an absent one leaves the
// document's value or the default in force, while a present one overrides it even when it is
// empty.
struct Optionen {
  std::vector<std::string> dateien;
  // Worker threads; 0: as many as the processor has cores.
  unsigned jobs = 0;
  std::string plugin;
  std::string defdaten;
  std::optional<std::string> datenart;
  std::optional<std::string> herstellerId;
  std::optional<std::string> testmerker;
  std::optional<bool> testfall;
  std::string regeln = "all";
  std::optional<std::string> testDatum;
  bool trace = false;
  bool freigabeAbschaltung = false;
  bool nurAusnahmen = false;
  bool druck = false;
  std::string pdfDateiname;
  bool pdfAusgabe = false;
  bool json = false;
  int logLevel = 3;
  bool hilfe = false;
};

// Reads the options; Aufruffehler for anything the command does not accept.
Optionen leseOptionen(const std::vector<std::string>& args) {
  Optionen o;
  // Standard input can be read through only once, so a second '-' is refused here; runCheckCommand
  // relies on this when it keeps a single text for it.
  bool standardeingabe = false;
  OptionenLeser l(args);
  while (l.weiter()) {
    const std::string& name = l.name();
    if (l.istArgument()) {
      if (name == "-") {
        if (standardeingabe) throw Aufruffehler("'-' (die Standardeingabe) ist nur einmal erlaubt");
        standardeingabe = true;
      }
      o.dateien.push_back(name);
    } else if (name == "--help" || name == "-h") {
      o.hilfe = true;
    } else if (name == "--data-kind") {
      o.datenart = l.wert();
    } else if (name == "--manufacturer-id") {
      o.herstellerId = l.wert();
    } else if (name == "--test-mark") {
      o.testmerker = l.wert();
    } else if (name == "--test-case") {
      // The answer of schalter is not used, because the name of the option already decides the
      // value. When --test-case and --real-case are both given, the later one wins.
      l.schalter();
      o.testfall = true;
    } else if (name == "--real-case") {
      l.schalter();
      o.testfall = false;
    } else if (name == "--rules") {
      o.regeln = l.wert();
      // Checked here because fuelleEingabe only compares with "no-date" and "all": a misspelt
      // value let through would quietly act as date-only.
      if (o.regeln != "all" && o.regeln != "no-date" && o.regeln != "date-only") {
        throw Aufruffehler("--rules erwartet all, no-date oder date-only, nicht '" + o.regeln +
                           "'");
      }
    } else if (name == "--test-date") {
      o.testDatum = l.wert();
    } else if (name == "--trace") {
      o.trace = l.schalter();
    } else if (name == "--definition-data") {
      o.defdaten = l.wert();
    } else if (name == "--release-date-switch-off") {
      o.freigabeAbschaltung = l.schalter();
    } else if (name == "--exceptions-only") {
      o.nurAusnahmen = l.schalter();
    } else if (name == "--print") {
      o.druck = l.schalter();
    } else if (name == "--pdf-file") {
      o.pdfDateiname = l.wert();
    } else if (name == "--output-object") {
      o.pdfAusgabe = l.schalter();
    } else if (name == "--json") {
      o.json = l.schalter();
    } else if (name == "--plugin") {
      o.plugin = l.wert();
    } else if (name == "--log-level") {
      o.logLevel = l.logLevel();
    } else if (name == "--jobs") {
      const std::string text = l.wert();
      unsigned long zahl = 0;
      // The limit of four characters keeps zahl at 9999 or below, so neither the sum nor the later
      // cast can overflow. A bad character clears gueltig for good and stops the summing: "12x"
      // leaves zahl at 12 but is refused, "0008" gives 8, and "0" is refused by the test for zero,
      // since 0 in jobs means that the option was not given.
      bool gueltig = !text.empty() && text.size() <= 4;
      for (const char c : text) {
        gueltig = gueltig && c >= '0' && c <= '9';
        if (gueltig) zahl = zahl * 10 + static_cast<unsigned long>(c - '0');
      }
      if (!gueltig || zahl == 0) {
        throw Aufruffehler("--jobs erwartet eine Anzahl von 1 bis 9999, nicht '" + text + "'");
      }
      o.jobs = static_cast<unsigned>(zahl);
    } else {
      l.unbekannt();
    }
  }
  // Returned before the checks below, so --help needs no FILE. An option that was refused in the
  // loop has already thrown by then, even beside --help.
  if (o.hilfe) return o;
  if (o.dateien.empty()) throw Aufruffehler("keine Datei angegeben");
  // Without an output object the print output needs a file name.
  if (o.druck && !o.pdfAusgabe && o.pdfDateiname.empty()) {
    throw Aufruffehler("--print braucht --pdf-file NAME oder --output-object");
  }
  return o;
}

// The transfer data and header: the document's TransferHeader first, the options over it.
void fuelleEingabe(const Optionen& o, CheckEingabe& e) {
  // Needs e.xml to be filled already, as the header values are taken from it. The options are laid
  // over them afterwards; in the other order the document would overwrite what the user asked for.
  TransferHeaderWerte& h = e.transferHeader;
  uebernimmTransferHeader(e.xml, h);
  if (o.datenart) h.datenart = *o.datenart;
  if (o.herstellerId) h.herstellerId = *o.herstellerId;
  if (o.testmerker) h.testmerker = *o.testmerker;

  TransferDatenWerte& d = e.transferDaten;
  // Reads h.testmerker after the options were applied, so a --test-mark counts too: a document
  // without a Testmerker checked with a non-empty --test-mark becomes a test case unless
  // --real-case is given.
  d.testfall = o.testfall ? *o.testfall : !h.testmerker.empty();
  // The three rule kinds are spread over two flags, withDateRules and withAllRules: all gives true
  // and true, no-date gives false and false, date-only gives true and false.
  d.withDateRules = o.regeln != "no-date";
  d.withAllRules = o.regeln == "all";
  d.freigabeAbschaltungErlaubt = o.freigabeAbschaltung;
  d.abschaltungNurFuerAusnahmen = o.nurAusnahmen;
  d.druckAngefordert = o.druck;
  d.pdfDateiname = o.pdfDateiname;
  e.pdfAusgabe = o.pdfAusgabe;
  e.testDatum = o.testDatum;
  e.trace = o.trace;
  e.echteDateien = true;
}

// The exit status of one file; the tool ends with the worst (highest) of its files'.
int exitStatus(const CheckErgebnis& r) {
  // Must be asked first: after a failure endCode may still hold its initial 0, which the next line
  // would take for a run without findings.
  if (!r.werkzeugFehler.empty()) return kExitWerkzeugfehler;
  if (r.endCode == 0) return kExitOhneBefund;
  if (r.endCode == kPlausibilitaetsfehler || r.endCode == kNurHinweise) return kExitBefunde;
  return kExitPluginCode;
}

// One JSON object on one line, so that several files give one object per line.
void schreibeJson(const std::string& datei, const CheckErgebnis& r, const BlockAnsicht& bloecke,
                  std::ostream& out) {
  out << "{\"file\": " << jsonText(datei) << ", ";
  // Without an answer of read there is no code of it to show.
  out << "\"read\": ";
  if (r.readBeantwortet) {
    out << r.readCode;
  } else {
    out << "null";
  }
  out << ", \"process\": ";
  // A tool failure makes this null even if process had answered before it, for instance when the
  // walk over the blocks failed afterwards. The read code above is still shown in that case.
  if (r.processAufgerufen && r.werkzeugFehler.empty()) {
    out << r.processCode;
  } else {
    out << "null";
  }
  if (r.werkzeugFehler.empty()) {
    out << ", \"code\": " << r.endCode << ", ";
    out << "\"meaning\": " << jsonText(bedeutung(r.endCode)) << ", ";
  } else {
    // No code answers the run: a plug-in call ended with an exception.
    out << ", \"code\": null, ";
    out << "\"meaning\": " << jsonText("Abbruch") << ", ";
    out << "\"error\": " << jsonText(r.werkzeugFehler) << ", ";
  }
  out << "\"entries\": [";
  bool ersterEintrag = true;
  for (const FehlerlistenEintrag& e : r.eintraege) {
    out << (ersterEintrag ? "" : ", ") << "{\"kind\": " << jsonText(e.art);
    ersterEintrag = false;
    if (e.art == "RegelFehler" || e.art == "RegelFehlerOhneText") {
      out << ", \"RegelNummer\": " << e.regelNummer;
    }
    // Values in the order they were set; a setter called twice keeps its last value.
    std::uint32_t geschrieben = 0;
    // Each field has one bit in geschrieben, so its key appears once in the object, at the place
    // where it was first set, with the value wertAnsicht gives. Setting Text to a, FeldPfad to p
    // and Text to b writes Text with b, then FeldPfad with p, and skips the third step. The mask
    // has 32 bits, so field numbers must stay below 32.
    for (auto it = e.werte.texte.begin(); it != e.werte.texte.end(); ++it) {
      const std::uint32_t bit = 1u << static_cast<unsigned>(it.feld());
      if ((geschrieben & bit) != 0) continue;
      geschrieben |= bit;
      out << ", " << jsonText((*it).first) << ": " << jsonText(e.werte.wertAnsicht(it.feld()));
    }
    // The key is left out when the container values were never set; when they were set but are
    // empty, an empty array is written, so a reader can tell the two apart.
    if (e.werte.containerWerteGesetzt) {
      out << ", \"ContainerWerte\": [";
      for (std::size_t k = 0; k < e.werte.containerWerte.size(); ++k) {
        const auto& cw = e.werte.containerWerte[k];
        out << (k == 0 ? "" : ", ") << "{\"name\": " << jsonText(cw.first)
            << ", \"value\": " << jsonText(cw.second) << "}";
      }
      out << "]";
    }
    out << "}";
  }
  out << "], ";
  const TransferHeaderWerte& h = r.headerDanach;
  out << "\"transferHeader\": {\"Datenart\": " << jsonText(h.datenart)
      << ", \"HerstellerId\": " << jsonText(h.herstellerId)
      << ", \"Testmerker\": " << jsonText(h.testmerker)
      << ", \"Empfaenger\": " << jsonText(h.empfaenger)
      << ", \"EmpfaengerId\": " << jsonText(h.empfaengerId) << "}, ";
  out << "\"blocks\": [";
  // Declared outside the loops so that its memory is reused from value to value and from block to
  // block.
  std::string wert;
  for (std::size_t b = 0; b < bloecke.anzahl(); ++b) {
    out << (b == 0 ? "" : ", ") << "{\"NutzdatenTicket\": "
        << jsonText(bloecke.nutzdatenTicket(b)) << ", \"values\": [";
    // Starts anew for each block, so the first value of every block goes without the leading
    // comma.
    bool erster = true;
    bloecke.fuerJedenWert(b, [&](const std::string& pfad, const std::string& text) {
      // Each value's text made whole and written at once: a block has many.
      wert.assign(erster ? "{\"path\": " : ", {\"path\": ");
      wert += jsonText(pfad);
      wert += ", \"value\": ";
      wert += jsonText(text);
      wert += '}';
      out.write(wert.data(), static_cast<std::streamsize>(wert.size()));
      erster = false;
    });
    out << "]}";
  }
  out << "], ";
  out << "\"log\": [";
  bool ersteZeile = true;
  for (const auto& [level, text] : r.logZeilen) {
    out << (ersteZeile ? "" : ", ") << "{\"level\": " << level << ", \"text\": " << jsonText(text)
        << "}";
    ersteZeile = false;
  }
  out << "], ";
  out << "\"progress\": [";
  for (std::size_t k = 0; k < r.fortschritt.size(); ++k) {
    const ProgressReport& p = r.fortschritt[k];
    out << (k == 0 ? "" : ", ") << "{\"phase\": " << p.phase << ", \"current\": " << p.current
        << ", \"total\": " << p.total << "}";
  }
  out << "]}\n";
}

// The worst (highest) exit status so far, raised from several workers.
void hebe(std::atomic<int>& status, int wert) {
  // When the exchange fails, compare_exchange_weak loads the current status into bisher and the
  // condition is tested again. If the status is 1 and two workers bring 3 and 2, the one with 2
  // either raises it first and is then overtaken, or sees 3 and stops; the result is 3 both ways.
  // A spurious failure only costs another round.
  int bisher = status.load();
  while (bisher < wert && !status.compare_exchange_weak(bisher, wert)) {
  }
}

}  // namespace

// The default definition-data file and the thread count are put in at run time, the rest is fixed
// text. It has to be kept in step with leseOptionen for the options and with exitStatus for the
// statuses.
void printCheckUsage(std::ostream& out, const std::string& defaultDefdaten) {
  out << "Usage: ustva-check [--plugin PATH] check [OPTIONS] FILE...\n"
         "\n"
         "Checks transfer documents (FILE, or - once for standard input) the way the filing\n"
         "host does: read through the plug-in and, when read answers 0, process; then prints\n"
         "for each file, in the order given, the result codes, every result-list entry, the\n"
         "transfer header and the blocks' values. The files are checked on several threads\n"
         "through the one loaded plug-in.\n"
         "Transfer-header values come from the document's TransferHeader element\n"
         "(DatenArt, HerstellerID, Testmerker, Vorgang); an option overrides the document.\n"
         "\n"
         "Options:\n"
         "  --data-kind TEXT         Datenart of the transfer header (default UStVA)\n"
         "  --manufacturer-id ID     HerstellerID of the transfer header\n"
         "  --test-mark TEXT         Testmerker of the transfer header\n"
         "  --test-case              the transfer data are a test case (default: a test case\n"
         "                           exactly when the Testmerker is not empty)\n"
         "  --real-case              the transfer data are a real case\n"
         "  --rules all|no-date|date-only\n"
         "                           rule kinds: all rules (default), all but the date rules,\n"
         "                           or only the date rules\n"
         "  --test-date YYYYMMDDhhmmss\n"
         "                           the host setting of the test date, passed unchanged\n"
         "                           (an empty value sets it empty: no test date)\n"
         "  --trace                  switch the rules trace on\n"
         "  --release-date-switch-off  the release-date rules may be switched off\n"
         "  --exceptions-only        ... but only for exempt manufacturers\n"
         "  --print                  printing is requested (needs --pdf-file or\n"
         "                           --output-object)\n"
         "  --pdf-file NAME          PDF file name of the print output (\"%t\": the ticket)\n"
         "  --output-object          print output goes to an in-memory output object\n"
         "  --definition-data FILE   definition data (JSON; default: "
      << defaultDefdaten
      << ")\n"
         "  --json                   one JSON object per file on standard output, one a line\n"
         "  --jobs N                 check on N threads (default: the number of cores, "
      << standardJobs()
      << ")\n"
         "  --log-level N            show host log lines of level N and above on standard\n"
         "                           error (default 3)\n"
         "  --plugin PATH            the plug-in library to load\n"
         "  --help                   print this text\n"
         "  --                       ends the options: every argument after it is a FILE\n"
         "\n"
         "Exit status: 0 no findings (code 0); 1 plausibility errors or hints (610001002,\n"
         "610001003); 2 any other code of the plug-in; 3 the tool failed (plug-in not\n"
         "loadable, an exception out of a plug-in call, unreadable input, standard output\n"
         "not written); 64 usage error.\n"
         "With several files the worst (highest) of their statuses.\n";
}

// Answers the exit status and reports the failures it catches on err. The locals below are
// borrowed by the batch's callbacks through references, so those callbacks must not be used after
// this function returns.
int runCheckCommand(const std::vector<std::string>& args, const std::string& defaultPlugin,
                    const std::string& defaultDefdaten, std::istream& in, std::ostream& out,
                    std::ostream& err) {
  Optionen o;
  try {
    o = leseOptionen(args);
  } catch (const Aufruffehler& e) {
    meldeAufruffehler("check", e.what(), err);
    return kExitAufruf;
  }
  if (o.hilfe) {
    printCheckUsage(out, defaultDefdaten);
    // Help that could not be written counts as a tool failure, so a caller does not take a cut-off
    // text for success.
    return ausgabeGeschrieben(out, err, "check") ? kExitOhneBefund : kExitWerkzeugfehler;
  }
  const std::string defdatenDatei = o.defdaten.empty() ? defaultDefdaten : o.defdaten;
  // Optionals let both objects be made inside the try block and still live until the end of the
  // function. As locals are destroyed in reverse order, the library object goes before the
  // definition data that its runs borrowed.
  std::optional<StandInDefdaten> defdaten;
  std::optional<PluginLibrary> library;
  std::string standardeingabe;
  try {
    defdaten.emplace(StandInDefdaten::ausDatei(defdatenDatei));
    library.emplace(o.plugin.empty() ? defaultPlugin : o.plugin);
    for (const std::string& datei : o.dateien) {
      // Standard input is read whole on this thread before any worker exists, so no job touches
      // the stream; the job for '-' copies this text instead.
      if (datei == "-") {
        standardeingabe.assign(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
      }
    }
  } catch (const std::exception& e) {
    err << "ustva-check check: " << e.what() << "\n";
    return kExitWerkzeugfehler;
  }

  // Each file is read, checked and reported on a worker thread; the threads share the loaded
  // plug-in and the definition data (both used read-only) and nothing else. A report is
  // written while the plug-in still holds the file's blocks, and reaches standard output and
  // error in the order of the files (runInOrder).
  std::atomic<int> status{kExitOhneBefund};
  auto rahmenVon = [&](std::size_t i) {
    return BerichtRahmen{o.dateien[i], o.dateien.size() > 1, o.logLevel, defdatenDatei};
  };
  // A file whose check ended without a run of the plug-in: its failure and no more.
  auto schreibeAbbruch = [&](std::size_t i, const std::string& fehler, LaufAusgabe& a,
                             bool ungelesen) {
    const BerichtRahmen rahmen = rahmenVon(i);
    CheckErgebnis abbruch;
    abbruch.werkzeugFehler = fehler;
    // An unread document gets a short object without entries, header or blocks. A job that failed
    // later gets the full set of keys from schreibeJson, filled from an otherwise empty result. In
    // both forms the codes are null and the error is named, so a reader must not count on the
    // other keys being there.
    if (ungelesen && o.json) {
      a.out() << "{\"file\": " << jsonText(rahmen.datei)
              << ", \"read\": null, \"process\": null, "
              << "\"code\": null, \"meaning\": " << jsonText("Abbruch")
              << ", \"error\": " << jsonText(fehler) << "}\n";
    } else if (o.json) {
      schreibeJson(rahmen.datei, abbruch, BlockAnsicht(), a.out());
    } else {
      schreibeBericht(rahmen, abbruch, BlockAnsicht(), a.out(), a.err());
    }
    schreibeWerkzeugFehler(rahmen, fehler, a.err());
    hebe(status, kExitWerkzeugfehler);
  };
  Stapellauf stapel;
  stapel.anzahl = o.dateien.size();
  stapel.jobs = o.jobs == 0 ? standardJobs() : o.jobs;
  stapel.lauf = [&](std::size_t i, LaufAusgabe& a) {
    const std::string& datei = o.dateien[i];
    CheckEingabe eingabe;
    try {
      // Only the reading is inside this handler, so a missing or unreadable file ends its own job
      // with a tool failure and the return below keeps the plug-in from being called for it.
      eingabe.xml = datei == "-" ? standardeingabe : leseEingabeDatei(datei);
    } catch (const std::exception& e) {
      schreibeAbbruch(i, e.what(), a, true);
      return;
    }
    fuelleEingabe(o, eingabe);
    // Borrowed: all jobs point to the one object, which outlives the batch because it is a local
    // of the enclosing function.
    eingabe.defdaten = &*defdaten;
    const BerichtRahmen rahmen = rahmenVon(i);
    const CheckErgebnis ergebnis =
        runCheck(*library, eingabe, [&](const CheckErgebnis& r, const BlockAnsicht& bloecke) {
          if (o.json) {
            schreibeJson(datei, r, bloecke, a.out());
          } else {
            schreibeBericht(rahmen, r, bloecke, a.out(), a.err());
          }
        });
    // Asks the result that runCheck answered, not the one the report saw: a failure while the
    // blocks are released comes after the report and is known only here. The report then shows a
    // result code, while standard error names the failure and the file counts as a tool failure.
    if (!ergebnis.werkzeugFehler.empty()) {
      schreibeWerkzeugFehler(rahmen, ergebnis.werkzeugFehler, a.err());
    }
    hebe(status, exitStatus(ergebnis));
  };
  // Passes false because the job may have got past reading its document, so the JSON form with all
  // keys is used.
  stapel.fehlschlag = [&](std::size_t i, const std::string& fehler, LaufAusgabe& a) {
    schreibeAbbruch(i, fehler, a, false);
  };
  // Each file as it is written, so that a failed write ends the batch at once.
  stapel.geschrieben = [&](std::size_t) {
    // The exception thrown here is meant for the handler around runInOrder, which prints its text
    // and ends the command with the tool-failure status, whatever the files checked so far had
    // raised.
    const std::string fehler = schreibfehler(out);
    if (!fehler.empty()) throw std::runtime_error(kAusgabefehler + fehler);
  };
  // The XML library is set up here, before the workers start: the tool's own reads of a header
  // and the plug-in's reads set it up through copies of their own, which would otherwise run
  // the library's set-up on two threads at once. A failure is left to those later calls,
  // which try again and report it where they do.
  try {
    platform::ensureXercesInitialized();
  } catch (...) {
  }
  try {
    runInOrder(stapel, out, err);
  } catch (const std::exception& e) {
    err << "ustva-check check: " << e.what() << "\n";
    return kExitWerkzeugfehler;
  }
  // The files' status counts only if standard output took everything; otherwise a lost report
  // could pass for a run without findings.
  return ausgabeGeschrieben(out, err, "check") ? status.load() : kExitWerkzeugfehler;
}

}  // namespace ivra::plugin2::host::cli
