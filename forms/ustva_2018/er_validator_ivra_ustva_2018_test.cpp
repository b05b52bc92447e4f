/*
 * Drives the validator through its public calls and the factory pair: property look-up, a check of
 * small data sets built in memory, and access to the shared meta data. The check test compares the
 * complete, ordered list of findings for several rule kinds, collected by a recording result
 * object. The remaining tests cover when the meta data is built, that validators and threads see
 * the same instance, and who releases what.
 */
#include "forms/ustva_2018/er_validator_ivra_ustva_2018.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "forms/ustva_2018/meta_ivra_ustva_2018.h"
#include "forms/ustva_2018/ustva_testdaten_testutil.h"
#include "rules/core/aufzeichnender_logger_testutil.h"
#include "rules/core/daten_impl.h"
#include "rules/core/rt_external_identifier.h"
#include "rules/core/validierungs_modus.h"

namespace ivra_ustva_2018 {
namespace {

using boost::any_cast;

TEST(ERValidatorTest, AnswersTheNineModulePropertiesWithTheirTypes) {
  const ERValidator_ivra_ustva_2018 validator;
  const std::map<std::string, std::string> texts = {
      {"Datenart", "UStVA"}, {"AppVersion", "2018"}, {"Version", "6.0"},
      {"Anwendung", "ivra"}, {"BranchUrsprung", ""}, {"VZ", "2018"},
  };
  for (const auto& [key, expected] : texts) {
    const boost::any value = validator.getWert(key);
    // The type is asserted before the cast, because any_cast to a type other than the stored one
    // throws and would hide which key was wrong.
    ASSERT_EQ(value.type(), typeid(std::string)) << key;
    EXPECT_EQ(any_cast<std::string>(value), expected) << key;
  }
  const boost::any trenner = validator.getWert("Dezimaltrenner");
  ASSERT_EQ(trenner.type(), typeid(char));
  EXPECT_EQ(any_cast<char>(trenner), '.');
  for (const char* key : {"VZbasiert", "K47DV"}) {
    const boost::any value = validator.getWert(key);
    ASSERT_EQ(value.type(), typeid(bool)) << key;
    EXPECT_TRUE(any_cast<bool>(value)) << key;
  }
}

TEST(ERValidatorTest, RefusesKeysOutsideTheTable) {
  const ERValidator_ivra_ustva_2018 validator;
  // Near misses of real keys: different case, the empty key, a trailing blank and a capital B
  // inside VZbasiert. They show that the look-up neither trims nor folds case.
  for (const char* key : {"datenart", "", "Datenart ", "VZBasiert", "Unbekannt"}) {
    try {
      validator.getWert(key);
      ADD_FAILURE() << "no exception for '" << key << "'";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Der Schlüssel wird nicht unterstützt!") << key;
    }
  }
}

// A data set built in memory: a monthly return whose period is outside the value list.
zelvarrules_52_0::DatenImpl monatsdaten(const std::string& zeitraum) {
  const std::string uva = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung";
  const std::pair<std::string, std::string> werte[] = {
      {uva + "/Jahr", "2018"},
      {uva + "/Zeitraum", zeitraum},
      {uva + "/Kz09", "74931"},
      {uva + "/Kz83", "0.00"},
  };
  zelvarrules_52_0::DatenImpl daten;
  for (const auto& [pfad, wert] : werte) {
    // One index for each of the four path elements, as in
    // /Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/Jahr. These indices and the -2 come
    // back in the findings as [1,1,1,1]@-2.
    const zelvarrules_52_0::RtExternalIdentifier id(pfad, {1, 1, 1, 1}, -2);
    daten.addWert(&id, wert);
  }
  return daten;
}

// The check walks the data set: the formal check marks and, for rule kinds 0 and 3, reports
// the faulty period; the rules then report what the small return lacks.
TEST(ERValidatorTest, CheckRunsTheFormalCheckAndTheRulesOverTheDataSet) {
  const std::string lieferant = "/Anmeldungssteuern/DatenLieferant/";
  const std::string uva = "/Anmeldungssteuern/Steuerfall/Umsatzsteuervoranmeldung/";
  // monatsdaten supplies Jahr, Zeitraum, Kz09 and Kz83, so the mandatory-field rules for those
  // stay silent. What is left is the creation date, four supplier fields and the tax number,
  // listed in the order in which the rules report them.
  const std::vector<std::string> regelBefunde = {
      "/Anmeldungssteuern/Erstellungsdatum_Pflichtfeld /Anmeldungssteuern/Erstellungsdatum[1,1]@-2",
      lieferant + "Name_Pflichtfeld " + lieferant + "Name[1,1,1]@-2",
      lieferant + "Strasse_Pflichtfeld " + lieferant + "Strasse[1,1,1]@-2",
      lieferant + "PLZ_Pflichtfeld " + lieferant + "PLZ[1,1,1]@-2",
      lieferant + "Ort_Pflichtfeld " + lieferant + "Ort[1,1,1]@-2",
      uva + "UStVA_Steuernummer_Pflichtfeld " + uva + "Steuernummer[1,1,1,1]@-2",
  };
  const std::string formal = "formalePruefung " + uva + "Zeitraum[1,1,1,1]@-2";
  struct Fall {
    int regelart;
    const char* zeitraum;
    bool formalerBefund;
    bool regelBefunde;
  };
  // Period "05" passes the formal check and "13" fails it. The expected number of findings is thus
  // 6 for the first case, 1 + 6 = 7 for the next two and none for the last.
  const Fall faelle[] = {
      {0, "05", false, true},
      {0, "13", true, true},
      {3, "13", true, true},
      // Rule kind 2 runs the formal check without reporting and no rule.
      {2, "13", false, false},
  };
  const ERValidator_ivra_ustva_2018 validator;
  for (const Fall& f : faelle) {
    zelvarrules_52_0::ValidierungsModus modus;
    modus.regelart = f.regelart;
    const zelvarrules_52_0::DatenImpl daten = monatsdaten(f.zeitraum);
    testdaten::SammelErgebnis ergebnis;
    zelvarrules_52_0::AufzeichnenderLogger logger;
    validator.checkAll(daten, {}, ergebnis, modus, logger);
    std::vector<std::string> befunde;
    for (const auto& b : ergebnis.befunde) befunde.push_back(b.regel + " " + b.feld);
    std::vector<std::string> erwartet;
    // The formal finding goes in front of the rule findings, since comparing the vectors also
    // compares positions.
    if (f.formalerBefund) erwartet.push_back(formal);
    if (f.regelBefunde) erwartet.insert(erwartet.end(), regelBefunde.begin(), regelBefunde.end());
    EXPECT_EQ(befunde, erwartet) << "rule kind " << f.regelart << ", period " << f.zeitraum;
  }
}

// Run in a fresh process, so no other test has built the meta data before.
TEST(ERValidatorDeathTest, CreatingAndReadingPropertiesBuildsNoMetaData) {
  // The threadsafe style runs the test binary anew for the child. The fast style would only fork,
  // and the child would inherit meta data that an earlier test had built.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child folds two observations into its exit code: 0 only if no meta data existed after the
  // property reads and it did exist after getMeta. The second half proves that the probe reacts at
  // all.
  EXPECT_EXIT(
      {
        const ERValidator_ivra_ustva_2018* validator = ErzeugeERValidator_ivra_ustva_2018();
        for (const char* key : {"Datenart", "AppVersion", "Version", "Anwendung", "BranchUrsprung",
                                "Dezimaltrenner", "VZbasiert", "K47DV", "VZ"}) {
          validator->getWert(key);
        }
        const bool vorher = istMetaInstanzGebaut();
        validator->getMeta();
        const bool nachher = istMetaInstanzGebaut();
        ReleaseERValidator_ivra_ustva_2018(validator);
        std::exit(!vorher && nachher ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ERValidatorTest, ValidatorsShareTheProcessWideMetaData) {
  const ERValidator_ivra_ustva_2018 erster;
  const ERValidator_ivra_ustva_2018* zweiter = ErzeugeERValidator_ivra_ustva_2018();
  const zelvarrules_52_0::IMetaDatenartVZApp* meta = erster.getMeta();
  // Addresses are compared, not contents, so a validator with an equal copy of its own would fail.
  EXPECT_EQ(meta, &getMetaInstanz());
  EXPECT_EQ(zweiter->getMeta(), meta);
  EXPECT_EQ(erster.getMeta(), meta);
  EXPECT_EQ(meta->getName(), "ivra_UStVA_2018_52.1.0");
  ReleaseERValidator_ivra_ustva_2018(zweiter);
  // The meta data outlives the validators that used it.
  EXPECT_EQ(getMetaInstanz().getName(), "ivra_UStVA_2018_52.1.0");
}

TEST(ERValidatorTest, ConcurrentFirstCallsGetTheSameMetaData) {
  const ERValidator_ivra_ustva_2018 validator;
  // The vector has its full size before the threads start, so the references stay valid, and each
  // thread writes just its own element, which needs no lock. The null start value exposes a thread
  // that stored nothing.
  std::vector<const zelvarrules_52_0::IMetaDatenartVZApp*> gesehen(8, nullptr);
  std::vector<std::thread> threads;
  for (auto& g : gesehen) threads.emplace_back([&] { g = validator.getMeta(); });
  for (auto& t : threads) t.join();
  for (const auto* g : gesehen) EXPECT_EQ(g, &getMetaInstanz());
}

TEST(ERValidatorTest, FactoryPairCreatesIndependentValidatorsAndIgnoresNull) {
  const ERValidator_ivra_ustva_2018* first = ErzeugeERValidator_ivra_ustva_2018();
  const ERValidator_ivra_ustva_2018* second = ErzeugeERValidator_ivra_ustva_2018();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both objects are alive at this point, so different addresses prove that the factory does not
  // hand out one shared validator.
  EXPECT_NE(first, second);
  EXPECT_EQ(any_cast<std::string>(first->getWert("Datenart")), "UStVA");
  ReleaseERValidator_ivra_ustva_2018(first);
  ReleaseERValidator_ivra_ustva_2018(second);
  // Covers the null case of the release function, where delete does nothing.
  ReleaseERValidator_ivra_ustva_2018(nullptr);
}

}  // namespace
}  // namespace ivra_ustva_2018
