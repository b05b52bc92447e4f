/*
 * Validates one data block with the rule runtime and turns the outcome into a return code. run
 * first settles which rules and which reference time apply, then reports empty contexts if that
 * check is on, and finally lets the runtime report through a result adapter. Errors and empty
 * contexts together outweigh hints, and hints outweigh success. Whether contexts are checked is
 * fixed at construction, either explicitly or from the schema version. With the check on, the
 * adapter reads the block through a wrapper that also has an answer for contexts, while the
 * runtime itself still gets the real block.
 */
#include "comp/ivratvx2/steps/tvx_validator.h"

#include <boost/any.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "comp/ivratvx2/host_logging.h"
#include "comp/ivratvx2/steps/block_checks.h"
#include "comp/ivratvx2/steps/defdaten_adapter.h"
#include "comp/ivratvx2/steps/result_adapter.h"
#include "comp/ivratvx2/tvx_erkl_daten.h"
#include "comp/ivratvx2/tvx_logger_adapter.h"
#include "rules/core/validierungs_modus.h"
#include "rules/xml/zelvar_rules_exception.h"
#include "util/string_utils.h"

namespace ivra::tvx2 {
namespace {

using zelvarrules_52_0::IIdentifier;
using zelvarrules_52_0::IMetaDatenartVZApp;

constexpr int kLevelDetail = 1;
constexpr int kLevelFortschritt = 2;
constexpr int kLevelFehler = 4;
constexpr int kRegelartOhneZeitraum = 0;
constexpr int kRegelartNurZeitraum = 1;
constexpr int kRegelartAlle = 3;

void log(int level, const std::string& text) { getLogger().log(level, text); }

// What the block wrappers answer besides the block: a context of the form reads as "x", so the
// result sink finds a value for an index field that names a container.
std::string wertOderKontext(const IMetaDatenartVZApp& meta, const TVXDaten& block,
                            const IIdentifier* identifier) {
  // The lookup goes by name alone, so indices play no part. A null identifier skips it and is
  // passed on to the block.
  if (identifier != nullptr && metaContainer(meta, identifier->getName()) != nullptr) return "x";
  return block.getWert(identifier);
}

const char kAddWertAbgelehnt[] =
    "Die Methode 'addWert()' wird vom TVXDatenWrapper nicht unterstuetzt";

// Empty blocks of each kind, the base of a wrapper below.
TVXDaten leererBlock(const TVXDaten& /*art*/) { return TVXDaten(std::string()); }
TVXErklDaten leererBlock(const TVXErklDaten& /*art*/) { return TVXErklDaten(); }

// A stand-in of a block for the result sink that reads values, paths, ticket and key numbers
// from the block itself; Block is the block's own type, so that a declaration block stays one.
// Its own base is an empty block of that type: the sink reads nothing the wrapper does not
// answer from the block, so the block's values are not copied.
template <class Block>
class BlockWrapper : public Block {
 public:
  // The static type Block selects the overload of leererBlock; its argument is not read. The
  // wrapper keeps references to the block and the metadata, so both must outlive it.
  BlockWrapper(const Block& block, const IMetaDatenartVZApp& meta)
      : Block(leererBlock(block)), block_(block), meta_(meta) {}
  std::string getWert(const IIdentifier* identifier) const override {
    return wertOderKontext(meta_, block_, identifier);
  }
  std::string getPfad(const IIdentifier* identifier) const override {
    return block_.getPfad(identifier);
  }
  zelvarrules_52_0::IDatenIterator* createIterator() const override {
    return block_.createIterator();
  }
  // A value added here would land in the empty base, where getWert never looks, so the call is
  // refused instead of losing the value.
  void addWert(const IIdentifier* /*identifier*/, std::string /*wert*/) override {
    throw std::runtime_error(kAddWertAbgelehnt);
  }
  const std::string& getNutzdatenTicket() const override { return block_.getNutzdatenTicket(); }

 protected:
  const Block& block_;

