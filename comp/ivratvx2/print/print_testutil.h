// Test helpers of the print classes: a validator over meta data the test builds, a field meta
// whose SbKz answers show the index value it was asked with, and a format state with a local
// print context, a data-set service and the print data of a small block. Not thread-safe.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comp/ivratvx2/print/print_daten.h"
#include "comp/ivratvx2/tvx_daten.h"
#include "host/print2/data_field.h"
#include "host/print2/data_set_service.h"
#include "host/print2/variables.h"
#include "rules/core/runtime_interfaces.h"
#include "rules/meta/meta_attrappen_testutil.h"

namespace ivra::tvx2::test {

class TestValidator : public zelvarrules_52_0::IERValidator {
 public:
  explicit TestValidator(const zelvarrules_52_0::IMetaDatenartVZApp* meta) : meta_(meta) {}
  void checkAll(const zelvarrules_52_0::IDaten&, const zelvarrules_52_0::ApplikationsBedingungen&,
                zelvarrules_52_0::IErgebnis&, const zelvarrules_52_0::ValidierungsModus&,
                zelvarrules_52_0::ILogger&) const override {}
  const zelvarrules_52_0::IMetaDatenartVZApp* getMeta() const override { return meta_; }
  boost::any getWert(const std::string&) const override { return boost::any(); }

 private:
  const zelvarrules_52_0::IMetaDatenartVZApp* meta_;
};

// getSbKzText answers "text:" + index value, getSbKz "sb:" + index value.
class SbKzMetaFeld : public zelvarrules_52_0::AttrappeMetaFeld {
 public:
  const std::string& getSbKzText(const std::vector<int>&, const std::string& wert) const override {
    antwort_ = "text:" + wert;
    return antwort_;
  }
  const std::string& getSbKz(const std::vector<int>&, const std::string& wert) const override {
    antwort_ = "sb:" + wert;
    return antwort_;
  }

 private:
  mutable std::string antwort_;
};

// A field meta described by path, type and optional keys.
void beschreibe(zelvarrules_52_0::AttrappeMetaFeld& feld, const std::string& pfad,
                const std::string& feldtyp);

// A format state with one open print context (scope 2) whose data-set service hands out the
// print data (may be null).
struct DruckKontext {
  explicit DruckKontext(plugin2::iface::IPrintDaten* printDaten, bool mitService = true);

  print2::FormatStateVariables& global() { return *state.globalVariables(); }
  print2::FormatStateVariables& lokal() { return *lokaleVariablen; }

  print2::FormatState state;
  print2::BaseIntrusivePtr<print2::FormatStateVariables> lokaleVariablen;
  print2::BaseIntrusivePtr<print2::DataSetServiceIVrADataImpl> service;
};

}  // namespace ivra::tvx2::test
