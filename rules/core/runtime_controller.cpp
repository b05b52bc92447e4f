#include "rules/core/runtime_controller.h"

#include "rules/core/pattern.h"
#include "rules/core/validation_logger.h"
#include "rules/core/validierungs_modus.h"
#include "rules/format/darstellungs_optionen.h"
#include "rules/format/format_definition.h"
#include "rules/meta/meta_data_validierung.h"

namespace zelvarrules_52_0 {

RuntimeController::RuntimeController(IErgebnis* ergebnis, IdentifierRegistry* registry,
                                     ValidationLogger* logger, const ValidierungsModus* modus,
                                     const IMetaDataValidierung* meta)
    : ergebnis_(ergebnis),
      registry_(registry),
      logger_(logger),
      modus_(modus),
      meta_(meta),
      bezugszeit_(modus->getBezugszeit()) {}

RuntimeController::~RuntimeController() = default;

std::int64_t RuntimeController::startZeitmessung() { return logger_->startZeitmessung(); }

void RuntimeController::logRegelLaufzeit(const std::string& regel, int datensatzIndex,
                                         std::int64_t token) {
  logger_->logRegelLaufzeit(regel, datensatzIndex, token);
}

const IFormatDefinition* RuntimeController::findeFormatDefinition(
    const std::string& uniqueName) const {
  return meta_->getFormatDefinition(uniqueName);
}

const DarstellungsOptionen& RuntimeController::darstellungsOptionen() const {
  // Built once per run; invalid options raise on every use, as building them would.
  if (darstellungsOptionen_ == nullptr) {
    darstellungsOptionen_ = std::make_unique<DarstellungsOptionen>(
        meta_->getDezimaltrenner(), modus_->getDarstellungsInformation(), meta_->getVZJahr());
  }
  return *darstellungsOptionen_;
}

}  // namespace zelvarrules_52_0
