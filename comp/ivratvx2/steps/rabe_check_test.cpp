/*
 * Tests the three string checks directly and the whole step through its return codes and log
 * lines. RabeLauf supplies meta data doubles that permit reference data and a block to run on; a
 * test then alters one thing at a time to provoke a particular refusal. In the long step test the
 * calls share one RabeLauf, and changes to the meta data stay in force for the calls after them,
 * so their order matters.
 */
#include "comp/ivratvx2/steps/rabe_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/ivratvx2/steps/steps_testutil.h"
#include "host/recording_fehlerliste.h"
#include "host/stand_in_host.h"
#include "rules/meta/meta_attrappen_testutil.h"

namespace ivra::tvx2 {
namespace {

using plugin2::host::LogLine;
using plugin2::host::RecordingFehlerliste;
using plugin2::host::ScopedCurrentHost;
using plugin2::host::StandInHost;
using test::Fixture;

// A RabeId with the given first 31 characters and its check character.
std::string mitPruefzeichen(const std::string& anfang) {
  // Repeats the alphabet, weights and modulus of istGueltigeRabeId, so a change to the rule there
  // has to be made here as well. Characters of anfang must come from this alphabet, because find
  // gives no usable position for others.
  const std::string alphabet = "0123456789abcdefghijkmnopqrstuvwxyz";
  int summe = 0;
  for (std::size_t i = 0; i < anfang.size(); ++i) {
    summe += static_cast<int>(alphabet.find(anfang[i])) * (i % 2 == 0 ? 4 : 9);
  }
  return anfang + alphabet[static_cast<std::size_t>(summe % 35)];
}

TEST(RabeIdTest, StructureAndCheckCharacter) {
  const std::string gueltig = mitPruefzeichen("rc123abcdefghijkmnopqrstuvwxyz0");
  ASSERT_EQ(gueltig.size(), 32u);
  EXPECT_TRUE(istGueltigeRabeId(gueltig));
  // The lowest and highest day numbers that are accepted, 001 and 366.
  EXPECT_TRUE(istGueltigeRabeId(mitPruefzeichen("rc0010000000000000000000000000z")));
  EXPECT_TRUE(istGueltigeRabeId(mitPruefzeichen("rc3669999999999999999999999999z")));
  std::string falschesEnde = gueltig;
  // Picks a character that differs from the right one whatever that is, so the check sum is sure
  // to fail.
  falschesEnde.back() = falschesEnde.back() == '0' ? '1' : '0';
  // Days 000 and 367 carry a correct check character, so the range test alone can refuse them. The
  // other entries break the length, the lower-case prefix, the day digits, the alphabet ('A' and
  // 'l') or the final character.
  const std::string ungueltig[] = {
      gueltig.substr(0, 31),
      gueltig + "0",
      "RC" + gueltig.substr(2),
      mitPruefzeichen("rc000abcdefghijkmnopqrstuvwxyz0"),
      mitPruefzeichen("rc367abcdefghijkmnopqrstuvwxyz0"),
      "rc1l3" + gueltig.substr(5),
      "rc12" + std::string("x") + gueltig.substr(5),
      gueltig.substr(0, 10) + "A" + gueltig.substr(11),
      gueltig.substr(0, 10) + "l" + gueltig.substr(11),
      falschesEnde,
  };
  for (const std::string& id : ungueltig) EXPECT_FALSE(istGueltigeRabeId(id)) << id;
}

TEST(UuidV4Test, FormVersionAndVariant) {
  struct Fall {
    const char* text;
    // Null marks a text that must be accepted; otherwise this is the exact reason expected.
    const char* grund;
  };
  constexpr Fall kFaelle[] = {
      {"123e4567-e89b-42d3-a456-426614174000", nullptr},
      {"123E4567-E89B-42D3-A456-426614174000", nullptr},
      {"123e4567-e89b-42d3-8456-426614174000", nullptr},
      {"123e4567-e89b-42d3-a456-42661417400", "Falsche Laenge"},
      {"123e4567e-89b-42d3-a456-426614174000", "Bindestriche \"-\" nicht richtig gesetzt"},
      {"123e4567-e89b-12d3-a456-426614174000", "Falsche UUID-Version"},
      {"123g4567-e89b-42d3-a456-426614174000", "Unerlaubte Zeichen"},
      {"123e4567-e89b-42d3-c456-426614174000", "Falsche Variant-Bits"},
  };
  for (const Fall& f : kFaelle) {
    std::string grund;
    EXPECT_EQ(istUuidV4(f.text, grund), f.grund == nullptr) << f.text;
    // Also checks that grund stays empty when the text is accepted.
    EXPECT_EQ(grund, f.grund == nullptr ? "" : f.grund) << f.text;
  }
}

TEST(IstInListeTest, PiecesOfTheList) {
  // With both arguments empty the empty value decides, because it is tested before the empty list.
  EXPECT_FALSE(istInListe("", ""));
  EXPECT_TRUE(istInListe("X", ""));
  EXPECT_TRUE(istInListe("A", "A|B"));
  EXPECT_TRUE(istInListe("B", "A|B"));
  EXPECT_FALSE(istInListe("C", "A|B"));
  EXPECT_FALSE(istInListe("A|B", "A|B"));
}

// Meta data that allow reference data for the data kind, and a block with one field.
struct RabeLauf {
  // A filled annotation on the data kind permits reference data, while empty ones on the form and
  // field leave ReferenzIds permitted. Both field names point to the same double, so changing feld
  // affects F and G together. meta stores addresses of members of this object, so a copy would
  // still point into the original.
  RabeLauf() {
    meta.daten.werte["Annotation"] = std::string("ja");
    formular.daten.werte["Annotation"] = boost::any();
    feld.daten.werte["Annotation"] = boost::any();
    meta.container["/A"] = &formular;
    meta.felder["/A/F"] = &feld;
    meta.felder["/A/G"] = &feld;
  }
  // Replaces the reference data of the first block and runs a new step on it. Field values and
  // meta data set before the call remain, and the Testmerker test is off.
  int lauf(const std::string& rabeId, const std::string& verifikationsId,
           const std::vector<std::pair<TVXIdentifier, std::string>>& referenzIds,
           bool erlaubt = true) {
    TVXDaten& daten = fixture.liste().at(0);
    TVXRabeDaten rabe;
    rabe.setRabeId(rabeId);
    rabe.setVerifikationsId(verifikationsId);
    for (const auto& r : referenzIds) rabe.setReferenzId(r.first, r.second);
    daten.setRabeDaten(rabe);
    RecordingFehlerliste liste;
    CheckRabeDaten schritt(meta, erlaubt, false, "");
    const int code = schritt.run(fixture.request.getTransferDaten(), daten, fixture.context, liste);
    // Refusals show up in the return code and the log, never in the result list; this holds for
    // each call made through lauf.
    EXPECT_TRUE(liste.eintraege().empty());
    return code;
  }
  zelvarrules_52_0::AttrappeMetaDatenart meta;
  zelvarrules_52_0::AttrappeMetaContainer formular;
  zelvarrules_52_0::AttrappeMetaFeld feld;
  Fixture fixture{{{"T1"}}};
};

TEST(CheckRabeDatenTest, EachFindingEndsTheStepWithItsCode) {
  const std::string rabeId = mitPruefzeichen("rc123abcdefghijkmnopqrstuvwxyz0");
  const std::string uuid = "123e4567-e89b-42d3-a456-426614174000";
  const TVXIdentifier f("/A/F", {1, 1});
  const TVXIdentifier g("/A/G", {1, 1});
  StandInHost host;
  ScopedCurrentHost aktuell(host);
  RabeLauf lauf;
  // F and G need values, since a ReferenzId on a field without one is refused before the form and
  // field annotations are looked at.
  lauf.fixture.liste().at(0).addWert(f, "1");
  lauf.fixture.liste().at(0).addWert(g, "2");

  EXPECT_EQ(lauf.lauf("", "", {}), 0) << "no reference data";
  EXPECT_EQ(lauf.lauf(rabeId, "", {}, false), kRabeNichtErlaubt);
  EXPECT_EQ(lauf.lauf(rabeId, "V", {{f, uuid}}), 0);
  // The VerifikationsId alone makes the reference data non-empty, so the missing RabeId is noticed
  // instead of the block passing as empty.
  EXPECT_EQ(lauf.lauf("", "V", {}), kRabeIdFehlt);
  EXPECT_EQ(lauf.lauf("rc", "", {}), kRabeIdUngueltig);
  // '!' is 0x21, the lowest character accepted, and 250 is the greatest length; one more character
  // is refused in the next call.
  EXPECT_EQ(lauf.lauf(rabeId, std::string(250, '!'), {}), 0);
  EXPECT_EQ(lauf.lauf(rabeId, std::string(251, '!'), {}), kVerifikationsIdUngueltig);
  // The space, 0x20, lies just below the accepted range.
  EXPECT_EQ(lauf.lauf(rabeId, "a b", {}), kVerifikationsIdUngueltig);
  EXPECT_EQ(lauf.lauf(rabeId, "", {{f, "123e4567-e89b-12d3-a456-426614174000"}}),
            kReferenzIdUngueltig);
  // "/A/Leer" has no meta field either, but the value test comes first and decides the code.
  EXPECT_EQ(lauf.lauf(rabeId, "", {{TVXIdentifier("/A/Leer", {1, 1}), uuid}}), kReferenzIdUngueltig)
      << "a field without value";
  // The same id in upper case passes the UUID test for G and is caught only by the comparison in
  // lower case.
  std::string gross = uuid;
  for (char& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(lauf.lauf(rabeId, "", {{f, uuid}, {g, gross}}), kReferenzIdDoppelt);
  // From here on the calls alter the shared meta data without restoring it. Each change hits an
  // earlier test in run than the one before: field annotation, form annotation, container lookup,
  // then the data kind.
  lauf.feld.daten.werte["Annotation"] = std::string("x");
  EXPECT_EQ(lauf.lauf(rabeId, "", {{f, uuid}}), kReferenzIdNichtErlaubt);
  lauf.formular.daten.werte["Annotation"] = std::string("x");
  EXPECT_EQ(lauf.lauf(rabeId, "", {{f, uuid}}), kReferenzIdNichtErlaubt);
  // Without a container the lookup fails before the form annotation, still set from above, can be
  // read.
  lauf.meta.container.clear();
  EXPECT_EQ(lauf.lauf(rabeId, "", {{f, uuid}}), kInternerFehler);
  lauf.meta.daten.werte["Annotation"] = boost::any();
  EXPECT_EQ(lauf.lauf(rabeId, "", {}), kRabeNichtErlaubt);

  // Every refusal came with one level-4 line.
  int fehlerzeilen = 0;
  for (const LogLine& zeile : host.logger().lines()) {
    EXPECT_EQ(zeile.first, 4) << zeile.second;
    ++fehlerzeilen;
  }
  // Of the 15 calls above, three return 0 and log nothing; the other 12 log one line each.
  EXPECT_EQ(fehlerzeilen, 12);
  // The first call is accepted silently, so the first line comes from the second call, made with
  // erlaubt false.
  EXPECT_EQ(host.logger().lines()[0].second,
            "Fuer diese Kombination von Datenart und Testmerker duerfen keine RABE-bezogenen "
            "Angaben gemacht werden");
}

TEST(CheckRabeDatenTest, TestmerkerList) {
  const std::string rabeId = mitPruefzeichen("rc123abcdefghijkmnopqrstuvwxyz0");
  struct Fall {
    const char* testmerker;
    const char* liste;
    int erwartet;
  };
  // The last two cases show the two empty inputs: an empty Testmerker is refused, while an empty
  // list lets any non-empty one through.
  constexpr Fall kFaelle[] = {
      {"700000004", "700000004|700000001", 0},
      {"700000001", "700000004|700000001", 0},
      {"700000002", "700000004|700000001", kRabeNichtErlaubt},
      {"", "700000004|700000001", kRabeNichtErlaubt},
      {"700000002", "", 0},
  };
  for (const Fall& f : kFaelle) {
    // Each case gets its own host, meta data and block. aktuell is declared after host and is
    // therefore destroyed before it.
    StandInHost host;
    ScopedCurrentHost aktuell(host);
    RabeLauf lauf;
    lauf.fixture.request.transferDaten().header().werte().testmerker = f.testmerker;
    TVXRabeDaten rabe;
    rabe.setRabeId(rabeId);
    lauf.fixture.liste().at(0).setRabeDaten(rabe);
    RecordingFehlerliste liste;
    // Built directly because RabeLauf::lauf switches the Testmerker test off.
    CheckRabeDaten schritt(lauf.meta, true, true, f.liste);
    EXPECT_EQ(schritt.run(lauf.fixture.request.getTransferDaten(), lauf.fixture.liste().at(0),
                          lauf.fixture.context, liste),
              f.erwartet)
        << f.testmerker << " in " << f.liste;
  }
}

}  // namespace
}  // namespace ivra::tvx2
