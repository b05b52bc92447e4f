// Bedingung_istVorschau: true for every print that is not live, made in client mode or in the
// operating mode "unbekannt", unless the document type is "FZD". The template's watermark
// block prints the preview text when it holds. No state; PrintException without a global
// store.
#pragma once

#include "comp/ivratvx2/print/expressions/basic_bedingung.h"

namespace ivra::print2 {

class Bedingung_istVorschau : public Basic_Bedingung {
 public:
  ~Bedingung_istVorschau() override;
  bool evaluate(FormatState* state) override;
};

}  // namespace ivra::print2
