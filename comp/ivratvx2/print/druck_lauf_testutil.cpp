/*
 * Turns an XML sample into print data and runs the fixation on it with the settings the embedded
 * template declares. Reading comes first and fills the request's block list; the run then takes
 * block 0 of it, fills the global store and collects the results in exportMap. The template is
 * inflated from the table built into the program, and its variables are picked out by text search.
 */
#include "comp/ivratvx2/print/druck_lauf_testutil.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>

#include "comp/ivratvx2/er_validator_instance.h"
#include "comp/ivratvx2/plugin_run_testutil.h"
#include "comp/ivratvx2/print/embedded_print_template.h"
#include "comp/ivratvx2/print/fixations/ustva_vorbereitung.h"
#include "comp/ivratvx2/transfer_reader.h"
#include "rules/xml/exml_reader.h"

namespace ivra::tvx2::test {

// The host is made current before the request is built and read. A failed read is only recorded by
// EXPECT_EQ, so construction goes on and liste() may throw afterwards.
GelesenerDruck::GelesenerDruck(const std::string& xml,
                               plugin2::host::StandInTransferDaten transferDaten)
    : current_(host_), request_(xml, std::move(transferDaten)) {
  const zelvarrules_52_0::EXMLReader reader(true);
  EXPECT_EQ(readNutzdaten(nullptr, &request_, &reader, false), 0);
}

plugin2::host::StandInTransferDaten& GelesenerDruck::transferDaten() {
  return static_cast<plugin2::host::StandInTransferDaten&>(request_.getTransferDaten());
}

TVXNutzdatenListe& GelesenerDruck::liste() {
  // The cast yields null both for absent data and for a list of another type, so one check covers
  // both.
  auto* liste = dynamic_cast<TVXNutzdatenListe*>(request_.getNutzdaten());
  if (liste == nullptr) throw std::logic_error("the read handed no block list to the request");
  return *liste;
}

FixationsLauf::FixationsLauf(GelesenerDruck& druck, int druckmodus,
                             const std::string& betriebsmodus)
    : printDaten(&druck.liste().at(0), 0, 1, &ustva::getERValidator(), &druck.transferDaten(),
                 "ausgabe.pdf", &beispielDefdaten()),
      kontext(&printDaten),
      konfiguration(vorlagenKonfiguration()) {
  kontext.global().setIntVariable(print2::getIVRAPRINT2_CONTEXT_PRINT_MODE(), druckmodus);
  if (betriebsmodus != "ohne")
    kontext.global().setStringVariable("ivra.betriebsmodus", betriebsmodus);
  kontext.global().setStringVariable("ivra.print.ivraPrintVersion", "1, 0, 0, 0");
}

void FixationsLauf::fuehreAus() {
  ustva::UStVAVorbereitung().execute(&kontext.state, {}, &konfiguration, &exportMap);
}

std::string FixationsLauf::exportWert(const std::string& name) const {
  // The lookup result is ignored: the marker survives when the name is not in the map.
  std::string wert = kNichtGesetzt;
  exportMap.getStringVariable(name, wert);
  return wert;
}

std::string FixationsLauf::globalWert(const std::string& name) const {
  std::string wert = kNichtGesetzt;
  kontext.state.globalVariables()->getStringVariable(name, wert);
  return wert;
}

std::string eingebetteteVorlage() {
  const EmbeddedPrintTemplateTable& t = kEmbeddedPrintTemplate;
  std::string text(t.plainSizes[0], '\0');
  // Passes the buffer's capacity in and receives the inflated length; zlib reports an error when
  // the data would not fit.
  uLongf laenge = t.plainSizes[0];
  if (uncompress(reinterpret_cast<Bytef*>(&text[0]), &laenge, t.data[0], t.compressedSizes[0]) !=
      Z_OK) {
    throw std::runtime_error("the embedded template does not inflate");
  }
  return text;
}

print2::SimplyTypedMap vorlagenKonfiguration() {
  const std::string text = eingebetteteVorlage();
  const std::size_t anfang = text.find("<fixierungsklasse");
  const std::size_t ende = text.find("</fixierungsklasse>");
  if (anfang == std::string::npos || ende == std::string::npos) {
    throw std::runtime_error("the embedded template has no fixation element");
  }
  const std::string element = text.substr(anfang, ende - anfang);
  // Kept as a named object because the regex iterators refer to it, and to element, during the
  // loop. The pattern fixes attribute order and spacing, and values are taken over as written,
  // without resolving XML entities.
  const std::regex variable("<variable varname=\"([^\"]*)\" varstringwert=\"([^\"]*)\"/>");
  print2::SimplyTypedMap map;
  for (auto it = std::sregex_iterator(element.begin(), element.end(), variable);
       it != std::sregex_iterator(); ++it) {
    map.setStringVariable((*it)[1], (*it)[2]);
  }
  return map;
}

}  // namespace ivra::tvx2::test
