/*
 * Builds a registration's information map out of validator properties: first the fixed text
 * entries, then one entry picked by a boolean property, then the runtime version constant. One
 * helper does the text lookups and drops whatever is not a non-empty text, so a mistyped property
 * shortens the map instead of stopping the build.
 */
#include "comp/ivratvx2/plugin_info.h"

namespace ivra::tvx2 {
namespace {

// (map key, module property) of the entries taken over whenever they hold a text.
struct InfoEntry {
  const char* key;
  const char* property;
};

constexpr InfoEntry kTextEntries[] = {
    {"Label-Information", "Version"},
    {"Branch-Information", "BranchUrsprung"},
    {"Datenart", "Datenart"},
};
constexpr InfoEntry kPeriodEntry = {"Veranlagungszeitraum", "VZ"};
constexpr InfoEntry kVersionEntry = {"Version", "AppVersion"};

void enterText(plugin2::iface::PluginInfo& info, const InfoEntry& entry,
               const zelvarrules_52_0::IERValidator& validator) {
  const boost::any value = validator.getWert(entry.property);
  // The pointer form of any_cast yields null on a type mismatch instead of throwing. The match is
  // exact: a const char* held in the any is dropped too.
  const std::string* text = boost::any_cast<std::string>(&value);
  if (text != nullptr && !text->empty()) info[entry.key] = *text;
}

}  // namespace

std::string joinWithAsterisk(const std::string& a, const std::string& b) { return a + '*' + b; }

plugin2::iface::PluginInfo buildPluginInfo(const zelvarrules_52_0::IERValidator& validator) {
  plugin2::iface::PluginInfo info;
  for (const InfoEntry& entry : kTextEntries) enterText(info, entry, validator);
  const boost::any periodBased = validator.getWert("VZbasiert");
  // A value of another type, even the text "true", selects neither entry.
  if (const bool* isPeriodBased = boost::any_cast<bool>(&periodBased)) {
    enterText(info, *isPeriodBased ? kPeriodEntry : kVersionEntry, validator);
  }
  info.emplace("TVX Runtime-Version", kTvxRuntimeVersion);
  return info;
}

}  // namespace ivra::tvx2
