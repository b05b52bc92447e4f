// ERValidator_ivra_ustva_2018 is the validator of the UStVA 2018 form: the one object through
// which the rest of the system asks for the form's fixed module properties, checks a data
// set of the form and reads the form's meta data.
//
// The validator owns the form's rule set and points to the process-wide meta data; both are set
// up on the first checkAll or getMeta, never by the constructor or getWert, so creating a
// validator and reading its properties (as the plug-in does at registration) stays cheap. A
// set-up that fails is tried again by the next call; of several threads that call first, one
// sets up and the others wait. After the set-up everything is only read, and every check
// works on objects of its own, so several threads may check through one validator at once.
//
// The exported factory pair creates and destroys validators for any caller; the caller owns
// what the factory returns. getWert touches no shared state.
#pragma once

#include <memory>
#include <string>

#include "forms/ustva_2018/einmalige_einrichtung.h"
#include "platform/visibility.h"
#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {
class IMetaDataValidierung;
}

namespace ivra_ustva_2018 {

class Meta_ivra_ustva_2018;
class R_ivra_ustva_2018;

class ERValidator_ivra_ustva_2018 : public zelvarrules_52_0::IERValidator {
 public:
  ERValidator_ivra_ustva_2018();
  ~ERValidator_ivra_ustva_2018() override;
  ERValidator_ivra_ustva_2018(const ERValidator_ivra_ustva_2018&) = delete;
  ERValidator_ivra_ustva_2018& operator=(const ERValidator_ivra_ustva_2018&) = delete;

  // Sets up, then runs the formal check of every field and the rules of the mode's rule kind
  // through the runtime's validation run. A failed set-up propagates unlogged; an exception of
  // the run is logged (when error logging is on) and passed on unchanged.
  void checkAll(const zelvarrules_52_0::IDaten& daten,
                const zelvarrules_52_0::ApplikationsBedingungen& bedingungen,
                zelvarrules_52_0::IErgebnis& ergebnis,
                const zelvarrules_52_0::ValidierungsModus& modus,
                zelvarrules_52_0::ILogger& logger) const override;
  // The process-wide meta data of the form, not owned by the caller.
  const zelvarrules_52_0::IMetaDatenartVZApp* getMeta() const override;
  // The module property of the key (compared byte for byte); any other key raises
  // std::runtime_error "Der Schlüssel wird nicht unterstützt!".
  boost::any getWert(const std::string& key) const override;

 private:
  void initialisiere() const;

  mutable EinmaligeEinrichtung einrichtung_;
  // Set by the set-up; the meta data and its validation view are process-wide, not owned.
  mutable const Meta_ivra_ustva_2018* meta_ = nullptr;
  mutable zelvarrules_52_0::IMetaDataValidierung* validierung_ = nullptr;
  // Owned; read-only once set up, shared by every run.
  mutable std::unique_ptr<R_ivra_ustva_2018> regeln_;
};

// A new validator, owned by the caller, who gives it back to the release function.
IVRA_EXPORT const ERValidator_ivra_ustva_2018* ErzeugeERValidator_ivra_ustva_2018();
// Destroys a validator of the factory; null is ignored.
IVRA_EXPORT void ReleaseERValidator_ivra_ustva_2018(const ERValidator_ivra_ustva_2018* validator);

}  // namespace ivra_ustva_2018