 private:
  const IMetaDatenartVZApp& meta_;
};

using TVXDatenWrapper = BlockWrapper<TVXDaten>;

// Without this override a key number would be read from the empty base instead of the wrapped
// declaration.
class TVXErklDatenWrapper : public BlockWrapper<TVXErklDaten> {
 public:
  using BlockWrapper<TVXErklDaten>::BlockWrapper;
  std::string getPrivateKennnummer(const IIdentifier& identifier) const override {
    return block_.getPrivateKennnummer(identifier);
  }
};

// Decides by the run-time type, so that a declaration passed as plain TVXDaten still gets a
// wrapper that is a TVXErklDaten. The result refers to the block and must not outlive it.
std::unique_ptr<TVXDaten> wrapper(const TVXDaten& block, const IMetaDatenartVZApp& meta) {
  if (const auto* erkl = dynamic_cast<const TVXErklDaten*>(&block)) {
    return std::make_unique<TVXErklDatenWrapper>(*erkl, meta);
  }
  return std::make_unique<TVXDatenWrapper>(block, meta);
}

bool kontextPruefungNachSchemaversion(const zelvarrules_52_0::IERValidator& validator) {
  // The pointer form of any_cast gives null instead of throwing when the value is absent or not a
  // string; the check then stays off.
  const std::string* version =
      boost::any_cast<std::string>(&validator.getMeta()->getWert("eXMLSchemaSpecificationVersion"));
  if (version == nullptr) {
    log(kLevelDetail, "Keine E-XML Schemaversion angegeben, Pruefung auf leere Kontexte inaktiv");
    return false;
  }
  // Only versions that begin with "1." switch the check off. "1.1" gives false and "2.0" gives
  // true, but so do "10.0" and a bare "1", because neither starts with "1.".
  const bool an = !(version->size() >= 2 && version->compare(0, 2, "1.") == 0);
  log(kLevelDetail, "E-XML Schemaversion " + *version + ", Pruefung auf leere Kontexte " +
                        (an ? "aktiv" : "inaktiv"));
  return an;
}

// The reference time of a test date: date part, "T", time part, read as ISO 8601 basic form.
boost::posix_time::ptime testzeit(const std::string& datum) {
  // "20240131120000" becomes "20240131T120000". A text of fewer than 8 characters makes substr
  // throw, which run turns into kTestdatumUnlesbar along with the parse errors.
  const std::string zeit = datum.substr(8);
  return boost::posix_time::from_iso_string(datum.substr(0, 8) + "T" + zeit);
}

}  // namespace

TvxValidator::TvxValidator(const zelvarrules_52_0::IERValidator& validator,
                           bool pruefeLeereKontexte)
    : validator_(validator), pruefeLeereKontexte_(pruefeLeereKontexte) {
  log(kLevelDetail, std::string("Pruefung auf leere Kontexte explizit ") +
                        (pruefeLeereKontexte ? "aktiviert" : "deaktiviert"));
  bedingungen_.registerApplikationsbedingung(kFreigabedatumBedingung,
                                             new CheckFreigabedatumPruefen());
}

// The version is evaluated before the other constructor runs, so its log line comes first and the
// line about the explicit setting follows on this path too.
TvxValidator::TvxValidator(const zelvarrules_52_0::IERValidator& validator)
    : TvxValidator(validator, kontextPruefungNachSchemaversion(validator)) {}

// Reports each context that the walk yields. Emptiness is not tested here: a container name coming
// from createLaufIterator is taken to mean an empty context. The counter is only incremented, so
// the caller must set it to 0. After an internal error the entries already written stay in the
// list.
int TvxValidator::pruefeKontexte(TVXDaten& daten, plugin2::iface::IFehlerliste& fehlerliste,
                                 int& leereKontexte) const {
  const IMetaDatenartVZApp& meta = *validator_.getMeta();
  const std::unique_ptr<zelvarrules_52_0::IDatenIterator> it(daten.createLaufIterator());
  for (; it->hasNext(); it->next()) {
    const IIdentifier* identifier = it->getIdentifier();
    if (identifier == nullptr) {
      log(kLevelFehler, "Daten-Iterator liefert einen ungueltigen Identifier");
      return kInternerFehler;
    }
    try {
      // The continue still advances the iterator, since next() is in the loop header.
      if (metaContainer(meta, identifier->getName()) == nullptr) continue;
      const std::string pfad = daten.getPfad(identifier);
      const std::string meldung = util::replaceAll("Der Kontext '%s' ist leer.", "%s", pfad);
      // Only the first index goes into the entry: indices 2 and 5 give "2", none gives an empty
      // text.
      const std::vector<int>& indices = identifier->getIndices();
      fehlerliste.addEintrag(daten.getNutzdatenTicket(), pfad, std::string(),
                             indices.empty() ? std::string() : std::to_string(indices.front()),
                             std::string(), std::string(), std::string(),
                             plugin2::iface::ContainerWerte(), "formalePruefung", "kontextLeer",
                             meldung);
      log(kLevelFortschritt, meldung);
      ++leereKontexte;
    } catch (const std::runtime_error& e) {
      log(kLevelFehler, "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"" +
                            identifier->getName() + "\" : " + e.what());
      return kInternerFehler;
    }
  }
  return kErfolg;
}

int TvxValidator::run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
                      const ProcessingContext& context, plugin2::iface::IFehlerliste& fehlerliste) {
  TvxLoggerAdapter logger(context.getHostContext());
  const DefdatenSteuernummerImpl defdaten(*context.getDefdaten());
  zelvarrules_52_0::ValidierungsModus modus;
  // The mode keeps only the address, so defdaten has to live until checkAll has returned.
  modus.defdatenSteuernummer = &defdaten;
  // withAllRules counts only when date rules are wanted: both give 3, date rules alone give 1, and
  // without date rules the result is 0 whatever withAllRules says.
  if (!transferDaten.withDateRules()) {
    modus.regelart = kRegelartOhneZeitraum;
  } else {
    modus.regelart = transferDaten.withAllRules() ? kRegelartAlle : kRegelartNurZeitraum;
  }

  const auto einstellungen = reinterpret_cast<plugin2::iface::HostSettingsFactory>(
      plugin2::iface::getFactoryFuncById(plugin2::iface::kFactoryHostSettings));
  // A host without the factory, or one whose factory answers null, is no error: the test date is
  // skipped and the mode keeps its own reference time.
  plugin2::iface::IHostSettings* settings =
      einstellungen == nullptr ? nullptr : einstellungen(context.getHostContext());
  if (settings != nullptr) {
    std::string datum;
    // An unknown setting is merely logged, and an empty one is passed over silently; both go on
    // without a test date.
    if (settings->getString(kTestDatumEinstellung, datum) != 0) {
      log(kLevelFortschritt,
          std::string("Die Einstellung '") + kTestDatumEinstellung + "' ist unbekannt.");
    } else if (!datum.empty()) {
      if (!transferDaten.isTestfall()) {
        // The literal is split after the escape because a hex escape takes in every hex digit that
        // follows, and the "be" of the next word would be read as part of it.
        log(kLevelFehler,
            "Wenn in den Einstellungen ein Test-Datum gesetzt ist, darf kein "
            "Echtfall \xc3\xbc"
            "bergeben werden.");
        return kTestdatumImEchtfall;
      }
      try {
        modus.bezugszeit = testzeit(datum);
      } catch (const std::exception& e) {
        log(kLevelFehler, "Fehler beim Auswerten des Test-Datums '" + datum + "': " + e.what());
        return kTestdatumUnlesbar;
      }
    }
  }

  int leereKontexte = 0;
  if (pruefeLeereKontexte_) {
    // An internal error ends the run before any rule is checked; kErfolg only means that the walk
    // was completed, even if it found empty contexts.
    const int ergebnis = pruefeKontexte(daten, fehlerliste, leereKontexte);
    if (ergebnis != kErfolg) return ergebnis;
  }
  const IMetaDatenartVZApp& meta = *validator_.getMeta();
  // Declared before the adapter that reads through it, so it is destroyed after it.
  const std::unique_ptr<TVXDaten> huelle = pruefeLeereKontexte_ ? wrapper(daten, meta) : nullptr;
  TvxErgebnisAdapter ergebnis(transferDaten, huelle ? *huelle : daten, meta, fehlerliste);
  bedingungen_.initApplikationsbedingungen(transferDaten, daten, context, ergebnis);
  try {
    // The runtime copies every identifier it keeps, so its walks of the block keep none there.
    const TVXDaten::FluechtigeIdentifier fluechtig(daten);
    // The guard above ends with the try block and so covers just this call. Only
    // ValidatorException becomes a return code; other exceptions leave run.
    validator_.checkAll(daten, bedingungen_.getBedingungen(), ergebnis, modus, logger);
  } catch (const zelvarrules_52_0::ValidatorException& e) {
    log(kLevelFehler, std::string("Aufruf des Validators scheiterte: ") + e.what());
    return kInternerFehler;
  }
  // The adapter does not count the empty contexts, which went straight to the result list, so they
  // are added below: 2 rule errors and 1 empty context are logged as 3.
  const int fehler = ergebnis.getAnzahl();
  const int hinweise = ergebnis.getAnzahlHinweise();
  if (fehler > 0 || leereKontexte > 0) {
    log(kLevelFortschritt, "Es wurden " + std::to_string(fehler + leereKontexte) +
                               " Plausibilisierungsfehler gefunden");
    return kPlausibilitaetsfehler;
  }
  // Reached only without errors, so hints that accompany errors do not affect the code and are not
  // counted in the log.
  if (hinweise > 0) {
    log(kLevelFortschritt, "Es wurden " + std::to_string(hinweise) + " Hinweise gefunden");
    return kNurHinweise;
  }
  log(kLevelDetail, "Beende Validierung: Keine Fehler gefunden");
  return kErfolg;
}

}  // namespace ivra::tvx2
