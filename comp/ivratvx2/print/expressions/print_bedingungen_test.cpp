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

// One row holds the variables put into the global store and the answers expected of both
// conditions. A null text leaves its variable unset, which is a different case from setting it to
// an empty text.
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
  // In these rows print mode 2 is the live one, while 0, 1 and 3 are not. No row expects both
  // conditions to be true.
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
  // Declared after host and therefore destroyed before it, so the registration ends while the host
  // still exists.
  plugin2::host::ScopedCurrentHost current(host);
  for (const Fall& f : faelle) {
    // A new context for each row keeps a variable set by one row from leaking into a later row
    // that leaves it unset.
    tvx2::test::DruckKontext kontext(nullptr);
    FormatStateVariables& global = kontext.global();
    if (f.betriebsmodus)
      global.setStringVariable("export.ivraprint.betriebsmodus", f.betriebsmodus);
    if (f.dokumentTyp) global.setStringVariable("export.dokument.typ", f.dokumentTyp);
    // Skipping the call, rather than storing kOhne, makes the conditions fall back on their own
    // initial value for the print mode.
    if (f.druckmodus != kOhne) {
      global.setIntVariable(getIVRAPRINT2_CONTEXT_PRINT_MODE(), f.druckmodus);
    }
    if (f.signiert) global.setStringVariable("export.steuerfall.istSigniert", f.signiert);
    EXPECT_EQ(Bedingung_nichtFuerFABestimmt().evaluate(&kontext.state), f.nichtFuerFA) << f.zeigt;
    EXPECT_EQ(Bedingung_istVorschau().evaluate(&kontext.state), f.vorschau) << f.zeigt;
  }
  // With a store present neither condition logs anything, not even for missing variables; this
  // holds over all rows together.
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
  // The 1 in the text is the global scope number, which getVariables writes into its message.
  const std::string zeile =
      "Kann auf den Variablenspeciher mit Gueltigkeitsbereich 1 nicht zugreifen - Bedingung "
      "wird ignoriert!";
  struct Fall {
    const char* quelle;
    // The lambdas below capture nothing and so convert to this plain function pointer; each one
    // builds a fresh condition for its call.
    bool (*werte)(FormatState*);
  };
  const Fall faelle[] = {
      {"comp/ivratvx2/print/expressions/Bedingung_istVorschau",
       [](FormatState* s) { return Bedingung_istVorschau().evaluate(s); }},
      {"comp/ivratvx2/print/expressions/Bedingung_nichtFuerFABestimmt",
       [](FormatState* s) { return Bedingung_nichtFuerFABestimmt().evaluate(s); }},
  };
  for (const Fall& f : faelle) {
    // Clearing here lets the comparison at the end of the loop see the lines of this case alone.
    host.logger().clear();
    try {
      f.werte(&state);
      // Reached only when nothing was thrown. It records a failure without leaving the loop, so
      // the other condition is still tested.
      ADD_FAILURE() << f.quelle << " did not throw";
    } catch (const PrintException& e) {
      EXPECT_EQ(e.getSourceFile(), f.quelle);
      // The number is the fixed argument both conditions pass to PrintException, not the position
      // of the throw statement, so it stays the same when their code moves.
      EXPECT_EQ(e.getLine(), 33);
      EXPECT_NE(e.getMessage().find("Keine globalen Variablen gefunden"), std::string::npos);
    }
    // Exactly one line is expected: the base logs it before the condition throws, and the throw
    // itself adds none.
    EXPECT_EQ(host.logger().lines(), (std::vector<plugin2::host::LogLine>{{4, zeile}})) << f.quelle;
  }
}

}  // namespace
}  // namespace ivra::print2

namespace ivra::print2 {
namespace {

// The helper tests of the condition base over the field the engine is printing.
TEST(BasicBedingung, TestsOfTheCurrentDataField) {
  plugin2::host::StandInHost host;
  plugin2::host::ScopedCurrentHost current(host);
  // A row describes the current field, the Sachbereich stored as the last one and the document
  // type, followed by the expected answers of the four tests.
  struct Fall {
    const char* zeigt;
    bool mitFeld;
    const char* kennzahl;
    // The rows expect {1, 1} to count as index 1, but {1, 2}, {2} and an empty list not to.
    std::vector<int> indices;
    const char* sachbereich;
    // Goes into datensatzIndex. The rows with -2 expect no Untersachbereich; 3 gives one, except
    // in the row whose document type is "FZD".
    int untersachbereich;
    const char* letzterSb;  // null: none printed yet
    const char* dokumentTyp;
    bool kz, mziEins, usb, neuerSb;
  };
  const std::vector<Fall> faelle = {
      {"no current field", false, "", {}, "", -2, nullptr, nullptr, false, false, false, false},
      {"Kennzahl, index 1, first Sachbereich",
       true,
       "81",
       {1, 1},
       "11",
       -2,
       nullptr,
       nullptr,
       true,
       true,
       false,
       true},
      {"same Sachbereich as the last field",
       true,
       "",
       {1, 2},
       "11",
       3,
       "11",
       nullptr,
       false,
       false,
       true,
       false},
      {"another Sachbereich", true, "", {2}, "12", 3, "11", "FZD", false, false, false, true},
      {"no Sachbereich", true, "", {}, "", -2, "11", nullptr, false, false, false, false},
  };
  for (const Fall& f : faelle) {
    tvx2::test::DruckKontext kontext(nullptr);
    // Without a field the service is still there, so this row exercises the "no data" exit and not
    // the missing-service one.
    if (f.mitFeld) {
      DataFieldInfo info;
      info.kennung = "/A/B";
      info.kennzahl = f.kennzahl;
      info.indices = f.indices;
      info.sachbereich = f.sachbereich;
      info.datensatzIndex = f.untersachbereich;
      kontext.service->setCurrentDataField(makeDataItemDataField(info));
    }
    if (f.letzterSb) kontext.global().setStringVariable(getContext_KEY_LETZTER_SB(), f.letzterSb);
    if (f.dokumentTyp) kontext.global().setStringVariable("export.dokument.typ", f.dokumentTyp);
    // The four tests are public members of the base, so any concrete condition can be used to call
    // them.
    Bedingung_istVorschau bedingung;
    EXPECT_EQ(bedingung.hatKennzahl(&kontext.state), f.kz) << f.zeigt;
    EXPECT_EQ(bedingung.istMziEins(&kontext.state), f.mziEins) << f.zeigt;
    EXPECT_EQ(bedingung.hatUntersachbereich(&kontext.state), f.usb) << f.zeigt;
    EXPECT_EQ(bedingung.istNeuerSachbereich(&kontext.state), f.neuerSb) << f.zeigt;
  }
  // Without the data-set service every test is false after its level-4 line.
  tvx2::test::DruckKontext ohne(nullptr, false);
  // Drops the level-1 lines written by the rows above, which would otherwise break the exact
  // comparison below.
  host.logger().clear();
  EXPECT_FALSE(Bedingung_istVorschau().hatKennzahl(&ohne.state));
  // The single line also shows that aktuellesFeld stops at the missing service and does not go on
  // to log "keine Daten vorhanden".
  EXPECT_EQ(host.logger().lines(),
            (std::vector<plugin2::host::LogLine>{
                {4, "Kann Service " + DataSetServiceIVrADataImpl::getDataSetServiceName() +
                        " zum Zugriff auf IVrAData nicht auffinden - Bedingung wird ignoriert"}}));
}

}  // namespace
}  // namespace ivra::print2
