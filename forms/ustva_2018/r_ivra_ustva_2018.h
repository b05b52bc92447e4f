// R_ivra_ustva_2018 is the rule set of the UStVA 2018 form: after the formal check the
// validation run hands it its controller, and alleRegeln runs the form's 38 plausibility
// rules by the mode's rule kind (regel_ablauf.h). Findings go to the controller's result sink;
// an unsupported rule kind raises std::runtime_error "Regelart " + n + " wird nicht
// unterstuetzt.".
//
// The meta data is borrowed and must outlive the rule set. The rule set holds no state of a
// run, so one instance serves any number of runs, also on several threads at once, each with
// its own controller.
#pragma once

#include "rules/core/runtime_interfaces.h"

namespace ivra_ustva_2018 {

class R_ivra_ustva_2018 : public zelvarrules_52_0::IValidatorIntern {
 public:
  explicit R_ivra_ustva_2018(const zelvarrules_52_0::IMetaDatenartVZApp* meta);
  ~R_ivra_ustva_2018() override;
  R_ivra_ustva_2018(const R_ivra_ustva_2018&) = delete;
  R_ivra_ustva_2018& operator=(const R_ivra_ustva_2018&) = delete;

  // Nothing to prepare in this form.
  void init(zelvarrules_52_0::MainValidatorController& controller) override;
  void alleRegeln(zelvarrules_52_0::MainValidatorController& controller,
                  const zelvarrules_52_0::ValidierungsModus& modus) override;

  const zelvarrules_52_0::IMetaDatenartVZApp* getMeta() const { return meta_; }

 private:
  const zelvarrules_52_0::IMetaDatenartVZApp* meta_;
};

}  // namespace ivra_ustva_2018
