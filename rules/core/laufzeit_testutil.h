// Test helpers for the validation run: a small hand-written data kind shaped like the
// VAT return (a root "Anmeldungssteuern" with one "Steuerfall", a return container, a
// permanent-extension container and a repeated group keyed by a number field), data sets
// built from entries or read from E-XML, and a rule set whose rules the test writes as
// lambdas. One instance per test; not thread-safe.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/core/daten_impl.h"
#include "rules/core/main_validator_controller.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/core/runtime_interfaces.h"
#include "rules/meta/meta_data_validierung_intern.h"
#include "rules/meta/meta_datenart_vz_app.h"
#include "rules/meta/meta_tabellen.h"

namespace zelvarrules_52_0 {
namespace laufzeittest {

// Paths of the data kind.
extern const char* const kRoot;            // "/Anmeldungssteuern"
extern const char* const kSteuerfall;      // "/Anmeldungssteuern/Steuerfall"
extern const char* const kVoranmeldung;    // ".../Steuerfall/Umsatzsteuervoranmeldung"
extern const char* const kDauerfrist;      // ".../Steuerfall/Dauerfristverlaengerung"
extern const char* const kPosten;          // ".../Steuerfall/Posten" (up to 3, key "Nr")
extern const char* const kGruppe;          // ".../Steuerfall/Gruppe" (up to 2, key "Schluessel")

// Fields (unique name, path): Kz81 and Kz83 numbers, Art enumeration ("A" "Art A",
// "B" "Art B"), Text with up to 3 lines and line breaks allowed, Kz09 text in the extension
// container with the number Kz38, Nr (number, index field of Posten) and Betrag in Posten,
// Schluessel (enumeration "A"/"B", index field of Gruppe, "B" when a line gives none) and
// Wert in Gruppe.
struct Datenart {
  explicit Datenart(bool k47dv = true, char dezimaltrenner = ',');
  const IMetaDataValidierung& meta() const { return *datenart->getMetaDataValidierung(); }

  MetaDatenartBeschreibung kopf;
  std::vector<MetaContainerZeile> container;
  std::vector<MetaFeldZeile> felder;
  std::unique_ptr<MetaDatenartVZApp> datenart;

 private:
  std::vector<const MetaFeldZeile*> tabellen_;
};

struct Eintrag {
  std::string name;
  std::vector<int> indices;
  std::string wert;
  int datensatz = -2;
};

std::unique_ptr<DatenImpl> daten(const std::vector<Eintrag>& eintraege);
// A data set whose paths read as the plug-in writes them: "A[1]/B[1]/C[2]".
class PfadDaten : public DatenImpl {
 public:
  std::string getPfad(const IIdentifier* identifier) const override;
};

// The payload read as the plug-in reads it (root element as first level).
std::unique_ptr<PfadDaten> datenAusEXML(const std::string& xml);

// A rule set whose alleRegeln runs the test's body.
class Regelwerk : public IValidatorIntern {
 public:
  using Rumpf = std::function<void(MainValidatorController&, const ValidierungsModus&)>;
  explicit Regelwerk(Rumpf rumpf = nullptr) : rumpf_(std::move(rumpf)) {}
  void init(MainValidatorController&) override { ++inits; }
  void alleRegeln(MainValidatorController& controller, const ValidierungsModus& modus) override {
    ++laeufe;
    if (rumpf_) rumpf_(controller, modus);
  }
  int inits = 0;
  int laeufe = 0;

 private:
  Rumpf rumpf_;
};

}  // namespace laufzeittest
}  // namespace zelvarrules_52_0
