// FehlertextKatalog answers the error-text lookups over a catalogue document that it loads
// once, on the first lookup that needs a text. A lookup with number or id 0 answers the empty
// text without loading. When loading fails, the failure reaches the caller of that lookup and
// the next lookup loads again.
// eingebaut() is the process-wide catalogue over the library's built-in entry table, whose
// texts it files directly (the same texts as its document, without writing and parsing it);
// it lives until the library is unloaded. Lookups may come from several threads at once: one thread
// loads while the others wait; after that the texts are only read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rules/core/einmal_flag.h"
#include "rules/fehler/fehlertexte.h"

namespace zelvarrules_52_0 {

class FehlertextKatalog {
 public:
  // Produces the catalogue document; called once per load attempt.
  using Quelle = std::function<std::string()>;
  // Produces the texts themselves; called once per load attempt.
  using Lader = std::function<Fehlertexte()>;

  explicit FehlertextKatalog(Quelle quelle);
  explicit FehlertextKatalog(Lader lader);
  FehlertextKatalog(const FehlertextKatalog&) = delete;
  FehlertextKatalog& operator=(const FehlertextKatalog&) = delete;

  static FehlertextKatalog& eingebaut();

  // The text of runtime formal error `nummer`; throws std::runtime_error
  // "Unbekannte fehlerId '<nummer>'\n" for a number the catalogue lacks.
  std::string getRuntimeFehlertext(int32_t nummer) const;

  // The text of `errorKey` and `fehlerId`; a key filed under the id -1 answers every id.
  // Throws std::runtime_error
  // "Unbekannte Kombination aus errorKey '<key>' und fehlerId '<id>'\n" otherwise.
  std::string getFehlertext(const std::string& errorKey, int32_t fehlerId) const;

 private:
  const Fehlertexte& geladen() const;

  Lader lader_;
  EinmalFlag geladenFlag_;
  mutable Fehlertexte texte_;
};

}  // namespace zelvarrules_52_0
