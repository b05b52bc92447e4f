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

std::vector<BlockWerte> blockWerte(const iface::INutzdaten& nutzdaten) {
  std::vector<BlockWerte> result;
  for (std::size_t i = 0; i < nutzdaten.getAnzahl(); ++i) {
    const iface::INutzdatenblock& block = nutzdaten.getNutzdatenblock(i);
    BlockWerte werte;
    werte.nutzdatenTicket = block.getNutzdatenTicket();
    std::unique_ptr<iface::IPrintDatenIterator> it(block.createPrintIterator());
    for (; it->hasNext(); it->next()) {
      const iface::IPrintIdentifier* id = it->getPrintIdentifier();
      werte.werte.emplace_back(id == nullptr ? std::string() : druckPfad(*id), it->getWert());
    }
    result.push_back(std::move(werte));
  }
  return result;
}

}  // namespace

std::string druckPfad(const iface::IPrintIdentifier& identifier) {
  const std::string& name = identifier.getName();
  const std::vector<int>& indices = identifier.getIndices();
  std::string result;
  std::size_t start = name.find('/');
  if (start == std::string::npos) return name;
  // Room for the steps and a short index behind each, so that the text is made once.
  result.reserve(name.size() + 4 * (indices.size() + 1));
  std::size_t benutzt = 0;
  while (start != std::string::npos) {
    const std::size_t ende = name.find('/', start + 1);
    result.append(name, start, ende == std::string::npos ? std::string::npos : ende - start);
    int index = 0;
    if (ende == std::string::npos) {
      index = indices.empty() ? 0 : indices.back();
    } else {
      index = benutzt + 1 < indices.size() ? indices[benutzt++] : 1;
    }
    char ziffern[16];
    const std::to_chars_result geschrieben = std::to_chars(ziffern, ziffern + sizeof ziffern, index);
    result += '[';
    result.append(ziffern, geschrieben.ptr);
    result += ']';
    start = ende;
  }
  return result;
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
      if (code >= 610301170 && code <= 610301176) return "Fehler in den RABE-Referenzdaten";
      return "Fehler der Verarbeitung";
  }
}

std::string bedeutung(int code, const std::string& defdatenDatei) {
  if (code == 610001038 && !defdatenDatei.empty()) {
    return "Finanzamt ungueltig oder in den Definitionsdaten " + defdatenDatei + " nicht bekannt";
  }
  return bedeutung(code);
}

CheckErgebnis runCheck(const PluginLibrary& library, const CheckEingabe& eingabe) {
  CheckErgebnis ergebnis;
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
    if (service) context.release();
    if (!service) throw std::runtime_error("der Dienst wurde nicht erzeugt");
  });
  if (bereit && rufe("read", ergebnis, [&] { ergebnis.readCode = service->read(&request); })) {
    ergebnis.readBeantwortet = true;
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
  if (request.getNutzdaten() != nullptr) {
    rufe("Nutzdaten", spaeter, [&] { ergebnis.bloecke = blockWerte(*request.getNutzdaten()); });
  }
  // The service and the blocks are released while the host is still current.
  rufe("Nutzdaten freigeben", spaeter, [&] { request.setNutzdaten(nullptr); });
  rufe("Dienst freigeben", spaeter, [&] { service.reset(); });
  if (ergebnis.werkzeugFehler.empty()) ergebnis.werkzeugFehler = spaeter.werkzeugFehler;

  ergebnis.eintraege = fehlerliste.eintraege();
  ergebnis.headerDanach = request.transferDaten().header().werte();
  ergebnis.logZeilen = host.logger().protokoll();
  ergebnis.fortschritt = host.progress().reports();
  return ergebnis;
}

}  // namespace ivra::plugin2::host
