/*
 * Provides the basic steps under the rule built-ins: timing rules, judging a field instance,
 * cutting references to the recorded data and supplying the presentation options. Most answers
 * come from the registry, which is asked for errors before it is asked for values. The
 * presentation options are the one thing built here on demand and then kept.
 */
#include "rules/core/runtime_controller.h"

#include "rules/core/bound_field_reference.h"
#include "rules/core/identifier_helpers.h"
#include "rules/core/identifier_registry.h"
#include "rules/core/pattern.h"
#include "rules/core/validation_logger.h"
#include "rules/core/validierungs_modus.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/format_definition.h"
#include "rules/meta/meta_data_validierung.h"
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {

// modus is dereferenced at once and must not be null; the other pointers are only stored. All of
// them must outlive their use by the controller.
RuntimeController::RuntimeController(IErgebnis* ergebnis, IdentifierRegistry* registry,
                                     ValidationLogger* logger, const ValidierungsModus* modus,
                                     const IMetaDataValidierung* meta)
    : ergebnis_(ergebnis),
      registry_(registry),
      logger_(logger),
      modus_(modus),
      meta_(meta),
      bezugszeit_(modus->getBezugszeit()) {}

// Defined here because destroying the unique_ptr members needs the complete DarstellungsOptionen
// type, which the header only declares.
RuntimeController::~RuntimeController() = default;

std::int64_t RuntimeController::startZeitmessung() { return logger_->startZeitmessung(); }

void RuntimeController::logRegelLaufzeit(const char* regel, int datensatzIndex,
                                         std::int64_t token) {
  if (logger_->isTraceEnabled()) logger_->logRegelLaufzeit(regel, datensatzIndex, token);
}

void RuntimeController::logRegelLaufzeit(const std::string& regel, int datensatzIndex,
                                         std::int64_t token) {
  logger_->logRegelLaufzeit(regel, datensatzIndex, token);
}

const IFormatDefinition* RuntimeController::findeFormatDefinition(
    const std::string& uniqueName) const {
  // The registry keeps the answers of the meta data per name for the run.
  return registry_->formatDefinition(uniqueName);
}

bool RuntimeController::istFehlerfrei(const RtInternalIdentifier& identifier,
                                      bool mitEnthaltenen) const {
  return isFreeOfErrors(identifier, *registry_, mitEnthaltenen && !meta_->istKeinK47DV());
}

Feldstatus RuntimeController::getFeldstatus(const RtInternalIdentifier& identifier,
                                            bool mitEnthaltenen) const {
  // Errors are tested first, so an instance with both a value and a recorded error is Fehlerhaft,
  // not MitWert.
  if (!istFehlerfrei(identifier, mitEnthaltenen)) return Fehlerhaft;
  return registry_->hatWert(identifier) ? MitWert : OhneWert;
}

bool RuntimeController::begrenzeAufVorhandeneIndizes(BoundFieldReference& reference) const {
  const std::size_t ebenen = reference.getLayerCount();
  if (ebenen == 0) return false;
  const std::string top = getErstesPfadsegment(registry_->pfadName(reference.getName()));
  bool geschnitten = reference.narrowLayer(0, registry_->getMaxDatensatzIndex({top}));
  for (std::size_t ebene = 1; ebene < ebenen; ++ebene) {
    // A field's last layer has its own limit. With three layers, a field is cut by getMaxIndex(1)
    // and then getHoechsterLetzterIndex(), any other reference by getMaxIndex(1) and
    // getMaxIndex(2).
    const bool letzteFeldebene = reference.isFeld() && ebene == ebenen - 1;
    const int grenze = letzteFeldebene ? registry_->getHoechsterLetzterIndex()
                                       : registry_->getMaxIndex(static_cast<int>(ebene));
    // The call stands alone in the condition so that it runs for each layer; behind "geschnitten
    // ||" it would be skipped after the first cut.
    if (reference.narrowLayer(ebene, grenze)) geschnitten = true;
  }
  return geschnitten;
}

const DarstellungsOptionen& RuntimeController::darstellungsOptionen() const {
  // Built once per run; invalid options raise on every use, as building them would.
  if (darstellungsOptionen_ == nullptr) {
    // If construction throws, the pointer stays null and the next call tries again.
    darstellungsOptionen_ = std::make_unique<DarstellungsOptionen>(
        meta_->getDezimaltrenner(), modus_->getDarstellungsInformation(), meta_->getVZJahr());
  }
  return *darstellungsOptionen_;
}

}  // namespace zelvarrules_52_0
