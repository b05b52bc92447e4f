// TvxValidator is the per-block step that runs the generated form validator over one data
// block: it sets up the validation mode from the transfer data (rule kinds) and the host
// settings (test date), reports contexts of the block that hold no fields, builds the result
// sink, the application conditions, the tax-number definitions and the logger through which
// the rules runtime talks back, calls IERValidator::checkAll and turns the counts into a code:
// kPlausibilitaetsfehler for errors or empty contexts, kNurHinweise for hints only, 0 else;
// kTestdatumImEchtfall, kTestdatumUnlesbar and kInternerFehler for the failures.
// The form validator is borrowed and outlives the step; the step owns its conditions, which
// are re-initialised for every block, so one TvxValidator validates one block at a time.
#pragma once

#include "comp/ivratvx2/steps/application_conditions.h"
#include "comp/ivratvx2/steps/processing_step.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::tvx2 {

// Key of the test date (text, "yyyymmdd" followed by the time of day) in the host settings.
constexpr char kTestDatumEinstellung[] = "test.datum";
// Name under which the release-date condition is registered.
constexpr char kFreigabedatumBedingung[] = "IVRA_DV_Freigabedatum_pruefen";

class TvxValidator : public Blatt<INutzdatenProcessingStep> {
 public:
  TvxValidator(const zelvarrules_52_0::IERValidator& validator, bool pruefeLeereKontexte);
  // The empty-context check is on unless the form's E-XML schema version starts with "1.".
  explicit TvxValidator(const zelvarrules_52_0::IERValidator& validator);

  int run(plugin2::iface::ITransferDaten& transferDaten, TVXDaten& daten,
          const ProcessingContext& context, plugin2::iface::IFehlerliste& fehlerliste) override;

  bool pruefeLeereKontexte() const { return pruefeLeereKontexte_; }

 private:
  // Adds one entry per context without fields; kErfolg, or kInternerFehler after its line.
  int pruefeKontexte(TVXDaten& daten, plugin2::iface::IFehlerliste& fehlerliste,
                     int& leereKontexte) const;

  const zelvarrules_52_0::IERValidator& validator_;
  bool pruefeLeereKontexte_;
  TvxApplikationsbedingungen bedingungen_;
};

}  // namespace ivra::tvx2
