// UStVAProcessingSteps is the processing pipeline of the VAT advance return: the tree the
// process operation builds for every call. It runs the four checks over the whole submission,
// then for every block the header, reference-data, version, kind, tax-number and
// inserted-field checks, the generated rules, the Kennzahl 09 enrichments and the receiver
// check, and last the receiver enrichment of the transfer header, stopping at the first hard
// code. The form validator and the processing properties are borrowed and outlive the tree;
// the tree belongs to one process call.
#pragma once

#include <string>

#include "comp/ivratvx2/data_processing_info.h"
#include "comp/ivratvx2/steps/processing_step.h"
#include "rules/core/runtime_interfaces.h"

namespace ivra::ustva {

class UStVAProcessingSteps : public tvx2::Blatt<tvx2::IProcessingStep> {
 public:
  // datenart only names the pipeline ("<datenart>-Verarbeitung"). Raises boost::bad_any_cast
  // when the meta values "VZ" or "Datenart" hold no text, std::invalid_argument or
  // std::out_of_range when "VZ" holds no number.
  UStVAProcessingSteps(const zelvarrules_52_0::IERValidator& validator, const std::string& datenart,
                       tvx2::DataProcessingInfo& info);
  int run(plugin2::iface::IProcessingRequest& request, const tvx2::ProcessingContext& context,
          plugin2::iface::IFehlerliste& fehlerliste) override;

 private:
  tvx2::ProcessingSteps schritte_;
};

}  // namespace ivra::ustva
