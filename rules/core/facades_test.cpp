// Tests of the runtime's own data set, result collector and silent logger.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/daten_impl.h"
#include "rules/core/ergebnis_facade.h"
#include "rules/core/logger_impl.h"
#include "rules/core/validation_logger.h"

namespace zelvarrules_52_0 {
namespace {

using Ids = std::vector<int>;

// Pairs the path of each entry with its value, in iterator order. The unique_ptr takes ownership
// of the iterator that createIterator returns, and both reads come before next() moves it on.
std::vector<std::pair<std::string, std::string>> alleEintraege(const IDaten& daten) {
  std::vector<std::pair<std::string, std::string>> eintraege;
  std::unique_ptr<IDatenIterator> it(daten.createIterator());
  while (it->hasNext()) {
    eintraege.emplace_back(daten.getPfad(it->getIdentifier()), it->getWert());
    it->next();
  }
  return eintraege;
}

// A value is found only when name, indices and Datensatz index all agree with the stored
// identifier; changing just one of them gives the empty text.
TEST(DatenImpl, FirstValueWinsAndAbsentGivesEmpty) {
  DatenImpl daten;
  const RtExternalIdentifier kz81("Kz81", Ids{1, 1}, -2);
  EXPECT_EQ(daten.getWert(&kz81), "");
  EXPECT_EQ(daten.getWert(nullptr), "");
  daten.addWert(&kz81, "100");
  // The second add for the same identifier is dropped, not written over the first: 100 stays.
  daten.addWert(&kz81, "200");
  EXPECT_EQ(daten.getWert(&kz81), "100");
  const RtExternalIdentifier andererIndex("Kz81", Ids{1, 2}, -2);
  const RtExternalIdentifier andererDatensatz("Kz81", Ids{1, 1}, 1);
  EXPECT_EQ(daten.getWert(&andererIndex), "");
  EXPECT_EQ(daten.getWert(&andererDatensatz), "");
  EXPECT_THROW(daten.addWert(nullptr, "x"), std::invalid_argument);
}

// Names decide before the Datensatz index: A with Datensatz index 3 comes ahead of A10 with -2.
// Within A10 the index list decides, so [1] precedes [2] although it was added later.
TEST(DatenImpl, IteratesInIdentifierOrder) {
  DatenImpl leer;
  std::unique_ptr<IDatenIterator> it(leer.createIterator());
  EXPECT_FALSE(it->hasNext());

  DatenImpl daten;
  const RtExternalIdentifier eingefuegt[] = {
      {"B", Ids{1}, -2}, {"A10", Ids{2}, -2}, {"A10", Ids{1}, -2}, {"A", Ids{1}, 3}};
  for (const RtExternalIdentifier& id : eingefuegt) daten.addWert(&id, id.getName());
  EXPECT_THAT(
      alleEintraege(daten),
      ::testing::ElementsAre(std::make_pair("/[3]/A[1]", "A"), std::make_pair("/[]/A10[1]", "A10"),
                             std::make_pair("/[]/A10[2]", "A10"), std::make_pair("/[]/B[1]", "B")));
}

TEST(DatenImpl, PathOfAnIdentifier) {
  struct Fall {
    const char* name;
    RtExternalIdentifier id;
    std::string pfad;
  };
  // The first part shows the first index and the last part the last index; a middle part without
  // an index of its own gets empty brackets. So A/B/C with [1, 2] gives A[1], B[] and C[2], and
  // with the single index 7 both parts of A/B show 7. A lone part takes the first index, 5 of [5,
  // 6]. Datensatz index -2 prints as empty brackets, while 0 prints as a number.
  const Fall faelle[] = {
      {"index per part", {"A/B/C", Ids{1, 2, 3}, -2}, "/[]/A[1]/B[2]/C[3]"},
      {"with Datensatz index", {"A/B/C", Ids{1, 2, 3}, 4}, "/[4]/A[1]/B[2]/C[3]"},
      {"two parts, one index", {"A/B", Ids{7}, -2}, "/[]/A[7]/B[7]"},
      {"fewer indices than parts", {"A/B/C", Ids{1, 2}, -2}, "/[]/A[1]/B[]/C[2]"},
      {"one part", {"Kz81", Ids{5, 6}, -2}, "/[]/Kz81[5]"},
      {"Datensatz index 0", {"A", Ids{1}, 0}, "/[0]/A[1]"},
  };
  const DatenImpl daten;
  for (const Fall& fall : faelle) EXPECT_EQ(daten.getPfad(&fall.id), fall.pfad) << fall.name;
  EXPECT_EQ(daten.getPfad(nullptr), "");
  // A null identifier has an empty path, but one without any index is rejected with an exception.
  const RtExternalIdentifier ohneIndex("A", Ids{}, -2);
  EXPECT_THROW(daten.getPfad(&ohneIndex), std::invalid_argument);
}

TEST(ErgebnisFacade, CollectsEveryKindInOrder) {
  ErgebnisFacade facade;
  const RtExternalIdentifier id("Kz81", Ids{1, 2}, 3);
  facade.addFehler("formalePruefung", "feldLeer", id, "leer");
  facade.addHinweis("mvk_R", "100", id, "Hinweis");
  facade.addInfo("mvk_I", "200", id, "Info");
  EXPECT_EQ(facade.getAnzahl(), 3);
  // Only one record has the code feldLeer, yet 3 is expected, because the argument does not
  // filter.
  EXPECT_EQ(facade.getAnzahlFuer("feldLeer"), 3);
  const std::vector<Ergebnis> ergebnisse = facade.getErgebnisse();
  ASSERT_EQ(ergebnisse.size(), 3u);
  const int arten[] = {0, 1, 2};
  const char* regeln[] = {"formalePruefung", "mvk_R", "mvk_I"};
  const char* kennungen[] = {"feldLeer", "100", "200"};
  const char* texte[] = {"leer", "Hinweis", "Info"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(ergebnisse[i].art, arten[i]);
    EXPECT_EQ(ergebnisse[i].regelname, regeln[i]);
    EXPECT_EQ(ergebnisse[i].fehlerkennung, kennungen[i]);
    EXPECT_EQ(ergebnisse[i].text, texte[i]);
    // Reports arrive with an external identifier and are stored in internal form; the name is
    // taken over without translation.
    EXPECT_EQ(ergebnisse[i].identifier, RtInternalIdentifier("Kz81", {1, 2}, 3));
  }
}

TEST(LoggerImpl, SilentAndAllQueriesFalse) {
  LoggerImpl logger;
  EXPECT_FALSE(logger.isDebugEnabled() || logger.isInfoEnabled() || logger.isTraceEnabled() ||
               logger.isWarnEnabled() || logger.isErrorEnabled() || logger.isFatalEnabled());
  // With a logger that answers false to every level, the wrapper has to return 0 as its start
  // time.
  ValidationLogger wrapper(&logger);
  EXPECT_EQ(wrapper.startZeitmessung(), 0);
}

TEST(ValidationLogger, FiringLineShowsThePathOfTheDataSet) {
  AufzeichnenderLogger ziel;
  ziel.traceAn = true;
  ValidationLogger logger(&ziel);
  // The data set holds no values: the path in the message is formed from the identifier alone, and
  // -2 again gives the empty brackets.
  const DatenImpl daten;
  logger.logRegelFeuert("mvk_R", RtExternalIdentifier("A/B", Ids{1, 2}, -2), daten);
  EXPECT_THAT(ziel.texte("info"),
              ::testing::ElementsAre("Regel 'mvk_R' feuert fuer '/[]/A[1]/B[2]'"));
}

}  // namespace
}  // namespace zelvarrules_52_0
