#include "comp/ivratvx2/tvx_daten.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/ivratvx2/tvx_erkl_daten.h"
#include "comp/ivratvx2/tvx_nutzdaten_liste.h"
#include "comp/ivratvx2/tvx_rabe_daten.h"
#include "comp/ivratvx2/tvx_steuerungs_information.h"
#include "host/stand_in_host.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using ::testing::ElementsAre;

// Base path that getPfad puts in front of an identifier's own path: "/A/B" with indices 1, 2
// becomes this text followed by "/A[1]/B[2]".
const char kBasis[] = "/Zelvar[1]/DatenTeil[1]/Nutzdatenblock[2]/Nutzdaten[1]";

// Gives each test a host of its own, so log lines do not carry over. host_ must be declared before
// current_: it then exists when current_ takes it in the constructor and is destroyed after
// current_.
class TVXDatenTest : public ::testing::Test {
 protected:
  TVXDatenTest() : current_(host_) {}
  std::vector<LogLine> zeilen() { return host_.logger().lines(); }

  plugin2::host::StandInHost host_;
  plugin2::host::ScopedCurrentHost current_;
};

TEST_F(TVXDatenTest, ValuesByIdentifier) {
  TVXDaten daten(kBasis);
  const TVXIdentifier a("/A/B", {1, 2});
  EXPECT_EQ(daten.getWert(nullptr), "");
  // A null identifier and an unknown one both read as an empty string, so getWert cannot tell a
  // missing entry from one stored as empty; hasWert can.
  EXPECT_EQ(daten.getWert(&a), "") << "not stored";
  daten.addWert(a, "1");
  daten.addWert(TVXIdentifier("/A/B", {1, 2}), "2");
  EXPECT_EQ(daten.getWert(&a), "2") << "a second addWert replaces";
  EXPECT_FALSE(daten.insertWert(a, "3"));
  EXPECT_EQ(daten.getWert(&a), "2") << "insertWert keeps the stored value";
  // Each of these differs from a in just one part: the Datensatz index, the last index, or the
  // case of one letter in the name. Each must count as a separate key.
  for (const TVXIdentifier& anders :
       {TVXIdentifier("/A/B", {1, 2}, 1), TVXIdentifier("/A/B", {1, 3}),
        TVXIdentifier("/A/b", {1, 2})}) {
    EXPECT_FALSE(daten.hasWert(anders)) << getKurzPfad(anders);
    EXPECT_TRUE(daten.insertWert(anders, "x")) << getKurzPfad(anders);
  }
  // One entry for a, written twice but stored once, plus the three variants.
  EXPECT_EQ(daten.getAnzahlWerte(), 4u);
  // A foreign implementation of the interface with a two-step name but no indices. Lookup, storing
  // and the existence check must refuse it with an exception, not treat it as merely absent.
  struct OhneIndex : zelvarrules_52_0::IIdentifier {
    std::string name = "/A/B";
    std::vector<int> leer;
    const std::string& getName() const override { return name; }
    const std::vector<int>& getIndices() const override { return leer; }
    // The same value a TVXIdentifier reports when built without a Datensatz index, so the empty
    // index list is what makes this identifier unusable.
    int getDatensatzIndex() const override { return -2; }
    zelvarrules_52_0::IIdentifier* clone() const override { return new OhneIndex(*this); }
  } kaputt;
  EXPECT_THROW(daten.getWert(&kaputt), std::invalid_argument);
  EXPECT_THROW(daten.addWert(kaputt, "y"), std::invalid_argument);
  EXPECT_THROW(daten.hasWert(kaputt), std::invalid_argument);
  EXPECT_EQ(daten.getPfad(nullptr), "");
  EXPECT_EQ(daten.getPfad(&a), std::string(kBasis) + "/A[1]/B[2]");
}

