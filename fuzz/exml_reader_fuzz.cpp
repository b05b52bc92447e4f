// The E-XML reader over one payload, in the settings the runtime reads payloads with: the
// root as the first path level with reference data, and wrapped in "Nutzdaten" with a default
// data kind. Parse failures and data problems are answers (a runtime error only for the empty
// payload); anything else is a finding, and so is a plain payload whose direct read hands over
// anything else than the parser's read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rules/xml/exml_mitschrift_testutil.h"
#include "rules/xml/exml_reader.h"

namespace {

using namespace zelvarrules_52_0;
using exmltest::Mitschrift;
using exmltest::mitschrift;

// A runtime error other than that of the empty payload is a finding.
void pruefe(const Mitschrift& m, const std::string& xml) {
  if (xml.empty()) return;
  for (const std::string& zeile : m) {
    if (zeile.rfind("runtime_error: ", 0) == 0) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const EXMLReader mitEbene(true, true);
  static const EXMLReader eingepackt("UStVA", "", false, "", true, false);
  const std::string xml(reinterpret_cast<const char*>(data), size);
  pruefe(mitschrift(eingepackt, xml, EXMLLesart::kNurParser), xml);
  const Mitschrift direkt = mitschrift(mitEbene, xml, EXMLLesart::kSchlichtDirekt);
  pruefe(direkt, xml);
  if (direkt != mitschrift(mitEbene, xml, EXMLLesart::kNurParser)) __builtin_trap();
  return 0;
}
