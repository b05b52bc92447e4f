#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/ivratvx2/print/expressions/bedingung_ist_vorschau.h"
#include "comp/ivratvx2/print/expressions/bedingung_nicht_fuer_fa_bestimmt.h"
#include "comp/ivratvx2/print/print_testutil.h"
#include "host/stand_in_host.h"

namespace ivra::print2 {
namespace {

constexpr int kOhne = -99;  // the store holds no print mode

struct Fall {
  const char* zeigt;
  const char* betriebsmodus;  // null: not set
  const char* dokumentTyp;    // null: not set
  int druckmodus;
  const char* signiert;  // null: not set
  bool nichtFuerFA;
  bool vorschau;
};

TEST(PrintBedingungen, DecideFromOperatingModeDocumentTypePrintModeAndSignedFlag) {
  const std::vector<Fall> faelle = {
      {"live, client, signed: the taxpayer's copy", "client", nullptr, 2, "ja", true, false},
      {"live, client, not signed: neither", "client", nullptr, 2, "nein", false, false},
      {"live, client, signed flag missing", "client", nullptr, 2, nullptr, false, false},
      {"preview in client mode", "client", nullptr, 1, "ja", false, true},
      {"debug in client mode", "client", nullptr, 3, "nein", false, true},
      {"unknown print mode in client mode", "client", nullptr, 0, "nein", false, true},
      {"no print mode in the store counts as not live", "client", nullptr, kOhne, "ja", false,
       true},
      {"operating mode unbekannt, preview", "unbekannt", nullptr, 1, "ja", false, true},
      {"operating mode unbekannt, live: never the taxpayer's copy", "unbekannt", nullptr, 2, "ja",
       false, false},
      {"server mode, preview", "server", nullptr, 1, "ja", false, false},
      {"server mode, live", "server", nullptr, 2, "ja", false, false},
      {"document type FZD, live", "client", "FZD", 2, "ja", false, false},
      {"document type FZD, preview", "client", "FZD", 1, "ja", false, false},
      {"another document type passes", "client", "KE", 2, "ja", true, false},
      {"letter case of the operating mode counts", "Client", nullptr, 2, "ja", false, false},
      {"letter case of the operating mode counts in preview", "CLIENT", nullptr, 1, "ja", false,
       false},
      {"no operating mode", nullptr, nullptr, 1, "ja", false, false},
  };
  plugin2::host::StandInHost host;
  plugin2::host::ScopedCurrentHost current(host);
  for (const Fall& f : faelle) {
    tvx2::test::DruckKontext kontext(nullptr);
    FormatStateVariables& global = kontext.global();
    if (f.betriebsmodus)
      global.setStringVariable("export.ivraprint.betriebsmodus", f.betriebsmodus);
    if (f.dokumentTyp) global.setStringVariable("export.dokument.typ", f.dokumentTyp);
    if (f.druckmodus != kOhne) {
      global.setIntVariable(getIVRAPRINT2_CONTEXT_PRINT_MODE(), f.druckmodus);
    }
    if (f.signiert) global.setStringVariable("export.steuerfall.istSigniert", f.signiert);
    EXPECT_EQ(Bedingung_nichtFuerFABestimmt().evaluate(&kontext.state), f.nichtFuerFA) << f.zeigt;
    EXPECT_EQ(Bedingung_istVorschau().evaluate(&kontext.state), f.vorschau) << f.zeigt;
  }
  EXPECT_TRUE(host.logger().lines().empty());
}

// A state whose global store cannot be had.
class OhneGlobal : public FormatState {
 public:
  bool getScopedVariables(int, BaseIntrusivePtr<FormatStateVariables>&) const override {
    return false;
  }
};

TEST(PrintBedingungen, WithoutGlobalStoreBothThrowAfterTheirLogLine) {
  plugin2::host::StandInHost host;
  plugin2::host::ScopedCurrentHost current(host);
  OhneGlobal state;
  const std::string zeile =
      "Kann auf den Variablenspeciher mit Gueltigkeitsbereich 1 nicht zugreifen - Bedingung "
      "wird ignoriert!";
  struct Fall {
    const char* quelle;
    bool (*werte)(FormatState*);
  };
  const Fall faelle[] = {
      {"comp/ivratvx2/print/expressions/Bedingung_istVorschau",
       [](FormatState* s) { return Bedingung_istVorschau().evaluate(s); }},
      {"comp/ivratvx2/print/expressions/Bedingung_nichtFuerFABestimmt",
       [](FormatState* s) { return Bedingung_nichtFuerFABestimmt().evaluate(s); }},
  };
  for (const Fall& f : faelle) {
    host.logger().clear();
    try {
      f.werte(&state);
      ADD_FAILURE() << f.quelle << " did not throw";
    } catch (const PrintException& e) {
      EXPECT_EQ(e.getSourceFile(), f.quelle);
      EXPECT_EQ(e.getLine(), 33);
      EXPECT_NE(e.getMessage().find("Keine globalen Variablen gefunden"), std::string::npos);
    }
    EXPECT_EQ(host.logger().lines(), (std::vector<plugin2::host::LogLine>{{4, zeile}})) << f.quelle;
  }
}

}  // namespace
}  // namespace ivra::print2