TEST_F(TVXDatenTest, IteratorsWalkInIdentifierOrder) {
  TVXDaten daten("");
  // createIterator returns a raw pointer that the caller owns, hence the unique_ptr around each
  // cursor. On an empty block hasNext is false from the start, so it has to be asked before the
  // first read.
  std::unique_ptr<zelvarrules_52_0::IDatenIterator> leer(daten.createIterator());
  EXPECT_FALSE(leer->hasNext());
  daten.addWert(TVXIdentifier("/B", {1}), "b");
  daten.addWert(TVXIdentifier("/A", {2}), "a2");
  daten.addWert(TVXIdentifier("/A", {1}, 3), "a1@3");
  daten.addWert(TVXIdentifier("/A", {1}), "a1");
  std::vector<std::string> werte;
  std::unique_ptr<zelvarrules_52_0::IDatenIterator> it(daten.createIterator());
  for (; it->hasNext(); it->next()) werte.push_back(it->getWert());
  // The order is name, then Datensatz index, then indices. "a2" has index 2 but the default
  // Datensatz -2, so it comes before "a1@3", which has index 1 but Datensatz 3.
  EXPECT_THAT(werte, ElementsAre("a1", "a2", "a1@3", "b"));
  std::vector<std::string> namen;
  std::unique_ptr<plugin2::iface::IPrintDatenIterator> druck(daten.createPrintIterator());
  for (; druck->hasNext(); druck->next()) {
    namen.push_back(druck->getPrintIdentifier()->getName() + "=" + druck->getWert());
  }
  EXPECT_THAT(namen, ElementsAre("/A=a1", "/A=a2", "/A=a1@3", "/B=b"));
  EXPECT_TRUE(daten.hatWurzelelement("")) << "one-step names have an empty root name";
  daten.addWert(TVXIdentifier("/Anmeldungssteuern/X", {1, 1}), "x");
  EXPECT_TRUE(daten.hatWurzelelement("Anmeldungssteuern"));
  // The root name is compared as a whole step; a mere prefix of "Anmeldungssteuern" does not
  // match.
  EXPECT_FALSE(daten.hatWurzelelement("Anmeldung"));
}

// "name@Datensatz,indices" of an identifier, read through the interface it was handed out as.
template <class Identifier>
std::string textVon(const Identifier& id) {
  // For example, "/A/X" with indices 1, 2 and no Datensatz index gives "/A/X@-2,1,2".
  std::string t = id.getName() + "@" + std::to_string(id.getDatensatzIndex());
  for (int i : id.getIndices()) t += "," + std::to_string(i);
  return t;
}

// A block of 400 entries, over several leaves of the store, under two names.
void fuelle(TVXDaten& daten) {
  // Even numbers go under /A/X and odd ones under /A/Y, 200 each. Since X sorts before Y, a walk
  // gives /A/X 2, 4, ... 400 as entries 0 to 199 and /A/Y 1, 3, ... 399 as entries 200 to 399.
  for (int i = 1; i <= 400; ++i) {
    daten.addWert(TVXIdentifier(i % 2 == 0 ? "/A/X" : "/A/Y", {1, i}), std::to_string(i));
  }
}

// Every identifier either kind of cursor hands out, with its text at that moment.
struct Ausgegeben {
  // The three vectors run in parallel: position i is the same entry in each, provided both cursors
  // walk in the same order.
  std::vector<const zelvarrules_52_0::IIdentifier*> daten;
  std::vector<const plugin2::iface::IPrintIdentifier*> druck;
  // Copies made while the cursor stood on the entry. They are the reference against which the
  // pointers are read again later.
  std::vector<std::string> texte;
};

