/*
 * Checks a delivery of data blocks: how many there are, whether their tickets are unique and fit
 * for file names, whether the PDF files of a print can be written, and whether the blocks agree in
 * chosen values. Each step answers with a result code and logs problems through fehler; a block
 * list that is not the plug-in's own ends it with kFremdeNutzdatenliste as soon as it needs the
 * blocks. CheckSammeldaten leaves the comparing of two blocks to vergleich_, the role that
 * CompareContent and CompareBundesland fill.
 */
#include "comp/ivratvx2/steps/submission_checks.h"

#include <set>
#include <string>

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/protocol_file_name.h"
#include "comp/ivratvx2/tvx_nutzdaten_liste.h"
#include "platform/file_access.h"
#include "platform/files.h"

namespace ivra::tvx2 {
namespace {

constexpr int kLevelDetail = 1;
constexpr int kLevelFehler = 4;

void fehler(const std::string& text) { getLogger().log(kLevelFehler, text); }

bool enthaeltUnzulaessigesZeichen(const std::string& ticket) {
  return ticket.find_first_of(kUnzulaessigeDateinamenszeichen) != std::string::npos;
}

// The refusal of a ticket that cannot be part of a file name, with its line.
int unsicheresTicket(const std::string& ticket, bool mehrereBloecke) {
  // With several blocks and a forbidden character the message speaks of collective data; in all
  // other cases it quotes the ticket and lists every ground for refusal. The result code is the
  // same.
  if (mehrereBloecke && enthaeltUnzulaessigesZeichen(ticket)) {
    fehler(std::string("Bei Sammeldaten duerfen die Nutzdatentickets keine Zeichen enthalten, "
                       "die in Dateinamen nicht zulaessig sind. Unzulaessig: ") +
           kUnzulaessigeDateinamenszeichen);
  } else {
    fehler("Das Nutzdatenticket \"" + ticket +
           "\" kann nicht Teil eines Dateinamens sein: es darf nicht \".\" oder \"..\" sein und "
           "keine Steuerzeichen und keines der Zeichen " +
           kUnzulaessigeDateinamenszeichen + " enthalten");
  }
  return kUnzulaessigesTicket;
}

// The Land of a block's receiver, or false when a tax-office receiver does not start with a
// number.
bool landDesEmpfaengers(const ProcessingContext& context, const TVXDaten& daten,
                        std::string* land) {
  const std::string& empfaenger = daten.getEmpfaenger();
  // Only for the receiver id "F" is the Land worked out from the number; any other receiver
  // already counts as the Land itself.
  if (daten.getEmpfaengerId() != "F") {
    *land = empfaenger;
    return true;
  }
  int landNummer = 0;
  // The first two characters are the Land number, so "9198" gives 91. An empty receiver yields an
  // empty substring, not an exception from substr.
  if (!alsGanzzahl(empfaenger.substr(0, 2), &landNummer)) return false;
  land->clear();
  context.getDefdaten()->getLaenderkuerzel(*land, landNummer);
  return true;
}

}  // namespace

CheckMaxNumSammeldaten::CheckMaxNumSammeldaten(DataProcessingInfo& info, int regelNummer)
    : maximum_(info.getAllowMultipleData()), regelNummer_(regelNummer) {}

int CheckMaxNumSammeldaten::run(plugin2::iface::IProcessingRequest& request,
                                const ProcessingContext& /*context*/,
                                plugin2::iface::IFehlerliste& fehlerliste) {
  TVXNutzdatenListe* liste = eigeneNutzdatenliste(request);
  if (liste == nullptr) return kFremdeNutzdatenliste;
  const std::size_t n = liste->size();
  if (n == 0) {
    fehler("Inkonsistenter Zustand: Es sind keine Nutzdaten vorhanden");
    return kInternerFehler;
  }
  if (n <= maximum_) return kErfolg;
  const std::string anzahl = "Die Lieferung enthaelt " + std::to_string(n) + " Nutzdatenbloecke";
  // A limit of one has its own code and never reaches the rule finding below, whatever
  // regelNummer_ is.
  if (maximum_ == 1) {
    fehler(anzahl + ", erlaubt ist nur einer");
    return kNurEinNutzdatenblock;
  }
  fehler(anzahl + ", erlaubt sind hoechstens " + std::to_string(maximum_));
  if (regelNummer_ == 0) return kZuVieleNutzdatenbloecke;
  // The finding goes to the first block over the limit: with a maximum of 3 and 5 blocks that is
  // index 3, the fourth. It exists because n is greater than maximum_ here.
  fehlerliste.addRegelFehlerOhneText(liste->at(maximum_).getNutzdatenTicket(), regelNummer_);
  return kPlausibilitaetsfehler;
}

int CheckNutzdatenTickets::run(plugin2::iface::IProcessingRequest& request,
                               const ProcessingContext& /*context*/,
                               plugin2::iface::IFehlerliste& /*fehlerliste*/) {
  TVXNutzdatenListe* liste = eigeneNutzdatenliste(request);
  if (liste == nullptr) return kFremdeNutzdatenliste;
  if (liste->size() == 0) {
    fehler("Interner Fehler: Es liegen keine Nutzdaten vor");
    return kInternerFehler;
  }
  getLogger().log(kLevelDetail, "NutzdatenTickets-Checks");
  const bool mehrereBloecke = liste->size() > 1;
  const bool ticketImNamen =
      ticketImDateinamen(request.getTransferDaten().getPdfAusgabe() != nullptr, mehrereBloecke);
  std::set<std::string> gesehen;
  for (std::size_t i = 0; i < liste->size(); ++i) {
    const std::string& ticket = liste->at(i).getNutzdatenTicket();
    // Duplicates are refused even when the tickets do not go into file names. Two blocks with an
    // empty ticket count as duplicates too.
    if (!gesehen.insert(ticket).second) {
      fehler("Nutzdatenticket " + ticket + " kommt mehrfach vor");
      return kDoppeltesTicket;
    }
    if (ticketImNamen && !istSichererDateinamensteil(ticket)) {
      return unsicheresTicket(ticket, mehrereBloecke);
    }
  }
  return kErfolg;
}

int CheckPrintWriteAccess::run(plugin2::iface::IProcessingRequest& request,
                               const ProcessingContext& context,
                               plugin2::iface::IFehlerliste& /*fehlerliste*/) {
  const plugin2::iface::ITransferDaten& transferDaten = request.getTransferDaten();
  // Without a print, or with a PdfAusgabe set, no file name is checked and the block list is not
  // even fetched.
  if (!transferDaten.isDruckAngefordert() || transferDaten.getPdfAusgabe() != nullptr) {
    return kErfolg;
  }
  TVXNutzdatenListe* liste = eigeneNutzdatenliste(request);
  if (liste == nullptr) return kFremdeNutzdatenliste;
  // The lookup returns a general function pointer, so the id and the type in the cast must belong
  // together; the compiler cannot check the pair.
  const auto factory = reinterpret_cast<plugin2::iface::FileSystemObjectFactory>(
      plugin2::iface::getFactoryFuncById(plugin2::iface::kFactoryFileSystemObject));
  if (factory == nullptr) {
    fehler("Factory fuer Dateisystemobjekt kann nicht instanziiert werden");
    return kInternerFehler;
  }
  // The host must offer its file-system object; the steps below still ask the disk itself.
  const std::unique_ptr<plugin2::iface::IFileSystemObject> datei(factory(context.getHostContext()));
  if (!datei) {
    fehler("Dateisystemobjekt kann nicht instanziiert werden");
    return kInternerFehler;
  }
  const bool mehrereBloecke = liste->size() > 1;
  // An empty list passes this step, unlike the other checks here, which treat it as an internal
  // error.
  for (std::size_t i = 0; i < liste->size(); ++i) {
    const std::string& ticket = liste->at(i).getNutzdatenTicket();
    if (mehrereBloecke && !istSichererDateinamensteil(ticket)) {
      return unsicheresTicket(ticket, mehrereBloecke);
    }
    const std::string name =
        makeProtocolFileName(transferDaten.getPdfDateiname(), ticket, false, mehrereBloecke);
    if (name.empty()) {
      fehler("Vollstaendiger PDF-Dateiname kann nicht bestimmt werden");
      return kInternerFehler;
    }
    // Every step asks the disk, where the print is written: the exclusive create and the
    // probe of a lock held elsewhere exist only there, and a host's file-system object that
    // is not a plain view of the disk would neither see nor remove the probe file.
    if (platform::testFileAccess(name, platform::kAccessExists) == 0) {
      // testFileAccess answers 0 for yes. The lock probe is asked only once write permission is
      // given, and a file that was there before is not removed here.
      if (platform::testFileAccess(name, platform::kAccessWrite) != 0 ||
          platform::probeExistingFileForWriting(name) != 0) {
        fehler("PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + name);
        return kPdfNichtBeschreibbar;
      }
      continue;
    }
    // Created only when nothing of the name exists, so nobody else's file is ever touched.
    if (platform::createNewFile(name) != 0) {
      fehler("PDF-Datei fuer Ausdruck kann nicht angelegt werden: " + name);
      return kPdfNichtBeschreibbar;
    }
    // The probe file has to go again, as it was made only for this check. Failure to remove it is
    // logged and does not change the result.
    if (platform::removeFile(name) != 0) {
      fehler("Die zur Pruefung angelegte PDF-Datei " + name +
             " konnte nicht entfernt werden, der Fehler wird ignoriert");
    }
  }
  return kErfolg;
}

int CheckSammeldaten::run(plugin2::iface::IProcessingRequest& request,
                          const ProcessingContext& context,
                          plugin2::iface::IFehlerliste& /*fehlerliste*/) {
  TVXNutzdatenListe* liste = eigeneNutzdatenliste(request);
  if (liste == nullptr) return kFremdeNutzdatenliste;
  if (liste->size() == 0) {
    fehler("Inkonsistenter Zustand: Es sind keine Nutzdaten vorhanden");
    return kInternerFehler;
  }
  getLogger().log(kLevelDetail, "Beginne Sammeldaten-Checks");
  int ergebnis = kErfolg;
  // Comparing with block 0 is enough: three blocks give the pairs (0, 1) and (0, 2). A single
  // block gives none and passes.
  for (std::size_t k = 1; k < liste->size(); ++k) {
    ergebnis = mergeResult(ergebnis, vergleich_->run(context, liste->at(0), liste->at(k)));
    // Stops at the first merged result that rules out going on, so later blocks may stay
    // uncompared.
    if (!canContinue(ergebnis)) break;
  }
  getLogger().log(kLevelDetail,
                  "Beende Sammeldaten-Checks, Rueckgabe: " + std::to_string(ergebnis));
  return ergebnis;
}

std::uint32_t CheckSammeldaten::countSteps(const std::string& className) const {
  return vergleich_->countSteps(className) + countLeaf(typeid(*this), className);
}

int CompareContent::run(const ProcessingContext& /*context*/, TVXDaten& erste, TVXDaten& andere) {
  const std::string& a = (erste.*getter_)();
  const std::string& b = (andere.*getter_)();
  // Plain text comparison: "11" and "011" count as different.
  if (a == b) return kErfolg;
  fehler("Die angegebenen Werte \"" + a + "\" und: \"" + b + "\" in " + name_ +
         " sind nicht einheitlich");
  return code_;
}

int CompareBundesland::run(const ProcessingContext& context, TVXDaten& erste, TVXDaten& andere) {
  std::string landErste;
  std::string landAndere;
  if (!landDesEmpfaengers(context, erste, &landErste) ||
      !landDesEmpfaengers(context, andere, &landAndere)) {
    // A receiver that cannot be read is logged but does not fail the comparison. The second
    // receiver is not converted once the first has failed.
    fehler("Ein angegebender Empfaenger ist nicht numerisch (" + erste.getEmpfaenger() +
           "\" oder: \"" + andere.getEmpfaenger() + ")");
    return kErfolg;
  }
  // Compares the Land, not the number: "9198" and "9203" agree if the definition data give 91 and
  // 92 the same abbreviation.
  if (landErste == landAndere) return kErfolg;
  fehler("Die angegebenen Werte \"" + erste.getEmpfaenger() + "\" und: \"" +
         andere.getEmpfaenger() + "\" im Empfaenger gehoeren nicht zum selben Bundesland");
  return code_;
}

}  // namespace ivra::tvx2
