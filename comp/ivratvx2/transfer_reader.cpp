/*
 * Turns the transfer XML of a request into data blocks in two passes. The first runs a shared
 * query tree over the envelope and keeps, for each block, its header texts and the range of its
 * payload in the request's text. The second gives each range to the payload reader, which fills
 * the block. A fault found in the first pass is stored and raised only when the second pass
 * reaches that block, so faults surface in document order. The request receives the list only
 * after the last block has succeeded.
 */
#include "comp/ivratvx2/transfer_reader.h"

#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/tvx_erkl_daten.h"
#include "comp/ivratvx2/tvx_logger_adapter.h"
#include "comp/ivratvx2/tvx_nutzdaten_liste.h"
#include "comp/ivratvx2/tvx_steuerungs_information.h"
#include "host/host_services.h"
#include "rules/xml/zelvar_rules_exception.h"
#include "util/conversion.h"
#include "util/xml/xml_result_set.h"

namespace ivra::tvx2 {
namespace {

using plugin2::iface::IProgressReporter;
using util::xml::XmlQuery;
using util::xml::XmlResultSet;

// Columns of the query tree, in the order the children are added.
struct Spalten {
  // Each index counts within one level of the tree: block and datenTeil among the children of the
  // root, header and nutzdaten among those of a block, zusatzInfo among those of a header. An
  // index used on a result set of another level picks an unrelated column.
  std::size_t block = 0;
  std::size_t datenTeil = 0;
  std::size_t header = 0;
  std::size_t nutzdaten = 0;
  std::size_t zusatzInfo = 0;
};

// Header fields in the order they are copied into the block.
struct HeaderFeld {
  // Looked up by its text in the header's result set, so it must be spelled exactly as in
  // kHeaderAbfragen.
  const char* pfad;
  void (TVXDaten::*setter)(const std::string&);
};

// The first text that cannot be decoded ends the copying, so this order decides which path the
// error line names.
constexpr HeaderFeld kHeaderFelder[] = {
    {"NutzdatenTicket[1]", &TVXDaten::setNutzdatenTicket},
    {"@version", &TVXDaten::setNutzdatenHeaderVersion},
    {"Empfaenger[1]", &TVXDaten::setEmpfaenger},
    {"Empfaenger[1]/@id", &TVXDaten::setEmpfaengerId},
    {"Hersteller[1]/ProduktName[1]", &TVXDaten::setHerstellerProduktName},
    {"Hersteller[1]/ProduktVersion[1]", &TVXDaten::setHerstellerProduktVersion},
    {"DatenLieferant[1]", &TVXDaten::setDatenLieferant},
};

// Header children in the order of the query tree.
const char* const kHeaderAbfragen[] = {
    "@version", "NutzdatenTicket[1]", "Empfaenger[1]", "Empfaenger[1]/@id",
    "Hersteller[1]/ProduktName[1]", "Hersteller[1]/ProduktVersion[1]", "DatenLieferant[1]",
    "Zusatz/Info"};

// The query tree of every read, with its column indices; built once, then only read.
struct Abfrage {
  Spalten spalten;
  XmlQuery wurzel;
};

// Every node gets its children before it is added to its own parent, so the parent receives it
// complete.
XmlQuery baueAbfrage(Spalten& spalten) {
  XmlQuery header("NutzdatenHeader", -1);
  for (const char* pfad : kHeaderAbfragen) {
    const std::size_t index = header.addChild(XmlQuery(pfad, -1));
    // Zusatz/Info may occur several times and is fetched by column, so its index is kept; the
    // other fields are fetched by path. The std::string makes this a comparison of text, not of
    // addresses.
    if (std::string(pfad) == "Zusatz/Info") spalten.zusatzInfo = index;
  }
  // DatenTeil[1] confines the blocks to the first DatenTeil, while Nutzdatenblock has no position
  // and so matches each one in it.
  XmlQuery block("/Zelvar[1]/DatenTeil[1]/Nutzdatenblock", -1);
  spalten.header = block.addChild(header);
  // Without a position, so that blockvorlage can count a second Nutzdaten element and reject the
  // block.
  spalten.nutzdaten = block.addChild(XmlQuery("Nutzdaten", -1));
  XmlQuery wurzel;
  spalten.block = wurzel.addChild(block);
  spalten.datenTeil = wurzel.addChild(XmlQuery("/Zelvar[1]/DatenTeil[1]", -1));
  return wurzel;
}

const Abfrage& abfrage() {
  // Initialisation of a local static runs once even when several threads make their first read
  // together.
  static const Abfrage kAbfrage = [] {
    Abfrage a;
    a.wurzel = baueAbfrage(a.spalten);
    return a;
  }();
  return kAbfrage;
}

// Null when the host offers no factory or the factory returns none; readNutzdaten therefore tests
// the pointer before each report.
std::unique_ptr<IProgressReporter> fortschrittsmelder(plugin2::iface::IPluginContext* context) {
  const auto factory = reinterpret_cast<plugin2::iface::ProgressReporterFactory>(
      plugin2::iface::getFactoryFuncById(plugin2::iface::kFactoryProgressReporter));
  return std::unique_ptr<IProgressReporter>(factory == nullptr ? nullptr : factory(context));
}

int fehler(const std::string& zeile, int code) {
  getLogger().log(4, zeile);
  return code;
}

// What the read takes of one block from the envelope: the block with its header texts and
// the range of its payload in the document, or the error that ends the read at this block.
struct Blockvorlage {
  // Null when fehlerCode is set, so the code must be checked before the block is used.
  std::unique_ptr<TVXDaten> daten;
  const char* nutzdaten = nullptr;
  std::size_t laenge = 0;
  int fehlerCode = 0;  // 0: no error
  std::string fehlerText;
};

Blockvorlage fehlerVorlage(std::string text, int code) {
  Blockvorlage vorlage;
  vorlage.fehlerCode = code;
  vorlage.fehlerText = std::move(text);
  return vorlage;
}

// The n-th block (from 1) of the envelope.
Blockvorlage blockvorlage(const XmlResultSet& block, int n, bool erklaerungsDaten) {
  const Spalten& spalten = abfrage().spalten;
  // Checked before the header is read: a block with two Nutzdaten and an undecodable header ends
  // with kMehrereNutzdaten.
  if (block.getCount(spalten.nutzdaten) > 1) {
    return fehlerVorlage("Mehrere Nutzdaten-Elemente innerhalb des " + util::toString(n) +
                             ". Nutzdatenblocks gefunden",
                         kMehrereNutzdaten);
  }
  const XmlResultSet header = block.getResultSet(spalten.header);
  Blockvorlage vorlage;
  if (erklaerungsDaten) {
    vorlage.daten = std::make_unique<TVXEErklDaten>();
  } else {
    // For n = 2 the base path is /Zelvar[1]/DatenTeil[1]/Nutzdatenblock[2]/Nutzdaten[1]; getPfad
    // appends the indexed path of a field to it.
    vorlage.daten = std::make_unique<TVXDaten>("/Zelvar[1]/DatenTeil[1]/Nutzdatenblock[" +
                                               util::toString(n) + "]/Nutzdaten[1]");
  }
  try {
    for (const HeaderFeld& feld : kHeaderFelder) {
      ((*vorlage.daten).*feld.setter)(header.getString(feld.pfad));
    }
    for (const std::string& info : header.getStrings(spalten.zusatzInfo)) {
      vorlage.daten->addZusatzInfo(info);
    }
  } catch (const XmlResultSet::ParseException& e) {
    return fehlerVorlage(std::string("Fehler beim Einlesen des XML-Daten: ") + e.what() +
                             e.getPath(),
                         kLesefehler);
  }
  // False means that the element is missing. An empty element passes here and is rejected later by
  // the payload reader.
  if (!block.getRawValue(spalten.nutzdaten, vorlage.nutzdaten, vorlage.laenge)) {
    return fehlerVorlage("Kein Nutzdaten-Element innerhalb des " + util::toString(n) +
                             ". Nutzdatenblock gefunden",
                         kLesefehler);
  }
  return vorlage;
}

}  // namespace

int readNutzdaten(plugin2::iface::IPluginContext* context,
                  plugin2::iface::IProcessingRequest* request,
                  const zelvarrules_52_0::IXMLReader* reader, bool erklaerungsDaten) {
  TraceScope trace(2, "ivra::tvx2::readNutzdaten");
  plugin2::iface::IHostLogger& logger = getLogger();
  const Spalten& spalten = abfrage().spalten;
  logger.log(2, "Lese DatenTeil...");

  // The payload ranges point into this text and are used after the result tree is gone, so the
  // text must stay unchanged until the last payload is read.
  const std::string& xml = request->getXml();
  plugin2::iface::TextBereich datenTeil{nullptr, 0};
  std::unique_ptr<IProgressReporter> fortschritt;
  std::vector<Blockvorlage> vorlagen;
  int anzahl = 0;
  {
    // The envelope's result tree lives only while the blocks are taken from it: it costs
    // about as much as the blocks themselves, and a read that holds it while the payloads
    // are read peaks at both.
    const XmlResultSet ergebnis = XmlResultSet::read(xml.data(), xml.size(), abfrage().wurzel,
                                                     std::string(), nullptr, "UTF-8");
    if (ergebnis.hasError()) {
      return fehler("Fehler beim Lesen der XML-Daten: " + ergebnis.getErrorMessage(), kLesefehler);
    }

    // Checked before the blocks, because a missing DatenTeil also yields no blocks and would
    // otherwise get the code for a missing block.
    if (!ergebnis.getRawValue(spalten.datenTeil, datenTeil.first, datenTeil.second)) {
      return fehler("Keinen DatenTeil in den XML-Daten gefunden", kKeinDatenTeil);
    }
    // Done before the blocks are examined, so the host has the range even when a block fails.
    request->setDatenTeil(&datenTeil);

    const std::vector<XmlResultSet> bloecke = ergebnis.getResultSets(spalten.block);
    if (bloecke.empty()) {
      return fehler("Kein Nutzdatenblock in den XML-Daten gefunden", kLesefehler);
    }
    fortschritt = fortschrittsmelder(context);
    anzahl = static_cast<int>(bloecke.size());
    vorlagen.reserve(bloecke.size());
    for (int i = 0; i < anzahl; ++i) {
      vorlagen.push_back(blockvorlage(bloecke[static_cast<std::size_t>(i)], i + 1,
                                      erklaerungsDaten));
      // Later blocks are not examined, as the read ends at this one at the latest. anzahl still
      // counts them: with a fault in block 2 of 3, vorlagen holds two entries and progress is
      // reported out of 3.
      if (vorlagen.back().fehlerCode != 0) break;
    }
  }

  auto liste = std::make_unique<TVXNutzdatenListe>();
  // Shared by all blocks of the read. On an early return it is destroyed before the list, but
  // readXml has by then cleared each block's reference to it.
  NamenVorrat namen;
  for (std::size_t k = 0; k < vorlagen.size(); ++k) {
    Blockvorlage& vorlage = vorlagen[k];
    const int i = static_cast<int>(k);
    // Comes first because a faulty entry has no block, and so that it causes no progress report.
    if (vorlage.fehlerCode != 0) return fehler(vorlage.fehlerText, vorlage.fehlerCode);
    if (fortschritt) fortschritt->report(kFortschrittLesen, i, anzahl);
    if (reader == nullptr) return fehler("Kein TVX-Reader vorhanden", kKeinReader);
    logger.log(2, "Lese mit TVX-XML Reader");
    const int code = readXml(context, vorlage.nutzdaten, vorlage.laenge, i + 1, reader,
                             vorlage.daten.get(), erklaerungsDaten, &namen);
    // readXml has already logged the failure, so no further line is written here.
    if (code != 0) return code;
    liste->add(std::move(vorlage.daten));
  }
  // Ownership passes to the request here; on every earlier return the unique_ptr frees the list
  // with its blocks.
  request->setNutzdaten(liste.release());
  if (fortschritt) fortschritt->report(kFortschrittLesen, anzahl, anzahl);
  return 0;
}

// Copies the payload range into a string, lets the reader write fields straight into the block,
// then adds version and kind from the control information. reader and daten must not be null.
// After a failure the block may be partly filled, and readNutzdaten drops it.
int readXml(plugin2::iface::IPluginContext* context, const char* nutzdaten, std::size_t laenge,
            int n, const zelvarrules_52_0::IXMLReader* reader, TVXDaten* daten,
            bool erklaerungsDaten, NamenVorrat* namen) {
  TraceScope trace(1, "ivra::tvx2::readXml");
  // The pool serves this read alone.
  struct VorratSetzung {
    TVXDaten& daten;
    // Runs on every exit, exceptions included; otherwise the block would keep a pointer to a pool
    // that ends with the caller's read.
    ~VorratSetzung() { daten.setNamenVorrat(nullptr); }
  } vorratSetzung{*daten};
  daten->setNamenVorrat(namen);
  plugin2::iface::IHostLogger& logger = getLogger();
  logger.log(1, "nutzdatenIdx=" + util::toString(n));

  const std::string text(nutzdaten, laenge);
  TvxSteuerungsInformation steuerung;
  std::map<std::string, std::string> zusatzdaten;
  TVXDaten privateKennnummern{std::string()};
  TVXRabeDaten rabeDaten;
  zelvarrules_52_0::XMLReaderErgebnis ziele;
  ziele.SteuerungsInformation = &steuerung;
  ziele.Daten = daten;
  ziele.Zusatzdaten = &zusatzdaten;
  ziele.Aliasdaten = &privateKennnummern;
  ziele.RabeDaten = &rabeDaten;
  std::vector<zelvarrules_52_0::Einlesefehler> einlesefehler;
  TvxLoggerAdapter adapter(context);
  logger.log(1, "Beginne einlesen XML...");

  try {
    reader->read(text, ziele, &adapter, einlesefehler);
    if (erklaerungsDaten) {
      daten->setRabeDaten(std::move(rabeDaten));
      try {
        // The reference form of the cast throws on a mismatch. The inner handler only logs it, so
        // the read goes on with the field values.
        TVXErklDaten& erkl = dynamic_cast<TVXErklDaten&>(*daten);
        std::unique_ptr<zelvarrules_52_0::IDatenIterator> it(privateKennnummern.createIterator());
        for (; it->hasNext(); it->next()) {
          erkl.addPrivateKennnummer(*it->getIdentifier(), it->getWert());
        }
      } catch (const std::bad_cast&) {
        logger.log(4, "Nutzdaten liegen nicht im erwartetem Typ vor.");
      }
    }
    daten->setAnhaengeVersion(steuerung.getAnhaengeVersion());
    logger.log(1, "Ende einlesen XML.");
    daten->setNutzdatenVersion(steuerung.getVersion());
    daten->setNutzdatenArt(steuerung.getDatenart());
  } catch (const zelvarrules_52_0::XMLException& e) {
    return fehler(std::string("XMLException aufgetreten, Nachricht: ") + e.what(), kLesefehler);
  } catch (const std::bad_alloc&) {
    // std::bad_alloc is not a std::runtime_error, so running out of memory gets no result code and
    // reaches the caller as an exception.
    throw;
  } catch (const std::runtime_error& e) {
    return fehler(std::string("Laufzeitfehler aufgetreten, Nachricht: ") + e.what(),
                  kLaufzeitfehler);
  }

  // The reader can return normally and still have collected errors; a single one fails the read.
  if (einlesefehler.empty()) return 0;
  logger.log(4, "Das Einlesen durch den TVX-Reader hat " + util::toString(einlesefehler.size()) +
                    " Fehler geliefert: ");
  for (const auto& f : einlesefehler) {
    logger.log(4, "Einlesefehler: Code " + f.code + "; Text \"" + f.text + "\"");
  }
  return kLesefehler;
}

}  // namespace ivra::tvx2