// Walks the block once with each kind of cursor. The returned pointers belong to the block, so the
// result may be used only while that block lives.
Ausgegeben walke(const TVXDaten& block) {
  Ausgegeben a;
  {
    // The inner scope destroys this cursor before the print walk begins, so later reads through
    // a.daten cannot be relying on a living cursor.
    std::unique_ptr<zelvarrules_52_0::IDatenIterator> it(block.createIterator());
    for (; it->hasNext(); it->next()) {
      a.daten.push_back(it->getIdentifier());
      a.texte.push_back(textVon(*a.daten.back()));
    }
  }
  std::unique_ptr<plugin2::iface::IPrintDatenIterator> druck(block.createPrintIterator());
  for (; druck->hasNext(); druck->next()) a.druck.push_back(druck->getPrintIdentifier());
  return a;
}

// The identifiers handed out point into the block: they keep showing their entry after the
// cursor moved on and is gone, and every cursor of either kind hands out the same object.
TEST_F(TVXDatenTest, HandedOutIdentifiersLiveAsLongAsTheBlockAndTheirEntry) {
  TVXDaten daten(kBasis);
  fuelle(daten);
  const Ausgegeben erst = walke(daten);
  // The sizes are asserted, not just expected, because the loop below indexes all the vectors with
  // one counter.
  ASSERT_EQ(erst.daten.size(), 400u);
  ASSERT_EQ(erst.druck.size(), 400u);
  const Ausgegeben wieder = walke(daten);
  for (std::size_t i = 0; i < erst.daten.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i) + " " + erst.texte[i]);
    EXPECT_EQ(textVon(*erst.daten[i]), erst.texte[i]) << "after next() and the cursor's end";
    EXPECT_EQ(textVon(*erst.druck[i]), erst.texte[i]);
    EXPECT_EQ(erst.daten[i], wieder.daten[i]) << "another walk gives the same object";
    EXPECT_EQ(erst.druck[i], wieder.druck[i]);
    // The print interface is cast down to the concrete type and then up to the data interface.
    // Only after that can the addresses be compared, since two base parts of one object may lie at
    // different addresses. Equality shows that one object serves both interfaces.
    const auto* tvx = dynamic_cast<const TVXIdentifier*>(erst.druck[i]);
    ASSERT_NE(tvx, nullptr) << "the print side finds the block's own identifier type";
    EXPECT_EQ(static_cast<const zelvarrules_52_0::IIdentifier*>(tvx), erst.daten[i]);
    EXPECT_EQ(daten.getWert(erst.daten[i]), daten.getWert(tvx));
  }
  // The smallest key is /A/X with index 2, because fuelle puts only even numbers under /A/X.
  EXPECT_EQ(erst.texte.front(), "/A/X@-2,1,2");
  EXPECT_EQ(daten.getWert(erst.daten.front()), "2");
}

