// Test helpers of the form module: the stand-in tax-number definition data the samples are
// checked with, reading of the sample transfer documents and their payloads, and a result
// sink that records every finding. Not thread-safe; one per thread.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "rules/core/daten_impl.h"
#include "rules/core/runtime_interfaces.h"
#include "rules/feldtyp/fake_defdaten_testutil.h"

namespace ivra_ustva_2018 {
namespace testdaten {

// A tax number of Land 28, tax office 2893, that passes the check-digit procedure.
extern const char kSteuernummer[];

// Land 28 in the example surface format with the procedure "11er-Verfahren-NRW" (factors
// 0, 0, 0, 0, 0, 2, 3, 4, 5, 6, 7, 8; no summands) and the known tax office 2893: the
// definition data of the runtime's tax-number verifier tests. A new object per caller,
// since the fake is not thread-safe.
zelvarrules_52_0::FakeDefdaten erzeugeMusterDefdaten();
// One shared object for single-threaded tests.
const zelvarrules_52_0::FakeDefdaten& musterDefdaten();

// The sample transfer documents under examples/, by file name.
std::vector<std::string> beispielDateien();
std::string leseBeispiel(const std::string& dateiName);
// The raw text inside the document's one "Nutzdaten" element.
std::string nutzdatenVon(const std::string& transfer);
// The text inside the first element of that name, "" when there is none.
std::string elementText(const std::string& xml, const std::string& name);

// The payload read with the E-XML reader as the plug-in reads it (root as first level);
// fails the current test on a reported reading problem.
void leseEXML(const std::string& nutzdaten, zelvarrules_52_0::DatenImpl& daten);

struct Befund {
  std::string art;  // "Fehler", "Hinweis" or "Info"
  std::string regel;
  std::string fehlerId;
  std::string feld;  // identifier name with its indices and Datensatz index
  std::string text;
  bool operator==(const Befund& o) const {
    return art == o.art && regel == o.regel && fehlerId == o.fehlerId && feld == o.feld &&
           text == o.text;
  }
  bool operator<(const Befund& o) const;
};
std::ostream& operator<<(std::ostream& os, const Befund& b);

// "Name[i,j,...]@d" of an identifier.
std::string feldText(const zelvarrules_52_0::IIdentifier& identifier);

class SammelErgebnis : public zelvarrules_52_0::IErgebnis {
 public:
  void addInfo(const std::string& regel, const std::string& fehlerId,
               const zelvarrules_52_0::IIdentifier& identifier, const std::string& text) override;
  void addHinweis(const std::string& regel, const std::string& fehlerId,
                  const zelvarrules_52_0::IIdentifier& identifier,
                  const std::string& text) override;
  void addFehler(const std::string& regel, const std::string& fehlerId,
                 const zelvarrules_52_0::IIdentifier& identifier, const std::string& text) override;
  int getAnzahl() const override { return static_cast<int>(befunde.size()); }

  std::vector<Befund> befunde;
};

}  // namespace testdaten
}  // namespace ivra_ustva_2018
