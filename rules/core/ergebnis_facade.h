// ErgebnisFacade is the runtime's own result sink: it collects every finding as an Ergebnis
// record in the order of arrival, for checks that run without a caller's sink behind them.
// It owns its records and hands out copies. Not shared: one call, one thread.
#pragma once

#include <string>
#include <vector>

#include "rules/core/rt_internal_identifier.h"
#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

struct Ergebnis {
  std::string fehlerkennung;
  // 0 error (Fehler), 1 hint (Hinweis), 2 information (Info).
  int art;
  std::string regelname;
  std::string text;
  RtInternalIdentifier identifier;
};

class ErgebnisFacade : public IErgebnis {
 public:
  ErgebnisFacade();
  ~ErgebnisFacade() override;

  void addInfo(const std::string& regelname, const std::string& fehlerkennung,
               const IIdentifier& identifier, const std::string& text) override;
  void addHinweis(const std::string& regelname, const std::string& fehlerkennung,
                  const IIdentifier& identifier, const std::string& text) override;
  void addFehler(const std::string& regelname, const std::string& fehlerkennung,
                 const IIdentifier& identifier, const std::string& text) override;
  // Errors, hints and infos together.
  int getAnzahl() const override;
  // The number of all records; the text is not looked at.
  virtual int getAnzahlFuer(const std::string& text) const;

  std::vector<Ergebnis> getErgebnisse() const;

 private:
  void add(int art, const std::string& regelname, const std::string& fehlerkennung,
           const IIdentifier& identifier, const std::string& text);

  std::vector<Ergebnis> ergebnisse_;
};

}  // namespace zelvarrules_52_0
