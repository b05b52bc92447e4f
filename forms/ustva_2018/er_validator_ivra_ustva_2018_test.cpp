#include "forms/ustva_2018/er_validator_ivra_ustva_2018.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "forms/ustva_2018/meta_ivra_ustva_2018.h"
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
  for (const char* key : {"datenart", "", "Datenart ", "VZBasiert", "Unbekannt"}) {
    try {
      validator.getWert(key);
      ADD_FAILURE() << "no exception for '" << key << "'";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Der Schlüssel wird nicht unterstützt!") << key;
    }
  }
}

class NullDaten : public zelvarrules_52_0::IDaten {
 public:
  std::string getWert(const zelvarrules_52_0::IIdentifier*) const override { return ""; }
  std::string getPfad(const zelvarrules_52_0::IIdentifier*) const override { return ""; }
  zelvarrules_52_0::IDatenIterator* createIterator() const override { return nullptr; }
};

class NullErgebnis : public zelvarrules_52_0::IErgebnis {
 public:
  void addInfo(const std::string&, const std::string&, const zelvarrules_52_0::IIdentifier&,
               const std::string&) override {}
  void addHinweis(const std::string&, const std::string&, const zelvarrules_52_0::IIdentifier&,
                  const std::string&) override {}
  void addFehler(const std::string&, const std::string&, const zelvarrules_52_0::IIdentifier&,
                 const std::string&) override {}
  int getAnzahl() const override { return 0; }
};

class NullLogger : public zelvarrules_52_0::ILogger {
 public:
  void debug(const std::string&) override {}
  void info(const std::string&) override {}
  void trace(const std::string&) override {}
  void warn(const std::string&) override {}
  void error(const std::string&) override {}
  void fatal(const std::string&) override {}
  bool isDebugEnabled() override { return false; }
  bool isInfoEnabled() override { return false; }
  bool isTraceEnabled() override { return false; }
  bool isWarnEnabled() override { return false; }
  bool isErrorEnabled() override { return false; }
  bool isFatalEnabled() override { return false; }
};

// Checking and meta data need the form's meta data and rules, which this module does not
// carry: both say so instead of answering with an empty result.
TEST(ERValidatorTest, CheckAndMetaDataFailWithoutTheFormsRules) {
  const ERValidator_ivra_ustva_2018 validator;
  NullDaten daten;
  NullErgebnis ergebnis;
  NullLogger logger;
  const zelvarrules_52_0::ValidierungsModus modus;
  EXPECT_THROW(validator.checkAll(daten, {}, ergebnis, modus, logger), std::logic_error);
}

// Run in a fresh process, so no other test has built the meta data before.
TEST(ERValidatorDeathTest, CreatingAndReadingPropertiesBuildsNoMetaData) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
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
  EXPECT_NE(first, second);
  EXPECT_EQ(any_cast<std::string>(first->getWert("Datenart")), "UStVA");
  ReleaseERValidator_ivra_ustva_2018(first);
  ReleaseERValidator_ivra_ustva_2018(second);
  ReleaseERValidator_ivra_ustva_2018(nullptr);
}

}  // namespace
}  // namespace ivra_ustva_2018
