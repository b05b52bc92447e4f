// The S-XML reader of the UStVA 2018 form over one payload: the reader the form's meta data
// hands out under "XMLReader", with the form's element table. Parse failures and data
// problems are answers; anything else is a finding.
#include <boost/any.hpp>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "forms/ustva_2018/meta_ivra_ustva_2018.h"
#include "fuzz/fuzz_support.h"
#include "rules/core/daten_impl.h"
#include "rules/xml/xml_reader.h"
#include "rules/xml/zelvar_rules_exception.h"

namespace {

using namespace zelvarrules_52_0;

const IXMLReader& formularReader() {
  static const IXMLReader* const reader =
      boost::any_cast<const IXMLReader*>(ivra_ustva_2018::getMetaInstanz().getWert("XMLReader"));
  return *reader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string xml(reinterpret_cast<const char*>(data), size);
  DatenImpl daten;
  ivra::fuzz::Steuerung steuerung;
  std::map<std::string, std::string> zusatzdaten;
  ivra::fuzz::OffenerLogger logger;
  std::vector<Einlesefehler> fehler;
  XMLReaderErgebnis ergebnis;
  ergebnis.Daten = &daten;
  ergebnis.SteuerungsInformation = &steuerung;
  ergebnis.Zusatzdaten = &zusatzdaten;
  try {
    formularReader().read(xml, ergebnis, &logger, fehler);
  } catch (const XMLException&) {
  }
  return 0;
}
