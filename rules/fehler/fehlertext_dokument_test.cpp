/*
 * Parses the generated catalogue text back with Boost's property tree and checks its structure,
 * its numbering and selected texts against fixed expectations. The fixture builds and parses the
 * document anew for each of its tests, which then read the raw text, the parsed tree or the list
 * of entries. Expected positions are 1-based and follow document order, so inserting or moving an
 * entry shifts them. The last test needs no fixture: it compares the texts filed directly from the
 * entry table with those loaded from the document.
 */
#include "rules/fehler/fehlertext_dokument.h"

#include <gtest/gtest.h>

#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zelvarrules_52_0 {
namespace {

namespace pt = boost::property_tree;

class FehlertextDokumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dokument_ = erzeugeFehlertextKatalog();
    std::istringstream eingabe(dokument_);
    // Malformed JSON makes read_json throw, and a missing "formalErrors" makes get_child throw;
    // either way the running test fails before its body starts.
    pt::read_json(eingabe, baum_);
    for (const auto& element : baum_.get_child("formalErrors")) {
      eintraege_.push_back(element.second);
    }
  }

  // Entry at a 1-based position of "formalErrors".
  const pt::ptree& eintrag(size_t position) const { return eintraege_.at(position - 1); }

  // Kept beside the tree because parsing drops details such as the leading line break, the escapes
  // and the difference between null and "null".
  std::string dokument_;
  pt::ptree baum_;
  // Copies of the array elements in document order, since the tree itself offers no access by
  // index. Position 0 wraps around in eintrag() and makes at() throw.
  std::vector<pt::ptree> eintraege_;
};

TEST_F(FehlertextDokumentTest, TopLevelHoldsTheEntriesThenTheParameters) {
  ASSERT_FALSE(dokument_.empty());
  EXPECT_EQ('\n', dokument_[0]);
  std::vector<std::string> namen;
  // The tree keeps members in document order and keeps duplicates, so this comparison also catches
  // swapped or repeated top-level members.
  for (const auto& element : baum_) namen.push_back(element.first);
  EXPECT_EQ((std::vector<std::string>{"formalErrors", "parameters"}), namen);
  EXPECT_EQ(154u, eintraege_.size());
  EXPECT_EQ(24u, baum_.get_child("parameters").size());
}

TEST_F(FehlertextDokumentTest, EveryEntryHasItsMembersInOrder) {
  for (size_t i = 0; i < eintraege_.size(); ++i) {
    std::vector<std::string> namen;
    for (const auto& element : eintraege_[i]) namen.push_back(element.first);
    ASSERT_FALSE(namen.empty()) << "position " << i + 1;
    // The id member is optional but has to come first. Only one leading id is removed, so an entry
    // carrying both kinds, or an id further down, fails the comparison below.
    if (namen[0] == "runtimeFormalError" || namen[0] == "feldTypVordefiniertFehlerId") {
      namen.erase(namen.begin());
    }
    EXPECT_EQ((std::vector<std::string>{"fieldtype", "errorKey", "description", "errorText"}),
              namen)
        << "position " << i + 1;
  }
}

TEST_F(FehlertextDokumentTest, RuntimeNumbersOneToEightyEightOccurOnceEach) {
  std::map<int, int> anzahl;
  for (const pt::ptree& e : eintraege_) {
    if (auto nummer = e.get_optional<int>("runtimeFormalError")) ++anzahl[*nummer];
  }
  // 88 distinct numbers with smallest 1 and largest 88 leave no room for a gap; the loop then
  // rules out duplicates.
  ASSERT_EQ(88u, anzahl.size());
  EXPECT_EQ(1, anzahl.begin()->first);
  EXPECT_EQ(88, anzahl.rbegin()->first);
  for (const auto& [nummer, mal] : anzahl) EXPECT_EQ(1, mal) << "runtimeFormalError " << nummer;
}

