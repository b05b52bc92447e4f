// DefdatenSteuernummerImpl hands the host's definition data to the field-type verifiers of the
// rules runtime: every question is passed to the host as it is asked, nothing is cached. The
// format and the check-digit procedure it answers with are members refilled by each call, so
// a reference stays valid until the next call of the same kind.
// Built per validator call over host definition data that outlive it; one thread at a time.
// A host that returns no format or procedure object raises std::runtime_error.
#pragma once

#include <string>
#include <vector>

#include "host/processing_interfaces.h"
#include "rules/feldtyp/defdaten_steuernummer.h"

namespace ivra::tvx2 {

class FormatierungImpl : public zelvarrules_52_0::IFormatierung {
 public:
  int getStellenBezirk() const override { return zahlen_[0]; }
  int getStellenFinanzamt() const override { return zahlen_[1]; }
  int getStellenWeitere() const override { return zahlen_[2]; }
  int getStellenUnterscheidungsnummer() const override { return zahlen_[3]; }
  std::string getPraefix() const override { return texte_[0]; }
  std::string getTrennerNachFinanzamt() const override { return texte_[1]; }
  std::string getTrennerNachBezirk() const override { return texte_[2]; }
  std::string getTrennerVorPruefziffer() const override { return texte_[3]; }

  // Copies the host's format of the Land; the host object is destroyed on every way out.
  void fuelle(const plugin2::iface::IDefdaten& defdaten, int landNummer);

 private:
  int zahlen_[4] = {0, 0, 0, 0};
  std::string texte_[4];
};

class PruefziffernverfahrenDefinitionImpl
    : public zelvarrules_52_0::IPruefziffernverfahrenDefinition {
 public:
  std::string getName() const override { return name_; }
  std::vector<int> getFaktoren() const override { return faktoren_; }
  std::vector<int> getSummanden() const override { return summanden_; }

  void fuelle(const plugin2::iface::IDefdaten& defdaten, int landNummer, int bufaNummer,
              int bezirksNummer);

 private:
  std::string name_;
  std::vector<int> faktoren_;
  std::vector<int> summanden_;
};

class DefdatenSteuernummerImpl : public zelvarrules_52_0::IDefdatenSteuernummer {
 public:
  explicit DefdatenSteuernummerImpl(const plugin2::iface::IDefdaten& defdaten)
      : defdaten_(defdaten) {}

  const zelvarrules_52_0::IFormatierung& getFormatierung(int landNummer) const override;
  bool istBufaNrBekannt(int bufaNummer) const override;
  const zelvarrules_52_0::IPruefziffernverfahrenDefinition& getPruefziffernverfahren(
      int landNummer, int bufaNummer, int bezirksNummer) const override;
  std::string getLaenderkuerzel(int landNummer) const override;
  // The patterns of the host's (pattern, description) pairs.
  std::vector<std::string> getNegativmuster(int landNummer) const override;
  bool istLaenderkuerzelBekannt(const std::string& kuerzel) const override;
  bool pruefeZahlenpaar(int erste, int zweite) const override;

 private:
  const plugin2::iface::IDefdaten& defdaten_;
  mutable plugin2::iface::Negativmuster negativmuster_;
  mutable FormatierungImpl formatierung_;
  mutable PruefziffernverfahrenDefinitionImpl verfahren_;
};

}  // namespace ivra::tvx2
