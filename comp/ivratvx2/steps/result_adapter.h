// TvxErgebnisAdapter is the result sink of one validator call: every error and hint finding of
// the rules becomes an entry of the host's result list with all eleven values (ticket, field
// path, indices, Datensatz index, private Kennnummer, form line number, container values, rule
// name, error id, text), and the adapter counts what it wrote. Information findings are
// dropped; in a test case an error with the error id "testIDNummer" is dropped too.
// The adapter borrows the transfer data, the data it reads index-field values from, the form
// meta data and the result list for the one call; it belongs to that call's thread.
// The container-value walk never reads past the finding's indices and never throws: a problem
// there is logged and the finding is written with the values found so far.
#pragma once

#include <string>

#include "host/processing_interfaces.h"
#include "rules/core/runtime_interfaces.h"
#include "rules/meta/meta_interfaces.h"

namespace ivra::tvx2 {

class TvxErgebnisAdapter : public zelvarrules_52_0::IErgebnis {
 public:
  // daten: the block (or its wrapper) whose values the index fields are read from.
  TvxErgebnisAdapter(const plugin2::iface::ITransferDaten& transferDaten,
                     const zelvarrules_52_0::IDaten& daten,
                     const zelvarrules_52_0::IMetaDatenartVZApp& meta,
                     plugin2::iface::IFehlerliste& fehlerliste);

  void addInfo(const std::string& regel, const std::string& fehlerId,
               const zelvarrules_52_0::IIdentifier& identifier, const std::string& text) override;
  void addHinweis(const std::string& regel, const std::string& fehlerId,
                  const zelvarrules_52_0::IIdentifier& identifier,
                  const std::string& text) override;
  void addFehler(const std::string& regel, const std::string& fehlerId,
                 const zelvarrules_52_0::IIdentifier& identifier, const std::string& text) override;
  // The number of errors written.
  int getAnzahl() const override { return fehler_; }

  // As the four-argument forms; the additional argument is not used.
  void addHinweis(const std::string& regel, const std::string& fehlerId,
                  const zelvarrules_52_0::IIdentifier& identifier, const std::string& zusatz,
                  const std::string& text);
  void addFehler(const std::string& regel, const std::string& fehlerId,
                 const zelvarrules_52_0::IIdentifier& identifier, const std::string& zusatz,
                 const std::string& text);

  int getAnzahlHinweise() const { return hinweise_; }

  // Calls the eleven setters of the entry in their order.
  void fillEintrag(plugin2::iface::IFehlerEintrag& eintrag, const std::string& regel,
                   const std::string& fehlerId, const zelvarrules_52_0::IIdentifier& identifier,
                   const std::string& text) const;

 private:
  enum class Art { kFehler, kHinweis };
  void schreibe(Art art, const std::string& regel, const std::string& fehlerId,
                const zelvarrules_52_0::IIdentifier& identifier, const std::string& text);
  plugin2::iface::ContainerWerte containerWerte(
      const zelvarrules_52_0::IIdentifier& identifier) const;

  bool k47dv_;
  bool testfall_;
  const zelvarrules_52_0::IDaten& daten_;
  plugin2::iface::IFehlerliste& fehlerliste_;
  int hinweise_ = 0;
  int fehler_ = 0;
  const zelvarrules_52_0::IMetaDatenartVZApp& meta_;
};

}  // namespace ivra::tvx2
