#include "host/check_run.h"

#include <charconv>
#include <exception>
#include <memory>

#include "host/plugin_services.h"
#include "host/stand_in_context.h"
#include "host/stand_in_host.h"

namespace ivra::plugin2::host {
namespace {

using DataProcessingGetter = iface::IZelvarDataProcessingService* (*)(iface::IPluginContext*);

// Runs one plug-in call; an exception is turned into the run's tool failure.
template <typename Call>
bool rufe(const char* name, CheckErgebnis& ergebnis, Call call) {
  // No exception leaves here, so callers go by the returned bool. A failure overwrites whatever
  // text ergebnis already holds, which is why calls made after the main ones pass a separate
  // result.
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    ergebnis.werkzeugFehler = std::string(name) + ": " + e.what();
  } catch (...) {
    ergebnis.werkzeugFehler = std::string(name) + ": unbekannte Ausnahme";
  }
  return false;
}

// Walks every value of every block once, as a report does, and counts them: a failure of the
// plug-in while its blocks are walked shows here, before any of the report is made.
std::vector<std::size_t> zaehleWerte(const iface::INutzdaten& nutzdaten) {
  std::vector<std::size_t> anzahlen;
  for (std::size_t i = 0; i < nutzdaten.getAnzahl(); ++i) {
    const iface::INutzdatenblock& block = nutzdaten.getNutzdatenblock(i);
    // The values fetched in this walk are thrown away; the calls are made only so that an
    // exception in one of them surfaces now.
    static_cast<void>(block.getNutzdatenTicket());
    std::unique_ptr<iface::IPrintDatenIterator> it(block.createPrintIterator());
    std::size_t anzahl = 0;
    for (; it->hasNext(); it->next()) {
      const iface::IPrintIdentifier* id = it->getPrintIdentifier();
      // A value without an identifier is still read and counted.
      if (id != nullptr) {
        static_cast<void>(id->getName());
        static_cast<void>(id->getIndices());
      }
      static_cast<void>(it->getWert());
      ++anzahl;
    }
    // A block without values adds a 0, so that position i in the list stays the count of block i.
    anzahlen.push_back(anzahl);
  }
  return anzahlen;
}

}  // namespace

// Appends the path with an index behind each step. The last index belongs to the last step, the
// others go to the steps from the front, and a step left without one gets 1. With the name /A/B/C,
// indices 2, 5, 3 give /A[2]/B[5]/C[3], while 2, 3 give /A[2]/B[1]/C[3]. With no indices at all
// the last step gets 0. Text before the first slash is dropped.
void haengeDruckPfadAn(const iface::IPrintIdentifier& identifier, std::string& result) {
  const std::string& name = identifier.getName();
  const std::vector<int>& indices = identifier.getIndices();
  std::size_t start = name.find('/');
  // A name without a slash is no path: it is appended as it stands and its indices are ignored.
  if (start == std::string::npos) {
    result += name;
    return;
  }
  // Room for the steps and a short index behind each, so that the text is made once.
  result.reserve(result.size() + name.size() + 4 * (indices.size() + 1));
  std::size_t benutzt = 0;
  while (start != std::string::npos) {
    const std::size_t ende = name.find('/', start + 1);
    // The piece copied starts with its own slash, so no separator has to be added.
    result.append(name, start, ende == std::string::npos ? std::string::npos : ende - start);
    int index = 0;
    if (ende == std::string::npos) {
      index = indices.empty() ? 0 : indices.back();
    } else {
      // The + 1 keeps the last index out of reach of the inner steps, even when there are more
      // steps than indices.
      index = benutzt + 1 < indices.size() ? indices[benutzt++] : 1;
    }
    // A 32-bit int takes at most 11 characters with its sign, so the conversion cannot run out of
    // room.
    char ziffern[16];
    const std::to_chars_result geschrieben = std::to_chars(ziffern, ziffern + sizeof ziffern, index);
    result += '[';
    result.append(ziffern, geschrieben.ptr);
    result += ']';
    start = ende;
  }
}

std::string druckPfad(const iface::IPrintIdentifier& identifier) {
  std::string result;
  haengeDruckPfadAn(identifier, result);
  return result;
}

// Hands on the block's own string, so the result must not be used once the blocks are released.
const std::string& BlockAnsicht::nutzdatenTicket(std::size_t block) const {
  return nutzdaten_->getNutzdatenblock(block).getNutzdatenTicket();
}

