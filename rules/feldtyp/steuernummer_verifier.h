// SteuernummerVerifier checks German tax numbers (predefined type "Steuernummer") in their
// thirteen-digit internal form against the host's definition data (known offices, negative
// patterns, check-digit procedure of the Land) and converts between the internal form and the
// Land's surface form, which the surface value carries as "<surface>@<Land number>".
//
// One process-wide instance (instanz), created on first use. Its only mutable state is the
// cache of compiled surface patterns, guarded by its own mutex; matching happens outside the
// lock. Safe from any thread; the definition data must serve one call at a time.
// Failures of the data are error ids or conversion messages; missing definition data for a
// conversion, a surface value without "@" and broken host data throw std::runtime_error.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "rules/core/pattern.h"
#include "rules/feldtyp/defdaten_steuernummer.h"
#include "rules/feldtyp/feldtyp_vordefiniert.h"

namespace zelvarrules_52_0 {

class SteuernummerVerifier : public IFeldtypVordefiniert {
 public:
  static const SteuernummerVerifier& instanz();

  // 0 or 1001 (form), 1002 (office unknown), 1003 (district 0), 1004 (negative pattern),
  // 1005 (check digit).
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
  KonvertierErgebnis konvertiereVonOberflaeche(
      const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
  KonvertierErgebnis konvertiereZuOberflaeche(const std::string& wert,
                                              const IDefdatenSteuernummer* defdaten) const override;

  // The full check of a thirteen-digit value against the pattern (groups 1 and 2 form the
  // office number, -1 when the pattern has none), with the office's known state given.
  // Without definition data every value passes.
  int pruefeVollstaendig(const std::string& wert, const IDefdatenSteuernummer* defdaten,
                         const Pattern& muster, bool bufaBekannt) const;

  // Text of the surface pattern of a format (texts inserted as regular-expression text).
  static std::string oberflaechenmusterText(const IFormatierung& format);

  SteuernummerVerifier() = default;
  SteuernummerVerifier(const SteuernummerVerifier&) = delete;
  SteuernummerVerifier& operator=(const SteuernummerVerifier&) = delete;

 private:
  // The compiled pattern of the text from this verifier's cache; throws std::runtime_error
  // when it does not compile (and caches nothing then).
  const Pattern& oberflaechenmuster(const std::string& text) const;

  mutable std::mutex cacheMutex_;
  mutable std::map<std::string, Pattern> cache_;
};

// "Bundessteuernummer": tax numbers of the federal tax office, which start with "91160".
// 0 or 301. Does not convert. Stateless; uses the process-wide SteuernummerVerifier.
class BundessteuernummerVerifier : public NichtKonvertierenderFeldtyp {
 public:
  static const BundessteuernummerVerifier& instanz();
  int pruefe(const std::string& wert, const IDefdatenSteuernummer* defdaten) const override;
};

}  // namespace zelvarrules_52_0
