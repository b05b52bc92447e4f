// Tests of field references: the builder, the text form, ordering, resolution against
// iteration states, and the semantic index templates they carry.
#include "rules/core/rt_identifier_template.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <optional>
#include <string>
#include <vector>

#include "rules/core/index_konstanten.h"
#include "rules/core/semantic_index_template.h"

namespace zelvarrules_52_0 {
namespace {

using Ids = std::vector<int>;
using Layers = std::vector<LayerSpec>;

// Leaves out attribute and semantic index, so an expected value built with it also demands that
// the result carries no semantic index. A stray attribute would go unnoticed, because equality of
// identifiers ignores attributes.
RtInternalIdentifier intern(const std::string& name, Ids indices, int datensatz = INDEX_NONE) {
  return RtInternalIdentifier(name, std::move(indices), datensatz);
}

// The builder keeps its state after build(): setName overwrites, while addIndex and addIndexRange
// append. The second template therefore has the two layers of the first plus its own range, and
// the first must not change while the builder goes on.
TEST(RtIdentifierTemplateBuilder, BuildsIndependentTemplates) {
  RtIdentifierTemplateBuilder builder;
  builder.setName("Kz81").setFeld(1).setErsterIndex(INDEX_NONE).addIndex(1).addIndex(1);
  const RtIdentifierTemplate erste = builder.build();
  builder.setName("Kz86").addIndexRange(1, 5).setAttribute("Text").setUseParentState(true);
  const RtIdentifierTemplate zweite = builder.build();

  EXPECT_EQ(erste.getName(), "Kz81");
  // A single value is stored as a range with equal ends, so INDEX_NONE reads back as {-2, -2}. The
  // layer {1, 5} added later has different ends, which makes the second template repeatable.
  EXPECT_EQ(erste.getErsterIndex(), (LayerSpec{-2, -2}));
  EXPECT_EQ(erste.getIndices(), (Layers{{1, 1}, {1, 1}}));
  EXPECT_TRUE(erste.isFeld());
  EXPECT_FALSE(erste.isRepeatable());
  EXPECT_FALSE(erste.getUseParentState());
  // A built template has a semantic index object even if none was set, and that object is empty. A
  // default-constructed template returns a null pointer instead, so callers must know which of the
  // two they hold before they dereference it.
  ASSERT_NE(erste.getSemanticIndex(), nullptr);
  EXPECT_TRUE(erste.getSemanticIndex()->isEmpty());

  EXPECT_EQ(zweite.getName(), "Kz86");
  EXPECT_EQ(zweite.getIndices(), (Layers{{1, 1}, {1, 1}, {1, 5}}));
  EXPECT_TRUE(zweite.isRepeatable());
  EXPECT_TRUE(zweite.hasRepeatableIndices());
  EXPECT_EQ(zweite.getAttribute(), "Text");
  EXPECT_TRUE(zweite.getUseParentState());

  // setFeld(0) leads to kind 2 and setFeld(1) to kind 1, while a default-constructed template has
  // kind 0.
  const RtIdentifierTemplate container =
      RtIdentifierTemplateBuilder().setName("/A/B").setFeld(0).build();
  EXPECT_EQ(container.getKind(), 2);
  EXPECT_EQ(RtIdentifierTemplate().getKind(), 0);
  EXPECT_EQ(RtIdentifierTemplate().getSemanticIndex(), nullptr);
}

TEST(RtIdentifierTemplateBuilder, FixCurrentIndicesAndFromTemplate) {
  RtIdentifierTemplateBuilder builder;
  builder.setName("F").setErsterIndex(INDEX_FROM_STATE).addIndex(INDEX_FROM_STATE).addIndex(2);
  builder.setSemanticIndexLiteral("k");
  // Replaces the from-state marker -1 in the index layers by 7 and leaves fixed layers such as {2,
  // 2} alone. The first index keeps its -1, so the finished template still takes its Datensatz
  // from the state.
  builder.fixCurrentIndices(7);
  const RtIdentifierTemplate fest = builder.build();
  EXPECT_EQ(fest.getErsterIndex(), (LayerSpec{-1, -1}));
  EXPECT_EQ(fest.getIndices(), (Layers{{7, 7}, {2, 2}}));

  // fromTemplate takes over name, layers and kind but not the semantic index: the builder keeps
  // its own literal "behalten" although the loaded template carries "k". Code that wants the key
  // of the template has to set it separately.
  RtIdentifierTemplateBuilder anderer;
  anderer.setSemanticIndexLiteral("behalten");
  const RtIdentifierTemplate geladen = anderer.fromTemplate(fest).build();
  EXPECT_EQ(geladen.getName(), "F");
  EXPECT_EQ(geladen.getIndices(), fest.getIndices());
  EXPECT_EQ(geladen.getKind(), 2);
  EXPECT_EQ(geladen.getSemanticIndex()->getSpec().getLiteral(), "behalten");
  const RtIdentifierTemplate feld = RtIdentifierTemplateBuilder().setFeld(1).build();
  EXPECT_EQ(RtIdentifierTemplateBuilder().fromTemplate(feld).build().getKind(), 1);
}

TEST(RtIdentifierTemplate, CopiesAreDeepAndAccessorsCheckBounds) {
  RtIdentifierTemplate original = parseTemplate("A@-2@1@2-4#\"k\"");
  // The semantic index hangs on a pointer, so a shallow copy would show "x" or dangle once the
  // original is assigned a new value.
  const RtIdentifierTemplate kopie = original;
  original = parseTemplate("B@-2#\"x\"");
  EXPECT_EQ(kopie.getName(), "A");
  EXPECT_EQ(kopie.getSemanticIndex()->getSpec().getLiteral(), "k");
  // getLayerSpecs puts the first index in front of the others, whereas getIndex counts from zero
  // without it. For this text position 1 is {2, 4} in getIndex but {1, 1} in the full list, and
  // position 2 is already out of range.
  EXPECT_EQ(kopie.getLayerSpecs(), (Layers{{-2, -2}, {1, 1}, {2, 4}}));
  EXPECT_EQ(kopie.getIndex(1), (LayerSpec{2, 4}));
  try {
    kopie.getIndex(2);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid vector subscript");
  }
  RtIdentifierTemplate verschoben = std::move(original);
  EXPECT_EQ(verschoben.getName(), "B");
  EXPECT_EQ(verschoben.getSemanticIndex()->getSpec().getLiteral(), "x");
}

TEST(ParseTemplate, TextForm) {
  struct Fall {
    std::string text;
    std::string name;
    LayerSpec erster;
    Layers indices;
    std::string attribut;
    int semantikArt;
    std::string literal;
  };
  // The text reads name, first index, further indices each after "@", then an optional "->"
  // attribute and an optional "#" semantic index. No "#" gives semantic kind 0, "#" with nothing
  // behind it an empty literal of kind 2, and unquoted text a field reference of kind 1.
  // Separators within the quotes belong to the literal, as "a->b@c" shows.
  const Fall faelle[] = {
      {"Jahr_0@-2@1@1@1@1", "Jahr_0", {-2, -2}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, "", 0, ""},
      {"A@-2@e@1-3->B#K@-2@e", "A", {-2, -2}, {{-1, -1}, {1, 3}}, "B", 1, ""},
      {"A@-2@1->X#", "A", {-2, -2}, {{1, 1}}, "X", 2, ""},
      {"A@-2@1#\"k\"", "A", {-2, -2}, {{1, 1}}, "", 2, "k"},
      {" A@-2@1 ", "A", {-2, -2}, {{1, 1}}, "", 0, ""},
      {"/C/D@1-3@-4@-6", "/C/D", {1, 3}, {{-4, -4}, {-6, -6}}, "", 0, ""},
      {"A@-2#\"a->b@c\"", "A", {-2, -2}, {}, "", 2, "a->b@c"},
  };
  for (const Fall& fall : faelle) {
    const RtIdentifierTemplate t = parseTemplate(fall.text);
    EXPECT_EQ(t.getName(), fall.name) << fall.text;
    EXPECT_EQ(t.getErsterIndex(), fall.erster) << fall.text;
    EXPECT_EQ(t.getIndices(), fall.indices) << fall.text;
    EXPECT_EQ(t.getAttribute(), fall.attribut) << fall.text;
    EXPECT_EQ(t.getKind(), 2) << fall.text;
    EXPECT_EQ(t.getSemanticIndex()->getKind(), fall.semantikArt) << fall.text;
    EXPECT_EQ(t.getSemanticIndex()->getSpec().getLiteral(), fall.literal) << fall.text;
  }
  const RtIdentifierTemplate mitSchluessel = parseTemplate("A@-2@e@1-3->B#K@-2@e");
  const RtIdentifierTemplate& schluessel = mitSchluessel.getSemanticIndex()->getKeyTemplate();
  EXPECT_EQ(schluessel.getName(), "K");
  EXPECT_EQ(schluessel.getIndices(), (Layers{{-1, -1}}));

  // Blanks around the whole text are dropped, but a blank inside a layer is an error, as are an
  // unknown word, an empty layer and a range without an end. A text with no layer at all fails
  // with a different exception type, so a handler for one does not catch the other.
  for (const char* falsch : {"A@-2@ 1", "A@-2@x", "A@@1", "A@-2@1-"}) {
    EXPECT_THROW(parseTemplate(falsch), boost::bad_lexical_cast) << falsch;
  }
  EXPECT_THROW(parseTemplate("A"), std::invalid_argument);
}

TEST(ParseLayerSpec, SpecialTextsNumbersAndRanges) {
  struct Fall {
    const char* text;
    std::optional<LayerSpec> erwartet;
  };
  // An empty expectation stands for an exception. The from-state marker is written "e", and "-1"
  // is rejected although "e" yields that value. Of the negative numbers tried, -2, -4 and -6 are
  // accepted. With several hyphens the first and the last part count, so "1-2-9" becomes {1, 9}.
  const Fall faelle[] = {
      {"e", LayerSpec{-1, -1}},   {"-2", LayerSpec{-2, -2}}, {"-4", LayerSpec{-4, -4}},
      {"-6", LayerSpec{-6, -6}},  {"3", LayerSpec{3, 3}},    {"2-5", LayerSpec{2, 5}},
      {"1-2-9", LayerSpec{1, 9}}, {"-1", std::nullopt},      {"-3", std::nullopt},
      {"5-", std::nullopt},       {"", std::nullopt},        {"E", std::nullopt},
  };
  for (const Fall& fall : faelle) {
    if (fall.erwartet) {
      EXPECT_EQ(parseLayerSpec(fall.text), *fall.erwartet) << fall.text;
    } else {
      EXPECT_THROW(parseLayerSpec(fall.text), boost::bad_lexical_cast) << fall.text;
    }
  }
}

TEST(RtIdentifierTemplate, OrderDecidesStepByStep) {
  RtIdentifierTemplateBuilder basis;
  basis.setName("A").setErsterIndex(1).addIndex(1);
  const RtIdentifierTemplate a = basis.build();
  struct Fall {
    const char* name;
    RtIdentifierTemplate kleiner;
    RtIdentifierTemplate groesser;
  };
  // In the first three cases a later criterion points the other way: "B@9@9" precedes "BA@1@1"
  // although its indices are larger, so swapping two comparison steps fails here. The last two
  // cases work on copies of the builder, which leaves basis unchanged for the equivalence check
  // after the loop.
  const Fall faelle[] = {
      {"name", parseTemplate("B@9@9"), parseTemplate("BA@1@1")},
      {"ersterIndex", parseTemplate("A@1@9"), parseTemplate("A@2@1")},
      {"ersterIndex to", parseTemplate("A@1-2@9"), parseTemplate("A@1-3@1")},
      {"indices", parseTemplate("A@1@1"), parseTemplate("A@1@1@1")},
      {"semantic index", parseTemplate("A@1@1#\"a\""), parseTemplate("A@1@1#\"b\"")},
      {"absent semantic index first", RtIdentifierTemplate(),
       RtIdentifierTemplateBuilder().build()},
      {"attribute", parseTemplate("A@1@1->a"), parseTemplate("A@1@1->b")},
      {"kind", RtIdentifierTemplateBuilder(basis).setFeld(1).build(), a},
      {"useParentState", a, RtIdentifierTemplateBuilder(basis).setUseParentState(true).build()},
  };
  for (const Fall& fall : faelle) {
    EXPECT_TRUE(fall.kleiner < fall.groesser) << fall.name;
    EXPECT_FALSE(fall.groesser < fall.kleiner) << fall.name;
  }
  // Two templates built from the same state must not precede each other; ordered containers treat
  // such values as one key.
  EXPECT_FALSE(a < basis.build());
  EXPECT_FALSE(basis.build() < a);
}

TEST(TemplateOfIdentifier, DesignatesExactlyThatInstance) {
  // The reference keeps name, Datensatz, indices and attribute but drops the key "k". Each index
  // becomes a layer with equal ends, so the result is never repeatable here. Comparing the
  // resolved identifier without "Attr" still succeeds, since attributes take no part in equality.
  const RtInternalIdentifier feld("Kz81", {1, 2}, 3, "Attr", SemanticIndexSpec(std::string("k")));
  const RtIdentifierTemplate t = templateOfIdentifier(feld);
  EXPECT_EQ(t.getName(), "Kz81");
  EXPECT_TRUE(t.isFeld());
  EXPECT_EQ(t.getErsterIndex(), (LayerSpec{3, 3}));
  EXPECT_EQ(t.getIndices(), (Layers{{1, 1}, {2, 2}}));
  EXPECT_EQ(t.getAttribute(), "Attr");
  EXPECT_TRUE(t.getSemanticIndex()->isEmpty());
  EXPECT_FALSE(t.isRepeatable());
  // The leading slash makes the difference: "/A/B" gives a container reference of kind 2, "Kz81" a
  // field reference.
  EXPECT_EQ(templateOfIdentifier(intern("/A/B", {1})).getKind(), 2);
  // Resolving the reference gives the instance back, without its semantic index.
  EXPECT_EQ(resolveTemplate(t, IterationState({}, "")), RtInternalIdentifier("Kz81", {1, 2}, 3));
}

TEST(ResolveTemplate, AgainstIterationStates) {
  struct Fall {
    const char* name;
    std::string text;
    IterationState zustand;
    RtInternalIdentifier erwartet;
  };
  // Entry 0 of a state is the Datensatz and entry n + 1 belongs to index layer n. "A@-2@e@-6"
  // against {-2, 3, -6} takes 3 for "e" and turns -6 into -4, with the key of the state as
  // literal; an empty key still gives a literal, not an empty semantic index. A key reference such
  // as "K@-2@e" is resolved against the same state, here to K with index 5.
  const Fall faelle[] = {
      {"key layer with key", "A@-2@e@-6", IterationState({-2, 3, -6}, "K"),
       RtInternalIdentifier("A", {3, -4}, -2, "", SemanticIndexSpec(std::string("K")))},
      {"key layer without key", "A@-2@e@-6", IterationState({-2, 3, -6}, ""),
       RtInternalIdentifier("A", {3, -4}, -2, "", SemanticIndexSpec(std::string("")))},
      {"Datensatz from state", "A@e@1", IterationState({4, 9}, ""), intern("A", {1}, 4)},
      {"range in ersterIndex uses from", "A@1-3@1", IterationState({}, ""), intern("A", {1}, 1)},
      {"key from another field", "A@-2@-4#K@-2@e", IterationState({-2, 5}, ""),
       RtInternalIdentifier("A", {-4}, -2, "", SemanticIndexSpec(intern("K", {5})))},
      {"literal key kept", "A@-2@-4#\"x\"", IterationState({-2}, "K"),
       RtInternalIdentifier("A", {-4}, -2, "", SemanticIndexSpec(std::string("x")))},
      {"attribute", "A@-2@2->Text", IterationState({}, ""),
       RtInternalIdentifier("A", {2}, -2, "Text", SemanticIndexSpec())},
  };
  // Resolved into one identifier reused over all cases, starting from one with more indices,
  // an attribute and a semantic index, nothing of an earlier identifier may remain.
  RtInternalIdentifier wiederverwendet("Lang", {8, 8, 8, 8}, 5, "Alt",
                                       SemanticIndexSpec(std::string("alt")));
  // Attributes are compared separately because neither equality nor the hash covers them. The
  // reused identifier carries the result of one case into the next.
  for (const Fall& fall : faelle) {
    const RtInternalIdentifier id = resolveTemplate(parseTemplate(fall.text), fall.zustand);
    EXPECT_EQ(id, fall.erwartet) << fall.name;
    EXPECT_EQ(id.getAttribute(), fall.erwartet.getAttribute()) << fall.name;
    resolveTemplate(parseTemplate(fall.text), fall.zustand, wiederverwendet);
    EXPECT_EQ(wiederverwendet, fall.erwartet) << fall.name;
    EXPECT_EQ(wiederverwendet.getAttribute(), fall.erwartet.getAttribute()) << fall.name;
    EXPECT_EQ(wiederverwendet.hash(), fall.erwartet.hash()) << fall.name;
  }
}

TEST(ResolveTemplate, ParentStateRangesAndShortStates) {
  const IterationState eltern({-2, 7}, "");
  // The parent is handed over by address. With "e" the child yields its own 1; with
  // setUseParentState(true) the same template yields 7 from the parent. A state without a parent
  // then causes an exception instead of falling back to its own indices.
  const IterationState kind({-2, 1}, "", &eltern);
  RtIdentifierTemplateBuilder builder;
  builder.setName("A").setErsterIndex(INDEX_NONE).addIndex(INDEX_FROM_STATE);
  EXPECT_EQ(resolveTemplate(builder.build(), kind), intern("A", {1}));
  builder.setUseParentState(true);
  EXPECT_EQ(resolveTemplate(builder.build(), kind), intern("A", {7}));
  EXPECT_THROW(resolveTemplate(builder.build(), eltern), std::invalid_argument);

  try {
    // A range in an index layer names several instances and cannot become one identifier. A range
    // in the first index is accepted, where the lower end is used.
    resolveTemplate(parseTemplate("A@-2@1-3"), kind);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "Internal error: the method must not be called for repeatable templates!");
  }
  // The second "e" asks for state entry 2, but the state has just two entries.
  EXPECT_THROW(resolveTemplate(parseTemplate("A@-2@e@e"), kind), std::out_of_range);
  // The last argument is the zero-based index layer, and -1 means the first index: {-1, 4} at -1
  // reads state entry 0, which is -2. The lower end decides and the upper end is ignored, so {2,
  // 4} gives 2.
  EXPECT_EQ(resolveLayerValue({-6, -6}, kind, 0), INDEX_BY_KEY);
  EXPECT_EQ(resolveLayerValue({-1, 4}, kind, -1), -2);
  EXPECT_EQ(resolveLayerValue({2, 4}, kind, 0), 2);
}

TEST(IdentifierFromState, TakesTheStatesIndices) {
  const SemanticIndexSpec gegeben(std::string("G"));
  struct Fall {
    const char* name;
    IterationState zustand;
    SemanticIndexSpec semantisch;
    RtInternalIdentifier erwartet;
  };
  // Of two -6 layers the first alone becomes -4, so {-2, -6, -6} ends as {-4, -6}. The key of the
  // state fills the semantic index unless the caller passes one: "G" wins over "K".
  const Fall faelle[] = {
      {"plain", IterationState({-2, 1, 1, 1, 1}, ""), SemanticIndexSpec(),
       intern("A", {1, 1, 1, 1})},
      {"key layer", IterationState({-2, -6, -6}, "K"), SemanticIndexSpec(),
       RtInternalIdentifier("A", {-4, -6}, -2, "", SemanticIndexSpec(std::string("K")))},
      {"given spec wins", IterationState({3, -6}, "K"), gegeben,
       RtInternalIdentifier("A", {-4}, 3, "", gegeben)},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(identifierFromState("A", fall.zustand, "", fall.semantisch), fall.erwartet)
        << fall.name;
  }
  const RtInternalIdentifier kurz = identifierFromState("A", IterationState({-2, 1, 1, 1, 1}, ""));
  EXPECT_EQ(kurz, intern("A", {1, 1, 1, 1}));
  EXPECT_TRUE(kurz.getSemanticIndex().isEmpty());
}

TEST(SemanticIndexTemplate, ParseResolveAndFromSpec) {
  struct Fall {
    std::string text;
    int art;
    std::string literal;
  };
  // Text that starts with a quote loses its first and last character without a check that the last
  // one is a quote, so "ab behind a single quote gives "a". Other non-empty text is read as a
  // field reference.
  const Fall faelle[] = {
      {"", 2, ""}, {"\"", 2, ""}, {"\"ab", 2, "a"}, {"\"k\"", 2, "k"}, {"K@-2@e", 1, ""}};
  for (const Fall& fall : faelle) {
    const SemanticIndexTemplate t = SemanticIndexTemplate::parse(fall.text);
    EXPECT_EQ(t.getKind(), fall.art) << fall.text;
    EXPECT_EQ(t.getSpec().getLiteral(), fall.literal) << fall.text;
  }
  const SemanticIndexTemplate schluessel = SemanticIndexTemplate::parse("K@-2@e");
  // A wholly empty state gives an empty semantic index instead of an exception for the missing
  // entry.
  EXPECT_TRUE(schluessel.resolve(IterationState({}, "")).isEmpty());
  EXPECT_EQ(schluessel.resolve(IterationState({-2, 3}, "")), SemanticIndexSpec(intern("K", {3})));
  // A key alone makes the state non-empty; the reference then needs the indices it names.
  EXPECT_THROW(schluessel.resolve(IterationState({}, "x")), std::out_of_range);
  const SemanticIndexTemplate literal = SemanticIndexTemplate::fromLiteral("L");
  // A literal does not depend on the state, and an empty template stays empty even if the state
  // has a key.
  EXPECT_EQ(literal.resolve(IterationState({}, "")), SemanticIndexSpec(std::string("L")));
  EXPECT_EQ(literal.resolve(IterationState({1, 2}, "K")), SemanticIndexSpec(std::string("L")));
  EXPECT_TRUE(SemanticIndexTemplate().resolve(IterationState({1}, "K")).isEmpty());

  EXPECT_TRUE(SemanticIndexTemplate::fromSpec(SemanticIndexSpec()).isEmpty());
  EXPECT_EQ(SemanticIndexTemplate::fromSpec(SemanticIndexSpec(std::string("L"))).getKind(), 2);
  const RtInternalIdentifier verschachtelt("K", {4}, -2, "",
                                           SemanticIndexSpec(std::string("innen")));
  // The nested identifier is turned into a reference with its index 4 as {4, 4}. Its own semantic
  // index "innen" is dropped, so keys do not nest further.
  const SemanticIndexTemplate ausId =
      SemanticIndexTemplate::fromSpec(SemanticIndexSpec(verschachtelt));
  EXPECT_EQ(ausId.getKind(), 1);
  EXPECT_EQ(ausId.getKeyTemplate().getIndices(), (Layers{{4, 4}}));
  EXPECT_TRUE(ausId.getKeyTemplate().getSemanticIndex()->isEmpty());

  // The kind decides first, in the order empty, field reference, literal; within one kind the
  // content decides.
  EXPECT_TRUE(SemanticIndexTemplate() < schluessel);
  EXPECT_TRUE(schluessel < literal);
  EXPECT_TRUE(SemanticIndexTemplate::fromLiteral("A") < SemanticIndexTemplate::fromLiteral("B"));
  EXPECT_TRUE(SemanticIndexTemplate::parse("K@-2@1") < SemanticIndexTemplate::parse("K@-2@2"));
}

}  // namespace
}  // namespace zelvarrules_52_0
