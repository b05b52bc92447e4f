// The E-XML reader over one payload, in the settings the runtime reads payloads with: the
// root as the first path level with reference data, and wrapped in "Nutzdaten" with a default
// data kind. Parse failures and data problems are answers; anything else is a finding, and so
// is a plain payload whose direct read hands over anything else than the parser's read.
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "rules/core/daten_impl.h"
#include "rules/xml/exml_mitschrift_testutil.h"
#include "rules/xml/exml_reader.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace {

using namespace zelvarrules_52_0;

void lies(const EXMLReader& reader, const std::string& xml) {
  DatenImpl daten;
  DatenImpl alias;
  ivra::fuzz::Steuerung steuerung;
  ivra::fuzz::RabeDaten rabe;
  std::map<std::string, std::string> zusatzdaten;
  ivra::fuzz::OffenerLogger logger;
  std::vector<Einlesefehler> fehler;
  XMLReaderErgebnis ergebnis;
  ergebnis.Daten = &daten;
  ergebnis.SteuerungsInformation = &steuerung;
  ergebnis.Aliasdaten = &alias;
  ergebnis.RabeDaten = &rabe;
  ergebnis.Zusatzdaten = &zusatzdaten;
  try {
    reader.read(xml, ergebnis, &logger, fehler);
  } catch (const XMLException&) {
  } catch (const std::runtime_error&) {
    // The empty payload.
    if (!xml.empty()) throw;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const EXMLReader mitEbene(true, true);
  static const EXMLReader eingepackt("UStVA", "", false, "", true, false);
  const std::string xml(reinterpret_cast<const char*>(data), size);
  lies(mitEbene, xml);
  lies(eingepackt, xml);
  using zelvarrules_52_0::exmltest::mitschrift;
  if (mitschrift(mitEbene, xml, EXMLLesart::kSchlichtDirekt) !=
      mitschrift(mitEbene, xml, EXMLLesart::kNurParser)) {
    __builtin_trap();
  }
  return 0;
}