// Values replaced (in place, and by a longer one that takes a new record) and entries inserted
// before, between and after the handed-out ones, so that leaves split and entries move: every
// identifier handed out still shows its entry and is what a new walk hands out for it.
TEST_F(TVXDatenTest, HandedOutIdentifiersSurviveChangesOfTheBlock) {
  TVXDaten daten(kBasis);
  fuelle(daten);
  const Ausgegeben vorher = walke(daten);
  // The changes build on each other: they are applied in this order to the same block, while
  // vorher stays the record from before the first one.
  const struct {
    const char* aenderung;
    void (*aendere)(TVXDaten&);
  } faelle[] = {
      {"values replaced",
       [](TVXDaten& d) {
         // Touches 1, 4, 7, ... 400. Even numbers get a one-letter value and odd ones a value of
         // 100 letters, so both short and long replacements occur.
         for (int i = 1; i <= 400; i += 3) {
           d.addWert(TVXIdentifier(i % 2 == 0 ? "/A/X" : "/A/Y", {1, i}),
                     i % 2 == 0 ? std::string("k") : std::string(100, 'l'));
         }
       }},
      {"entries inserted among them",
       [](TVXDaten& d) {
         // Datensatz 7 sorts these 400 entries behind the old /A/X ones and before /A/Y. The next
         // line appends 400 behind the old /A/Y entries, and /A/A lands in front of everything,
         // which makes 1201 entries in all.
         for (int i = 1; i <= 400; ++i) d.insertWert(TVXIdentifier("/A/X", {1, i}, 7), "n");
         for (int i = 401; i <= 800; ++i) d.addWert(TVXIdentifier("/A/Y", {1, i}), "n");
         d.addWert(TVXIdentifier("/A/A", {1}), "n");
       }},
      {"values replaced again",
       [](TVXDaten& d) {
         // Empties all 200 old /A/X values. An empty value is still an entry, so the walk must go
         // on showing them.
         for (int i = 2; i <= 400; i += 2) d.addWert(TVXIdentifier("/A/X", {1, i}), "");
       }},
  };
  for (const auto& f : faelle) {
    f.aendere(daten);
    for (std::size_t i = 0; i < vorher.daten.size(); ++i) {
      // Reads through the pointers taken before any change. An entry that had moved without its
      // identifier would show another text or freed memory here.
      ASSERT_EQ(textVon(*vorher.daten[i]), vorher.texte[i]) << f.aenderung << ", entry " << i;
      ASSERT_EQ(textVon(*vorher.druck[i]), vorher.texte[i]) << f.aenderung << ", entry " << i;
    }
    const Ausgegeben jetzt = walke(daten);
    std::vector<const zelvarrules_52_0::IIdentifier*> alte;
    for (std::size_t i = 0; i < jetzt.daten.size(); ++i) {
      ASSERT_EQ(textVon(*jetzt.daten[i]), jetzt.texte[i]) << f.aenderung;
      // Only the inserted entries hold "n", so this filter leaves the 400 old ones. Insertions do
      // not alter their relative order, which is why the whole vectors can be compared.
      if (daten.getWert(jetzt.daten[i]) != "n") alte.push_back(jetzt.daten[i]);
    }
    EXPECT_EQ(alte, vorher.daten) << f.aenderung << ": the old entries keep their objects";
  }
  EXPECT_EQ(daten.getWert(vorher.daten[0]), "") << "/A/X 2, replaced last";
  // Entry 200 is /A/Y 1. The first change gave it the long value because 1 is odd, and the last
  // change touched even numbers only.
  EXPECT_EQ(daten.getWert(vorher.daten[200]), std::string(100, 'l')) << "/A/Y 1, the long value";
}

// A copy starts without the original's identifiers and makes its own; neither block's end
// touches what the other handed out.
TEST_F(TVXDatenTest, ACopyHasIdentifiersOfItsOwn) {
  // Held by unique_ptr so that the test can end each block at a chosen point while the others live
  // on.
  auto original = std::make_unique<TVXDaten>(kBasis);
  fuelle(*original);
  const Ausgegeben vomOriginal = walke(*original);
  // Copied after the walk, when the original has already handed out its identifiers; this is the
  // case in which a copy could wrongly take them over.
  auto kopie = std::make_unique<TVXDaten>(*original);
  EXPECT_TRUE(*kopie == *original);
  const Ausgegeben vonDerKopie = walke(*kopie);
  ASSERT_EQ(vonDerKopie.texte, vomOriginal.texte);
  for (std::size_t i = 0; i < vomOriginal.daten.size(); ++i) {
    // Both blocks are alive here, so different addresses really mean different objects.
    EXPECT_NE(vonDerKopie.daten[i], vomOriginal.daten[i]) << i;
  }
  original.reset();
  for (std::size_t i = 0; i < vonDerKopie.daten.size(); ++i) {
    ASSERT_EQ(textVon(*vonDerKopie.druck[i]), vonDerKopie.texte[i]) << i;
  }
  // Copies a copy that has handed out identifiers itself, then destroys the source. The new block
  // must still give the full walk.
  auto zweite = std::make_unique<TVXDaten>(*kopie);
  kopie.reset();
  EXPECT_EQ(walke(*zweite).texte, vomOriginal.texte);
}

