/*
 * Fills sequences with enough records to close several blocks and compares what comes back with
 * the originals. One test covers reading order, copies and clearing, the other the space taken.
 * Each assertion reads only one record of a sequence, because a view is valid only until the next
 * call on it.
 */
#include "host/gepackte_folge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ivra::plugin2::host {
namespace {

// Records of varied length, some empty, one larger than a block, enough of them that several
// blocks are closed and packed.
std::vector<std::string> records() {
  std::vector<std::string> alle;
  for (int i = 0; i < 20000; ++i) {
    // The very first record, i = 0, is empty too, so a start with no bytes in the open block is
    // covered.
    alle.push_back(i % 97 == 0 ? std::string()
                               : "Unbekanntes Feld \"/A/B/u" + std::to_string(i) + "\" " +
                                     std::string(static_cast<std::size_t>(i % 13), 'x'));
    // Records 0 to 7000 are in place by now, so the large one gets index 7001, which the copy test
    // relies on.
    if (i == 7000) alle.push_back(std::string(3 * GepackteFolge::kBlockGroesse, 'g'));
  }
  return alle;
}

TEST(GepackteFolgeTest, GivesBackEveryRecordInAnyOrder) {
  const std::vector<std::string> erwartet = records();
  GepackteFolge folge;
  for (const std::string& r : erwartet) folge.add(r);
  ASSERT_EQ(folge.size(), erwartet.size());
  for (std::size_t k = 0; k < erwartet.size(); ++k) {
    ASSERT_EQ(folge[k], erwartet[k]) << "in order, record " << k;
  }
  // Back to front and jumping between blocks, so that each read may need another block.
  for (std::size_t k = erwartet.size(); k-- > 0;) {
    ASSERT_EQ(folge[k], erwartet[k]) << "backwards, record " << k;
  }
  for (std::size_t k = 0; k < erwartet.size(); k += 4099) {
    ASSERT_EQ(folge[erwartet.size() - 1 - k], erwartet[erwartet.size() - 1 - k]);
    ASSERT_EQ(folge[k], erwartet[k]);
  }
  const GepackteFolge kopie = folge;
  folge.clear();
  EXPECT_TRUE(folge.empty());
  ASSERT_EQ(kopie.size(), erwartet.size());
  // The large record comes from a packed block, the last one from the open block, so both forms
  // are checked after the source was cleared.
  EXPECT_EQ(kopie[7001], erwartet[7001]) << "a copy keeps its records";
  EXPECT_EQ(kopie[erwartet.size() - 1], erwartet.back());
}

TEST(GepackteFolgeTest, SimilarRecordsTakeASmallPartOfTheirSize) {
  GepackteFolge folge;
  std::size_t roh = 0;
  for (int i = 0; i < 100000; ++i) {
    const std::string text = "TVX  Feld </Zelvar[1]/DatenTeil[1]/Nutzdaten[1]/u" +
                             std::to_string(i) + "[0]> hat formalen Fehler feldUnbekannt";
    roh += text.size();
    folge.add(text);
  }
  // The records come to about 9.2 million bytes; the bound leaves about 2.3 million for the packed
  // blocks and the open one.
  EXPECT_LT(folge.belegt(), roh / 4) << roh << " bytes of records";
  EXPECT_EQ(folge[99999],
            "TVX  Feld </Zelvar[1]/DatenTeil[1]/Nutzdaten[1]/u99999[0]> hat formalen "
            "Fehler feldUnbekannt");
}

}  // namespace
}  // namespace ivra::plugin2::host
