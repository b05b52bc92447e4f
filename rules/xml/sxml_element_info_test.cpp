/*
 * Runs the path functions over one table of XPaths and compares three results per row, so a new
 * edge case needs just a new row; sxmlEbene takes plain paths and is checked apart.
 */
#include "rules/xml/sxml_element_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvarrules_52_0 {
namespace {

TEST(SXMLElementInfo, PathArithmetic) {
  struct Fall {
    const char* xpath;
    const char* ohneSequenz;
    const char* anzeige;
    std::vector<std::string> vorfahren;
  };
  // Sequence steps vanish from ohneSequenz alone; the display form and the ancestors keep them.
  // "[Sequenz]" without digits counts as one too, since the scan accepts zero digits.
  const Fall faelle[] = {
      {"/{}:A", "/{}:A", "/A", {}},
      {"/{}:A/{}:B/{}:@c", "/{}:A/{}:B/{}:@c", "/A/B/@c", {"/{}:A", "/{}:A/{}:B"}},
      {"/{}:A/{}:[Sequenz12]/{}:B",
       "/{}:A/{}:B",
       "/A/[Sequenz12]/B",
       {"/{}:A", "/{}:A/{}:[Sequenz12]"}},
      {"/{}:A/{u}:[Sequenz]/{}:[Sequenz3]/{}:B",
       "/{}:A/{}:B",
       "/A/[Sequenz]/[Sequenz3]/B",
       {"/{}:A", "/{}:A/{u}:[Sequenz]", "/{}:A/{u}:[Sequenz]/{}:[Sequenz3]"}},
      // Not sequence steps: other name, letters after the digits.
      {"/{}:A/{}:[Folge1]/{}:[Sequenz1a]",
       "/{}:A/{}:[Folge1]/{}:[Sequenz1a]",
       "/A/[Folge1]/[Sequenz1a]",
       {"/{}:A", "/{}:A/{}:[Folge1]"}},
      // A "/" inside a namespace URI does not end a step.
      {"/{http://x/y}:A/{http://x/y}:B",
       "/{http://x/y}:A/{http://x/y}:B",
       "/A/B",
       {"/{http://x/y}:A"}},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(sxmlOhneSequenzSchritte(fall.xpath), fall.ohneSequenz) << fall.xpath;
    EXPECT_EQ(sxmlAnzeigeForm(fall.xpath), fall.anzeige) << fall.xpath;
    EXPECT_EQ(sxmlVorfahrenPfade(fall.xpath), fall.vorfahren) << fall.xpath;
  }
  EXPECT_EQ(sxmlEbene("/Anmeldungssteuern"), 0);
  EXPECT_EQ(sxmlEbene("/Anmeldungssteuern/DatenLieferant/Name"), 2);
  // No slash at all gives 0 - 1 = -1, below the root's level 0.
  EXPECT_EQ(sxmlEbene(""), -1);
}

}  // namespace
}  // namespace zelvarrules_52_0