// The plug-in's own walks (createLaufIterator, and createIterator while a FluechtigeIdentifier
// lives) show the cursor's identifier and keep none; the print cursor keeps handing out the
// block's kept identifiers, and the switch ends with its scope and stays with its block.
TEST_F(TVXDatenTest, OwnWalksShowTheCursorsIdentifier) {
  TVXDaten daten(kBasis);
  daten.addWert(TVXIdentifier("/A", {1}), "a");
  daten.addWert(TVXIdentifier("/B", {1}), "b");
  // Takes over the cursor, reads the identifier, steps once and reads again. Equal addresses mean
  // that the cursor refills one object; different ones mean that each entry has its own.
  const auto zweiSchritte = [](zelvarrules_52_0::IDatenIterator* roh) {
    std::unique_ptr<zelvarrules_52_0::IDatenIterator> it(roh);
    const zelvarrules_52_0::IIdentifier* erster = it->getIdentifier();
    it->next();
    const zelvarrules_52_0::IIdentifier* zweiter = it->getIdentifier();
    EXPECT_EQ(textVon(*zweiter), "/B@-2,1");
    return std::make_pair(erster, zweiter);
  };
  const auto lauf = zweiSchritte(daten.createLaufIterator());
  EXPECT_EQ(lauf.first, lauf.second) << "one identifier of the cursor, filled anew";
  const auto gehalten = zweiSchritte(daten.createIterator());
  EXPECT_NE(gehalten.first, gehalten.second);
  {
    const TVXDaten::FluechtigeIdentifier fluechtig(daten);
    const TVXDaten kopie(daten);
    // The copy is made while the switch is on for daten, yet its createIterator already gives out
    // the same kept object as an ordinary walk of the copy.
    EXPECT_EQ(zweiSchritte(kopie.createIterator()).first, walke(kopie).daten[0])
        << "a copy has no switch of its own";
    { const TVXDaten::FluechtigeIdentifier innen(daten); }
    // An inner switch has just begun and ended. If its end simply turned the mode off, this cursor
    // would hand out two different kept identifiers.
    const auto waehrend = zweiSchritte(daten.createIterator());
    EXPECT_EQ(waehrend.first, waehrend.second) << "the outer scope still holds";
    std::unique_ptr<plugin2::iface::IPrintDatenIterator> druck(daten.createPrintIterator());
    // Both sides are cast to TVXIdentifier because they arrive through different interfaces. The
    // print cursor gives the very object that was kept before the switch began.
    EXPECT_EQ(dynamic_cast<const TVXIdentifier*>(druck->getPrintIdentifier()),
              dynamic_cast<const TVXIdentifier*>(gehalten.first));
  }
  // Compares both addresses with those from before the scope: the kept identifiers were neither
  // dropped nor made anew.
  EXPECT_EQ(zweiSchritte(daten.createIterator()), gehalten) << "kept again after the scope";
}

TEST_F(TVXDatenTest, DumpWritesOneLinePerFieldAtLevelOne) {
  TVXDaten daten("");
  daten.dump();
  EXPECT_THAT(zeilen(), ElementsAre(LogLine{1, "TVXDaten  Nutzdaten mit 0 Feldern."}));
  host_.logger().clear();
  daten.addWert(TVXIdentifier("/A/B", {1, 2}), "geheim");
  daten.addWert(TVXIdentifier("/A/C", {3}, 4), "auch");
  // The expected lines hold names, indices and Datensatz index but not the stored values: neither
  // "geheim" nor "auch" may appear in the log. An entry without a Datensatz index shows -2.
  daten.dump();
  EXPECT_THAT(zeilen(),
              ElementsAre(LogLine{1, "TVXDaten  Nutzdaten mit 2 Feldern."},
                          LogLine{1, "TVXDaten  /A/B (1, 2), Usb: -2, Index Lieferung: DEFAULT"},
                          LogLine{1, "TVXDaten  /A/C (3), Usb: 4, Index Lieferung: DEFAULT"}));
  host_.logger().clear();
  // With level 1 off, the block's own dump writes nothing. The list and the declaration block
  // still write their level 2 headings, while the lines for their contents vanish.
  host_.logger().setEnabled(1, false);
  daten.dump();
  TVXNutzdatenListe liste;
  liste.add(std::make_unique<TVXDaten>(daten));
  liste.dump();
  auto erkl = std::make_unique<TVXEErklDaten>();
  erkl->dump();
  EXPECT_THAT(zeilen(),
              ElementsAre(LogLine{2, "TVXNutzdatenListe  Nutzdatenliste mit 1 Nutzdatensaetzen"},
                          LogLine{2,
                                  "TVXEErklDaten  Nutzdaten eines eXML-Erklaerungssteuerfalls "
                                  "inklusive Vorsatzdaten"}));
}

