/*
 * Checks the identifier's value rules, its order and the path texts made from it. Fremd plays an
 * identifier of another implementation, so both branches of taking over a name are exercised. Most
 * cases are tables whose rows hold input and expected result, run by one loop. Two tests go
 * further: one copies an identifier on several threads and compares text addresses, the other
 * looks paths up in the meta data of the real validator.
 */
#include "comp/ivratvx2/tvx_identifier.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "comp/ivratvx2/er_validator_instance.h"

namespace ivra::tvx2 {
namespace {

using ::testing::ElementsAre;

// Repeated here because the constant of the same name in the implementation has internal linkage;
// a changed wording there makes the constructor test fail.
const char kKeinIndex[] = "Es muss immer mindestens ein Index angegeben werden";

// An outside identifier, as the rules runtime hands them in.
struct Fremd : zelvarrules_52_0::IIdentifier {
  std::string name;
  std::vector<int> indices;
  int datensatz = -2;
  // Accepts an empty index list, which a TVXIdentifier cannot hold, so the refusals can be
  // provoked from outside.
  Fremd(std::string n, std::vector<int> i, int d = -2)
      : name(std::move(n)), indices(std::move(i)), datensatz(d) {}
  const std::string& getName() const override { return name; }
  const std::vector<int>& getIndices() const override { return indices; }
  int getDatensatzIndex() const override { return datensatz; }
  zelvarrules_52_0::IIdentifier* clone() const override { return new Fremd(*this); }
};

TEST(TVXIdentifierTest, ConstructorsAndTheAtLeastOneIndexRule) {
  const TVXIdentifier standard;
  // The cast picks the pointer constructor; a bare nullptr would not say which constructor is
  // meant.
  const TVXIdentifier ausNull(static_cast<const zelvarrules_52_0::IIdentifier*>(nullptr));
  for (const TVXIdentifier* id : {&standard, &ausNull}) {
    EXPECT_EQ(id->getName(), "");
    EXPECT_THAT(id->getIndices(), ElementsAre(1, 1));
    EXPECT_EQ(id->getDatensatzIndex(), -2);
  }
  EXPECT_THAT(TVXIdentifier("/A/B/C", true).getIndices(), ElementsAre(1, 1, 1));
  EXPECT_THAT(TVXIdentifier("/A/B/C", false).getIndices(), ElementsAre(1, 1));
  EXPECT_THAT(TVXIdentifier("/A", {7}).getIndices(), ElementsAre(7))
      << "a braced list of one index is an index list, not the flag";
  const TVXIdentifier kopie(Fremd("/A/B", {2, 3}, 4));
  EXPECT_TRUE(kopie == Fremd("/A/B", {2, 3}, 4));

  // Each construction is wrapped in a function so that it runs, and throws, inside the try block
  // of the loop. The name "A" with the flag set has no "/", so its list comes out empty and is
  // refused like the explicit empty ones.
  const struct {
    const char* name;
    std::function<void()> bau;
  } verweigert[] = {
      {"empty list", [] { TVXIdentifier("/A", std::vector<int>{}); }},
      {"empty list with Datensatz index", [] { TVXIdentifier("/A", std::vector<int>{}, 3); }},
      {"one index per step without step", [] { TVXIdentifier("A", true); }},
      {"from an identifier without index", [] { TVXIdentifier(Fremd("/A", {})); }},
      {"from a pointer to one", [] {
         const Fremd f("/A", {});
         TVXIdentifier{static_cast<const zelvarrules_52_0::IIdentifier*>(&f)};
       }},
  };
  for (const auto& v : verweigert) {
    try {
      v.bau();
      // Reached only when the construction did not throw; an exception of another type leaves the
      // loop and fails the test as well.
      ADD_FAILURE() << v.name;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), kKeinIndex) << v.name;
    }
  }
}

TEST(TVXIdentifierTest, RefusedAssignmentLeavesTheTargetIntact) {
  TVXIdentifier id("/A/B", {2, 3}, 5);
  // The source differs in name and Datensatz index too, so a takeover that began before the index
  // check would show in the expectations below.
  EXPECT_THROW(id = Fremd("/X", {}), std::invalid_argument);
  EXPECT_EQ(id.getName(), "/A/B");
  EXPECT_THAT(id.getIndices(), ElementsAre(2, 3));
  EXPECT_EQ(id.getDatensatzIndex(), 5);
  EXPECT_EQ(getKurzPfad(id), "B/2.3@5");
  id = Fremd("/X/Y", {9}, -2);
  EXPECT_TRUE(id == Fremd("/X/Y", {9}));
}

