// A small in-memory stand-in for the host's tax-number definition data, for the verifier
// tests: each test fills the Länder, offices, procedures and abbreviations it needs. Not
// thread-safe (the references it hands out are overwritten by the next call, as the plug-in's
// adapter does).
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rules/feldtyp/defdaten_steuernummer.h"

namespace zelvarrules_52_0 {

struct FakeFormatierung : IFormatierung {
  int stellenBezirk = 0;
  int stellenFinanzamt = 0;
  int stellenWeitere = 0;
  int stellenUnterscheidungsnummer = 0;
  std::string praefix;
  std::string trennerNachFinanzamt;
  std::string trennerNachBezirk;
  std::string trennerVorPruefziffer;

  int getStellenBezirk() const override { return stellenBezirk; }
  int getStellenFinanzamt() const override { return stellenFinanzamt; }
  int getStellenWeitere() const override { return stellenWeitere; }
  int getStellenUnterscheidungsnummer() const override { return stellenUnterscheidungsnummer; }
  std::string getPraefix() const override { return praefix; }
  std::string getTrennerNachFinanzamt() const override { return trennerNachFinanzamt; }
  std::string getTrennerNachBezirk() const override { return trennerNachBezirk; }
  std::string getTrennerVorPruefziffer() const override { return trennerVorPruefziffer; }
};

struct FakeVerfahren : IPruefziffernverfahrenDefinition {
  std::string name;
  std::vector<int> faktoren;
  std::vector<int> summanden;

  std::string getName() const override { return name; }
  std::vector<int> getFaktoren() const override { return faktoren; }
  std::vector<int> getSummanden() const override { return summanden; }
};

// The calls to getPruefziffernverfahren, for tests that look at the arguments.
struct VerfahrenAufruf {
  int land;
  int bufa;
  int bezirk;
};

class FakeDefdaten : public IDefdatenSteuernummer {
 public:
  // The surface format of the example Land 28: office part 2, district 3, "/" after the
  // district, distinguishing number 4.
  static FakeFormatierung beispielFormat();

  FakeDefdaten& land(int nummer, const FakeFormatierung& format, const FakeVerfahren& verfahren,
                     std::vector<std::string> negativmuster = {});
  FakeDefdaten& bufa(int nummer);
  FakeDefdaten& kuerzel(const std::string& text);
  FakeDefdaten& zahlenpaar(int erste, int zweite);

  const IFormatierung& getFormatierung(int landNummer) const override;
  bool istBufaNrBekannt(int bufaNummer) const override { return bufas_.count(bufaNummer) > 0; }
  const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(
      int landNummer, int bufaNummer, int bezirksNummer) const override;
  std::string getLaenderkuerzel(int landNummer) const override;
  std::vector<std::string> getNegativmuster(int landNummer) const override;
  bool istLaenderkuerzelBekannt(const std::string& text) const override {
    return kuerzel_.count(text) > 0;
  }
  bool pruefeZahlenpaar(int erste, int zweite) const override {
    return zahlenpaare_.count({erste, zweite}) > 0;
  }

  const std::vector<VerfahrenAufruf>& verfahrenAufrufe() const { return aufrufe_; }

 private:
  struct Land {
    FakeFormatierung format;
    FakeVerfahren verfahren;
    std::vector<std::string> negativmuster;
  };
  const Land& finde(int landNummer) const;

  std::map<int, Land> laender_;
  std::set<int> bufas_;
  std::set<std::string> kuerzel_;
  std::set<std::pair<int, int>> zahlenpaare_;
  mutable FakeFormatierung letztesFormat_;
  mutable FakeVerfahren letztesVerfahren_;
  mutable std::vector<VerfahrenAufruf> aufrufe_;
};

}  // namespace zelvarrules_52_0