TEST_F(TVXDatenTest, BlockListOwnsItsBlocksInOrder) {
  TVXNutzdatenListe liste;
  for (const char* ticket : {"A", "B"}) {
    auto block = std::make_unique<TVXDaten>("");
    block->setNutzdatenTicket(ticket);
    // The list takes ownership, and block is null after the move.
    liste.add(std::move(block));
  }
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste.at(1).getNutzdatenTicket(), "B");
  EXPECT_EQ(liste.getNutzdatenblock(0).getNutzdatenTicket(), "A");
  // Both accessors count from 0, so with two blocks index 2 is the first one out of range and
  // throws.
  EXPECT_THROW(liste.at(2), std::out_of_range);
  EXPECT_THROW(liste.getNutzdatenblock(2), std::out_of_range);
  liste.dump();
  EXPECT_THAT(zeilen()[0],
              (LogLine{2, "TVXNutzdatenListe  Nutzdatenliste mit 2 Nutzdatensaetzen"}));
  // The log counts from 1, unlike the accessors: "1." is the block at index 0.
  EXPECT_THAT(zeilen()[1], (LogLine{1, "TVXNutzdatenListe  - 1. Nutzdatensatz:"}));
}

TEST_F(TVXDatenTest, CopiesCompareByValuesBasePathAndNineHeaderTexts) {
  TVXDaten daten(kBasis);
  daten.addWert(TVXIdentifier("/A", {1}), "1");
  daten.setEmpfaenger("2893");
  // Each row changes a fresh copy of daten in one respect, and gleich says whether the copy must
  // still equal it. Zusatz/Info, attachments version and reference data do not take part in the
  // comparison.
  const struct {
    const char* aenderung;
    void (*aendere)(TVXDaten&);
    bool gleich;
  } faelle[] = {
      {"nothing", [](TVXDaten&) {}, true},
      {"Zusatz/Info", [](TVXDaten& d) { d.addZusatzInfo("x"); }, true},
      {"attachments version", [](TVXDaten& d) { d.setAnhaengeVersion("2"); }, true},
      {"reference data", [](TVXDaten& d) { d.getRabeDaten().setRabeId("r"); }, true},
      {"receiver", [](TVXDaten& d) { d.setEmpfaenger("2894"); }, false},
      {"receiver id", [](TVXDaten& d) { d.setEmpfaengerId("L"); }, false},
      {"data supplier", [](TVXDaten& d) { d.setDatenLieferant("x"); }, false},
      {"a value", [](TVXDaten& d) { d.addWert(TVXIdentifier("/A", {1}), "2"); }, false},
      {"another field", [](TVXDaten& d) { d.addWert(TVXIdentifier("/B", {1}), "1"); }, false},
  };
  for (const auto& f : faelle) {
    TVXDaten kopie(daten);
    f.aendere(kopie);
    EXPECT_EQ(kopie == daten, f.gleich) << f.aenderung;
  }
  // Two empty blocks that differ in nothing but the base path are unequal.
  EXPECT_FALSE(TVXDaten("/anders") == TVXDaten(kBasis));
}

