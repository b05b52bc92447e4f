/*
 * Checks the information map against a table-driven validator and against the form's own one, then
 * the joining helper. The fake lets a case alter a single property, its type or its presence, and
 * the whole map is compared, so an unexpected extra entry fails as well as a missing one. The
 * cases separate three situations: an unsuitable value is left out, an absent key throws through
 * to the caller, and the boolean property decides between two entries.
 */
#include "comp/ivratvx2/plugin_info.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "comp/ivratvx2/er_validator_instance.h"

namespace ivra::tvx2 {
namespace {

using plugin2::iface::PluginInfo;

// A validator that answers module properties from a table; other keys fail like the form's.
class PropertyValidator : public zelvarrules_52_0::IERValidator {
 public:
  explicit PropertyValidator(std::map<std::string, boost::any> properties)
      : properties_(std::move(properties)) {}
  void checkAll(const zelvarrules_52_0::IDaten&, const zelvarrules_52_0::ApplikationsBedingungen&,
                zelvarrules_52_0::IErgebnis&, const zelvarrules_52_0::ValidierungsModus&,
                zelvarrules_52_0::ILogger&) const override {
    throw std::logic_error("not used");
  }
  const zelvarrules_52_0::IMetaDatenartVZApp* getMeta() const override {
    throw std::logic_error("not used");
  }
  // This is the one member the map builder calls; the two overrides above throw, so a test would
  // notice if the builder began to use them.
  boost::any getWert(const std::string& key) const override {
    const auto it = properties_.find(key);
    if (it == properties_.end()) throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
    return it->second;
  }

 private:
  std::map<std::string, boost::any> properties_;
};

// Texts are wrapped as std::string because the builder recognises exactly that type. vzBasiert is
// a boost::any so that a case can also pass something that is not a bool.
std::map<std::string, boost::any> formProperties(const std::string& version,
                                                 const boost::any& vzBasiert) {
  return {
      {"Version", version},
      {"BranchUrsprung", std::string("trunk")},
      {"Datenart", std::string("UStVA")},
      {"VZbasiert", vzBasiert},
      {"VZ", std::string("2018")},
      {"AppVersion", std::string("2018.1")},
  };
}

TEST(PluginInfoTest, BuildsTheMapFromTheModuleProperties) {
  struct Case {
    const char* name;
    std::map<std::string, boost::any> properties;
    PluginInfo expected;
  };
  const Case cases[] = {
      {"period based form",
       formProperties("6.0", true),
       {{"Branch-Information", "trunk"},
        {"Datenart", "UStVA"},
        {"Label-Information", "6.0"},
        {"TVX Runtime-Version", "52_0"},
        {"Veranlagungszeitraum", "2018"}}},
      {"form without period takes AppVersion",
       formProperties("6.0", false),
       {{"Branch-Information", "trunk"},
        {"Datenart", "UStVA"},
        {"Label-Information", "6.0"},
        {"TVX Runtime-Version", "52_0"},
        {"Version", "2018.1"}}},
      {"VZbasiert not a boolean gives neither",
       formProperties("6.0", std::string("true")),
       {{"Branch-Information", "trunk"},
        {"Datenart", "UStVA"},
        {"Label-Information", "6.0"},
        {"TVX Runtime-Version", "52_0"}}},
      {"empty text left out",
       formProperties("", true),
       {{"Branch-Information", "trunk"},
        {"Datenart", "UStVA"},
        {"TVX Runtime-Version", "52_0"},
        {"Veranlagungszeitraum", "2018"}}},
  };
  for (const Case& c : cases) {
    // The temporary validator lives until the end of the full expression, long enough for the
    // builder, whose result is a map of its own.
    EXPECT_EQ(buildPluginInfo(PropertyValidator(c.properties)), c.expected) << c.name;
  }
}

TEST(PluginInfoTest, PropertiesThatAreNoTextCountAsAbsent) {
  std::map<std::string, boost::any> properties = formProperties("6.0", true);
  properties["Datenart"] = 42;
  properties["VZ"] = 2018;
  // An empty any holds no type, so the cast to std::string gives null just as it does for the two
  // ints above.
  properties["BranchUrsprung"] = boost::any();
  // VZbasiert is still true, so "VZ" is chosen and its int 2018 dropped; the builder does not fall
  // back to AppVersion.
  EXPECT_EQ(buildPluginInfo(PropertyValidator(properties)),
            (PluginInfo{{"Label-Information", "6.0"}, {"TVX Runtime-Version", "52_0"}}));
}

TEST(PluginInfoTest, UnknownPropertyKeyReachesTheCaller) {
  std::map<std::string, boost::any> properties = formProperties("6.0", true);
  // Erasing the key differs from storing an unsuitable value: getWert throws, and the builder
  // catches nothing.
  properties.erase("VZbasiert");
  EXPECT_THROW(buildPluginInfo(PropertyValidator(properties)), std::runtime_error);
}

TEST(PluginInfoTest, FormValidatorGivesTheFourEntries) {
  // No "Branch-Information" is expected, so the form's BranchUrsprung has to be present but
  // without a usable text.
  EXPECT_EQ(buildPluginInfo(ustva::getERValidator()), (PluginInfo{
                                                          {"Datenart", "UStVA"},
                                                          {"Label-Information", "6.0"},
                                                          {"TVX Runtime-Version", "52_0"},
                                                          {"Veranlagungszeitraum", "2018"},
                                                      }));
}

TEST(PluginInfoTest, OneProcessWideValidator) {
  // Comparing addresses proves identity; two equal copies would fail.
  EXPECT_EQ(&ustva::getERValidator(), &ustva::getERValidator());
}

TEST(PluginInfoTest, JoinWithAsterisk) {
  EXPECT_EQ(joinWithAsterisk("2018_ustva.xml", "6.0"), "2018_ustva.xml*6.0");
  // The separator stays even between two empty parts.
  EXPECT_EQ(joinWithAsterisk("", ""), "*");
}

}  // namespace
}  // namespace ivra::tvx2
