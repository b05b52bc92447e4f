/*
 * Defines the accessor whose function-local static holds the form's validator, so callers share
 * one const object.
 */
#include "comp/ivratvx2/er_validator_instance.h"

#include "forms/ustva_2018/er_validator_ivra_ustva_2018.h"

namespace ivra::ustva {

const zelvarrules_52_0::IERValidator& getERValidator() {
  static const ivra_ustva_2018::ERValidator_ivra_ustva_2018 kValidator;
  return kValidator;
}

}  // namespace ivra::ustva