// Covers the move constructor first and then the move assignment; both must leave {1, 1} behind,
// since an empty list would leave the short path without a first and last index.
TEST(TVXIdentifierTest, MovedFromIdentifierKeepsAValidState) {
  TVXIdentifier quelle("/A/B/Feld", {1, 3}, 4);
  const TVXIdentifier ziel(std::move(quelle));
  EXPECT_EQ(getKurzPfad(ziel), "Feld/1.3@4");
  // The path functions read the first and last index without a test.
  EXPECT_EQ(getKurzPfad(quelle), "/1.1");  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(getIndiziertenPfad(quelle), "");
  TVXIdentifier zweite("/C", {2});
  TVXIdentifier dritte("/D", {3});
  dritte = std::move(zweite);
  EXPECT_EQ(getIndiziertenPfad(dritte), "/C[2]");
  EXPECT_THAT(zweite.getIndices(), ElementsAre(1, 1));  // NOLINT(bugprone-use-after-move)
  // The emptied identifier must still be comparable; its name "" sorts before "/C", so only one of
  // the two directions may hold.
  EXPECT_FALSE(zweite < dritte && dritte < zweite);
}

TEST(TVXIdentifierTest, CopiesOnSeveralThreadsShareTheNameAndOutliveTheOriginal) {
  auto original = std::make_unique<TVXIdentifier>("/A/B/Feld", std::vector<int>{1, 2});
  // Address of the shared text, kept for comparison only. Equal content would not prove sharing,
  // an equal address does.
  const std::string* text = &original->getName();
  const TVXIdentifier vonFremdem(Fremd("/A/B/Feld", {1, 2}));
  EXPECT_NE(&vonFremdem.getName(), text) << "an outside identifier's name is a text of its own";
  constexpr int kThreads = 4;
  // Sized before the threads start; each thread appends only to its own inner list, so the lists
  // need no lock.
  std::vector<std::vector<TVXIdentifier>> kopien(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        TVXIdentifier kopie(*original);
        TVXIdentifier zuweisung;
        zuweisung = kopie;
        const TVXIdentifier& selbe = zuweisung;
        // Self-assignment through a reference: the count on the name goes up and down again, and
        // the text must survive.
        zuweisung = selbe;
        const zelvarrules_52_0::IIdentifier& alsSchnittstelle = zuweisung;
        kopien[t].push_back(std::move(kopie));
        // Goes through the constructor for an IIdentifier, which recognises a TVXIdentifier behind
        // the interface and shares its text instead of copying it.
        kopien[t].push_back(TVXIdentifier(alsSchnittstelle));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Drops the original only after all threads have ended, since they read it. From here on the
  // copies alone keep the text alive.
  original.reset();
  for (const auto& liste : kopien) {
    // 500 rounds with two entries each.
    ASSERT_EQ(liste.size(), 1000u);
    for (const TVXIdentifier& kopie : liste) {
      EXPECT_EQ(&kopie.getName(), text);
      EXPECT_EQ(kopie.getName(), "/A/B/Feld");
    }
  }
}

// Each row is decided by one rule: a prefix comes first, the name outweighs Datensatz and index,
// Datensatz outweighs the list, and lists compare element by element. The last row needs unsigned
// bytes: 0xC3 is 195 and follows 0x7F (127), but as a signed char it would be -61 and come first.
TEST(TVXIdentifierTest, OrderByNameThenDatensatzThenIndices) {
  const struct {
    TVXIdentifier a;
    TVXIdentifier b;
  } kleiner[] = {
      {{"/A/B", {1}}, {"/A/B/C", {1}}},
      {{"/A/B", {1}}, {"/A/b", {1}}},
      {{"/A/B", {9}, 5}, {"/A/C", {1}, -2}},
      {{"/A/B", {1}, -2}, {"/A/B", {1}, 1}},
      {{"/A/B", {1, 2}}, {"/A/B", {1, 2, 1}}},
      {{"/A/B", {1, 2, 1}}, {"/A/B", {1, 3}}},
      {{"/A/B", {-5}}, {"/A/B", {1}}},
      {{"/A/\x7F", {1}}, {"/A/\xC3\xA4", {1}}},
  };
  for (const auto& k : kleiner) {
    EXPECT_TRUE(k.a < k.b) << getKurzPfad(k.a) << " < " << getKurzPfad(k.b);
    EXPECT_FALSE(k.b < k.a) << getKurzPfad(k.b) << " < " << getKurzPfad(k.a);
    EXPECT_FALSE(k.a == k.b);
  }
  const TVXIdentifier x("/A/B", {1, 2}, 3);
  // A map comparator must never call an element less than itself.
  EXPECT_FALSE(x < x);
  EXPECT_TRUE(x == Fremd("/A/B", {1, 2}, 3));
  EXPECT_FALSE(x == Fremd("/A/B", {1, 2}, -2));
}

TEST(TVXIdentifierTest, PathTexts) {
  // Four steps, used below with a full list and with {2}: there the only index goes to the last
  // step and the other three show "*".
  const std::string kz81 = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81";
  const struct {
    std::string name;
    std::vector<int> indices;
    int datensatz;
    std::string (*funktion)(const zelvarrules_52_0::IIdentifier&);
    const char* ergebnis;
  } faelle[] = {
      {kz81, {1, 1, 1, 1}, -2, getIndiziertenPfad,
       "/Anmeldungssteuern[1]/Steuerfall[1]/Umsatzsteuervoranmeldung[1]/Kz81[1]"},
      {kz81, {2}, -2, getIndiziertenPfad,
       "/Anmeldungssteuern[*]/Steuerfall[*]/Umsatzsteuervoranmeldung[*]/Kz81[2]"},
      {"/A/B", {1, 2, 3}, -2, getIndiziertenPfad, "/A[1]/B[3]"},
      {"/A/B", {-5}, -2, getIndiziertenPfad, "/A[*]/B[0]"},
      {"/A/B/C", {-5, 2, -5}, -2, getIndiziertenPfad, "/A[0]/B[2]/C[0]"},
      {"x/A/B", {1, 2}, -2, getIndiziertenPfad, "/A[1]/B[2]"},
      {"Feld", {1}, -2, getIndiziertenPfad, ""},
      {"/A/B/Feld", {1, 3}, -2, getKurzPfad, "Feld/1.3"},
      {"/A/B/Feld", {1, 3}, 4, getKurzPfad, "Feld/1.3@4"},
      {"/A/B/Feld", {-5, 3}, INT_MIN, getKurzPfad, "Feld/-5.3@-2"},
      {"/A/B/Feld", {1}, -2, getLetztesPfadsegment, "Feld"},
      {"Kz09", {1}, -2, getLetztesPfadsegment, "Kz09"},
      {"/A/", {1}, -2, getLetztesPfadsegment, ""},
      {"/Anmeldungssteuern/Steuerfall", {1}, -2, getWurzelname, "Anmeldungssteuern"},
      {"/Nutzdaten", {1}, -2, getWurzelname, ""},
      {"/A", {1}, -2, getWurzelname, ""},
      {"/A/B", {1}, -2, getWurzelname, "A"},
      {"", {1}, -2, getWurzelname, ""},
  };
  // One table serves four functions of the same signature, so each row names the function it
  // calls. The rows with -5 show the difference between them: the indexed path writes 0, the short
  // path keeps -5.
  for (const auto& f : faelle) {
    EXPECT_EQ(f.funktion(TVXIdentifier(f.name, f.indices, f.datensatz)), f.ergebnis) << f.name;
  }
  EXPECT_EQ(TVXIdentifier("/A", {1}).getIndexLieferung(), "DEFAULT");
  // Two separate objects must return the same static string, so a reference taken from a temporary
  // stays valid.
  EXPECT_EQ(&TVXIdentifier("/A", {1}).getIndexLieferung(), &TVXIdentifier().getIndexLieferung());
}

TEST(TVXIdentifierTest, CloneIsAnIndependentCopy) {
  const TVXIdentifier id("/A/B", {2, 3}, 1);
  const std::unique_ptr<zelvarrules_52_0::IIdentifier> kopie(id.clone());
  // The clone must be a TVXIdentifier again and not merely something behind the interface.
  EXPECT_NE(dynamic_cast<TVXIdentifier*>(kopie.get()), nullptr);
  EXPECT_TRUE(id == *kopie);
}

TEST(TVXIdentifierTest, PathNameFromTheFormMetaData) {
  const zelvarrules_52_0::IMetaDatenartVZApp& meta = *ustva::getERValidator().getMeta();
  const std::string kz81 = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Kz81";
  // For this field the meta data give a path equal to the field id, so the text serves as input
  // and as expectation. Its four slashes lead to the four indices below.
  EXPECT_EQ(getPfadName(kz81, meta), kz81);
  const TVXIdentifier id(kz81, meta);
  EXPECT_THAT(id.getIndices(), ElementsAre(1, 1, 1, 1));
  try {
    getPfadName("/Gibt/Es/Nicht", meta);
    ADD_FAILURE() << "unknown field";
  } catch (const std::runtime_error& e) {
    // The text shows both stages of getPfadName: the message for a field that came back null,
    // wrapped by the inner handler in the one about missing meta information.
    EXPECT_STREQ(e.what(),
                 "Es liegen keine entsprechenden Meta-Informationen zum Feld \"/Gibt/Es/Nicht\" "
                 "vor: Meta-Informationen zum Feld \"/Gibt/Es/Nicht\" koennen nicht geladen "
                 "werden");
  }
}

}  // namespace
}  // namespace ivra::tvx2