std::string bedeutung(int code) {
  switch (code) {
    case 0:
      return "ohne Befund";
    case kPlausibilitaetsfehler:
      return "Plausibilitaetsfehler gefunden";
    case kNurHinweise:
      return "nur Hinweise gefunden";
    case 610001001:
      return "Laufzeitfehler";
    case 610001017:
      return "Nutzdaten liegen nicht im erwarteten Format vor";
    case 610001018:
      return "Operation wird nicht unterstuetzt";
    case 610001019:
      return "Test-Datum gesetzt, aber Echtfall uebergeben";
    case 610001032:
      return "interner Fehler";
    case 610001038:
      return "Finanzamt ungueltig oder in den Definitionsdaten nicht bekannt";
    case 610001528:
      return "ungueltiges Landeskuerzel im Empfaenger";
    case 610001861:
      return "Test-Datum kann nicht ausgewertet werden, erwartet wird YYYYMMDDhhmmss";
    case 610001865:
      return "NutzdatenTicket mehrfach vorhanden";
    case 610001866:
      return "NutzdatenHeader-Versionen nicht einheitlich";
    case 610001867:
      return "Empfaenger gehoeren nicht zum selben Bundesland";
    case 610001869:
      return "Empfaenger oder Empfaenger-Id nicht zulaessig";
    case 610301001:
      return "kein Leser fuer die Nutzdaten";
    case 610301006:
      return "Fehler beim Lesen der Daten";
    case 610301106:
      return "Feld mit Eingefuegt-Kennzeichen";
    case 610301107:
      return "NutzdatenTicket mit unzulaessigen Zeichen";
    case 610301109:
      return "mehrere Nutzdaten-Elemente in einem Nutzdatenblock";
    case 610301110:
      return "mehrere Nutzdatenbloecke nicht erlaubt";
    case 610301115:
      return "zu viele Nutzdatenbloecke";
    case 610301252:
      return "kein DatenTeil gefunden";
    case 610501004:
      return "PDF-Datei kann nicht geschrieben werden";
    default:
      // Seven neighbouring codes share one text: 610301176 still gets it, 610301177 falls to the
      // general one.
      if (code >= 610301170 && code <= 610301176) return "Fehler in den RABE-Referenzdaten";
      return "Fehler der Verarbeitung";
  }
}

// Only code 610001038 has a text that names the definition file, and only when a file is given;
// otherwise the general text applies.
std::string bedeutung(int code, const std::string& defdatenDatei) {
  if (code == 610001038 && !defdatenDatei.empty()) {
    return "Finanzamt ungueltig oder in den Definitionsdaten " + defdatenDatei + " nicht bekannt";
  }
  return bedeutung(code);
}

