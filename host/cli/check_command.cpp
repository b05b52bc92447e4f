#include "host/cli/check_command.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "host/check_run.h"
#include "host/cli/json_text.h"
#include "host/cli/transfer_header_reader.h"
#include "host/plugin_library.h"
#include "host/stand_in_defdaten.h"

namespace ivra::plugin2::host::cli {
namespace {

struct Optionen {
  std::string datei;
  std::string plugin;
  std::string defdaten;
  std::optional<std::string> datenart;
  std::optional<std::string> herstellerId;
  std::optional<std::string> testmerker;
  std::optional<bool> testfall;
  std::string regeln = "all";
  std::string testDatum;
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

class Aufruffehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the options; Aufruffehler for anything the command does not accept.
Optionen leseOptionen(const std::vector<std::string>& args) {
  Optionen o;
  bool dateiGesetzt = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> wert;
    if (name.rfind("--", 0) == 0) {
      const std::size_t gleich = name.find('=');
      if (gleich != std::string::npos) {
        wert = name.substr(gleich + 1);
        name = name.substr(0, gleich);
      }
    }
    auto argument = [&]() -> std::string {
      if (wert) return *wert;
      if (i + 1 >= args.size()) throw Aufruffehler(name + " braucht einen Wert");
      return args[++i];
    };
    auto schalter = [&](bool& ziel) {
      if (wert) throw Aufruffehler(name + " nimmt keinen Wert");
      ziel = true;
    };
    if (name == "--help" || name == "-h") {
      o.hilfe = true;
    } else if (name == "--data-kind") {
      o.datenart = argument();
    } else if (name == "--manufacturer-id") {
      o.herstellerId = argument();
    } else if (name == "--test-mark") {
      o.testmerker = argument();
    } else if (name == "--test-case") {
      bool an = false;
      schalter(an);
      o.testfall = true;
    } else if (name == "--real-case") {
      bool an = false;
      schalter(an);
      o.testfall = false;
    } else if (name == "--rules") {
      o.regeln = argument();
      if (o.regeln != "all" && o.regeln != "no-date" && o.regeln != "date-only") {
        throw Aufruffehler("--rules erwartet all, no-date oder date-only, nicht '" + o.regeln +
                           "'");
      }
    } else if (name == "--test-date") {
      o.testDatum = argument();
    } else if (name == "--trace") {
      schalter(o.trace);
    } else if (name == "--definition-data") {
      o.defdaten = argument();
    } else if (name == "--release-date-switch-off") {
      schalter(o.freigabeAbschaltung);
    } else if (name == "--exceptions-only") {
      schalter(o.nurAusnahmen);
    } else if (name == "--print") {
      schalter(o.druck);
    } else if (name == "--pdf-file") {
      o.pdfDateiname = argument();
    } else if (name == "--output-object") {
      schalter(o.pdfAusgabe);
    } else if (name == "--json") {
      schalter(o.json);
    } else if (name == "--plugin") {
      o.plugin = argument();
    } else if (name == "--log-level") {
      const std::string text = argument();
      if (text.size() != 1 || text[0] < '0' || text[0] > '4') {
        throw Aufruffehler("--log-level erwartet eine Stufe von 0 bis 4, nicht '" + text + "'");
      }
      o.logLevel = text[0] - '0';
    } else if (name != "-" && name.size() > 1 && name[0] == '-') {
      throw Aufruffehler("unbekannte Option '" + name + "'");
    } else if (!dateiGesetzt) {
      o.datei = name;
      dateiGesetzt = true;
    } else {
      throw Aufruffehler("mehr als eine Datei angegeben ('" + name + "')");
    }
  }
  if (!o.hilfe && !dateiGesetzt) throw Aufruffehler("keine Datei angegeben");
  return o;
}

std::string leseEingabe(const std::string& datei, std::istream& in) {
  if (datei == "-") {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::ifstream f(datei, std::ios::binary);
  if (!f) throw std::runtime_error("die Datei " + datei + " kann nicht gelesen werden");
  std::ostringstream text;
  text << f.rdbuf();
  return text.str();
}

// The transfer data and header: the document's TransferHeader first, the options over it.
void fuelleEingabe(const Optionen& o, CheckEingabe& e) {
  const GelesenerTransferHeader gelesen = leseTransferHeader(e.xml);
  TransferHeaderWerte& h = e.transferHeader;
  if (gelesen.hatDatenart) h.datenart = gelesen.datenart;
  if (gelesen.hatHerstellerId) h.herstellerId = gelesen.herstellerId;
  if (gelesen.hatTestmerker) h.testmerker = gelesen.testmerker;
  if (gelesen.hatVorgang) {
    h.versandart = gelesen.vorgang;
    h.signiert = !gelesen.vorgang.empty() && gelesen.vorgang.find("NoSig") == std::string::npos;
  }
  if (o.datenart) h.datenart = *o.datenart;
  if (o.herstellerId) h.herstellerId = *o.herstellerId;
  if (o.testmerker) h.testmerker = *o.testmerker;

  TransferDatenWerte& d = e.transferDaten;
  d.testfall = o.testfall ? *o.testfall : !h.testmerker.empty();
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

int exitStatus(const CheckErgebnis& r) {
  if (!r.werkzeugFehler.empty()) return kExitWerkzeugfehler;
  if (r.endCode == 0) return kExitOhneBefund;
  if (r.endCode == kPlausibilitaetsfehler || r.endCode == kNurHinweise) return kExitBefunde;
  return kExitPluginCode;
}

void schreibeJson(const std::string& datei, const CheckErgebnis& r, std::ostream& out) {
  out << "{\n  \"file\": " << jsonText(datei) << ",\n";
  out << "  \"read\": " << r.readCode << ",\n";
  out << "  \"process\": ";
  if (r.processAufgerufen && r.werkzeugFehler.empty()) {
    out << r.processCode;
  } else {
    out << "null";
  }
  if (r.werkzeugFehler.empty()) {
    out << ",\n  \"code\": " << r.endCode << ",\n";
    out << "  \"meaning\": " << jsonText(bedeutung(r.endCode)) << ",\n";
  } else {
    // No code answers the run: a plug-in call ended with an exception.
    out << ",\n  \"code\": null,\n";
    out << "  \"meaning\": " << jsonText("Abbruch") << ",\n";
    out << "  \"error\": " << jsonText(r.werkzeugFehler) << ",\n";
  }
  out << "  \"entries\": [";
  for (std::size_t i = 0; i < r.eintraege.size(); ++i) {
    const FehlerlistenEintrag& e = r.eintraege[i];
    out << (i == 0 ? "\n" : ",\n") << "    {\"kind\": " << jsonText(e.art);
    if (e.art == "RegelFehler" || e.art == "RegelFehlerOhneText") {
      out << ", \"RegelNummer\": " << e.regelNummer;
    }
    // Values in the order they were set; a setter called twice keeps its last value.
    std::vector<std::string> geschrieben;
    for (const auto& paar : e.werte.texte) {
      bool schon = false;
      for (const std::string& g : geschrieben) schon = schon || g == paar.first;
      if (schon) continue;
      geschrieben.push_back(paar.first);
      out << ", " << jsonText(paar.first) << ": " << jsonText(e.werte.wert(paar.first));
    }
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
  out << (r.eintraege.empty() ? "],\n" : "\n  ],\n");
  const TransferHeaderWerte& h = r.headerDanach;
  out << "  \"transferHeader\": {\"Datenart\": " << jsonText(h.datenart)
      << ", \"HerstellerId\": " << jsonText(h.herstellerId)
      << ", \"Testmerker\": " << jsonText(h.testmerker)
      << ", \"Empfaenger\": " << jsonText(h.empfaenger)
      << ", \"EmpfaengerId\": " << jsonText(h.empfaengerId) << "},\n";
  out << "  \"blocks\": [";
  for (std::size_t b = 0; b < r.bloecke.size(); ++b) {
    const BlockWerte& block = r.bloecke[b];
    out << (b == 0 ? "\n" : ",\n") << "    {\"NutzdatenTicket\": "
        << jsonText(block.nutzdatenTicket) << ", \"values\": [";
    for (std::size_t k = 0; k < block.werte.size(); ++k) {
      out << (k == 0 ? "\n" : ",\n") << "      {\"path\": " << jsonText(block.werte[k].first)
          << ", \"value\": " << jsonText(block.werte[k].second) << "}";
    }
    out << (block.werte.empty() ? "]}" : "\n    ]}");
  }
  out << (r.bloecke.empty() ? "],\n" : "\n  ],\n");
  out << "  \"log\": [";
  for (std::size_t k = 0; k < r.logZeilen.size(); ++k) {
    out << (k == 0 ? "\n" : ",\n") << "    {\"level\": " << r.logZeilen[k].first
        << ", \"text\": " << jsonText(r.logZeilen[k].second) << "}";
  }
  out << (r.logZeilen.empty() ? "],\n" : "\n  ],\n");
  out << "  \"progress\": [";
  for (std::size_t k = 0; k < r.fortschritt.size(); ++k) {
    const ProgressReport& p = r.fortschritt[k];
    out << (k == 0 ? "" : ", ") << "{\"phase\": " << p.phase << ", \"current\": " << p.current
        << ", \"total\": " << p.total << "}";
  }
  out << "]\n}\n";
}

void schreibeBericht(const std::string& datei, const CheckErgebnis& r, int logLevel,
                     std::ostream& out, std::ostream& err) {
  for (const LogLine& zeile : r.logZeilen) {
    if (zeile.first >= logLevel) err << "[" << zeile.first << "] " << zeile.second << '\n';
  }
  out << "Datei: " << datei << '\n';
  out << "read: " << r.readCode << '\n';
  if (r.processAufgerufen && r.werkzeugFehler.empty()) {
    out << "process: " << r.processCode << '\n';
  }
  if (r.werkzeugFehler.empty()) {
    out << "Ergebnis: " << r.endCode << " (" << bedeutung(r.endCode) << ")\n";
  } else {
    out << "Ergebnis: Abbruch (" << r.werkzeugFehler << ")\n";
  }
  out << "Befunde: " << r.eintraege.size() << '\n';
  for (const FehlerlistenEintrag& e : r.eintraege) {
    out << "  " << e.art;
    if (e.art == "RegelFehler" || e.art == "RegelFehlerOhneText") out << " Regel " << e.regelNummer;
    const std::string ticket = e.werte.wert("NutzdatenTicket");
    if (!ticket.empty()) out << " [" << ticket << "]";
    const std::string pfad = e.werte.wert("FeldPfad");
    if (!pfad.empty()) out << ' ' << pfad;
    const std::string id = e.werte.wert("FehlerId");
    if (!id.empty()) out << " (" << id << ")";
    const std::string text = e.werte.wert("Text");
    if (!text.empty()) out << ": " << text;
    out << '\n';
  }
  out << "Empfaenger im Transferheader: " << r.headerDanach.empfaenger << " (Id "
      << r.headerDanach.empfaengerId << ")\n";
}

}  // namespace

void printCheckUsage(std::ostream& out, const std::string& defaultDefdaten) {
  out << "Usage: ustva-check [--plugin PATH] check [OPTIONS] FILE\n"
         "\n"
         "Checks a transfer document (FILE, or - for standard input) the way the filing host\n"
         "does: read through the plug-in and, when read answers 0, process; then prints the\n"
         "result codes, every result-list entry, the transfer header and the blocks' values.\n"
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
         "  --test-date TEXT         the host setting of the test date, passed unchanged\n"
         "                           (YYYYMMDDhhmmss)\n"
         "  --trace                  switch the rules trace on\n"
         "  --release-date-switch-off  the release-date rules may be switched off\n"
         "  --exceptions-only        ... but only for exempt manufacturers\n"
         "  --print                  printing is requested\n"
         "  --pdf-file NAME          PDF file name of the print output (\"%t\": the ticket)\n"
         "  --output-object          print output goes to an in-memory output object\n"
         "  --definition-data FILE   definition data (JSON; default: "
      << defaultDefdaten
      << ")\n"
         "  --json                   one JSON object on standard output\n"
         "  --log-level N            show host log lines of level N and above on standard\n"
         "                           error (default 3)\n"
         "  --plugin PATH            the plug-in library to load\n"
         "  --help                   print this text\n"
         "\n"
         "Exit status: 0 no findings (code 0); 1 plausibility errors or hints (610001002,\n"
         "610001003); 2 any other code of the plug-in; 3 the tool failed (plug-in not\n"
         "loadable, an exception out of a plug-in call, unreadable input); 64 usage error.\n";
}

int runCheckCommand(const std::vector<std::string>& args, const std::string& defaultPlugin,
                    const std::string& defaultDefdaten, std::istream& in, std::ostream& out,
                    std::ostream& err) {
  Optionen o;
  try {
    o = leseOptionen(args);
  } catch (const Aufruffehler& e) {
    err << "ustva-check check: " << e.what() << "\n";
    printCheckUsage(err, defaultDefdaten);
    return kExitAufruf;
  }
  if (o.hilfe) {
    printCheckUsage(out, defaultDefdaten);
    return kExitOhneBefund;
  }
  CheckErgebnis ergebnis;
  try {
    CheckEingabe eingabe;
    eingabe.xml = leseEingabe(o.datei, in);
    fuelleEingabe(o, eingabe);
    StandInDefdaten defdaten =
        StandInDefdaten::ausDatei(o.defdaten.empty() ? defaultDefdaten : o.defdaten);
    eingabe.defdaten = &defdaten;
    const PluginLibrary library(o.plugin.empty() ? defaultPlugin : o.plugin);
    ergebnis = runCheck(library, eingabe);
  } catch (const std::exception& e) {
    err << "ustva-check check: " << e.what() << "\n";
    return kExitWerkzeugfehler;
  }
  if (o.json) {
    schreibeJson(o.datei, ergebnis, out);
  } else {
    schreibeBericht(o.datei, ergebnis, o.logLevel, out, err);
  }
  if (!ergebnis.werkzeugFehler.empty()) {
    err << "ustva-check check: " << ergebnis.werkzeugFehler << "\n";
  }
  return exitStatus(ergebnis);
}

}  // namespace ivra::plugin2::host::cli
