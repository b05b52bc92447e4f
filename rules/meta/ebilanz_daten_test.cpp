/*
 * Runs the adapters between a small set of caller's data and a recording sink. Umgebung supplies
 * the data under external names and an empty map; a test wraps them and then checks what comes
 * back, what the sink received and how many entries the map holds. The map size shows whether two
 * spellings of one field instance met in one entry.
 */
#include "rules/meta/ebilanz_daten.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/core/daten_impl.h"
#include "rules/core/rt_external_identifier.h"

namespace zelvarrules_52_0 {
namespace {

// Records every finding with its kind and the identifier as the sink received it.
class AufzeichnendesErgebnis : public IErgebnis {
 public:
  // Holds copies of the identifier's parts, so a record does not depend on how long the identifier
  // lives.
  struct Befund {
    std::string art;
    std::string regel;
    std::string fehlerId;
    std::string name;
    std::vector<int> indices;
    int datensatz;
    std::string text;
  };
  void addInfo(const std::string& r, const std::string& f, const IIdentifier& i,
               const std::string& t) override {
    befunde.push_back({"info", r, f, i.getName(), i.getIndices(), i.getDatensatzIndex(), t});
  }
  void addHinweis(const std::string& r, const std::string& f, const IIdentifier& i,
                  const std::string& t) override {
    befunde.push_back({"hinweis", r, f, i.getName(), i.getIndices(), i.getDatensatzIndex(), t});
  }
  void addFehler(const std::string& r, const std::string& f, const IIdentifier& i,
                 const std::string& t) override {
    befunde.push_back({"fehler", r, f, i.getName(), i.getIndices(), i.getDatensatzIndex(), t});
  }
  // A fixed number that differs from the three findings sent below, so an adapter that counted by
  // itself would be noticed.
  int getAnzahl() const override { return 42; }
  std::vector<Befund> befunde;
};

// The caller's side of a check. Tests declare it before the adapters, so it is destroyed after
// them, as their references require.
struct Umgebung {
  Umgebung() {
    const RtExternalIdentifier a("bs.ass:fix", {1, 2}, 3);
    const RtExternalIdentifier b("is.netIncome", {1}, -2);
    daten.addWert(&a, "100");
    daten.addWert(&b, "7");
  }
  DatenImpl daten;
  std::unique_ptr<EBilanzIdentifierMap> map = initEBilanzIdentifierMap();
};

TEST(EBilanzDaten, ReadsGoToTheCallerWithExternalNames) {
  Umgebung u;
  const EBilanzDaten daten(u.daten, *u.map);
  const RtExternalIdentifier intern("bs__ptass__cofix", {1, 2}, 3);
  const RtExternalIdentifier extern_("bs.ass:fix", {1, 2}, 3);
  EXPECT_EQ(daten.getWert(&intern), "100");
  EXPECT_EQ(daten.getWert(&extern_), "100");
  EXPECT_EQ(daten.getPfad(&intern), u.daten.getPfad(&extern_));
  // Reads under both spellings have left a single entry.
  EXPECT_EQ(u.map->size(), 1u);
  // Same name but other indices, so another instance: its value is empty. This lookup adds an
  // entry of its own, which is why the size is checked before it.
  const RtExternalIdentifier fehlt("bs__ptass__cofix", {1, 9}, 3);
  EXPECT_EQ(daten.getWert(&fehlt), "");
  EXPECT_EQ(daten.getWert(nullptr), "");
  EXPECT_EQ(daten.getPfad(nullptr), "");
}

TEST(EBilanzDaten, IteratorAnswersInternalIdentifiersOfTheMap) {
  Umgebung u;
  const EBilanzDaten daten(u.daten, *u.map);
  // createIterator hands over a raw pointer that the receiver must delete.
  const std::unique_ptr<IDatenIterator> it(daten.createIterator());
  std::vector<std::string> namen;
  std::vector<std::string> werte;
  // The pointers are kept across next() and used after the loop, which works because they point
  // into the map.
  std::vector<const IIdentifier*> ids;
  for (; it->hasNext(); it->next()) {
    ids.push_back(it->getIdentifier());
    namen.push_back(ids.back()->getName());
    werte.push_back(it->getWert());
  }
  EXPECT_EQ(namen, (std::vector<std::string>{"bs__ptass__cofix", "is__ptnetIncome"}));
  EXPECT_EQ(werte, (std::vector<std::string>{"100", "7"}));
  EXPECT_EQ(ids[0]->getIndices(), (std::vector<int>{1, 2}));
  EXPECT_EQ(ids[0]->getDatensatzIndex(), 3);
  // The answered identifiers are the map's entries.
  EXPECT_EQ(ids[0], &uebersetze(*u.map, RtExternalIdentifier("bs.ass:fix", {1, 2}, 3)));
  // Two fields were iterated; the lookup above found its entry and added no third.
  EXPECT_EQ(u.map->size(), 2u);
}

TEST(EBilanzDaten, AddWertIsRefused) {
  Umgebung u;
  EBilanzDaten daten(u.daten, *u.map);
  const RtExternalIdentifier id("x", {1}, -2);
  // Caught by hand rather than with EXPECT_THROW, so that the message can be compared too.
  try {
    daten.addWert(&id, "1");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "EBilanzDaten::addWert(): not allowed");
  }
}

TEST(EBilanzErgebnis, FindingsReachTheCallerWithExternalNames) {
  Umgebung u;
  const EBilanzDaten daten(u.daten, *u.map);
  const std::unique_ptr<IDatenIterator> it(daten.createIterator());
  // Already an EBilanzIdentifier, so the sink gets the external twin stored inside it.
  const IIdentifier& ausIterator = *it->getIdentifier();
  AufzeichnendesErgebnis sink;
  EBilanzErgebnis ergebnis(sink, *u.map);
  ergebnis.addFehler("regel1", "4711", ausIterator, "Text $x$");
  // The internal spelling a__ptb must arrive as a.b, while c:d in the next call is external
  // already and must stay as it is.
  ergebnis.addHinweis("regel2", "12", RtExternalIdentifier("a__ptb", {2}, -2), "H");
  ergebnis.addInfo("regel3", "0", RtExternalIdentifier("c:d", {1}, 1), "I");
  // ASSERT ends the test here on a wrong count; the loop below would otherwise index past the
  // records.
  ASSERT_EQ(sink.befunde.size(), 3u);
  const struct {
    const char* art;
    const char* regel;
    const char* fehlerId;
    const char* name;
    std::vector<int> indices;
    int datensatz;
    const char* text;
  } erwartet[] = {
      {"fehler", "regel1", "4711", "bs.ass:fix", {1, 2}, 3, "Text $x$"},
      {"hinweis", "regel2", "12", "a.b", {2}, -2, "H"},
      {"info", "regel3", "0", "c:d", {1}, 1, "I"},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& b = sink.befunde[i];
    EXPECT_EQ(b.art, erwartet[i].art);
    EXPECT_EQ(b.regel, erwartet[i].regel) << b.art;
    EXPECT_EQ(b.fehlerId, erwartet[i].fehlerId) << b.art;
    EXPECT_EQ(b.name, erwartet[i].name) << b.art;
    EXPECT_EQ(b.indices, erwartet[i].indices) << b.art;
    EXPECT_EQ(b.datensatz, erwartet[i].datensatz) << b.art;
    EXPECT_EQ(b.text, erwartet[i].text) << b.art;
  }
  EXPECT_EQ(ergebnis.getAnzahl(), 42);
}

}  // namespace
}  // namespace zelvarrules_52_0
