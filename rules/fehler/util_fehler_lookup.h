// UtilFehlerLookup is the error-text lookup for field-type verifiers that build a message of
// their own around a catalogue text: its keyed lookup drops the leading field label
// ("Feld '$<fieldName>$': ") of the text. Runtime texts come unchanged.
// No state of its own; instances may be created freely and used from several threads.
#pragma once

#include <cstdint>
#include <string>

#include "rules/fehler/default_fehler_lookup.h"

namespace zelvarrules_52_0 {

class UtilFehlerLookup : public DefaultFehlerLookup {
 public:
  ~UtilFehlerLookup() override = default;

  // The text of DefaultFehlerLookup::getFehlertext; when it starts with "Feld" and holds a
  // ':', only what follows the first ':' is kept, without leading white space.
  std::string getFehlertext(const std::string& errorKey, int32_t fehlerId) const override;

  // The shortening itself: a text that does not start with "Feld" or holds no ':' comes back
  // unchanged.
  static std::string ohneFeldLabel(const std::string& text);
};

}  // namespace zelvarrules_52_0