TEST_F(TVXDatenTest, EntriesTakeTheirNamesFromThePoolWhileOneIsSet) {
  const TVXIdentifier erster("/A/B", {1, 1});
  const TVXIdentifier zweiter("/A/B", {1, 2});
  const TVXIdentifier anderer("/A/C", {1, 1});
  // On the heap so that the pool can be destroyed while the blocks that used it live on.
  auto vorrat = std::make_unique<NamenVorrat>();
  TVXDaten daten(kBasis);
  daten.setNamenVorrat(vorrat.get());
  daten.addWert(erster, "1");
  EXPECT_TRUE(daten.insertWert(zweiter, "2"));
  daten.addWert(anderer, "3");
  const TVXDaten kopie(daten);
  // The block was given a plain pointer to the pool, so it must be detached before the pool is
  // destroyed; the addWert calls below would otherwise work with a dangling pointer.
  daten.setNamenVorrat(nullptr);
  vorrat.reset();
  daten.addWert(TVXIdentifier("/A/B", {1, 3}), "4");
  const TVXIdentifier ohneVorrat("/A/D", {1, 1});
  daten.addWert(ohneVorrat, "5");

  std::vector<const std::string*> namen;
  // Collects the addresses of the name texts, since sharing shows only there. The walk order is
  // /A/B three times, then /A/C, then /A/D, which gives the positions 0 to 4 used below.
  for (const auto& eintrag : daten.getWerte()) namen.push_back(&eintrag.identifier.getName());
  ASSERT_EQ(namen.size(), 5u);
  EXPECT_EQ(namen[0], namen[1]) << "one text for the entries made through the pool";
  EXPECT_EQ(namen[1], namen[2]) << "a later entry of a name the block has takes the block's text";
  EXPECT_NE(namen[0], &erster.getName()) << "the pool's, not the caller's text";
  EXPECT_EQ(namen[4], &ohneVorrat.getName()) << "a new name without pool: the caller's text";
  EXPECT_EQ(daten.getWert(&zweiter), "2");
  EXPECT_EQ(*namen[3], "/A/C");

  // The copy took the texts along but not the pool, which is gone.
  TVXDaten zweiteKopie(kopie);
  zweiteKopie.addWert(TVXIdentifier("/A/D", {1, 1}), "5");
  // Three entries from the time of the copy plus /A/D; the entries 4 and 5 went into daten later
  // and are not in the copy.
  EXPECT_EQ(zweiteKopie.getAnzahlWerte(), 4u);
  EXPECT_EQ(&zweiteKopie.getWerte().begin()->identifier.getName(), namen[0]);
}

