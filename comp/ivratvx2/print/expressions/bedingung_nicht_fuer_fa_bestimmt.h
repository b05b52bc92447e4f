// Bedingung_nichtFuerFABestimmt: true for a live print of a signed return made in client mode,
// unless the document type is "FZD": the copy is the taxpayer's own, and the template's
// watermark block marks it "Für Ihre Unterlagen". No state; PrintException without a global
// store.
#pragma once

#include "comp/ivratvx2/print/expressions/basic_bedingung.h"

namespace ivra::print2 {

class Bedingung_nichtFuerFABestimmt : public Basic_Bedingung {
 public:
  ~Bedingung_nichtFuerFABestimmt() override;
  bool evaluate(FormatState* state) override;
};

}  // namespace ivra::print2
