/*
 * Checks how text values combine, compare and sort. One table pins the flags that concatenation
 * derives from its operands, and a second test shows that payload, equality and order follow the
 * text alone.
 */
#include "rules/core/tvx_string.h"

#include <gtest/gtest.h>

#include <set>

namespace zelvarrules_52_0 {
namespace {

TEST(TVXString, ConcatenationCombinesTheFlags) {
  struct Row {
    const char* name;
    TVXString ergebnis;
    const char* text;
    bool leer;
    bool fehlerhaft;
  };
  const TVXString wert("ab", false, false);
  // The sums are computed while the table is built; the loop then only compares. The rows with
  // std::string() and std::string("x") go through the overload for plain text, which has no flags
  // of its own.
  const Row rows[] = {
      {"two values", wert + TVXString("cd", false, false), "abcd", false, false},
      {"leer only when both are", TVXString::LEER + wert, "ab", false, false},
      {"both leer", TVXString::LEER + TVXString::LEER, "", true, false},
      {"fehlerhaft when either is", wert + TVXString::FEHLERHAFT, "ab", false, true},
      {"leer plus empty text stays leer", TVXString::LEER + std::string(), "", true, false},
      {"leer plus text is not leer", TVXString::LEER + std::string("x"), "x", false, false},
      {"fehlerhaft kept with a text", TVXString::FEHLERHAFT + std::string("x"), "x", false, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.ergebnis.getText(), r.text) << r.name;
    EXPECT_EQ(r.ergebnis.isLeer(), r.leer) << r.name;
    EXPECT_EQ(r.ergebnis.isFehlerhaft(), r.fehlerhaft) << r.name;
  }
}

TEST(TVXString, PayloadEqualityAndOrderIgnoreTheFlags) {
  EXPECT_FALSE(TVXString::LEER.hasWert());
  EXPECT_FALSE(TVXString("", false, false).hasWert());
  // The payload depends on the text even against the flag: "x" marked leer still has a value.
  EXPECT_TRUE(TVXString("x", true, false).hasWert());
  EXPECT_TRUE(TVXString("x", true, false) == TVXString("x", false, true));
  EXPECT_FALSE(TVXString("x", false, false) == TVXString("y", false, false));

  // Bytewise, a proper prefix first; bytes above 0x7F after ASCII.
  const std::set<TVXString> menge = {TVXString("\xC3\xA4", false, false),
                                     TVXString("ab", false, false), TVXString("a", true, false),
                                     TVXString("B", false, false), TVXString("a", false, false)};
  // The two "a" entries differ only in leer, so the set keeps four of the five values.
  std::vector<std::string> reihenfolge;
  for (const TVXString& s : menge) reihenfolge.push_back(s.getText());
  EXPECT_EQ(reihenfolge, (std::vector<std::string>{"B", "a", "ab", "\xC3\xA4"}));
}

}  // namespace
}  // namespace zelvarrules_52_0