TEST_F(TVXDatenTest, ReferenceData) {
  TVXRabeDaten rabe;
  EXPECT_TRUE(rabe.isLeer());
  const TVXIdentifier a("/A", {1});
  const TVXIdentifier b("/B", {1});
  // Each setter on its own must make the data non-empty. The unary plus turns each lambda into a
  // plain function pointer; without it the three would have different types and the braced list
  // could not be deduced.
  for (void (*setze)(TVXRabeDaten&) :
       {+[](TVXRabeDaten& r) { r.setRabeId("x"); },
        +[](TVXRabeDaten& r) { r.setVerifikationsId("v"); },
        +[](TVXRabeDaten& r) { r.setReferenzId(TVXIdentifier("/A", {1}), "z"); }}) {
    TVXRabeDaten r;
    setze(r);
    EXPECT_FALSE(r.isLeer());
  }
  rabe.setRabeId("r");
  rabe.setReferenzId(b, "2");
  rabe.setReferenzId(a, "1");
  // An equal identifier replaces the stored text and adds no entry, so the count below stays at 2.
  rabe.setReferenzId(TVXIdentifier("/A", {1}), "1neu");
  EXPECT_EQ(rabe.getReferenzId(&a), "1neu");
  EXPECT_EQ(rabe.getReferenzId(nullptr), "");
  EXPECT_EQ(rabe.getAnzahlReferenzIds(), 2u);
  std::vector<std::string> reihe;
  std::unique_ptr<zelvarrules_52_0::IRabeDatenIterator> it(rabe.createIterator());
  for (; it->hasNext(); it->next())
    reihe.push_back(it->getIdentifier()->getName() + it->getReferenzId());
  // /B was stored first but comes second: the walk follows identifier order, not insertion order.
  EXPECT_THAT(reihe, ElementsAre("/A1neu", "/B2"));
  TVXRabeDaten kopie;
  kopie = rabe;
  kopie = kopie;
  EXPECT_EQ(kopie.getAnzahlReferenzIds(), 2u) << "self-assignment keeps the entries";
  // Drops only the list of references; the Rabe id set before stays, as the checks below show.
  kopie.clearReferenzIds();
  EXPECT_EQ(kopie.getAnzahlReferenzIds(), 0u);
  EXPECT_EQ(kopie.getRabeId(), "r");
  std::unique_ptr<zelvarrules_52_0::IRabeDatenIterator> leer(kopie.createIterator());
  EXPECT_FALSE(leer->hasNext());

  TvxSteuerungsInformation s;
  s.setAnhaengeVersion("3");
  EXPECT_EQ(&s.getAnhaengeVersion(), &s.getAnhaengeVersion()) << "a reference to the stored text";
}

TEST_F(TVXDatenTest, DeclarationBlocks) {
  TVXEErklDaten erkl;
  EXPECT_EQ(erkl.getAbsOrt(), "");
  erkl.addWert(TVXIdentifier("/Vorsatz/StNr", false), "stnr");
  erkl.addWert(TVXIdentifier("/Vorsatz/Ordnungsbegriff", false), "ordnung");
  // Only the exact text "S" selects the StNr field. An empty, lower-case or other value leads to
  // Ordnungsbegriff.
  for (const char* art : {"S", "", "s", "X"}) {
    erkl.setOrdNrArt(art);
    EXPECT_EQ(erkl.getStNr(), std::string(art) == "S" ? "stnr" : "ordnung") << art;
  }
  // The last value of the loop, "X", is still set, so getStNr would return "ordnung" here. The
  // setter writes the StNr field regardless, and the test therefore reads that field directly.
  erkl.setStNr("neu");
  // The cast makes the temporary something whose address can be taken; it lives until the end of
  // the full expression, long enough for the lookup.
  EXPECT_EQ(erkl.getWert(&static_cast<const TVXIdentifier&>(TVXIdentifier("/Vorsatz/StNr", false))),
            "neu");
  const TVXIdentifier feld("/A/B", {1, 2});
  erkl.addPrivateKennnummer(feld, "P1");
  erkl.addPrivateKennnummer(TVXIdentifier("/A/B", {1, 3}), "P2");
  try {
    erkl.addPrivateKennnummer(TVXIdentifier("/A/B", {1, 2}), "P3");
    // Without this line the test would pass silently if no exception came.
    ADD_FAILURE() << "a second private Kennnummer";
  } catch (const PrivateKennnummerFehler& e) {
    EXPECT_STREQ(e.what(), "Unter /A/B ist bereits eine private Kennnummer hinterlegt worden");
  }
  // The refused second call left the first number in place.
  EXPECT_EQ(erkl.getPrivateKennnummer(feld), "P1");
  EXPECT_EQ(erkl.getPrivateKennnummer(TVXIdentifier("/C", {1})), "");
  EXPECT_EQ(erkl.getPfad(&feld), "/A[1]/B[2]");
  EXPECT_EQ(erkl.getPfad(nullptr), "");
  const TVXEErklDaten kopie(erkl);
  EXPECT_EQ(kopie.getPrivateKennnummer(feld), "P1") << "the copy is deep";
}

}  // namespace
}  // namespace ivra::tvx2
