/*
 * Runs the field value store against plain expectations and, for order and large contents, against
 * a std::map ordered by IdentifierLess. Both sides are flattened by the text and inhalt helpers
 * into lines of the same form, so a mismatch prints readable entries instead of tree internals.
 * The cases go from key order and node splits over replacing, refusal and lookup to moves, kept
 * identifiers, shared name texts, copies and threads. Each test builds its own stores; the one
 * that makes allocations fail arms failAllocation and calls it with 0 afterwards.
 */
#include "comp/ivratvx2/feld_werte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/failing_allocation_testutil.h"

namespace ivra::tvx2 {
namespace {

// The order and the keeping of the field values as the plain ordered map has them.
using Modell = std::map<TVXIdentifier, std::string, IdentifierLess>;

// An outside identifier, as the readers hand them in: no shared name text.
struct Fremd : zelvarrules_52_0::IIdentifier {
  std::string name;
  std::vector<int> indices;
  int datensatz;
  Fremd(std::string n, std::vector<int> i, int d = kKeinDatensatz)
      : name(std::move(n)), indices(std::move(i)), datensatz(d) {}
  // The store's search keeps pointers to the name and the index list that these getters refer to,
  // so a temporary Fremd is enough: it lives until the call that takes it has ended.
  const std::string& getName() const override { return name; }
  const std::vector<int>& getIndices() const override { return indices; }
  int getDatensatzIndex() const override { return datensatz; }
  zelvarrules_52_0::IIdentifier* clone() const override { return new Fremd(*this); }
};

std::string text(const TVXIdentifier& id) {
  std::string t = id.getName() + "@" + std::to_string(id.getDatensatzIndex());
  for (int i : id.getIndices()) t += "," + std::to_string(i);
  return t;
}

// Every entry as "name@Datensatz,indices=value", in the store's order.
std::vector<std::string> inhalt(const FeldWerte& werte) {
  std::vector<std::string> zeilen;
  for (const FeldWerte::Eintrag& e : werte) {
    zeilen.push_back(text(e.identifier) + "=" + std::string(e.wert));
  }
  return zeilen;
}

std::vector<std::string> inhalt(const Modell& modell) {
  std::vector<std::string> zeilen;
  for (const auto& [id, wert] : modell) zeilen.push_back(text(id) + "=" + wert);
  return zeilen;
}

TEST(FeldWerteTest, OrderIsNameBytesThenDatensatzThenIndexList) {
  // The list is in no order, and each value below is the position in it, so the expected lines
  // name their source. INT_MIN and INT_MAX would overflow if Datensatz indices were compared by
  // subtraction; the store compares them with <.
  const std::vector<TVXIdentifier> ids = {
      TVXIdentifier("/A\xc3\xa4", {1}),  // a byte above 0x7f after every ASCII byte
      TVXIdentifier("/A/B", {1, 2}, 3),
      TVXIdentifier("/A/B", {1, 2}),
      TVXIdentifier("/A/B", {1, 10}),  // 10 after 2, as numbers
      TVXIdentifier("/A/B", {1}),      // a shorter list before the lists it begins
      TVXIdentifier("/A/B", {1, 2, 1}),
      TVXIdentifier("/A", {3}),           // a name before the names it begins
      TVXIdentifier("/A/B", {-5, 1}, 3),  // the unresolved index before 1
      TVXIdentifier("/A/B", {1}, INT_MAX),
      TVXIdentifier("", {1}),
      TVXIdentifier("/A/B", {1, 2}, INT_MIN),
  };
  FeldWerte werte;
  Modell modell;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    werte.setze(ids[i], std::to_string(i));
    modell.emplace(ids[i], std::to_string(i));
  }
  EXPECT_EQ(inhalt(werte), inhalt(modell));
  EXPECT_EQ(werte.size(), ids.size());
  // Position 9 is the empty name, which comes before every other name, and position 0 the name
  // with byte 0xc3, which is greater than the second slash of /A/B only when bytes count as
  // unsigned.
  EXPECT_EQ(inhalt(werte).front(), "@-2,1=9");
  EXPECT_EQ(inhalt(werte).back(), "/A\xc3\xa4@-2,1=0");
}

// Insertion orders that payloads and the print re-indexing give, and orders against them:
// the store, with its leaves and inner nodes splitting, must end like the map.
TEST(FeldWerteTest, ManyEntriesInAnyInsertionOrderEndAsTheMapEnds) {
  // A leaf holds at most 128 entries and an inner node 64 children, so one inner level reaches 64
  // * 128 = 8192 entries; 20000 force a second level and with it the split of an inner node.
  constexpr int kAnzahl = 20000;
  const std::vector<std::string> namen = {"/A/G/X", "/A/G/Y", "/A/G/Z", "/A/H", "/B"};
  std::vector<TVXIdentifier> folge;
  for (int i = 1; i <= kAnzahl / static_cast<int>(namen.size()); ++i) {
    for (const std::string& name : namen) folge.emplace_back(name, std::vector<int>{1, i});
  }
  const struct {
    const char* reihenfolge;
    void (*ordne)(std::vector<TVXIdentifier>&);
  } faelle[] = {
      {"document order: groups interleaved", [](std::vector<TVXIdentifier>&) {}},
      {"sorted", [](std::vector<TVXIdentifier>& f) { std::sort(f.begin(), f.end()); }},
      {"sorted backwards",
       [](std::vector<TVXIdentifier>& f) {
         std::sort(f.begin(), f.end());
         // When every key is smaller than those before it, each insertion lands at position 0. A
         // leaf overflowing with 129 entries is then cut at 16, not at 0, leaving 16 and 113
         // entries.
         std::reverse(f.begin(), f.end());
       }},
      {"document order backwards",
       [](std::vector<TVXIdentifier>& f) { std::reverse(f.begin(), f.end()); }},
      {"shuffled",
       [](std::vector<TVXIdentifier>& f) { std::shuffle(f.begin(), f.end(), std::mt19937(7)); }},
      {"each name descending into the gap before the next",
       [](std::vector<TVXIdentifier>& f) {
         std::stable_sort(f.begin(), f.end(), [](const TVXIdentifier& a, const TVXIdentifier& b) {
           return a.getIndices()[1] > b.getIndices()[1];
         });
       }},
  };
  for (const auto& fall : faelle) {
    std::vector<TVXIdentifier> ids = folge;
    fall.ordne(ids);
    FeldWerte werte;
    Modell modell;
    std::mt19937 zufall(11);
    for (const TVXIdentifier& id : ids) {
      // Zero to 39 filler bytes vary the value lengths, so records end at different offsets within
      // an int and the rounding up in intsFuer matters. The fixed seed repeats the same lengths on
      // every run.
      const std::string wert = std::string(zufall() % 40, 'w') + text(id);
      werte.setze(Fremd(id.getName(), id.getIndices()), wert);
      modell[id] = wert;
    }
    ASSERT_EQ(werte.size(), modell.size()) << fall.reihenfolge;
    EXPECT_EQ(inhalt(werte), inhalt(modell)) << fall.reihenfolge;
    // Every stored instance is found, and the neighbours of each are not.
    for (const auto& [id, wert] : modell) {
      EXPECT_EQ(werte.wert(id), std::optional<std::string_view>(wert)) << fall.reihenfolge;
      std::vector<int> daneben = id.getIndices();
      // Stored last indices run from 1 to 4000, so adding 20000 gives 20001 to 24000, which no
      // entry has.
      daneben.back() += kAnzahl;
      EXPECT_FALSE(werte.wert(TVXIdentifier(id.getName(), daneben)).has_value())
          << fall.reihenfolge << " " << text(id);
    }
    EXPECT_FALSE(werte.wert(TVXIdentifier("/A/G/Xa", {1, 1})).has_value()) << fall.reihenfolge;
  }
}

TEST(FeldWerteTest, SetzeReplacesAndFuegeEinKeepsTheFirst) {
  FeldWerte werte;
  const TVXIdentifier a("/A", {1});
  EXPECT_TRUE(werte.fuegeEin(a, "kurz"));
  // Its record lies right behind the first one's, where a value grown in place would write.
  const TVXIdentifier nachbar("/A", {2});
  werte.setze(nachbar, "nachbar");
  // The steps build on each other and lead ersetzeWert through both its ways. With 4-byte ints,
  // "kurz" takes one int; 100 bytes need 25, so a new record is made; "k" and the empty value fit
  // and stay in place. Room is judged by the current length, so after the empty value the 6 bytes
  // of "wieder" need 2 ints against 0 and get a new record again.
  const struct {
    const char* schritt;
    bool ersetzen;
    std::string wert;
    bool neu;
    std::string danach;
  } schritte[] = {
      {"keep-first leaves it", false, "anders", false, "kurz"},
      {"replaced by a longer value", true, std::string(100, 'l'), false, std::string(100, 'l')},
      {"replaced by a shorter one", true, "k", false, "k"},
      {"replaced by an empty one", true, "", false, ""},
      {"keep-first keeps an empty value too", false, "x", false, ""},
      {"and a value again", true, "wieder", false, "wieder"},
  };
  for (const auto& s : schritte) {
    if (s.ersetzen) {
      werte.setze(a, s.wert);
    } else {
      EXPECT_EQ(werte.fuegeEin(a, s.wert), s.neu) << s.schritt;
    }
    EXPECT_EQ(inhalt(werte), (std::vector<std::string>{"/A@-2,1=" + s.danach, "/A@-2,2=nachbar"}))
        << s.schritt;
  }
  // A value given as a view of the store's own value.
  werte.setze(TVXIdentifier("/B", {1}), std::string(50, 'b'));
  // The view points into the arena. The 50 bytes need more room than "wieder" has, so a new record
  // is taken while the old bytes are still read; that works because arena chunks stay where they
  // are.
  werte.setze(a, *werte.wert(TVXIdentifier("/B", {1})));
  EXPECT_EQ(werte.wert(a), std::optional<std::string_view>(std::string(50, 'b')));
}

TEST(FeldWerteTest, AnIdentifierWithoutIndexIsRefusedEverywhere) {
  FeldWerte werte;
  werte.setze(TVXIdentifier("/A", {1}), "1");
  const Fremd ohne("/A", {});
  EXPECT_THROW(werte.setze(ohne, "x"), std::invalid_argument);
  EXPECT_THROW(werte.fuegeEin(ohne, "x"), std::invalid_argument);
  EXPECT_THROW(werte.wert(ohne), std::invalid_argument);
  EXPECT_THROW(werte.find(ohne), std::invalid_argument);
  EXPECT_EQ(inhalt(werte), std::vector<std::string>{"/A@-2,1=1"});
}

TEST(FeldWerteTest, FindGivesACursorToTheEnd) {
  FeldWerte werte;
  // Ascending insertion fills the leaves to the brim: the 300 entries lie as 128, 128 and 44.
  for (int i = 1; i <= 300; ++i) werte.setze(TVXIdentifier("/A", {i}), std::to_string(i));
  werte.setze(TVXIdentifier("/B", {1}), "b");
  EXPECT_EQ(werte.find(TVXIdentifier("/A", {301})), werte.end());
  EXPECT_EQ(werte.find(TVXIdentifier("/C", {1})), werte.end());
  std::vector<std::string> rest;
  for (auto it = werte.find(TVXIdentifier("/A", {298})); it != werte.end(); ++it) {
    rest.push_back(text(it->identifier) + "=" + std::string(it->wert));
  }
  EXPECT_EQ(rest, (std::vector<std::string>{"/A@-2,298=298", "/A@-2,299=299", "/A@-2,300=300",
                                            "/B@-2,1=b"}));
  // end() is a default-made iterator with a null leaf and position 0, so the ends of different
  // stores compare equal, and begin() of an empty store is that same end.
  EXPECT_EQ(FeldWerte().begin(), FeldWerte().end());
}

TEST(FeldWerteTest, ACopyOfTheShownIdentifierOutlivesCursorAndStore) {
  TVXIdentifier behalten;
  auto werte = std::make_unique<FeldWerte>();
  werte->setze(TVXIdentifier("/A/B", {1, 2}, 5), "x");
  werte->setze(TVXIdentifier("/A/C", {3}), "y");
  {
    auto it = werte->begin();
    // The copy has to stand alone: the next step refills the cursor's own entry, and the reset
    // further down destroys the store.
    behalten = it->identifier;
    ++it;
    EXPECT_EQ(text(it->identifier), "/A/C@-2,3") << "the cursor shows the next entry";
  }
  werte.reset();
  EXPECT_EQ(text(behalten), "/A/B@5,1,2");
}

// The leaves and the name list change hands with a move, so a cursor taken before it goes on
// through the entries in their new store, over several leaves and names.
TEST(FeldWerteTest, ACursorTakenBeforeAMoveWalksOnInTheNewStore) {
  FeldWerte a;
  for (int i = 1; i <= 300; ++i) a.setze(Fremd(i % 3 == 0 ? "/A/X" : "/A/Y", {1, i}), "w");
  const std::vector<std::string> alles = inhalt(a);
  struct Fall {
    const char* zeigt;
    bool zuweisen;
  };
  for (const Fall& fall : {Fall{"move construction", false}, Fall{"move assignment", true}}) {
    FeldWerte quelle(a);
    FeldWerte::const_iterator it = quelle.begin();
    for (int i = 0; i < 5; ++i) ++it;
    FeldWerte::const_iterator gefunden = quelle.find(TVXIdentifier("/A/Y", {1, 299}));
    FeldWerte ziel;
    ziel.setze(TVXIdentifier("/B", {1}), "alt");
    if (fall.zuweisen) {
      ziel = std::move(quelle);
    } else {
      FeldWerte neu(std::move(quelle));
      ziel = std::move(neu);  // a second move on the way
    }
    std::vector<std::string> rest;
    for (; it != ziel.end(); ++it) {
      rest.push_back(text(it->identifier) + "=" + std::string(it->wert));
    }
    EXPECT_EQ(rest, std::vector<std::string>(alles.begin() + 5, alles.end())) << fall.zeigt;
    ASSERT_NE(gefunden, ziel.end()) << fall.zeigt;
    EXPECT_EQ(text(gefunden->identifier), "/A/Y@-2,1,299") << fall.zeigt;
    // Iterator equality compares leaf address and position, so this holds only if the moved store
    // kept the very same leaves.
    EXPECT_EQ(gefunden, ziel.find(TVXIdentifier("/A/Y", {1, 299}))) << fall.zeigt;
  }
}

// The first identifier of a new chunk of kept identifiers: whichever of its allocations fails,
// the store answers std::bad_alloc, and the request made again gives the right identifier
// while those made before stay as they were.
TEST(FeldWerteTest, AKeptIdentifierThatCannotBeMadeLeavesTheKeptOnesAndCanBeMadeLater) {
  // Must equal the chunk size kStueck in FeldWerte::Gehaltene, which is private; with another
  // number the tested request would not be the first of a new chunk.
  constexpr int kVoll = 64;
  std::size_t fehlgeschlagen = 0;
  for (std::size_t n = 1;; ++n) {
    const std::string wo = "allocation " + std::to_string(n);
    FeldWerte werte;
    for (int i = 1; i <= kVoll + 1; ++i) werte.setze(TVXIdentifier("/A/B", {1, i}), "x");
    std::vector<const TVXIdentifier*> frueher;
    auto it = werte.begin();
    for (int i = 0; i < kVoll; ++i, ++it) frueher.push_back(&werte.gehaltenerIdentifier(it));
    bool badAlloc = false;
    ivra::testutil::failAllocation(n);
    try {
      werte.gehaltenerIdentifier(it);
    } catch (const std::bad_alloc&) {
      badAlloc = true;
    }
    const bool gescheitert = ivra::testutil::allocationFailed();
    ivra::testutil::failAllocation(0);
    EXPECT_EQ(badAlloc, gescheitert) << wo;
    // If the chunk was taken but the index list failed, the count is still 64 while the two chunks
    // have room for 128, so this request uses the chunk already there. The entry's number is still
    // 0, since it is written only after mache has returned.
    const TVXIdentifier& gemacht = werte.gehaltenerIdentifier(it);
    EXPECT_EQ(gemacht.getName(), "/A/B") << wo;
    EXPECT_EQ(gemacht.getIndices(), (std::vector<int>{1, kVoll + 1})) << wo;
    for (int i = 0; i < kVoll; ++i) {
      ASSERT_EQ(frueher[i]->getIndices(), (std::vector<int>{1, i + 1})) << wo << ", " << i;
    }
    // n grows until the request gets through without a failure, which ends the loop once every
    // allocation on its way has failed once.
    if (!gescheitert) break;
    ++fehlgeschlagen;
  }
  EXPECT_GE(fehlgeschlagen, 2u) << "the chunk and the index list are allocations of their own";
}

TEST(FeldWerteTest, EntriesOfANameShareOneTextTakenFromThePoolOrTheCaller) {
  NamenVorrat vorrat;
  FeldWerte werte;
  werte.setze(Fremd("/A/B", {1, 1}), "1", &vorrat);
  // The search meets the first entry and learns the number of its equal name text, so no new name
  // is made and this Fremd's text is not taken.
  werte.setze(Fremd("/A/B", {1, 2}), "2");
  const TVXIdentifier eigener("/A/C", {1, 1});
  werte.setze(eigener, "3");
  std::vector<const std::string*> texte;
  for (const auto& e : werte) texte.push_back(&e.identifier.getName());
  ASSERT_EQ(texte.size(), 3u);
  EXPECT_EQ(texte[0], vorrat.name("/A/B").get()) << "the pool's text";
  EXPECT_EQ(texte[1], texte[0]) << "a later entry of the name, without pool";
  EXPECT_EQ(texte[2], &eigener.getName()) << "a new name without pool: the caller's text";
}

TEST(FeldWerteTest, CopiesAreDeepAndCompareByContent) {
  FeldWerte werte;
  for (int i = 1; i <= 1000; ++i) {
    werte.setze(TVXIdentifier(i % 2 == 0 ? "/A" : "/B", {1, i}, i % 3), std::to_string(i));
  }
  FeldWerte kopie(werte);
  EXPECT_TRUE(kopie == werte);
  EXPECT_EQ(inhalt(kopie), inhalt(werte));
  kopie.setze(TVXIdentifier("/A", {1, 2}, 2), "geaendert");
  EXPECT_FALSE(kopie == werte);
  EXPECT_EQ(werte.wert(TVXIdentifier("/A", {1, 2}, 2)), std::optional<std::string_view>("2"));

  const struct {
    const char* unterschied;
    void (*aendere)(FeldWerte&);
  } faelle[] = {
      {"a value", [](FeldWerte& w) { w.setze(TVXIdentifier("/A", {1}), "2"); }},
      {"an entry more", [](FeldWerte& w) { w.setze(TVXIdentifier("/A", {2}), "1"); }},
      {"another name",
       [](FeldWerte& w) {
         // Emptying the store first keeps the count at one, so operator== cannot decide by size
         // and must compare the entries themselves.
         w = FeldWerte();
         w.setze(TVXIdentifier("/B", {1}), "1");
       }},
      {"another Datensatz index",
       [](FeldWerte& w) {
         w = FeldWerte();
         w.setze(TVXIdentifier("/A", {1}, 0), "1");
       }},
      {"a longer index list",
       [](FeldWerte& w) {
         w = FeldWerte();
         w.setze(TVXIdentifier("/A", {1, 1}), "1");
       }},
  };
  FeldWerte eins;
  eins.setze(TVXIdentifier("/A", {1}), "1");
  for (const auto& f : faelle) {
    FeldWerte anders(eins);
    f.aendere(anders);
    EXPECT_FALSE(anders == eins) << f.unterschied;
  }

  FeldWerte verschoben(std::move(kopie));
  EXPECT_EQ(verschoben.size(), 1000u);
  EXPECT_TRUE(kopie.empty()) << "a moved-from store is empty and usable";
  // The move gives the old store a fresh arena; the moved-from one would still point at free room
  // in a chunk that now belongs to verschoben.
  kopie.setze(TVXIdentifier("/A", {1}), "1");
  EXPECT_TRUE(kopie == eins);
  verschoben = kopie;
  EXPECT_TRUE(verschoben == eins);
}

// The copies share the name texts; each thread walks and drops its own copy, and the shown
// identifiers it keeps outlive the copy.
TEST(FeldWerteTest, CopiesWalkedAndDroppedOnSeveralThreadsKeepTheSharedNames) {
  NamenVorrat vorrat;
  FeldWerte werte;
  for (int i = 1; i <= 500; ++i) {
    werte.setze(Fremd(i % 2 == 0 ? "/A/X" : "/A/Y", {1, i}), std::to_string(i), &vorrat);
  }
  std::vector<std::string> erwartet;
  for (const auto& e : werte) erwartet.push_back(text(e.identifier));
  std::vector<std::vector<std::string>> gesehen(4);
  std::vector<std::thread> threads;
  for (auto& zeilen : gesehen) {
    // The capture copies the store on the main thread, so the new thread never touches werte. What
    // the copies still share is the name texts, whose owners come and go on several threads at
    // once.
    threads.emplace_back([kopie = std::make_unique<FeldWerte>(werte), &zeilen]() mutable {
      std::vector<TVXIdentifier> behalten;
      for (const auto& e : *kopie) behalten.push_back(e.identifier);
      kopie.reset();
      for (const TVXIdentifier& id : behalten) zeilen.push_back(text(id));
    });
  }
  for (std::thread& t : threads) t.join();
  for (const auto& zeilen : gesehen) EXPECT_EQ(zeilen, erwartet);
  EXPECT_EQ(werte.size(), 500u);
}

}  // namespace
}  // namespace ivra::tvx2