TEST_F(FehlertextDokumentTest, EntriesWithoutIdAreTheDocumentingOnes) {
  // These 17 positions and the 15 below are the entries without any id. With 88 runtime numbers
  // and 34 field-type ids they add up to the 154 entries: 88 + 34 + 17 + 15.
  const std::set<size_t> ohneTextErwartet = {30, 33, 34, 35, 41, 46, 49, 55, 63,
                                             66, 69, 80, 83, 84, 85, 88, 91};
  const std::set<size_t> mitTextErwartet = {31, 50, 51, 52, 64,  70,  71, 72,
                                            81, 92, 93, 94, 113, 142, 143};
  std::set<size_t> ohneText, mitText;
  size_t feldtypEintraege = 0;
  for (size_t position = 1; position <= eintraege_.size(); ++position) {
    const pt::ptree& e = eintrag(position);
    if (e.count("feldTypVordefiniertFehlerId") != 0) ++feldtypEintraege;
    if (e.count("runtimeFormalError") != 0 || e.count("feldTypVordefiniertFehlerId") != 0) {
      continue;
    }
    (e.get<std::string>("errorText").empty() ? ohneText : mitText).insert(position);
  }
  EXPECT_EQ(ohneTextErwartet, ohneText);
  EXPECT_EQ(mitTextErwartet, mitText);
  EXPECT_EQ(34u, feldtypEintraege);
}

TEST_F(FehlertextDokumentTest, KeysAnsweringEveryIdHaveOnlyThatEntry) {
  // Collects the ids of each key in document order, not sorted, which is why 1102 is expected
  // ahead of 1101 below.
  std::map<std::string, std::vector<int>> idsJeSchluessel;
  for (const pt::ptree& e : eintraege_) {
    if (auto id = e.get_optional<int>("feldTypVordefiniertFehlerId")) {
      idsJeSchluessel[e.get<std::string>("errorKey")].push_back(*id);
    }
  }
  std::set<std::string> alleIds;
  for (const auto& [schluessel, ids] : idsJeSchluessel) {
    // Matches only when -1 is the key's sole id. If one of the eight keys gained a second entry,
    // it would drop out of the set and the test would fail.
    if (ids == std::vector<int>{-1}) alleIds.insert(schluessel);
  }
  EXPECT_EQ((std::set<std::string>{
                "ungueltigeEmail", "ungueltigeIDNummer", "ungueltigesLaenderkuerzel",
                "ungueltigeSteuernummer", "ungueltigeBundessteuernummer", "ungueltigesDatumMMJJ",
                "ungueltigesDatumTTMMJJ", "ungueltigesEinheitswertAktenzeichen"}),
            alleIds);
  // Has to precede the lookups below, because operator[] adds an empty list for an absent key and
  // would change the count.
  EXPECT_EQ(18u, idsJeSchluessel.size());
  EXPECT_EQ((std::vector<int>{601, 602, 603, 604}), idsJeSchluessel["ungueltigeIBAN"]);
  EXPECT_EQ((std::vector<int>{1102, 1101, 1103}), idsJeSchluessel["ungueltigeDeutscheUStIDNr"]);
}

