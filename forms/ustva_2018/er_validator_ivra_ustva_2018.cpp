/*
 * Answers the form's fixed properties from a static table and checks data sets with a rule set
 * that is built on first use. checkAll and getMeta both go through initialisiere before they touch
 * the mutable members, which are null until then. getWert reads the table alone and so needs no
 * set-up.
 */
#include "forms/ustva_2018/er_validator_ivra_ustva_2018.h"

#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "forms/ustva_2018/meta_ivra_ustva_2018.h"
#include "forms/ustva_2018/r_ivra_ustva_2018.h"
#include "rules/core/validation_command.h"

namespace ivra_ustva_2018 {
namespace {

constexpr int kVeranlagungsjahr = 2018;

using ModulWerte = std::vector<std::pair<std::string, boost::any>>;

// The module properties, in lookup order.
const ModulWerte& modulWerte() {
  // boost::any hands a value back only under the exact type it was stored with. Texts are
  // therefore wrapped in std::string, since a bare literal would not come out as one, and the
  // separator is a char.
  static const ModulWerte kWerte = {
      {"Datenart", std::string("UStVA")},
      {"AppVersion", std::string("2018")},
      {"Version", std::string("6.0")},
      {"Anwendung", std::string("ivra")},
      {"BranchUrsprung", std::string()},
      {"Dezimaltrenner", '.'},
      {"VZbasiert", true},
      {"K47DV", true},
      {"VZ", std::to_string(kVeranlagungsjahr)},
  };
  return kWerte;
}

}  // namespace

// Defined here because the header only declares R_ivra_ustva_2018, while the unique_ptr member
// needs the complete type to delete it.
ERValidator_ivra_ustva_2018::ERValidator_ivra_ustva_2018() = default;

// The rule set is deleted here; the meta data is process-wide and stays.
ERValidator_ivra_ustva_2018::~ERValidator_ivra_ustva_2018() = default;

void ERValidator_ivra_ustva_2018::checkAll(
    const zelvarrules_52_0::IDaten& daten,
    const zelvarrules_52_0::ApplikationsBedingungen& bedingungen,
    zelvarrules_52_0::IErgebnis& ergebnis, const zelvarrules_52_0::ValidierungsModus& modus,
    zelvarrules_52_0::ILogger& logger) const {
  initialisiere();
  try {
    zelvarrules_52_0::ValidationCommand befehl(*regeln_, modus, *validierung_, logger);
    befehl.run(daten, bedingungen, ergebnis);
  } catch (const std::exception& e) {
    if (logger.isErrorEnabled()) {
      std::ostringstream text;
      text << "Unerwarteter Fehler in Validator_ivra_ustva_2018::checkAll(): " << e.what();
      logger.error(text.str());
    }
    // A bare throw passes on the original object; "throw e" would copy it down to std::exception
    // and lose the derived type.
    throw;
  } catch (...) {
    if (logger.isErrorEnabled()) {
      std::ostringstream text;
      text << "Unbekannte exception in Validator_ivra_ustva_2018::checkAll().";
      logger.error(text.str());
    }
    throw;
  }
}

void ERValidator_ivra_ustva_2018::initialisiere() const {
  einrichtung_.ausfuehren([this] {
    const Meta_ivra_ustva_2018& meta = getMetaInstanz();
    // Built into a local first: if the constructor throws, no member has been set yet and the next
    // call starts again from the beginning.
    auto regeln = std::make_unique<R_ivra_ustva_2018>(&meta);
    meta_ = &meta;
    validierung_ = &meta.getMetaDataValidierung();
    regeln_ = std::move(regeln);
  });
}

const zelvarrules_52_0::IMetaDatenartVZApp* ERValidator_ivra_ustva_2018::getMeta() const {
  initialisiere();
  return meta_;
}

boost::any ERValidator_ivra_ustva_2018::getWert(const std::string& key) const {
  for (const auto& [schluessel, wert] : modulWerte()) {
    if (schluessel == key) return wert;
  }
  throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
}

const ERValidator_ivra_ustva_2018* ErzeugeERValidator_ivra_ustva_2018() {
  return new ERValidator_ivra_ustva_2018();
}

void ReleaseERValidator_ivra_ustva_2018(const ERValidator_ivra_ustva_2018* validator) {
  delete validator;
}

}  // namespace ivra_ustva_2018
