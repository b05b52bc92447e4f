/*
 * Runs the formal check and then, if the mode permits, the rules. Conditions and data are put into
 * the registry first, and the findings of the formal check reach the sink before the decision
 * about the rules is taken.
 */
#include "rules/core/validation_command.h"

#include <cstdint>

#include "rules/core/main_validator_controller.h"

namespace zelvarrules_52_0 {

ValidationCommand::ValidationCommand(IValidatorIntern& rules, const ValidierungsModus& modus,
                                     const IMetaDataValidierung& meta, ILogger& logger)
    : CheckCommand(rules, modus, meta, logger) {}

ValidationCommand::~ValidationCommand() = default;

void ValidationCommand::run(const IDaten& daten, const ApplikationsBedingungen& bedingungen,
                            IErgebnis& ergebnis) {
  ValidationLogger& logger = getValidationLogger();
  const std::int64_t start = logger.startZeitmessung();
  IdentifierRegistry& registry = getRegistry();
  registry.setApplikationsBedingungen(bedingungen);
  registry.setDaten(&daten);

  pruefeAlleFelder(ergebnis);

  bool regelnLaufen = true;
  const int art = getModus().formalePruefungsart;
  // Kind 0 ends after the formal check, kind 1 only if the sink holds more findings than
  // getTestIdNummerAnzahl() returns, and other kinds go on to the rules. The count covers the
  // whole sink, including findings from before this run.
  if (art == 0) {
    if (logger.isInfoEnabled()) {
      logger.info("Ende der Plausibilitaetspruefung, da nur formale Pruefung.");
    }
    regelnLaufen = false;
  } else if (art == 1 && ergebnis.getAnzahl() > getTestIdNummerAnzahl()) {
    if (logger.isInfoEnabled()) {
      logger.info("Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung");
    }
    regelnLaufen = false;
  }

  if (regelnLaufen) {
    MainValidatorController controller(&ergebnis, &registry, &logger, &getModus(), &getMeta(),
                                       this);
    logger.info("Starte alleRegeln");
    getRules().init(controller);
    getRules().alleRegeln(controller, getModus());
  }

  // An exception from the rules skips this line.
  if (logger.isTraceEnabled()) {
    logger.logLaufzeit("Die Validierung der neuen Schnittstelle benoetigt ", start);
  }
}

}  // namespace zelvarrules_52_0
