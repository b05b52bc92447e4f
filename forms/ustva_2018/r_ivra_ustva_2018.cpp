/*
 * Connects the validation run to the form's rules: alleRegeln passes the controller and the mode's
 * rule kind on to alleRegelnDerArt, and whatever that throws reaches the caller.
 */
#include "forms/ustva_2018/r_ivra_ustva_2018.h"

#include "forms/ustva_2018/regel_ablauf.h"
#include "rules/core/main_validator_controller.h"
#include "rules/core/validierungs_modus.h"

namespace ivra_ustva_2018 {

R_ivra_ustva_2018::R_ivra_ustva_2018(const zelvarrules_52_0::IMetaDatenartVZApp* meta)
    : meta_(meta) {}

R_ivra_ustva_2018::~R_ivra_ustva_2018() = default;

void R_ivra_ustva_2018::init(zelvarrules_52_0::MainValidatorController& /*controller*/) {}

void R_ivra_ustva_2018::alleRegeln(zelvarrules_52_0::MainValidatorController& controller,
                                   const zelvarrules_52_0::ValidierungsModus& modus) {
  alleRegelnDerArt(controller, modus.getRegelart());
}

}  // namespace ivra_ustva_2018
