/*
 * Checks the variable maps and the scope rules of a print run through their public interface. The
 * map tests cover conversion between types and replacement; the FormatState tests open contexts in
 * a given nesting and compare which store each lookup yields. Each test builds its own objects, so
 * they do not depend on one another's order.
 */
#include "host/print2/variables.h"

#include <gtest/gtest.h>

namespace ivra::print2 {
namespace {

TEST(SimplyTypedMap, ReadsValuesAcrossTypes) {
  SimplyTypedMap map;
  map.setStringVariable("text", "abc");
  map.setStringVariable("zahlText", "-42");
  // Eleven digits parse as a 64-bit number, but 99999999999 exceeds both 32-bit ranges, so only
  // the text read succeeds.
  map.setStringVariable("gross", "99999999999");
  map.setIntVariable("int", -7);
  // Chosen between the two upper limits, 2147483647 and 4294967295: readable as unsigned, refused
  // as int.
  map.setUnsignedVariable("unsigned", 4000000000u);

  struct Fall {
    const char* name;
    bool alsText;
    const char* text;
    bool alsInt;
    int intWert;
    bool alsUnsigned;
    unsigned int unsignedWert;
  };
  const Fall faelle[] = {
      {"text", true, "abc", false, 0, false, 0},
      {"zahlText", true, "-42", true, -42, false, 0},
      {"gross", true, "99999999999", false, 0, false, 0},
      {"int", true, "-7", true, -7, false, 0},
      {"unsigned", true, "4000000000", false, 0, true, 4000000000u},
      {"fehlt", false, "", false, 0, false, 0},
  };
  for (const Fall& fall : faelle) {
    // Marker values that differ from every expected result, so that a failed read which still
    // wrote to its output would show up.
    std::string text = "unberuehrt";
    int i = 123;
    unsigned int u = 456;
    EXPECT_EQ(map.getStringVariable(fall.name, text), fall.alsText) << fall.name;
    EXPECT_EQ(text, fall.alsText ? fall.text : "unberuehrt") << fall.name;
    EXPECT_EQ(map.getIntVariable(fall.name, i), fall.alsInt) << fall.name;
    EXPECT_EQ(i, fall.alsInt ? fall.intWert : 123) << fall.name;
    EXPECT_EQ(map.getUnsignedVariable(fall.name, u), fall.alsUnsigned) << fall.name;
    EXPECT_EQ(u, fall.alsUnsigned ? fall.unsignedWert : 456u) << fall.name;
  }
}

TEST(SimplyTypedMap, SettingReplacesValueAndType) {
  SimplyTypedMap map;
  map.setIntVariable("v", 5);
  map.setStringVariable("v", "x");
  SimplyTypedMap::Typ typ;
  // Must stop the test on failure, since typ has no value until getTyp succeeds.
  ASSERT_TRUE(map.getTyp("v", typ));
  EXPECT_EQ(typ, SimplyTypedMap::Typ::Text);
  int i = 0;
  // The earlier 5 must not shine through once the name holds the text "x".
  EXPECT_FALSE(map.getIntVariable("v", i));
  EXPECT_EQ(map.size(), 1u);
}

TEST(FormatState, LocalReadsFallThroughAndWritesStayLocal) {
  FormatState state;
  BaseIntrusivePtr<FormatStateVariables> global;
  ASSERT_TRUE(state.getScopedVariables(kScopeGlobal, global));
  global->setStringVariable("g", "global");
  global->setStringVariable("beide", "global");

  BaseIntrusivePtr<FormatStateVariables> lokal;
  EXPECT_FALSE(state.getScopedVariables(kScopeLocal, lokal)) << "no context open yet";

  // Two levels are opened so that the read of "g" below has to pass through an empty intermediate
  // store before it reaches the global one.
  state.openContext(true);
  state.openContext(false);
  ASSERT_TRUE(state.getScopedVariables(kScopeLocal, lokal));
  lokal->setStringVariable("beide", "lokal");

  std::string wert;
  ASSERT_TRUE(lokal->getStringVariable("g", wert));
  EXPECT_EQ(wert, "global");
  ASSERT_TRUE(lokal->getStringVariable("beide", wert));
  EXPECT_EQ(wert, "lokal");
  // The local write hid the global value only for readers further in; the global store still
  // answers with its own.
  ASSERT_TRUE(global->getStringVariable("beide", wert));
  EXPECT_EQ(wert, "global");
  EXPECT_TRUE(lokal->hasVariable("g"));
  EXPECT_NE(lokal->getContextId(), global->getContextId());

  state.closeContext();
  state.closeContext();
  // Both contexts are closed again, so scope 2 fails as it did at the start, although lokal still
  // holds a pointer from before.
  EXPECT_FALSE(state.getScopedVariables(kScopeLocal, lokal));
  // 3 is neither of the two scope numbers.
  EXPECT_FALSE(state.getScopedVariables(3, lokal));
}

// The block store spans the field lines of a block: a flag set there at the block's start is
// seen by every field context and can be reset there by the first field.
TEST(FormatState, BlockStoreIsTheEnclosingBlockContext) {
  FormatState state;
  EXPECT_FALSE(state.getScopeVariableStore(kScopeLocal));
  state.openContext(false);  // the document
  BaseIntrusivePtr<FormatStateVariables> block = state.openContext(true);
  block->setIntVariable("flag", 1);
  BaseIntrusivePtr<FormatStateVariables> feld = state.openContext(false);

  // The field context is innermost but not a block, so the two lookups for scope 2 part here: this
  // one gives the block, the next one the field.
  EXPECT_EQ(state.getScopeVariableStore(kScopeLocal).get(), block.get());
  BaseIntrusivePtr<FormatStateVariables> lokal;
  ASSERT_TRUE(state.getScopedVariables(kScopeLocal, lokal));
  EXPECT_EQ(lokal.get(), feld.get());
  int flag = 0;
  // The flag was set only in the block store, so the field context finds it through its parent.
  ASSERT_TRUE(lokal->getIntVariable("flag", flag));
  EXPECT_EQ(flag, 1);
  // Written through the block lookup, the 0 replaces the 1 in the block store itself, and the
  // field context reads the new value from there.
  state.getScopeVariableStore(kScopeLocal)->setIntVariable("flag", 0);
  ASSERT_TRUE(lokal->getIntVariable("flag", flag));
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(state.getScopeVariableStore(kScopeGlobal).get(), state.globalVariables().get());
}

TEST(FormatState, ServicesByName) {
  FormatState state;
  BaseIntrusivePtr<BaseObject> gefunden;
  EXPECT_FALSE(state.getService("s", gefunden));
  // A variable store serves as the service merely because it is a BaseObject; its id 9 plays no
  // part in the checks.
  BaseIntrusivePtr<BaseObject> service(new FormatStateVariables(9, nullptr));
  state.registerService("s", service);
  ASSERT_TRUE(state.getService("s", gefunden));
  // Compares addresses: the lookup must hand back the registered object itself.
  EXPECT_EQ(gefunden.get(), service.get());
}

}  // namespace
}  // namespace ivra::print2