CheckErgebnis runCheck(const PluginLibrary& library, const CheckEingabe& eingabe,
                       const BlockBericht& bericht) {
  CheckErgebnis ergebnis;
  // Declared ahead of the request and the service, and so destroyed after them.
  StandInHost host;
  ScopedThreadHost current(host);
  if (eingabe.testDatum) host.settings().setString(kTestDatumEinstellung, *eingabe.testDatum);
  host.settings().setBool(kTraceEinstellung, eingabe.trace);
  host.setRealFiles(eingabe.echteDateien);

  RecordingPdfAusgabe ausgabe;
  StandInProcessingRequest request(
      eingabe.xml, StandInTransferDaten(eingabe.transferDaten, eingabe.transferHeader));
  if (eingabe.pdfAusgabe) request.transferDaten().setPdfAusgabe(&ausgabe);
  RecordingFehlerliste fehlerliste;

  std::unique_ptr<iface::IZelvarDataProcessingService> service;
  const bool bereit = rufe(kDataProcessingGetter, ergebnis, [&] {
    const auto getter = library.function<DataProcessingGetter>(kDataProcessingGetter);
    // The service owns the context once it exists; until then the context is ours.
    auto context = std::make_unique<StandInContext>();
    service.reset(getter(context.get()));
    // Had the getter thrown or returned null, the unique_ptr would still free the context; keeping
    // it after success would free it twice.
    if (service) context.release();
    // Caught by the surrounding rufe, this becomes the tool failure under the getter's name, and
    // read is then skipped.
    if (!service) throw std::runtime_error("der Dienst wurde nicht erzeugt");
  });
  if (bereit && rufe("read", ergebnis, [&] { ergebnis.readCode = service->read(&request); })) {
    ergebnis.readBeantwortet = true;
    // endCode follows the last call that answered. If read gives 0 and process throws, it stays 0,
    // and only processBeantwortet and the failure text tell that apart from a clean run.
    ergebnis.endCode = ergebnis.readCode;
    if (ergebnis.readCode == 0) {
      ergebnis.processAufgerufen = true;
      if (rufe("process", ergebnis, [&] {
            ergebnis.processCode = service->process(&request, eingabe.defdaten, &fehlerliste);
          })) {
        ergebnis.processBeantwortet = true;
        ergebnis.endCode = ergebnis.processCode;
      }
    }
  }
  // Also after a failed call: the blocks show how far the plug-in got. A failure here or in
  // the release below is reported only when no earlier one is.
  CheckErgebnis spaeter;
  std::vector<std::size_t> werteAnzahlen;
  const iface::INutzdaten* nutzdaten = request.getNutzdaten();
  if (nutzdaten != nullptr &&
      !rufe("Nutzdaten", spaeter, [&] { werteAnzahlen = zaehleWerte(*nutzdaten); })) {
    // After a failed walk the report gets an empty view instead of blocks with incomplete counts.
    werteAnzahlen.clear();
    nutzdaten = nullptr;
  }
  if (ergebnis.werkzeugFehler.empty()) ergebnis.werkzeugFehler = spaeter.werkzeugFehler;
  spaeter.werkzeugFehler.clear();
  ergebnis.eintraege = fehlerliste.uebernimmBefunde();
  ergebnis.headerDanach = request.transferDaten().header().werte();
  ergebnis.logZeilen = host.logger().uebernimmProtokoll();
  ergebnis.fortschritt = host.progress().reports();

  // The service and the blocks are released while the host is still current, also when the
  // report fails.
  auto freigeben = [&] {
    // Each release has its own rufe, so the service is released even when releasing the blocks
    // fails.
    rufe("Nutzdaten freigeben", spaeter, [&] { request.setNutzdaten(nullptr); });
    rufe("Dienst freigeben", spaeter, [&] { service.reset(); });
  };
  try {
    bericht(ergebnis, nutzdaten == nullptr ? BlockAnsicht()
                                           : BlockAnsicht(nutzdaten, std::move(werteAnzahlen)));
  } catch (...) {
    // The report's exception takes precedence: a failure during this release is not passed on.
    freigeben();
    throw;
  }
  freigeben();
  if (ergebnis.werkzeugFehler.empty()) ergebnis.werkzeugFehler = spaeter.werkzeugFehler;
  // The report and the release may log more; those lines go behind the ones taken before, and the
  // callback has not seen them.
  const LogProtokoll danach = host.logger().uebernimmProtokoll();
  for (const auto& [level, text] : danach) ergebnis.logZeilen.add(level, text);
  ergebnis.fortschritt = host.progress().reports();
  return ergebnis;
}

CheckErgebnis runCheck(const PluginLibrary& library, const CheckEingabe& eingabe) {
  std::vector<BlockWerte> bloecke;
  // Failures of the copying are kept apart, because the callback gets the running result as const.
  CheckErgebnis kopie;
  CheckErgebnis ergebnis =
      runCheck(library, eingabe, [&](const CheckErgebnis&, const BlockAnsicht& ansicht) {
        const bool kopiert = rufe("Nutzdaten", kopie, [&] {
          for (std::size_t b = 0; b < ansicht.anzahl(); ++b) {
            BlockWerte werte;
            werte.nutzdatenTicket = ansicht.nutzdatenTicket(b);
            werte.werte.reserve(ansicht.werteAnzahl(b));
            ansicht.fuerJedenWert(b, [&](const std::string& pfad, const std::string& wert) {
              werte.werte.emplace_back(pfad, wert);
            });
            bloecke.push_back(std::move(werte));
          }
        });
        // All blocks or none: if the third block fails, the two already copied are dropped as
        // well.
        if (!kopiert) bloecke.clear();
      });
  ergebnis.bloecke = std::move(bloecke);
  // A failure of the run itself, including one in its release, comes before one of the copying.
  if (ergebnis.werkzeugFehler.empty()) ergebnis.werkzeugFehler = kopie.werkzeugFehler;
  return ergebnis;
}

}  // namespace ivra::plugin2::host
