#include "rules/core/legal_char_tester.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/core/trie_node.h"

namespace zelvarrules_52_0 {
namespace {

// The allowed ranges of the VAT return form: printable ISO-8859-15 without no-break space,
// soft hyphen, pilcrow and middle dot, plus line feed and carriage return.
const ZeichenBereiche kFormular = {{10, 10},   {13, 13},   {32, 126},  {161, 163},
                                   {165, 165}, {167, 167}, {170, 172}, {174, 179},
                                   {181, 181}, {185, 187}, {191, 255}, {338, 339},
                                   {352, 353}, {376, 376}, {381, 382}, {8364, 8364}};

TrieNode trie(const std::vector<std::vector<int>>& folgen) {
  TrieNode wurzel;
  for (const auto& folge : folgen) wurzel.addSequence(folge);
  return wurzel;
}

struct Fall {
  const char* beschreibung;
  std::string text;
  bool erlaubt;
};

void pruefeFaelle(const LegalCharTester& tester, const std::vector<Fall>& faelle) {
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.erlaubt, tester.test(fall.text)) << fall.beschreibung;
  }
}

TEST(LegalCharTester, FormRangesWithEmptyTrie) {
  const TrieNode leer;
  const LegalCharTester tester(kFormular, leer, false);
  pruefeFaelle(tester, {
                           {"empty text", "", true},
                           {"ASCII", "Musterstr. 1, 12345 Ort", true},
                           {"euro sign", "\xE2\x82\xAC", true},
                           {"OE ligature", "\xC5\x92", true},
                           {"y diaeresis", "\xC3\xBF", true},
                           {"line breaks", "a\r\nb", true},
                           {"no-break space",
                            "a\xC2\xA0"
                            "b",
                            false},
                           {"middle dot", "\xC2\xB7", false},
                           {"tab", "a\tb", false},
                           {"U+20AD after an allowed euro", "\xE2\x82\xAC\xE2\x82\xAD", false},
                           {"overlong slash", "\xC0\xAF", false},
                           {"surrogate", "\xED\xA0\x80", false},
                           {"cut sequence", "a\xC3", false},
                           {"stray continuation byte", "\x80", false},
                       });
}

// Without ranges and sequences only the Basic Multilingual Plane is allowed, unless the
// data kind switches the check off; then nothing is decoded at all.
TEST(LegalCharTester, WithoutCharacterSets) {
  const ZeichenBereiche keine;
  const TrieNode leer;
  pruefeFaelle(LegalCharTester(keine, leer, false), {
                                                        {"euro sign", "\xE2\x82\xAC", true},
                                                        {"last of the plane", "\xEF\xBF\xBF", true},
                                                        {"emoji", "\xF0\x9F\x98\x80", false},
                                                        {"invalid", "\xFF", false},
                                                    });
  pruefeFaelle(LegalCharTester(keine, leer, true), {
                                                       {"emoji", "\xF0\x9F\x98\x80", true},
                                                       {"invalid", "\xFF", true},
                                                   });
  // The switch is not consulted once a set exists.
  const ZeichenBereiche nurA = {{'a', 'a'}};
  EXPECT_FALSE(LegalCharTester(nurA, leer, true).test("b"));
}

TEST(LegalCharTester, SequencesOfTheTrie) {
  const ZeichenBereiche nurA = {{'a', 'a'}};
  const TrieNode akut = trie({{'a', 0x301}});
  pruefeFaelle(LegalCharTester(nurA, akut, false),
               {
                   {"a with combining acute", "a\xCC\x81", true},
                   {"a alone", "a", true},
                   {"acute alone", "\xCC\x81", false},
                   {"ab", "ab", false},
                   {"two sequences",
                    "a\xCC\x81"
                    "a\xCC\x81",
                    true},
               });
  // Only z is terminal: the walk takes xyz at once; xy must pass as single characters.
  const TrieNode xyz = trie({{'x', 'y', 'z'}});
  const ZeichenBereiche keine;
  pruefeFaelle(LegalCharTester(keine, xyz, false), {
                                                       {"xyz", "xyz", true},
                                                       {"xy", "xy", false},
                                                       {"xyzxyz", "xyzxyz", true},
                                                   });
  const ZeichenBereiche xy = {{'x', 'y'}};
  pruefeFaelle(LegalCharTester(xy, xyz, false),
               {
                   {"xy from the set", "xy", true},
                   // No backtracking: the walk x-y stops before the second x.
                   {"xyx", "xyx", true},
                   {"xyzz", "xyzz", false},
               });
  // A trie without ranges still decodes strictly.
  EXPECT_FALSE(LegalCharTester(keine, xyz, false).test("xyz\xC0\xAF"));
}

// A tester remembers what each ASCII character decides: the answers stay the same whatever
// was asked before, for characters of the ranges, characters outside and characters that
// begin a sequence of the trie.
TEST(LegalCharTester, AnswersDoNotDependOnEarlierQuestions) {
  const ZeichenBereiche ab = {{'a', 'b'}};
  const TrieNode xy = trie({{'x', 'y'}});
  const std::vector<Fall> faelle = {
      {"ranges", "abba", true},
      {"outside", "abc", false},
      {"sequence", "axyb", true},
      {"sequence start alone", "ax", false},
      {"control character", "a\n", false},
      {"after a sequence", "xyc", false},
  };
  const LegalCharTester vorwaerts(ab, xy, false);
  pruefeFaelle(vorwaerts, faelle);
  pruefeFaelle(vorwaerts, faelle);
  const LegalCharTester rueckwaerts(ab, xy, false);
  pruefeFaelle(rueckwaerts, std::vector<Fall>(faelle.rbegin(), faelle.rend()));
}

TEST(TrieNode, BuildingAndCopies) {
  TrieNode wurzel;
  EXPECT_TRUE(wurzel.isEmpty());
  EXPECT_FALSE(wurzel.isTerminal());
  wurzel.addSequence({1, 2, 3});
  wurzel.addSequence({1, 2});
  wurzel.addSequence({});
  EXPECT_FALSE(wurzel.isTerminal()) << "the root never becomes terminal";
  const TrieNode* eins = wurzel.findChild(1);
  ASSERT_NE(nullptr, eins);
  EXPECT_FALSE(eins->isTerminal());
  ASSERT_NE(nullptr, eins->findChild(2));
  EXPECT_TRUE(eins->findChild(2)->isTerminal());
  EXPECT_TRUE(eins->findChild(2)->findChild(3)->isTerminal());
  EXPECT_EQ(nullptr, wurzel.findChild(2));
  // Adding a longer sequence keeps a terminal node terminal.
  wurzel.addSequence({1, 2, 4});
  EXPECT_TRUE(wurzel.findChild(1)->findChild(2)->isTerminal());

  TrieNode kopie(wurzel);
  wurzel.addSequence({9});
  EXPECT_EQ(nullptr, kopie.findChild(9)) << "copies are deep";
  const TrieNode gebaut({{5, TrieNode({}, true)}}, false);
  ASSERT_NE(nullptr, gebaut.findChild(5));
  EXPECT_TRUE(gebaut.findChild(5)->isTerminal());
}

}  // namespace
}  // namespace zelvarrules_52_0