// Spot checks of texts whose bytes are easy to get wrong: umlauts, inner quotation marks,
// runs of blanks, null field types.
TEST_F(FehlertextDokumentTest, TextsKeepTheirExactBytes) {
  struct Fall {
    size_t position;
    const char* mitglied;
    const char* erwartet;
  };
  // The parser delivers a JSON null as the string "null", hence the first expectation. The umlauts
  // are compared as UTF-8 bytes, so this source has to be compiled as UTF-8.
  const Fall faelle[] = {
      {1, "fieldtype", "null"},
      {1, "errorText", "Der Wert des Feldes '$<FeldSchluessel>$' darf kein Leerstring sein."},
      {1, "description", "Der Wert des Feldes '$<FeldSchluessel>$' darf kein Leerstring sein."},
      {27, "description",
       "Zahl 0 enthält ein  Vorzeichen. Diese Meldung wird nur ausgegeben, wenn der Wert null "
       "erlaubt ist. Sonst wird die spezifischere Fehlermeldung zahlIstNull ausgegeben."},
      {30, "errorText", ""},
      {30, "description", "Wert ist eine Zahl, aber mit einem Plus-Vorzeichen"},
      {102, "description",
       "Das Datum liegt vor 1900. Fehler tritt nur auf wenn bei dem Feld, \"ZusatzPruefung\" auf "
       "wahr gesetzt ist."},
      {117, "description",
       "Ein Datum des Datumsbereiches liegt vor 1900. Fehler tritt nur auf wenn bei der "
       "Definition des Feldes, \"ZusatzPruefung\" auf wahr gesetzt ist."},
      {124, "errorText",
       "Feld '$<FeldSchluessel>$': Ungültige IBAN: Die Prüfziffernberechnung zur angegebenen "
       "IBAN führt zu einer abweichenden Prüfziffer."},
      {129, "fieldtype", "Länderkürzel"},
      {140, "fieldtype", "Datum 'MM.JJ'"},
      {154, "errorText", "Das Feld '$<FeldName>$' enthält einen ungültigen Wert."},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.erwartet, eintrag(fall.position).get<std::string>(fall.mitglied))
        << "position " << fall.position << " " << fall.mitglied;
  }
  // Searches the raw text, because after parsing an unquoted null looks like the string "null" and
  // escaped quotation marks have lost their backslashes.
  EXPECT_NE(std::string::npos, dokument_.find("\"fieldtype\": null"));
  EXPECT_NE(std::string::npos, dokument_.find("bei dem Feld, \\\"ZusatzPruefung\\\" auf"));
}

TEST_F(FehlertextDokumentTest, ParametersNameThePlaceholders) {
  std::vector<std::pair<std::string, std::string>> parameter;
  for (const auto& element : baum_.get_child("parameters")) {
    std::vector<std::string> namen;
    for (const auto& m : element.second) namen.push_back(m.first);
    EXPECT_EQ((std::vector<std::string>{"name", "replacement"}), namen);
    parameter.emplace_back(element.second.get<std::string>("name"),
                           element.second.get<std::string>("replacement"));
  }
  // Stops the test on a wrong count, so that front(), index 4 and back() never touch a list that
  // is too short.
  ASSERT_EQ(24u, parameter.size());
  EXPECT_EQ("<FeldName>", parameter.front().first);
  EXPECT_EQ("Name des Feldes", parameter.front().second);
  EXPECT_EQ("<FeldPfadname>", parameter[4].first);
  EXPECT_NE(std::string::npos,
            parameter[4].second.find("ist der Name des Feldes.   Im Unterschied zu"));
  EXPECT_EQ("<DezimalTrennerFalsch>", parameter.back().first);
  EXPECT_EQ("Zeichen, das den nicht verwendeten Dezimaltrenner bezeichnet.",
            parameter.back().second);
}

}  // namespace
}  // namespace zelvarrules_52_0

namespace zelvarrules_52_0 {
namespace {

// The built-in catalogue files its texts straight from the entry table; they are exactly
// those that loading its document gives, every text byte for byte under the same number or
// key and id.
TEST(EingebauteFehlertexte, GleichenDenenAusDemDokument) {
  const Fehlertexte direkt = eingebauteFehlertexte();
  const Fehlertexte geladen = ladeFehlertexte(erzeugeFehlertextKatalog());
  EXPECT_EQ(direkt.runtimeTexte, geladen.runtimeTexte);
  EXPECT_EQ(direkt.schluesselTexte, geladen.schluesselTexte);
  // Two empty maps would also compare equal; the fixed count makes sure that runtime texts were
  // really filed.
  EXPECT_EQ(88u, direkt.runtimeTexte.size());
}

}  // namespace
}  // namespace zelvarrules_52_0
