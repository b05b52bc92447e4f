/*
 * Checks one data block in separate steps with a common run signature: each reads its values from
 * the block, logs a failure at level 4 and returns kErfolg or the code of the failure. The
 * content, tax number and receiver checks trim their values first. Failures with
 * kPlausibilitaetsfehler are also entered in the error list under the block's ticket. The meta
 * data lookups take a direct way when the meta data are the form's own and the generic,
 * type-erased way otherwise.
 */
#include "comp/ivratvx2/steps/block_checks.h"

#include <algorithm>
#include <boost/any.hpp>
#include <memory>
#include <stdexcept>

#include "comp/ivratvx2/host_logging.h"
#include "forms/ustva_2018/meta_ivra_ustva_2018.h"
#include "rules/meta/meta_container.h"
#include "rules/meta/meta_datenart_vz_app.h"
#include "rules/meta/meta_feld.h"
#include "util/string_utils.h"
#include "util/utf8_string.h"

namespace ivra::tvx2 {
namespace {

constexpr int kLevelDetail = 1;
constexpr int kLevelWarnung = 3;
constexpr int kLevelFehler = 4;
constexpr int kRegelSteuernummer = 80;
constexpr char kTrimmzeichen[] = " \t\r\n";

void fehler(const std::string& text) { getLogger().log(kLevelFehler, text); }

// Example: a blank, F, CR and LF have their first and last kept character at position 1, so the
// length is 1 - 1 + 1 = 1 and "F" remains.
std::string getrimmt(const std::string& text) {
  // Plain ASCII, as nearly every value is: each character is one byte, trimmed as bytes with
  // one copy. Any other text is trimmed by code points.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80u; });
  if (!ascii) return util::trim(text, kTrimmzeichen);
  const std::size_t erstes = text.find_first_not_of(kTrimmzeichen);
  // Empty text and text of trim characters alone end here; substr with npos as its start would
  // throw std::out_of_range.
  if (erstes == std::string::npos) return std::string();
  return text.substr(erstes, text.find_last_not_of(kTrimmzeichen) - erstes + 1);
}

const std::string& textWert(const zelvarrules_52_0::IMetaEntity& entity, const std::string& key) {
  return boost::any_cast<const std::string&>(entity.getWert(key));
}

}  // namespace

namespace {

// The form's own data kind when the meta data are the form's: it answers the lookups below
// without the type-erased parameter list, which costs allocations for every entry.
const zelvarrules_52_0::MetaDatenartVZApp* eigeneDatenart(
    const zelvarrules_52_0::IMetaDatenartVZApp& meta) {
  const auto* form = dynamic_cast<const ivra_ustva_2018::Meta_ivra_ustva_2018*>(&meta);
  return form == nullptr ? nullptr : &form->getDatenart();
}

}  // namespace

const zelvarrules_52_0::IMetaFeld* metaFeld(const zelvarrules_52_0::IMetaDatenartVZApp& meta,
                                            const std::string& name) {
  if (const zelvarrules_52_0::MetaDatenartVZApp* datenart = eigeneDatenart(meta)) {
    return datenart->getMetaFeldByName(name);
  }
  // This form of any_cast throws boost::bad_any_cast unless the answer holds exactly a pointer to
  // const IMetaFeld. A null pointer of that type passes through, and CheckEingefuegtKennzeichen
  // takes it as an unknown field.
  return boost::any_cast<const zelvarrules_52_0::IMetaFeld*>(
      meta.getWertParams("MetaFeld", {boost::any(name)}));
}

const zelvarrules_52_0::IMetaContainer* metaContainer(
    const zelvarrules_52_0::IMetaDatenartVZApp& meta, const std::string& pfad) {
  if (const zelvarrules_52_0::MetaDatenartVZApp* datenart = eigeneDatenart(meta)) {
    return datenart->getMetaContainerByPfad(pfad);
  }
  const boost::any antwort = meta.getWertParams("MetaContainer", {boost::any(pfad)});
  // Given a pointer, any_cast returns null on a type mismatch instead of throwing, so an answer of
  // another type counts as no container, unlike in metaFeld. The result points into antwort, which
  // therefore has to be a named local.
  const auto* container = boost::any_cast<const zelvarrules_52_0::IMetaContainer*>(&antwort);
  return container == nullptr ? nullptr : *container;
}

int CheckNdhZusatzInfo::run(plugin2::iface::ITransferDaten& /*transferDaten*/, TVXDaten& daten,
                            const ProcessingContext& /*context*/,
                            plugin2::iface::IFehlerliste& /*fehlerliste*/) {
  for (const std::string& info : daten.getZusatzInfos()) {
    // Comparing at most two characters from position 0 works for short and empty texts too: "#"
    // alone differs from the mark and passes.
    if (info.compare(0, 2, "#!") == 0) {
      fehler(
          "In einem NutzdatenHeader beginnt der Inhalt eines Zusatz/Info-Elements mit der "
          "Zeichenfolge \"#!\".");
      return kReservierteZusatzInfo;
    }
  }
  return kErfolg;
}

// Splits the allowed values once, at construction; run then just searches them. The code
// kPlausibilitaetsfehler set here is also what makes run enter the rule number and message in the
// error list.
CheckContent::CheckContent(std::string name, TVXDaten::TextGetter getter,
                           const std::string& erlaubt, int regelNummer, std::string meldung)
    : name_(std::move(name)),
      getter_(getter),
      erlaubt_(util::utf8str::split(erlaubt, ",:;")),
      regelNummer_(regelNummer),
      meldung_(std::move(meldung)),
      code_(kPlausibilitaetsfehler) {}

// For a failure with a code of its own, which replaces the one the delegated constructor sets.
// Rule number 0 and the empty message go unused unless the code passed is kPlausibilitaetsfehler.
CheckContent::CheckContent(std::string name, TVXDaten::TextGetter getter,
                           const std::string& erlaubt, int code)
    : CheckContent(std::move(name), getter, erlaubt, 0, std::string()) {
  code_ = code;
}

int CheckContent::run(plugin2::iface::ITransferDaten& /*transferDaten*/, TVXDaten& daten,
                      const ProcessingContext& /*context*/,
                      plugin2::iface::IFehlerliste& fehlerliste) {
  const std::string wert = getrimmt((daten.*getter_)());
  if (std::find(erlaubt_.begin(), erlaubt_.end(), wert) != erlaubt_.end()) return kErfolg;
  fehler("\"" + name_ + "\" ist nicht " + util::joinAlternatives(erlaubt_));
  if (code_ == kPlausibilitaetsfehler) {
    fehlerliste.addRegelFehler(daten.getNutzdatenTicket(), regelNummer_, meldung_);
  }
  return code_;
}

int CheckStNr::run(plugin2::iface::ITransferDaten& /*transferDaten*/, TVXDaten& daten,
                   const ProcessingContext& /*context*/,
                   plugin2::iface::IFehlerliste& fehlerliste) {
  const std::string steuernummer = getrimmt(daten.getWert(&feld_));
  if (steuernummer.empty()) return kErfolg;
  const std::string empfaenger = getrimmt(daten.getEmpfaenger());
  const std::string empfaengerId = getrimmt(daten.getEmpfaengerId());
  // Compared just for the receiver id F. For example, 1234567890123 gives 1234 and fails for the
  // receiver 5678. A number shorter than four characters is taken whole by substr, so it differs
  // from a four-digit receiver instead of throwing.
  if (empfaengerId == "F" && steuernummer.substr(0, 4) != empfaenger) {
    fehler("Die ersten vier Stellen der Steuernummer stimmen nicht mit dem Empfaenger ueberein");
    // The escapes are the UTF-8 bytes of the o umlaut; the r after them is no hexadecimal digit,
    // so the second escape ends there.
    fehlerliste.addRegelFehler(daten.getNutzdatenTicket(), kRegelSteuernummer,
                               "Die Steuernummer geh\xc3\xb6rt nicht zum Empfaengerfinanzamt im "
                               "Nutzdatenheader.");
    return kPlausibilitaetsfehler;
  }
  return kErfolg;
}

int CheckEingefuegtKennzeichen::run(plugin2::iface::ITransferDaten& /*transferDaten*/,
                                    TVXDaten& daten, const ProcessingContext& /*context*/,
                                    plugin2::iface::IFehlerliste& /*fehlerliste*/) {
  const std::unique_ptr<zelvarrules_52_0::IDatenIterator> it(daten.createLaufIterator());
  // The form's own fields answer the mark without a key lookup.
  const zelvarrules_52_0::MetaDatenartVZApp* datenart = eigeneDatenart(meta_);
  bool markiert = false;
  while (it->hasNext()) {
    const zelvarrules_52_0::IIdentifier* identifier = it->getIdentifier();
    if (identifier == nullptr) {
      fehler("Daten-Iterator liefert einen ungueltigen Identifier");
      return kInternerFehler;
    }
    const std::string& name = identifier->getName();
    try {
      // Once the direct way is open, its answer stands: a null here leaves feld null too and is
      // reported as unknown, without a second try through getWertParams.
      const zelvarrules_52_0::MetaFeld* eigenesFeld =
          datenart == nullptr ? nullptr : datenart->getMetaFeldByName(name);
      const zelvarrules_52_0::IMetaFeld* feld =
          datenart == nullptr ? metaFeld(meta_, name) : eigenesFeld;
      if (feld == nullptr) {
        getLogger().log(kLevelWarnung, "Unbekanntes Feld \"" + name +
                                           "\" - Meta-Informationen nicht gefunden, evtl. ist der "
                                           "XML-Datensatz nicht korrekt aufgebaut.");
      } else {
        // Asked for every field: the key text is made once.
        static const std::string kSchluessel = "EingefuegtKennzeichen";
        const std::string& kennzeichen = eigenesFeld != nullptr
                                             ? eigenesFeld->getEingefuegtKennzeichen()
                                             : textWert(*feld, kSchluessel);
        if (kennzeichen.size() == 1 && (kennzeichen[0] == 'J' || kennzeichen[0] == 'P')) {
          fehler("Nutzdaten enthalten das Feld \"" + name +
                 "\" mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\"");
          // Remembered rather than returned, so the loop goes on and the log names further marked
          // fields too.
          markiert = true;
        }
      }
    } catch (const std::runtime_error& e) {
      fehler("Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"" + name +
             "\" : " + e.what());
      // Ends the check at once; this code wins over marks found before.
      return kInternerFehler;
    }
    it->next();
  }
  return markiert ? kEingefuegtKennzeichen : kErfolg;
}

CheckEmpfaenger::CheckEmpfaenger(DataProcessingInfo& info) : typ_(1, info.getValidReceiver()) {}

int CheckEmpfaenger::run(plugin2::iface::ITransferDaten& /*transferDaten*/, TVXDaten& daten,
                         const ProcessingContext& context,
                         plugin2::iface::IFehlerliste& /*fehlerliste*/) {
  // The definition data are dereferenced for each receiver type, so the context must hold them
  // even where, as for C, O and X, they are not consulted.
  return pruefeEmpfaenger(getrimmt(daten.getEmpfaenger()), getrimmt(daten.getEmpfaengerId()),
                          *context.getDefdaten());
}

// Checks the id before the receiver: for type F, the id L with an unknown office number gives
// kFalscherEmpfaenger, not kUngueltigeBufaNummer. For type C, the pair L and CS passes.
int CheckEmpfaenger::pruefeEmpfaenger(const std::string& empfaenger,
                                      const std::string& empfaengerId,
                                      const plugin2::iface::IDefdaten& defdaten) {
  static const char kIdL[] =
      "Als Empfaenger id im NutzdatenHeader ist der Wert 'L' (fuer Landeskuerzel) anzugeben";
  // The receiver types with a fixed receiver.
  struct Fest {
    const char* typ;
    const char* empfaenger;
  };
  static constexpr Fest kFeste[] = {{"C", "CS"}, {"O", "OP"}};
  for (const Fest& f : kFeste) {
    if (typ_ != f.typ) continue;
    if (empfaengerId != "L") {
      fehler(kIdL);
      return kFalscherEmpfaenger;
    }
    if (empfaenger != f.empfaenger) {
      fehler(std::string("Als Empfaenger im NutzdatenHeader ist der Wert '") + f.empfaenger +
             "' anzugeben");
      return kFalscherEmpfaenger;
    }
    return kErfolg;
  }
  if (typ_ == "F") {
    if (empfaengerId != "F") {
      fehler(
          "Als Empfaenger id im NutzdatenHeader ist der Wert 'F' (fuer Finanzamtsnummer) "
          "anzugeben");
      return kFalscherEmpfaenger;
    }
    int bufaNummer = 0;
    // The lookup runs after a successful conversion, so text that is no number is not looked up as
    // the 0 bufaNummer starts with; both failures share one code.
    if (!alsGanzzahl(empfaenger, &bufaNummer) || !defdaten.istBufaNrBekannt(bufaNummer)) {
      fehler("Empfaenger im NutzdatenHeader enthaelt ungueltige Bundesfinanzamtnummer");
      return kUngueltigeBufaNummer;
    }
    return kErfolg;
  }
  if (typ_ == "L") {
    if (empfaengerId != "L") {
      fehler(kIdL);
      return kFalscherEmpfaenger;
    }
    if (!defdaten.istLaenderkuerzelBekannt(empfaenger)) {
      fehler("Der Empfaenger im NutzdatenHeader enthaelt ein ungueltiges Landeskuerzel");
      return kUngueltigesLandeskuerzel;
    }
    return kErfolg;
  }
  if (typ_ == "X") {
    getLogger().log(kLevelDetail,
                    "Die Pruefung des Elements <Empfaenger> in den Nutzdaten ist deaktiviert");
    return kErfolg;
  }
  // Reached when the configured type is none of C, O, F, L and X. This comes from the set-up and
  // not from the block, so it is logged as a warning and the block passes.
  getLogger().log(kLevelWarnung,
                  "Interner Fehler: Unbekannter Empfaengertyp im NutzdatenHeader erwartet");
  return kErfolg;
}

}  // namespace ivra::tvx2
