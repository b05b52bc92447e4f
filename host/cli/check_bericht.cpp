#include "host/cli/check_bericht.h"

#include <cstdio>
#include <ostream>

#include "host/feld_referenzen.h"

namespace ivra::plugin2::host::cli {
namespace {

// The text on one line: control characters as \n, \r, \t or \xNN. Hands the runs of the
// one-line form to schreibe(data, length), the runs between control characters in one piece.
template <typename Schreibe>
void einzeiligeLaeufe(const std::string& text, Schreibe schreibe) {
  std::size_t lauf = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b != 0x7f) continue;
    schreibe(text.data() + lauf, i - lauf);
    lauf = i + 1;
    if (b == '\n') {
      schreibe("\\n", 2);
    } else if (b == '\r') {
      schreibe("\\r", 2);
    } else if (b == '\t') {
      schreibe("\\t", 2);
    } else {
      char buffer[8];
      const int laenge = std::snprintf(buffer, sizeof buffer, "\\x%02x", b);
      schreibe(buffer, static_cast<std::size_t>(laenge));
    }
  }
  schreibe(text.data() + lauf, text.size() - lauf);
}

// The one-line form of a text appended to line.
void haengeEinzeiligAn(std::string& zeile, const std::string& text) {
  einzeiligeLaeufe(text, [&](const char* data, std::size_t laenge) { zeile.append(data, laenge); });
}

// The one-line form written straight to a stream: out << einzeilig(text).
struct Einzeilig {
  const std::string& text;
};

Einzeilig einzeilig(const std::string& text) { return Einzeilig{text}; }

std::ostream& operator<<(std::ostream& out, const Einzeilig& e) {
  einzeiligeLaeufe(e.text, [&](const char* data, std::size_t laenge) {
    out.write(data, static_cast<std::streamsize>(laenge));
  });
  return out;
}

// The start of a line on standard error: the file's name when several are checked.
struct DateiPraefix {
  const BerichtRahmen& rahmen;
};

DateiPraefix dateiPraefix(const BerichtRahmen& rahmen) { return DateiPraefix{rahmen}; }

std::ostream& operator<<(std::ostream& out, const DateiPraefix& p) {
  if (p.rahmen.dateiNennen) out << einzeilig(p.rahmen.datei) << ": ";
  return out;
}

void schreibeBefund(const FehlerlistenEintrag& e, std::ostream& out) {
  out << "  " << e.art;
  if (e.art == "RegelFehler" || e.art == "RegelFehlerOhneText") out << " Regel " << e.regelNummer;
  const std::string ticket = e.werte.wert("NutzdatenTicket");
  if (!ticket.empty()) out << " [" << einzeilig(ticket) << "]";
  const std::string pfad = e.werte.wert("FeldPfad");
  const std::string zeile = e.werte.wert("VordruckZeilennummer");
  if (!pfad.empty()) {
    out << ' ' << einzeilig(feldBezeichnung(feldName(pfad), zeile)) << ' ' << einzeilig(pfad);
  } else if (!zeile.empty()) {
    out << " Zeile " << einzeilig(zeile);
  }
  const std::string id = e.werte.wert("FehlerId");
  if (!id.empty()) out << " (" << einzeilig(id) << ")";
  const std::string text = e.werte.wert("Text");
  if (!text.empty()) out << ": " << einzeilig(zeigeFeldReferenzen(text, pfad, zeile));
  out << '\n';
}

}  // namespace

void schreibeBericht(const BerichtRahmen& rahmen, const CheckErgebnis& r,
                     const BlockAnsicht& bloecke, std::ostream& out, std::ostream& err) {
  for (const auto& zeile : r.logZeilen) {
    if (zeile.first >= rahmen.logLevel) {
      err << dateiPraefix(rahmen) << "[" << zeile.first << "] " << einzeilig(zeile.second) << '\n';
    }
  }
  out << "Datei: " << einzeilig(rahmen.datei) << '\n';
  if (r.readBeantwortet) out << "read: " << r.readCode << '\n';
  if (r.processBeantwortet) out << "process: " << r.processCode << '\n';
  if (r.werkzeugFehler.empty()) {
    out << "Ergebnis: " << r.endCode << " (" << bedeutung(r.endCode, rahmen.defdatenDatei) << ")\n";
  } else {
    out << "Ergebnis: Abbruch (" << einzeilig(r.werkzeugFehler) << ")\n";
  }
  // Without an answer of read the plug-in got no further: nothing else to show.
  if (!r.readBeantwortet) return;
  out << "Befunde: " << r.eintraege.size() << '\n';
  for (const FehlerlistenEintrag& e : r.eintraege) schreibeBefund(e, out);
  // process sets the receiver; before it answers, the header has none to show.
  if (r.processBeantwortet) {
    const TransferHeaderWerte& h = r.headerDanach;
    out << "Empfaenger im Transferheader: ";
    if (h.empfaenger.empty() && h.empfaengerId.empty()) {
      out << "nicht gesetzt\n";
    } else {
      out << einzeilig(h.empfaenger) << " (Id " << einzeilig(h.empfaengerId) << ")\n";
    }
  }
  out << "Bloecke: " << bloecke.anzahl() << '\n';
  // Each value's line made whole and written at once: a block has many.
  std::string zeile;
  for (std::size_t b = 0; b < bloecke.anzahl(); ++b) {
    out << "  Block " << b + 1 << ", NutzdatenTicket " << einzeilig(bloecke.nutzdatenTicket(b))
        << ": " << bloecke.werteAnzahl(b) << " Werte\n";
    bloecke.fuerJedenWert(b, [&](const std::string& pfad, const std::string& wert) {
      zeile.assign("    ");
      haengeEinzeiligAn(zeile, pfad);
      zeile += " = ";
      haengeEinzeiligAn(zeile, wert);
      zeile += '\n';
      out.write(zeile.data(), static_cast<std::streamsize>(zeile.size()));
    });
  }
}

void schreibeWerkzeugFehler(const BerichtRahmen& rahmen, const std::string& fehler,
                            std::ostream& err) {
  err << "ustva-check check: " << dateiPraefix(rahmen) << einzeilig(fehler) << '\n';
}

}  // namespace ivra::plugin2::host::cli
