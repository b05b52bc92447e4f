/*
 * Fills a map with one validator object per VAT prefix and answers lookups from it. The first
 * getInstance call runs the constructor, which does the whole registration, so callers get a
 * registry that is already complete. Each validator supplies its own map key through
 * getLaenderkennung, so the list of objects holds no second table of prefixes to keep in step.
 */
#include "rules/ustid/ustidnr_validator_registry.h"

#include "rules/ustid/feste_format_validatoren.h"
#include "rules/ustid/variable_format_validatoren.h"

namespace zelvarrules_52_0 {

const UstIdNrValidatorRegistry& UstIdNrValidatorRegistry::getInstance() {
  // If the constructor throws, the static stays uninitialised and the next call tries again.
  static const UstIdNrValidatorRegistry instance;
  return instance;
}

UstIdNrValidatorRegistry::UstIdNrValidatorRegistry() { registriereUstIdNrValidatoren(); }

void UstIdNrValidatorRegistry::registriereUstIdNrValidatoren() {
  // A plain array, because the elements of a std::initializer_list are const and a unique_ptr
  // could not be moved out of them.
  std::unique_ptr<IUstIdNrValidator> alle[] = {
      std::make_unique<AustriaValidator>(),        std::make_unique<BelgienValidator>(),
      std::make_unique<BritannienValidator>("GB"), std::make_unique<BulgarienValidator>(),
      std::make_unique<DaenemarkValidator>(),      std::make_unique<DeutschlandValidator>(false),
      std::make_unique<EstlandValidator>(),        std::make_unique<FinnlandValidator>(),
      std::make_unique<FrankreichValidator>(),     std::make_unique<GriechenlandValidator>(),
      std::make_unique<IrlandValidator>(),         std::make_unique<ItalienValidator>(),
      std::make_unique<KroatienValidator>(),       std::make_unique<LettlandValidator>(),
      std::make_unique<LitauenValidator>(),        std::make_unique<LuxemburgValidator>(),
      std::make_unique<MaltaValidator>(),          std::make_unique<NiederlandeValidator>(),
      std::make_unique<BritannienValidator>("XI"), std::make_unique<PolenValidator>(),
      std::make_unique<PortugalValidator>(),       std::make_unique<RumaenienValidator>(),
      std::make_unique<SchwedenValidator>(),       std::make_unique<SlowakeiValidator>(),
      std::make_unique<SlowenienValidator>(),      std::make_unique<SpanienValidator>(),
      std::make_unique<TschechienValidator>(),     std::make_unique<UngarnValidator>(),
      std::make_unique<ZypernValidator>(),
  };
  for (std::unique_ptr<IUstIdNrValidator>& v : alle) {
    const std::string prefix = v->getLaenderkennung();
    // emplace keeps the first entry of a key: a second validator with the same prefix would be
    // dropped without an error.
    validatoren_.emplace(prefix, std::move(v));
  }
  // Kept outside the map, which has room for one validator per prefix.
  deutschlandMitNull_ = std::make_unique<DeutschlandValidator>(true);
}

const IUstIdNrValidator* UstIdNrValidatorRegistry::getValidator(const std::string& prefix) const {
  const auto it = validatoren_.find(prefix);
  return it == validatoren_.end() ? nullptr : it->second.get();
}

const IUstIdNrValidator* UstIdNrValidatorRegistry::getDeutschlandValidatorMitNull() const {
  return deutschlandMitNull_.get();
}

}  // namespace zelvarrules_52_0
