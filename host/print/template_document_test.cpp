/*
 * Checks the template reader and the whitespace collapser. One well-formed page description is
 * read and its tree compared piece by piece; then the nesting limit and a table of texts that must
 * be refused are tried; the last test runs a table of blank runs. The tests share no state.
 */
#include "host/print/template_document.h"

#include <gtest/gtest.h>

namespace ivra::print2::host {
namespace {

TEST(ParseTemplate, ReadsElementsAttributesAndText) {
  const ParsedTemplate vorlage = parseTemplate(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<ivraprint name=\"t\"><text groesse=\"12\">Umsätze &amp; <!-- weg -->Steuer</text>"
      "<felder><feld pfad=\"/A\" text=\"a\"/><feld pfad=\"/B\"/></felder></ivraprint>");
  ASSERT_EQ(vorlage.error, "");
  EXPECT_EQ(vorlage.root.name, "ivraprint");
  EXPECT_EQ(vorlage.root.attribute("name", "-"), "t");
  EXPECT_EQ(vorlage.root.attribute("fehlt", "-"), "-");
  ASSERT_EQ(vorlage.root.children.size(), 2u);
  // The comment inside the element splits its character data, yet both pieces land in one text,
  // with the entity already resolved.
  EXPECT_EQ(vorlage.root.children[0].text, "Umsätze & Steuer");
  EXPECT_EQ(vorlage.root.children[0].attribute("groesse", ""), "12");
  const TemplateElement* felder = vorlage.root.child("felder");
  ASSERT_NE(felder, nullptr);
  ASSERT_EQ(felder->children.size(), 2u);
  EXPECT_EQ(felder->children[1].attribute("pfad", ""), "/B");
  EXPECT_FALSE(felder->children[1].hasAttribute("text"));
}

TEST(ParseTemplate, RefusesDocumentTypesAndBrokenText) {
  // Pins the nesting limit from both sides: 257 nested elements are refused, 256 are still read.
  std::string tief;
  for (int i = 0; i < 257; ++i) tief += "<block>";
  for (int i = 0; i < 257; ++i) tief += "</block>";
  std::string erlaubt;
  for (int i = 0; i < 256; ++i) erlaubt += "<block>";
  for (int i = 0; i < 256; ++i) erlaubt += "</block>";
  EXPECT_EQ(parseTemplate(erlaubt).error, "");
  const std::string faelle[] = {
      tief,
      "<!DOCTYPE ivraprint SYSTEM \"/etc/passwd\"><ivraprint/>",
      "<!DOCTYPE ivraprint [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><ivraprint>&x;</ivraprint>",
      "<!DOCTYPE ivraprint [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
      "<ivraprint>&b;</ivraprint>",
      "<ivraprint><dokument></ivraprint>",
      "<ivraprint>&unbekannt;</ivraprint>",
      "",
      "kein XML",
  };
  // The failure message is cut to 80 bytes because the too deeply nested text alone is 3855 long.
  for (const std::string& text : faelle) {
    const ParsedTemplate vorlage = parseTemplate(text);
    EXPECT_NE(vorlage.error, "") << text.substr(0, 80);
    // The root stays unnamed even when elements were opened before the error, so no half-read tree
    // gets out.
    EXPECT_EQ(vorlage.root.name, "") << text.substr(0, 80);
  }
}

TEST(CollapseWhitespace, OneBlankBetweenWordsNoneAtTheEnds) {
  const std::pair<const char*, const char*> faelle[] = {
      {"  a \t\r\n b  ", "a b"}, {"", ""}, {" \n ", ""}, {"a", "a"}, {"a  b\n\nc", "a b c"}};
  for (const auto& fall : faelle) EXPECT_EQ(collapseWhitespace(fall.first), fall.second) << fall.first;
}

}  // namespace
}  // namespace ivra::print2::host
