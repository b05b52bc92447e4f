/*
 * Checks the adapter against a host double with configurable formats, procedures and patterns. The
 * tests keep a reference from one call and read it after the next, which shows that the members
 * are refilled, and they use the double's count of living objects to show that host objects are
 * released.
 */
#include "comp/ivratvx2/steps/defdaten_adapter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "comp/ivratvx2/steps/steps_testutil.h"

namespace ivra::tvx2 {
namespace {

using test::TestDefdaten;

TEST(DefdatenSteuernummerImplTest, FormatIsRefilledAndTheHostObjectReleased) {
  TestDefdaten host;
  // The numbers stand in the order Bezirk, Finanzamt, Weitere, Unterscheidungsnummer, and the
  // texts in the order in which the adapter copies them.
  host.formate[9] = {{2, 3, 0, 4}, {"", "/", "/", ""}};
  host.formate[11] = {{1, 2, 3, 5}, {"P", "a", "b", "c"}};
  const DefdatenSteuernummerImpl adapter(host);
  const zelvarrules_52_0::IFormatierung& erste = adapter.getFormatierung(9);
  EXPECT_EQ(erste.getStellenFinanzamt(), 3);
  EXPECT_EQ(erste.getTrennerNachFinanzamt(), "/");
  adapter.getFormatierung(11);
  // The earlier answer shows the second Land now.
  EXPECT_EQ(erste.getStellenBezirk(), 1);
  EXPECT_EQ(erste.getStellenFinanzamt(), 2);
  EXPECT_EQ(erste.getStellenWeitere(), 3);
  EXPECT_EQ(erste.getStellenUnterscheidungsnummer(), 5);
  // Four different letters make a swapped position visible in the joined text.
  EXPECT_EQ(erste.getPraefix() + erste.getTrennerNachFinanzamt() + erste.getTrennerNachBezirk() +
                erste.getTrennerVorPruefziffer(),
            "Pabc");
  EXPECT_EQ(TestDefdaten::lebendeObjekte, 0);

  // The text "wirf" provokes an exception while the format is being copied, so the host object
  // exists already and has to be released during unwinding.
  host.formate[5] = {{1, 1, 1, 1}, {"", "", "", "wirf"}};
  EXPECT_THROW(adapter.getFormatierung(5), std::runtime_error);
  EXPECT_EQ(TestDefdaten::lebendeObjekte, 0) << "destroyed when copying fails";
  // Caught by hand because the message, with the number of the Land in it, is compared as well.
  try {
    adapter.getFormatierung(77);
    ADD_FAILURE() << "no exception for a Land without format";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Die Definitionsdaten liefern keine Formatierung fuer das Land 77");
  }
}

TEST(DefdatenSteuernummerImplTest, ProcedureAndPatternsReplaceEarlierAnswers) {
  TestDefdaten host;
  host.verfahren[9] = {"2er-Verfahren", {1, 2, 3}, {9, 8}};
  host.verfahren[11] = {"11er-Verfahren", {4}, {}};
  host.negativmuster[9] = {{"^0+$", "nur Nullen"}, {"^9+$", "nur Neunen"}};
  const DefdatenSteuernummerImpl adapter(host);
  const auto& verfahren = adapter.getPruefziffernverfahren(9, 9198, 1);
  EXPECT_EQ(verfahren.getSummanden(), (std::vector<int>{9, 8}));
  adapter.getPruefziffernverfahren(11, 1121, 2);
  EXPECT_EQ(verfahren.getName(), "11er-Verfahren");
  EXPECT_EQ(verfahren.getFaktoren(), (std::vector<int>{4}));
  // The empty list of Land 11 has to replace {9, 8}; leaving old entries standing would mix two
  // procedures.
  EXPECT_TRUE(verfahren.getSummanden().empty());
  EXPECT_EQ(TestDefdaten::lebendeObjekte, 0);
  EXPECT_THROW(adapter.getPruefziffernverfahren(77, 1, 1), std::runtime_error);

  EXPECT_EQ(adapter.getNegativmuster(9), (std::vector<std::string>{"^0+$", "^9+$"}));
  EXPECT_TRUE(adapter.getNegativmuster(11).empty());
}

TEST(DefdatenSteuernummerImplTest, LookupsPassTheHostsAnswers) {
  TestDefdaten host;
  const DefdatenSteuernummerImpl adapter(host);
  // Compared with the host's own answer, so that 0 and -1 are shown to pass through without a
  // filter in the adapter.
  for (int nummer : {9198, 1121, 9199, 0, -1}) {
    EXPECT_EQ(adapter.istBufaNrBekannt(nummer), host.istBufaNrBekannt(nummer)) << nummer;
  }
  EXPECT_EQ(adapter.getLaenderkuerzel(91), "BY");
  EXPECT_EQ(adapter.getLaenderkuerzel(50), "");
  EXPECT_TRUE(adapter.istLaenderkuerzelBekannt("BE"));
  EXPECT_FALSE(adapter.istLaenderkuerzelBekannt("ZZ"));
  // The pair is accepted in one order only, which would reveal swapped arguments.
  EXPECT_TRUE(adapter.pruefeZahlenpaar(1, 2));
  EXPECT_FALSE(adapter.pruefeZahlenpaar(2, 1));
}

}  // namespace
}  // namespace ivra::tvx2
