// The interface of the payload readers and the records passed through it: XMLReaderErgebnis
// names the targets of one read (all borrowed from the caller for the call), Einlesefehler is
// one data problem a reader found. Readers keep no state between calls, so one reader object
// may serve several threads at once.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "rules/core/runtime_interfaces.h"

namespace zelvarrules_52_0 {

// The deepest nesting of elements a payload reader accepts, far above any real payload; a
// deeper document fails the read at its first element beyond the bound, as malformed XML
// does, before its content costs anything.
constexpr std::size_t kMaxVerschachtelungstiefe = 256;

struct XMLReaderErgebnis {
  ISteuerungsInformation* SteuerungsInformation = nullptr;
  IDaten* Daten = nullptr;
  std::map<std::string, std::string>* Zusatzdaten = nullptr;
  IDaten* Aliasdaten = nullptr;
  IRabeDaten* RabeDaten = nullptr;
};

struct Einlesefehler {
  std::string code;
  std::string text;
  bool operator==(const Einlesefehler& other) const {
    return code == other.code && text == other.text;
  }
};

class IXMLReader {
 public:
  virtual ~IXMLReader() = default;
  // Fills the targets from the UTF-8 text. XML that cannot be parsed raises XMLException;
  // data problems are appended to fehler and reading goes on. The logger must not be null.
  virtual void read(const std::string& xml, XMLReaderErgebnis& ergebnis, ILogger* logger,
                    std::vector<Einlesefehler>& fehler) const = 0;
};

}  // namespace zelvarrules_52_0
